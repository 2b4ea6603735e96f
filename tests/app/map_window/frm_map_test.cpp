// The map window: opening, layout, zoom by dragging, position details, copying, coastline faults.
#include "app/main_window/frm_main.h"
#include "app/map_window/frm_map.h"
#include "core/build_info.h"
#include "core/decoding/bulletin_reader.h"
#include "core/decoding/report_decoder.h"
#include "core/map/coastline.h"
#include "core/presentation/catalog.h"
#include "recording_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using namespace brisowell;
using namespace brisowell::app;
using brisowell::testing::RecordingMessages;

namespace {

const std::string kCoastline = "# test coast\n0,0,0,0\n2,1\n-7,50\n20,50\n2,2\n8,60\n8,40\n";

Observation station(const std::string& name, double lon, double lat, const std::string& temp)
{
    Observation o;
    o.ObsStationName = name;
    o.ObsStationNo = "10000";
    o.ObsLon = lon;
    o.ObsLat = lat;
    o.ObsTemp = temp;
    o.ObsWindSpeed = "5";
    return o;
}

// A program folder with a coastline file and a table of a few stations, and the map window.
struct MapWindow {
    QTemporaryDir dir;
    ProgramState state;
    RecordingMessages messages;
    std::unique_ptr<frmMAP> window;

    explicit MapWindow(const std::string& coastline = kCoastline, const std::string& fixture = {})
    {
        state.programFolder = dir.path().toStdString();
        CatalogLoadForLanguage(state.catalog, "de", defaultBuildSettings());
        if (!fixture.empty())
            QFile::copy(QString(BRISOWELL_FIXTURES) + "/map/" + QString::fromStdString(fixture),
                        dir.filePath("europe.bln"));
        else if (!coastline.empty())
            std::ofstream(dir.filePath("europe.bln").toStdString(), std::ios::binary) << coastline;
        std::vector<Observation> rows{station("Frankfurt", 8.0, 50.0, "12.3"), station("Offenbach", 8.1, 50.05, "-4"),
                                      station("Lindenberg", 14.1, 52.2, "3.5"), station("Nowhere", -999, -999, "1")};
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].ObsStationNo = std::to_string(10001 + i);
        state.table.rows = rows;
        state.table.ObsCount = 4;
        state.table.ObsDateTime = DateTime::FromParts(2008, 12, 1, 12, 0, 0);
        window = std::make_unique<frmMAP>(state, messages);
        window->show();
        QCoreApplication::processEvents();
    }

    template <typename T>
    T* child(const char* name) const { return window->findChild<T*>(name); }
    QWidget* map() const { return child<QWidget>("picMAP"); }
    QString info() const { return child<QLabel>("lblPosInfo")->text(); }
    const QImage& image() const { return window->surface().image(); }

    QPointF at(double lon, double lat) const
    {
        const PixelPoint p = window->surface().projection().toPixel(lon, lat);
        return {p.x, p.y};
    }
    void mouse(QEvent::Type type, double lon, double lat, Qt::MouseButton button, Qt::MouseButtons held)
    {
        const QPointF position = at(lon, lat);
        QMouseEvent event(type, position, map()->mapToGlobal(position), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(map(), &event);
    }
    void press(double lon, double lat, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, lon, lat, button, button);
    }
    void move(double lon, double lat, Qt::MouseButtons held = Qt::LeftButton)
    {
        mouse(QEvent::MouseMove, lon, lat, Qt::NoButton, held);
    }
    void release(double lon, double lat, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, lon, lat, button, Qt::NoButton);
    }
    void drag(double lon1, double lat1, double lon2, double lat2)
    {
        press(lon1, lat1);
        move((lon1 + lon2) / 2, (lat1 + lat2) / 2);
        move(lon2, lat2);
        release(lon2, lat2);
    }

    // The map as a first drawing gives it (twice, as the window draws more than once on opening),
    // with the rubber bands given drawn onto it.
    QImage fresh(const MapView& view, MapElement element, const std::vector<std::pair<GeoPoint, GeoPoint>>& bands = {})
    {
        render::MapSurface surface;
        surface.setSize(map()->size());
        surface.setView(view);
        const std::string path = CoastlineFilePath(state.programFolder);
        render::MapOptions options;
        options.element = element;
        options.elementText = element == MapElement::StationModel ? state.catalog.msgMapStationModel
                                                                   : std::string(MapElementText(element));
        options.legend = state.settings.MapLegend;
        options.declutter = state.settings.MapDeclutter;
        options.catalog = &state.catalog;
        surface.MapDraw(path, state.table, options);
        surface.MapDraw(path, state.table, options);
        for (const auto& [a, b] : bands)
            surface.drawRubberBand(a, b);
        return surface.image();
    }
};

TEST(MapWindowOpening, FullViewTemperaturesAndTheGermanTexts)
{
    MapWindow w;
    EXPECT_EQ(w.window->windowTitle(), "Graphik");
    EXPECT_EQ(w.window->frameGeometry().size(), frmMAP::kOpenSize);
    EXPECT_FALSE(w.window->windowIcon().isNull());
    EXPECT_TRUE(w.window->isModal());
    auto* element = w.child<QComboBox>("cboxElement");
    QStringList entries;
    for (int i = 0; i < element->count(); ++i)
        entries << element->itemText(i);
    // The seven elements of the report's texts, the station model, then the elements made from
    // the report's values.
    EXPECT_EQ(entries, QStringList({"Temp.", "Rel. F.", "Luftdruck", "Drucktendenz", "Wind", "Böen", "Wetter",
                                    "Stationsmodell", "Niederschlag", "Max.-Temp.", "Min.-Temp.", "Schneehöhe"}));
    EXPECT_EQ(w.child<QCheckBox>("chkDeclutter")->text(), "Überlappungen vermeiden");
    EXPECT_TRUE(w.child<QCheckBox>("chkDeclutter")->isChecked()); // on from the first opening
    EXPECT_EQ(w.child<QCheckBox>("chkLegend")->text(), "Legende");
    EXPECT_TRUE(w.child<QCheckBox>("chkLegend")->isChecked());
    EXPECT_EQ(element->currentIndex(), 0);
    EXPECT_FALSE(element->isEditable());
    EXPECT_EQ(w.window->view(), kFullView);
    EXPECT_FALSE(w.window->zoomed());
    EXPECT_TRUE(w.child<QPushButton>("cmdRezoom")->isHidden());
    EXPECT_EQ(w.child<QPushButton>("cmdRezoom")->text(), "Rezoom");
    EXPECT_EQ(w.child<QPushButton>("cmdCopy")->text(), "Kopieren");
    EXPECT_EQ(w.child<QPushButton>("cmdCopy")->toolTip(), "Kopiert den Kartenausschnitt in die Zwischenablage");
    EXPECT_EQ(w.child<QPushButton>("cmdExit")->text(), "Zurück");
    EXPECT_EQ(w.child<QLabel>("lblPosInfo")->text(), "");
    EXPECT_EQ(w.map()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(w.image(), w.fresh(kFullView, MapElement::Temperature));
    EXPECT_TRUE(w.messages.warnings.isEmpty());
}

// Laid out by Qt: the map takes all but the strip on the right, whose controls stand one
// below the other, the buttons at its bottom; the map is redrawn for its new size.
TEST(MapWindowLayout, MapBesideTheStripAndTheSmallestSize)
{
    MapWindow w;
    for (const QSize& size : {QSize(900, 600), QSize(1400, 700), QSize(700, 450)}) {
        SCOPED_TRACE(size.width());
        w.window->resize(size);
        QCoreApplication::processEvents();
        const QRect map = w.map()->geometry();
        const QRect element = w.child<QComboBox>("cboxElement")->geometry();
        const QRect declutter = w.child<QCheckBox>("chkDeclutter")->geometry();
        const QRect legend = w.child<QCheckBox>("chkLegend")->geometry();
        const QRect info = w.child<QLabel>("lblPosInfo")->geometry();
        const QRect copy = w.child<QPushButton>("cmdCopy")->geometry();
        const QRect exit = w.child<QPushButton>("cmdExit")->geometry();
        EXPECT_LE(map.left(), 8);
        EXPECT_LE(map.top(), 8);
        EXPECT_GE(map.bottom(), size.height() - 12);
        EXPECT_GT(map.width(), size.width() - 260) << "the map takes what the strip leaves";
        for (const QRect& control : {element, declutter, legend, info, copy, exit}) {
            EXPECT_GT(control.left(), map.right());
            EXPECT_LE(control.right(), size.width());
            EXPECT_LE(control.bottom(), size.height());
        }
        // Top down: the selector, the check boxes, the details; the buttons at the bottom.
        EXPECT_LE(element.top(), map.top() + 2);
        EXPECT_GT(declutter.top(), element.bottom());
        EXPECT_GT(legend.top(), declutter.bottom());
        EXPECT_GT(info.top(), legend.bottom());
        EXPECT_GT(copy.top(), info.top());
        EXPECT_GT(exit.top(), copy.bottom());
        EXPECT_GE(exit.bottom(), size.height() - 12);
        EXPECT_GE(w.child<QCheckBox>("chkDeclutter")->width(), w.child<QCheckBox>("chkDeclutter")->sizeHint().width())
            << "the check box's text in full";
        // Redrawn for the new size.
        EXPECT_EQ(w.image().size(), map.size());
        EXPECT_EQ(w.image(), w.fresh(kFullView, MapElement::Temperature));
    }
    // The Rezoom button takes its place above Copy while zoomed.
    w.drag(5.4, 52.3, 12.7, 47.6);
    QCoreApplication::processEvents();
    const QRect rezoom = w.child<QPushButton>("cmdRezoom")->geometry();
    EXPECT_LT(rezoom.bottom(), w.child<QPushButton>("cmdCopy")->geometry().top());
    EXPECT_GT(rezoom.left(), w.map()->geometry().right());
    // The window as a whole, frame included, keeps its smallest size.
    w.window->resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.window->frameGeometry().size(), frmMAP::kMinimumSize);
}

// Beside the map every colour is the palette's: a dark palette leaves the strip dark with light
// text, and the map itself white as it is printed and copied.
TEST(MapWindowLayout, TheStripTakesThePalettesColours)
{
    MapWindow w;
    QPalette dark = w.window->palette();
    const QColor background(32, 32, 36);
    const QColor text(230, 230, 230);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Window, background);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, background.lighter(130));
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, background.lighter(150));
        dark.setColor(group, QPalette::ButtonText, text);
    }
    w.window->setPalette(dark);
    w.move(7.9, 50.0, Qt::NoButton); // Frankfurt's details in the strip
    QCoreApplication::processEvents();
    const QImage picture = w.window->grab().toImage();
    auto lightness = [](QRgb c) { return (qRed(c) + qGreen(c) + qBlue(c)) / 3; };
    const QRect info = w.child<QLabel>("lblPosInfo")->geometry();
    int darkPixels = 0;
    int lightPixels = 0;
    for (int y = info.top(); y < info.top() + 60; ++y)
        for (int x = info.left(); x <= info.right(); ++x) {
            const int l = lightness(picture.pixel(x, y));
            darkPixels += l < 60 ? 1 : 0;
            lightPixels += l > 170 ? 1 : 0;
        }
    EXPECT_GT(darkPixels, info.width() * 30) << "the strip's background is the palette's";
    EXPECT_GT(lightPixels, 20) << "its text is the palette's light colour";
    // Below the buttons and between the controls the window shows the palette too.
    const QRect strip(w.map()->geometry().right() + 2, 0, picture.width() - w.map()->geometry().right() - 2, 3);
    for (int x = strip.left(); x < strip.right(); ++x)
        EXPECT_LT(lightness(picture.pixel(x, 1)), 60) << x;
    // The map keeps its white: a place far from stations, coast and legend.
    const QPoint inside = w.map()->geometry().topLeft() + w.at(18, 58).toPoint();
    EXPECT_EQ(picture.pixel(inside), qRgb(255, 255, 255));
}

TEST(MapWindowZoom, DragOfAtLeastOneDegreeZoomsToWholeDegrees)
{
    struct Case {
        const char* name;
        GeoPoint from;
        GeoPoint to;
        MapView view;
    };
    const std::vector<Case> cases = {
        {"south-east", {5.4, 52.3}, {12.7, 47.6}, MapView{5, 52, 13, 48}},
        {"one degree wide", {5.4, 52.3}, {6.1, 47.6}, MapView{5, 52, 6, 48}},
        // Leftward and upward drags give the same rectangle, not a mirrored map.
        {"north-west", {12.7, 47.6}, {5.4, 52.3}, MapView{5, 52, 13, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapWindow w;
        w.drag(c.from.lon, c.from.lat, c.to.lon, c.to.lat);
        EXPECT_EQ(w.window->view(), c.view);
        EXPECT_TRUE(w.window->zoomed());
        EXPECT_FALSE(w.child<QPushButton>("cmdRezoom")->isHidden());
        EXPECT_EQ(w.map()->cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(w.image(), w.fresh(c.view, MapElement::Temperature)); // redrawn: no rubber band left
    }
}

TEST(MapWindowZoom, ShortDragKeepsItsBandUntilTheNextDragOrRedraw)
{
    MapWindow w;
    // The start longitude rounds to 6 first: 6.4 is less than a degree away.
    w.drag(5.6, 52.3, 6.4, 47.6);
    EXPECT_FALSE(w.window->zoomed());
    EXPECT_EQ(w.window->view(), kFullView);
    EXPECT_EQ(w.image(), w.fresh(kFullView, MapElement::Temperature, {{{6, 52.3}, {6, 48}}}));

    // The next drag erases the old band before drawing its own.
    w.press(10.2, 45.3);
    w.move(14.6, 43.2);
    EXPECT_EQ(w.image(), w.fresh(kFullView, MapElement::Temperature, {{{10, 45.3}, {15, 43}}}));
    w.release(10.5, 45.0);
    EXPECT_FALSE(w.window->zoomed());

    // A change of the element redraws without the band, and the next drag leaves no stray one.
    w.child<QComboBox>("cboxElement")->setCurrentIndex(4);
    EXPECT_EQ(w.image(), w.fresh(kFullView, MapElement::Wind));
    w.press(3.4, 55.6);
    EXPECT_EQ(w.image(), w.fresh(kFullView, MapElement::Wind, {{{3, 55.6}, {3, 56}}}));
    w.move(2.6, 54.2);
    EXPECT_EQ(w.image(), w.fresh(kFullView, MapElement::Wind, {{{3, 55.6}, {3, 54}}}));
}

TEST(MapWindowZoom, BandMovesInWholeDegreesAndErasesItsLastPosition)
{
    MapWindow w;
    w.press(5.4, 52.3);
    EXPECT_EQ(w.map()->cursor().shape(), Qt::SizeFDiagCursor);
    for (const GeoPoint& p : {GeoPoint{7.2, 50.9}, GeoPoint{7.4, 51.1}, GeoPoint{9.6, 49.4}, GeoPoint{12.7, 47.6}})
        w.move(p.lon, p.lat);
    EXPECT_EQ(w.image(), w.fresh(kFullView, MapElement::Temperature, {{{5, 52.3}, {13, 48}}}));
    w.release(12.7, 47.6);
    EXPECT_EQ(w.window->view(), (MapView{5, 52, 13, 48}));
}

TEST(MapWindowZoom, ZoomedMapZoomsDeeperOtherButtonsReturnToTheFullView)
{
    for (Qt::MouseButton back : {Qt::RightButton, Qt::MiddleButton}) {
        MapWindow w;
        // Other buttons do nothing in the full view.
        w.press(5.4, 52.3, back);
        w.release(12.7, 47.6, back);
        EXPECT_FALSE(w.window->zoomed());
        const QImage full = w.image();

        w.drag(5.4, 52.3, 12.7, 47.6);
        ASSERT_TRUE(w.window->zoomed());
        // A drag on the zoomed map zooms further.
        w.drag(6.2, 51.3, 9.5, 49.5);
        EXPECT_EQ(w.window->view(), (MapView{6, 51, 10, 50}));
        EXPECT_EQ(w.image(), w.fresh(MapView{6, 51, 10, 50}, MapElement::Temperature));

        w.release(9.5, 49.5, back);
        EXPECT_FALSE(w.window->zoomed());
        EXPECT_EQ(w.window->view(), kFullView);
        EXPECT_EQ(w.image(), full);
    }
}

TEST(MapWindowZoom, WheelKeepsThePlaceUnderThePointer)
{
    MapWindow w;
    auto wheelAt = [&w](const QPointF& position, int delta) {
        QWheelEvent event(position, w.map()->mapToGlobal(position), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w.map(), &event);
    };
    // 6 deg 22' E 54 deg 08' N: four notches used to carry this place off to 5 deg 27' E 53 deg 39' N.
    const GeoPoint place{6 + 22.0 / 60, 54 + 8.0 / 60};
    const QPointF pointer = w.at(place.lon, place.lat);
    wheelAt(pointer, 60); // half a notch: nothing yet
    EXPECT_EQ(w.window->view(), kFullView);
    wheelAt(pointer, 60);
    EXPECT_TRUE(w.window->zoomed());
    EXPECT_EQ(w.image(), w.fresh(w.window->view(), MapElement::Temperature));
    for (int delta : {3 * 120, 30 * 120, -5 * 120, 2 * 120, -40 * 120}) {
        SCOPED_TRACE(delta);
        wheelAt(pointer, delta);
        const QPointF now = w.at(place.lon, place.lat);
        EXPECT_NEAR(now.x(), pointer.x(), 1.0);
        EXPECT_NEAR(now.y(), pointer.y(), 1.0);
    }
    // All the way in and out again at one place: the full view itself, no longer zoomed.
    EXPECT_EQ(w.window->view(), kFullView);
    EXPECT_FALSE(w.window->zoomed());

    // Near the surface's corner, and out beyond the full view's size from a view zoomed
    // elsewhere: the view stops growing, shifted so the pointer's place stays.
    const QPointF corner(3, w.map()->height() - 4);
    wheelAt(w.at(8.2, 50.3), 4 * 120);
    const GeoPoint cornerPlace = w.window->surface().projection().toMap(corner.x(), corner.y());
    wheelAt(corner, -10 * 120);
    const QPointF now = w.at(cornerPlace.lon, cornerPlace.lat);
    EXPECT_NEAR(now.x(), corner.x(), 1.0);
    EXPECT_NEAR(now.y(), corner.y(), 1.0);
    EXPECT_TRUE(w.window->zoomed()); // the Rezoom button brings the full view back
}

TEST(MapWindowZoom, RezoomButtonReturnsToTheFullView)
{
    MapWindow w;
    w.drag(5.4, 52.3, 12.7, 47.6);
    ASSERT_TRUE(w.window->zoomed());
    w.child<QPushButton>("cmdRezoom")->click();
    EXPECT_EQ(w.window->view(), kFullView);
    EXPECT_TRUE(w.child<QPushButton>("cmdRezoom")->isHidden());
    EXPECT_EQ(w.image(), w.fresh(kFullView, MapElement::Temperature));
    // A left release without a drag of its own (its press came while zoomed) zooms nothing.
    w.release(12.7, 47.6);
    EXPECT_FALSE(w.window->zoomed());
}

TEST(MapWindowChecks, OverlapsAndLegendRedrawAndAreRememberedInTheSettings)
{
    MapWindow w;
    w.child<QComboBox>("cboxElement")->setCurrentIndex(7);
    EXPECT_EQ(w.image(), w.fresh(kFullView, MapElement::StationModel));
    // Overlaps are avoided from the start: Frankfurt and Offenbach lie a few pixels apart,
    // only one of their models is kept.
    EXPECT_EQ(w.window->surface().plots().size(), 2u);
    w.child<QCheckBox>("chkDeclutter")->click();
    EXPECT_FALSE(w.state.settings.MapDeclutter);
    w.child<QCheckBox>("chkLegend")->click();
    EXPECT_FALSE(w.state.settings.MapLegend);
    // fresh() draws with the settings: the window drew the same.
    EXPECT_EQ(w.image(), w.fresh(kFullView, MapElement::StationModel));
    EXPECT_EQ(w.window->surface().plots().size(), 3u);

    // The next opening takes them over; the element starts again with temperatures.
    frmMAP again(w.state, w.messages);
    EXPECT_FALSE(again.findChild<QCheckBox*>("chkDeclutter")->isChecked());
    EXPECT_FALSE(again.findChild<QCheckBox*>("chkLegend")->isChecked());
    EXPECT_EQ(again.findChild<QComboBox*>("cboxElement")->currentIndex(), 0);
}

TEST(MapWindowPositionInfo, CoordinatesAndTheLastStationUnderTheMouse)
{
    MapWindow w;
    struct Case {
        GeoPoint mouse;
        QString text;
    };
    const std::vector<Case> cases = {
        {{8.5, 47.25}, "8 30 E, 47 15 N"},
        {{-0.25, 47.25}, "0 15 W, 47 15 N"},
        {{8.5, 47.999}, "8 30 E, 47 60 N"},
        {{7.9, 50.0}, "7 54 E, 50 0 N\nFrankfurt\nWMO-Nr.: 10001\nTemp.: 12.3 °C.\nRelF.: %\nDruck:  hPa\n"
                      "Wind: 5 m/s\nSicht:  km\nSchneehöhe:  cm\nHöhe:  m"},
    };
    for (const Case& c : cases) {
        w.move(c.mouse.lon, c.mouse.lat, Qt::NoButton);
        EXPECT_EQ(w.info(), c.text);
    }
    // In reach of both Frankfurt and Offenbach: the later row wins.
    w.move(8.05, 50.02, Qt::NoButton);
    EXPECT_TRUE(w.info().startsWith("8 3 E, 50 1 N\nOffenbach\n")) << w.info().toStdString();
}

// A report with every group: the strip keeps its nine lines, and the map's tooltip holds
// them and everything else the report says, in the interface language; away from the
// station the tooltip goes.
TEST(MapWindowPositionInfo, EveryQuantityOfAFullReportInTheTooltip)
{
    MapWindow w;
    DecodedRow row;
    DecodeSections(SplitReport("1/10001 11458 72806 10123 20089 30100 40123 52015 60071 76162 82972 "
                               "333 10150 47012 55045 70123 91112="),
                   18, w.state.catalog, row);
    Observation o = row.toObservation();
    o.ObsStationName = "Frankfurt";
    o.ObsStationNo = "10001";
    o.ObsLon = 8.0;
    o.ObsLat = 50.0;
    w.state.table.rows = {o};
    w.state.table.rows.setCatalog(&w.state.catalog);
    w.state.table.ObsCount = 1;
    w.move(7.9, 50.0, Qt::NoButton);
    const QString tip = w.map()->toolTip();
    EXPECT_TRUE(tip.startsWith("Frankfurt\nWMO-Nr.: 10001\nTemp.: 12.3 °C.")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("\nTiefe Wolken (CL): Cumulonimbus capillatus")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("\nWindrichtung: West"));
    EXPECT_FALSE(w.info().contains("Cumulonimbus")) << "the strip keeps its nine lines";
    w.move(12.0, 45.0, Qt::NoButton);
    EXPECT_EQ(w.map()->toolTip(), "");
}

TEST(MapWindowCopy, CtrlCAndCtrlInsertCopyTheMapWithItsBand)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool copies;
    };
    const std::vector<Case> cases = {
        {Qt::Key_C, Qt::ControlModifier, true},
        {Qt::Key_Insert, Qt::ControlModifier, true},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_C, Qt::NoModifier, false},
        {Qt::Key_Insert, Qt::NoModifier, false},
    };
    MapWindow w;
    w.drag(5.6, 52.3, 6.4, 47.6); // a band that stays: the copy shows it
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        clipboard->setText("before");
        QTest::keyClick(w.child<QComboBox>("cboxElement"), c.key, c.modifiers);
        if (c.copies) {
            EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32), w.image());
            EXPECT_EQ(clipboard->text(), "");
        } else {
            EXPECT_EQ(clipboard->text(), "before");
        }
    }
    EXPECT_EQ(w.child<QComboBox>("cboxElement")->currentIndex(), 0); // the keys went no further
    clipboard->setText("before");
    w.child<QPushButton>("cmdCopy")->click();
    EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32), w.image());
}

// Whatever is wrong with the coastline file, the stations are drawn and the user is told once.
TEST(MapWindowCoastline, FaultsAreToldOncePerOpeningAndStationsStillShow)
{
    struct Case {
        const char* fixture;
        bool told;
    };
    const std::vector<Case> cases = {
        {"", true}, // no file at all
        {"only_comment_lines.bln", true},
        {"non_numeric_field.bln", true},
        {"ends_inside_polyline.bln", true},
        {"no_comment_line.bln", false},
        {"blank_lines_at_end.bln", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        for (int opening = 0; opening < 2; ++opening) {
            MapWindow w("", c.fixture);
            for (const QSize& size : {QSize(800, 500), QSize(820, 520)}) {
                w.window->resize(size);
                QCoreApplication::processEvents();
            }
            w.child<QComboBox>("cboxElement")->setCurrentIndex(1);
            QCoreApplication::processEvents();
            ASSERT_EQ(w.messages.warnings.size(), c.told ? 1 : 0);
            if (c.told) {
                EXPECT_TRUE(w.messages.warnings[0].contains("europe.bln")) << w.messages.warnings[0].toStdString();
            }
            EXPECT_EQ(w.image(), w.fresh(kFullView, MapElement::Humidity));
            // Temperatures of the stations are there.
            w.child<QComboBox>("cboxElement")->setCurrentIndex(0);
            const QPointF frankfurt = w.at(8.0, 50.0);
            bool red = false;
            for (int y = -8; y <= 8; ++y)
                for (int x = -20; x <= 20; ++x)
                    red |= w.image().pixel(frankfurt.toPoint() + QPoint(x, y)) == qRgb(150, 0, 0);
            EXPECT_TRUE(red);
        }
    }
}

// ---------------------------------------------------------------------------------------------

TEST(MapWindowFromMainWindow, GraphikOpensTheMapModallyWithTheMainWindowBusy)
{
    const QString fixtures = QStringLiteral(BRISOWELL_FIXTURES) + "/decoding";
    QTemporaryDir dir;
    QFile::copy(fixtures + "/stations.csv", dir.filePath("stationsliste_world.csv"));
    QFile::copy(fixtures + "/countries.csv", dir.filePath("countrylist.csv"));
    QFile::copy(QStringLiteral(BRISOWELL_DATA) + "/europe.bln", dir.filePath("europe.bln"));
    ProgramState state;
    state.build = defaultBuildSettings();
    state.programFolder = dir.path().toStdString();
    state.settingsFile = dir.filePath("brisowell.ini").toStdString();
    std::ofstream(state.settingsFile, std::ios::binary)
        << "[Local]\r\nFileToOpen=" << (fixtures + "/08120112_syn.wmo").toStdString() << "\r\nFileToOpenFlag=1\r\n";
    RecordingMessages messages;
    frmMain main(state, messages);
    main.show();
    ASSERT_TRUE(main.startUp());
    auto* grafik = main.findChild<QPushButton*>("cmdGrafik");
    ASSERT_TRUE(grafik->isEnabled());

    QString title;
    Qt::CursorShape mainCursor = Qt::ArrowCursor;
    MapView view;
    QTimer::singleShot(0, [&] {
        auto* map = qobject_cast<frmMAP*>(QApplication::activeModalWidget());
        ASSERT_NE(map, nullptr);
        title = map->windowTitle();
        view = map->view();
        mainCursor = main.cursor().shape();
        map->findChild<QPushButton*>("cmdExit")->click();
    });
    grafik->click();
    EXPECT_EQ(title, "Graphik");
    EXPECT_EQ(view, kFullView);
    EXPECT_EQ(mainCursor, Qt::WaitCursor);
    EXPECT_EQ(main.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.warnings.isEmpty());
}

} // namespace
