/*
 * Checks the two value types that requests and answers travel in. The host table feeds addresses
 * to a request and compares the host it extracts, while the two plain tests cover equality and
 * hashing of requests and the folding of header names in a response. Nothing is sent, so the
 * values are built, changed and compared in place.
 */
#include "StoreAccess/Transport/HTTPRequest.h"
#include "StoreAccess/Transport/HTTPResponse.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tallisk {
namespace {

// The name becomes the suffix of the generated test, so it must be unique in the table and hold
// only characters that are valid in an identifier.
struct HostCase {
    const char* name;
    std::string url;
    std::string host;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of HostCase. Failure output then shows the case name.
void PrintTo(const HostCase& c, std::ostream* os)
{
    *os << c.name;
}

class RequestHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(RequestHost, isTheAddressHostOrEmpty)
{
    HTTPRequest request(GetParam().url);
    EXPECT_EQ(request.host(), GetParam().host);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequestHost,
    ::testing::Values(HostCase{"withPathAndQuery",
                               "https://search.itunes.apple.com/WebObjects/x?term=a+b&c=1",
                               "search.itunes.apple.com"},
                      HostCase{"withPortAndUser", "http://user:pw@127.0.0.1:8080/a", "127.0.0.1"},
                      HostCase{"ipv6", "http://[::1]:9/", "::1"},
                      HostCase{"fileURL", "file:///tmp/x", ""},
                      HostCase{"relative", "/library/test", ""}, HostCase{"empty", "", ""},
                      HostCase{"otherScheme", "mailto:someone@example.com", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HTTPRequest, equalityAndHashingCoverEveryField)
{
    HTTPRequest base("https://a.example/x", "GET", {{"A", "1"}});
    // Each copy differs from base in one field, so a comparison that skipped that field would fail
    // its own line below.
    HTTPRequest otherBody = base;
    otherBody.body = "";
    HTTPRequest otherHeader = base;
    otherHeader.headers["A"] = "2";
    HTTPRequest otherMethod = base;
    otherMethod.method = "HEAD";
    EXPECT_NE(base, otherBody);
    EXPECT_NE(base, otherHeader);
    EXPECT_NE(base, otherMethod);
    // Five values go in with base listed twice, and four remain. Equal values must therefore hash
    // alike, while a mere hash collision between different ones would still leave four.
    std::unordered_set<HTTPRequest> set{base, otherBody, otherHeader, otherMethod, base};
    EXPECT_EQ(set.size(), 4u);
}

TEST(HTTPResponse, headerNamesAreLowerCasedAndTheFirstOfACaseClashStays)
{
    // X-Count and x-count fold to one key, so three headers become two entries and the later value
    // 2 is dropped.
    HTTPResponse response(200, {{"Content-Type", "text/html"}, {"X-Count", "1"}, {"x-count", "2"}},
                          "body");
    EXPECT_EQ(response.headers.at("content-type"), "text/html");
    EXPECT_EQ(response.headers.at("x-count"), "1");
    EXPECT_EQ(response.headers.size(), 2u);
    // The lookup method takes a name in any case. The map itself holds lower-case keys, so at()
    // with capitals would throw.
    EXPECT_EQ(response.header("CONTENT-TYPE"), "text/html");
    EXPECT_EQ(response.header("missing"), "");
}

} // namespace
} // namespace tallisk
