// The core's faults as values, said in the catalog's language; the command-line tools' texts.
#include "core/presentation/catalog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <set>
#include <stdexcept>
#include <string>

namespace brisowell {
namespace {

// Needed to call the loader; no test below looks at the about text built from it.
const BuildSettings kFaultBuild{"2.0.25", "(c) 2024 Test Author", "Dr. Anna Beispiel", "Prof. John Example"};

// Drops the loader's result, so a code that it refuses would give back a catalog without any
// language. The tests pass only "de" and "en".
Catalog Loaded(const char* language)
{
    Catalog catalog;
    CatalogLoadForLanguage(catalog, language, kFaultBuild);
    return catalog;
}

// The placeholders a text inserts its values at.
std::set<char> Placeholders(const std::string& text)
{
    // A set, because a translation may name the values in another order or more than once: "%2 in
    // %1" and "%1, %2" both give 1 and 2 and count as equal.
    std::set<char> found;
    // Writing i + 1 < size() keeps the look at the next character inside the text and also holds
    // for an empty text, where size() - 1 would wrap around. Only one digit is read, so "%12"
    // counts as placeholder 1.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            found.insert(text[i + 1]);
    return found;
}

// A text that one language has and the other lacks, or that drops a value the other shows,
// would leave a user of that language without the fault or without its file name.
TEST(FaultTexts, BothLanguagesHaveEveryTextWithTheSameValues)
{
    const Catalog de = Loaded("de");
    const Catalog en = Loaded("en");
    // Runs over the kind numbers rather than a list of names, so a kind that kFaultKinds counts is
    // checked without a new line here.
    for (std::size_t k = 0; k < kFaultKinds; ++k) {
        SCOPED_TRACE("fault kind " + std::to_string(k) + ": " + en.faults.text[k]);
        EXPECT_FALSE(de.faults.text[k].empty());
        EXPECT_FALSE(en.faults.text[k].empty());
        // Texts made of placeholders alone have nothing to translate and may be equal. For all
        // others equality is a failure, which catches an English text left in the German catalog.
        const bool wordless = en.faults.text[k] == "%1" || en.faults.text[k] == "%1, %2";
        if (!wordless) {
            EXPECT_NE(de.faults.text[k], en.faults.text[k]);
        }
        EXPECT_EQ(Placeholders(de.faults.text[k]), Placeholders(en.faults.text[k]));
    }
    for (std::size_t s = 0; s < kSystemCauses; ++s) {
        SCOPED_TRACE("system cause " + std::to_string(s));
        EXPECT_FALSE(de.faults.system[s].empty());
        EXPECT_FALSE(en.faults.system[s].empty());
        EXPECT_NE(de.faults.system[s], en.faults.system[s]);
    }
    // These texts are separate members and cannot be counted through, so a new one is checked only
    // after it has been added to this list.
    const std::string CatalogTools::*tools[] = {
        &CatalogTools::msgNoBulletinFile,       &CatalogTools::msgNoBulletinFileInRange,
        &CatalogTools::msgNoReportsOfStation,   &CatalogTools::msgNoReportsOfStationInRange,
        &CatalogTools::msgMoreDamagedMessages,  &CatalogTools::msgNoChosenReports,
        &CatalogTools::msgNoLandReports,        &CatalogTools::msgOutputNotWritten,
        &CatalogTools::msgWriteError,           &CatalogTools::msgNoCountryCode,
        &CatalogTools::msgNoMapDrawing,         &CatalogTools::msgNoPlotDrawing,
        &CatalogTools::msgMapOneFile,           &CatalogTools::msgBadElement,
        &CatalogTools::msgBadView,              &CatalogTools::msgBadSize,
        &CatalogTools::msgPlotFileType,         &CatalogTools::msgMapNotWritten,
        &CatalogTools::msgMapCoastline,         &CatalogTools::msgBadStationNumber,
        &CatalogTools::msgBadTime,              &CatalogTools::msgBadColumns,
        &CatalogTools::msgSizeNeedsPicture,     &CatalogTools::msgPlotOneStation,
        &CatalogTools::msgNoSettingsFile,       &CatalogTools::msgBadObservationTime,
        &CatalogTools::msgBadProxyOption,       &CatalogTools::msgFolderNotCreated,
    };
    for (const auto text : tools) {
        SCOPED_TRACE(en.tools.*text);
        // The parentheses are required: without them the call to empty() would bind to the pointer
        // text instead of the string it selects.
        EXPECT_FALSE((de.tools.*text).empty());
        EXPECT_NE(de.tools.*text, en.tools.*text);
        EXPECT_EQ(Placeholders(de.tools.*text), Placeholders(en.tools.*text));
    }
}

// The same fault value is put into words with both catalogs, which shows that it carries values
// and no language of its own.
TEST(FaultTexts, AFaultIsSaidInTheCatalogsLanguageAndInEnglishByWhat)
{
    const Catalog de = Loaded("de");
    const Catalog en = Loaded("en");
    struct Case {
        const char* why;
        FaultDetail fault;
        std::string german;
        std::string english;
    };
    // Serves as the cause in the second case. Its values "7" and "x1" come out as the line number
    // and the quoted word behind the outer fault's "europe.bln".
    const FaultDetail notANumber{FaultKind::CoastlineNotANumber, {"7", "x1"}, 0, {}};
    // Each fault gives its kind, its values, an errno and a cause. With ENOENT the system's reason
    // follows after a colon; with 0 and no cause nothing is added. DescribedFault carries finished
    // words, so both languages expect the same text.
    const Case cases[] = {
        {"values in order, the system's reason after them",
         {FaultKind::FileNotOpened, {"/d/a.wmo"}, ENOENT, {}},
         "Die Datei /d/a.wmo lässt sich nicht öffnen: Datei oder Ordner nicht vorhanden",
         "Cannot open file /d/a.wmo: No such file or directory"},
        {"the fault it came from after the values",
         {FaultKind::CoastlineFault, {"europe.bln"}, 0, std::make_shared<FaultDetail>(notANumber)},
         "europe.bln, Zeile 7: „x1“ ist keine Zahl", "europe.bln, line 7: \"x1\" is not a number"},
        {"a text made elsewhere stays as it is", DescribedFault("as it came"), "as it came", "as it came"},
        {"a full disk", {FaultKind::FileNotWritten, {"out.png"}, ENOSPC, {}},
         "Die Datei out.png lässt sich nicht schreiben: Kein Platz mehr auf dem Datenträger",
         "Cannot write file out.png: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(DescribeFault(c.fault, de.faults), c.german);
        EXPECT_EQ(DescribeFault(c.fault, en.faults), c.english);
        // Wrapping the fault in an exception must lose nothing: what() gives the English text
        // without being handed a catalog, and FaultText still finds the fault and says it in
        // German.
        const CoreError e(c.fault);
        EXPECT_EQ(std::string(e.what()), c.english) << "the windows' error box shows English";
        EXPECT_EQ(FaultText(e, de), c.german);
    }
}

TEST(FaultTexts, ErrorsWithoutACatalogTextKeepTheirOwnWords)
{
    const Catalog de = Loaded("de");
    // An errno the catalog does not name is said as the system says it.
    EXPECT_EQ(SystemErrorText(ETXTBSY, de.faults), std::strerror(ETXTBSY));
    // An errno that the catalog does name gets the catalog's words, in contrast to the one above.
    EXPECT_EQ(SystemErrorText(EACCES, de.faults), "Zugriff verweigert");
    // An exception that is not a CoreError passes its what() through unchanged, even with the
    // German catalog.
    EXPECT_EQ(FaultText(std::runtime_error("library words"), de), "library words");
    // The what() of bad_alloc is left to the standard library's implementation, so the expected
    // words are the catalog's.
    EXPECT_EQ(FaultText(std::bad_alloc(), de), "Der Arbeitsspeicher reicht nicht aus");
    // A CoreError built from a plain string behaves like a DescribedFault: its words are kept, not
    // translated.
    EXPECT_EQ(FaultText(CoreError("made elsewhere"), de), "made elsewhere");
}

} // namespace
} // namespace brisowell
