/*
 * Checks the two ways to obtain a CHttpTransportUrl: Compose, from separate host, port and path
 * settings, and Parse, from a whole URL. Both return an empty result for input they refuse and
 * name the faulty part through an optional Problem pointer. Accepted input is kept in one form,
 * with a lowercase scheme, a written port and a path, which Text and the accessors give back.
 */
#include "sync/HttpTransportUrl.h"

#include <gtest/gtest.h>

using Problem = CHttpTransportUrl::Problem;

TEST(HttpTransportUrl, ComposesFromTheSettings)
{
    struct Case {
        const char* host;
        long port;
        const char* path;
        const char* expected;
    };
    // A host without a scheme gets http. The scheme is lowercased but the host keeps its case,
    // blanks around the host go, and the port is written even where it is the scheme's default. 1
    // and 65535 are the ends of the port range.
    const Case cases[] = {
        {"10.0.0.5", 8080, "/vadididizudedavozeve/VADIdidizuDedAvozeve?WSDL",
         "http://10.0.0.5:8080/vadididizudedavozeve/VADIdidizuDedAvozeve?WSDL"},
        {"https://Server.example", 443, "/kel/ws/X?WSDL", "https://Server.example:443/kel/ws/X?WSDL"},
        {"HTTP://host_1", 1, "/", "http://host_1:1/"},
        {"  host  ", 65535, "/a-b.c~d_e/", "http://host:65535/a-b.c~d_e/"},
        {"[::1]", 80, "/x", "http://[::1]:80/x"},
    };
    for (const Case& c : cases) {
        const auto url = CHttpTransportUrl::Compose(c.host, c.port, c.path);
        ASSERT_TRUE(url) << c.host;
        EXPECT_EQ(url->Text(), c.expected);
    }
}

TEST(HttpTransportUrl, RefusesSettingsThatAreNotPlain)
{
    struct Case {
        const char* host;
        long port;
        const char* path;
        Problem problem;
    };
    // The port has a setting of its own, so host:81 is a bad host. In a path, dot segments,
    // percent signs, blanks, line breaks and fragments are refused rather than repaired.
    const Case cases[] = {
        {"", 80, "/x", Problem::BadHost},
        {"ftp://host", 80, "/x", Problem::BadScheme},
        {"host:81", 80, "/x", Problem::BadHost},
        {"host/evil", 80, "/x", Problem::BadHost},
        {"user@host", 80, "/x", Problem::BadHost},
        {"ho st", 80, "/x", Problem::BadHost},
        {"-host", 80, "/x", Problem::BadHost},
        {"a..b", 80, "/x", Problem::BadHost},
        {"[::1", 80, "/x", Problem::BadHost},
        {"host", 0, "/x", Problem::BadPort},
        {"host", 65536, "/x", Problem::BadPort},
        {"host", -80, "/x", Problem::BadPort},
        {"host", 80, "x", Problem::BadPath},
        {"host", 80, "//x", Problem::BadPath},
        {"host", 80, "/a/../b", Problem::BadPath},
        {"host", 80, "/a/./b", Problem::BadPath},
        {"host", 80, "/a b", Problem::BadPath},
        {"host", 80, "/a%2e", Problem::BadPath},
        {"host", 80, "/a\r\nX-Evil: 1", Problem::BadPath},
        {"host", 80, "/a?x y", Problem::BadPath},
        {"host", 80, "/a#frag", Problem::BadPath},
    };
    for (const Case& c : cases) {
        // Reset for each row, so that the code of the row before cannot pass for this one.
        Problem problem = Problem::None;
        EXPECT_FALSE(CHttpTransportUrl::Compose(c.host, c.port, c.path, &problem)) << c.host << " " << c.path;
        EXPECT_EQ(problem, c.problem) << c.host << " " << c.port << " " << c.path;
    }
}

TEST(HttpTransportUrl, ParsesServiceUrls)
{
    const auto url = CHttpTransportUrl::Parse("http://127.0.0.1:8081/p/VADIdidizuDedAvozeve?WSDL");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->Scheme(), "http");
    EXPECT_EQ(url->Host(), "127.0.0.1");
    EXPECT_EQ(url->Port(), 8081);
    EXPECT_EQ(url->PathAndQuery(), "/p/VADIdidizuDedAvozeve?WSDL");
    EXPECT_FALSE(url->IsSecure());

    // Without a port https gets 443, and without a path a slash goes in front of the query.
    const auto secure = CHttpTransportUrl::Parse("HTTPS://host?WSDL");
    ASSERT_TRUE(secure);
    EXPECT_TRUE(secure->IsSecure());
    EXPECT_EQ(secure->Port(), 443);
    EXPECT_EQ(secure->PathAndQuery(), "/?WSDL");

    EXPECT_EQ(CHttpTransportUrl::Parse("http://[::1]:9/x")->Port(), 9);
    EXPECT_EQ(CHttpTransportUrl::Parse("http://host")->Text(), "http://host:80/");
    Problem problem = Problem::None;
    // A port that is not all digits, or is empty after the colon, is refused; the default port is
    // not filled in.
    EXPECT_FALSE(CHttpTransportUrl::Parse("http://host:8x/", &problem));
    EXPECT_EQ(problem, Problem::BadPort);
    EXPECT_FALSE(CHttpTransportUrl::Parse("http://host:/", &problem));
    EXPECT_EQ(problem, Problem::BadPort);
}
