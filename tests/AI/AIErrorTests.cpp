/*
 * Pins down the user-facing side of AIError: the sentence for each failure, whether the request
 * may have used up a proposal, the language of the sentence and the rules of equality. A table
 * drives the first test through the generic error path, and the others build their errors in
 * place. Expected sentences depend on the language in force, so each test that reads one first
 * sets it with a ScopedLanguage that lasts to the end of its block.
 */
#include "AI/AIError.h"

#include "Strings/Errors.h"
#include "Strings/Language.h"

#include "AI/AIKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::kJulyFirst;

// One row of the table. The english sentence is expected twice, from the generic error path and
// from what(), and name only labels a failing row.
struct ErrorCase {
    const char* name;
    AIError error;
    bool mayHaveCounted;
    std::string english;
};

// Every case's sentence, through the generic error path, and whether the count may be stale.
TEST(AIError, tellsEachFailureAndWhetherItMayHaveCounted)
{
    // Rows that say nothing was sent expect false, as do invalidRequest and the service's
    // quotaSpent, warmingUp, tooManyRequests and badRequest; the remaining rows expect true. Mind
    // the near neighbours: serviceBusy may have counted, serviceTooManyRequests may not. An empty
    // refusal category still prints its parentheses, and only nullopt leaves them out.
    const std::vector<ErrorCase> cases{
        {"network", AIError::network("no connection"), true, "Network: no connection"},
        {"unreadable", AIError::unreadable("the proposal is not JSON"), true,
         "The agent’s answer can’t be read: the proposal is not JSON"},
        {"refusedWithCategory", AIError::refused("policy"), true,
         "The agent declined the request (policy): nothing was proposed."},
        {"refusedEmptyCategory", AIError::refused(""), true,
         "The agent declined the request (): nothing was proposed."},
        {"refusedWithoutCategory", AIError::refused(std::nullopt), true,
         "The agent declined the request: nothing was proposed."},
        {"server", AIError::server(418), true,
         "The agent answered with error 418: try again later."},
        {"invalidRequest", AIError::invalidRequest("unreadable JSON schema"), false,
         "The agent refused the request: unreadable JSON schema"},
        {"offline", AIError::offline(), false, "No connection: nothing was sent to the agent."},
        {"noText", AIError::noText(), true, "The agent answered without any text."},
        {"truncated", AIError::truncated(), true,
         "The agent’s answer was cut off before the end: nothing is kept."},
        {"busy", AIError::busy(), true, "The agent is overloaded: try again in a few minutes."},
        {"tooLarge", AIError::tooLarge(), false,
         "The request is too long for the agent: nothing was sent."},
        {"unavailable", AIError::unavailable(), false,
         "The agent isn’t available on this computer: nothing was sent."},
        {"serviceServer", AIError::service(AIServiceError::server(418)), true,
         "Ranquill’s server answered with error 418: try again later."},
        {"serviceBusy", AIError::service(AIServiceError::busy()), true,
         "The agent is busy right now: try again in a few minutes."},
        {"serviceUpstream", AIError::service(AIServiceError::upstream()), true,
         "Something went wrong on the agent’s side: try again."},
        {"serviceTruncated", AIError::service(AIServiceError::truncated()), true,
         "The agent’s answer was cut off before the end: nothing is kept. Try again."},
        {"serviceRefused", AIError::service(AIServiceError::refused()), true,
         "The agent declined this request: nothing was proposed. Change what you ask (a frozen "
         "field, the words to keep), then try again."},
        {"serviceQuotaSpent",
         AIError::service(AIServiceError::quotaSpent({0, AIQuota::Period::month, std::nullopt})),
         false, "You’ve used this month’s proposals from the agent."},
        {"serviceWarmingUp", AIError::service(AIServiceError::warmingUp()), false,
         "Your first proposal isn’t ready yet: try again in a minute."},
        {"serviceTooManyRequests", AIError::service(AIServiceError::tooManyRequests()), false,
         "Too many requests at once: try again in a minute."},
        {"serviceBadRequest", AIError::service(AIServiceError::badRequest()), false,
         "Ranquill’s server didn’t accept this request. Update Ranquill, then try again."},
    };
    // Has to outlive the loop, since the sentences are looked up while it runs.
    const Strings::ScopedLanguage english(UILanguage::en);
    for (const auto& testCase : cases) {
        // Names the row in any failure message; without it, failures of different rows would point
        // to the same line.
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(Strings::Errors::plain(testCase.error), testCase.english);
        EXPECT_EQ(testCase.error.mayHaveCounted(), testCase.mayHaveCounted);
        // The log text is the English sentence whatever the language in force.
        EXPECT_EQ(testCase.error.what(), testCase.english);
    }
}

// One error object is read under two languages, which shows that the sentence is made when it is
// read and not stored when the error is built.
TEST(AIError, speaksTheLanguageInForceAtEachRead)
{
    // Built before any language is set here, so neither language can have been fixed into it.
    const auto error = AIError::refused("policy");
    {
        // The inner block ends this scope before English is set, so the two settings never
        // overlap.
        const Strings::ScopedLanguage french(UILanguage::fr);
        EXPECT_EQ(error.message(), "L'agent a décliné la demande (policy) : rien n'a été proposé.");
        // A bare AIServiceError goes through the same path and follows the language too, without
        // being wrapped in an AIError.
        EXPECT_EQ(Strings::Errors::plain(AIServiceError::badRequest()),
                  "Le serveur de Ranquill n'a pas accepté cette demande. Mets Ranquill à jour, "
                  "puis réessaie.");
    }
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(error.message(), "The agent declined the request (policy): nothing was proposed.");
}

// Each inequality keeps the case and changes only the payload, so a comparison that looked at the
// case alone would fail here.
TEST(AIError, equalOnlyWithTheSameCaseAndPayload)
{
    EXPECT_NE(AIError::network("no connection"), AIError::network("the disk is full"));
    // The two quotas differ only in their last value, by 24 hours, so equality has to reach
    // through the wrapped service error into the quota itself.
    EXPECT_NE(AIError::service(AIServiceError::quotaSpent({0, AIQuota::Period::month, kJulyFirst})),
              AIError::service(AIServiceError::quotaSpent(
                  {0, AIQuota::Period::month, kJulyFirst + std::chrono::hours(24)})));
    // An empty category and an absent one are different payloads, matching the two different
    // sentences in the table above.
    EXPECT_NE(AIError::refused(""), AIError::refused(std::nullopt));
    // Two separately built errors are equal by value; the wrapping must not compare identity.
    EXPECT_EQ(AIError::service(AIServiceError::server(401)),
              AIError::service(AIServiceError::server(401)));
}

} // namespace
} // namespace tallisk
