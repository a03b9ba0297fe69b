/*
 * Keeps the service's last reported count as one database setting and drops it when a failed
 * request leaves it in doubt. Each access catches its own exceptions, so a storage problem costs
 * the user the count, not the request's outcome.
 */
#include "AI/AIQuotaMemory.h"

#include "AI/AIError.h"
#include "Records/JSONCoding.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/AIService.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <exception>

namespace tallisk {

void AIQuotaMemory::remember(TalliskDatabase& db, const AIQuota& quota)
{
    try {
        // The conversion to JSON is inside the try as well, so its failure is logged like a failed
        // write.
        db.setSetting(kSettingKey, compactJSON(nlohmann::json(quota)));
    } catch (const std::exception& error) {
        spdlog::warn("AI: the proposals left couldn't be kept: {}", error.what());
    }
}

std::optional<AIQuota> AIQuotaMemory::remembered(const TalliskDatabase& db, AIQuota::TimePoint now)
{
    try {
        const auto stored = db.setting(kSettingKey);
        if (!stored || stored->empty()) return std::nullopt;
        auto quota = parseJSON(*stored).get<AIQuota>();
        if (!quota.isCurrent(now)) return std::nullopt;
        return quota;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void AIQuotaMemory::forget(TalliskDatabase& db)
{
    try {
        db.setSetting(kSettingKey, "");
    } catch (const std::exception& error) {
        spdlog::warn("AI: the proposals left couldn't be forgotten: {}", error.what());
    }
}

std::string AIQuotaMemory::afterFailure(TalliskDatabase& db, const AIError& error)
{
    // An offline failure, for example, keeps the count and gives the message alone; `busy` clears
    // it and adds the note, even if the clearing fails.
    if (!error.mayHaveCounted()) return error.message();
    forget(db);
    return error.message() + " " + std::string(Strings::AIService::mayHaveCounted());
}

} // namespace tallisk
