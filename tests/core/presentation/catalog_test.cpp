/*
 * Pins the wording of the text catalog against tables of expected German and English texts kept
 * here. Load fills a catalog through one of the two language fillers, and ExpectLanguage then
 * walks the tables and the about text to prove that the whole catalog speaks one language. The
 * tests vary what comes before that check: the order of loads, the build settings, the language
 * code asked for. Two tests look closer, at blanks on the edges of message pieces and at weather
 * codes that share a text. Each case starts from a fresh Catalog, so nothing carries over between
 * cases.
 */
#include "core/presentation/catalog.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace brisowell {
namespace {

// None is both a starting state, meaning that no filler has run, and an expectation, meaning the
// contents of a freshly built catalog.
enum class Lang { None, De, En };

// Used only in trace messages, to show which case failed.
const char* Name(Lang lang)
{
    return lang == Lang::De ? "de" : lang == Lang::En ? "en" : "none";
}

// The build that Load uses by default and that ExpectLanguage compares the about text with, so a
// catalog loaded with other settings has to be checked through ExpectAboutText instead. The two
// adviser names must stay different, because the about text is searched for one and for the
// absence of the other.
const BuildSettings kBuild{"2.0.25", "(c) 2024 Test Author", "Dr. Anna Beispiel", "Prof. John Example"};

// Calls the fillers directly instead of going through CatalogLoadForLanguage, so the test of that
// function can set up its starting state without relying on it. Lang::None runs no filler and
// leaves the catalog as it was.
void Load(Catalog& catalog, Lang lang, const BuildSettings& build = kBuild)
{
    if (lang == Lang::De)
        modMetdic_de::CatalogLoad(catalog, build);
    else if (lang == Lang::En)
        modMetdic_en::CatalogLoad(catalog, build);
}

// One expected text in both languages. For returns a std::string so that comparisons look at
// characters and not at pointers. For Lang::None it gives an empty text, which is what slots and
// array entries hold before the first load.
struct Texts {
    const char* de;
    const char* en;
    std::string For(Lang lang) const { return lang == Lang::De ? de : lang == Lang::En ? en : ""; }
};

// The pointer to member lets one loop read the same slot from whichever catalog is under test;
// name serves only to tell the rows apart in a failure message.
struct SlotCase {
    const char* name;
    std::string Catalog::*slot;
    Texts texts;
};

// Blanks at the edges are part of the expected text: msgNoReportsFrom ends with one,
// msgAvailableSuffix begins with one. A slot is checked only if it has a row here, so a new
// catalog text needs a new row. The three tendency signs are the same in both languages; their
// rows can show a missing load but not a load of the wrong language.
const SlotCase kSlots[] = {
    {"msgNumCopies", &Catalog::msgNumCopies, {"Anzahl Exemplare", "Copies"}},
    {"msgPrinterDriver", &Catalog::msgPrinterDriver, {"Druckertreiber", "Driver"}},
    {"msgQuality", &Catalog::msgQuality, {"Qualität", "Quality"}},
    {"msgAbort", &Catalog::msgAbort, {"Abbrechen", "Cancel"}},
    {"msgFetchData", &Catalog::msgFetchData, {"Daten holen", "Fetch data"}},
    {"msgLocalPath", &Catalog::msgLocalPath, {"Lokaler Datenpfad", "Data folder"}},
    {"msgGeneral", &Catalog::msgGeneral, {"Allgemein", "General"}},
    {"msgUseProxy", &Catalog::msgUseProxy, {"Benutze Proxy", "Use a proxy"}},
    {"msgReopenLastFile", &Catalog::msgReopenLastFile,
     {"Letzte geöffnete Datei automatisch bei jedem Start erneut öffnen",
      "Reopen the last file at start-up"}},
    {"msgConnecting", &Catalog::msgConnecting, {"Baue Verbindung auf....", "Connecting…"}},
    {"msgConnected", &Catalog::msgConnected, {"Verbindung hergestellt", "Connected"}},
    {"msgReceiving", &Catalog::msgReceiving, {"Empfange Daten....", "Receiving data…"}},
    {"msgOpenFile", &Catalog::msgOpenFile, {"Datei Öffnen", "Open file"}},
    {"msgOverwritePrompt", &Catalog::msgOverwritePrompt,
     {" existiert bereits. Soll es überschrieben werden?", " already exists. Replace it?"}},
    {"msgTransferAborted", &Catalog::msgTransferAborted, {"Transfer abgebrochen", "Download stopped"}},
    {"msgNoReportsFrom", &Catalog::msgNoReportsFrom, {"Leider keine Meldungen von ", "No reports from "}},
    {"msgAvailableSuffix", &Catalog::msgAvailableSuffix, {" vorhanden.", " available."}},
    {"msgNoReportsForTermin", &Catalog::msgNoReportsForTermin,
     {"Von diesem Termin sind auf dem Server leider keine Meldungen vorhanden.",
      "The server has no reports of this date and time"}},
    {"msgNotReported", &Catalog::msgNotReported, {"n.g.", "n.r."}},
    {"TendencyRising", &Catalog::TendencyRising, {"/", "/"}},
    {"TendencySteady", &Catalog::TendencySteady, {"-", "-"}},
    {"TendencyFalling", &Catalog::TendencyFalling, {"\\", "\\"}},
    // Warnings beyond the original catalog.
    {"msgCoastlineIncomplete", &Catalog::msgCoastlineIncomplete,
     {"Die Küstenlinien-Datei konnte nicht vollständig gelesen werden:",
      "The coastline file could not be read completely:"}},
    {"msgCoastlineMissing", &Catalog::msgCoastlineMissing,
     {"Die Karte zeigt die Stationen ohne die fehlenden Küstenlinien.",
      "The map shows the stations without the missing coastlines."}},
    {"msgMapStationModel", &Catalog::msgMapStationModel, {"Stationsmodell", "Station model"}},
    {"msgFirstStart", &Catalog::msgFirstStart,
     {"Noch keine Meldungen geladen.\n\nDatei → Öffnen… (Strg+O) öffnet eine Bulletin- oder BUFR-Datei, „Daten "
      "holen“ lädt die Meldungen eines Termins aus dem Archiv.",
      "No reports loaded yet.\n\nFile → Open… (Ctrl+O) opens a bulletin or BUFR file; “Fetch data” downloads the "
      "reports of one observation time from the archive."}},
    {"msgMapAvoidOverlaps", &Catalog::msgMapAvoidOverlaps, {"Überlappungen vermeiden", "Avoid overlaps"}},
    {"msgMapLegend", &Catalog::msgMapLegend, {"Legende", "Legend"}},
    {"msgLegendRising", &Catalog::msgLegendRising, {"steigend", "rising"}},
    {"msgLegendSteady", &Catalog::msgLegendSteady, {"gleichbleibend", "steady"}},
    {"msgLegendFalling", &Catalog::msgLegendFalling, {"fallend", "falling"}},
    {"msgLegendHumidityImpossible", &Catalog::msgLegendHumidityImpossible,
     {"-99: Taupunkt über der Temperatur", "-99: dew point above the temperature"}},
    {"msgLegendPressure", &Catalog::msgLegendPressure, {"Luftdruck auf Meereshöhe (hPa)", "Sea-level pressure (hPa)"}},
    {"msgLegendMountainPressure", &Catalog::msgLegendMountainPressure,
     {"(Bergst.): Stationsluftdruck einer Bergstation", "(Bergst.): station pressure of a mountain station"}},
    {"msgLegendTendency", &Catalog::msgLegendTendency, {"Luftdruckänderung in 3 Stunden", "Pressure change over 3 hours"}},
    {"msgLegendWind", &Catalog::msgLegendWind, {"Mittlerer Wind (m/s)", "Mean wind speed (m/s)"}},
    {"msgLegendGust", &Catalog::msgLegendGust, {"Böen (m/s)", "Gusts (m/s)"}},
    {"msgLegendCloudCover", &Catalog::msgLegendCloudCover, {"Gesamtbedeckung %1/8: %2", "Total cloud cover: %2"}},
    {"msgLegendPrecipitation", &Catalog::msgLegendPrecipitation, {"Niederschlag (mm)", "Precipitation (mm)"}},
    {"msgLegendPrecipitationSources", &Catalog::msgLegendPrecipitationSources,
     {"aus Abschnitt 1, sonst 3, sonst 24 Stunden", "from section 1, else section 3, else 24 hours"}},
    {"msgLegendPrecipitationTrace", &Catalog::msgLegendPrecipitationTrace, {"<0.1: Spuren", "<0.1: trace"}},
    {"msgLegendSnow", &Catalog::msgLegendSnow, {"Schneehöhe (cm)", "Snow depth (cm)"}},
    {"msgLegendSnowTrace", &Catalog::msgLegendSnowTrace, {"<1: weniger als 1 cm", "<1: less than 1 cm"}},
    {"msgLegendMore", &Catalog::msgLegendMore, {"… %1 weitere", "… %1 more"}},
};

// Kept apart from SlotCase because the captions live in a nested CatalogCaptions object, and a
// pointer to a member of that class cannot be applied to the Catalog itself.
struct CaptionCase {
    const char* name;
    std::string CatalogCaptions::*caption;
    Texts texts;
};

// The ampersand stands before the access key, so moving it changes the expected text although the
// visible words stay the same. The German column has a second use: ExpectLanguage also takes it as
// the caption of a catalog that was never loaded, except for cmdEnde. Editing a German caption
// here therefore changes both expectations.
const CaptionCase kCaptions[] = {
    {"mnuDatei", &CatalogCaptions::mnuDatei, {"&Datei", "&File"}},
    {"mnuOpen", &CatalogCaptions::mnuOpen, {"Ö&ffnen…", "&Open…"}},
    {"mnuPrint", &CatalogCaptions::mnuPrint, {"&Drucken…", "&Print…"}},
    {"mnuExit", &CatalogCaptions::mnuExit, {"&Ende", "&Exit"}},
    {"mnuEdit", &CatalogCaptions::mnuEdit, {"&Bearbeiten", "&Edit"}},
    {"mnuCopy", &CatalogCaptions::mnuCopy, {"In Zwischenablage &kopieren", "&Copy to clipboard"}},
    {"mnuCopyValues", &CatalogCaptions::mnuCopyValues, {"&Werte kopieren", "Copy &values"}},
    {"mnuExport", &CatalogCaptions::mnuExport, {"E&xportieren…", "E&xport…"}},
    {"mnuSettings", &CatalogCaptions::mnuSettings, {"&Einstellungen", "&Settings"}},
    {"mnuOptions", &CatalogCaptions::mnuOptions, {"&Optionen…", "&Options…"}},
    {"mnuLanguage", &CatalogCaptions::mnuLanguage, {"&Sprache", "&Language"}},
    {"mnuEnglish", &CatalogCaptions::mnuEnglish, {"&Englisch", "&English"}},
    {"mnuGerman", &CatalogCaptions::mnuGerman, {"&Deutsch", "&German"}},
    {"mnuAbout", &CatalogCaptions::mnuAbout, {"Ü&ber", "A&bout"}},
    {"cmdEnde", &CatalogCaptions::cmdEnde, {"&Ende", "&Exit"}},
    {"cmdDisplay", &CatalogCaptions::cmdDisplay, {"Meldungen anzeigen", "Show reports"}},
    {"cmdFetch", &CatalogCaptions::cmdFetch, {"Daten holen", "Fetch data"}},
    {"Label5", &CatalogCaptions::Label5, {"Aktuelle Zeit (UTC):", "Current time (UTC):"}},
    {"fetchLabel1", &CatalogCaptions::fetchLabel1, {"Jahr", "Year"}},
    {"fetchLabel2", &CatalogCaptions::fetchLabel2, {"Monat", "Month"}},
    {"fetchLabel3", &CatalogCaptions::fetchLabel3, {"Tag", "Day"}},
    {"fetchLabel4", &CatalogCaptions::fetchLabel4, {"Stunde", "Hour"}},
    {"fetchFrame1", &CatalogCaptions::fetchFrame1, {"Termin (UTC)", "Observation time (UTC)"}},
    {"fetchCancel", &CatalogCaptions::fetchCancel, {"Abbrechen", "Cancel"}},
    {"cmdStop", &CatalogCaptions::cmdStop, {"Stop", "Stop"}},
    {"errorLead", &CatalogCaptions::errorLead, {"Da ist folgender Fehler aufgetreten:", "The following error occurred:"}},
};

using ArrayView = std::span<const std::string> (*)(const Catalog&);

// Describes one array of the catalog. The getter turns the member into a span, so arrays of
// different lengths fit into one table and one loop.
struct ArrayCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. The span
    // refers to the strings inside the catalog passed in, so it may be used only while that
    // catalog lives.
    ArrayView get;
    std::vector<Texts> entries; // entry i belongs to index i
};

// Position is meaning here: the row number is the index into the catalog's array, and the number
// of rows must equal the array's size. Leaving a row out or adding one in the middle moves every
// later text to another index. The numbers written beside the WeatherText rows are only for the
// reader; no check reads them. Weather codes 0 to 3 have no text in either language, so these four
// entries look the same before and after a load.
const ArrayCase kArrays[] = {
    {"ColumnTitle",
     [](const Catalog& c) { return std::span<const std::string>(c.ColumnTitle); },
     {{"Wetterstation ", "Weather Station "},
      {"Temperatur (°C)", "Temperature (°C)"},
      {"Bewölkung Untergrenze in Fuß", "Clouds lower bound in Feet"},
      {"Wettererscheinung", "Present weather"},
      {"Relative Feuchte (%)", "Relative Humidity (%)"},
      {"Wind- richtung", "Wind- direction"},
      {"Mittl. Windgeschw. m/s / Beaufort", "Windspeed m/s / Beaufort"},
      {"Böen m/s / Beaufort", "Gusts m/s / Beaufort"},
      {"Sichtweite (km)", "Visibility (km)"},
      {"Druck hPa, Tendenz", "Air pressure (mb), change"},
      {"Schnee- höhe (cm)", "Snow- height (cm)"},
      {"Höhe (m)", "Level (m)"}}},
    {"QualityText",
     [](const Catalog& c) { return std::span<const std::string>(c.QualityText); },
     {{"Entwurf", "draft"}, {"niedrig", "low"}, {"mittel", "medium"}, {"hoch", "high"}}},
    {"CloudBaseText",
     [](const Catalog& c) { return std::span<const std::string>(c.CloudBaseText); },
     {{"0 - 166", "0 - 166"},
      {"167 - 333", "167 - 333"},
      {"334 - 666", "334 - 666"},
      {"667 bis < 1000", "667 to < 1000"},
      {"1000 bis < 2000", "1000 to < 2000"},
      {"2000 - 3333", "2000 - 3333"},
      {"3334 bis < 5000", "3334 to < 5000"},
      {"5000 - 6666", "5000 - 6666"},
      {"6667 - 8333", "6667 - 8333"},
      {"8334 oder höher", "8334 or higher"}}},
    {"CloudCoverText",
     [](const Catalog& c) { return std::span<const std::string>(c.CloudCoverText); },
     {{"wolkenlos", "clear"},
      {"fast wolkenlos", "1/8th"},
      {"leicht bewölkt", "2/8ths"},
      {"wolkig", "3/8ths"}, // German 3..5 share one text, English does not
      {"wolkig", "4/8ths"},
      {"wolkig", "5/8ths"},
      {"stark bewölkt", "6/8ths"},
      {"fast bedeckt", "7/8ths"},
      {"bedeckt", "overcast"},
      {"Himmel nicht erkennbar", "sky obscured"}}},
    {"WindDirText",
     [](const Catalog& c) { return std::span<const std::string>(c.WindDirText); },
     {{"Nord", "North"},
      {"Nordost", "North east"},
      {"Ost", "East"},
      {"Südost", "South east"},
      {"Süd", "South"},
      {"Südwest", "South west"},
      {"West", "West"},
      {"Nordwest", "North west"},
      {"umlaufend", "variable"}}},
    {"MapLegendModel",
     [](const Catalog& c) { return std::span<const std::string>(c.MapLegendModel); },
     {{"T  Temperatur (°C)", "T  temperature (°C)"},
      {"Td  Taupunkt (°C)", "Td  dew point (°C)"},
      {"PPP  Luftdruck: 1013,2 hPa → 132", "PPP  pressure: 1013.2 hPa → 132"},
      {"+1,2 hPa  Luftdruckänderung in 3 Stunden", "+1.2 hPa  pressure change over 3 hours"},
      {"Wind: halbe Fieder 5 kn, Fieder 10 kn, Dreieck 50 kn", "Wind: half barb 5 kn, barb 10 kn, pennant 50 kn"},
      {"Kreis: Gesamtbedeckung in Achteln", "Circle: total cloud cover in eighths"}}},
    {"TendencyText",
     [](const Catalog& c) { return std::span<const std::string>(c.TendencyText); },
     {{"steigend, dann fallend", "rising, then falling"},
      {"steigend, dann gleichbleibend oder langsamer steigend", "rising, then steady or rising more slowly"},
      {"steigend", "rising"},
      {"gleichbleibend oder fallend, dann steigend, oder schneller steigend",
       "falling or steady, then rising, or rising more quickly"},
      {"gleichbleibend", "steady"},
      {"fallend, dann steigend", "falling, then rising"},
      {"fallend, dann gleichbleibend oder langsamer fallend", "falling, then steady or falling more slowly"},
      {"fallend", "falling"},
      {"gleichbleibend oder steigend, dann fallend, oder schneller fallend",
       "steady or rising, then falling, or falling more quickly"}}},
    {"WeatherText",
     [](const Catalog& c) { return std::span<const std::string>(c.WeatherText); },
     {
         {/* 0*/ "", ""},
         {/* 1*/ "", ""},
         {/* 2*/ "", ""},
         {/* 3*/ "", ""},
         {/* 4*/ "Rauch", "smoke haze"},
         {/* 5*/ "trockener Dunst", "haze"},
         {/* 6*/ "Staubtrübung", "dust"},
         {/* 7*/ "Staubtrübung", "dust"},
         {/* 8*/ "Kleintrombe", "dust or sand whirls"},
         {/* 9*/ "Staub- Sandsturm", "dust or sand storm"},
         {/*10*/ "feuchter Dunst", "mist"},
         {/*11*/ "Flacher Boden- Eisnebel", "patches of shallow fog"},
         {/*12*/ "Flacher Boden- Eisnebel", "continuous shallow fog"},
         {/*13*/ "Wetterleuchten", "lightning visible, no thunder heard"},
         {/*14*/ "Fallstreifen", "precipitation"},
         {/*15*/ "Fallstreifen", "precipitation"},
         {/*16*/ "Fallstreifen", "precipitation"},
         {/*17*/ "Gewitter ohne Niederschlag", "thunderstorm but no precipitation falling at station"},
         {/*18*/ "Böen", "squalls"},
         {/*19*/ "Wind- Wasserhose", "funnel clouds"},
         {/*20*/ "nach Sprühregen", "past drizzle"},
         {/*21*/ "nach Regen", "past rain"},
         {/*22*/ "nach Schnee", "past snow"},
         {/*23*/ "nach Schnee mit Regen", "past rain and snow"},
         {/*24*/ "nach Sprühregen", "past freezing rain"},
         {/*25*/ "nach Regenschauer", "past rain showers"},
         {/*26*/ "nach Schneeschauer", "past snow showers"},
         {/*27*/ "nach Hagel- Graupelschauer", "past hail showers"},
         {/*28*/ "nach Nebel", "past fog"},
         {/*29*/ "nach Gewitter", "past thunderstorms"},
         {/*30*/ "Staub- Sandsturm, leicht bis mäßig", "slight to moderate duststorm"},
         {/*31*/ "Staub- Sandsturm, leicht bis mäßig", "slight to moderate duststorm"},
         {/*32*/ "Staub- Sandsturm, leicht bis mäßig", "slight to moderate duststorm"},
         {/*33*/ "Staub- Sandsturm, stark", "severe duststorm"},
         {/*34*/ "Staub- Sandsturm, stark", "severe duststorm"},
         {/*35*/ "Staub- Sandsturm, stark", "severe duststorm"},
         {/*36*/ "Schneefegen, leicht bis mäßig", "slight to moderate drifting snow"},
         {/*37*/ "Schneefegen, stark", "heavy drifting snow"},
         {/*38*/ "Schneetreiben, leicht bis mäßig", "slight to moderate drifting snow"},
         {/*39*/ "Schneetreiben, stark", "heavy drifting snow"},
         {/*40*/ "Nebel in Entfernung", "Fog at a distance"},
         {/*41*/ "Nebeltreiben", "patches of fog"},
         {/*42*/ "Nebel", "fog, sky visible, thinning"},
         {/*43*/ "Nebel", "fog, sky not visible, thinning"},
         {/*44*/ "Nebel", "fog, sky visible, no change"},
         {/*45*/ "Nebel", "fog, sky not visible, no change"},
         {/*46*/ "Nebel", "fog, sky visible, becoming thicker"},
         {/*47*/ "Nebel", "fog, sky not visible, becoming thicker"},
         {/*48*/ "gefrierender Nebel", "fog, depositing rime, sky visible"},
         {/*49*/ "gefrierender Nebel", "fog, depositing rime, sky not visible"},
         {/*50*/ "leichter Sprühregen", "intermittent light drizzle"},
         {/*51*/ "leichter Sprühregen", "continuous light drizzle"},
         {/*52*/ "mäßiger Sprühregen", "intermittent moderate drizzle"},
         {/*53*/ "mäßiger Sprühregen", "continuous moderate drizzle"},
         {/*54*/ "starker Sprühregen", "intermittent heavy drizzle"},
         {/*55*/ "starker Sprühregen", "continuous heavy drizzle"},
         {/*56*/ "Sprühregen mit Glatteisbildung", "light freezing drizzle"},
         {/*57*/ "Sprühregen mit Glatteisbildung", "moderate to heavy freezing drizzle"},
         {/*58*/ "Sprühregen", "light drizzle and rain"},
         {/*59*/ "Sprühregen", "moderate to heavy drizzle and rain"},
         {/*60*/ "leichter Regen", "intermittent light rain"},
         {/*61*/ "leichter Regen", "continuous light rain"},
         {/*62*/ "mäßiger Regen", "intermittent moderate rain"},
         {/*63*/ "mäßiger Regen", "continuous moderate rain"},
         {/*64*/ "starker Regen", "intermittent heavy rain"},
         {/*65*/ "starker Regen", "continuous heavy rain"},
         {/*66*/ "Regen mit Glatteisbildung", "light freezing rain"},
         {/*67*/ "Regen mit Glatteisbildung", "moderate to heavy freezing rain"},
         {/*68*/ "Regen mit Schnee od. Sprühregen", "light rain and snow"},
         {/*69*/ "Regen mit Schnee od. Sprühregen", "moderate to heavy rain and snow"},
         {/*70*/ "leichter Schneefall", "intermittent light snow"},
         {/*71*/ "leichter Schneefall", "continuous light snow"},
         {/*72*/ "mäßiger Schneefall", "intermittent moderate snow"},
         {/*73*/ "mäßiger Schneefall", "continuous moderate snow"},
         {/*74*/ "starker Schneefall", "intermittent heavy snow"},
         {/*75*/ "starker Schneefall", "continuous heavy snow"},
         {/*76*/ "Eisprismen", "diamond dust"},
         {/*77*/ "Schneegriesel", "snow grains"},
         {/*78*/ "Eiskristalle", "snow crystals"},
         {/*79*/ "Eiskörner", "ice pellets"},
         {/*80*/ "leichter Regenschauer", "light rain showers"},
         {/*81*/ "Regenschauer, mäßig bis stark", "moderate to heavy rain showers"},
         {/*82*/ "sehr starker Regenschauer", "violent rain showers"},
         {/*83*/ "Schneeregenschauer", "light rain and snow showers"},
         {/*84*/ "Schneeregenschauer", "moderate to heavy rain and snow showers"},
         {/*85*/ "Schneeschauer, leicht", "light snow showers"},
         {/*86*/ "Schneeschauer, mäßig bis stark", "moderate to heavy snow showers"},
         {/*87*/ "Graupelschauer, leicht", "light snow/ice pellet showers"},
         {/*88*/ "Graupelschauer, mäßig bis stark", "moderate to heavy snow/ice pellet showers"},
         {/*89*/ "Hagelschauer, leicht", "light hail showers"},
         {/*90*/ "Hagelschauer, mäßig bis stark", "moderate to heavy hail showers"},
         {/*91*/ "Gewitter, leicht", "thunderstorm in past hour"},
         {/*92*/ "Gewitter, mäßig bis stark", "thunderstorm in past hour"},
         {/*93*/ "Gewitter, leicht", "thunderstorm in past hour"},
         {/*94*/ "Gewitter, mäßig bis stark", "thunderstorm in past hour"},
         {/*95*/ "Gewitter, leicht bis mäßig", "light to moderate thunderstorm"},
         {/*96*/ "Gewitter, leicht bis mäßig mit Hagel", "light to moderate thunderstorm with hail"},
         {/*97*/ "Gewitter, stark mit Regen o. Schnee", "heavy thunderstorm"},
         {/*98*/ "Gewitter mit Staub- Sandsturm", "heavy thunderstorm with duststorm"},
         {/*99*/ "Gewitter, stark mit Hagel", "heavy thunderstorm with hail"},
     }},
};

// Needs Lang::De or Lang::En, since every other value gets the English lead. ExpectLanguage keeps
// to this by treating Lang::None in a branch of its own.
std::string AboutLead(Lang lang)
{
    if (lang == Lang::De)
        return "Lädt synoptische Wetterstationsmeldungen (FM12) aus dem Internet "
               "und entschlüsselt sie offline.\r\n\r\nAutor: ";
    return "is suited for downloading and offline transcription of synoptic "
           "meteorological data (FM12) from the internet.\r\n\r\nAuthor: ";
}

// The about text is "lead + copyright + CR LF + one thank-you line naming the language's adviser".
void ExpectAboutText(const std::string& text, Lang lang, const BuildSettings& build)
{
    // With kBuild and German, head ends in "Autor: (c) 2024 Test Author" and a CR LF; whatever
    // follows it must be the thank-you line.
    const std::string head = AboutLead(lang) + build.copyright + "\r\n";
    // This has to be an ASSERT: the substr below throws when text is shorter than head. The substr
    // here merely clips, so a short or empty text compares unequal and the function returns before
    // reaching the other one. Only this function is left; the caller carries on with its own
    // checks.
    ASSERT_EQ(text.substr(0, head.size()), head);
    const std::string thanks = text.substr(head.size());
    // The name expected in the line and the name that must not appear are picked as a pair, so a
    // text that thanks the other language's adviser, or both, fails.
    const std::string& own = lang == Lang::De ? build.adviserDe : build.adviserEn;
    const std::string& other = lang == Lang::De ? build.adviserEn : build.adviserDe;
    // The wording of the thanks is left open. Only the name, the absence of the other name and the
    // single line are fixed, so the sentence can be rephrased without touching this test.
    EXPECT_NE(thanks.find(own), std::string::npos) << thanks;
    EXPECT_EQ(thanks.find(other), std::string::npos) << thanks;
    // Finding either character anywhere fails, so the text may not end with a line break either.
    EXPECT_EQ(thanks.find_first_of("\r\n"), std::string::npos) << "thank-you must be one line";
}

// Checks every slot and caption against the expected language; Lang::None means all slots empty.
void ExpectLanguage(const Catalog& catalog, Lang lang)
{
    // ExpectAboutText knows no unloaded state, so the empty about text is checked here.
    if (lang == Lang::None)
        EXPECT_EQ(catalog.msgAboutText, "");
    else
        ExpectAboutText(catalog.msgAboutText, lang, kBuild);
    // The member access in c.slot binds tighter than the pointer-to-member operator, so the
    // expression reads the slot of catalog that c.slot points to.
    for (const SlotCase& c : kSlots)
        EXPECT_EQ(catalog.*c.slot, c.texts.For(lang)) << c.name;
    // Before any filler the captions are those the windows were designed with: German, but
    // "Ende" without its access key.
    for (const CaptionCase& c : kCaptions) {
        // Captions, unlike slots, are not empty in a fresh catalog. For cmdEnde the expected text
        // is "Ende" before any load and "&Ende" after a German one, so this row can tell the two
        // states apart while the other German captions cannot.
        const std::string design = c.caption == &CatalogCaptions::cmdEnde ? "Ende" : c.texts.de;
        EXPECT_EQ(catalog.captions.*c.caption, lang == Lang::None ? design : c.texts.For(lang)) << c.name;
    }
    // The arrays come last because the size check inside can end the whole function, and by then
    // the slots and captions have already been compared.
    for (const ArrayCase& c : kArrays) {
        const auto actual = c.get(catalog);
        // Stops at a wrong size, since the loop below runs over the catalog's array and would
        // otherwise read past the end of a shorter list of expected entries. The arrays after this
        // one are then not compared in this call.
        ASSERT_EQ(actual.size(), c.entries.size()) << c.name;
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_EQ(actual[i], c.entries[i].For(lang)) << c.name << "(" << i << ")";
    }
}

// A load must replace everything an earlier one wrote. If the English filler skipped a slot, the
// sequence De, En would leave the German text standing there and fail, while En alone would show
// only an empty slot.
TEST(CatalogLoad, LastLoadDeterminesEveryText)
{
    // The empty sequence checks the contents of a new catalog. Both orders of two languages are
    // listed because each filler could forget a different text. En twice catches a filler that
    // appends to a text instead of assigning it, which a single load cannot show.
    const std::vector<std::vector<Lang>> sequences = {
        {},
        {Lang::De},
        {Lang::En},
        {Lang::De, Lang::En},
        {Lang::En, Lang::De},
        {Lang::En, Lang::En},
    };
    for (const auto& sequence : sequences) {
        Catalog catalog;
        // Collects the languages in load order, so De followed by En is reported as "loads: de en
        // ".
        std::string trace;
        for (Lang lang : sequence) {
            Load(catalog, lang);
            trace += std::string(Name(lang)) + " ";
        }
        // Set after the loads so that the finished list is in the message; it is attached to
        // failures until the end of this round.
        SCOPED_TRACE("loads: " + trace);
        // The empty sequence is tested first because back() on an empty vector is undefined.
        ExpectLanguage(catalog, sequence.empty() ? Lang::None : sequence.back());
    }
}

// Loads the same language twice, so that the build settings are the only thing that differs
// between the two loads.
TEST(CatalogLoad, AboutTextFollowsTheBuildOfTheLatestLoad)
{
    // Every field differs from kBuild, so a value left over from the first load cannot pass for
    // one of the second.
    const BuildSettings other{"9.9.9", "(c) 1999 Someone Else", "Dr. Erika Muster", "Dr. Jane Roe"};
    for (Lang lang : {Lang::De, Lang::En}) {
        SCOPED_TRACE(Name(lang));
        Catalog catalog;
        Load(catalog, lang, kBuild);
        Load(catalog, lang, other);
        // ExpectLanguage would not do here, as it compares the about text with kBuild.
        ExpectAboutText(catalog.msgAboutText, lang, other);
        EXPECT_EQ(catalog.msgAboutText.find(kBuild.copyright), std::string::npos);
    }
}

// Messages are assembled around a path or station name, so the blanks at the edges matter.
TEST(CatalogLoad, MessagePiecesJoinAroundInsertedNames)
{
    // The expected sentences are written out in full, joined around a sample name, so a lost or
    // doubled blank shows up as a wrong sentence.
    struct Case {
        Lang lang;
        const char* noReports;
        const char* overwrite;
    };
    // In German "Leider keine Meldungen von " + "Berlin" + " vorhanden." must give the first text.
    // The file name goes in front of the overwrite prompt, which therefore has to begin with a
    // blank.
    const Case cases[] = {
        {Lang::De, "Leider keine Meldungen von Berlin vorhanden.",
         "C:\\Daten\\syn.txt existiert bereits. Soll es überschrieben werden?"},
        {Lang::En, "No reports from Berlin available.", "C:\\Daten\\syn.txt already exists. Replace it?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.lang));
        Catalog catalog;
        Load(catalog, c.lang);
        EXPECT_EQ(catalog.msgNoReportsFrom + "Berlin" + catalog.msgAvailableSuffix, c.noReports);
        EXPECT_EQ("C:\\Daten\\syn.txt" + catalog.msgOverwritePrompt, c.overwrite);
        // The first column title carries a blank at its end in both languages, the same one that
        // the ColumnTitle rows in kArrays expect.
        EXPECT_EQ(catalog.ColumnTitle[0].back(), ' ');
    }
}

// Codes share a text exactly when they belong to the same group; all other codes differ.
TEST(WeatherText, CodesShareATextOnlyWithinTheirGroup)
{
    // Lists only the codes that share a text with another code. A code that appears in no group
    // must have a text of its own.
    struct Case {
        Lang lang;
        std::vector<std::vector<int>> groups;
    };
    // The two languages split the codes differently. English uses one text for 36 and 38 and
    // another for 37 and 39, where German keeps all four apart; German joins pairs such as 60 and
    // 61, where English tells intermittent from continuous. These lists and the WeatherText rows
    // in kArrays describe the same texts and must be changed together.
    const Case cases[] = {
        {Lang::De,
         {{0, 1, 2, 3}, {6, 7},   {11, 12}, {14, 15, 16}, {20, 24}, {30, 31, 32}, {33, 34, 35},
          {42, 43, 44, 45, 46, 47}, {48, 49}, {50, 51}, {52, 53}, {54, 55}, {56, 57}, {58, 59},
          {60, 61}, {62, 63}, {64, 65}, {66, 67}, {68, 69}, {70, 71}, {72, 73}, {74, 75},
          {83, 84}, {91, 93}, {92, 94}}},
        {Lang::En,
         {{0, 1, 2, 3}, {6, 7}, {14, 15, 16}, {30, 31, 32}, {33, 34, 35}, {36, 38}, {37, 39},
          {91, 92, 93, 94}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.lang));
        Catalog catalog;
        Load(catalog, c.lang);
        // One group number for each weather code. The codes in the lists index this vector without
        // a range check, so they must be smaller than the size of WeatherText.
        std::vector<int> group(catalog.WeatherText.size());
        // Gives each code a negative number of its own to start with: 0 gets -1, 5 gets -6, 99
        // gets -100. These equal neither one another nor a group index, which is 0 or more, so a
        // code in no group matches no other code.
        for (std::size_t ww = 0; ww < group.size(); ++ww)
            group[ww] = -1 - static_cast<int>(ww);
        // Codes in a list take the index of that list; German 20 and 24 both get 4. The lists of a
        // language must not overlap, because a code named twice would keep only the later index.
        for (std::size_t g = 0; g < c.groups.size(); ++g)
            for (int ww : c.groups[g])
                group[ww] = static_cast<int>(g);
        // Compares each pair once, as b starts behind a. Setting two truth values against each
        // other tests both directions: two codes of one group with different texts fail, and so do
        // two codes of different groups with the same text.
        for (std::size_t a = 0; a < group.size(); ++a)
            for (std::size_t b = a + 1; b < group.size(); ++b)
                EXPECT_EQ(catalog.WeatherText[a] == catalog.WeatherText[b], group[a] == group[b])
                    << "ww " << a << " \"" << catalog.WeatherText[a] << "\" vs ww " << b << " \""
                    << catalog.WeatherText[b] << "\"";
    }
}

// Besides the return value this checks the state of the catalog: a refused code must leave every
// text of the earlier load in place.
TEST(CatalogLoadForLanguage, OnlyExactLowerCaseCodesLoad)
{
    // In rows with loaded set to false, after repeats before; in the others it is the language of
    // the code.
    struct Case {
        const char* code;
        Lang before;
        bool loaded;
        Lang after;
    };
    // The accepted codes start from another state than the one they lead to, so a call that
    // reported success without loading would be noticed. "DE" and "EN" show that case counts, and
    // "de " shows that a trailing blank is not trimmed off.
    const Case cases[] = {
        {"de", Lang::None, true, Lang::De},  {"en", Lang::De, true, Lang::En},
        {"de", Lang::En, true, Lang::De},    {"fr", Lang::None, false, Lang::None},
        {"DE", Lang::None, false, Lang::None}, {"EN", Lang::De, false, Lang::De},
        {"", Lang::En, false, Lang::En},     {"de ", Lang::En, false, Lang::En},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("code \"") + c.code + "\" after " + Name(c.before));
        Catalog catalog;
        Load(catalog, c.before);
        EXPECT_EQ(CatalogLoadForLanguage(catalog, c.code, kBuild), c.loaded);
        ExpectLanguage(catalog, c.after);
    }
}

} // namespace
} // namespace brisowell
