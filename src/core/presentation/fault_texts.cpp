// The core's faults and the system errors they name, in both languages.
#include "core/presentation/catalog.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace brisowell {
namespace {

// The number of the enumerator is the index into the table, and the returned reference lets the
// tables below assign to the entry directly. The index is not checked here, so text must have an
// entry for each kind that is passed.
std::string& slot(CatalogFaults& f, FaultKind kind) { return f.text[static_cast<std::size_t>(kind)]; }
// The same for the system table. The type of the enumerator selects the overload, so a FaultKind
// cannot land among the system causes or the other way round.
std::string& slot(CatalogFaults& f, SystemCause cause) { return f.system[static_cast<std::size_t>(cause)]; }

// Translates an errno value into the index of a catalogue text. An empty result means that the
// catalogue has no wording for the number, and SystemErrorText then asks the C library. A new
// cause needs a case here and a text in both FaultTexts functions.
std::optional<SystemCause> causeOf(int error)
{
    switch (error) {
    case ENOENT: return SystemCause::NoSuchFile;
    // EACCES is a matter of access rights, EPERM of an operation that is not allowed to the caller
    // at all; they keep separate texts because the user has to look in different places.
    case EACCES: return SystemCause::AccessDenied;
    case EPERM: return SystemCause::NotPermitted;
    case ENOSPC: return SystemCause::DiskFull;
    // A quota can be used up while the disk still has room, so this is kept apart from ENOSPC.
    case EDQUOT: return SystemCause::QuotaExceeded;
    case EFBIG: return SystemCause::FileTooLarge;
    case EROFS: return SystemCause::ReadOnly;
    case EISDIR: return SystemCause::IsFolder;
    case ENOTDIR: return SystemCause::NotFolder;
    case ENAMETOOLONG: return SystemCause::NameTooLong;
    case ELOOP: return SystemCause::LinkLoop;
    case EIO: return SystemCause::InputOutput;
    // The limit on open files of this process. The system-wide limit, ENFILE, has no case and
    // takes the default.
    case EMFILE: return SystemCause::TooManyOpen;
    case ENOMEM: return SystemCause::NoMemory;
    case EPIPE: return SystemCause::BrokenPipe;
    // Also the way for 0, which is no error; DescribeFault sorts that out before it asks for a
    // text.
    default: return std::nullopt;
    }
}

} // namespace

namespace modMetdic_de {
// Builds the whole German table and returns it by value. The numbers in a text refer to the list
// DescribeFault puts together: first the fault's own values, then the system error's text, then
// the text of the nested cause. Whoever adds a value to a fault therefore moves the placeholders
// of the parts behind it, in both languages.
CatalogFaults FaultTexts()
{
    CatalogFaults f;
    using K = FaultKind;
    // Passes the first value through as the whole message, for a fault that brings its finished
    // description along.
    slot(f, K::Described) = "%1";
    // With the single value a.txt and the system error ENOENT, %2 is the text of that error: "Die
    // Datei a.txt lässt sich nicht öffnen: Datei oder Ordner nicht vorhanden".
    slot(f, K::FileNotOpened) = "Die Datei %1 lässt sich nicht öffnen: %2";
    slot(f, K::FileNotRead) = "Die Datei %1 lässt sich nicht lesen: %2";
    slot(f, K::FileIsFolder) = "%1 lässt sich nicht lesen: ein Ordner, keine gewöhnliche Datei";
    slot(f, K::FileIsPipe) = "%1 lässt sich nicht lesen: eine Pipe (FIFO), keine gewöhnliche Datei";
    slot(f, K::FileIsSocket) = "%1 lässt sich nicht lesen: ein Socket, keine gewöhnliche Datei";
    slot(f, K::FileIsDevice) = "%1 lässt sich nicht lesen: ein Gerät, keine gewöhnliche Datei";
    slot(f, K::FileNotRegular) = "%1 lässt sich nicht lesen: keine gewöhnliche Datei";
    // %2 has to bring its unit along, for instance "5 MB", because the sentence names none. The
    // same holds for the five size limits that follow.
    slot(f, K::BulletinTooLarge) =
        "Die Datei %1 lässt sich nicht lesen: Eine Bulletin-Datei darf höchstens %2 groß sein";
    slot(f, K::StationListTooLarge) =
        "Die Datei %1 lässt sich nicht lesen: Eine Stationsliste darf höchstens %2 groß sein";
    slot(f, K::CountryListTooLarge) =
        "Die Datei %1 lässt sich nicht lesen: Eine Länderliste darf höchstens %2 groß sein";
    slot(f, K::CoastlineTooLarge) =
        "Die Datei %1 lässt sich nicht lesen: Eine Küstenlinien-Datei darf höchstens %2 groß sein";
    slot(f, K::SettingsTooLarge) =
        "Die Datei %1 lässt sich nicht lesen: Eine Einstellungsdatei darf höchstens %2 groß sein";
    slot(f, K::CertificatesTooLarge) =
        "Die Datei %1 lässt sich nicht lesen: Eine Zertifikatsdatei darf höchstens %2 groß sein";
    slot(f, K::FileNotWritten) = "Die Datei %1 lässt sich nicht schreiben: %2";
    slot(f, K::OutputIsFolder) = "%1 ist ein Ordner und lässt sich nicht als Datei schreiben";
    slot(f, K::FolderNotRead) = "Der Ordner %1 lässt sich nicht lesen: %2";
    slot(f, K::SettingsNotConverted) = "Der Text der Einstellungsdatei lässt sich nicht in UTF-8 umwandeln: "
                                       "seine vorübergehende Kopie ist nicht mehr lesbar";
    // The minimum of 5 is part of the wording and not a value, so a change to the required number
    // of fields has to be made in this text and in the English one too. The 3 of the country line
    // below is the same case.
    slot(f, K::StationLineFields) = "%1, Zeile %2: %3 Felder, eine Stationszeile braucht mindestens 5";
    slot(f, K::NoStationLine) = "%1: Die Datei enthält keine Stationszeile";
    slot(f, K::NoStationNumber) = "%1: Die Datei enthält keine Stationszeile mit fünfstelliger Stationsnummer";
    slot(f, K::CountryLineFields) = "%1, Zeile %2: %3 Felder, eine Länderzeile braucht mindestens 3";
    slot(f, K::CountryNameEmpty) = "%1, Zeile %2: Der Ländername ist leer";
    slot(f, K::CountryCodeEmpty) = "%1, Zeile %2: Das Länderkürzel ist leer";
    // %3 stands here twice. Each occurrence is looked up on its own, so the limit is passed once:
    // the three values are file, line and limit.
    slot(f, K::TooManyCountries) = "%1, Zeile %2: mehr als %3 Länder, die Liste darf höchstens %3 enthalten";
    slot(f, K::NoEndOfText) = "Das Bulletin %1 ab Byte %2 hat kein Textende-Zeichen (ETX)";
    slot(f, K::TooManyReports) = "Die gewählten Bulletins enthalten zu viele Meldungen";
    slot(f, K::Overflow) = "Überlauf";
    slot(f, K::SubscriptOutOfRange) = "Index außerhalb des gültigen Bereichs (Code %1)";
    // FaultText returns this entry directly for std::bad_alloc, without formatting it, so it must
    // stay free of placeholders.
    slot(f, K::OutOfMemory) = "Der Arbeitsspeicher reicht nicht aus";
    slot(f, K::TableTooLarge) = "Die entschlüsselten Meldungen sind zu viele für eine Tabelle";
    slot(f, K::NoBufrLandReports) = "keine Meldungen von Landstationen in der BUFR-Datei %1";
    // The coastline texts from here on name no file. They are parts of a sentence, worded to
    // follow the file name in CoastlineFault.
    slot(f, K::CoastlineNotANumber) = "Zeile %1: „%2“ ist keine Zahl";
    slot(f, K::CoastlineHeaderCut) = "Zeile %1: Die Datei endet im Kopf eines Linienzugs";
    slot(f, K::CoastlineCountOutOfRange) = "Zeile %1: Punktzahl oder Art des Linienzugs liegen außerhalb des Bereichs";
    slot(f, K::CoastlineCoordinateOutOfRange) = "Zeile %1: Eine Koordinate liegt außerhalb des Bereichs";
    slot(f, K::CoastlinePolylineCut) = "Zeile %1: Die Datei endet in einem Linienzug von %2 Punkten nach %3 davon";
    slot(f, K::CoastlineEmpty) = "Die Datei ist leer";
    slot(f, K::CoastlineOnlyComments) = "Die Datei enthält nur Kommentarzeilen, weder die Ausdehnung noch Linienzüge";
    slot(f, K::CoastlineNoRecords) = "Die Datei enthält weder die Ausdehnung noch Linienzüge";
    slot(f, K::CoastlineExtentCut) = "Die Datei endet in der Angabe der Ausdehnung";
    // Joins a file name with the finished text of a nested cause. With the value kueste.dat and
    // the cause CoastlineNotANumber holding 12 and abc, the result is "kueste.dat, Zeile 12: „abc“
    // ist keine Zahl".
    slot(f, K::CoastlineFault) = "%1, %2";
    // The frame for the BUFR texts below. With the values a.bufr and 3 and the cause BufrNoSubsets
    // it reads "a.bufr: Nachricht 3: Abschnitt 3 kündigt keine Subsets an". Those texts have no
    // full stop and no file name because they end up behind this colon.
    slot(f, K::BufrMessage) = "%1: Nachricht %2: %3";
    slot(f, K::BufrSection0Cut) = "Die Datei endet in Abschnitt 0";
    // The accepted editions are fixed words here; only the edition found is a value.
    slot(f, K::BufrEdition) = "BUFR-Edition %1 wird nicht gelesen (Editionen 2 bis 4)";
    slot(f, K::BufrLengthTooShort) = "Abschnitt 0 nennt eine Länge von %1 Bytes, zu kurz für eine Nachricht";
    // %1 is the announced length and %2 what is left of the file, so in a sensible message %1 is
    // the larger number.
    slot(f, K::BufrLengthBeyondFile) =
        "Abschnitt 0 nennt eine Länge von %1 Bytes, die Datei hat aber nur noch %2 (abgeschnittene Nachricht)";
    slot(f, K::BufrNoEndMark) = "Die Nachricht endet nicht mit „7777“ bei der Länge aus Abschnitt 0 (%1 Bytes)";
    slot(f, K::BufrTooShortForSections) = "Die Nachricht ist zu kurz für ihre Abschnitte";
    slot(f, K::BufrSectionBeyondEnd) = "Abschnitt %1 liegt hinter dem Ende der Nachricht";
    slot(f, K::BufrSectionTooShort) = "Abschnitt %1 nennt eine Länge von %2 Bytes, zu kurz für den Abschnitt";
    slot(f, K::BufrSectionBeyondMessage) =
        "Abschnitt %1 nennt eine Länge von %2 Bytes, über das Ende der Nachricht hinaus";
    slot(f, K::BufrReplicationAtEnd) = "Abschnitt 3 endet nach der verzögerten Wiederholung %1";
    slot(f, K::BufrReplicationBeyond) =
        "Die Wiederholung %1 umfasst %2 Deskriptoren, in Abschnitt 3 folgen aber nur %3";
    slot(f, K::BufrTooManyElements) = "Abschnitt 3 beschreibt mehr als %1 Elemente je Subset";
    // The order is elements, bytes, subsets. It differs from BufrTooManyValues below, where the
    // subsets come second and the limit third.
    slot(f, K::BufrMoreElementsThanData) = "Abschnitt 3 beschreibt mindestens %1 Elemente je Subset, mehr als "
                                           "Abschnitt 4 (%2 Bytes) für %3 Subsets fassen kann";
    // The limit %3 applies to the product of the first two: 2000 elements for each of 600 subsets
    // are 1200000 values.
    slot(f, K::BufrTooManyValues) =
        "Abschnitt 3 beschreibt %1 Elemente für jedes von %2 Subsets, mehr als %3 Werte";
    slot(f, K::BufrNoMemory) = "Die Nachricht braucht mehr Arbeitsspeicher, als verfügbar ist";
    slot(f, K::BufrNotDecoded) = "Die Nachricht lässt sich nicht entschlüsseln: %1";
    slot(f, K::BufrNotUnpacked) = "Die Daten (Abschnitt 4) lassen sich nicht entpacken: %1";
    slot(f, K::BufrNoKeys) = "ecCodes kann die Schlüssel der Nachricht nicht aufzählen";
    slot(f, K::BufrSubsetsMismatch) = "Abschnitt 3 kündigt %1 Subsets an, entschlüsselt wurden aber %2";
    slot(f, K::BufrMoreSubsets) = "Die Daten enthalten mehr Subsets als die %1, die Abschnitt 3 ankündigt";
    slot(f, K::BufrElementValues) = "Das Element %1 hat %2 Werte für %3 Subsets";
    slot(f, K::BufrNoMasterTable) = "ecCodes hat keine BUFR-Mastertabelle %1 in Version %2";
    slot(f, K::BufrNoSections) = "ecCodes kann die Abschnitte der Nachricht nicht lesen";
    slot(f, K::BufrNoSubsets) = "Abschnitt 3 kündigt keine Subsets an";
    slot(f, K::BufrSubsetsBeyondData) =
        "Abschnitt 3 kündigt %1 Subsets an, mehr als Abschnitt 4 (%2 Bytes) fassen kann";
    slot(f, K::WorkerNotStarted) = "Der Hilfsprozess %1 lässt sich nicht starten: %2";
    // An ordinary end with an exit status and an end by a signal have separate texts, because the
    // two numbers mean different things: 11 as a status is the program's own choice, 11 as a
    // signal came from outside its normal course.
    slot(f, K::WorkerExited) =
        "%1: Der Hilfsprozess, der die Datei entschlüsselte, endete ohne Antwort (Exit-Status %2)";
    slot(f, K::WorkerSignalled) =
        "%1: Der Hilfsprozess, der die Datei entschlüsselte, wurde durch Signal %2 beendet";
    slot(f, K::WorkerNoReply) =
        "%1: Der Hilfsprozess, der die Datei entschlüsselte, antwortete nicht lesbar und wurde beendet";
    slot(f, K::DataFolderNotCreated) = "Der Datenordner %1 lässt sich nicht anlegen";
    slot(f, K::DataFolderNotEntered) = "In den Datenordner %1 lässt sich nicht wechseln";
    slot(f, K::PrinterNotAvailable) = "Der Drucker %1 ist nicht verfügbar.";
    // The reason is %1 here, not %2. A system error fills it only if the fault has no values of
    // its own, as its text is appended behind them.
    slot(f, K::PrintFolderNotMade) = "Für den Druckauftrag lässt sich kein Ordner anlegen: %1";
    slot(f, K::PrinterNotStarted) = "Der Drucker %1 kann den Druckauftrag nicht beginnen.";
    // The printer comes first and the file second; PdfFileNotWritten has the file as its only
    // value.
    slot(f, K::PdfFileNotStarted) = "Der Drucker %1 kann den Druckauftrag nicht beginnen. Die Datei %2 lässt sich "
                                    "nicht schreiben.";
    slot(f, K::PrinterPageFailed) = "Der Drucker %1 ist bei Seite %2 gescheitert.";
    slot(f, K::PrinterNotFinished) = "Der Drucker %1 konnte den Druckauftrag nicht abschließen.";
    slot(f, K::PrintJobNotWritten) = "Der Druckauftrag für %1 wurde nicht geschrieben.";
    slot(f, K::PdfFileNotWritten) = "Die PDF-Datei %1 wurde nicht geschrieben.";
    slot(f, K::SpoolerUnreachable) = "Der Drucker %1 hat den Druckauftrag nicht angenommen: Die Druckerwarteschlange "
                                     "(CUPS) ist nicht erreichbar";
    slot(f, K::PrintJobRefused) = "Der Drucker %1 hat den Druckauftrag nicht angenommen: %2";
    // A kind of its own for a refusal without a reason. PrintJobRefused would show a bare "%2"
    // behind its colon if the second value were absent.
    slot(f, K::PrintJobRefusedSilently) = "Der Drucker %1 hat den Druckauftrag ohne Angabe von Gründen nicht "
                                          "angenommen";

    using S = SystemCause;
    // The system texts start with a capital and have no full stop, since they are inserted behind
    // a colon. They are inserted as they stand, so a placeholder in one of them would be shown to
    // the user.
    slot(f, S::NoSuchFile) = "Datei oder Ordner nicht vorhanden";
    slot(f, S::AccessDenied) = "Zugriff verweigert";
    slot(f, S::NotPermitted) = "Vorgang nicht erlaubt";
    slot(f, S::DiskFull) = "Kein Platz mehr auf dem Datenträger";
    slot(f, S::QuotaExceeded) = "Speicherkontingent überschritten";
    slot(f, S::FileTooLarge) = "Datei zu groß";
    slot(f, S::ReadOnly) = "Das Dateisystem ist nur lesbar";
    slot(f, S::IsFolder) = "Das ist ein Ordner";
    slot(f, S::NotFolder) = "Das ist kein Ordner";
    slot(f, S::NameTooLong) = "Dateiname zu lang";
    slot(f, S::LinkLoop) = "Zu viele Ebenen symbolischer Verknüpfungen";
    slot(f, S::InputOutput) = "Ein-/Ausgabefehler";
    slot(f, S::TooManyOpen) = "Zu viele offene Dateien";
    // The same words as for OutOfMemory above, but reached by another way: this one comes from
    // ENOMEM reported by a system call, the other from a failed allocation in the program.
    slot(f, S::NoMemory) = "Der Arbeitsspeicher reicht nicht aus";
    slot(f, S::BrokenPipe) = "Die Gegenseite der Pipe ist geschlossen";
    return f;
}
} // namespace modMetdic_de

namespace modMetdic_en {
// The English table, with the same kinds and the same placeholder numbers as the German one. It
// has a second use besides the English display: EnglishDescription formats with it whatever
// language is chosen, so a change of wording here also shows up there.
CatalogFaults FaultTexts()
{
    CatalogFaults f;
    using K = FaultKind;
    // Has to be the bare placeholder in this language too, or a finished description would gain
    // extra words.
    slot(f, K::Described) = "%1";
    slot(f, K::FileNotOpened) = "Cannot open file %1: %2";
    slot(f, K::FileNotRead) = "Cannot read file %1: %2";
    slot(f, K::FileIsFolder) = "Cannot read file %1: it is a folder, not a regular file";
    slot(f, K::FileIsPipe) = "Cannot read file %1: it is a pipe (FIFO), not a regular file";
    slot(f, K::FileIsSocket) = "Cannot read file %1: it is a socket, not a regular file";
    slot(f, K::FileIsDevice) = "Cannot read file %1: it is a device, not a regular file";
    slot(f, K::FileNotRegular) = "Cannot read file %1: it is not a regular file";
    // As in German, %2 is a size with its unit, and so it is in the five texts below.
    slot(f, K::BulletinTooLarge) = "Cannot read file %1: a bulletin file may hold at most %2";
    slot(f, K::StationListTooLarge) = "Cannot read file %1: a station list may hold at most %2";
    slot(f, K::CountryListTooLarge) = "Cannot read file %1: a country list may hold at most %2";
    slot(f, K::CoastlineTooLarge) = "Cannot read file %1: a coastline file may hold at most %2";
    slot(f, K::SettingsTooLarge) = "Cannot read file %1: a settings file may hold at most %2";
    slot(f, K::CertificatesTooLarge) = "Cannot read file %1: a certificate file may hold at most %2";
    slot(f, K::FileNotWritten) = "Cannot write file %1: %2";
    slot(f, K::OutputIsFolder) = "Cannot write file %1: it is a folder";
    slot(f, K::FolderNotRead) = "Cannot read the folder %1: %2";
    slot(f, K::SettingsNotConverted) =
        "Cannot convert the settings text to UTF-8: its temporary copy could not be read back";
    slot(f, K::StationLineFields) = "%1, line %2: %3 fields, a station line needs at least 5";
    slot(f, K::NoStationLine) = "%1: the file holds no station line";
    slot(f, K::NoStationNumber) = "%1: the file holds no station line with a five-digit station number";
    slot(f, K::CountryLineFields) = "%1, line %2: %3 fields, a country line needs at least 3";
    slot(f, K::CountryNameEmpty) = "%1, line %2: the country name is empty";
    slot(f, K::CountryCodeEmpty) = "%1, line %2: the country code is empty";
    // One value fills both places of %3, so a limit of 300 gives "more than 300 countries, the
    // list may hold at most 300".
    slot(f, K::TooManyCountries) = "%1, line %2: more than %3 countries, the list may hold at most %3";
    slot(f, K::NoEndOfText) = "The bulletin %1 at byte %2 has no end-of-text mark";
    slot(f, K::TooManyReports) = "The selected bulletins hold too many reports";
    slot(f, K::Overflow) = "Overflow";
    slot(f, K::SubscriptOutOfRange) = "Subscript out of range (code %1)";
    // Handed out unformatted by FaultText, like its German partner.
    slot(f, K::OutOfMemory) = "There is not enough memory";
    slot(f, K::TableTooLarge) = "There are too many decoded reports for one table";
    slot(f, K::NoBufrLandReports) = "no surface land reports in the BUFR file %1";
    slot(f, K::CoastlineNotANumber) = "line %1: \"%2\" is not a number";
    slot(f, K::CoastlineHeaderCut) = "line %1: the file ends inside a polyline header";
    slot(f, K::CoastlineCountOutOfRange) = "line %1: the point count or the kind code is out of range";
    slot(f, K::CoastlineCoordinateOutOfRange) = "line %1: a coordinate is out of range";
    slot(f, K::CoastlinePolylineCut) = "line %1: the file ends inside a polyline of %2 points after %3 of them";
    slot(f, K::CoastlineEmpty) = "the file is empty";
    slot(f, K::CoastlineOnlyComments) = "the file holds no extent record and no polylines, only comment lines";
    slot(f, K::CoastlineNoRecords) = "the file holds no extent record and no polylines";
    slot(f, K::CoastlineExtentCut) = "the file ends inside the extent record";
    slot(f, K::CoastlineFault) = "%1, %2";
    // %3 is the finished text of the cause. DescribeFault puts it behind the file and the message
    // number, so the fault itself should hold exactly those two values.
    slot(f, K::BufrMessage) = "%1: message %2: %3";
    slot(f, K::BufrSection0Cut) = "the file ends inside section 0";
    slot(f, K::BufrEdition) = "BUFR edition %1 is not read (editions 2 to 4)";
    slot(f, K::BufrLengthTooShort) = "section 0 gives a length of %1 bytes, too short for a message";
    slot(f, K::BufrLengthBeyondFile) =
        "section 0 gives a length of %1 bytes, but only %2 remain in the file (truncated message)";
    slot(f, K::BufrNoEndMark) = "the message does not end in \"7777\" at the length section 0 gives (%1 bytes)";
    slot(f, K::BufrTooShortForSections) = "the message is too short for its sections";
    slot(f, K::BufrSectionBeyondEnd) = "section %1 lies beyond the message's end";
    slot(f, K::BufrSectionTooShort) = "section %1 gives a length of %2 bytes, too short for the section";
    slot(f, K::BufrSectionBeyondMessage) = "section %1 gives a length of %2 bytes, beyond the message's end";
    slot(f, K::BufrReplicationAtEnd) = "section 3 ends after the delayed replication %1";
    slot(f, K::BufrReplicationBeyond) = "the replication %1 repeats %2 descriptors, but only %3 follow in section 3";
    slot(f, K::BufrTooManyElements) = "section 3 describes more than %1 elements per subset";
    // Bytes are %2 and subsets %3, in the order of the German text, although the sentence could be
    // built either way.
    slot(f, K::BufrMoreElementsThanData) =
        "section 3 describes at least %1 elements per subset, more than section 4 (%2 bytes) can hold for %3 subsets";
    slot(f, K::BufrTooManyValues) = "section 3 describes %1 elements for each of %2 subsets, more than %3 values";
    slot(f, K::BufrNoMemory) = "the message needs more memory than is available";
    slot(f, K::BufrNotDecoded) = "the message cannot be decoded: %1";
    slot(f, K::BufrNotUnpacked) = "the data (section 4) cannot be unpacked: %1";
    slot(f, K::BufrNoKeys) = "ecCodes cannot list the message's keys";
    slot(f, K::BufrSubsetsMismatch) = "section 3 announces %1 subsets, but %2 were decoded";
    slot(f, K::BufrMoreSubsets) = "more subsets in the data than the %1 section 3 announces";
    slot(f, K::BufrElementValues) = "the element %1 has %2 values for %3 subsets";
    slot(f, K::BufrNoMasterTable) = "ecCodes has no BUFR master table %1 version %2";
    slot(f, K::BufrNoSections) = "ecCodes cannot read the message's sections";
    slot(f, K::BufrNoSubsets) = "section 3 announces no subsets";
    slot(f, K::BufrSubsetsBeyondData) = "section 3 announces %1 subsets, more than section 4 (%2 bytes) can hold";
    slot(f, K::WorkerNotStarted) = "the worker process %1 cannot be started: %2";
    slot(f, K::WorkerExited) = "%1: the worker process decoding the file ended without an answer (exit status %2)";
    slot(f, K::WorkerSignalled) = "%1: the worker process decoding the file was ended by signal %2";
    slot(f, K::WorkerNoReply) = "%1: the worker process decoding the file sent no readable answer and was ended";
    slot(f, K::DataFolderNotCreated) = "Cannot create the data folder %1";
    slot(f, K::DataFolderNotEntered) = "Cannot change to the data folder %1";
    slot(f, K::PrinterNotAvailable) = "The printer %1 is not available.";
    // The only placeholder is the reason, so the fault should hold no values of its own when a
    // system error is to supply it.
    slot(f, K::PrintFolderNotMade) = "No folder for the print job: %1";
    slot(f, K::PrinterNotStarted) = "The printer %1 cannot start the print job.";
    slot(f, K::PdfFileNotStarted) = "The printer %1 cannot start the print job. The file %2 cannot be written.";
    slot(f, K::PrinterPageFailed) = "The printer %1 failed on page %2.";
    slot(f, K::PrinterNotFinished) = "The printer %1 could not finish the print job.";
    slot(f, K::PrintJobNotWritten) = "The print job for %1 was not written.";
    slot(f, K::PdfFileNotWritten) = "The PDF file %1 was not written.";
    slot(f, K::SpoolerUnreachable) = "The printer %1 did not take the print job: the print spooler (CUPS) cannot be "
                                     "reached";
    slot(f, K::PrintJobRefused) = "The printer %1 did not take the print job: %2";
    slot(f, K::PrintJobRefusedSilently) = "The printer %1 did not take the print job and gave no reason";

    // As the C library words them, which is what a user searching for the message finds.
    using S = SystemCause;
    slot(f, S::NoSuchFile) = "No such file or directory";
    slot(f, S::AccessDenied) = "Permission denied";
    slot(f, S::NotPermitted) = "Operation not permitted";
    slot(f, S::DiskFull) = "No space left on device";
    slot(f, S::QuotaExceeded) = "Disk quota exceeded";
    slot(f, S::FileTooLarge) = "File too large";
    slot(f, S::ReadOnly) = "Read-only file system";
    slot(f, S::IsFolder) = "Is a directory";
    slot(f, S::NotFolder) = "Not a directory";
    slot(f, S::NameTooLong) = "File name too long";
    slot(f, S::LinkLoop) = "Too many levels of symbolic links";
    slot(f, S::InputOutput) = "Input/output error";
    slot(f, S::TooManyOpen) = "Too many open files";
    slot(f, S::NoMemory) = "Cannot allocate memory";
    slot(f, S::BrokenPipe) = "Broken pipe";
    return f;
}
} // namespace modMetdic_en

// Looks for the catalogue's wording first, so that the common errors appear in the chosen
// language. The number is a parameter and errno is not read here, which matters because calls made
// between the failure and the message may have changed errno.
std::string SystemErrorText(int error, const CatalogFaults& texts)
{
    // The index comes from causeOf, so it is the number of a SystemCause, the same one slot used
    // when the table was filled.
    if (const auto cause = causeOf(error))
        return texts.system[static_cast<std::size_t>(*cause)];
    // For the remaining numbers the C library's text serves. Its language follows the C locale and
    // not the table passed in. The returned buffer may be overwritten by a later call, so it is
    // copied into the string at once.
    return std::strerror(error);
}

// Turns a fault and its chain of causes into one message. Its list of values is built in a fixed
// order that the catalogue texts rely on: own values, system error, nested cause. For values
// {a.txt}, the error EACCES and no cause the list is {a.txt, Permission denied}, and "Cannot open
// file %1: %2" becomes "Cannot open file a.txt: Permission denied".
std::string DescribeFault(const FaultDetail& fault, const CatalogFaults& texts)
{
    // A copy, because the next steps append to the list and the fault must stay unchanged for a
    // later description in another language.
    std::vector<std::string> values = fault.values;
    // 0 stands for no system error. Nothing is added then, and a nested cause moves up by one
    // position.
    if (fault.systemError != 0)
        values.push_back(SystemErrorText(fault.systemError, texts));
    // The cause is formatted completely, in the same language, before the outer text takes it in
    // as a single value. The recursion ends at the fault without a cause. A percent sign in the
    // inner text does no harm, since inserted values are not searched for placeholders.
    if (fault.cause)
        values.push_back(DescribeFault(*fault.cause, texts));
    // Here the index is checked, unlike in slot, because the kind comes from a fault and not from
    // a name written in this file.
    const std::size_t k = static_cast<std::size_t>(fault.kind);
    // A kind beyond the table shows its first value alone, as Described does; with no values at
    // all, "%1" itself appears. Both branches are views, so the catalogue text is not copied, and
    // the view is used only while texts exists.
    return FormatMessage(k < texts.text.size() ? std::string_view(texts.text[k]) : std::string_view("%1"), values);
}

// Chooses the text for a caught exception. The parameter is a reference so that the real type
// survives for the casts. Only the first two cases are in the catalogue's language.
std::string FaultText(const std::exception& e, const Catalog& catalog)
{
    // The pointer form of the cast gives null for another type, where the reference form would
    // throw. The fault is formatted afresh from its details, as the text of what() is not in the
    // chosen language.
    if (const auto* core = dynamic_cast<const CoreError*>(&e))
        return DescribeFault(core->fault(), catalog.faults);
    // Also matches types derived from std::bad_alloc, such as std::bad_array_new_length.
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return catalog.faults.text[static_cast<std::size_t>(FaultKind::OutOfMemory)];
    // Other exceptions bring only their own text, which is shown untranslated.
    return e.what();
}

// Describes a fault without needing a catalogue from the caller. The table is made at the first
// call and not at program start, so a fault raised while other static objects are being set up
// finds it ready. The language guarantees that threads arriving together still build it only once,
// and it is only read afterwards.
std::string EnglishDescription(const FaultDetail& fault)
{
    // Made once: every CoreError's what() is formatted with these.
    static const CatalogFaults english = modMetdic_en::FaultTexts();
    return DescribeFault(fault, english);
}

} // namespace brisowell
