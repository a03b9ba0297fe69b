/*
 * Converts result lists to and from JSON and decides which of them may become observations.
 * Decoding fails on a missing field or an unreadable date but tests no ranges, so a decoded list
 * can still be malformed. The limits are applied by isWellFormed(), which BackupImport asks before
 * it uses a list.
 */
#include "BackupService/BackupResult.h"

#include "BackupService/BackupFailure.h"
#include "BackupService/BackupSearch.h"
#include "Records/InternetDate.h"
#include "Records/JSONCoding.h"
#include "Text/ASCIIText.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace tallisk {

namespace {

constexpr std::int64_t kMaxTotal = 100'000;
constexpr std::size_t kMaxCorrected = 200;
constexpr std::size_t kMaxAppStoreID = 12;
constexpr std::size_t kMaxPlayID = 150;

bool isValidID(std::string_view store, std::string_view id)
{
    if (id.empty()) return false;
    if (store == kBackupAppStore)
        return id.size() <= kMaxAppStoreID && std::ranges::all_of(id, isASCIIDigit);
    // The caller has already ruled out other stores, so what is not App Store is Google Play here.
    // "com.example.app" passes on this branch but not as an App Store id, which is digits alone.
    return id.size() <= kMaxPlayID && std::ranges::all_of(id, [](char c) {
               return isASCIIAlphanumeric(c) || c == '.' || c == '_';
           });
}

std::chrono::system_clock::time_point measuredAtValue(const nlohmann::json& object)
{
    const auto text = requiredString(object, "measuredAt");
    const auto instant = instantFromInternetDate(text);
    if (!instant) throw BackupFailure::unreadable();
    return *instant;
}

} // namespace

bool BackupResult::isWellFormed() const
{
    if (store != kBackupAppStore && store != kBackupGooglePlay) return false;
    if (sample < 0 || sample > 2) return false;
    const std::size_t cap = store == kBackupAppStore ? 250 : 30;
    if (ids.size() > cap) return false;
    // A repeated id would give one app two places. The views point into `ids`, which must not
    // change while the set is in use.
    std::unordered_set<std::string_view> seen;
    for (const auto& id : ids)
        if (!seen.insert(id).second) return false;
    // A missing total passes, as do 0 and 100000; 100001 does not.
    if (total && (*total < 0 || *total > kMaxTotal)) return false;
    if (corrected && characterCount(*corrected) > kMaxCorrected) return false;
    // An empty list passes, since all_of() holds when there is nothing to test.
    return std::ranges::all_of(ids, [&](const std::string& id) { return isValidID(store, id); });
}

void to_json(nlohmann::json& json, const BackupResult& result)
{
    json = nlohmann::json{{"store", result.store},
                          {"term", result.term},
                          {"country", result.country},
                          {"language", result.language},
                          {"measuredAt", internetDateTime(result.measuredAt)},
                          {"sample", result.sample},
                          {"ids", result.ids}};
    if (result.total) json["total"] = *result.total;
    if (result.corrected) json["corrected"] = *result.corrected;
    if (result.origin) json["source"] = *result.origin;
}

void from_json(const nlohmann::json& json, BackupResult& result)
{
    objectValue(json, "result");
    // The fields are set one after another, so an exception further down leaves `result` partly
    // overwritten.
    result.store = requiredString(json, "store");
    result.term = requiredString(json, "term");
    result.country = requiredString(json, "country");
    result.language = requiredString(json, "language");
    result.measuredAt = measuredAtValue(json);
    result.sample = requiredInteger(json, "sample");
    const auto& ids = arrayValue(requiredMember(json, "ids"), "ids");
    // The target may hold ids from earlier use, and push_back() would add to them.
    result.ids.clear();
    result.ids.reserve(ids.size());
    for (const auto& id : ids)
        result.ids.push_back(stringValue(id, "ids"));
    result.total = optionalInteger(json, "total");
    result.corrected = optionalString(json, "corrected");
    result.origin = optionalString(json, "source");
}

} // namespace tallisk
