/*
 * Requests the App Store's web search and reads the apps from the data embedded in the page, in
 * two ways. The ranked reading checks the searched term, drops repeats and stops at a cap, while
 * the plain reading keeps one entry per item of the shelf. Both find the shelf and the ids through
 * the same helpers, so an invalid id fails either one as soon as it is read. The shelf helpers
 * pass pointers into the decoded block, which each reader keeps alive until it returns.
 */
#include "StoreAccess/AppStore/AppStoreWebSearch.h"

#include "Records/ParseError.h"
#include "StoreAccess/AppStore/Detail/AppID.h"
#include "StoreAccess/AppStore/Detail/ServerData.h"
#include "StoreAccess/JSONFields.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/TermMatching.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/ASCIIText.h"

#include <algorithm>
#include <set>

namespace tallisk::AppStoreWebSearch {
namespace {

using JSONFields::member;
using nlohmann::json;

// Any store other than iPad and Mac falls to "iphone", including one added to the enumeration
// later.
std::string deviceWord(Store device)
{
    switch (device) {
    case Store::iPad:
        return "ipad";
    case Store::mac:
        return "mac";
    default:
        return "iphone";
    }
}

// The searched term: the first "searchTerm" text under "data"."fields" of the page metrics'
// instructions. Instructions holding anything but objects count as none.
std::optional<std::string> searchedTerm(const json& pageData)
{
    const json* instructions =
        JSONFields::array(member(member(&pageData, "pageMetrics"), "instructions"));
    if (!instructions || !std::all_of(instructions->begin(), instructions->end(),
                                      [](const json& i) { return i.is_object(); }))
        return std::nullopt;
    // An instruction without the text is passed over, so the term need not stand in the first one.
    for (const json& instruction : *instructions)
        if (auto term = JSONFields::text(
                member(member(member(&instruction, "data"), "fields"), "searchTerm")))
            return term;
    return std::nullopt;
}

// Entries that are not objects are dropped and the rest keep their order. The pointers refer into
// `pageData`, so they hold only as long as the decoded block does.
std::vector<const json*> shelvesOf(const json& pageData)
{
    const json* shelves = JSONFields::array(member(&pageData, "shelves"));
    if (!shelves) throw ParseError::missing("data[0].data.shelves");
    std::vector<const json*> objects;
    for (const json& shelf : *shelves)
        if (shelf.is_object()) objects.push_back(&shelf);
    return objects;
}

// Null means that no shelf is marked as results, and the callers differ on it: page() reports no
// results, parse() falls back to the first shelf.
const json* resultShelf(const std::vector<const json*>& shelves)
{
    const auto found = std::find_if(shelves.begin(), shelves.end(), [](const json* shelf) {
        return JSONFields::text(member(shelf, "contentType")) == "searchResult";
    });
    return found == shelves.end() ? nullptr : *found;
}

// An item's app id: its lockup's "adamId" as text, or as an integer written in decimal. An id that
// no app can have makes the whole answer suspect, as it does for the native search.
std::optional<std::string> adamID(const json& item)
{
    const json* adam = member(JSONFields::object(member(&item, "lockup")), "adamId");
    auto id = JSONFields::text(adam);
    // The integer 42 becomes "42". A negative one keeps its minus sign, fails the digit check
    // below and throws, while a fractional number is no integer and gives nothing.
    if (!id && adam && adam->is_number_integer()) id = adam->dump();
    if (id && !AppStoreID::isValid(*id)) throw ParseError::malformed("result id " + *id);
    return id;
}

} // namespace

HTTPRequest request(std::string_view term, std::string_view country, Store device)
{
    const auto countryCode = lowercasedASCII(country);
    const std::string path = "/" + countryCode + "/" + deviceWord(device) + "/search";
    return HTTPRequest(storeAddress(kAppStoreWebHost, path, {{"term", term}}), "GET",
                       {{"User-Agent", std::string(StoreConstants::safariUA)}});
}

SearchPage page(std::string_view body, std::string_view expectedTerm)
{
    const json root = ServerData::block(body);
    const json& pageData = ServerData::pageData(root);
    auto term = searchedTerm(pageData);
    // A page that does not say what it searched is refused, since its ranking could not be tied to
    // the expected term.
    if (!term) throw ParseError::missing("pageMetrics.searchTerm");
    if (!TermMatching::same(*term, expectedTerm))
        throw ParseError::termMismatch(std::string(expectedTerm), *term);

    SearchPage page;
    page.totalCount = 0;
    page.termEcho = term;
    const json* shelf = resultShelf(shelvesOf(pageData));
    // No result shelf means an empty page with the term echo kept, whereas a result shelf without
    // an item list is an error.
    if (!shelf) return page;
    const json* items = JSONFields::array(member(shelf, "items"));
    if (!items) throw ParseError::missing("searchResult.items");

    std::set<std::string> taken;
    for (const json& item : *items) {
        // Tested before the id is read, so an invalid id beyond the cap does not reject the page.
        // Skipped items do not count towards the cap.
        if (page.ids.size() == static_cast<std::size_t>(searchCap(Store::mac))) break;
        auto id = adamID(item);
        // The insertion fails for an id already taken, so the first and best rank is kept: 7, 9,
        // 7, 4 gives 7, 9, 4.
        if (!id || !taken.insert(*id).second) continue;
        const json* lockup = member(&item, "lockup");
        // The id is copied here and moved away only below, so these two steps must keep their
        // order. A missing title becomes an empty name instead of a skipped entry, which keeps
        // `top` and `ids` in step.
        page.top.push_back(SearchEntry{*id, JSONFields::text(member(lockup, "title")).value_or(""),
                                       JSONFields::text(member(lockup, "subtitle"))});
        page.ids.push_back(std::move(*id));
    }
    // This total counts the apps kept, after repeats are dropped and the cap applied, not all that
    // the store found.
    page.totalCount = static_cast<std::int64_t>(page.ids.size());
    return page;
}

std::vector<std::optional<std::string>> parse(std::string_view body)
{
    const json root = ServerData::block(body);
    const auto shelves = shelvesOf(ServerData::pageData(root));
    // Without this test the fallback to the first shelf below would call front() on an empty
    // vector.
    if (shelves.empty()) throw ParseError::missing("data[0].data.shelves[0]");
    const json* shelf = resultShelf(shelves);
    const json* items = JSONFields::array(member(shelf ? shelf : shelves.front(), "items"));
    if (!items) throw ParseError::missing("data[0].data.shelves[0].items");
    std::vector<std::optional<std::string>> ids;
    ids.reserve(items->size());
    // An item without an id still adds an empty entry, so an index in the result is the item's
    // place on the shelf.
    for (const json& item : *items)
        ids.push_back(adamID(item));
    return ids;
}

} // namespace tallisk::AppStoreWebSearch
