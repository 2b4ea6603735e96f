// The messages of a download that ends without storing the bulletin, in both languages.
#include "core/presentation/catalog.h"

namespace brisowell {

namespace modMetdic_de {
// Fills one field after another of a local object and returns it by value, so the caller owns its
// copy. The function of the same name in modMetdic_en sets the same fields, and the namespace
// picks the language. The numbers after the percent signs are positions in the list given to
// FormatMessage, so each must mean the same in both languages, even where a sentence orders its
// words differently. A message added to one function needs its partner in the other.
CatalogDownload DownloadTexts()
{
    CatalogDownload d;
    d.msgHttpStatus = "Der Server hat die Datei nicht geliefert, er antwortete: %1";
    d.msgTransferTimeout = "Vom Server kam %1 Sekunden lang nichts Verwertbares; die Übertragung wurde beendet.";
    d.msgTransferTooLarge = "Die Datei ist größer als die erlaubten %1 Bytes (Einstellung MaxSize); "
                            "die Übertragung wurde beendet.";
    // %1 is the rate in bytes and %2 the number of seconds it was undercut; swapping the two
    // values would still give a plausible sentence.
    d.msgTransferTooSlow = "Vom Server kamen weniger als %1 Bytes je Sekunde, %2 Sekunden lang "
                           "(Einstellungen SpeedLimit, SpeedTime); die Übertragung wurde beendet.";
    d.msgTransferTimeLimit = "Die Übertragung dauerte länger als die erlaubten %1 Sekunden (Einstellung MaxTime) "
                             "und wurde beendet.";
    d.msgLengthUnknown = "Der Server hat die Länge der Datei nicht angegeben, ob sie vollständig ist, lässt sich "
                         "nicht feststellen. Die %1 erhaltenen Bytes liegen in %2.";
    d.msgConflictingLengths = "Der Server nannte zwei verschiedene Längen der Datei; die Antwort wurde verworfen.";
    d.msgPartialContent = "Der Server schickte nur einen Teil der Datei (206 Partial Content); "
                          "die Antwort wurde verworfen.";
    d.msgHeadersTooLarge = "Der Server schickte mehr als %1 Bytes Kopfzeilen; die Übertragung wurde beendet.";
    d.msgBadEncoding = "Die komprimierte Datei ließ sich nicht entpacken: %1";
    d.msgEmptyAnswer = "Der Server schickte eine leere Antwort.";
    d.msgHtmlAnswer = "Der Server schickte statt der Datei eine HTML-Seite (%1, %2 Bytes).";
    d.msgNotABulletin = "Der Server schickte weder eine Bulletindatei noch eine BUFR-Datei (%1, %2 Bytes).";
    // A fragment without capital or full stop. It reads properly where the two messages above have
    // %1, as in "(ohne Inhaltstyp, 512 Bytes)".
    d.msgNoMediaType = "ohne Inhaltstyp";
    // Takes four values: name, rejected value, lowest and highest. With MaxTime, abc, 1 and 9 it
    // reads "Die Einstellung MaxTime=abc ist nicht verwendbar: erlaubt ist eine ganze Zahl von 1
    // bis 9."
    d.msgBadSetting = "Die Einstellung %1=%2 ist nicht verwendbar: erlaubt ist eine ganze Zahl von %3 bis %4.";
    d.msgTransferIncomplete = "Die Verbindung brach vor dem Ende der Datei ab (%1 von %2 Bytes erhalten). "
                              "Das angekommene Stück wurde verworfen.";
    d.msgTransferFailed = "Die Übertragung von %1 ist fehlgeschlagen: %2";
    // This text and the three after it are whole sentences without placeholders, so one can stand
    // behind the colon of msgTransferFailed.
    d.msgCauseRefused = "Der Server nimmt keine Verbindung an.";
    d.msgCauseHostNotFound = "Der Servername ist unbekannt (Schreibweise, Netzverbindung?).";
    d.msgCauseProxyNotFound = "Der Name des Proxys ist unbekannt.";
    d.msgCauseTlsFailed = "Die verschlüsselte Verbindung (TLS) kam nicht zustande.";
    // The line break follows %2 directly, so the reason ends the first line and the advice starts
    // the second.
    d.msgCertificateError = "Dem Zertifikat des Servers %1 wird nicht vertraut: %2\r\n"
                            "Die Verbindung wurde nicht aufgebaut. Für ein eigenes Archiv oder einen "
                            "Firmen-Proxy kann die Einstellung CAFile eine Zertifikatsdatei nennen.";
    d.msgInsecureRedirect = "Der Server %1 leitet auf eine unverschlüsselte Adresse (http) weiter; "
                            "dem wird nicht gefolgt.";
    d.msgTooManyRedirects = "Der Server %1 leitet zu oft weiter (mehr als %2 Mal).";
    d.msgFileNotWritten = "Die Datei %1 konnte nicht geschrieben werden: %2";
    d.msgBadAddress = "Die Serveradresse ist nicht verwendbar: %1";
    d.msgBadProxy = "Der Proxy ist eingeschaltet, aber Server oder Port fehlen (Einstellungen, Optionen, Proxy).";
    d.msgBadCaFile = "Die Zertifikatsdatei %1 (Einstellung CAFile) enthält kein lesbares Zertifikat.";
    d.msgBadRemoteName = "Das Namensmuster %1 (Einstellung RemoteName) ergibt keinen verwendbaren Dateinamen.";
    // Begins with a line break because it is worded as a further line behind another message, not
    // as a message of its own.
    d.msgEarlierFileKept = "\r\nEine vorhandene Datei dieses Termins bleibt unverändert.";
    d.msgProgress = "Empfange %1 (%2 von %3 Bytes, %4 KB/s)";
    return d;
}
} // namespace modMetdic_de

namespace modMetdic_en {
// The English partner of the table above, with the same fields and the same placeholder numbers.
CatalogDownload DownloadTexts()
{
    CatalogDownload d;
    d.msgHttpStatus = "The server did not deliver the file, it answered: %1";
    d.msgTransferTimeout = "Nothing usable came from the server for %1 seconds; the transfer was ended.";
    d.msgTransferTooLarge = "The file is larger than the allowed %1 bytes (setting MaxSize); "
                            "the transfer was ended.";
    d.msgTransferTooSlow = "Less than %1 bytes a second came from the server for %2 seconds "
                           "(settings SpeedLimit, SpeedTime); the transfer was ended.";
    d.msgTransferTimeLimit = "The transfer took longer than the allowed %1 seconds (setting MaxTime) "
                             "and was ended.";
    d.msgLengthUnknown = "The server did not say how long the file is, so whether it is complete cannot be told. "
                         "The %1 bytes received were kept in %2.";
    d.msgConflictingLengths = "The server gave two different lengths for the file; the answer was discarded.";
    d.msgPartialContent = "The server sent only part of the file (206 Partial Content); the answer was discarded.";
    d.msgHeadersTooLarge = "The server sent more than %1 bytes of header lines; the transfer was ended.";
    d.msgBadEncoding = "The compressed file could not be unpacked: %1";
    d.msgEmptyAnswer = "The server sent an empty answer.";
    d.msgHtmlAnswer = "The server sent an HTML page instead of the file (%1, %2 bytes).";
    d.msgNotABulletin = "The server sent neither a bulletin file nor a BUFR file (%1, %2 bytes).";
    d.msgNoMediaType = "no content type";
    // The order is name, value, lowest, highest, as in the German text; one value list has to
    // serve both.
    d.msgBadSetting = "The setting %1=%2 cannot be used: it must be a whole number from %3 to %4.";
    d.msgTransferIncomplete = "The connection broke before the end of the file (%1 of %2 bytes received). "
                              "The part that arrived was discarded.";
    d.msgTransferFailed = "The transfer from %1 failed: %2";
    d.msgCauseRefused = "The server does not accept connections.";
    d.msgCauseHostNotFound = "The server name is unknown (spelling, network connection?).";
    d.msgCauseProxyNotFound = "The proxy's name is unknown.";
    d.msgCauseTlsFailed = "The encrypted connection (TLS) could not be made.";
    d.msgCertificateError = "The certificate of the server %1 is not trusted: %2\r\n"
                            "No connection was made. For a private archive or a company proxy the "
                            "setting CAFile can name a certificate file.";
    d.msgInsecureRedirect = "The server %1 redirects to an unencrypted address (http); "
                            "the redirect is not followed.";
    d.msgTooManyRedirects = "The server %1 redirects too often (more than %2 times).";
    d.msgFileNotWritten = "The file %1 could not be written: %2";
    d.msgBadAddress = "The server address cannot be used: %1";
    d.msgBadProxy = "The proxy is switched on, but its server or port is missing (Settings, Options, Proxy).";
    d.msgBadCaFile = "The certificate file %1 (setting CAFile) holds no readable certificate.";
    d.msgBadRemoteName = "The name pattern %1 (setting RemoteName) gives no usable file name.";
    // Keeps the leading line break of the German text, so that it can be appended in the same way.
    d.msgEarlierFileKept = "\r\nAn existing file of this observation time stays unchanged.";
    d.msgProgress = "Receiving %1 (%2 of %3 bytes, %4 KB/s)";
    return d;
}
} // namespace modMetdic_en

namespace {

// A template because the two callers pass different containers; it needs only size() and a
// random-access begin(). The text is read once from left to right and inserted values are not read
// again, so a file name containing "%2" comes out unchanged.
template <class Values>
std::string formatWith(std::string_view text, const Values& values)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length is tested before the next character is read, so a percent sign at the very
        // end is copied as it is. One digit from 1 to 9 counts: "%0" is plain text, and "%12" is
        // value 1 followed by a "2".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // Placeholders count from 1 and values from 0, so "%3" gives index 2.
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
            // A placeholder without a value stays visible: with one value, "%1: %2" keeps its
            // "%2". The percent sign is then copied below and the digit in the next round.
            if (n < values.size()) {
                // Goes through begin() because std::initializer_list has no index operator.
                out.append(*(values.begin() + static_cast<std::ptrdiff_t>(n)));
                // Skips the digit; the loop's own step then moves past it.
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

} // namespace

// For values written in braces at the call. The views only have to last until the return, since
// the result holds its own copies; temporaries in the call live long enough.
std::string FormatMessage(std::string_view text, std::initializer_list<std::string_view> values)
{
    return formatWith(text, values);
}

// For values already collected as strings, such as the vector DescribeFault builds.
std::string FormatMessage(std::string_view text, std::span<const std::string> values)
{
    return formatWith(text, values);
}

} // namespace brisowell
