#include "Measurement/RivalChanges.h"

#include "Records/ListingHash.h"
#include "Strings/CountryOrder.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <unordered_map>

namespace tallisk::RivalChanges {

namespace {

std::string valueKey(const std::optional<std::string>& value, ListingField field)
{
    if (!value) return {};
    return field == ListingField::icon ? ListingHash::identity(*value) : *value;
}

} // namespace

std::string id(const RivalChange& change)
{
    return std::to_string(change.app.id.value_or(0)) + "|" + change.day.string() + "|" +
           std::string(rawValue(change.field)) + "|" + valueKey(change.before, change.field) + "|" +
           valueKey(change.after, change.field);
}

std::vector<RivalChange> group(const std::vector<ChangeEvent>& events,
                               const std::map<std::int64_t, TrackedApp>& apps)
{
    std::vector<RivalChange> kept;
    std::unordered_map<std::string, std::size_t> byID;
    for (const auto& event : events) {
        const auto app = apps.find(event.appID);
        if (app == apps.end()) continue;
        RivalChange change{app->second, event.field, event.before,
                           event.after, event.day,   {event.country}};
        auto key = id(change);
        if (const auto found = byID.find(key); found != byID.end()) {
            auto& countries = kept[found->second].countries;
            if (std::find(countries.begin(), countries.end(), event.country) == countries.end())
                countries.push_back(event.country);
            continue;
        }
        byID.emplace(std::move(key), kept.size());
        kept.push_back(std::move(change));
    }
    for (auto& change : kept)
        change.countries = sortedCountries(std::move(change.countries));

    const auto nameOf = [](const RivalChange& change) {
        return lowercased(change.app.displayName());
    };
    const auto fieldRank = [](ListingField field) {
        return std::find(kAllListingFields.begin(), kAllListingFields.end(), field) -
               kAllListingFields.begin();
    };
    std::stable_sort(kept.begin(), kept.end(), [&](const RivalChange& a, const RivalChange& b) {
        if (a.day != b.day) return b.day < a.day;
        if (a.app.id == b.app.id) {
            if (a.field != b.field) return fieldRank(a.field) < fieldRank(b.field);
            return a.countries.size() > b.countries.size();
        }
        if (nameOf(a) != nameOf(b)) return nameOf(a) < nameOf(b);
        return a.app.id.value_or(0) < b.app.id.value_or(0);
    });
    return kept;
}

} // namespace tallisk::RivalChanges
