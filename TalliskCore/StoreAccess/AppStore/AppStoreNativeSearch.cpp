/*
 * Asks the App Store for a search as its own client does, and turns the JSON answer into a ranked
 * page. Reading first proves that the answer belongs to the question, by its echoed term and, on
 * request, its storefront, and only then looks at results. One bubble supplies the ranking, and a
 * separate table of records, keyed by app id, supplies names and faces. The ranking is strict, so
 * one bad id rejects the answer, while gaps in the records only leave details out.
 */
#include "StoreAccess/AppStore/AppStoreNativeSearch.h"

#include "Records/AppFace.h"
#include "Records/ParseError.h"
#include "Records/Store.h"
#include "StoreAccess/AppStore/Detail/AppID.h"
#include "StoreAccess/JSONFields.h"
#include "StoreAccess/Detail/StoreRating.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/TermMatching.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/ASCIIText.h"

#include <algorithm>
#include <set>

namespace tallisk::AppStoreNativeSearch {
namespace {

using JSONFields::member;
using nlohmann::json;

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// replaced again. `from` must not be empty: an empty text is found at every position and the loop
// would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The 128-pixel icon from an artwork address template such as ".../{w}x{h}{c}.{f}".
std::optional<std::string> iconAddress(const json* record)
{
    auto url = JSONFields::text(member(member(record, "artwork"), "url"));
    if (!url) return std::nullopt;
    // A template ending in "{w}x{h}{c}.{f}" ends in "128x128bb.png" after these four steps.
    replaceAll(*url, "{w}", "128");
    replaceAll(*url, "{h}", "128");
    replaceAll(*url, "{c}", "bb");
    replaceAll(*url, "{f}", "png");
    // Tested after the placeholders are filled, so the check applies to the very text that is
    // returned.
    if (!detail::isAddress(*url)) return std::nullopt;
    return url;
}

AppFace face(const json* record)
{
    AppFace face;
    face.icon = iconAddress(record);
    const json* rating = member(record, "userRating");
    // The count is read before the rating because the average is worked out from both.
    face.ratingCount = JSONFields::integer(member(rating, "ratingCount"));
    face.rating =
        StoreRating::average(JSONFields::number(member(rating, "value")), face.ratingCount);
    return face;
}

// The chosen bubble's ranked ids, checked in the order the answer is read.
std::vector<std::string> rankedIDs(const json& bubble)
{
    // A missing result list is an error, but an empty one is not: it passes the checks below and
    // gives an empty ranking.
    const json* results = JSONFields::array(member(&bubble, "results"));
    if (!results) throw ParseError::missing("bubbles[0].results");
    std::vector<std::string> ids;
    ids.reserve(results->size());
    for (const json& result : *results) {
        auto id = JSONFields::text(member(&result, "id"));
        if (!id) throw ParseError::malformed("result without id");
        if (!AppStoreID::isValid(*id)) throw ParseError::malformed("result id " + *id);
        ids.push_back(std::move(*id));
    }
    // Too many results reject the answer instead of being cut to the cap.
    if (ids.size() > static_cast<std::size_t>(searchCap(Store::appStore)))
        throw ParseError::malformed(std::to_string(ids.size()) + " results, more than " +
                                    std::to_string(searchCap(Store::appStore)));
    // The set holds views into `ids`, which must stay unchanged while it exists. A repeat makes
    // the set smaller than the list: "5", "7", "5" gives 2 against 3.
    if (std::set<std::string_view>(ids.begin(), ids.end()).size() != ids.size())
        throw ParseError::malformed("duplicate results");
    return ids;
}

} // namespace

HTTPRequest request(std::string_view term, const Market& market)
{
    // A market without a storefront id sends a header value that begins with the comma.
    std::string storefront = market.storefrontID.value_or("");
    storefront += ',';
    // The argument of value_or is evaluated on every call, so the App Store must have a platform
    // even when the market's own store has one.
    storefront += searchPlatform(market.store).value_or(*searchPlatform(Store::appStore));
    return HTTPRequest(
        storeAddress(kAppStoreSearchHost, "/WebObjects/MZStore.woa/wa/search",
                     {{"clientApplication", "Software"}, {"media", "software"}, {"term", term}}),
        "GET",
        {{"User-Agent", std::string(StoreConstants::appStoreUA)},
         {"X-Apple-Store-Front", std::move(storefront)},
         {"Accept", "application/json"}});
}

SearchPage parse(std::string_view body, std::string_view expectedTerm,
                 std::optional<std::string_view> expectedStorefront)
{
    const auto decoded = JSONFields::decode(body);
    if (!decoded) throw ParseError::malformed("not JSON");
    const json* root = JSONFields::object(&*decoded);
    if (!root) throw ParseError::missing("root");
    const json* pageData = JSONFields::object(member(root, "pageData"));
    if (!pageData) throw ParseError::missing("pageData");
    auto term = JSONFields::text(member(pageData, "term"));
    if (!term) throw ParseError::missing("pageData.term");
    // The term is compared before any result is read, so an answer to another search cannot be
    // recorded as this term's ranking.
    if (!TermMatching::same(*term, expectedTerm))
        throw ParseError::termMismatch(std::string(expectedTerm), *term);

    // This one object serves twice: its "meta" names the storefront here, and its "results" hold
    // the app records read further down.
    const json* lockup = member(member(root, "storePlatformData"), "native-search-lockup");
    auto storefront = JSONFields::text(member(member(member(lockup, "meta"), "storefront"), "id"));
    // Without an expected storefront a missing echo is accepted, and the page just carries
    // whatever the answer held.
    if (expectedStorefront) {
        if (!storefront) throw ParseError::missing("storefront");
        if (*storefront != *expectedStorefront)
            throw ParseError::storefrontMismatch(std::string(*expectedStorefront), *storefront);
    }

    SearchPage page;
    page.totalCount = 0;
    page.spellCorrection = JSONFields::text(member(pageData, "spellCorrection"));
    page.termEcho = std::move(term);
    page.storefront = std::move(storefront);

    // A bubble list holding anything but objects counts as no bubbles at all.
    const json* bubbles = JSONFields::array(member(pageData, "bubbles"));
    // This return leaves a valid page with no ids and a total of 0, so an answer without bubbles
    // means no results, not a failure.
    if (!bubbles || bubbles->empty() ||
        !std::all_of(bubbles->begin(), bubbles->end(), [](const json& b) { return b.is_object(); }))
        return page;
    const auto software = std::find_if(bubbles->begin(), bubbles->end(), [](const json& b) {
        return JSONFields::text(member(&b, "name")) == "software";
    });
    // The bubble named "software" wins wherever it stands, otherwise the first one is used. The
    // list is known not to be empty here, which front() requires.
    const json& bubble = software != bubbles->end() ? *software : bubbles->front();

    page.ids = rankedIDs(bubble);
    const json* records = JSONFields::object(member(lockup, "results"));
    for (const std::string& id : page.ids) {
        const json* record = JSONFields::object(member(records, id));
        // An id without a record keeps its rank in `ids` and merely has no entry and no face.
        // `top` can therefore be shorter than `ids` and must not be matched to it by position.
        if (!record) continue;
        if (auto name = JSONFields::text(member(record, "name")))
            page.top.push_back(
                SearchEntry{id, std::move(*name), JSONFields::text(member(record, "subtitle"))});
        // The face is stored even when the record has no name, so an app may have a face but no
        // entry in `top`.
        page.faces[id] = face(record);
    }
    const auto total = JSONFields::integer(member(&bubble, "totalCount"));
    // The bubble's own total may exceed the ids listed. Without one the listed ids are counted, so
    // three ids give 3.
    page.totalCount = total ? *total : static_cast<std::int64_t>(page.ids.size());
    return page;
}

} // namespace tallisk::AppStoreNativeSearch
