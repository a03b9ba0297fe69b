/*
 * Runs image fetches against a loopback server and checks which addresses are asked for and how
 * the fetch ends. The tests register answers by method, host and path, call ImageFetch::fetch,
 * then compare its outcome with the server's record of requests. Between them they cover following
 * redirects, refusing addresses that aren't https, stopping a redirect loop and holding the body
 * to a byte cap.
 */
#include "Imaging/ImageFetch.h"

#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/ImageSamples.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using testing::FetchRoad;
using testing::LoopbackServer;
using testing::LoopbackTransport;
using Answer = LoopbackServer::Answer;

Answer redirectTo(std::string location, int status = 302)
{
    Answer answer = Answer::withStatus(status);
    answer.headers = {{"Location", std::move(location)}};
    return answer;
}

class ImageFetchLoopback : public ::testing::Test {
protected:
    FetchOutcome fetch(std::string_view url)
    {
        return ImageFetch::fetch(road.fetcher, url, {{"User-Agent", "test"}},
                                 Fetcher::Patience::background);
    }

    // Lists requests in the order the server recorded them, as host and target joined. The target
    // keeps its query, so a redirect that lost it would show.
    std::vector<std::string> visited() const
    {
        std::vector<std::string> hosts;
        for (const auto& request : server.requests())
            hosts.push_back(request.host + request.target);
        return hosts;
    }

    // The order of these members matters: the transport is built on the server, and the road on
    // the transport and the sleeper, so what is used must be declared first and is destroyed last.
    FakeSleeper sleeper;
    LoopbackServer server;
    LoopbackTransport transport{server};
    FetchRoad road{transport, sleeper};
    const std::string image = testing::pngImage(32, 32);
    const FetchOutcome refused = FetchOutcome::failed(FailureReason::invalidResponse);
};

TEST_F(ImageFetchLoopback, followsHttpsRedirectsHopByHopWithTheSameHeaders)
{
    server.on("GET", "img.example", "/a.png", redirectTo("https://cdn.example/b.png", 301));
    // A Location without a host is resolved against the address that sent it, so the third request
    // stays on cdn.example. Its answer is registered without the query, which plays no part in the
    // match.
    server.on("GET", "cdn.example", "/b.png", redirectTo("/c/d.png?size=2"));
    server.on("GET", "cdn.example", "/c/d.png", Answer::text(image));

    const auto outcome = fetch("https://img.example/a.png");
    ASSERT_EQ(outcome.kind(), FetchOutcome::Case::ok);
    EXPECT_EQ(outcome.response()->body, image);
    EXPECT_EQ(visited(), (std::vector<std::string>{"img.example/a.png", "cdn.example/b.png",
                                                   "cdn.example/c/d.png?size=2"}));
    for (const auto& request : server.requests())
        EXPECT_EQ(request.headers.at("user-agent"), "test");
}

TEST_F(ImageFetchLoopback, neverSpeaksAnythingButHttps)
{
    server.on("GET", "img.example", "/plain", redirectTo("http://img.example/x.png"));
    server.on("GET", "img.example", "/file", redirectTo("file:///etc/passwd"));
    server.on("GET", "img.example", "/nowhere", Answer::withStatus(302));
    // The image is served on any host, so a fetch that wrongly followed a plain http address would
    // succeed and be seen.
    server.on("GET", "*", "/x.png", Answer::text(image));

    EXPECT_EQ(fetch("https://img.example/plain"), refused);
    EXPECT_EQ(fetch("https://img.example/file"), refused);
    EXPECT_EQ(fetch("https://img.example/nowhere"), refused);
    EXPECT_EQ(fetch("http://img.example/x.png"), refused);
    EXPECT_EQ(fetch("ftp://img.example/x.png"), refused);
    EXPECT_EQ(fetch("//img.example/x.png"), refused);
    EXPECT_EQ(fetch(""), refused);
    // The three https addresses were asked once each. Their targets, and the addresses refused at
    // the start, never reached the server.
    EXPECT_EQ(visited(), (std::vector<std::string>{"img.example/plain", "img.example/file",
                                                   "img.example/nowhere"}));
}

TEST_F(ImageFetchLoopback, givesUpAfterTheLastAllowedRedirect)
{
    server.on("GET", "img.example", "/loop", redirectTo("https://img.example/loop"));
    EXPECT_EQ(fetch("https://img.example/loop"), refused);
    // The first request isn't a redirect, hence the one more than maxRedirects.
    EXPECT_EQ(server.requests().size(), std::size_t{ImageFetch::maxRedirects} + 1);
}

TEST_F(ImageFetchLoopback, stopsReadingPastTheCap)
{
    // The two bodies sit on either side of the cap of 5000: one byte more fails, and exactly the
    // cap is still accepted.
    server.on("GET", "img.example", "/huge.png", Answer::text(std::string(5001, 'x')));
    server.on("GET", "img.example", "/full.png", Answer::text(std::string(5000, 'x')));
    const auto fetchCapped = [&](std::string_view url) {
        return ImageFetch::fetch(road.fetcher, url, {}, Fetcher::Patience::background, {}, 5000);
    };
    EXPECT_EQ(fetchCapped("https://img.example/huge.png").kind(), FetchOutcome::Case::failed);
    const auto full = fetchCapped("https://img.example/full.png");
    // The response is dereferenced next, so the test has to stop here if the fetch failed.
    ASSERT_EQ(full.kind(), FetchOutcome::Case::ok);
    EXPECT_EQ(full.response()->body.size(), 5000u);
}

} // namespace
} // namespace tallisk
