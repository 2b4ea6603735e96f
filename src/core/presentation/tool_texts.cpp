// The command-line tools' own messages in both languages. They follow the tool's name and a
// colon, so they start in lower case where a sentence would not.
#include "core/presentation/catalog.h"

namespace brisowell {

namespace modMetdic_de {
// Fills a default CatalogTools and returns it by value; the English function below sets the same
// fields. Option names such as --map and the words typed after them stay untranslated, because the
// user has to enter them exactly so. Limits and word lists are written out in the texts, so a
// change to one of them has to be made in both languages.
CatalogTools ToolTexts()
{
    CatalogTools t;
    t.msgNoBulletinFile = "keine Bulletin-Datei";
    t.msgNoBulletinFileInRange = "keine Bulletin-Datei im Zeitraum";
    t.msgNoReportsOfStation = "keine Meldungen der Station %1 in den Dateien";
    t.msgNoReportsOfStationInRange = "keine Meldungen der Station %1 im Zeitraum";
    t.msgMoreDamagedMessages = "%1 weitere beschädigte Nachrichten";
    t.msgNoChosenReports = "%1: keine Meldung der gewählten Stationen und Zeiten";
    // %1 comes before the colon and %2 is the count of messages: with 12 the text ends "in 12
    // BUFR-Nachrichten".
    t.msgNoLandReports = "%1: keine Meldungen von Landstationen in %2 BUFR-Nachrichten";
    t.msgOutputNotWritten = "Die Ausgabe lässt sich nicht schreiben: %1";
    t.msgWriteError = "Schreibfehler";
    t.msgNoCountryCode = "Die Länderliste hat keinen Eintrag mit dem Kürzel %1";
    t.msgNoMapDrawing = "--map: Dieses Programm wurde ohne das Desktop-Programm gebaut und zeichnet keine Karten";
    t.msgNoPlotDrawing = "--plot: Dieses Programm wurde ohne das Desktop-Programm gebaut und zeichnet keine Bilder";
    t.msgMapOneFile = "--map zeichnet die Karte einer einzigen Bulletin-Datei";
    t.msgBadElement = "--element: unbekanntes Element %1";
    // The wording asks only that opposite edges differ, not that LEFT is the smaller:
    // 170,60,-170,40 meets it, while 10,60,10,40 does not.
    t.msgBadView = "--view: erwartet werden LEFT,TOP,RIGHT,BOTTOM in ganzen Grad, LEFT verschieden von RIGHT und "
                   "TOP verschieden von BOTTOM, nicht %1";
    // Both sides have the same range, ends included: 800x600 and 8000x1 fit the text, 0x600 and
    // 9000x600 do not.
    t.msgBadSize = "--size: erwartet wird WxH (Breite x Höhe), je 1 bis 8000 Pixel, nicht %1";
    t.msgPlotFileType = "--plot schreibt eine .png- oder .svg-Datei: %1";
    // Two values: %1 is the picture, %2 follows the colon as the reason. Swapping the numbers
    // would still compile and give a misleading message.
    t.msgMapNotWritten = "Das Kartenbild %1 lässt sich nicht schreiben: %2";
    t.msgMapCoastline = "Der Karte fehlen Küstenlinien: %1";
    t.msgBadStationNumber = "--station: Eine Stationsnummer hat eine bis fünf Ziffern: %1";
    // JJMMTTHH is the German spelling of YYMMDDHH: the same eight digits in the same order, only
    // the letters differ.
    t.msgBadTime = "%1: kein Termin JJMMTTHH: %2";
    // The names are the words the option takes, so they stay English here. The German quotation
    // marks are not the character that ends a C++ literal and need no backslash, unlike those in
    // the English text.
    t.msgBadColumns = "--columns: erwartet werden Namen aus number,country,position,precipitation,extremes,pressure,"
                      "sunshine,clouds,pastweather,ground, durch Kommas getrennt, nicht „%1“";
    t.msgSizeNeedsPicture = "--size gilt für ein Bild: Es braucht --map oder --plot";
    t.msgPlotOneStation = "--plot zeichnet eine Station: Geben Sie genau eine --station an";
    t.msgNoSettingsFile = "%1: Diese Einstellungsdatei gibt es nicht";
    // Eight digits alone are not enough: 24022906 names a real date, since 2024 is a leap year,
    // but 24023006 does not, and an hour of 24 is out of range.
    t.msgBadObservationTime = "%1: kein Beobachtungstermin JJMMTTHH (ein Datum dieses Jahrhunderts, das es gibt, "
                              "Stunde 00 bis 23)";
    t.msgBadProxyOption = "--proxy %1: erwartet wird HOST:PORT";
    t.msgFolderNotCreated = "%1: Der Ordner lässt sich nicht anlegen";
    return t;
}
} // namespace modMetdic_de

namespace modMetdic_en {
// The English counterpart, with the same fields in the same order, which makes the two lists easy
// to compare. Each text keeps the placeholders of its German partner, so a caller can fill in
// either language with the same values.
CatalogTools ToolTexts()
{
    CatalogTools t;
    t.msgNoBulletinFile = "no bulletin file";
    t.msgNoBulletinFileInRange = "no bulletin file in the time range";
    t.msgNoReportsOfStation = "no reports of station %1 in the files";
    t.msgNoReportsOfStationInRange = "no reports of station %1 in the time range";
    t.msgMoreDamagedMessages = "%1 more damaged messages";
    t.msgNoChosenReports = "%1: no report of the chosen stations and times";
    t.msgNoLandReports = "%1: no surface land reports in %2 BUFR messages";
    t.msgOutputNotWritten = "Cannot write the output: %1";
    t.msgWriteError = "write error";
    t.msgNoCountryCode = "The country list has no entry with the code %1";
    t.msgNoMapDrawing = "--map: this build has no map drawing (built without the desktop program)";
    t.msgNoPlotDrawing = "--plot: this build has no drawing (built without the desktop program)";
    t.msgMapOneFile = "--map draws the map of one bulletin file";
    t.msgBadElement = "--element: unknown element %1";
    // The blank after the comma keeps "BOTTOM," and "not" apart once the two literals are joined.
    t.msgBadView = "--view: expected LEFT,TOP,RIGHT,BOTTOM in whole degrees with LEFT != RIGHT and TOP != BOTTOM, "
                   "not %1";
    t.msgBadSize = "--size: expected WxH, each 1 to 8000 pixels, not %1";
    t.msgPlotFileType = "--plot writes a .png or .svg file: %1";
    t.msgMapNotWritten = "Cannot write the map picture %1: %2";
    t.msgMapCoastline = "the map has no complete coastline: %1";
    t.msgBadStationNumber = "--station: a station number has one to five digits: %1";
    t.msgBadTime = "%1: not a time YYMMDDHH: %2";
    // The list has to name the same ten columns as the German one.
    t.msgBadColumns = "--columns: expected names from number,country,position,precipitation,extremes,pressure,"
                      "sunshine,clouds,pastweather,ground, separated by commas, not \"%1\"";
    t.msgSizeNeedsPicture = "--size draws a picture: it needs --map or --plot";
    t.msgPlotOneStation = "--plot draws one station: give exactly one --station";
    t.msgNoSettingsFile = "%1: no such settings file";
    t.msgBadObservationTime = "%1: not an observation time YYMMDDHH (a real date of this century, hour 00-23)";
    t.msgBadProxyOption = "--proxy %1: expected HOST:PORT";
    t.msgFolderNotCreated = "%1: the folder cannot be created";
    return t;
}
} // namespace modMetdic_en

} // namespace brisowell
