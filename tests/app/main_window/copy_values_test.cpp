// Copy values and Export in the main window: the rows the grid shows, in its order, as numbers
// in the interface language's form; an export that cannot be written says so in that language.

#include "program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisowell;
using namespace brisowell::app;

namespace {

const QString kValuesBulletin = QStringLiteral(BRISOWELL_FIXTURES) + "/decoding/08120112_syn.wmo";

// The settings name the bulletin to open at start and set Language=de, so titles and decimal
// commas are German until a test triggers mnuEnglish.
struct ValuesProgram : brisowell::testing::ProgramFixture {
    ValuesProgram()
        : ProgramFixture("[Local]\r\nFileToOpen=" + kValuesBulletin.toStdString()
                         + "\r\nFileToOpenFlag=1\r\nLanguage=de\r\n")
    {
    }
    QAction* action(const char* name) const { return child<QAction>(name); }
    // The clipboard after Copy values, one list of cells a line.
    std::vector<QStringList> copiedValues() const
    {
        // Triggering the action fills the clipboard, and its text is then cut into cells here. The
        // two checks together allow no bare LF and demand a CR LF after the last line too.
        action("mnuCopyValues")->trigger();
        const QString text = QApplication::clipboard()->text();
        EXPECT_TRUE(text.endsWith("\r\n"));
        EXPECT_EQ(text.count('\n'), text.count("\r\n")) << "every line ends in CR LF";
        std::vector<QStringList> lines;
        // chopped(2) drops the closing CR LF; otherwise split() would add an empty line at the end
        // and the line counts in the tests would be one too high.
        for (const QString& line : text.chopped(2).split("\r\n"))
            lines.push_back(line.split('\t'));
        return lines;
    }
    // The cell of a line under the title.
    static QString cell(const std::vector<QStringList>& lines, std::size_t line, const QString& title)
    {
        const qsizetype at = lines[0].indexOf(title);
        EXPECT_GE(at, 0) << title.toStdString() << " in " << lines[0].join('|').toStdString();
        return at < 0 ? QString("<none>") : lines[line].value(at);
    }
};

TEST(CopyValues, ShownRowsInTheShownOrderAsNumbersOfTheLanguage)
{
    ValuesProgram p;
    ASSERT_TRUE(p.start());
    // Filter and sort as a user would: "1" keeps 10384 and 10400, not 99999; warmest first.
    p.child<QLineEdit>("txtFilter")->setText("1");
    // Name and number both rise from Berlin to Düsseldorf, so a descending sort that puts Berlin
    // first must rest on another value: 12,5 comes before -4,5.
    p.window->grid()->setSort(1, ReportGrid::SortState::Descending);

    std::vector<QStringList> lines = p.copiedValues();
    ASSERT_EQ(lines.size(), 3U); // titles, Berlin-Tempelhof (its later report only), Düsseldorf
    EXPECT_EQ(lines[0].mid(0, 4), (QStringList{"Wetterstation", "WMO-Nummer", "Temperatur (°C)", "Taupunkt (°C)"}));
    EXPECT_EQ(lines[1].mid(0, 4), (QStringList{"Berlin-Tempelhof", "10384", "12,5", "9"}));
    EXPECT_EQ(lines[2].mid(0, 4), (QStringList{"Düsseldorf", "10400", "-4,5", "-6"}));
    EXPECT_EQ(ValuesProgram::cell(lines, 1, "Windrichtung (°)"), "280") << "degrees, not the compass text";
    EXPECT_EQ(ValuesProgram::cell(lines, 1, "Windgeschwindigkeit (m/s)"), "5");
    EXPECT_EQ(ValuesProgram::cell(lines, 1, "Luftdruck auf Meereshöhe (hPa)"), "1012,5");
    EXPECT_EQ(ValuesProgram::cell(lines, 1, "Drucktendenz 3 h (hPa)"), "1");
    EXPECT_EQ(ValuesProgram::cell(lines, 2, "Drucktendenz 3 h (hPa)"), "0") << "steady is 0, not a word";
    EXPECT_EQ(ValuesProgram::cell(lines, 2, "Böen (m/s)"), "23");
    EXPECT_EQ(ValuesProgram::cell(lines, 1, "Böen (m/s)"), "") << "no gust group: empty, not \"-\"";

    p.action("mnuEnglish")->trigger();
    p.child<QLineEdit>("txtFilter")->setText("");
    lines = p.copiedValues();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0].mid(0, 3), (QStringList{"Weather Station", "WMO number", "Temperature (°C)"}));
    EXPECT_EQ(lines[3].mid(0, 3), (QStringList{"Düsseldorf", "10400", "-4.5"}));
    EXPECT_EQ(ValuesProgram::cell(lines, 2, "Pressure change 3 h (hPa)"), "-1") << "99999's falling tendency";
}

TEST(ExportValues, WritesTheCsvOfTheLanguageAndReportsAFailure)
{
    ValuesProgram p;
    ASSERT_TRUE(p.start());
    const QString path = p.dir.filePath("table.csv");
    {
        // The block closes the file, so the old text is written out before the export opens the
        // same path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older, longer file that the export replaces whole\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    }
    ASSERT_TRUE(p.window->ExportValues(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The bytes EF BB BF are the UTF-8 byte order mark. The literal is split before "C" because C
    // is a hex digit and would be read as part of the \xB0 escape.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFWetterstation;WMO-Nummer;Temperatur (\xC2\xB0" "C);"));
    EXPECT_TRUE(bytes.contains("\r\nD\xC3\xBCsseldorf;10400;-4,5;-6;")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("older"));
    // The last row has to end its line as well: without that the count would be 3.
    EXPECT_EQ(bytes.count('\n'), 4); // titles and the three rows shown
    EXPECT_TRUE(p.messages.warnings.isEmpty());

    p.action("mnuEnglish")->trigger();
    const QString nowhere = p.dir.filePath("no such folder/table.csv");
    EXPECT_FALSE(p.window->ExportValues(nowhere));
    ASSERT_EQ(p.messages.warnings.size(), 1);
    // The text after the colon is left open; the test pins the path and the English wording, which
    // shows that the message follows the language switch.
    EXPECT_TRUE(p.messages.warnings[0].startsWith("Could not save the table as " + nowhere + ": "))
        << p.messages.warnings[0].toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace
