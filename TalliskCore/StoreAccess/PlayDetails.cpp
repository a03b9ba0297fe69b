/*
 * Asks for a Google Play details page and reads the app's listing, face or description out of its
 * ds:5 data block. detailsBlock decodes the page and cuts out the block, appRecord finds the app's
 * array in it, and the readers then follow fixed index paths. parse needs the record and a name,
 * face needs the record, and other parts may be absent. The record is a reference into the block,
 * so the block has to stay alive while it is read.
 */
#include "StoreAccess/PlayDetails.h"

#include "Records/ListingHash.h"
#include "Records/ParseError.h"
#include "StoreAccess/AppStoreProductPage.h"
#include "StoreAccess/Detail/JSONFields.h"
#include "StoreAccess/Detail/ListingText.h"
#include "StoreAccess/HTMLText.h"
#include "StoreAccess/JSON.h"
#include "StoreAccess/PagePattern.h"
#include "StoreAccess/PlayPage.h"
#include "StoreAccess/QueryItems.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/StoreHosts.h"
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
    // Checked once here, so that callers can treat a part missing further down as merely absent.
    if (!record || !record->is_array()) throw ParseError::missing("ds:5[1][2]");
    return *record;
}

std::optional<std::string> textAt(const json& record, std::initializer_list<int> path)
{
    return JSONFields::text(JSON::at(&record, path));
}

// Of the version candidates (an object whose values each hold a text at [0][0][0]), in ascending
// key order, the first text that is nothing but a version number.
std::optional<std::string> version(const json& record)
{
    const json* candidates = JSON::at(&record, {112});
    // Keys compare as text, so "141" comes before "16".
    if (!candidates || !candidates->is_object()) return std::nullopt;
    // The object's keys are kept in ascending order.
    for (const auto& candidate : *candidates) {
        const auto text = textAt(candidate, {0, 0, 0});
        // The number found must equal the whole text. A candidate with other words around its
        // number is passed over, and the next key gets its turn.
        if (text && AppStoreProductPage::versionNumber(*text) == *text) return text;
    }
    return std::nullopt;
}

// Replaces every match of `pattern` in `text` by `replacement`.
std::string replacingMatches(const PagePattern& pattern, std::string_view text,
                             std::string_view replacement)
{
    std::string out;
    // The end of the last match. For a line break between "a" and "b", the loop writes "a" and the
    // replacement, and the tail "b" is added after it.
    std::size_t from = 0;
    while (const auto match = pattern.firstMatch(text, from)) {
        // The match is a view into the same text, so the pointer difference is its byte offset.
        const auto start = static_cast<std::size_t>(match->whole.data() - text.data());
        out.append(text.substr(from, start - from));
        out.append(replacement);
        from = start + match->whole.size();
        // Both patterns take at least one character, so every match moves on.
        if (match->whole.empty()) break;
    }
    out.append(text.substr(from));
    return out;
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
    // The one field a listing cannot do without; those below are left out when they do not read.
    if (!name) throw ParseError::missing("ds:5[1][2][0][0]");

    ListingSnapshot listing;
    auto& fields = listing.fields;
    fields[ListingField::name] = HTMLText::decodeEntities(*name);
    if (const auto shortDescription = textAt(record, {73, 0, 1}))
        fields[ListingField::shortDescription] = HTMLText::decodeEntities(*shortDescription);
    // The hash is taken over decoded text, so a change in entity decoding also changes the hashes
    // of descriptions with entities.
    if (const auto description = textAt(record, {72, 0, 1}))
        fields[ListingField::descriptionHash] =
            ListingHash::text(HTMLText::decodeEntities(*description));
    if (const json* screenshots = JSON::at(&record, {78, 0});
        screenshots && screenshots->is_array()) {
        std::vector<std::string> addresses;
        // A screenshot without an address is skipped, and the remaining ones keep their order.
        for (const auto& screenshot : *screenshots)
            if (auto address = textAt(screenshot, {3, 2})) addresses.push_back(std::move(*address));
        // With no address at all the field stays absent, rather than holding the hash of an empty
        // list.
        if (!addresses.empty())
            fields[ListingField::screenshotsHash] = ListingHash::screenshots(addresses);
    }
    if (const auto rating = JSONFields::number(JSON::at(&record, {51, 0, 1})))
        fields[ListingField::rating] = ListingText::rating(*rating);
    if (const auto count = JSONFields::integer(JSON::at(&record, {51, 2, 1})))
        fields[ListingField::ratingCount] = ListingText::count(*count);
    if (const auto installs = JSONFields::integer(JSON::at(&record, {13, 1})))
        fields[ListingField::installs] = ListingText::count(*installs);
    if (auto found = version(record)) fields[ListingField::version] = std::move(*found);
    return listing;
}

AppFace face(std::string_view page)
{
    const json block = detailsBlock(page);
    return face(&appRecord(block));
}

// PlaySearch also passes the record of a featured card here, so these paths have to fit both
// pages. Parts that do not read leave their member empty.
AppFace face(const nlohmann::json* record)
{
    AppFace out;
    if (const auto icon = JSONFields::text(JSON::at(record, {95, 0, 3, 2})))
        out.icon = AppFace::playIcon(*icon);
    out.rating = JSONFields::number(JSON::at(record, {51, 0, 1}));
    out.ratingCount = JSONFields::integer(JSON::at(record, {51, 2, 1}));
    return out;
}

std::optional<std::string> description(std::string_view page)
{
    const json block = detailsBlock(page);
    const json* record = JSON::at(&block, {1, 2});
    // A block without a record gives nothing here, where parse and face throw. A page without the
    // block still throws from dataBlock.
    if (!record || !record->is_array()) return std::nullopt;
    const auto html = textAt(*record, {72, 0, 1});
    if (!html) return std::nullopt;
    // Line breaks must be replaced first: the tag pattern matches them as well and would turn them
    // into spaces. Both patterns are compiled once, on the first call that gets here.
    static const PagePattern kLineBreak{R"((?i)<br\s*/?>)"};
    static const PagePattern kTag{R"(<[^>]+>)"};
    // Tags go before entities are decoded, so an escaped tag in the text stays visible text.
    const auto lines = replacingMatches(kLineBreak, *html, "\n");
    // A tag becomes a space, not nothing, so the words on either side of it do not run together.
    return HTMLText::decodeEntities(replacingMatches(kTag, lines, " "));
}

} // namespace tallisk::PlayDetails
