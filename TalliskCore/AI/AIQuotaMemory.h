#pragma once

#include "Records/AIQuota.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

class AIError;
class TalliskDatabase;

// The last count of proposals the AI service reported, kept in the database setting kSettingKey
// so that pages can show it before the next request. The setting holds the quota's JSON, or the
// empty text once forgotten. Nothing here fails: a database failure or a stored text that cannot
// be read counts as no count, and a failed write leaves the previous one in place.
struct AIQuotaMemory {
    static constexpr std::string_view kSettingKey = "ai.quota";

    static void remember(TalliskDatabase& db, const AIQuota& quota);
    // The kept count when there is one and it is current at `now`. A stale one stays stored.
    static std::optional<AIQuota> remembered(const TalliskDatabase& db, AIQuota::TimePoint now);
    static void forget(TalliskDatabase& db);

    // What a feature does with a failed request: when it may have used up a proposal, forgets the
    // kept count (it is out of date until the next answer) and gives the error's message with
    // Strings::AIService::mayHaveCounted after one space; otherwise the message alone.
    static std::string afterFailure(TalliskDatabase& db, const AIError& error);
};

} // namespace tallisk
