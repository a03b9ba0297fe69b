/*
 * Looks for words that apps ranked above the user's app have in their names and subtitles, while
 * the app neither lists nor tracks them. Tracked rows are grouped by country, and each country is
 * counted by itself from the result pages where the app has a measured rank near the top. Words
 * that reach the thresholds within a country are merged into totals across countries. The totals
 * are then ranked, cut to a fixed number and turned into steps.
 */
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "NextSteps/NextStepsWords.h"
#include "NextSteps/StepMakers.h"
#include "ReadModels/Fiche.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/CountryOrder.h"

#include <algorithm>
#include <map>
#include <set>

namespace tallisk::NextSteps {

namespace {

constexpr std::size_t kReadAbove = 10;

using WordUsages = std::map<std::string, CompetitorWordUsage>;

struct WordPage {
    std::string phrase;
    std::vector<SearchEntry> entries; // above the user's app, at most ten
};

void insertWords(std::set<std::string>& into, std::string_view text)
{
    for (auto& word : Fiche::words(text))
        into.insert(std::move(word));
}

// Takes today's final observation, else yesterday's. The fallback depends on whether an entry
// exists, not on its status: an entry for today that isn't Measured gives no rank, even if
// yesterday has one.
std::optional<std::int64_t> measuredRank(const NextStepsContext& context, std::int64_t phraseID)
{
    const auto phrase = context.history.finals.find(phraseID);
    if (phrase == context.history.finals.end()) return std::nullopt;
    auto found = phrase->second.find(context.today);
    if (found == phrase->second.end()) found = phrase->second.find(context.today.adding(-1));
    if (found == phrase->second.end()) return std::nullopt;
    const auto* measured = found->second.status.as<ObservationStatus::Measured>();
    if (!measured) return std::nullopt;
    return measured->rank;
}

// A word is a brand when a name is cut down to that single word and no name or subtitle on these
// pages uses it otherwise. If "Zorvo: Sleep Timer" is shown as "Zorvo", that word is a brand,
// until another app called "Zorvo Sounds" makes it a plain one.
std::set<std::string> brandWords(const NextStepsContext& context,
                                 const std::vector<WordPage>& pages)
{
    std::set<std::string> brands;
    std::set<std::string> plain;
    for (const auto& page : pages) {
        for (const auto& entry : page.entries) {
            if (context.mine.contains(entry.id)) continue;
            const auto cut = shownAppName(entry.name);
            const auto cutWords = Fiche::words(cut);
            std::optional<std::string> brand;
            if (cut != entry.name && cutWords.size() == 1) brand = cutWords.front();
            if (brand) brands.insert(*brand);
            // Without a brand the comparison is true for each word, so the whole name counts as
            // plain.
            for (auto& word : Fiche::words(entry.name))
                if (word != brand) plain.insert(std::move(word));
            if (entry.subtitle) insertWords(plain, *entry.subtitle);
        }
    }
    // Has to wait until the pages are read through, since a later entry may still use the word
    // plainly.
    std::erase_if(brands, [&](const std::string& word) { return plain.contains(word); });
    return brands;
}

// Adds one country's usage of a word to the totals. An app seen in several countries keeps its
// best, that is lowest, rank. Each country merges a word at most once, so countries and track gain
// no duplicates.
void mergeUsage(WordUsages& all, const std::string& word, const CompetitorWordUsage& found,
                const TrackingRow& firstRow, const NextStepsContext& context)
{
    auto& usage = all[word];
    for (const auto& [id, app] : found.apps) {
        const auto held = usage.apps.find(id);
        if (held == usage.apps.end() || app.rank < held->second.rank) usage.apps[id] = app;
    }
    usage.keywords.insert(found.keywords.begin(), found.keywords.end());
    const auto& country = firstRow.phrase.market.country;
    usage.countries.push_back(country);
    usage.track.push_back({word, word, firstRow.phrase.market});
    const auto popularity = context.db->popularity(word, country);
    // Keeps the highest popularity of the countries merged so far; a country without a figure
    // changes nothing.
    if (popularity && (!usage.popularity || *popularity > *usage.popularity))
        usage.popularity = popularity;
}

void countCountry(const NextStepsContext& context, const std::string& country,
                  const std::vector<const TrackingRow*>& rows, WordUsages& all)
{
    // Without the listing there is no telling which words the app already uses, so the country is
    // skipped.
    const auto listing = context.listings.find(country);
    if (listing == context.listings.end()) return;
    std::set<std::string> listingWords;
    insertWords(listingWords, listing->second.first);
    insertWords(listingWords, listing->second.second);
    if (listing->second.keywords) insertWords(listingWords, *listing->second.keywords);
    std::set<std::string> trackedWords;
    for (const auto* row : rows)
        insertWords(trackedWords, row->phrase.text);

    std::vector<WordPage> pages;
    for (const auto* row : rows) {
        if (!row->phrase.id) continue;
        const auto rank = measuredRank(context, *row->phrase.id);
        if (!rank || *rank > wordsFromTheTop) continue;
        auto entries = context.top(*row->phrase.id).entries;
        // Rank 4 keeps three entries, rank 1 none, and ranks from 11 on are capped at ten. The
        // inner max stops a rank of 0 from turning into a huge unsigned size.
        const auto above =
            std::min(static_cast<std::size_t>(std::max<std::int64_t>(*rank - 1, 0)), kReadAbove);
        if (entries.size() > above) entries.resize(above);
        pages.push_back({row->phrase.text, std::move(entries)});
    }
    const auto brands = brandWords(context, pages);

    WordUsages here;
    for (const auto& page : pages) {
        for (std::size_t index = 0; index < page.entries.size(); ++index) {
            const auto& entry = page.entries[index];
            // The user's own apps are passed over but still take up a position, so the ranks of
            // the others stay those of the page.
            if (context.mine.contains(entry.id)) continue;
            const auto name = context.name(entry, country);
            std::set<std::string> candidates;
            insertWords(candidates, name);
            if (entry.subtitle) insertWords(candidates, *entry.subtitle);
            const auto position = static_cast<std::int64_t>(index + 1);
            for (const auto& word : candidates) {
                // This test must come before here[word], which creates an entry for any word it is
                // given.
                if (!isSearchWord(word) || brands.contains(word) || listingWords.contains(word) ||
                    trackedWords.contains(word) || isPluralPair(word, listingWords) ||
                    isBrand(word, context.app))
                    continue;
                auto& usage = here[word];
                const auto held = usage.apps.find(entry.id);
                // The same app can appear on the pages of several keywords; its lowest position is
                // the one kept.
                const auto best =
                    held == usage.apps.end() ? position : std::min(position, held->second.rank);
                usage.apps[entry.id] = {name, best};
                usage.keywords.insert(page.phrase);
            }
        }
    }
    // The thresholds apply within one country, before merging. If three apps were needed, two here
    // and a third in another country would not add up. rows.front() exists because a country is
    // listed only once it has a row.
    for (const auto& [word, usage] : here) {
        if (usage.apps.size() >= appsUsingWord && usage.keywords.size() >= keywordsShowingWord)
            mergeUsage(all, word, usage, *rows.front(), context);
    }
}

} // namespace

std::vector<NextStep> competitorWords(const NextStepsContext& context)
{
    std::map<std::string, std::vector<const TrackingRow*>> byCountry;
    std::vector<std::string> codes;
    for (const auto& row : context.rows) {
        auto& rows = byCountry[row.phrase.market.country];
        if (rows.empty()) codes.push_back(row.phrase.market.country);
        // These pointers lead into context.rows, which must stay unchanged while they are in use.
        rows.push_back(&row);
    }
    WordUsages all;
    for (const auto& country : sortedCountries(codes))
        countCountry(context, country, byCountry[country], all);

    std::vector<std::pair<std::string, CompetitorWordUsage>> ranked(all.begin(), all.end());
    // Words that compare equal keep the map's order, by word, so the cut below gives the same
    // result for the same data.
    std::stable_sort(ranked.begin(), ranked.end(), usageBefore);
    if (ranked.size() > wordsPerApp) ranked.resize(wordsPerApp);
    std::vector<NextStep> steps;
    for (const auto& [word, usage] : ranked)
        steps.push_back(competitorWordStep(word, usage, context));
    return steps;
}

} // namespace tallisk::NextSteps
