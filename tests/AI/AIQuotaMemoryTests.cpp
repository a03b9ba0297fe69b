/*
 * Checks how one AI quota is kept as text in the database's "ai.quota" setting and read back as of
 * a given moment. A read compares that moment with the quota's reset, and a stale quota is left in
 * the setting rather than erased; forgetting it, or a failure that may have counted, is what
 * clears it. The tests use in-memory databases of their own and offsets from one fixed instant, so
 * the real clock plays no part.
 */
#include "AI/AIError.h"
#include "AI/AIQuotaMemory.h"

#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"

#include "AI/AIKit.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

using testing::kJulyFirst;

TEST(AIQuotaMemory, givesBackACurrentQuotaAndLeavesAStaleOneStored)
{
    auto db = TalliskDatabase::inMemory();
    EXPECT_EQ(AIQuotaMemory::remembered(db, kJulyFirst), std::nullopt);

    // The 250 ms check that the stored text keeps fractions of a second.
    const AIQuota quota{0, AIQuota::Period::month, kJulyFirst + 250ms};
    AIQuotaMemory::remember(db, quota);
    EXPECT_EQ(AIQuotaMemory::remembered(db, kJulyFirst), quota);
    const auto stored = db.setting("ai.quota");
    // The reset instant itself is already too late: a quota is current only strictly before it.
    EXPECT_EQ(AIQuotaMemory::remembered(db, kJulyFirst + 250ms), std::nullopt);
    EXPECT_EQ(db.setting("ai.quota"), stored);

    AIQuotaMemory::forget(db);
    EXPECT_EQ(db.setting("ai.quota"), "");
    EXPECT_EQ(AIQuotaMemory::remembered(db, kJulyFirst), std::nullopt);
}

TEST(AIQuotaMemory, anUnreadableStoredTextIsNoQuota)
{
    auto db = TalliskDatabase::inMemory();
    for (const char* text : {"{}", R"({"remaining":3,"period":"week"})", "not json"}) {
        db.setSetting("ai.quota", text);
        EXPECT_EQ(AIQuotaMemory::remembered(db, kJulyFirst), std::nullopt) << text;
    }
}

TEST(AIQuotaMemory, aFailureKeepsTheQuotaUnlessItMayHaveCounted)
{
    auto db = TalliskDatabase::inMemory();
    const AIQuota quota{3, AIQuota::Period::month, std::nullopt};
    AIQuotaMemory::remember(db, quota);

    // afterFailure returns text meant for the user, so the language is pinned before the messages
    // are compared.
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(AIQuotaMemory::afterFailure(db, AIError::offline()),
              "No connection: nothing was sent to the agent.");
    EXPECT_EQ(AIQuotaMemory::remembered(db, kJulyFirst), quota);

    EXPECT_EQ(AIQuotaMemory::afterFailure(db, AIError::service(AIServiceError::upstream())),
              "Something went wrong on the agent’s side: try again. It may have counted as one "
              "of your proposals: the count shows again with the next answer.");
    EXPECT_EQ(AIQuotaMemory::remembered(db, kJulyFirst), std::nullopt);
}

} // namespace
} // namespace tallisk
