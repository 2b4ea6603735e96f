/*
 * Supplies the English wording of the program by filling a Catalog handed in by the caller.
 * CatalogLoad assigns messages, titles and code tables, calls Captions for the menu and button
 * texts and fetches five more groups through functions looked up in this namespace. Two messages
 * are copied from the captions, so those must be stored first. Tables for weather codes are laid
 * out by code figure and have the same number of entries as their German counterparts, which lets
 * one figure select the matching text in either language.
 */
#include "core/presentation/catalog.h"

namespace brisowell::modMetdic_en {

void CatalogLoad(Catalog& catalog, const BuildSettings& build)
{
    // Starts in lower case: the about box shows it right below the program's name.
    catalog.msgAboutText = "is suited for downloading and offline transcription of synoptic "
                           "meteorological data (FM12) from the internet.\r\n\r\n"
                           "Author: " + build.copyright + "\r\n"
                           "Many thanks to " + build.adviserEn +
                           " for the professionally given advice.";
    catalog.msgNumCopies = "Copies";
    catalog.msgPrinterDriver = "Driver";
    catalog.msgQuality = "Quality";
    // Must precede the two lines below, which read their texts out of catalog.captions; in the
    // reverse order they would copy whatever the catalog held before, such as the German words.
    catalog.captions = Captions();
    // Shares the wording of the dialog button, "Cancel", instead of repeating it. Rewording
    // fetchCancel in Captions changes both at the next load.
    catalog.msgAbort = catalog.captions.fetchCancel;
    catalog.msgFetchData = catalog.captions.cmdFetch;
    catalog.msgLocalPath = "Data folder";
    catalog.msgGeneral = "General";
    catalog.msgUseProxy = "Use a proxy";
    catalog.msgReopenLastFile = "Reopen the last file at start-up";
    catalog.msgConnecting = "Connecting…";
    catalog.msgConnected = "Connected";
    catalog.msgReceiving = "Receiving data…";
    catalog.msgOpenFile = "Open file";
    // The blanks at the edges join these texts to the path or name inserted between them.
    catalog.msgOverwritePrompt = " already exists. Replace it?";
    catalog.msgTransferAborted = "Download stopped";
    // With msgAvailableSuffix it forms one sentence around a name: "No reports from X available."
    // English and German both put the name in the middle, so the two halves fit either language.
    catalog.msgNoReportsFrom = "No reports from ";
    catalog.msgAvailableSuffix = " available.";
    catalog.msgNoReportsForTermin = "The server has no reports of this date and time";
    catalog.msgNotReported = "n.r.";
    catalog.TendencyRising = "/";
    catalog.TendencySteady = "-";
    // One backslash in memory, written as two in the source. Rising, steady and falling are each a
    // single character.
    catalog.TendencyFalling = "\\";
    // This call and the four after it rely on name lookup starting in modMetdic_en. Moving the
    // lines out of the namespace would change which functions they reach.
    catalog.download = DownloadTexts();
    catalog.options = OptionsTexts();
    catalog.faults = FaultTexts();
    catalog.tools = ToolTexts();
    catalog.windows = WindowTexts();

    catalog.msgCoastlineIncomplete = "The coastline file could not be read completely:";
    catalog.msgCoastlineMissing = "The map shows the stations without the missing coastlines.";
    catalog.titleOptions = "Options";
    catalog.titlePrint = "Print";
    catalog.titleMap = "Map";
    catalog.tipMapCopy = "Copies the map section to the clipboard";
    catalog.msgNoDataLoaded = "No data loaded yet, or no file open";
    // Names the captions the user has to find: "File" and "Open…" from mnuDatei and mnuOpen,
    // “Fetch data” from cmdFetch. The text is typed out, not built from them, so a renamed caption
    // or another shortcut has to be carried over by hand. The curly quotation marks need no
    // escaping.
    catalog.msgFirstStart = "No reports loaded yet.\n\nFile → Open… (Ctrl+O) opens a bulletin or BUFR file; "
                            "“Fetch data” downloads the reports of one observation time from the archive.";
    catalog.msgQuitWhileDownloading = "A download is still running. Quit anyway?";
    // Goes before a number and msgDays after it, as in "Delete old files automatically after 30
    // days".
    catalog.msgDeleteOldFiles = "Delete old files automatically after";
    catalog.msgDays = "days";
    // The letters stand for two digits each of year, month, day and hour, so 24022912_syn.wmo is
    // 29 February of year 24 at hour 12. The hour runs from 00 to 23; midnight is 00 of the new
    // day, and 24 is not valid. Only the letters of the pattern are translated, "_syn.wmo" is part
    // of the file name.
    catalog.msgBadBulletinName = "%1 is not a bulletin file with a valid name: the name must be YYMMDDHH_syn.wmo, "
                                 "with a date that exists and an hour from 00 to 23.";

    // Binds to the member inside catalog, so the assignments below need no copy back at the end.
    // The same form is used for catalog.exporting.
    CatalogHistory& h = catalog.history;
    // A language code, not a text for display. It must differ between the loaders, and is easily
    // missed when this block is copied for another language.
    h.languageCode = "en";
    h.mnuHistory = "History…";
    // The preposition belongs to the text, not to the value for %1: German reads "Verlauf %1"
    // without one. The inserted value can so stay the same in both languages.
    h.title = "History of %1";
    h.from = "From";
    h.to = "To";
    h.cmdFolder = "Folder…";
    h.cmdShow = "Show";
    h.cmdSavePicture = "Save picture…";
    // ";;" divides the two filters for a Qt file dialog, and the patterns in parentheses decide
    // which files match. A translator may change the descriptions but not these parts.
    h.filterPicture = "PNG image (*.png);;SVG image (*.svg)";
    h.cmdCopy = "Copy";
    h.cmdPrint = "Print…";
    h.cmdClose = "Close";
    h.temperature = "Temperature (°C)";
    h.dewPoint = "Dew point (°C)";
    h.pressure = "Pressure (hPa)";
    h.windSpeed = "Wind (m/s)";
    h.gust = "Gusts (m/s)";
    h.precipitation = "Precipitation (mm)";
    h.cloudCover = "Cloud cover (oktas)";
    // The unit by itself, while cloudCover carries it inside its title. Both say "oktas" and
    // should be changed together.
    h.unitOktas = "oktas";
    h.msgNoFiles = "The folder %1 holds no bulletin files in the chosen range.";
    h.msgNoReports = "The files of the range hold no report of station %1.";
    h.msgFilesUnread = "%1 files could not be read.";
    // Repeats catalog.msgTrace; h.calm repeats catalog.msgCalm, and h.variable the last wind
    // direction. The fields are independent, so a new word must be set twice.
    h.trace = "trace";
    h.calm = "calm";
    h.variable = "variable";
    // Twelve titles that must keep the order of the German list, because the position ties a title
    // to its column. The last two, "Reports" and "Notes", have no unit.
    h.dailyTitle = {"Day", "Max. temp. (°C)", "Min. temp. (°C)", "Mean temp. (°C)", "Precipitation (mm)",
                    "Sunshine (h)", "Snow 06 UTC (cm)", "Highest gust (m/s)", "Mean wind (m/s)",
                    "Mean pressure (hPa)", "Reports", "Notes"};
    catalog.msgMapStationModel = "Station model";
    catalog.msgMapAvoidOverlaps = "Avoid overlaps";
    catalog.msgMapLegend = "Legend";
    catalog.msgLegendRising = "rising";
    catalog.msgLegendSteady = "steady";
    catalog.msgLegendFalling = "falling";
    // The third line explains the three-digit pressure by example: 1013.2 hPa is 10132 tenths, of
    // which the last three digits, 132, are kept. Numbers are written with a point here and with a
    // comma in the German legend.
    catalog.MapLegendModel = {
        "T  temperature (°C)",
        "Td  dew point (°C)",
        "PPP  pressure: 1013.2 hPa → 132",
        "+1.2 hPa  pressure change over 3 hours",
        "Wind: half barb 5 kn, barb 10 kn, pennant 50 kn",
        "Circle: total cloud cover in eighths",
    };
    // A dew point above the temperature would mean a relative humidity over 100 %, as with 12 °C
    // against 10 °C. The figure -99 is quoted literally and must match the one shown for such a
    // report.
    catalog.msgLegendHumidityImpossible = "-99: dew point above the temperature";
    catalog.msgLegendPressure = "Sea-level pressure (hPa)";
    // The mark in parentheses stays German on purpose of matching: both catalogs quote the same
    // "(Bergst.)", and the explanation after the colon is what differs.
    catalog.msgLegendMountainPressure = "(Bergst.): station pressure of a mountain station";
    catalog.msgLegendTendency = "Pressure change over 3 hours";
    catalog.msgLegendWind = "Mean wind speed (m/s)";
    catalog.msgLegendGust = "Gusts (m/s)";
    // Uses %2 alone, because the English cover texts already contain the eighths: entry 3 gives
    // "Total cloud cover: 3/8ths". The German text needs %1 as well, since three of its
    // descriptions are the same word.
    catalog.msgLegendCloudCover = "Total cloud cover: %2";
    catalog.msgLegendPrecipitation = "Precipitation (mm)";
    // Describes a fallback chain in the order in which the amounts are tried. If the choice of
    // amount changes, this line has to change too.
    catalog.msgLegendPrecipitationSources = "from section 1, else section 3, else 24 hours";
    catalog.msgLegendPrecipitationTrace = "<0.1: trace";
    catalog.msgLegendSnow = "Snow depth (cm)";
    catalog.msgLegendSnowTrace = "<1: less than 1 cm";
    catalog.msgLegendMore = "… %1 more";
    // Figures 0 to 8 by position. Entries 0 to 3 are the rising group, 4 is steady, and 5 to 8
    // mirror the first group: 1 "rising, then steady or rising more slowly" has its opposite at 6.
    // Checking the pairs five apart reveals a misplaced line.
    catalog.TendencyText = {
        "rising, then falling",
        "rising, then steady or rising more slowly",
        "rising",
        "falling or steady, then rising, or rising more quickly",
        "steady",
        "falling, then rising",
        "falling, then steady or falling more slowly",
        "falling",
        "steady or rising, then falling, or falling more quickly",
    };

    // "Weather Station " keeps its trailing blank; "- " lets a title wrap in the grid header.
    catalog.ColumnTitle = {
        "Weather Station ",
        "Temperature (°C)",
        "Clouds lower bound in Feet",
        "Present weather",
        "Relative Humidity (%)",
        "Wind- direction",
        "Windspeed m/s / Beaufort",
        "Gusts m/s / Beaufort",
        "Visibility (km)",
        "Air pressure (mb), change",
        "Snow- height (cm)",
        "Level (m)",
    };
    // Twenty titles, running parallel to the German list and to the column entries in Captions:
    // four for number, country and position, eight for measured values, four for clouds, four for
    // past weather and ground. "Station pressure" is the value at station height and needs its own
    // name beside the sea-level pressure.
    catalog.ExtraColumnTitle = {"WMO number", "Country", "Latitude (°)", "Longitude (°)",
                                "Precip. section 1", "Precip. section 3", "Precipitation 24 h (mm)", "Max. temp. (°C)", "Min. temp. (°C)", "Station pressure (hPa)", "Sunshine prev. day (h)", "Sunshine last hour (h)",
                                "Low clouds (CL)", "Middle clouds (CM)", "High clouds (CH)", "Cloud layers",
                                "Past weather W1", "Past weather W2", "State of ground", "Ground minimum (°C)"};
    // Position is the CL figure, 0 to 9. Latin genus and species names are kept as in German, so
    // the two tables can be compared line by line. Figures 6 and 7 both contain "fractus"; the
    // addition "of bad weather" is what separates 7 from 6.
    catalog.CloudLowText = {"no low clouds", "Cumulus humilis or fractus (fair weather)",
                            "Cumulus mediocris or congestus", "Cumulonimbus calvus", "Stratocumulus cumulogenitus",
                            "Stratocumulus", "Stratus nebulosus or fractus",
                            "Stratus fractus or Cumulus fractus of bad weather",
                            "Cumulus and Stratocumulus at different levels", "Cumulonimbus capillatus"};
    catalog.CloudMiddleText = {"no middle clouds", "Altostratus translucidus", "Altostratus opacus or Nimbostratus",
                               "Altocumulus translucidus at one level", "Patches of Altocumulus translucidus, changing",
                               "Altocumulus in bands, spreading", "Altocumulus cumulogenitus",
                               "Altocumulus in two or more layers or with Altostratus",
                               "Altocumulus castellanus or floccus", "Altocumulus of a chaotic sky"};
    // Figures 5 and 6 are told apart only by "below" and "above" 45°, and 7 and 8 by whether the
    // whole sky is covered.
    catalog.CloudHighText = {"no high clouds", "Cirrus fibratus", "Cirrus spissatus, castellanus or floccus",
                             "Cirrus spissatus cumulonimbogenitus", "Cirrus uncinus or fibratus, spreading",
                             "Cirrus and Cirrostratus, spreading, below 45°",
                             "Cirrus and Cirrostratus, spreading, above 45°", "Cirrostratus covering the whole sky",
                             "Cirrostratus not covering the whole sky", "Cirrocumulus alone"};
    catalog.PastWeatherText = {"half cloud or less", "variable cloud", "more than half cloud",
                               "sandstorm, duststorm or blowing snow", "fog or thick haze", "drizzle", "rain",
                               "snow, or rain and snow", "showers", "thunderstorm"};
    // Not a rewording of PastWeatherText but a separate code: figure 2 is "more than half cloud"
    // there and blowing phenomena here, figure 4 is fog there and precipitation here. The station
    // type has to be known before a table is chosen.
    catalog.PastWeatherAutomaticText = {"no significant weather", "visibility reduced",
                                        "blowing phenomena, visibility reduced", "fog", "precipitation", "drizzle",
                                        "rain", "snow or ice pellets", "showers or intermittent precipitation",
                                        "thunderstorm"};
    catalog.GroundText = {"dry", "moist", "wet (standing water)", "flooded", "frozen", "glaze",
                          "loose dry dust or sand, not covering completely", "thin cover of dust or sand",
                          "moderate or thick cover of dust or sand", "extremely dry with cracks"};
    // Applies to ground with snow or ice and shares the figures 0 to 9 with GroundText. Figure 1
    // is "moist" there and a partial cover of compact or wet snow here, so a figure looked up in
    // the wrong table still yields a plausible text.
    catalog.GroundSnowText = {"predominantly ice", "compact or wet snow, less than half",
                              "compact or wet snow, at least half, not complete",
                              "even layer of compact or wet snow", "uneven layer of compact or wet snow",
                              "loose dry snow, less than half", "loose dry snow, at least half, not complete",
                              "even layer of loose dry snow", "uneven layer of loose dry snow",
                              "snow covering the ground completely, deep drifts"};
    catalog.msgTrace = "trace";
    catalog.msgRowsShown = "%1 of %2 rows";
    // Four steps from coarse to fine; the position stands for the step, so the order must not be
    // changed for the sake of wording.
    catalog.QualityText = {"draft", "low", "medium", "high"};
    // Feet, converted from the metre ranges of cloud base code h.
    catalog.CloudBaseText = {
        "0 - 166",        "167 - 333",   "334 - 666",      "667 to < 1000",
        "1000 to < 2000", "2000 - 3333", "3334 to < 5000", "5000 - 6666",
        "6667 - 8333",    "8334 or higher",
    };
    // Oktas 0..8, 9 = sky obscured.
    catalog.CloudCoverText = {
        "clear",  "1/8th",  "2/8ths", "3/8ths",   "4/8ths",
        "5/8ths", "6/8ths", "7/8ths", "overcast", "sky obscured",
    };
    // Positions 0 to 7 go clockwise from north, 45° apart, so 270° divided by 45 gives 6, "West".
    // Position 8, "variable", is not a bearing and has to be chosen separately.
    catalog.WindDirText = {"North",      "North east", "East",       "South east", "South",
                           "South west", "West",       "North west", "variable"};
    // Present weather by code figure ww; several codes share one text on purpose.
    catalog.msgCalm = "calm";
    catalog.msgSnowNotContinuous = "not continuous";
    catalog.msgSnowNotMeasurable = "not measurable";
    // Position 1 holds the first worded finding, position 4 the last. Reordering would attach the
    // wrong reason to a report without a compile error.
    catalog.ReportCheckText = {"", "group not of five characters", "groups out of order", "station number written twice", "indicator contradicts the groups"};
    // Present weather of automatic stations (ix 7) by code figure wawa; reserved codes empty.
    catalog.WeatherTextAutomatic = {
        "", // 0
        "", // 1
        "", // 2
        "", // 3
        "haze or smoke", // 4
        "haze or smoke, visibility below 1 km", // 5
        "", // 6
        "", // 7
        "", // 8
        "", // 9
        "mist", // 10
        "diamond dust", // 11
        "distant lightning", // 12
        "", // 13
        "", // 14
        "", // 15
        "", // 16
        "", // 17
        "squalls", // 18
        "", // 19
        "past fog", // 20
        "past precipitation", // 21
        "past drizzle or snow grains", // 22
        "past rain", // 23
        "past snow", // 24
        "past freezing drizzle or rain", // 25
        "past thunderstorm", // 26
        "blowing snow or sand", // 27
        "blowing snow or sand, visibility 1 km or more", // 28
        "blowing snow or sand, visibility below 1 km", // 29
        "fog", // 30
        "fog in patches", // 31
        "fog, thinning", // 32
        "fog, unchanged", // 33
        "fog, thickening", // 34
        "fog depositing rime", // 35
        "", // 36
        "", // 37
        "", // 38
        "", // 39
        "precipitation", // 40
        "light or moderate precipitation", // 41
        "heavy precipitation", // 42
        "light or moderate liquid precipitation", // 43
        "heavy liquid precipitation", // 44
        "light or moderate solid precipitation", // 45
        "heavy solid precipitation", // 46
        "light or moderate freezing precipitation", // 47
        "heavy freezing precipitation", // 48
        "", // 49
        "drizzle", // 50
        "light drizzle", // 51
        "moderate drizzle", // 52
        "heavy drizzle", // 53
        "light freezing drizzle", // 54
        "moderate freezing drizzle", // 55
        "heavy freezing drizzle", // 56
        "light drizzle and rain", // 57
        "moderate or heavy drizzle and rain", // 58
        "", // 59
        "rain", // 60
        "light rain", // 61
        "moderate rain", // 62
        "heavy rain", // 63
        "light freezing rain", // 64
        "moderate freezing rain", // 65
        "heavy freezing rain", // 66
        "light rain and snow", // 67
        "moderate or heavy rain and snow", // 68
        "", // 69
        "snow", // 70
        "light snow", // 71
        "moderate snow", // 72
        "heavy snow", // 73
        "light ice pellets", // 74
        "moderate ice pellets", // 75
        "heavy ice pellets", // 76
        "snow grains", // 77
        "ice crystals", // 78
        "", // 79
        "showers", // 80
        "light rain showers", // 81
        "moderate rain showers", // 82
        "heavy rain showers", // 83
        "violent rain showers", // 84
        "light snow showers", // 85
        "moderate snow showers", // 86
        "heavy snow showers", // 87
        "", // 88
        "hail", // 89
        "thunderstorm", // 90
        "light or moderate thunderstorm, no precipitation", // 91
        "light or moderate thunderstorm with rain or snow showers", // 92
        "light or moderate thunderstorm with hail", // 93
        "heavy thunderstorm, no precipitation", // 94
        "heavy thunderstorm with rain or snow showers", // 95
        "heavy thunderstorm with hail", // 96
        "", // 97
        "", // 98
        "tornado", // 99
    };
    // Position is the figure ww, 0 to 99, and the empty entries keep the later ones in place.
    // English is finer than German for fog: 42 to 47 tell whether the sky is visible and how the
    // fog changes, while German has one word. It is coarser at 91 to 94, which share "thunderstorm
    // in past hour". The repeats are therefore not the same in both tables, and neither can be
    // derived from the other.
    catalog.WeatherText = {
        "", // 0
        "", // 1
        "", // 2
        "", // 3
        "smoke haze", // 4
        "haze", // 5
        "dust", // 6
        "dust", // 7
        "dust or sand whirls", // 8
        "dust or sand storm", // 9
        "mist", // 10
        "patches of shallow fog", // 11
        "continuous shallow fog", // 12
        "lightning visible, no thunder heard", // 13
        "precipitation", // 14
        "precipitation", // 15
        "precipitation", // 16
        "thunderstorm but no precipitation falling at station", // 17
        "squalls", // 18
        "funnel clouds", // 19
        "past drizzle", // 20
        "past rain", // 21
        "past snow", // 22
        "past rain and snow", // 23
        "past freezing rain", // 24
        "past rain showers", // 25
        "past snow showers", // 26
        "past hail showers", // 27
        "past fog", // 28
        "past thunderstorms", // 29
        "slight to moderate duststorm", // 30
        "slight to moderate duststorm", // 31
        "slight to moderate duststorm", // 32
        "severe duststorm", // 33
        "severe duststorm", // 34
        "severe duststorm", // 35
        "slight to moderate drifting snow", // 36
        "heavy drifting snow", // 37
        "slight to moderate drifting snow", // 38
        "heavy drifting snow", // 39
        "Fog at a distance", // 40
        "patches of fog", // 41
        "fog, sky visible, thinning", // 42
        "fog, sky not visible, thinning", // 43
        "fog, sky visible, no change", // 44
        "fog, sky not visible, no change", // 45
        "fog, sky visible, becoming thicker", // 46
        "fog, sky not visible, becoming thicker", // 47
        "fog, depositing rime, sky visible", // 48
        "fog, depositing rime, sky not visible", // 49
        "intermittent light drizzle", // 50
        "continuous light drizzle", // 51
        "intermittent moderate drizzle", // 52
        "continuous moderate drizzle", // 53
        "intermittent heavy drizzle", // 54
        "continuous heavy drizzle", // 55
        "light freezing drizzle", // 56
        "moderate to heavy freezing drizzle", // 57
        "light drizzle and rain", // 58
        "moderate to heavy drizzle and rain", // 59
        "intermittent light rain", // 60
        "continuous light rain", // 61
        "intermittent moderate rain", // 62
        "continuous moderate rain", // 63
        "intermittent heavy rain", // 64
        "continuous heavy rain", // 65
        "light freezing rain", // 66
        "moderate to heavy freezing rain", // 67
        "light rain and snow", // 68
        "moderate to heavy rain and snow", // 69
        "intermittent light snow", // 70
        "continuous light snow", // 71
        "intermittent moderate snow", // 72
        "continuous moderate snow", // 73
        "intermittent heavy snow", // 74
        "continuous heavy snow", // 75
        "diamond dust", // 76
        "snow grains", // 77
        "snow crystals", // 78
        "ice pellets", // 79
        "light rain showers", // 80
        "moderate to heavy rain showers", // 81
        "violent rain showers", // 82
        "light rain and snow showers", // 83
        "moderate to heavy rain and snow showers", // 84
        "light snow showers", // 85
        "moderate to heavy snow showers", // 86
        "light snow/ice pellet showers", // 87
        "moderate to heavy snow/ice pellet showers", // 88
        "light hail showers", // 89
        "moderate to heavy hail showers", // 90
        "thunderstorm in past hour", // 91
        "thunderstorm in past hour", // 92
        "thunderstorm in past hour", // 93
        "thunderstorm in past hour", // 94
        "light to moderate thunderstorm", // 95
        "light to moderate thunderstorm with hail", // 96
        "heavy thunderstorm", // 97
        "heavy thunderstorm with duststorm", // 98
        "heavy thunderstorm with hail", // 99
    };

    // Values for spreadsheets, as an English spreadsheet reads them: "12.5" and "," between fields.
    CatalogExport& x = catalog.exporting;
    // Must not equal csvSeparator. Here the point leaves the comma free for separating fields; in
    // German the roles are a comma for decimals and a semicolon between fields.
    x.decimalSeparator = ".";
    // Joining "Wind- direction" at its break would give "Winddirection", hence false, whereas the
    // German "Wind- richtung" is one word when joined.
    x.titleBreaksJoin = false;
    // Texts of this catalog contain the comma themselves, such as "fog, sky visible, thinning" or
    // the title "Air pressure (mb), change". In a CSV line such a text is one field only when it
    // is enclosed in quotation marks.
    x.csvSeparator = ",";
    x.dewPoint = "Dew point (°C)";
    x.windDirection = "Wind direction (°)";
    x.seaLevelPressure = "Sea-level pressure (hPa)";
    x.tendency = "Pressure change 3 h (hPa)";
    // The unit is filled in at %1, for example "Wind speed (m/s)", so a change of unit needs no
    // further title. The gust title takes it in the same way.
    x.windSpeed = "Wind speed (%1)";
    x.gust = "Gusts (%1)";
    x.precipitation1 = "Precip. section 1 (mm)";
    // Gives the hours an amount covers. Without them 5 mm over 6 hours and 5 mm over 12 hours
    // would look alike, and the same holds for the periods of the extreme temperatures.
    x.period1 = "Period section 1 (h)";
    x.precipitation3 = "Precip. section 3 (mm)";
    x.period3 = "Period section 3 (h)";
    x.maximumPeriod = "Max. temp. period (h)";
    x.minimumPeriod = "Min. temp. period (h)";
    // This title and the four after it head plain code figures. For past weather a figure depends
    // on the station type, as 4 is fog in one table and precipitation in the other, so the text
    // column remains the clearer reading.
    x.cloudLowCode = "CL (code figure)";
    x.cloudMiddleCode = "CM (code figure)";
    x.cloudHighCode = "CH (code figure)";
    x.pastWeather1Code = "W1 (code figure)";
    x.pastWeather2Code = "W2 (code figure)";
    x.titleExport = "Export table";
    x.exportFilter = "CSV files (*.csv)";
    // Takes the target as %1 and the cause as %2; the sentence is complete only with both.
    x.msgExportFailed = "Could not save the table as %1: %2";
}

// Sets the same fields as the German function, so switching the language leaves no caption from
// the other one behind. The result is a fresh object returned by value. An ampersand puts the
// access key on the letter after it, and the letters are chosen per language: "&File" uses F,
// "&Datei" D.
CatalogCaptions Captions()
{
    CatalogCaptions cap;
    cap.mnuDatei = "&File";
    cap.mnuOpen = "&Open…";
    cap.mnuPrint = "&Print…";
    cap.mnuExit = "&Exit";
    cap.mnuEdit = "&Edit";
    cap.mnuCopy = "&Copy to clipboard";
    cap.mnuCopyValues = "Copy &values";
    // X is used because E belongs to "&Exit"; with O and P for the other two, the four file
    // entries have different keys.
    cap.mnuExport = "E&xport…";
    cap.mnuSettings = "&Settings";
    cap.mnuOptions = "&Options…";
    cap.mnuLanguage = "&Language";
    cap.mnuEnglish = "&English";
    cap.mnuGerman = "&German";
    cap.mnuAbout = "A&bout";
    cap.cmdEnde = "&Exit";
    cap.cmdDisplay = "Show reports";
    cap.cmdGrafik = "Map";
    // CatalogLoad copies this into msgFetchData, but msgFirstStart repeats the words in its own
    // literal and has to be edited separately.
    cap.cmdFetch = "Fetch data";
    cap.cmdStop = "Stop";
    cap.Label5 = "Current time (UTC):";
    // The four labels run from year to hour, the same order as the digits in a bulletin name.
    cap.fetchLabel1 = "Year";
    cap.fetchLabel2 = "Month";
    cap.fetchLabel3 = "Day";
    cap.fetchLabel4 = "Hour";
    cap.fetchFrame1 = "Observation time (UTC)";
    cap.fetchOk = "OK";
    cap.fetchCancel = "Cancel";
    cap.mnuView = "&View";
    // Ten column entries with ten different access keys: S, C, L, P, E, R, U, O, W and G. Several
    // keys sit inside a word, as in "p&ressure", because the first letter is already taken.
    cap.mnuColumnStationNo = "WMO &station number column";
    cap.mnuColumnCountry = "&Country column";
    cap.mnuColumnPosition = "&Latitude and longitude columns";
    cap.mnuColumnPrecipitation = "&Precipitation columns";
    cap.mnuColumnExtremes = "&Extreme temperature columns";
    cap.mnuColumnPressure = "Station p&ressure column";
    cap.mnuColumnSunshine = "S&unshine columns";
    cap.mnuColumnClouds = "Cl&oud columns";
    cap.mnuColumnPastWeather = "Past &weather columns";
    cap.mnuColumnGround = "State of &ground columns";
    // Mentions the shortcut as plain text and does not define it, so another key for the filter
    // means editing this hint in both languages.
    cap.txtFilterHint = "Filter by station or number (Ctrl+F)";
    cap.errorLead = "The following error occurred:";
    return cap;
}

} // namespace brisowell::modMetdic_en
