/*
 * Checks how the end of a transfer is put into words for the user. Loaded fills a catalog for one
 * language, and TransferMessage turns a TransferReport and that catalog into a text, which is
 * searched for the cause and its values. FormatMessage, which puts values into numbered
 * placeholders, is tested by itself. The last test compares the raw German and English texts,
 * since a placeholder present in just one of them would lose a value in the other language.
 */
#include "core/download/transfer_outcome.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace brisowell;

namespace {

// Starts from default build settings and returns the catalog by value, so a test can hold both
// languages side by side.
Catalog Loaded(const char* language)
{
    Catalog catalog;
    CatalogLoadForLanguage(catalog, language, BuildSettings{});
    return catalog;
}

} // namespace

// Every end without a file names its cause with the values the user needs, and says that an
// earlier file stayed as it was, in both languages.
TEST(TransferMessage, NamesTheCauseAndKeepsTheEarlierFile)
{
    // Holds pieces instead of whole sentences: the wording around them may change as long as the
    // values and their nearest words stay.
    struct Case {
        const char* why;
        TransferReport report;
        const char* de; // a piece the German text must hold
        const char* en;
    };
    TransferReport status;
    status.outcome = TransferOutcome::HttpStatus;
    status.status = 500;
    status.reason = "Internal Server Error";
    TransferReport timeout;
    timeout.outcome = TransferOutcome::Timeout;
    // The unit of limit depends on the outcome: seconds here, bytes for TooLarge below.
    timeout.limit = 30;
    TransferReport large;
    large.outcome = TransferOutcome::TooLarge;
    // 64 * 1024 * 1024 bytes. The text shows the plain digits, without grouping or conversion to a
    // larger unit.
    large.limit = 67108864;
    TransferReport cut;
    cut.outcome = TransferOutcome::Incomplete;
    cut.received = 100;
    cut.expected = 1000;
    TransferReport certificate;
    certificate.outcome = TransferOutcome::CertificateError;
    certificate.host = "archive.example.org";
    certificate.detail = "self signed";
    TransferReport insecure;
    insecure.outcome = TransferOutcome::InsecureRedirect;
    insecure.host = "archive.example.org";
    TransferReport loop;
    // The report carries no number of hops, yet the text has to name 5, so that number comes from
    // elsewhere than the report.
    loop.outcome = TransferOutcome::TooManyRedirects;
    loop.host = "archive.example.org";
    TransferReport file;
    file.outcome = TransferOutcome::FileError;
    file.path = "/data/24011512_syn.wmo";
    file.detail = "No space left on device";
    // Keeps the outcome and path but swaps the ready-made words for an error number. ENOSPC then
    // has to appear in the catalog's language, whereas detail is passed on as it was given.
    TransferReport full = file;
    full.detail.clear();
    full.systemError = ENOSPC;
    const Case cases[] = {
        {"status code and text", status, "500 Internal Server Error", "500 Internal Server Error"},
        {"the seconds waited", timeout, "30 Sekunden", "30 seconds"},
        {"the limit", large, "67108864 Bytes", "67108864 bytes"},
        {"how much of what", cut, "100 von 1000 Bytes", "100 of 1000 bytes"},
        {"the host of the certificate", certificate, "archive.example.org wird", "archive.example.org is"},
        {"the host that redirected", insecure, "archive.example.org leitet", "archive.example.org redirects"},
        {"the hops allowed", loop, "mehr als 5 Mal", "more than 5 times"},
        {"the path and the system's words", file, "/data/24011512_syn.wmo konnte", "No space left on device"},
        {"the system's error in the language", full, "Kein Platz mehr auf dem Datenträger", "No space left on device"},
    };
    const Catalog de = Loaded("de");
    const Catalog en = Loaded("en");
    for (const Case& c : cases) {
        const std::string textDe = TransferMessage(c.report, de);
        const std::string textEn = TransferMessage(c.report, en);
        EXPECT_NE(textDe.find(c.de), std::string::npos) << c.why << ": " << textDe;
        EXPECT_NE(textEn.find(c.en), std::string::npos) << c.why << ": " << textEn;
        EXPECT_TRUE(textDe.ends_with(de.download.msgEarlierFileKept)) << c.why;
        EXPECT_TRUE(textEn.ends_with(en.download.msgEarlierFileKept)) << c.why;
        // Works because no value in the cases contains a percent sign itself; a case with one in
        // its detail or path would fail here although each placeholder was filled.
        EXPECT_EQ(textDe.find('%'), std::string::npos) << c.why << ": a placeholder left";
        EXPECT_EQ(textEn.find('%'), std::string::npos) << c.why << ": a placeholder left";
    }
}

// Compares whole texts. The report is reused with just its outcome changed, as these ends need no
// values. Stored gives an empty text: a success has nothing to explain.
TEST(TransferMessage, TheSpecialEndsUseTheirOwnTexts)
{
    const Catalog de = Loaded("de");
    TransferReport r;
    r.outcome = TransferOutcome::NotFound;
    EXPECT_EQ(TransferMessage(r, de), "Von diesem Termin sind auf dem Server leider keine Meldungen vorhanden.");
    r.outcome = TransferOutcome::Stopped;
    EXPECT_EQ(TransferMessage(r, de), "Transfer abgebrochen");
    r.outcome = TransferOutcome::Stored;
    EXPECT_EQ(TransferMessage(r, de), "");
}

TEST(FormatMessage, Placeholders)
{
    EXPECT_EQ(FormatMessage("%1 von %2", {"a", "b"}), "a von b");
    EXPECT_EQ(FormatMessage("%2%1", {"a", "b"}), "ba");
    // A "%" followed by a blank is plain text, and %3 has no third value; both stay as written
    // instead of being removed or raising an error.
    EXPECT_EQ(FormatMessage("100 % und %3", {"a"}), "100 % und %3"); // no value: kept
    EXPECT_EQ(FormatMessage("%1", {"%2"}), "%2"); // inserted values are not searched again
    EXPECT_EQ(FormatMessage("%", {}), "%");
}

TEST(DownloadTexts, BothLanguagesFillEverySlotWithTheSamePlaceholders)
{
    const CatalogDownload de = modMetdic_de::DownloadTexts();
    const CatalogDownload en = modMetdic_en::DownloadTexts();
    // Pointers to members let one loop read the same slot from both languages. A text added to
    // CatalogDownload is checked here once it is listed.
    const std::string CatalogDownload::*slots[] = {
        &CatalogDownload::msgHttpStatus,       &CatalogDownload::msgTransferTimeout,
        &CatalogDownload::msgTransferTooLarge, &CatalogDownload::msgTransferIncomplete,
        &CatalogDownload::msgTransferFailed,   &CatalogDownload::msgCertificateError,
        &CatalogDownload::msgInsecureRedirect, &CatalogDownload::msgTooManyRedirects,
        &CatalogDownload::msgFileNotWritten,   &CatalogDownload::msgBadAddress,
        &CatalogDownload::msgBadProxy,         &CatalogDownload::msgBadCaFile,
        &CatalogDownload::msgBadRemoteName,    &CatalogDownload::msgEarlierFileKept,
        &CatalogDownload::msgProgress,
    };
    // Collects the digits in order of appearance: "%1 of %2" gives "12". Comparing these strings
    // therefore demands the same order as well as the same set; "%2 ... %1" would give "21" and
    // fail.
    auto placeholders = [](const std::string& s) {
        std::string found;
        // Written as i + 1 < size because size() - 1 would wrap to a huge number for an empty
        // text. It also keeps s[i + 1] in range when the text ends in "%".
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            if (s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9')
                found += s[i + 1];
        return found;
    };
    for (const auto slot : slots) {
        EXPECT_FALSE((de.*slot).empty());
        EXPECT_FALSE((en.*slot).empty());
        // Equal texts would mean that one language was left untranslated.
        EXPECT_NE(de.*slot, en.*slot);
        EXPECT_EQ(placeholders(de.*slot), placeholders(en.*slot)) << de.*slot;
    }
}
