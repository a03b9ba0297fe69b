/*
 * Requests an app's web page and reads the app's details from the data embedded in it. The lockup
 * gives the name and subtitle, and shelves looked up by key give the text, version, ratings and
 * screenshots. The lockup and its title are required, while a shelf that is missing or badly
 * formed only leaves its own field absent or empty. The shelf helpers return pointers into the
 * decoded block, which therefore has to outlive them.
 */
#include "StoreAccess/AppStore/AppStoreProductPage.h"

#include "Records/ParseError.h"
#include "StoreAccess/AppStore/Detail/ServerData.h"
#include "StoreAccess/JSONFields.h"
#include "StoreAccess/Detail/StoreRating.h"
#include "StoreAccess/HTMLText.h"
#include "StoreAccess/PagePattern.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/StoreHosts.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/UnicodeText.h"

#include <algorithm>

namespace tallisk::AppStoreProductPage {
namespace {

using JSONFields::member;
using nlohmann::json;

// The items of a shelf when it has an array of objects only; nothing otherwise.
const json* items(const json* shelf)
{
    const json* list = JSONFields::array(member(shelf, "items"));
    if (!list ||
        !std::all_of(list->begin(), list->end(), [](const json& item) { return item.is_object(); }))
        return nullptr;
    return list;
}

// Gives null alike for a missing shelf, an empty one and one holding anything but objects, so
// callers treat all three as an absent value.
const json* firstItem(const json* shelves, std::string_view key)
{
    const json* list = items(JSONFields::object(member(shelves, key)));
    return list && !list->empty() ? &list->front() : nullptr;
}

// The phone screenshots: of the shelves whose keys begin with "product_media_phone", only the one
// whose key sorts first is read.
std::vector<std::string> screenshots(const json* shelves)
{
    std::vector<std::string> out;
    if (!shelves) return out;
    // The object's keys are kept in ascending order.
    const auto shelf =
        std::find_if(shelves->items().begin(), shelves->items().end(), [](const auto& entry) {
            return entry.key().starts_with("product_media_phone");
        });
    if (shelf == shelves->items().end()) return out;
    const json* list = items(JSONFields::object(&shelf.value()));
    // When the chosen shelf has no usable items the result is empty, and a later phone shelf is
    // not tried in its place.
    if (!list) return out;
    // An item without a template text is skipped, and the others keep their page order.
    for (const auto& item : *list)
        if (auto address = JSONFields::text(member(member(&item, "screenshot"), "template")))
            out.push_back(std::move(*address));
    return out;
}

} // namespace

HTTPRequest request(std::string_view appID, std::string_view country)
{
    std::string url = "https://";
    url += StoreHosts::kAppStoreWeb;
    url += '/';
    url += percentEncoded(lowercased(country), ",");
    url += "/app/id";
    url += percentEncoded(appID, ",");
    return HTTPRequest(std::move(url), "GET",
                       {{"User-Agent", std::string(StoreConstants::safariUA)}});
}

ProductPageReading parse(std::string_view body)
{
    // The block is held in a local because `pageData` and the pointers taken from it below refer
    // into it.
    const json block = ServerData::block(body);
    const json& pageData = ServerData::pageData(block);
    const json* lockup = JSONFields::object(member(&pageData, "lockup"));
    if (!lockup) throw ParseError::missing("lockup");
    auto title = JSONFields::text(member(lockup, "title"));
    if (!title) throw ParseError::missing("lockup.title");

    ProductPageReading reading;
    reading.name = std::move(*title);
    reading.subtitle = JSONFields::text(member(lockup, "subtitle")).value_or("");

    // This may be null, and then the fields read from shelves below stay absent or empty while the
    // reading still succeeds.
    const json* shelves = JSONFields::object(member(&pageData, "shelfMapping"));
    reading.text =
        JSONFields::text(member(member(firstItem(shelves, "description"), "paragraph"), "text"));
    // The subtitle is free text, so the number is searched for inside it. A subtitle without a
    // dotted number leaves the version absent.
    if (const auto subtitle =
            JSONFields::text(member(firstItem(shelves, "mostRecentVersion"), "primarySubtitle")))
        reading.version = versionNumber(*subtitle);
    // The count is filled in before the rating, which is worked out from it.
    const json* ratings = firstItem(shelves, "productRatings");
    reading.ratingCount = JSONFields::integer(member(ratings, "totalNumberOfRatings"));
    reading.rating = StoreRating::average(JSONFields::number(member(ratings, "ratingAverage")),
                                          reading.ratingCount);
    reading.screenshots = screenshots(shelves);
    return reading;
}

std::optional<std::string> versionNumber(std::string_view text)
{
    // The dotted group must occur at least once, so a lone number is passed over: "Build 17,
    // release 3.2" gives "3.2", since no dot and digit follow 17. Being static, the pattern is
    // built on the first call only.
    static const PagePattern kVersion{R"(\d+(\.\d+)+)"};
    // The pattern reads valid UTF-8 only: ill-formed bytes from a caller read as U+FFFD.
    const std::string valid = HTMLText::decodeUTF8(text);
    const auto match = kVersion.firstMatch(valid);
    if (!match) return std::nullopt;
    // The result is a string of its own, because `valid` ends with this call.
    return std::string(match->whole);
}

} // namespace tallisk::AppStoreProductPage
