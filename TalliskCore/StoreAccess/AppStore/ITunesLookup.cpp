/*
 * Requests the lookup records of several apps at once and turns the answer into readings keyed by
 * app id. Only a broken outer structure throws: a record without an id or a name is skipped, and
 * other missing values leave their field absent or empty. The device flags and kind worked out
 * while reading are what later decide which Apple store the app belongs to.
 */
#include "StoreAccess/AppStore/ITunesLookup.h"

#include "Records/ParseError.h"
#include "StoreAccess/JSONFields.h"
#include "StoreAccess/Detail/StoreRating.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/StoreHosts.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/UnicodeText.h"

namespace tallisk {

AppFace LookupReading::face() const
{
    return AppFace{icon, rating, ratingCount};
}

// The kind is tested first, so a Mac record is Mac whatever devices it lists. An app for both
// iPhone and iPad, or one with no known device, counts as App Store; only iPad without iPhone
// gives iPad.
Store LookupReading::appleStore() const
{
    if (kind == "mac-software") return Store::mac;
    if (runsOniPad && !runsOniPhone) return Store::iPad;
    return Store::appStore;
}

namespace ITunesLookup {
namespace {

using JSONFields::member;
using nlohmann::json;

// The texts of an array that holds texts only; nothing for anything else.
std::optional<std::vector<std::string>> texts(const json* value)
{
    if (!value || !value->is_array()) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(value->size());
    for (const auto& element : *value) {
        // One element of another type discards the whole list, so a caller never gets a list with
        // silent gaps.
        if (!element.is_string()) return std::nullopt;
        out.push_back(element.get<std::string>());
    }
    return out;
}

// The first artwork size the record has decides: when that one is not a text there is no icon,
// even if a later size is.
std::optional<std::string> icon(const json& record)
{
    // The keys stand in order of preference, not of size: 100 is tried first, then 512, then 60.
    for (const std::string_view key : {"artworkUrl100", "artworkUrl512", "artworkUrl60"}) {
        if (const json* artwork = member(&record, key)) {
            const auto text = JSONFields::text(artwork);
            return text ? AppFace::appStoreIcon(*text) : std::nullopt;
        }
    }
    return std::nullopt;
}

// A prefix is enough because device names carry a model after the family: "iPadAir" counts for
// "iPad".
bool anyBeginsWith(const std::vector<std::string>& devices, std::string_view prefix)
{
    for (const auto& device : devices)
        if (device.starts_with(prefix)) return true;
    return false;
}

// Takes the name separately because the caller has already checked that it exists. The other
// fields have a fallback, so a sparse record still gives a reading.
LookupReading reading(const json& record, std::string name)
{
    LookupReading out;
    out.name = std::move(name);
    out.version = JSONFields::text(member(&record, "version"));
    out.description = JSONFields::text(member(&record, "description")).value_or("");
    out.screenshots = texts(member(&record, "screenshotUrls")).value_or(std::vector<std::string>{});
    // Read before the rating, whose average takes this count as well.
    out.ratingCount = JSONFields::integer(member(&record, "userRatingCount"));
    out.rating = StoreRating::average(JSONFields::number(member(&record, "averageUserRating")),
                                      out.ratingCount);
    out.icon = icon(record);
    for (const auto& language :
         texts(member(&record, "languageCodesISO2A")).value_or(std::vector<std::string>{}))
        out.languages.push_back(lowercased(language));
    out.kind = JSONFields::text(member(&record, "kind"));
    const auto devices =
        texts(member(&record, "supportedDevices")).value_or(std::vector<std::string>{});
    // The two flags are independent and may both be set. A missing or mixed device list becomes an
    // empty one and leaves both false.
    out.runsOniPhone = anyBeginsWith(devices, "iPhone");
    out.runsOniPad = anyBeginsWith(devices, "iPad");
    return out;
}

} // namespace

HTTPRequest request(const std::vector<std::string>& appIDs, std::string_view country)
{
    std::string ids;
    for (const auto& id : appIDs) {
        // The comma goes in only once something has been written, so "7" and "9" give "7,9" with
        // none at either end.
        if (!ids.empty()) ids += ',';
        ids += id;
    }
    std::string url = "https://";
    url += StoreHosts::kITunesLookup;
    url += "/lookup?id=" + percentEncoded(ids, ",");
    url += "&country=" + percentEncoded(lowercased(country), ",");
    url += "&entity=software";
    return HTTPRequest(std::move(url), "GET",
                       {{"User-Agent", std::string(StoreConstants::safariUA)}});
}

std::map<std::string, LookupReading> parse(std::string_view body)
{
    const auto root = JSONFields::decode(body);
    if (!root) throw ParseError::malformed("not JSON");
    if (!root->is_object()) throw ParseError::missing("root");
    const json* results = JSONFields::array(member(&*root, "results"));
    if (!results) throw ParseError::missing("results");

    std::map<std::string, LookupReading> readings;
    for (const auto& record : *results) {
        const auto id = JSONFields::integer(member(&record, "trackId"));
        auto name = JSONFields::text(member(&record, "trackName"));
        // One incomplete record does not cost the others their readings. An app that was asked for
        // may therefore be missing from the map, and callers have to allow for that.
        if (!id || !name) continue;
        // The numeric id becomes decimal text, so the map is sorted as text, with "10" before "9".
        // If an id occurs twice, the later record replaces the earlier one.
        readings.insert_or_assign(std::to_string(*id), reading(record, std::move(*name)));
    }
    return readings;
}

} // namespace ITunesLookup
} // namespace tallisk
