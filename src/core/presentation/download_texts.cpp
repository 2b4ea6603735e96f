// The messages of a download that ends without storing the bulletin, in both languages.
#include "core/presentation/catalog.h"

namespace brisowell {

namespace modMetdic_de {
CatalogDownload DownloadTexts()
{
    CatalogDownload d;
    d.msgHttpStatus = "Der Server hat die Datei nicht geliefert, er antwortete: %1";
    d.msgTransferTimeout = "Vom Server kam %1 Sekunden lang nichts Verwertbares; die Übertragung wurde beendet.";
    d.msgTransferTooLarge = "Die Datei ist größer als die erlaubten %1 Bytes (Einstellung MaxSize); "
                            "die Übertragung wurde beendet.";
    d.msgTransferIncomplete = "Die Verbindung brach vor dem Ende der Datei ab (%1 von %2 Bytes erhalten). "
                              "Das angekommene Stück wurde verworfen.";
    d.msgTransferFailed = "Die Übertragung von %1 ist fehlgeschlagen: %2";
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
    d.msgEarlierFileKept = "\r\nEine vorhandene Datei dieses Termins bleibt unverändert.";
    return d;
}
} // namespace modMetdic_de

namespace modMetdic_en {
CatalogDownload DownloadTexts()
{
    CatalogDownload d;
    d.msgHttpStatus = "The server did not deliver the file, it answered: %1";
    d.msgTransferTimeout = "Nothing usable came from the server for %1 seconds; the transfer was ended.";
    d.msgTransferTooLarge = "The file is larger than the allowed %1 bytes (setting MaxSize); "
                            "the transfer was ended.";
    d.msgTransferIncomplete = "The connection broke before the end of the file (%1 of %2 bytes received). "
                              "The part that arrived was discarded.";
    d.msgTransferFailed = "The transfer from %1 failed: %2";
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
    d.msgEarlierFileKept = "\r\nAn existing file of this observation time stays unchanged.";
    return d;
}
} // namespace modMetdic_en

std::string FormatMessage(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < values.size()) {
                out.append(*(values.begin() + n));
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

} // namespace brisowell
