// Every symbol of the map draws completely: Qt's SVG reader says nothing about
// any file (an unresolved link, an unknown element), and every picture has ink. The map of
// the command-line tool silences Qt's messages, so this test catches them itself.
#include "render/map_symbols.h"
#include "core/map/pressure_tendency.h"

#include <QFile>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace brisowell;
using namespace brisowell::render;

namespace {

QMutex g_lock;
QStringList g_messages;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    const QMutexLocker lock(&g_lock);
    g_messages << QString::fromUtf8(context.category ? context.category : "") + ": " + text;
}

// Qt's warnings and errors while it is alive.
class MessageCatcher {
public:
    MessageCatcher()
    {
        g_messages.clear();
        m_previous = qInstallMessageHandler(recordMessage);
    }
    ~MessageCatcher() { qInstallMessageHandler(m_previous); }
    QStringList take()
    {
        const QMutexLocker lock(&g_lock);
        return std::exchange(g_messages, {});
    }

private:
    QtMessageHandler m_previous = nullptr;
};

int inkPixels(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++ink;
    return ink;
}

// A symbol file is a valid picture that puts ink on white, and Qt says nothing of it.
void expectDrawsWithoutAWord(const QString& file, MessageCatcher& messages)
{
    QSvgRenderer svg(file);
    EXPECT_TRUE(svg.isValid()) << file.toStdString();
    QImage image(57, 57, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    EXPECT_GT(inkPixels(image), 20) << file.toStdString();
    const QStringList said = messages.take();
    EXPECT_TRUE(said.isEmpty()) << file.toStdString() << ": " << said.join("; ").toStdString();
}

} // namespace

TEST(MapSymbols, EverySymbolFileLoadsWithoutAWordFromQtAndDraws)
{
    MessageCatcher messages;
    (void)MapSymbols::instance(); // registers the resources
    messages.take();
    QStringList files;
    for (int ww = 0; ww <= 99; ++ww)
        files << QStringLiteral(":/map/symbols/ww/ww%1.svg").arg(ww, 2, 10, QLatin1Char('0'));
    for (int n = 0; n <= 9; ++n)
        files << QStringLiteral(":/map/symbols/nn/n%1.svg").arg(n);
    int drawn = 0;
    for (const QString& file : files) {
        if (!QFile::exists(file))
            continue; // ww 00-03 and N 9 have no picture
        expectDrawsWithoutAWord(file, messages);
        ++drawn;
    }
    EXPECT_EQ(drawn, 96 + 9);
}

TEST(MapSymbols, AllPicturesAreMadeWithoutAWordFromQt)
{
    MessageCatcher messages;
    const MapSymbols& symbols = MapSymbols::instance();
    for (int ww = 0; ww <= 99; ++ww) {
        const QImage& picture = symbols.imgWW(ww);
        if (ww < kFirstWeatherSymbol) {
            EXPECT_TRUE(picture.isNull()) << ww;
            continue;
        }
        ASSERT_FALSE(picture.isNull()) << ww;
        EXPECT_GT(inkPixels(picture), 4) << "ww " << ww;
    }
    for (int n = 0; n <= 9; ++n) {
        const QImage& picture = symbols.imgNN(n);
        if (n > kLastCloudCoverSymbol) {
            EXPECT_TRUE(picture.isNull()) << n;
            continue;
        }
        EXPECT_GT(inkPixels(picture), 4) << "N " << n;
    }
    const QStringList said = messages.take();
    EXPECT_TRUE(said.isEmpty()) << said.join("\n").toStdString();
}

// Every picture the station model can ask for: its file is among the embedded resources (a
// file left out of map_symbols.qrc fails here, not as an empty place on the map), it draws
// without a word from Qt, and the picture made from it has ink. Codes without a picture give
// none.
TEST(MapSymbols, EveryStationModelPictureLoadsFromTheResources)
{
    MessageCatcher messages;
    const MapSymbols& symbols = MapSymbols::instance();
    messages.take();
    for (const ModelSymbolSet set : kModelSymbolSets) {
        for (int code = -1; code <= 100; ++code) {
            const std::string what = "set " + std::to_string(static_cast<int>(set)) + " code " + std::to_string(code);
            if (!HasModelSymbol(set, code)) {
                EXPECT_TRUE(symbols.model(set, code).isNull()) << what;
                continue;
            }
            const QString file = MapSymbols::modelFile(set, code);
            ASSERT_TRUE(QFile::exists(file)) << what << ": " << file.toStdString() << " is not in the resources";
            expectDrawsWithoutAWord(file, messages);
            EXPECT_GT(inkPixels(symbols.model(set, code)), 4) << what;
        }
    }
}

// The nine characteristics of the pressure tendency (table 0200): each file in the resources,
// read without a word from Qt, its picture in the colour of the direction; nothing beyond.
TEST(MapSymbols, EveryTendencyPictureLoadsInItsColour)
{
    MessageCatcher messages;
    const MapSymbols& symbols = MapSymbols::instance();
    messages.take();
    for (int a = 0; a <= 8; ++a) {
        const QString file = MapSymbols::tendencyFile(a);
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString() << " is not in the resources";
        expectDrawsWithoutAWord(file, messages);
        const QImage& picture = symbols.tendency(a);
        ASSERT_EQ(picture.size(), QSize(kTendencySymbolSize, kTendencySymbolSize)) << a;
        EXPECT_GT(inkPixels(picture), 4) << a;
        const Rgb c = TendencyColour(a);
        bool inColour = false;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                inColour |= picture.pixel(x, y) == qRgb(c.red, c.green, c.blue);
        EXPECT_TRUE(inColour) << a;
    }
    EXPECT_TRUE(symbols.tendency(9).isNull());
    EXPECT_TRUE(symbols.tendency(-1).isNull());
}
