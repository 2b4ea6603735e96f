// Every window and dialog, opened in German and in English, shows words of that language only:
// a text that bypasses the catalog, or a catalog text of the wrong language, shows up as a word
// of the other language.

#include "app/dialogs/frm_about.h"
#include "app/dialogs/frm_file_select.h"
#include "app/dialogs/frm_options.h"
#include "app/history/frm_history.h"
#include "app/map_window/frm_map.h"
#include "app/printing/frm_print.h"
#include "dialog_test_support.h"
#include "history_archive.h"
#include "printing/print_test_support.h"
#include "program_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace brisowell;
using namespace brisowell::app;
using namespace brisowell::testing;

namespace {

// Words that mark a text as German or as English. Words both languages use are in neither list:
// Station, Start, Element, Internet, Min, Minimum, Max, Temp, Relative, OK, Stop, Proxy, Server,
// Port, Wind, Zoom, Version, Copyright, Bytes, in, an, also; nor are units, codes and file types.
// Proper names are taken out of the texts first.
const std::set<QString> kGerman = {
    "der", "die", "das", "den", "dem", "des", "und", "oder", "nicht", "mit", "von", "bis", "ist", "eine",
    "ein", "einer", "auf", "für", "über", "bitte", "muss", "darf", "keine", "kein", "nur", "leer", "zeichen",
    "datei", "dateien", "ordner", "abbrechen", "durchsuchen", "wählen", "grenzen", "zahl", "stehen", "jahr",
    "monat", "tag", "stunde", "termin", "aktuelle", "zeit", "daten", "holen", "ende", "meldungen",
    "anzeigen", "graphik", "öffnen", "drucken", "bearbeiten", "zwischenablage", "kopieren", "werte",
    "exportieren", "ansicht", "einstellungen", "optionen", "sprache", "englisch", "deutsch", "spalte",
    "spalten", "stationsnummer", "breite", "länge", "niederschlag", "wolken", "erdboden", "filtern",
    "nummer", "zurück", "rezoom", "überlappungen", "vermeiden", "legende", "luftdruck", "drucktendenz",
    "böen", "wetter", "stationsmodell", "schneehöhe", "anzahl", "exemplare", "qualität", "druckertreiber",
    "wettersymbole", "lizenziert", "umbenannt", "verlauf", "schließen", "speichern", "bild", "temperatur",
    "taupunkt", "wetterstation", "sichtweite", "kopiert", "kartenausschnitt", "allgemein", "benutze",
    "letzte", "geöffnete", "automatisch", "jedem", "erneut", "lokaler", "datenpfad", "alte",
    "löschen", "nach", "tagen", "serveradresse", "dateiname", "zertifikatsdatei", "fehler", "aufgetreten",
    "folgender", "drucker", "druckauftrag", "entwurf", "hoch", "mittel", "niedrig", "zeigen", "bewölkung",
    "sonnenschein", "tageswerte", "küstenlinien", "karte", "stationen", "fehlenden", "gelesen", "werden",
    "konnte", "vollständig", "enthält", "lässt", "sich", "lesen", "schreiben", "ganze", "eingeben",
    "aus", "sie", "sind", "noch", "ohne", "unter", "eines", "keinen", "höhe", "feuchte", "geladen", "zeigt",
    "öffnet", "übertragung", "höchstens", "möglich", "muster", "leerzeichen", "zertifikate", "wolkenschichten",
    "wetterverlauf", "hinweise", "vortag", "untergrenze", "richtung", "schnee", "adresse", "archiv", "autor",
    "dank", "beginnen", "enden", "bei", "vorhanden", "gewöhnliche", "abschließen", "seite",
};
const std::set<QString> kEnglish = {
    "the", "and", "or", "not", "with", "from", "is", "for", "must", "enter", "no", "only", "empty",
    "characters", "file", "files", "folder", "cancel", "browse", "choose", "of", "limits", "number", "year",
    "whole", "month", "day", "hour", "observation", "time", "current", "fetch", "data", "exit", "show",
    "reports", "map", "open", "print", "edit", "copy", "clipboard", "values", "view", "settings",
    "options", "language", "english", "german", "column", "columns", "latitude", "longitude",
    "precipitation", "clouds", "ground", "close", "avoid", "overlaps", "legend", "pressure",
    "tendency", "gusts", "weather", "model", "snow", "depth", "copies", "quality", "driver", "symbols",
    "licensed", "renamed", "history", "save", "picture", "temperature", "dew", "point", "visibility",
    "copies", "section", "general", "use", "reopen", "last", "delete", "old", "after", "days", "address", "certificate", "error", "occurred", "following", "printer", "job", "draft", "high", "medium",
    "low", "cloud", "cover", "sunshine", "coastline", "coastlines", "stations", "missing", "read",
    "completely", "could", "cannot", "holds", "write", "shows", "without", "server's", "transfer",
    "about", "are", "at", "be", "begin", "blanks", "change", "country", "direction", "downloads", "draws",
    "end", "extreme", "gives", "highest", "hold", "humidity", "largest", "layers", "level", "loaded",
    "longest", "lower", "many", "mean", "measured", "mended", "middle", "most", "none", "notes", "on", "one",
    "opens", "over", "past", "pattern", "possible", "present", "range", "readable", "removed", "rows",
    "scaled", "speed", "state", "such", "thanks", "to", "two", "up", "usable", "yet", "regular", "finish",
    "page",
};

// Names that stay as they are in either language.
const QStringList kProperNames = {"OGC Meteorology and Oceanography Domain Working Group", "WorldWeatherSymbols"};

// The words of the texts in lower case, access keys taken out ("Ö&ffnen" is "öffnen").
std::set<QString> wordsOf(const QStringList& texts)
{
    std::set<QString> words;
    for (QString text : texts)
        for (const QString& word : text.remove('&').toLower().split(QRegularExpression("[^\\p{L}']+"),
                                                                      Qt::SkipEmptyParts))
            words.insert(word);
    return words;
}

// Lists of the machine's own names: its mounted volumes.
const QStringList kMachineLists = {"lstDrive", "boxDriveList"};

// Every text the window shows or may show: its title, labels, buttons, group and tab titles,
// tooltips and placeholders, menu titles and entries, list items and table headers. What the
// user or the machine puts in (fields, the volume, folder and file lists, table cells) is not
// the program's wording.
QStringList shownTexts(const QWidget& window)
{
    QStringList shown{window.windowTitle()};
    QList<const QWidget*> widgets{&window};
    for (const QWidget* child : window.findChildren<QWidget*>())
        widgets << child;
    for (const QWidget* w : widgets) {
        shown << w->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(w))
            shown << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            shown << button->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(w))
            shown << group->title();
        if (const auto* field = qobject_cast<const QLineEdit*>(w))
            shown << field->placeholderText();
        if (const auto* menu = qobject_cast<const QMenu*>(w))
            shown << menu->title();
        if (const auto* combo = qobject_cast<const QComboBox*>(w); combo && !kMachineLists.contains(w->objectName()))
            for (int i = 0; i < combo->count(); ++i)
                shown << combo->itemText(i);
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                shown << tabs->tabText(i);
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model())
            for (int c = 0; c < view->model()->columnCount(); ++c)
                shown << view->model()->headerData(c, Qt::Horizontal).toString();
    }
    for (const QAction* action : window.findChildren<QAction*>())
        shown << action->text() << action->toolTip();
    return shown;
}

// The program in one language over a data folder with a day of bulletins; every window and
// dialog opened from it, and what each showed.
struct Walk {
    HistoryFolder archive;
    ProgramFixture program;
    FakePrinters printers;
    std::string language;

    explicit Walk(const std::string& code)
        : program("[Local]\r\nLanguage=" + code + "\r\nLocalPath=" + archive.path() + "\r\n"), language(code)
    {
        writeHistoryDay(archive);
        printers.list = WithPdfFile({{"LaserJet", "HP LaserJet 4", false}});
        printers.folder = QString::fromStdString(archive.path());
        // The copyright and adviser of the About box are the build's, one text for both languages.
        program.state.build.copyright = "(C) 2008-2026";
        program.state.build.adviserDe = program.state.build.adviserEn = "A. B.";
    }

    ProgramState& state() { return program.state; }

    // The program's wording in the texts: without the paths the windows name (the test's
    // folders and files) and without proper names.
    static QStringList wording(QStringList texts)
    {
        static const QRegularExpression path("(^|\\s)/\\S*");
        for (QString& text : texts) {
            text.replace(path, " ");
            for (const QString& name : kProperNames)
                text.remove(name);
        }
        return texts;
    }

    // Each window as the user opens it, with the texts it showed.
    std::vector<std::pair<const char*, QStringList>> openEverything()
    {
        std::vector<std::pair<const char*, QStringList>> shown;
        frmMain& main = *program.window;
        // Empty, with the first-start hint; then with a table (caption, row count, titles).
        shown.emplace_back("main window, empty", shownTexts(main));
        main.ReadFile(archive.path() + "/24011518_syn.wmo");
        shown.emplace_back("main window with a table", shownTexts(main));
        shown.emplace_back("observation-time dialog", shownTexts(*program.fetchDialog()));
        {
            // Without europe.bln beside the program: the map also tells of its missing coastline.
            frmMAP map(state(), program.messages, &main);
            map.show();
            QCoreApplication::processEvents();
            shown.emplace_back("map window", shownTexts(map));
        }
        {
            frmPrint print(state(), printers, program.messages, &main);
            print.Load();
            shown.emplace_back("print dialog", shownTexts(print));
            // A PDF file that cannot be written: the error box of a failed print.
            printers.fileOverride = QString::fromStdString(archive.path()) + "/missing/x.pdf";
            std::string title = "Deutschland";
            whenDialogOpens(&print, {});
            print.PrintGrid(main.grid(), 5, 10, 5, 10, title);
        }
        // A file that cannot be read: the error box of a failed decoding run.
        main.ReadFile(archive.path() + "/24011521_syn.wmo");
        shown.emplace_back("open dialog", shownTexts(frmFileSelect(state(), &main)));
        shown.emplace_back("about box", shownTexts(frmAbout(state(), &main)));
        shown.emplace_back("options dialog", openOptions());
        for (const long station : {10384L, 10999L}) { // with its days; a station without reports
            FrmHistory history(state(), station, main.selection(), &main);
            history.Load();
            shown.emplace_back("history window", shownTexts(history) << history.statusText());
        }
        shown.emplace_back("message boxes", program.messages.warnings + program.messages.errors
                                                + program.messages.questions);
        return shown;
    }

    // The error box of a start-up that ends because the data folder cannot be made (below a
    // file), in the language of the settings.
    QStringList failedStartUp() const
    {
        ProgramFixture failing("[Local]\r\nLanguage=" + language + "\r\nLocalPath=" + archive.path()
                               + "/24011518_syn.wmo/daten\r\n");
        EXPECT_FALSE(failing.start());
        EXPECT_EQ(failing.messages.errors.size(), 1);
        return failing.messages.errors;
    }

    // The options dialog, and the message of each kind of check that keeps OK from storing.
    QStringList openOptions()
    {
        frmOptions dialog(state(), [] {}, program.window.get());
        dialog.show();
        QStringList shown = shownTexts(dialog);
        const std::pair<const char*, QString> faults[] = {
            {"txtTimeout", "x"},   {"txtRemoteURL", "x"},      {"txtRemotePath", "x"},
            {"txtRemoteName", ""}, {"txtCAFile", "/x/y.pem"}, {"txtCAFile", "/" + QString(5000, 'x')},
        };
        for (const auto& [name, text] : faults) {
            auto* field = dialog.findChild<QLineEdit*>(name);
            const QString good = field->text();
            field->setText(text);
            dialog.findChild<QPushButton*>("cmdOk")->click();
            shown << dialog.findChild<QLabel*>("lblFault")->text();
            field->setText(good);
        }
        return shown;
    }
};

TEST(LanguageWalk, EveryWindowAndDialogShowsWordsOfItsLanguageOnly)
{
    for (const std::string language : {"de", "en"}) {
        SCOPED_TRACE(language);
        const bool german = language == "de";
        Walk walk(language);
        ASSERT_TRUE(walk.program.start());
        std::size_t own = 0;
        auto walked = walk.openEverything();
        walked.emplace_back("failed start-up", walk.failedStartUp());
        EXPECT_EQ(walk.program.messages.errors.size(), 2) << "the print and the decoding run each gave one";
        for (const auto& [window, texts] : walked) {
            SCOPED_TRACE(window);
            const QStringList shown = Walk::wording(texts);
            for (const QString& word : wordsOf(shown))
                EXPECT_EQ((german ? kEnglish : kGerman).count(word), 0u)
                    << "\"" << word.toStdString() << "\" in: " << shown.join(" | ").toStdString();
            if (!german) {
                EXPECT_FALSE(shown.join(' ').contains(QRegularExpression("[äöüÄÖÜß]"))) << shown.join('|').toStdString();
            }
            for (const QString& word : wordsOf(shown))
                own += (german ? kGerman : kEnglish).count(word);
        }
        // The lists are no empty promise: each language shows many of its own words.
        EXPECT_GT(own, 100u);
    }
}

} // namespace
