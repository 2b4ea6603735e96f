// The layout rule of grid texts: a word joined by a slash wraps only as a whole, in every
// width the column rule leaves a column, while the texts drawn stay the same.
#include "app/grid/cell_layout.h"

#include <QFont>
#include <QTextLayout>

#include <algorithm>

#include <gtest/gtest.h>

using namespace brisowell::app;

namespace {

constexpr QChar kWordJoiner(0x2060);

// The grid's font: the application's at 8 points, as the main window sets it.
QFont gridFont()
{
    QFont font;
    font.setPointSize(8);
    return font;
}

// The lines a slash text is drawn in: it comes broken into them, not to be wrapped again.
QStringList linesOf(const QFont& font, const QString& text, qreal width)
{
    const cell_layout::Placement placed = cell_layout::place(font, nullptr, text, width);
    EXPECT_EQ(placed.flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere), 0) << text.toStdString();
    return placed.text.split('\n');
}

// Whether Qt's own word wrap of the plain text breaks a slash word at some width, so a
// case shows the fault it guards against.
bool qtBreaksASlashWord(const QFont& font, const QString& text, qreal from, qreal to)
{
    for (qreal width = from; width <= to; width += 0.5) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        bool broken = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const int end = line.textStart() + line.textLength();
            broken = broken || (end < text.size() && text.at(end - 1) == '/' && !text.at(end).isSpace());
        }
        layout.endLayout();
        if (broken)
            return true;
    }
    return false;
}

} // namespace

TEST(CellLayout, SlashWordsWrapOnlyAsAWhole)
{
    struct Case {
        QString text;
        QStringList slashWords; // as they must stand on a line
        const char* why;
    };
    const Case cases[] = {
        {"Mittl. Windgeschw. m/s / Beaufort", {"m/s"}, "the German wind title broke into \"m/\" and \"s\" on paper"},
        {"Böen m/s / Beaufort", {"m/s"}, "the German gust title"},
        {"Windspeed m/s / Beaufort", {"m/s"}, "the English wind title"},
        {"moderate to heavy snow/ice pellet showers", {"snow/ice"}, "a weather text with a slash word"},
        {"Wind aus N/NE", {"N/NE"}, "a pair of directions"},
        {"Wind 30 km/h Nord-Ost/Süd", {"km/h", "Nord-Ost/Süd"}, "a hyphen inside a slash word is no break either"},
    };
    const QFont font = gridFont();
    const QFontMetricsF metrics(font);
    for (const Case& c : cases) {
        // From the narrowest width the column rule allows (a pixel more than the widest
        // piece, as a last glyph may reach beyond its advance) up to one line.
        const qreal narrowest = cell_layout::longestWordWidth(metrics, c.text) + 1.0;
        const qreal widest = metrics.horizontalAdvance(c.text) + 1.0;
        EXPECT_TRUE(qtBreaksASlashWord(font, c.text, narrowest, widest)) << c.why;
        for (qreal width = narrowest; width <= widest; width += 0.5) {
            const QStringList lines = linesOf(font, c.text, width);
            EXPECT_EQ(lines.join(' '), c.text) << c.why << " at " << width;
            for (const QString& word : c.slashWords) {
                const bool whole = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                    return line.split(' ').contains(word);
                });
                EXPECT_TRUE(whole) << c.why << ": " << lines.join(" | ").toStdString() << " at " << width;
            }
            EXPECT_FALSE(cell_layout::breaksAWord(font, nullptr, c.text, width)) << c.why << " at " << width;
        }
    }
}

// The layout of the wind title in the width that broke it on paper: where "Windgeschw. m/"
// fits but "Windgeschw. m/s" does not.
TEST(CellLayout, WindTitleInTheWidthThatBrokeIt)
{
    const QFont font = gridFont();
    const QFontMetricsF metrics(font);
    const QString title = "Mittl. Windgeschw. m/s / Beaufort";
    const qreal width = metrics.horizontalAdvance("Windgeschw. m/") + 0.5;
    ASSERT_LT(width, metrics.horizontalAdvance("Windgeschw. m/s"));
    const QStringList lines = linesOf(font, title, width);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"Mittl.", "Windgeschw."}));
    for (const QString& line : lines)
        EXPECT_FALSE(line.endsWith("m/")) << lines.join(" | ").toStdString();
    // Lines are found in the joined text: the joiner takes no room there.
    EXPECT_EQ(metrics.horizontalAdvance(cell_layout::joinedText(title)), metrics.horizontalAdvance(title));
}

TEST(CellLayout, JoinersOnlyInsideSlashWords)
{
    struct Case {
        QString text, joined;
        const char* why;
    };
    const QString j(kWordJoiner);
    const Case cases[] = {
        {"m/s / Beaufort", "m/" + j + "s / Beaufort", "the slash between blanks stays a place to break"},
        {"Muenchen-Flughafen", "Muenchen-Flughafen", "a hyphen without a slash still breaks"},
        {"Nord-Ost/Süd", "Nord-" + j + "Ost/" + j + "Süd", "every break inside the slash word is closed"},
        {"1/8 bedeckt", "1/" + j + "8 bedeckt", "a fraction at the start, where Qt would break it"},
        {"bedeckt 1/8", "bedeckt 1/8", "Qt keeps a fraction after a word whole itself"},
        {"12 / 6", "12 / 6", "no slash word"},
        {"/", "/", "a slash alone"},
        {"a/", "a/", "nothing to join after a slash at the end"},
        {"", "", "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell_layout::joinedText(c.text), c.joined) << c.why;
}

// The narrowest width of a column: its widest piece that wrapping cannot break.
TEST(CellLayout, LongestWordKeepsSlashWordsWhole)
{
    struct Case {
        QString text, widest;
        const char* why;
    };
    const Case cases[] = {
        {"Mittl. Windgeschw. m/s / Beaufort", "Windgeschw.", "a longer word than the slash word"},
        {"m/s / Bft", "m/s", "not \"m/\" alone"},
        {"snow/ice pellet", "snow/ice", "both halves together are the widest"},
        {"Muenchen-Flughafen", "Muenchen-", "a hyphen still breaks, staying on its line"},
        {"Nord-Ostwind/Süd", "Nord-Ostwind/Süd", "a hyphen inside a slash word does not"},
        {"12 / 6", "12", "a slash between blanks"},
    };
    const QFontMetricsF metrics(gridFont());
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(cell_layout::longestWordWidth(metrics, c.text), metrics.horizontalAdvance(c.widest)) << c.why;
}

// Texts without a slash word go to drawText as they are, wrapped by it as ever.
TEST(CellLayout, OtherTextsAreLeftToDrawText)
{
    struct Case {
        QString text;
        qreal width;
        int wrap;
        const char* why;
    };
    const QFont font = gridFont();
    const QFontMetricsF metrics(font);
    const Case cases[] = {
        {"Muenchen-Flughafen-Nordwestrand", cell_layout::longestWordWidth(metrics, "Muenchen-Flughafen-Nordwestrand") + 1,
         Qt::TextWordWrap, "breaks at its hyphens"},
        {"Muenchen-Flughafen-Nordwestrand", metrics.horizontalAdvance("Nordwest"), Qt::TextWrapAnywhere,
         "a word wider than the cell"},
        {"12 / 6", 1000, Qt::TextWordWrap, "a slash between blanks"},
        {"/", 1, Qt::TextWrapAnywhere, "a slash alone"},
    };
    for (const Case& c : cases) {
        const cell_layout::Placement placed = cell_layout::place(font, nullptr, c.text, c.width);
        EXPECT_EQ(placed.text, c.text) << c.why;
        EXPECT_EQ(placed.flags, Qt::AlignHCenter | Qt::AlignTop | c.wrap) << c.why;
    }
}
