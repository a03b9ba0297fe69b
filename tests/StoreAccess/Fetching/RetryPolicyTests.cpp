/*
 * Pins down what RetryPolicy decides from an HTTP status, a transport error and the attempt
 * number, which counts from 0. Server errors and most failures without a status share one table of
 * delays and end as a transient failure once it is used up. Other statuses and an offline machine
 * get the same decision at every attempt tested. A separate check settles which errors mean that
 * the host could not be reached.
 */
#include "StoreAccess/Fetching/RetryPolicy.h"

#include "Base/CancellationError.h"
#include "StoreAccess/Transport/URLError.h"
#include "Support/Printers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tallisk {
namespace {

using Case = URLError::Case;

RetryDecision retryAfter(double seconds)
{
    return RetryDecision::retry(std::chrono::duration<double>(seconds));
}

TEST(RetryPolicy, serverErrorsBackOffThroughTheTableThenFail)
{
    RetryPolicy policy;
    std::vector<RetryDecision> decisions;
    // Attempts 0 to 3 take the four delays in turn; attempt 4 finds the table used up and fails.
    for (int attempt = 0; attempt <= 4; ++attempt)
        decisions.push_back(policy.decide(503, nullptr, attempt));
    EXPECT_EQ(decisions, (std::vector<RetryDecision>{
                             retryAfter(2), retryAfter(5), retryAfter(15), retryAfter(60),
                             RetryDecision::fail(FailureReason::transient)}));
    EXPECT_EQ(policy.decide(500, nullptr, 0), retryAfter(2));
    // 599 is the top of the server error range, and attempt 9 lies far beyond the table, so it
    // must fail without looking up a delay.
    EXPECT_EQ(policy.decide(599, nullptr, 9), RetryDecision::fail(FailureReason::transient));
}

struct StatusCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters and
    // digits.
    const char* name;
    int status;
    RetryDecision expected;
};
// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// case, so it has to stay in the namespace of the type.
void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}

class RetryStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(RetryStatus, classifiesTheAnswerAtAnyAttempt)
{
    RetryPolicy policy;
    // First attempt, last one with a delay, and one past the table: none of them may change the
    // answer.
    for (int attempt : {0, 3, 7})
        EXPECT_EQ(policy.decide(GetParam().status, nullptr, attempt), GetParam().expected)
            << attempt;
}

// Only 2xx is accepted, up to 299. 403 and 429 open the circuit instead of retrying, while the
// other statuses fail at once as invalid responses, redirects included.
INSTANTIATE_TEST_SUITE_P(
    Cases, RetryStatus,
    ::testing::Values(
        StatusCase{"ok", 200, RetryDecision::accept()},
        StatusCase{"noContent", 204, RetryDecision::accept()},
        StatusCase{"lastSuccess", 299, RetryDecision::accept()},
        StatusCase{"forbidden", 403, RetryDecision::openCircuit()},
        StatusCase{"tooMany", 429, RetryDecision::openCircuit()},
        StatusCase{"redirect", 302, RetryDecision::fail(FailureReason::invalidResponse)},
        StatusCase{"notFound", 404, RetryDecision::fail(FailureReason::invalidResponse)},
        StatusCase{"gone", 410, RetryDecision::fail(FailureReason::invalidResponse)},
        StatusCase{"informational", 100, RetryDecision::fail(FailureReason::invalidResponse)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RetryPolicy, transportErrorsRetryUnlessTheMachineIsOffline)
{
    RetryPolicy policy;
    URLError timedOut(Case::timedOut);
    EXPECT_EQ(policy.decide(std::nullopt, &timedOut, 0), retryAfter(2));
    EXPECT_EQ(policy.decide(std::nullopt, &timedOut, 4),
              RetryDecision::fail(FailureReason::transient));
    std::runtime_error other("disk");
    // An exception that is no URLError uses the same table, so attempt 1 waits 5 seconds. With
    // neither status nor error, attempt 3 still waits 60.
    EXPECT_EQ(policy.decide(std::nullopt, &other, 1), retryAfter(5));
    EXPECT_EQ(policy.decide(std::nullopt, nullptr, 3), retryAfter(60));

    for (Case offline :
         {Case::notConnectedToInternet, Case::dataNotAllowed, Case::internationalRoamingOff}) {
        URLError error(offline);
        // At attempt 4 another transport error would be a transient failure; offline has to be
        // decided before the table is looked at.
        for (int attempt : {0, 4})
            EXPECT_EQ(policy.decide(std::nullopt, &error, attempt), RetryDecision::offline())
                << caseName(offline);
    }
}

TEST(RetryPolicy, onlyFailuresToReachTheHostCountAsUnreachable)
{
    for (Case reached : {Case::cannotFindHost, Case::dnsLookupFailed, Case::cannotConnectToHost,
                         Case::networkConnectionLost, Case::timedOut})
        EXPECT_TRUE(RetryPolicy::unreachable(URLError(reached))) << caseName(reached);
    for (Case other : {Case::cancelled, Case::badServerResponse, Case::notConnectedToInternet,
                       Case::secureConnectionFailed, Case::dataLengthExceedsMaximum})
        EXPECT_FALSE(RetryPolicy::unreachable(URLError(other))) << caseName(other);
    EXPECT_FALSE(RetryPolicy::unreachable(CancellationError()));
    // The type of the exception counts, not its text: this one merely says timedOut.
    EXPECT_FALSE(RetryPolicy::unreachable(std::runtime_error("timedOut")));
}

} // namespace
} // namespace tallisk
