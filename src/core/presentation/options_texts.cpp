// The options dialog's labels and the messages of its checks, in both languages.
#include "core/presentation/catalog.h"

namespace brisowell {

namespace modMetdic_de {
// Starts from a default CatalogOptions, sets its fields one by one and returns it by value. The
// function of the same name in modMetdic_en sets the same fields, so a new text has to go into
// both: the compiler does not report a field that only one of them sets.
CatalogOptions OptionsTexts()
{
    CatalogOptions o;
    o.tabProxy = "Proxy";
    o.tabArchive = "Archiv";
    o.lblProxyServer = "Server";
    o.lblProxyPort = "Port";
    o.grpServer = "Server und Dateiname";
    o.grpLimits = "Grenzen der Übertragung";
    o.lblRemoteURL = "Serveradresse";
    o.lblRemotePath = "Ordner auf dem Server";
    o.lblRemoteName = "Dateiname auf dem Server";
    o.lblCAFile = "Zertifikatsdatei (PEM)";
    // The words in braces are what the user types, so they read the same in both languages; only
    // the explanation is translated. For 2024, {YYYY} stands for 2024 and {YY} for 24.
    o.hintRemoteName = "{YYYY} {YY} {MM} {DD} {HH} stehen für Jahr, Jahr zweistellig, Monat, Tag und Stunde "
                       "des Termins.";
    o.hintCAFile = "Leer: nur die Zertifikate des Systems.";
    o.cmdBrowse = "Durchsuchen…";
    o.titleCAFile = "Zertifikatsdatei wählen";
    // Two filters separated by ;; with their patterns in parentheses, separated by blanks. This is
    // the form Qt's file dialogs split, so translate only the words before the parentheses.
    o.filterCAFile = "Zertifikate (*.pem *.crt *.cer);;Alle Dateien (*)";
    o.lblTimeout = "Zeitlimit ohne Daten (s)";
    o.lblMaxSize = "Größte Datei (Bytes)";
    o.lblMaxTime = "Längste Übertragung (s)";
    // A lower bound, despite the field's name. 0 switches it off, and this label is where the user
    // learns that.
    o.lblSpeedLimit = "Mindestrate (Bytes/s, 0: keine)";
    o.lblSpeedTime = "Mindestrate gemessen über (s)";
    // The numbers fix which value goes where, whatever the word order. Port, 1 and 100 give "Port:
    // Bitte eine ganze Zahl von 1 bis 100 eingeben."
    o.msgNotANumber = "%1: Bitte eine ganze Zahl von %2 bis %3 eingeben.";
    // This rule and the folder's below fit together: an address without a final / followed by a
    // folder such as /data/ has exactly one slash between them.
    o.msgNotAnAddress = "%1: Die Adresse muss mit http:// oder https:// und dem Namen des Servers beginnen und "
                        "darf nicht mit / enden.";
    o.msgNotAServerFolder = "%1: Der Ordner muss mit / beginnen und enden und darf keine Leerzeichen enthalten.";
    o.msgNotAPattern = "%1: Das Muster ergibt keinen verwendbaren Dateinamen.";
    o.msgNotAReadableFile = "%1: %2 ist keine lesbare Datei.";
    o.msgTooLong = "%1: Höchstens %2 Zeichen sind möglich.";
    return o;
}
} // namespace modMetdic_de

namespace modMetdic_en {
CatalogOptions OptionsTexts()
{
    CatalogOptions o;
    o.tabProxy = "Proxy";
    o.tabArchive = "Archive";
    o.lblProxyServer = "Server";
    o.lblProxyPort = "Port";
    o.grpServer = "Server and file name";
    o.grpLimits = "Transfer limits";
    o.lblRemoteURL = "Server address";
    o.lblRemotePath = "Folder on the server";
    o.lblRemoteName = "File name on the server";
    o.lblCAFile = "Certificate file (PEM)";
    o.hintRemoteName = "{YYYY} {YY} {MM} {DD} {HH} stand for the year, two-digit year, month, day and hour "
                       "of the observation time.";
    o.hintCAFile = "Empty: the system's certificates only.";
    o.cmdBrowse = "Browse…";
    o.titleCAFile = "Choose a certificate file";
    o.filterCAFile = "Certificates (*.pem *.crt *.cer);;All files (*)";
    o.lblTimeout = "Timeout without data (s)";
    o.lblMaxSize = "Largest file (bytes)";
    o.lblMaxTime = "Longest transfer (s)";
    o.lblSpeedLimit = "Minimum speed (bytes/s, 0: none)";
    o.lblSpeedTime = "Minimum speed measured over (s)";
    o.msgNotANumber = "%1: enter a whole number from %2 to %3.";
    // Adjacent literals are joined without a gap, so the blank before the closing quote is what
    // separates "not" from "end".
    o.msgNotAnAddress = "%1: the address must begin with http:// or https:// and the server's name, and must not "
                        "end with /.";
    o.msgNotAServerFolder = "%1: the folder must begin and end with / and hold no blanks.";
    o.msgNotAPattern = "%1: the pattern gives no usable file name.";
    o.msgNotAReadableFile = "%1: %2 is not a readable file.";
    o.msgTooLong = "%1: at most %2 characters are possible.";
    return o;
}
} // namespace modMetdic_en

} // namespace brisowell
