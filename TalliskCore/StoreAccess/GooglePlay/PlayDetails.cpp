#include "StoreAccess/GooglePlay/PlayDetails.h"

#include "Records/ListingHash.h"
#include "Records/ParseError.h"
#include "StoreAccess/AppStore/AppStoreProductPage.h"
#include "StoreAccess/JSONFields.h"
#include "StoreAccess/Detail/ListingFigures.h"
#include "StoreAccess/Detail/StoreRating.h"
#include "StoreAccess/GooglePlay/JSON.h"
#include "StoreAccess/GooglePlay/PlayPage.h"
#include "StoreAccess/HTMLText.h"
#include "StoreAccess/PagePattern.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/StoreHosts.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace tallisk::PlayDetails {
namespace {

using nlohmann::json;

// The "ds:5" data block of a page's bytes; the app record is its [1][2].
json detailsBlock(std::string_view page)
{
    return PlayPage::dataBlock("ds:5", HTMLText::decodeUTF8(page));
}

const json& appRecord(const json& block)
{
    const json* record = JSON::at(&block, {1, 2});
    if (!record || !record->is_array()) throw ParseError::missing("ds:5[1][2]");
    return *record;
}

std::optional<std::string> textAt(const json& record, std::initializer_list<int> path)
{
    return JSONFields::text(JSON::at(&record, path));
}

// Whether a text is nothing but a version number: a phrase shown in its place ("Varies with
// device"), a name with more to it ("2.3.1 beta") or a lone number ("5") is not.
bool isBareVersion(std::string_view text)
{
    return AppStoreProductPage::versionNumber(text) == text;
}

// The app's version. Current pages hold the version name at [140][0][0][0], null when it varies
// with the device; [140][1] beside it holds the minimum Android version, which is never the app's.
// Older pages held version candidates at [112] (an object whose values each hold a text at
// [0][0][0]); of those, in ascending key order, the first text that is nothing but a version
// number. Either way only a bare version number is the app's version.
std::optional<std::string> version(const json& record)
{
    if (auto name = textAt(record, {140, 0, 0, 0}); name && isBareVersion(*name)) return name;
    const json* candidates = JSON::at(&record, {112});
    if (!candidates || !candidates->is_object()) return std::nullopt;
    // The object's keys are kept in ascending order.
    for (const auto& candidate : *candidates) {
        const auto text = textAt(candidate, {0, 0, 0});
        if (text && isBareVersion(*text)) return text;
    }
    return std::nullopt;
}

// The star rating of an app record, under the rule every store reader shares.
std::optional<double> rating(const json* record)
{
    return StoreRating::average(JSONFields::number(JSON::at(record, {51, 0, 1})),
                                JSONFields::integer(JSON::at(record, {51, 2, 1})));
}

} // namespace

HTTPRequest request(std::string_view package, std::string_view language, std::string_view country)
{
    const std::string upperCountry = uppercased(country);
    return HTTPRequest(storeAddress(StoreHosts::kGooglePlayWeb, "/store/apps/details",
                                    {{"id", package}, {"hl", language}, {"gl", upperCountry}}),
                       "GET", {{"User-Agent", std::string(StoreConstants::chromeUA)}});
}

ListingSnapshot parse(std::string_view page)
{
    const json block = detailsBlock(page);
    const json& record = appRecord(block);
    const auto name = textAt(record, {0, 0});
    if (!name) throw ParseError::missing("ds:5[1][2][0][0]");

    ListingSnapshot listing;
    auto& fields = listing.fields;
    fields[ListingField::name] = HTMLText::decodeEntities(*name);
    if (const auto shortDescription = textAt(record, {73, 0, 1}))
        fields[ListingField::shortDescription] = HTMLText::decodeEntities(*shortDescription);
    if (const auto description = textAt(record, {72, 0, 1}))
        fields[ListingField::descriptionHash] =
            ListingHash::text(HTMLText::decodeEntities(*description));
    if (const json* screenshots = JSON::at(&record, {78, 0});
        screenshots && screenshots->is_array()) {
        std::vector<std::string> addresses;
        for (const auto& screenshot : *screenshots)
            if (auto address = textAt(screenshot, {3, 2})) addresses.push_back(std::move(*address));
        if (!addresses.empty())
            fields[ListingField::screenshotsHash] = ListingHash::screenshots(addresses);
    }
    if (const auto stars = rating(&record))
        fields[ListingField::rating] = ListingFigures::rating(*stars);
    if (const auto count = JSONFields::integer(JSON::at(&record, {51, 2, 1})))
        fields[ListingField::ratingCount] = ListingFigures::count(*count);
    if (const auto installs = JSONFields::integer(JSON::at(&record, {13, 1})))
        fields[ListingField::installs] = ListingFigures::count(*installs);
    if (auto found = version(record)) fields[ListingField::version] = std::move(*found);
    return listing;
}

AppFace face(std::string_view page)
{
    const json block = detailsBlock(page);
    return face(&appRecord(block));
}

AppFace face(const nlohmann::json* record)
{
    AppFace out;
    if (const auto icon = JSONFields::text(JSON::at(record, {95, 0, 3, 2})))
        out.icon = AppFace::playIcon(*icon);
    out.rating = rating(record);
    out.ratingCount = JSONFields::integer(JSON::at(record, {51, 2, 1}));
    return out;
}

std::optional<std::string> description(std::string_view page)
{
    const json block = detailsBlock(page);
    const json* record = JSON::at(&block, {1, 2});
    if (!record || !record->is_array()) return std::nullopt;
    const auto html = textAt(*record, {72, 0, 1});
    if (!html) return std::nullopt;
    static const PagePattern kLineBreak{R"((?i)<br\s*/?>)"};
    static const PagePattern kTag{R"(<[^>]+>)"};
    // Tags go before entities are decoded, so an escaped tag in the text stays visible text.
    const auto lines = kLineBreak.replacingMatches(*html, "\n");
    return HTMLText::decodeEntities(kTag.replacingMatches(lines, " "));
}

} // namespace tallisk::PlayDetails
