/*
 * Pins down the stored JSON of two small records, their reading back, and the little logic they
 * carry: when a quota still applies and how usages add up. Malformed input must surface as a
 * DecodingError and not as the JSON library's own exception.
 */
#include "Records/AIQuota.h"
#include "Records/AIUsage.h"
#include "Records/DecodingError.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// 2026-07-01T00:00:00Z, 804556800 s after 2001.
const AIQuota::TimePoint kQuotaReset{std::chrono::sys_days{std::chrono::year{2026} / 7 / 1}};

TEST(AIQuota, isCurrentStrictlyBeforeItsResetAndForEverWithoutOne)
{
    // With a reset set, the quota ends at that very moment: one second before it is current, the
    // moment itself is not.
    const AIQuota quota{0, AIQuota::Period::month, kQuotaReset};
    EXPECT_TRUE(quota.isCurrent(kQuotaReset - 1s));
    EXPECT_FALSE(quota.isCurrent(kQuotaReset));
    EXPECT_FALSE(quota.isCurrent(kQuotaReset + 1s));
    EXPECT_TRUE((AIQuota{3, AIQuota::Period::month, std::nullopt})
                    .isCurrent(kQuotaReset + std::chrono::hours(24 * 365 * 50)));
}

TEST(AIQuota, storedFormCountsSecondsSince2001AndLeavesOutAnAbsentReset)
{
    // The half second must survive as .5. Keys come out alphabetically because nlohmann::json
    // sorts object keys by default.
    EXPECT_EQ(nlohmann::json(AIQuota{4, AIQuota::Period::month, kQuotaReset + 500ms}).dump(),
              R"({"period":"month","remaining":4,"resetsAt":804556800.5})");
    EXPECT_EQ(nlohmann::json(AIQuota{4, AIQuota::Period::month, std::nullopt}).dump(),
              R"({"period":"month","remaining":4})");
    EXPECT_EQ(nlohmann::json::parse(R"({"resetsAt":804556800,"remaining":2,"period":"month"})")
                  .get<AIQuota>(),
              (AIQuota{2, AIQuota::Period::month, kQuotaReset}));
    // In turn: no keys, no period, an unknown period, and a number given as text.
    for (const char* text : {"{}", R"({"remaining":2})", R"({"remaining":2,"period":"week"})",
                             R"({"remaining":"2","period":"month"})"}) {
        EXPECT_THROW(nlohmann::json::parse(text).get<AIQuota>(), DecodingError) << text;
    }
}

TEST(AIUsage, readsItsFourKeysInAnyOrderAndAddsFieldByField)
{
    // The expected fields run input, output, cacheWrite, cacheRead, unlike the key order in the
    // text.
    EXPECT_EQ(nlohmann::json::parse(R"({"cacheRead":4,"output":2,"input":1,"cacheWrite":3})")
                  .get<AIUsage>(),
              (AIUsage{1, 2, 3, 4}));
    // Without cacheRead the read fails; a missing count is not taken as zero.
    EXPECT_THROW(nlohmann::json::parse(R"({"output":2,"input":1,"cacheWrite":3})").get<AIUsage>(),
                 DecodingError);
    EXPECT_EQ(nlohmann::json(AIUsage{1, 2, 3, 4}).dump(),
              R"({"cacheRead":4,"cacheWrite":3,"input":1,"output":2})");
    EXPECT_EQ((AIUsage{1, 2, 3, 4} + AIUsage{10, 20, 30, 40}), (AIUsage{11, 22, 33, 44}));
}

} // namespace
} // namespace tallisk
