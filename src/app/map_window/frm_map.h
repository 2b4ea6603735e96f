#pragma once

#include "app/common/user_messages.h"
#include "app/session/program_state.h"
#include "core/map/map_view.h"
#include "render/map_surface.h"

#include <QDialog>
#include <QSize>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWheelEvent;

namespace brisowell::app {

// The map window: the map of Europe with the station plots of the observation table, the
// element selector, the zoom by a dragged rectangle or the mouse wheel (down to one degree
// square), the position and station details under the mouse, and the copy of the map to the
// clipboard. Modal; every opening starts with the full view and temperatures. The map fills
// the window but for a strip on the right, laid out by Qt; it is drawn at the screen's device
// pixel ratio, and everything beside it takes the palette's colours.
class frmMAP final : public QDialog {
    Q_OBJECT
public:
    // The window reads the table and the catalog; of the settings it changes only its own check
    // boxes' values, which the main window writes with the others.
    frmMAP(ProgramState& state, UserMessages& messages, QWidget* parent = nullptr);
    ~frmMAP() override;

    // Redraws the whole map for the current view and element.
    void MapDraw();
    // Puts the map as drawn (with any rubber band) on the clipboard as an image.
    void MapCopy();
    // Back to the full view.
    void Rezoom();
    // What a double click on a station does: the main window opens the station's history.
    void setHistoryOpener(std::function<void(long stationNumber, QWidget* parent)> opener)
    {
        m_openHistory = std::move(opener);
    }
    // The station a double click at a widget position of the map would open; 0: none.
    long stationAtPosition(const QPointF& position) const;

    const MapView& view() const { return m_surface.view(); }
    bool zoomed() const;
    const render::MapSurface& surface() const { return m_surface; }
    std::string coastlinePath() const;

    // The outer size at opening and the smallest outer size, in device-independent pixels.
    static constexpr QSize kOpenSize{692, 440};
    static constexpr QSize kMinimumSize{667, 433};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void onElementChosen();
    MapElement currentElement() const;
    void pressOnMap(const QMouseEvent& event);
    void moveOnMap(const QMouseEvent& event);
    void releaseOnMap(const QMouseEvent& event);
    void wheelOnMap(const QWheelEvent& event);
    void toggleRubberBand();
    void reportCoastlineFault(const Fault& fault);
    GeoPoint mapPosition(const QPointF& position) const;
    void paintMap();

    ProgramState& m_state;
    UserMessages& m_messages;
    render::MapSurface m_surface;

    bool m_dragging = false;
    GeoPoint m_bandStart;
    GeoPoint m_bandCorner;
    bool m_bandShown = false;        // a rubber band is on the surface's image
    bool m_faultReported = false;    // the coastline file's fault was told in this opening
    bool m_shownBefore = false;
    int m_wheelTurn = 0;             // wheel angle not yet a whole step

    QWidget* m_picMAP = nullptr;
    QComboBox* m_cboxElement = nullptr;
    QCheckBox* m_chkDeclutter = nullptr;
    QCheckBox* m_chkLegend = nullptr;
    QLabel* m_lblPosInfo = nullptr;
    QPushButton* m_cmdRezoom = nullptr;
    QPushButton* m_cmdCopy = nullptr;
    QPushButton* m_cmdExit = nullptr;
    std::function<void(long, QWidget*)> m_openHistory;
};

} // namespace brisowell::app
