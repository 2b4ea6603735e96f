// brisowell-decode --plot run as a separate process over an archive written by the test: the
// meteogram picture without a display, and what the tool says when there is nothing to draw.

#include "history_archive.h"
#include "tool_process.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using brisowell::testing::HistoryFolder;
using brisowell::testing::RunTool;
using brisowell::testing::ToolRun;
using brisowell::testing::writeHistoryDay;
using Args = std::vector<std::string>;

// Share of the picture that is not white: lines, bars and texts.
double inkShare(const QImage& picture)
{
    // Looks at every third pixel in both directions, which is enough for a share: a picture of
    // 1000 x 800 gives 334 x 267 = 89178 samples. Pale tones with a grey value of 200 or more
    // count as paper.
    int ink = 0, all = 0;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3, ++all)
            ink += qGray(picture.pixel(x, y)) < 200;
    // A picture that failed to load has no pixels; it gives 0.0 instead of a division by zero.
    return all ? static_cast<double>(ink) / all : 0.0;
}

} // namespace

// Draws the same station three times: at the default size, at a size asked for, and as SVG, where
// the file name's ending alone selects the format.
TEST(PlotTool, DrawsTheMeteogramWithoutADisplay)
{
    HistoryFolder archive;
    writeHistoryDay(archive);
    QTemporaryDir out;
    const std::string png = out.filePath("berlin.png").toStdString();
    const ToolRun run = RunTool({"--station", "10384", "--plot", png, archive.path()}, true);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // With --plot the result goes to the file, and standard output stays empty.
    EXPECT_EQ(run.out, "");
    const QImage picture(QString::fromStdString(png));
    // A missing or undecodable file gives a null image, so this stops the test before size and ink
    // are judged.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(1000, 800));
    // More than 2 percent, here at least 1784 dark samples, rules out a blank sheet of the right
    // size.
    EXPECT_GT(inkShare(picture), 0.02);

    const std::string small = out.filePath("small.png").toStdString();
    ASSERT_EQ(RunTool({"--station", "10384", "--size", "640x480", "--plot", small, archive.path()}, true).exitCode, 0);
    EXPECT_EQ(QImage(QString::fromStdString(small)).size(), QSize(640, 480));

    const std::string svg = out.filePath("berlin.svg").toStdString();
    const ToolRun vector = RunTool({"--station", "10384", "--lang", "en", "--plot", svg, archive.path()}, true);
    ASSERT_EQ(vector.exitCode, 0) << vector.err;
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    // Finding the word in the raw bytes also shows that the legend is stored as text, not as drawn
    // outlines.
    EXPECT_TRUE(text.contains("Temperature")) << "the English legend";
}

TEST(PlotTool, SaysWhyThereIsNothingToDraw)
{
    HistoryFolder archive;
    writeHistoryDay(archive);
    QTemporaryDir empty;
    QTemporaryDir out;
    const std::string png = out.filePath("p.png").toStdString();
    // The exit code separates two kinds of failure: 3 for a proper request that finds no data, 2
    // for a request that is itself wrong.
    struct Case {
        const char* why;
        Args args;
        int exitCode;
        const char* says;
    };
    // No case passes --lang, so the phrases looked for are the German ones or the option names.
    const std::vector<Case> cases = {
        {"a station the files do not hold", {"--station", "10999", "--plot", png, archive.path()}, 3,
         "keine Meldung der Station 10999"},
        {"a range without files", {"--station", "10384", "--from", "25010100", "--plot", png, archive.path()}, 3,
         "keine Bulletin-Datei im Zeitraum"},
        {"a folder without files", {"--station", "10384", "--plot", png, empty.path().toStdString()}, 3,
         "keine Bulletin-Datei"},
        {"no station", {"--plot", png, archive.path()}, 2, "--station"},
        {"two stations", {"--station", "10384", "--station", "10385", "--plot", png, archive.path()}, 2,
         "genau eine --station"},
        {"a picture format it does not write", {"--station", "10384", "--plot", out.filePath("p.jpg").toStdString(),
                                                archive.path()},
         2, ".png- oder .svg-Datei"},
        {"a size without a picture", {"--size", "640x480", archive.path()}, 2, "--map oder --plot"},
        {"a bad size", {"--station", "10384", "--size", "0x480", "--plot", png, archive.path()}, 2, "--size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ToolRun run = RunTool(c.args, true);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // The cases share this path, so a picture left behind by one would also fail those after
        // it.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(png))) << "nothing written";
    }
}
