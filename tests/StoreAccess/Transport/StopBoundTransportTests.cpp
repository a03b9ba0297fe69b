#include "StoreAccess/Transport/StopBoundTransport.h"

#include "StoreAccess/Transport/URLError.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using Answer = testing::LoopbackServer::Answer;

std::optional<URLError::Case> failureOf(HTTPTransport& transport, std::stop_token stop = {})
{
    try {
        transport.send(HTTPRequest("https://apps.example.com/held"), std::move(stop));
    } catch (const URLError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}

// The bound stop ends an exchange under way that the caller gave no token, and then lets no
// request out, while the caller's own stop still works before it.
TEST(StopBoundTransport, theBoundStopCancelsAnExchangeUnderWayAndSendsNothingAfter)
{
    testing::LoopbackServer server;
    Answer held = Answer::text("late");
    held.stall = 10s;
    server.on("GET", "*", "/held", held);
    testing::LoopbackTransport loopback(server);
    std::stop_source quit;
    StopBoundTransport transport(loopback, quit.get_token());

    std::stop_source caller;
    caller.request_stop();
    EXPECT_EQ(failureOf(transport, caller.get_token()), URLError::Case::cancelled);

    auto outcome = std::async(std::launch::async, [&] { return failureOf(transport); });
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    quit.request_stop();
    EXPECT_EQ(outcome.get(), URLError::Case::cancelled);

    EXPECT_EQ(failureOf(transport), URLError::Case::cancelled);
    EXPECT_EQ(server.requests().size(), 1u);
}

} // namespace
} // namespace tallisk
