/*
 * Builds a Google Play search request and turns the answering page into a ranked list of apps with
 * their faces and a spelling correction. parse checks the title against the term, then walks the
 * sections of the ds:4 block. One pass picks the featured cards and the result list, a second
 * checks the sections before the list that went unread, and the list's entries then follow the
 * featured apps. Where a rank would be in doubt it throws ParseError instead of returning a
 * shorter list.
 */
#include "StoreAccess/PlaySearch.h"

#include "Records/AppFace.h"
#include "Records/ParseError.h"
#include "Records/Store.h"
#include "StoreAccess/Detail/JSONFields.h"
#include "StoreAccess/HTMLText.h"
#include "StoreAccess/JSON.h"
#include "StoreAccess/PlayDetails.h"
#include "StoreAccess/PlayPage.h"
#include "StoreAccess/QueryItems.h"
#include "StoreAccess/StoreConstants.h"
#include "Text/ASCIIText.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <vector>

namespace tallisk::PlaySearch {
namespace {

using nlohmann::json;

constexpr std::string_view kRangePrefix = "search_results_cluster_apps_range";
constexpr std::string_view kSimilarApps = "similar_apps";

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The name tells a ranged result list and the similar_apps section from the others. A section
// without one gives nothing.
std::optional<std::string> sectionName(const json& section)
{
    return JSONFields::text(JSON::at(&section, {3, 1, 0, 0}));
}

bool isKindOneMessage(const json& message)
{
    // A message without a whole number here compares unequal to 1, so it is passed over.
    return JSONFields::integer(JSON::at(&message, {2})) == 1;
}

// Percent-decoding of one query name or value; nothing for a broken escape.
std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            out += text[at];
            continue;
        }
        // An escape needs two characters behind the "%", so "a%2" is refused.
        if (at + 2 >= text.size()) return std::nullopt;
        const auto high = hexDigitValue(text[at + 1]);
        const auto low = hexDigitValue(text[at + 2]);
        if (!high || !low) return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, which is "A".
        out += char(*high * 16 + *low);
        at += 2;
    }
    return out;
}

// The value of the first "q" item of a link's query; nothing when it has none or no value.
std::optional<std::string> queryValue(std::string_view link)
{
    // Without a "?" the search gives npos; min turns that into the end of the link, where substr
    // yields an empty view instead of throwing.
    auto query = link.substr(std::min(link.find('?'), link.size()));
    if (query.empty()) return std::nullopt;
    query.remove_prefix(1);
    // The fragment is cut off first, so it cannot become part of the last value.
    query = query.substr(0, query.find('#'));
    while (true) {
        const auto amp = query.find('&');
        const auto item = query.substr(0, amp);
        const auto equals = item.find('=');
        // Names are compared decoded, and a broken one simply does not match. In
        // "?c=apps&q=two%20words#top" the second item matches and gives "two words".
        if (percentDecoded(item.substr(0, equals)) == "q") {
            if (equals == std::string_view::npos) return std::nullopt;
            return percentDecoded(item.substr(equals + 1));
        }
        if (amp == std::string_view::npos) return std::nullopt;
        query.remove_prefix(amp + 1);
    }
}

} // namespace

HTTPRequest request(std::string_view term, std::string_view language, std::string_view country)
{
    // The query coding sends a "+" as %2B already, so the store never reads it as a space.
    const auto countryCode = uppercasedASCII(country);
    return HTTPRequest{
        storeAddress(kGooglePlayWebHost, "/store/search",
                     {{"q", term}, {"c", "apps"}, {"hl", language}, {"gl", countryCode}}),
        "GET",
        {{"User-Agent", std::string(StoreConstants::chromeUA)}}};
}

// Reads the same messages as correction. A kind-one message with nothing at [3] counts as the
// store's word that it found nothing; one with a link there can carry a correction.
bool saysNoResults(const json& section)
{
    const json* messages = JSONFields::array(JSON::at(&section, {25, 0}));
    if (messages == nullptr) return false;
    for (const auto& message : *messages)
        if (isKindOneMessage(message) && JSON::at(&message, {3}) == nullptr) return true;
    return false;
}

std::optional<std::string> correction(const json& section)
{
    const json* messages = JSONFields::array(JSON::at(&section, {25, 0}));
    if (messages == nullptr) return std::nullopt;
    for (const auto& message : *messages) {
        if (!isKindOneMessage(message)) continue;
        const auto link = JSONFields::text(JSON::at(&message, {3, 4, 2}));
        // A message without a usable link is passed over, so a later one can still give the
        // correction.
        if (!link) continue;
        auto value = queryValue(*link);
        if (!value) continue;
        for (auto& c : *value)
            if (c == '+') c = ' ';
        return value;
    }
    return std::nullopt;
}

// Reads the last piece between underscores as the number: "search_results_cluster_apps_range_+2"
// gives 2. Empty pieces are dropped, so a trailing underscore does not hide it.
std::optional<std::int64_t> rangeStart(std::string_view name)
{
    std::vector<std::string_view> pieces;
    while (!name.empty()) {
        const auto cut = name.find('_');
        const auto piece = name.substr(0, cut);
        if (!piece.empty()) pieces.push_back(piece);
        if (cut == std::string_view::npos) break;
        name.remove_prefix(cut + 1);
    }
    if (pieces.size() < 2) return std::nullopt;
    auto digits = pieces.back();
    // from_chars does not accept a leading plus. A lone "+" is left as it is and fails below.
    if (digits.size() > 1 && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The error covers text without digits and numbers too large; the end test refuses digits with
    // something behind them, such as "2x".
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

SearchPage parse(std::string_view body, std::string_view expectedTerm)
{
    const auto page = HTMLText::decodeUTF8(body);
    const auto title = HTMLText::title(page);
    if (!title) throw ParseError::missing("title");
    // Comes before the results are read, so a page for another term is reported as that and its
    // apps are not taken for this term's.
    if (!PlayPage::titleMatches(*title, expectedTerm))
        throw ParseError::termMismatch(std::string(expectedTerm),
                                       PlayPage::searchedTerm(page).value_or(""));

    const json block = PlayPage::dataBlock("ds:4", page);
    const json* sections = JSONFields::array(JSON::at(&block, {0, 1}));
    if (sections == nullptr) throw ParseError::missing("ds:4[0][1]");

    std::vector<SearchEntry> featured;
    std::map<std::string, AppFace> faces;
    const json* list = nullptr;
    // Without a list this stays at the end, and the check for unread sections then covers the
    // whole page.
    std::size_t listIndex = sections->size();
    std::optional<std::string> rangeName;
    for (std::size_t index = 0; index < sections->size(); ++index) {
        const json& section = (*sections)[index];
        if (!section.is_array()) continue;
        // A card that does not read fails the page, because leaving it out would move the apps
        // behind it up one rank.
        if (const json* card = JSON::at(&section, {23})) {
            auto package = PlayPage::firstDetailsPackage(card);
            if (!package) throw ParseError::missing("featured card package");
            const auto name = JSONFields::text(JSON::at(card, {16, 2, 0, 0}));
            if (!name) throw ParseError::missing("featured card title");
            featured.push_back({*package, HTMLText::decodeEntities(*name), std::nullopt});
            // This array has the app's name at [0][0], as the record of a details page does, so
            // PlayDetails can read the face from it.
            if (const json* record = JSONFields::array(JSON::at(card, {16, 2})))
                faces[*package] = PlayDetails::face(record);
        }
        if (JSONFields::array(JSON::at(&section, {22, 0})) != nullptr) {
            const auto name = sectionName(section);
            const bool ranged = name && startsWith(*name, kRangePrefix);
            // The first list is taken until one with a range name turns up, and the first such
            // list then stays. Of an unranged list followed by two ranged ones, the second list is
            // used.
            if (list == nullptr || (!rangeName && ranged)) {
                list = &section;
                listIndex = index;
                if (ranged) rangeName = name;
            }
        }
    }

    // An app in an unread section before the list would make the ranks wrong, so it fails the
    // page, with similar_apps exempt. An unranged list that gave way to a ranged one is checked
    // here as well.
    for (std::size_t index = 0; index < listIndex; ++index) {
        const json& section = (*sections)[index];
        if (!section.is_array() || JSON::at(&section, {23}) != nullptr) continue;
        if (sectionName(section) == kSimilarApps) continue;
        if (const auto package = PlayPage::firstDetailsPackage(&section))
            throw ParseError::malformed("an unread section before the list holds " + *package);
    }

    static const json kNoEntries = json::array();
    // Without a list the entries are an empty array, and the loop over them does nothing.
    const json& entries = list ? *JSON::at(list, {22, 0}) : kNoEntries;
    // A page with neither list nor card is an empty result just when a section says so; otherwise
    // it counts as unreadable. A list that is present but empty needs no such message.
    if (list == nullptr && featured.empty()) {
        bool noResults = false;
        for (const auto& section : *sections)
            noResults = noResults || saysNoResults(section);
        if (!noResults) throw ParseError::missing("ds:4 result list");
    }

    if (rangeName) {
        const auto start = rangeStart(*rangeName);
        // The start counts from 0. Two featured apps take 0 and 1, so a list starting at 2 fits,
        // while 1 would overlap them. A start that does not read is not checked.
        if (start && *start < std::int64_t(featured.size()))
            throw ParseError::malformed(
                "the list starts at position " + std::to_string(*start + 1) + " but " +
                std::to_string(featured.size()) + " featured apps were read");
    }

    std::vector<SearchEntry> results = std::move(featured);
    for (const auto& entry : entries) {
        const auto package = JSONFields::text(JSON::at(&entry, {0, 0, 0}));
        if (!package) throw ParseError::missing("item package");
        if (!PlayPage::isPackage(*package)) throw ParseError::malformed("package " + *package);
        const auto link = JSONFields::text(JSON::at(&entry, {0, 10, 4, 2}));
        const auto linkEnd = "id=" + *package;
        // The link has to end in the same package, which catches fields that no longer stand where
        // they are expected. An entry without a link passes. The size is compared first, since the
        // subtraction would otherwise wrap.
        if (link && (link->size() < linkEnd.size() ||
                     link->compare(link->size() - linkEnd.size(), linkEnd.size(), linkEnd) != 0))
            throw ParseError::malformed("package " + *package + " links to " + *link);
        const auto name = JSONFields::text(JSON::at(&entry, {0, 3}));
        if (!name) throw ParseError::malformed("title of " + *package);
        results.push_back({*package, HTMLText::decodeEntities(*name), std::nullopt});
        // A face read from a featured card is kept, as it can carry a rating count, which is not
        // read from list entries.
        if (!faces.contains(*package)) {
            AppFace face;
            if (const auto icon = JSONFields::text(JSON::at(&entry, {0, 1, 3, 2})))
                face.icon = AppFace::playIcon(*icon);
            face.rating = JSONFields::number(JSON::at(&entry, {0, 4, 1}));
            faces[*package] = face;
        }
    }

    // The cap counts featured apps too. It is applied before the duplicate check, so a repeat
    // behind the cap does not fail the page.
    if (results.size() > std::size_t(searchCap(Store::googlePlay)))
        results.resize(std::size_t(searchCap(Store::googlePlay)));
    SearchPage result;
    std::set<std::string> seen;
    for (const auto& entry : results) {
        // A repeated package would hold two ranks at once, so the page is refused.
        if (!seen.insert(entry.id).second) throw ParseError::malformed("duplicate results");
        result.ids.push_back(entry.id);
    }
    for (const auto& section : *sections) {
        if (!section.is_array()) continue;
        // The first section that gives a correction ends the search.
        if ((result.spellCorrection = correction(section))) break;
    }
    // The number of apps kept after the cap, not a total stated by the store.
    result.totalCount = std::int64_t(result.ids.size());
    result.termEcho = std::string(expectedTerm);
    // Faces were also gathered for apps behind the cap, so just those of the kept apps are copied.
    for (const auto& id : result.ids)
        if (const auto face = faces.find(id); face != faces.end()) result.faces.insert(*face);
    // Moved last, once the ids have been copied out of the entries.
    result.top = std::move(results);
    return result;
}

} // namespace tallisk::PlaySearch
