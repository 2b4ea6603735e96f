#pragma once

#include "app/session/program_state.h"

#include <QColor>
#include <QDialog>
#include <QUrl>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace brisowell::app {

// The about box: program name and version, the description of the current language and
// links to the author's and the adviser's web pages.
class frmAbout final : public QDialog {
    Q_OBJECT
public:
    using UrlOpener = std::function<void(const QUrl&)>;

    static inline const QColor kLinkColour{0, 0, 255};           // at first
    static inline const QColor kLinkHoverColour{250, 0, 0};      // mouse over the link
    static inline const QColor kLinkBackgroundColour{0, 0, 250}; // mouse over the window background

    explicit frmAbout(const ProgramState& state, QWidget* parent = nullptr);

    // What a click on a link calls; the desktop's handler of web addresses by default.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Load();
    void placeControls();
    QLabel* makeLinkLabel(const QString& name);
    static void setTextColour(QLabel* label, const QColor& colour);

    const ProgramState& m_state;
    UrlOpener m_openUrl;

    QLabel* m_picIcon;
    QLabel* m_lblTitle;
    QLabel* m_lblDescription;
    QLabel* m_lblMyURL;
    QLabel* m_lblAdviserURL;
    QFrame* m_separatorLine;
    QLabel* m_lblSymbolsNotice;
    QPushButton* m_cmdOK;
};

} // namespace brisowell::app
