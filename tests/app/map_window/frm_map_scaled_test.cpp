// The map window on a screen of 1.5 device pixels a pixel: the map is drawn at that
// resolution, not enlarged from a picture of the window's pixels.
#include "app/map_window/frm_map.h"
#include "core/build_info.h"
#include "core/presentation/catalog.h"
#include "recording_messages.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using namespace brisowell;
using namespace brisowell::app;
using brisowell::testing::RecordingMessages;

namespace {

TEST(MapWindowScaled, TheMapHasTheScreensDevicePixels)
{
    QTemporaryDir dir;
    std::ofstream(dir.filePath("europe.bln").toStdString(), std::ios::binary)
        << "# test coast\n0,0,0,0\n2,1\n-7,50\n20,50\n";
    ProgramState state;
    state.programFolder = dir.path().toStdString();
    CatalogLoadForLanguage(state.catalog, "en", defaultBuildSettings());
    Observation o;
    o.ObsStationNo = "10001";
    o.ObsLon = 8.0;
    o.ObsLat = 52.0;
    o.ObsTemp = "12.3";
    state.table.rows = {o};
    state.table.ObsCount = 1;
    RecordingMessages messages;
    frmMAP window(state, messages);
    window.show();
    QCoreApplication::processEvents();

    auto* map = window.findChild<QWidget*>("picMAP");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->devicePixelRatioF(), 1.5);
    const QImage& image = window.surface().image();
    EXPECT_EQ(image.devicePixelRatio(), 1.5);
    EXPECT_EQ(image.size(), QSize(qCeil(map->width() * 1.5), qCeil(map->height() * 1.5)));
    // The map as the window shows it is the surface's picture pixel for pixel.
    const QImage shown = map->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.devicePixelRatio(), 1.5);
    ASSERT_EQ(shown.size(), QSize(qRound(map->width() * 1.5), qRound(map->height() * 1.5)));
    EXPECT_EQ(shown, image.copy(QRect(QPoint(0, 0), shown.size())));
    // The coastline at 50 N is one device pixel thin.
    const int row = static_cast<int>(std::floor(window.surface().projection().toPixel(0, 50).y * 1.5 + 0.5));
    int thick = 0;
    for (int y = row - 3; y <= row + 3; ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != qRgb(255, 255, 255)) {
                ++thick;
                break;
            }
    EXPECT_EQ(thick, 1);
    EXPECT_TRUE(messages.warnings.isEmpty());
}

} // namespace
