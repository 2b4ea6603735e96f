// brisowell-decode --map run as a separate process: the map picture of a decoded table.
//
// With the region and the stations of fixtures/cli: Tempelhof 5.0 (13.4 E 52.47 N; drawn over its
// earlier, superseded 12.3), Orleans 18.0 with light rain (1.75 E 47.98 N), Heathrow 4.5
// (0.45 W 51.48 N); 10999 has no coordinates.

#include "tool_process.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

using brisowell::testing::RunTool;
using brisowell::testing::ToolRun;
using Args = std::vector<std::string>;

const std::string kFixtures = std::string(BRISOWELL_FIXTURES) + "/cli/";
const Args kRegion = {"--region", "--stations", kFixtures + "stations.csv", "--countries", kFixtures + "countries.csv"};
const std::string kBulletin = kFixtures + "08120112_syn.wmo";

Args with(Args args, const Args& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

bool hasColour(const QImage& image, const QRect& area, QRgb colour)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) | 0xff000000u) == (colour | 0xff000000u))
                return true;
    return false;
}

// The area around a station of the full view on the default picture of 555 x 429 pixels.
QRect around(double lon, double lat, int width = 555, int height = 429)
{
    const int x = static_cast<int>((lon + 7) / 27 * width);
    const int y = static_cast<int>((60 - lat) / 20 * height);
    return {x - 15, y - 10, 30, 20};
}

TEST(MapTool, DrawsTheTemperatureMapOfTheWindow)
{
    QTemporaryDir dir;
    const std::string png = dir.filePath("map.png").toStdString();
    const ToolRun run = RunTool(with(kRegion, {"--map", png, kBulletin}), true);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(555, 429));
    EXPECT_EQ(image.pixel(554, 428) | 0xff000000u, qRgb(255, 255, 255));
    EXPECT_TRUE(hasColour(image, QRect(0, 0, 60, 12), qRgb(100, 100, 100)));        // the title
    EXPECT_TRUE(hasColour(image, image.rect(), qRgb(180, 180, 255)));               // coastline
    EXPECT_TRUE(hasColour(image, around(13.4, 52.47), qRgb(118, 0, 0)));            // Tempelhof 5.0
    EXPECT_FALSE(hasColour(image, around(13.4, 52.47), qRgb(150, 0, 0)));           // not its superseded 12.3
    EXPECT_TRUE(hasColour(image, around(1.75, 47.98), qRgb(175, 0, 0)));            // Orleans 18.0
    EXPECT_TRUE(hasColour(image, around(-0.45, 51.48), qRgb(116, 0, 0)));           // Heathrow 4.5
}

TEST(MapTool, DrawsABufrFileAsABulletinFile)
{
    // The German collection with the shipped lists: its stations in Germany, each the report
    // nearest the file's main time.
    QTemporaryDir dir;
    const std::string png = dir.filePath("bufr.png").toStdString();
    const ToolRun run = RunTool({"--country", "DL", "--map", png,
                                 std::string(BRISOWELL_FIXTURES) + "/bufr/dwd_synop_germany_2021051612.bufr"},
                                true);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(555, 429));
    // Temperatures of mid-May are drawn around Berlin (13.4 E 52.5 N) in a red of their own.
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            coloured += qRed(p) > 90 && qGreen(p) < 40 && qBlue(p) < 40;
        }
    EXPECT_GT(coloured, 100) << "the station values are drawn";
}

TEST(MapTool, ElementViewAndSizeAsAsked)
{
    QTemporaryDir dir;
    const std::string png = dir.filePath("weather.png").toStdString();
    for (const std::string element : {"Wetter", "weather"}) {
        SCOPED_TRACE(element);
        const ToolRun run =
            RunTool(with(kRegion, {"--map", png, "--element", element, "--view", "-2,54,4,46", "--size", "600x400",
                                   kBulletin}),
                    true);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage image(QString::fromStdString(png));
        ASSERT_EQ(image.size(), QSize(600, 400));
        // The view of 6 x 8 degrees, kept in proportion, is widened to 12 degrees (5 W ... 7 E) at
        // 50 pixels a degree. Light rain at Orleans (1.75 E 47.98 N: pixel 337, 301) is a green
        // symbol; no labels.
        EXPECT_TRUE(hasColour(image, QRect(327, 290, 25, 25), qRgb(0, 160, 0)));
        EXPECT_FALSE(hasColour(image, image.rect(), qRgb(175, 0, 0)));
    }
}

TEST(MapTool, StationModelWithoutOverlapsAndWithoutLegend)
{
    QTemporaryDir dir;
    const std::string png = dir.filePath("model.png").toStdString();
    for (const Args& extra : {Args{"--element", "model"}, Args{"--element", "Stationsmodell", "--declutter"},
                              Args{"--element", "model", "--declutter", "--no-legend"}}) {
        SCOPED_TRACE(extra.back());
        const ToolRun run = RunTool(with(kRegion, with(with({"--map", png}, extra), {kBulletin})), true);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage image(QString::fromStdString(png));
        // Orleans: 18 deg C upper left of its circle in the temperature's colour; Heathrow's
        // 4.5 rounds to the even 4, written as "4" (116 red).
        auto upperLeft = [](double lon, double lat) { return around(lon, lat).adjusted(-15, -15, -15, -10); };
        EXPECT_TRUE(hasColour(image, upperLeft(1.75, 47.98), qRgb(175, 0, 0)));
        EXPECT_TRUE(hasColour(image, upperLeft(-0.45, 51.48), qRgb(116, 0, 0)));
        // The legend in the bottom-left corner explains rising (blue) and falling (red) tendencies.
        const bool legend = extra.back() != "--no-legend";
        EXPECT_EQ(hasColour(image, QRect(0, 330, 250, 99), qRgb(100, 100, 100)), legend);
    }
}

TEST(MapTool, RefusesBadMapOptions)
{
    QTemporaryDir dir;
    const std::string png = dir.filePath("map.png").toStdString();
    const std::vector<Args> cases = {
        {"--map", png, "--element", "Sunshine", kBulletin},
        {"--map", png, "--view", "5,52,5,48", kBulletin},
        {"--map", png, "--view", "5,52,13", kBulletin},
        {"--map", png, "--view", "5.5,52,13,48", kBulletin},
        {"--map", png, "--size", "0x100", kBulletin},
        {"--map", png, "--size", "100*100", kBulletin},
        {"--map", png, "--size", "9000x100", kBulletin},
        {"--element", "Wind", kBulletin}, // map options without --map
        {"--declutter", kBulletin},
        {"--no-legend", kBulletin},
        {"--map", dir.filePath("no/such/folder/map.png").toStdString(), kBulletin},
    };
    for (const Args& args : cases) {
        SCOPED_TRACE(args[1] + " " + args[args.size() - 2]);
        const ToolRun run = RunTool(with(kRegion, args), true);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err, "");
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(png)));
}

} // namespace
