/*
 * Asks the store for keyword ideas and judges one of them. find merges two suggestion lists into
 * distinct ideas, check turns one search into a status and a competition reading, and concept_
 * looks up the label for a seed. Texts are matched through comparable, so case and composition do
 * not count but accents do.
 */
#include "Niches/Ideas.h"

#include "Keywords/AppTitle.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"
#include "Text/UnicodeText.h"

#include <algorithm>

namespace tallisk {

namespace {

// How texts are compared here: composed and lower-cased, nothing else folded.
std::string comparable(std::string_view text)
{
    return lowercased(composed(text));
}

constexpr std::size_t kJudgedResults = 10;

} // namespace

// The same key find uses to drop repeats, so ideas from one call have distinct ids.
std::string WordIdea::id() const
{
    return comparable(text);
}

namespace Ideas {

Found find(std::string_view seed, const Market& market, SearchService& search,
           const std::set<std::string>& tracked, const FetchScope& scope)
{
    const std::string trimmed(trimmedWhitespace(seed));
    if (trimmed.empty()) return Found{std::vector<WordIdea>{}};
    const auto first = search.suggestions(trimmed, market, scope);
    const auto second = search.suggestions(trimmed + " ", market, scope);
    // One answered list is enough; the loop below skips the missing one.
    if (!first && !second) return Found::unavailable();

    std::set<std::string> trackedKeys;
    for (const auto& text : tracked)
        trackedKeys.insert(comparable(text));
    std::vector<WordIdea> ideas;
    // Shared by both lists, so a term in each appears once, at its place in the first.
    std::set<std::string> taken;
    for (const auto* list : {&first, &second}) {
        if (!*list) continue;
        for (const auto& term : **list) {
            const std::string text(trimmedWhitespace(term));
            if (text.empty() || AppTitle::looksLikeATitle(text)) continue;
            const std::string key = comparable(text);
            if (!taken.insert(key).second) continue;
            ideas.push_back({text, trackedKeys.contains(key)});
        }
    }
    return Found{std::move(ideas)};
}

Checked check(std::string_view text, const Market& market, std::string_view appStoreID,
              SearchService& search, const FetchScope& scope)
{
    const SearchResult result = search.search(text, market, scope);
    const auto* answered = std::get_if<SearchResult::Page>(&result.value);
    if (answered == nullptr) return Checked::unavailable();
    const SearchPage& page = answered->page;
    std::vector<std::optional<AppFace>> faces;
    for (std::size_t i = 0; i < std::min(kJudgedResults, page.ids.size()); ++i) {
        const auto face = page.faces.find(page.ids[i]);
        // A result without a face keeps its place as an empty entry, so the count of judged
        // results still includes it.
        faces.push_back(face == page.faces.end() ? std::nullopt : std::optional(face->second));
    }
    return Checked{Checked::Reading{statusOnPage(page, appStoreID, searchCap(market.store)),
                                    Competition::of(faces)}};
}

std::string concept_(std::string_view seed, const Market& market, const TrackedApp& app,
                     const TalliskDatabase& db)
{
    const std::string trimmed(trimmedWhitespace(seed));
    const std::string key = comparable(trimmed);
    // The first matching row decides when several languages track the same text.
    for (const auto& row : db.trackings()) {
        if (row.app.id != app.id) continue;
        if (row.phrase.market.store != market.store || row.phrase.market.country != market.country)
            continue;
        if (comparable(row.phrase.text) == key) return row.concept_.label;
    }
    return trimmed;
}

} // namespace Ideas

} // namespace tallisk
