#include "Agent/AppleAdsRefusal.h"

#include "Consoles/AppleAdsAuth.h"
#include "Records/InternetDate.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk::AppleAdsRefusal {

bool refusesKeys(const std::exception_ptr& failure)
{
    if (!failure) return false;
    try {
        std::rethrow_exception(failure);
    } catch (const AppleAdsAuth::Failure& refused) {
        // A step that got no answer about the keys carries why; a refusal carries nothing.
        return refused.errorCase() != AppleAdsAuth::Failure::Case::queryFailed &&
               refused.reason().empty();
    } catch (...) {
        return false;
    }
}

void note(TalliskDatabase& db, const std::exception_ptr& failure, TimePoint at)
{
    if (refusesKeys(failure)) db.setSetting(kSetting, internetDateTime(at));
}

void clear(TalliskDatabase& db)
{
    // An empty value stands for no record: the settings table has no removal of one key.
    if (db.setting(kSetting).value_or("").empty()) return;
    db.setSetting(kSetting, "");
}

std::optional<TimePoint> read(const TalliskDatabase& db)
{
    try {
        const auto text = db.setting(kSetting);
        if (!text || text->empty()) return std::nullopt;
        return instantFromInternetDate(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace tallisk::AppleAdsRefusal
