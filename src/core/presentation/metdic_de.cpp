/*
 * Fills a Catalog with the German wording of the program: messages, captions, column titles and
 * the texts that stand for weather code figures. CatalogLoad writes straight into the caller's
 * object, calls Captions for the menu and button texts and takes five further groups from
 * functions of its own kind. The captions must be stored before two messages are copied out of
 * them. In the tables laid out by code figure an entry's position is its meaning, so entries must
 * not be moved or dropped. DesignCaptions takes the result of Captions and changes one text in it.
 */
#include "core/presentation/catalog.h"

namespace brisowell::modMetdic_de {

void CatalogLoad(Catalog& catalog, const BuildSettings& build)
{
    catalog.msgAboutText = "Lädt synoptische Wetterstationsmeldungen (FM12) aus dem Internet "
                           "und entschlüsselt sie offline.\r\n\r\n"
                           "Autor: " + build.copyright + "\r\n"
                           "Fachliche Beratung: Dank an " + build.adviserDe +
                           " für die fachkundige Unterstützung.";
    catalog.msgNumCopies = "Anzahl Exemplare";
    catalog.msgPrinterDriver = "Druckertreiber";
    catalog.msgQuality = "Qualität";
    // Has to come before the next two assignments, which read catalog.captions. The unqualified
    // name is looked up in this namespace first and so gives the German set; the function is
    // defined further down, so the call needs its declaration from the header.
    catalog.captions = Captions();
    // Copied from the caption, so the message and the dialog button both read "Abbrechen". The
    // copy is made once: a later change to catalog.captions does not reach it.
    catalog.msgAbort = catalog.captions.fetchCancel;
    catalog.msgFetchData = catalog.captions.cmdFetch;
    catalog.msgLocalPath = "Lokaler Datenpfad";
    catalog.msgGeneral = "Allgemein";
    catalog.msgUseProxy = "Benutze Proxy";
    catalog.msgReopenLastFile = "Letzte geöffnete Datei automatisch bei jedem Start erneut öffnen";
    catalog.msgConnecting = "Baue Verbindung auf....";
    catalog.msgConnected = "Verbindung hergestellt";
    catalog.msgReceiving = "Empfange Daten....";
    catalog.msgOpenFile = "Datei Öffnen";
    // The blanks at the edges join these texts to the path or name inserted between them.
    catalog.msgOverwritePrompt = " existiert bereits. Soll es überschrieben werden?";
    catalog.msgTransferAborted = "Transfer abgebrochen";
    // First half of a sentence that msgAvailableSuffix ends: with a name X in between it reads
    // "Leider keine Meldungen von X vorhanden."
    catalog.msgNoReportsFrom = "Leider keine Meldungen von ";
    catalog.msgAvailableSuffix = " vorhanden.";
    catalog.msgNoReportsForTermin = "Von diesem Termin sind auf dem Server leider keine Meldungen vorhanden.";
    catalog.msgNotReported = "n.g.";
    catalog.TendencyRising = "/";
    catalog.TendencySteady = "-";
    // The escaped literal holds a single backslash. With "/" and "-" it forms a set of
    // one-character slopes for up, level and down, the same in both languages.
    catalog.TendencyFalling = "\\";
    // The five calls from here on are unqualified too, so name lookup starts in this namespace and
    // finds the German groups. The same lines work unchanged in the loader of another language.
    catalog.download = DownloadTexts();
    catalog.options = OptionsTexts();
    catalog.faults = FaultTexts();
    catalog.tools = ToolTexts();
    catalog.windows = WindowTexts();

    catalog.msgCoastlineIncomplete = "Die Küstenlinien-Datei konnte nicht vollständig gelesen werden:";
    catalog.msgCoastlineMissing = "Die Karte zeigt die Stationen ohne die fehlenden Küstenlinien.";
    catalog.titleOptions = "Optionen";
    catalog.titlePrint = "Drucken";
    catalog.titleMap = "Graphik";
    catalog.tipMapCopy = "Kopiert den Kartenausschnitt in die Zwischenablage";
    catalog.msgNoDataLoaded = "Noch keine Daten geladen bzw. keine Datei geöffnet";
    // Quotes other texts: "Datei" and "Öffnen…" are mnuDatei and mnuOpen without their ampersands,
    // and „Daten holen“ is cmdFetch. If one of those captions is reworded, this text must follow.
    // The German quotation marks are not the ASCII character, so they need no backslash.
    catalog.msgFirstStart = "Noch keine Meldungen geladen.\n\nDatei → Öffnen… (Strg+O) öffnet eine Bulletin- oder "
                            "BUFR-Datei, „Daten holen“ lädt die Meldungen eines Termins aus dem Archiv.";
    catalog.msgQuitWhileDownloading = "Eine Übertragung läuft noch. Trotzdem beenden?";
    // Frames a number together with msgDays: "Alte Dateien automatisch löschen nach 30 Tagen". The
    // dative "Tagen" depends on the "nach" at the end of this part, so the two are reworded
    // together.
    catalog.msgDeleteOldFiles = "Alte Dateien automatisch löschen nach";
    catalog.msgDays = "Tagen";
    // The pattern is year, month, day and hour with two digits each, in German letters.
    // 24022912_syn.wmo names 29 February of year 24 at hour 12; 23022912_syn.wmo has the same
    // shape but a day that does not exist, the case the second half of the sentence is about. %1
    // takes the rejected name.
    catalog.msgBadBulletinName = "%1 ist keine Bulletin-Datei mit gültigem Namen: erwartet wird JJMMTTHH_syn.wmo mit einem "
                                 "Datum, das es gibt, und einer Stunde von 00 bis 23.";

    // A reference, not a copy: what is assigned through h lands in catalog.history. Without the &
    // the texts would go into a local object and be lost when the function ends.
    CatalogHistory& h = catalog.history;
    h.languageCode = "de";
    h.mnuHistory = "Verlauf…";
    h.title = "Verlauf %1";
    h.from = "Von";
    h.to = "Bis";
    h.cmdFolder = "Ordner…";
    h.cmdShow = "Anzeigen";
    h.cmdSavePicture = "Bild speichern…";
    // Two filters in one string, divided by ";;" as Qt file dialogs expect. The patterns in
    // parentheses are part of the syntax; only the words in front of them are translated.
    h.filterPicture = "PNG-Bild (*.png);;SVG-Grafik (*.svg)";
    h.cmdCopy = "Kopieren";
    h.cmdPrint = "Drucken…";
    h.cmdClose = "Schließen";
    h.temperature = "Temperatur (°C)";
    h.dewPoint = "Taupunkt (°C)";
    h.pressure = "Luftdruck (hPa)";
    h.windSpeed = "Wind (m/s)";
    h.gust = "Böen (m/s)";
    h.precipitation = "Niederschlag (mm)";
    h.cloudCover = "Bedeckung (Achtel)";
    h.unitOktas = "Achtel";
    h.msgNoFiles = "Im Ordner %1 gibt es keine Bulletin-Dateien im gewählten Zeitraum.";
    h.msgNoReports = "Die Dateien des Zeitraums enthalten keine Meldung der Station %1.";
    h.msgFilesUnread = "%1 Dateien konnten nicht gelesen werden.";
    // Same word as catalog.msgTrace, just as h.calm equals catalog.msgCalm and h.variable the last
    // entry of WindDirText. They are separate fields, so a new wording has to be entered in both
    // places.
    h.trace = "Spuren";
    h.calm = "still";
    h.variable = "umlaufend";
    // Twelve titles in column order. The unit is part of the title, and the snow title also names
    // its hour, so a change of unit or hour in the data needs a new title in both languages.
    h.dailyTitle = {"Tag", "Max. Temp. (°C)", "Min. Temp. (°C)", "Mittl. Temp. (°C)", "Niederschlag (mm)",
                    "Sonne (h)", "Schnee 06 UTC (cm)", "Stärkste Bö (m/s)", "Mittl. Wind (m/s)",
                    "Mittl. Luftdruck (hPa)", "Meldungen", "Hinweise"};
    catalog.msgMapStationModel = "Stationsmodell";
    catalog.msgMapAvoidOverlaps = "Überlappungen vermeiden";
    catalog.msgMapLegend = "Legende";
    catalog.msgLegendRising = "steigend";
    catalog.msgLegendSteady = "gleichbleibend";
    catalog.msgLegendFalling = "fallend";
    // The pressure line shows how the short form arises: 1013,2 hPa is 10132 tenths, and its last
    // three digits give 132. The sample numbers carry the decimal comma, in step with the
    // decimalSeparator set further down.
    catalog.MapLegendModel = {
        "T  Temperatur (°C)",
        "Td  Taupunkt (°C)",
        "PPP  Luftdruck: 1013,2 hPa → 132",
        "+1,2 hPa  Luftdruckänderung in 3 Stunden",
        "Wind: halbe Fieder 5 kn, Fieder 10 kn, Dreieck 50 kn",
        "Kreis: Gesamtbedeckung in Achteln",
    };
    // Relative humidity cannot be given in this case: with 10 °C and a dew point of 12 °C it would
    // exceed 100 %. The legend explains the figure -99 for it, so this text must change if that
    // figure does.
    catalog.msgLegendHumidityImpossible = "-99: Taupunkt über der Temperatur";
    catalog.msgLegendPressure = "Luftdruck auf Meereshöhe (hPa)";
    // "(Bergst.)" is quoted as a mark and is spelled the same in the English catalog; only the
    // words after the colon are translated.
    catalog.msgLegendMountainPressure = "(Bergst.): Stationsluftdruck einer Bergstation";
    catalog.msgLegendTendency = "Luftdruckänderung in 3 Stunden";
    catalog.msgLegendWind = "Mittlerer Wind (m/s)";
    catalog.msgLegendGust = "Böen (m/s)";
    // %1 is the number of eighths, %2 the description. Entries 3, 4 and 5 of CloudCoverText all
    // read "wolkig", so the figure is what tells "3/8: wolkig" from "5/8: wolkig".
    catalog.msgLegendCloudCover = "Gesamtbedeckung %1/8: %2";
    catalog.msgLegendPrecipitation = "Niederschlag (mm)";
    // States an order of preference: section 1 first, then section 3, then the 24-hour amount. It
    // has to stay in step with the code that picks the amount.
    catalog.msgLegendPrecipitationSources = "aus Abschnitt 1, sonst 3, sonst 24 Stunden";
    catalog.msgLegendPrecipitationTrace = "<0.1: Spuren";
    catalog.msgLegendSnow = "Schneehöhe (cm)";
    catalog.msgLegendSnowTrace = "<1: weniger als 1 cm";
    catalog.msgLegendMore = "… %1 weitere";
    // Nine texts for the tendency figures 0 to 8, position equal to figure. The order can be
    // checked by symmetry: 4 is steady, and adding 5 to a rising entry gives its falling
    // counterpart, so 0 "steigend, dann fallend" faces 5 "fallend, dann steigend" and 2 "steigend"
    // faces 7 "fallend".
    catalog.TendencyText = {
        "steigend, dann fallend",
        "steigend, dann gleichbleibend oder langsamer steigend",
        "steigend",
        "gleichbleibend oder fallend, dann steigend, oder schneller steigend",
        "gleichbleibend",
        "fallend, dann steigend",
        "fallend, dann gleichbleibend oder langsamer fallend",
        "fallend",
        "gleichbleibend oder steigend, dann fallend, oder schneller fallend",
    };

    // "Wetterstation " keeps its trailing blank; "- " lets a title wrap in the grid header.
    catalog.ColumnTitle = {
        "Wetterstation ",
        "Temperatur (°C)",
        "Bewölkung Untergrenze in Fuß",
        "Wettererscheinung",
        "Relative Feuchte (%)",
        "Wind- richtung",
        "Mittl. Windgeschw. m/s / Beaufort",
        "Böen m/s / Beaufort",
        "Sichtweite (km)",
        "Druck hPa, Tendenz",
        "Schnee- höhe (cm)",
        "Höhe (m)",
    };
    // Twenty titles in the order in which the column entries of the view menu name their groups:
    // number 1, country 1, position 2, precipitation 3, extremes 2, pressure 1, sunshine 2, clouds
    // 4, past weather 2, ground 2. A title inserted in the middle shifts the ones behind it.
    catalog.ExtraColumnTitle = {"WMO-Nummer", "Land", "Breite (°)", "Länge (°)",
                                "Niederschl. Abschn. 1", "Niederschl. Abschn. 3", "Niederschlag 24 h (mm)", "Max.-Temp. (°C)", "Min.-Temp. (°C)", "Stationsluftdruck (hPa)", "Sonne Vortag (h)", "Sonne letzte Std. (h)",
                                "Tiefe Wolken (CL)", "Mittelhohe Wolken (CM)", "Hohe Wolken (CH)", "Wolkenschichten",
                                "Wetterverlauf W1", "Wetterverlauf W2", "Erdboden", "Erdbodenminimum (°C)"};
    // Ten texts, position equal to the CL figure 0 to 9; the CM and CH tables below are built
    // alike. Entry 0 states that there are no such clouds, which is a report in itself and not the
    // same as a missing one. Figures 3 and 9 are both cumulonimbus and differ only in the species.
    catalog.CloudLowText = {"keine tiefen Wolken", "Cumulus humilis oder fractus (Schönwetter)",
                            "Cumulus mediocris oder congestus", "Cumulonimbus calvus", "Stratocumulus cumulogenitus",
                            "Stratocumulus", "Stratus nebulosus oder fractus",
                            "Stratus fractus oder Cumulus fractus (Schlechtwetter)",
                            "Cumulus und Stratocumulus in verschiedenen Höhen", "Cumulonimbus capillatus"};
    catalog.CloudMiddleText = {"keine mittelhohen Wolken", "Altostratus translucidus",
                               "Altostratus opacus oder Nimbostratus", "Altocumulus translucidus in einer Schicht",
                               "Altocumulus translucidus in Feldern, veränderlich",
                               "Altocumulus in Bändern, zunehmend", "Altocumulus cumulogenitus",
                               "Altocumulus in mehreren Schichten oder mit Altostratus",
                               "Altocumulus castellanus oder floccus", "Altocumulus bei chaotischem Himmel"};
    // Entries 5 and 6 differ in a single word, "unter" or "über" 45°. Swapped entries still
    // compile, so compare positions with the code figures after an edit.
    catalog.CloudHighText = {"keine hohen Wolken", "Cirrus fibratus", "Cirrus spissatus, castellanus oder floccus",
                             "Cirrus spissatus cumulonimbogenitus", "Cirrus uncinus oder fibratus, zunehmend",
                             "Cirrus und Cirrostratus, zunehmend, unter 45°",
                             "Cirrus und Cirrostratus, zunehmend, über 45°", "Cirrostratus über den ganzen Himmel",
                             "Cirrostratus, nicht über den ganzen Himmel", "Cirrocumulus allein"};
    catalog.PastWeatherText = {"höchstens halb bedeckt", "wechselnd bewölkt", "mehr als halb bedeckt",
                               "Sand-, Staubsturm oder Schneetreiben", "Nebel oder starker Dunst", "Sprühregen",
                               "Regen", "Schnee oder Schneeregen", "Schauer", "Gewitter"};
    // Automatic stations need their own table because the same figure means something else: 3 is a
    // sandstorm or blowing snow in PastWeatherText but fog here, and 4 is fog there but
    // precipitation here. From 5 to 9 the tables largely agree, so a mix-up shows only at low
    // figures.
    catalog.PastWeatherAutomaticText = {"kein bedeutendes Wetter", "Sichtminderung", "Sichtminderung durch Treiben",
                                        "Nebel", "Niederschlag", "Sprühregen", "Regen", "Schnee oder Eiskörner",
                                        "Schauer oder unterbrochener Niederschlag", "Gewitter"};
    catalog.GroundText = {"trocken", "feucht", "nass (stehendes Wasser)", "überflutet", "gefroren", "Glatteis",
                          "loser Staub oder Sand, nicht ganz bedeckend", "dünne Staub- oder Sanddecke",
                          "mäßige oder dicke Staub- oder Sanddecke", "äußerst trocken, rissig"};
    // Counterpart of GroundText for ground with snow or ice. The figures overlap: 4 is "gefroren"
    // there and an uneven layer of firm or wet snow here, so a figure is readable only together
    // with its table. Entries 1 to 4 describe firm or wet snow, and 5 to 8 repeat the same four
    // amounts for loose dry snow.
    catalog.GroundSnowText = {"überwiegend Eis", "fester oder nasser Schnee, unter der Hälfte",
                              "fester oder nasser Schnee, mindestens halb, nicht geschlossen",
                              "gleichmäßige Decke aus festem oder nassem Schnee",
                              "ungleichmäßige Decke aus festem oder nassem Schnee",
                              "lockerer Trockenschnee, unter der Hälfte",
                              "lockerer Trockenschnee, mindestens halb, nicht geschlossen",
                              "gleichmäßige Decke aus lockerem Trockenschnee",
                              "ungleichmäßige Decke aus lockerem Trockenschnee",
                              "geschlossene Schneedecke mit hohen Verwehungen"};
    catalog.msgTrace = "Spuren";
    catalog.msgRowsShown = "%1 von %2 Zeilen";
    catalog.QualityText = {"Entwurf", "niedrig", "mittel", "hoch"};
    // Feet, converted from the metre ranges of cloud base code h.
    catalog.CloudBaseText = {
        "0 - 166",         "167 - 333",   "334 - 666",       "667 bis < 1000",
        "1000 bis < 2000", "2000 - 3333", "3334 bis < 5000", "5000 - 6666",
        "6667 - 8333",     "8334 oder höher",
    };
    // Oktas 0..8, 9 = sky obscured.
    catalog.CloudCoverText = {
        "wolkenlos", "fast wolkenlos", "leicht bewölkt", "wolkig",  "wolkig",
        "wolkig",    "stark bewölkt",  "fast bedeckt",   "bedeckt", "Himmel nicht erkennbar",
    };
    // Eight directions clockwise from north in steps of 45°, then "umlaufend" at position 8 for
    // wind without a fixed direction. Position times 45 gives the bearing: 5 is 225°, "Südwest".
    catalog.WindDirText = {"Nord", "Nordost", "Ost",      "Südost",   "Süd",
                           "Südwest", "West", "Nordwest", "umlaufend"};
    // Present weather by code figure ww; several codes share one text on purpose.
    catalog.msgCalm = "still";
    catalog.msgSnowNotContinuous = "nicht geschlossen";
    catalog.msgSnowNotMeasurable = "nicht messbar";
    // Five entries, with the wording beginning at position 1. The position identifies the finding,
    // so a further text belongs at the end and in the same place in both languages.
    catalog.ReportCheckText = {"", "Gruppe nicht fünfstellig", "Gruppen in falscher Reihenfolge", "Stationsnummer doppelt", "Kennziffer widerspricht den Gruppen"};
    // Present weather of automatic stations (ix 7) by code figure wawa; reserved codes empty.
    catalog.WeatherTextAutomatic = {
        "", // 0
        "", // 1
        "", // 2
        "", // 3
        "Dunst oder Rauch", // 4
        "Dunst oder Rauch, Sicht unter 1 km", // 5
        "", // 6
        "", // 7
        "", // 8
        "", // 9
        "feuchter Dunst", // 10
        "Eisnadeln", // 11
        "Wetterleuchten", // 12
        "", // 13
        "", // 14
        "", // 15
        "", // 16
        "", // 17
        "Böen", // 18
        "", // 19
        "nach Nebel", // 20
        "nach Niederschlag", // 21
        "nach Sprühregen oder Schneegriesel", // 22
        "nach Regen", // 23
        "nach Schnee", // 24
        "nach gefrierendem Sprühregen oder Regen", // 25
        "nach Gewitter", // 26
        "Schnee- oder Sandtreiben", // 27
        "Schnee- oder Sandtreiben, Sicht ab 1 km", // 28
        "Schnee- oder Sandtreiben, Sicht unter 1 km", // 29
        "Nebel", // 30
        "Nebelschwaden", // 31
        "Nebel, dünner werdend", // 32
        "Nebel, unverändert", // 33
        "Nebel, dichter werdend", // 34
        "Nebel mit Reifablagerung", // 35
        "", // 36
        "", // 37
        "", // 38
        "", // 39
        "Niederschlag", // 40
        "Niederschlag, leicht bis mäßig", // 41
        "Niederschlag, stark", // 42
        "flüssiger Niederschlag, leicht bis mäßig", // 43
        "flüssiger Niederschlag, stark", // 44
        "fester Niederschlag, leicht bis mäßig", // 45
        "fester Niederschlag, stark", // 46
        "gefrierender Niederschlag, leicht bis mäßig", // 47
        "gefrierender Niederschlag, stark", // 48
        "", // 49
        "Sprühregen", // 50
        "leichter Sprühregen", // 51
        "mäßiger Sprühregen", // 52
        "starker Sprühregen", // 53
        "leichter gefrierender Sprühregen", // 54
        "mäßiger gefrierender Sprühregen", // 55
        "starker gefrierender Sprühregen", // 56
        "leichter Sprühregen mit Regen", // 57
        "Sprühregen mit Regen, mäßig bis stark", // 58
        "", // 59
        "Regen", // 60
        "leichter Regen", // 61
        "mäßiger Regen", // 62
        "starker Regen", // 63
        "leichter gefrierender Regen", // 64
        "mäßiger gefrierender Regen", // 65
        "starker gefrierender Regen", // 66
        "leichter Schneeregen", // 67
        "Schneeregen, mäßig bis stark", // 68
        "", // 69
        "Schneefall", // 70
        "leichter Schneefall", // 71
        "mäßiger Schneefall", // 72
        "starker Schneefall", // 73
        "leichte Eiskörner", // 74
        "mäßige Eiskörner", // 75
        "starke Eiskörner", // 76
        "Schneegriesel", // 77
        "Eiskristalle", // 78
        "", // 79
        "Schauer", // 80
        "leichter Regenschauer", // 81
        "mäßiger Regenschauer", // 82
        "starker Regenschauer", // 83
        "sehr starker Regenschauer", // 84
        "leichter Schneeschauer", // 85
        "mäßiger Schneeschauer", // 86
        "starker Schneeschauer", // 87
        "", // 88
        "Hagel", // 89
        "Gewitter", // 90
        "Gewitter, leicht bis mäßig, ohne Niederschlag", // 91
        "Gewitter, leicht bis mäßig, mit Regen- oder Schneeschauern", // 92
        "Gewitter, leicht bis mäßig, mit Hagel", // 93
        "Gewitter, stark, ohne Niederschlag", // 94
        "Gewitter, stark, mit Regen- oder Schneeschauern", // 95
        "Gewitter, stark, mit Hagel", // 96
        "", // 97
        "", // 98
        "Tornado", // 99
    };
    // One hundred entries for the figures 0 to 99; the number behind each is the check. The empty
    // ones hold their place: without entry 0, "Rauch" would move from 4 to 3. The automatic table
    // is not interchangeable, since 99 is a thunderstorm with hail here and "Tornado" there.
    // Figures 42 to 47 all read "Nebel", so a text cannot be turned back into its figure.
    catalog.WeatherText = {
        "", // 0
        "", // 1
        "", // 2
        "", // 3
        "Rauch", // 4
        "trockener Dunst", // 5
        "Staubtrübung", // 6
        "Staubtrübung", // 7
        "Kleintrombe", // 8
        "Staub- Sandsturm", // 9
        "feuchter Dunst", // 10
        "Flacher Boden- Eisnebel", // 11
        "Flacher Boden- Eisnebel", // 12
        "Wetterleuchten", // 13
        "Fallstreifen", // 14
        "Fallstreifen", // 15
        "Fallstreifen", // 16
        "Gewitter ohne Niederschlag", // 17
        "Böen", // 18
        "Wind- Wasserhose", // 19
        "nach Sprühregen", // 20
        "nach Regen", // 21
        "nach Schnee", // 22
        "nach Schnee mit Regen", // 23
        "nach Sprühregen", // 24
        "nach Regenschauer", // 25
        "nach Schneeschauer", // 26
        "nach Hagel- Graupelschauer", // 27
        "nach Nebel", // 28
        "nach Gewitter", // 29
        "Staub- Sandsturm, leicht bis mäßig", // 30
        "Staub- Sandsturm, leicht bis mäßig", // 31
        "Staub- Sandsturm, leicht bis mäßig", // 32
        "Staub- Sandsturm, stark", // 33
        "Staub- Sandsturm, stark", // 34
        "Staub- Sandsturm, stark", // 35
        "Schneefegen, leicht bis mäßig", // 36
        "Schneefegen, stark", // 37
        "Schneetreiben, leicht bis mäßig", // 38
        "Schneetreiben, stark", // 39
        "Nebel in Entfernung", // 40
        "Nebeltreiben", // 41
        "Nebel", // 42
        "Nebel", // 43
        "Nebel", // 44
        "Nebel", // 45
        "Nebel", // 46
        "Nebel", // 47
        "gefrierender Nebel", // 48
        "gefrierender Nebel", // 49
        "leichter Sprühregen", // 50
        "leichter Sprühregen", // 51
        "mäßiger Sprühregen", // 52
        "mäßiger Sprühregen", // 53
        "starker Sprühregen", // 54
        "starker Sprühregen", // 55
        "Sprühregen mit Glatteisbildung", // 56
        "Sprühregen mit Glatteisbildung", // 57
        "Sprühregen", // 58
        "Sprühregen", // 59
        "leichter Regen", // 60
        "leichter Regen", // 61
        "mäßiger Regen", // 62
        "mäßiger Regen", // 63
        "starker Regen", // 64
        "starker Regen", // 65
        "Regen mit Glatteisbildung", // 66
        "Regen mit Glatteisbildung", // 67
        "Regen mit Schnee od. Sprühregen", // 68
        "Regen mit Schnee od. Sprühregen", // 69
        "leichter Schneefall", // 70
        "leichter Schneefall", // 71
        "mäßiger Schneefall", // 72
        "mäßiger Schneefall", // 73
        "starker Schneefall", // 74
        "starker Schneefall", // 75
        "Eisprismen", // 76
        "Schneegriesel", // 77
        "Eiskristalle", // 78
        "Eiskörner", // 79
        "leichter Regenschauer", // 80
        "Regenschauer, mäßig bis stark", // 81
        "sehr starker Regenschauer", // 82
        "Schneeregenschauer", // 83
        "Schneeregenschauer", // 84
        "Schneeschauer, leicht", // 85
        "Schneeschauer, mäßig bis stark", // 86
        "Graupelschauer, leicht", // 87
        "Graupelschauer, mäßig bis stark", // 88
        "Hagelschauer, leicht", // 89
        "Hagelschauer, mäßig bis stark", // 90
        "Gewitter, leicht", // 91
        "Gewitter, mäßig bis stark", // 92
        "Gewitter, leicht", // 93
        "Gewitter, mäßig bis stark", // 94
        "Gewitter, leicht bis mäßig", // 95
        "Gewitter, leicht bis mäßig mit Hagel", // 96
        "Gewitter, stark mit Regen o. Schnee", // 97
        "Gewitter mit Staub- Sandsturm", // 98
        "Gewitter, stark mit Hagel", // 99
    };

    // Values for spreadsheets: a German spreadsheet reads "12,5" as a number and ";" between fields.
    CatalogExport& x = catalog.exporting;
    // Tied to csvSeparator: the two must differ. With a comma for both, 12,5 would be read as the
    // two fields 12 and 5.
    x.decimalSeparator = ",";
    // In the German titles "Wind- richtung" and "Schnee- höhe" the "- " splits one word; taken
    // out, it leaves "Windrichtung" and "Schneehöhe". The English catalog sets false, because
    // there the join would run two words together.
    x.titleBreaksJoin = true;
    x.csvSeparator = ";";
    x.dewPoint = "Taupunkt (°C)";
    x.windDirection = "Windrichtung (°)";
    x.seaLevelPressure = "Luftdruck auf Meereshöhe (hPa)";
    x.tendency = "Drucktendenz 3 h (hPa)";
    // %1 takes the unit, so one title serves several: with m/s it becomes "Windgeschwindigkeit
    // (m/s)". The title for gusts works the same way.
    x.windSpeed = "Windgeschwindigkeit (%1)";
    x.gust = "Böen (%1)";
    x.precipitation1 = "Niederschlag Abschn. 1 (mm)";
    // An amount means little without its span: 5 mm in 6 hours is not 5 mm in 12. The span
    // therefore has a title of its own beside the amount, as do the spans of the extreme
    // temperatures.
    x.period1 = "Zeitraum Abschn. 1 (h)";
    x.precipitation3 = "Niederschlag Abschn. 3 (mm)";
    x.period3 = "Zeitraum Abschn. 3 (h)";
    x.maximumPeriod = "Zeitraum Max.-Temp. (h)";
    x.minimumPeriod = "Zeitraum Min.-Temp. (h)";
    // Heads the bare figure, where ExtraColumnTitle has "Tiefe Wolken (CL)" for the same cloud
    // group. The different wording keeps the headings distinct if both columns stand in one table.
    x.cloudLowCode = "CL (Schlüsselzahl)";
    x.cloudMiddleCode = "CM (Schlüsselzahl)";
    x.cloudHighCode = "CH (Schlüsselzahl)";
    x.pastWeather1Code = "W1 (Schlüsselzahl)";
    x.pastWeather2Code = "W2 (Schlüsselzahl)";
    x.titleExport = "Tabelle exportieren";
    x.exportFilter = "CSV-Dateien (*.csv)";
    // %1 is the target and %2, after the colon, the cause. Numbered markers allow a translation to
    // reorder the two.
    x.msgExportFailed = "Die Tabelle konnte nicht als %1 gespeichert werden: %2";
}

// Builds a new object on each call and returns it by value, so a caller may alter its result
// without affecting another. An ampersand is not displayed but marks the next letter as the access
// key: "Ö&ffnen…" is reached with F.
CatalogCaptions Captions()
{
    CatalogCaptions cap;
    cap.mnuDatei = "&Datei";
    cap.mnuOpen = "Ö&ffnen…";
    cap.mnuPrint = "&Drucken…";
    cap.mnuExit = "&Ende";
    cap.mnuEdit = "&Bearbeiten";
    cap.mnuCopy = "In Zwischenablage &kopieren";
    cap.mnuCopyValues = "&Werte kopieren";
    cap.mnuExport = "E&xportieren…";
    cap.mnuSettings = "&Einstellungen";
    cap.mnuOptions = "&Optionen…";
    cap.mnuLanguage = "&Sprache";
    cap.mnuEnglish = "&Englisch";
    cap.mnuGerman = "&Deutsch";
    cap.mnuAbout = "Ü&ber";
    // Has the same text as mnuExit but is a separate field; DesignCaptions replaces this one and
    // leaves the menu entry alone.
    cap.cmdEnde = "&Ende";
    cap.cmdDisplay = "Meldungen anzeigen";
    cap.cmdGrafik = "Graphik";
    // Also the source of catalog.msgFetchData and quoted word for word in msgFirstStart.
    cap.cmdFetch = "Daten holen";
    cap.cmdStop = "Stop";
    cap.Label5 = "Aktuelle Zeit (UTC):";
    cap.fetchLabel1 = "Jahr";
    cap.fetchLabel2 = "Monat";
    cap.fetchLabel3 = "Tag";
    cap.fetchLabel4 = "Stunde";
    cap.fetchFrame1 = "Termin (UTC)";
    cap.fetchOk = "OK";
    cap.fetchCancel = "Abbrechen";
    cap.mnuView = "&Ansicht";
    // The ten column entries use ten different access keys: S, L, B, N, E, D, O, W, V and R. A new
    // entry needs another letter, or one key would stand for two entries.
    cap.mnuColumnStationNo = "Spalte WMO-&Stationsnummer";
    cap.mnuColumnCountry = "Spalte &Land";
    cap.mnuColumnPosition = "Spalten &Breite und Länge";
    cap.mnuColumnPrecipitation = "Spalten &Niederschlag";
    cap.mnuColumnExtremes = "Spalten &Extremtemperaturen";
    cap.mnuColumnPressure = "Spalte Stationsluft&druck";
    cap.mnuColumnSunshine = "Spalten S&onnenschein";
    cap.mnuColumnClouds = "Spalten &Wolken";
    cap.mnuColumnPastWeather = "Spalten Wetter&verlauf";
    cap.mnuColumnGround = "Spalten E&rdboden";
    cap.txtFilterHint = "Station oder Nummer filtern (Strg+F)";
    cap.errorLead = "Da ist folgender Fehler aufgetreten:";
    return cap;
}

// Works on its own copy, so the "&Ende" that CatalogLoad stores is not affected. The changed text
// has no ampersand and hence no access key; the other captions follow Captions automatically.
CatalogCaptions DesignCaptions()
{
    CatalogCaptions design = Captions();
    design.cmdEnde = "Ende";
    return design;
}

} // namespace brisowell::modMetdic_de
