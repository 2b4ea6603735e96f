/*
 * Checks the steps that turn a chosen observation time into a download: the remote and local file
 * names, the parsed address and the proxy choice. The time travels as separate texts for year,
 * month, day and hour, which both name functions take. Unusable input gives an empty optional, so
 * callers have to test the result before reading it. The time itself comes either from the command
 * line or from the latest main hour before a given moment.
 */
#include "core/download/fetch_request.h"

#include <gtest/gtest.h>

using namespace brisowell;

TEST(FetchRequest, FileNameFromTheLists)
{
    EXPECT_EQ(FetchFileName("2007", "01", "18", "12"), "07011812_syn.wmo");
    EXPECT_EQ(FetchFileName("2026", "02", "31", "21"), "26023121_syn.wmo"); // a day the month lacks is kept
}

// The stem comes from the observation time, never from the remote name. Only the ending is taken
// over, and only for .bufr and .bin, in lower case. Everything else is stored as .wmo.
TEST(FetchRequest, LocalNameKeepsTheKindOfABufrFile)
{
    struct Case {
        const char* why;
        const char* remote;
        const char* local;
    };
    const Case cases[] = {
        {"a bulletin file", "07011812_syn.wmo", "07011812_syn.wmo"},
        {"any other extension: the bulletin name", "sy1812.txt", "07011812_syn.wmo"},
        {"no extension", "latest", "07011812_syn.wmo"},
        {"BUFR", "synop_07011812.bufr", "07011812_syn.bufr"},
        {"the German service's .bin, any case", "Z__C_EDZW_2007011812.BIN", "07011812_syn.bin"},
        {"a dot in a folder of the name is no extension", "2007.01/sy1812", "07011812_syn.wmo"},
        {"a compressed BUFR file is no BUFR file yet", "x.bufr.bz2", "07011812_syn.wmo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalFileName(c.remote, "2007", "01", "18", "12"), c.local) << c.why;
}

TEST(FetchRequest, RemoteNamePattern)
{
    struct Case {
        const char* why;
        const char* pattern;
        const char* name; // nullptr: unusable
    };
    // Replacement goes on after a brace that opens no known placeholder. In "{X}{YY{MM}" the parts
    // "{X}" and "{YY" are copied, and "{MM}" still becomes 01.
    const Case cases[] = {
        {"the default is the local name", "{YY}{MM}{DD}{HH}_syn.wmo", "07011812_syn.wmo"},
        {"an archive of hourly collections", "{YY}{MM}{DD}{HH}.syn", "07011812.syn"},
        {"four-digit year and a month folder", "{YYYY}{MM}/sy{DD}{HH}.txt", "200701/sy1812.txt"},
        {"placeholders may repeat", "{HH}-{HH}", "12-12"},
        {"unknown and unclosed braces are copied", "{X}{YY{MM}", "{X}{YY01"},
        {"letters alone are no placeholders", "YYMMDDHH.syn", "YYMMDDHH.syn"},
        {"empty", "", nullptr},
        {"a blank would reach the request", "{YY} x", nullptr},
        {"a query would cut the path", "{YY}?a=b", nullptr},
        {"climbing out of the folder", "../{YY}", nullptr},
        {"climbing out with percent-encoded dots", "%2e%2e/{YY}", nullptr},
        {"percent-encoded dots in either case", "%2E%2e/{YY}", nullptr},
        {"a percent-encoded backslash", "a%5c{YY}", nullptr},
        {"a percent-encoded blank", "a%20{YY}", nullptr},
        {"a percent sign without two hex digits is a character", "{YY}%zz%", "07%zz%"},
        {"an encoded letter is harmless", "%41{YY}", "%4107"},
        {"a control character", "{YY}\r\nX: y", nullptr},
    };
    for (const Case& c : cases) {
        const auto name = RemoteFileName(c.pattern, "2007", "01", "18", "12");
        // A null name in the table means the pattern must be refused. The ASSERT keeps an empty
        // result from being dereferenced on the next line.
        if (c.name) {
            ASSERT_TRUE(name) << c.why;
            EXPECT_EQ(*name, c.name) << c.why;
        } else {
            EXPECT_FALSE(name) << c.why;
        }
    }
}

TEST(FetchRequest, Addresses)
{
    struct Case {
        const char* address;
        const char* scheme;
        const char* host;
        int port;
        const char* target;
    };
    // The scheme is returned in lower case and decides the port when none is given: 80 for http,
    // 443 for https. An address without a path gets the target "/", so a request has something to
    // ask for.
    const Case cases[] = {
        {"http://example.org/weather/data1/surface/syn/07011812_syn.wmo", "http", "example.org", 80,
         "/weather/data1/surface/syn/07011812_syn.wmo"},
        {"http://example.org", "http", "example.org", 80, "/"},
        {"https://example.org/a", "https", "example.org", 443, "/a"},
        {"HTTPS://example.org:8443/a", "https", "example.org", 8443, "/a"},
        {"http://127.0.0.1:8123/syn/x.wmo", "http", "127.0.0.1", 8123, "/syn/x.wmo"},
    };
    for (const auto& c : cases) {
        const auto a = ParseFetchAddress(c.address);
        ASSERT_TRUE(a) << c.address;
        EXPECT_EQ(a->scheme, c.scheme);
        EXPECT_EQ(a->host, c.host);
        EXPECT_EQ(a->port, c.port);
        EXPECT_EQ(a->target, c.target);
    }
    // Ports 0 and 65536 lie just outside the accepted range of 1 to 65535. A port with a letter,
    // an empty port after the colon and a user name before the host are refused too, not skipped.
    const char* badAddresses[] = {
        "", "http://", "http:///x", "http://bad host/x", "http://host:/x", "http://host:0/x",
        "http://host:65536/x", "http://host:8o/x", "http://h\xc3\xb6st/x", "http://a\r\nX: y/",
        "ftp://example.org/x", "example.org/x", "http://user@example.org/x", "file:///etc/passwd",
    };
    for (const char* a : badAddresses)
        EXPECT_FALSE(ParseFetchAddress(a)) << a;
}

TEST(FetchRequest, ProxyChoice)
{
    // Switched off is a valid choice: the result is present with useProxy false. An empty result
    // is kept for a proxy that is switched on with an unusable name or port.
    EXPECT_FALSE(ChooseProxy(false, "", 0)->useProxy); // off: whatever the fields hold
    const auto on = ChooseProxy(true, "proxy.local", 8080);
    ASSERT_TRUE(on);
    EXPECT_TRUE(on->useProxy);
    EXPECT_EQ(on->host, "proxy.local");
    EXPECT_EQ(on->port, 8080);
    EXPECT_FALSE(ChooseProxy(true, "", 8080));      // on, no name
    EXPECT_FALSE(ChooseProxy(true, "proxy", 0));    // on, no port
    EXPECT_FALSE(ChooseProxy(true, "pr oxy", 80));
    EXPECT_FALSE(ChooseProxy(true, "proxy", 70000));

    const auto text = ProxyFromText("127.0.0.1:3128");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->host, "127.0.0.1");
    EXPECT_EQ(text->port, 3128);
    // Both halves are required in the text form; neither the name nor the port has a default.
    for (const char* bad : {"", "proxy", "proxy:", ":3128", "proxy:x", "proxy:0"})
        EXPECT_FALSE(ProxyFromText(bad)) << bad;
}

// The time is rounded down to 0, 6, 12 or 18 hours, never to the nearest: 5:59 gives 0 and 17:59
// gives 12. Minutes and seconds, such as the 7 seconds passed here, are dropped.
TEST(FetchRequest, LatestMainHourNeverLiesAhead)
{
    struct Case {
        int hour, minute;
        int expectedDay, expectedHour;
    };
    // 15 January 2024.
    const Case cases[] = {
        {0, 0, 15, 0}, {5, 59, 15, 0}, {6, 0, 15, 6}, {11, 30, 15, 6}, {12, 0, 15, 12}, {17, 59, 15, 12},
        {18, 0, 15, 18}, {23, 59, 15, 18},
    };
    for (const Case& c : cases) {
        const DateTime latest = LatestMainHour(DateTime::FromParts(2024, 1, 15, c.hour, c.minute, 7));
        EXPECT_EQ(latest, DateTime::FromParts(2024, 1, c.expectedDay, c.expectedHour, 0, 0))
            << c.hour << ":" << c.minute;
    }
    const ObservationTexts t = ObservationTextsOf(DateTime::FromParts(2024, 1, 5, 6, 0, 0));
    // The parts are padded with zeros, as the file names need them: 5 January, 6 hours, gives "05"
    // and "06".
    EXPECT_EQ(t.year + t.month + t.day + t.hour, "2024010506");
}

// The text is exactly eight digits, two each for year, month, day and hour, with 24 read as 2024.
// Unlike FetchFileName, which keeps 31 February as given, this checks the day against the month
// and the leap year.
TEST(FetchRequest, ObservationTimeFromTheCommandLine)
{
    const auto t = ObservationFromText("24011512");
    ASSERT_TRUE(t);
    EXPECT_EQ(FetchFileName(t->year, t->month, t->day, t->hour), "24011512_syn.wmo");
    EXPECT_EQ(t->year, "2024");
    // Only real dates: the archive has no file of 31 February to fetch, nor of 29 February
    // in a common year.
    ASSERT_TRUE(ObservationFromText("24022912"));
    for (const char* bad : {"", "2401151", "240115120", "24131512", "24001512", "24013212", "24011524",
                            "2401x512", "-4011512", "26023100", "25022912", "24043112"})
        EXPECT_FALSE(ObservationFromText(bad)) << bad;
}
