#include "core/download/fetch_request.h"

#include <gtest/gtest.h>

using namespace brisowell;

TEST(FetchRequest, FileNameFromTheLists)
{
    EXPECT_EQ(FetchFileName("2007", "01", "18", "12"), "07011812_syn.wmo");
    EXPECT_EQ(FetchFileName("2026", "02", "31", "21"), "26023121_syn.wmo"); // a day the month lacks is kept
}

TEST(FetchRequest, DirectConnections)
{
    struct Case {
        const char* address;
        const char* host;
        int port;
        const char* target;
        const char* hostHeader;
    };
    const Case cases[] = {
        {"http://example.org/weather/data1/surface/syn/07011812_syn.wmo", "example.org", 80,
         "/weather/data1/surface/syn/07011812_syn.wmo", "example.org"},
        {"http://example.org", "example.org", 80, "/", "example.org"},
        {"http://127.0.0.1:8123/syn/x.wmo", "127.0.0.1", 8123, "/syn/x.wmo", "127.0.0.1:8123"},
        {"http://archive.example.org:80/a", "archive.example.org", 80, "/a", "archive.example.org:80"},
    };
    for (const auto& c : cases) {
        const auto t = ChooseConnection(c.address, false, "", 0);
        ASSERT_TRUE(t) << c.address;
        EXPECT_EQ(t->ConnectHost, c.host);
        EXPECT_EQ(t->port, c.port);
        EXPECT_EQ(t->RequestTarget, c.target);
        EXPECT_EQ(t->hostHeader, c.hostHeader);
    }
}

TEST(FetchRequest, ThroughTheProxyTheTargetIsTheWholeAddress)
{
    const auto t = ChooseConnection("http://example.org/syn/07011812_syn.wmo", true, "proxy.local", 8080);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ConnectHost, "proxy.local");
    EXPECT_EQ(t->port, 8080);
    EXPECT_EQ(t->RequestTarget, "http://example.org/syn/07011812_syn.wmo");
    EXPECT_EQ(t->hostHeader, "example.org");
}

TEST(FetchRequest, UnusableAddressesAndProxies)
{
    const char* badAddresses[] = {
        "", "http://", "http:///x", "http://bad host/x", "http://host:/x", "http://host:0/x",
        "http://host:65536/x", "http://host:8o/x", "http://h\xc3\xb6st/x", "http://a\r\nX: y/",
    };
    for (const char* a : badAddresses)
        EXPECT_FALSE(ChooseConnection(a, false, "", 0)) << a;
    EXPECT_FALSE(ChooseConnection("http://example.org/x", true, "", 8080));    // proxy on, no name
    EXPECT_FALSE(ChooseConnection("http://example.org/x", true, "proxy", 0));  // proxy on, no port
    EXPECT_FALSE(ChooseConnection("http://example.org/x", true, "pr oxy", 80));
}

TEST(FetchRequest, RequestBytes)
{
    const auto t = ChooseConnection("http://127.0.0.1:8123/syn/07011812_syn.wmo", false, "", 0);
    ASSERT_TRUE(t);
    EXPECT_EQ(RequestText(*t), "GET /syn/07011812_syn.wmo HTTP/1.1\r\nHost: 127.0.0.1:8123\r\n"
                               "Connection: close\r\nAccept: */*\r\n\r\n");
}
