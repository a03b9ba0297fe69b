/*
 * Checks how search phrases are drawn from the app names of a top chart and merged with the
 * store's suggestions. Names are cut into parts and words, runs of words become terms, and terms
 * that look like one developer's brand are set aside. The terms that remain are ranked and then
 * mixed with the suggestion lists up to a limit. Since the order of the result matters as much as
 * its contents, many checks compare whole lists of terms.
 */
#include "Niches/NicheCandidates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using NicheFinder::Candidate;
using NicheFinder::Source;
using Entry = AppStoreCharts::Entry;

// Chart entry with its third field left empty. The developer matters to these tests, because a
// word used by a single developer is judged differently from one that several share.
Entry app(std::string id, std::string name, int position, std::optional<std::string> developer)
{
    return Entry{std::move(id), std::move(name), std::nullopt, position, std::move(developer)};
}

// Keeps the order of the candidates, so comparing the result also checks the ranking.
std::vector<std::string> termsOf(const std::vector<Candidate>& candidates)
{
    std::vector<std::string> terms;
    for (const auto& candidate : candidates)
        terms.push_back(candidate.term);
    return terms;
}

TEST(NicheNameWords, runsStayInsideOnePartAndBreakAtWordsThatCannotBeKeywords)
{
    const auto parts = NicheFinder::words("Photo Editor: Collage Maker");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(parts[0][0]->first);
    // The first-word mark belongs to the whole name, not to each part: "Collage" opens the second
    // part but isn't marked.
    EXPECT_FALSE(parts[1][0]->first);

    // "collage maker" occurs in both names and opens neither. "photo" opens a name of one
    // developer, so it lands in the brands and takes "photo editor" with it.
    const auto photo = NicheFinder::terms(
        {app("1", "Photo Editor: Collage Maker", 1, "A"), app("2", "Pixel Collage Maker", 2, "B")});
    const auto kept = termsOf(photo.kept);
    EXPECT_NE(std::find(kept.begin(), kept.end(), "collage maker"), kept.end());
    EXPECT_EQ(std::find(kept.begin(), kept.end(), "photo editor"), kept.end())
        << "a run that starts with a name's first word is brand-like";
    EXPECT_EQ(std::find(kept.begin(), kept.end(), "editor collage"), kept.end())
        << "no run crosses the colon";
    EXPECT_TRUE(photo.brands.contains("photo"));

    const auto notes = termsOf(
        NicheFinder::terms({app("1", "Notes for Work", 1, "A"), app("2", "Notes for Work", 2, "B")})
            .kept);
    // "for" can't be a keyword and breaks the run, so its neighbours must not be joined as if they
    // stood side by side.
    EXPECT_EQ(std::find(notes.begin(), notes.end(), "notes work"), notes.end());
}

TEST(NicheNameWords, brandLikeWords)
{
    // A capital inside the word, a digit and four capitals in a row each mark a brand. Three
    // capitals, as in "GPS", pass as an ordinary abbreviation.
    for (const auto* brand : {"PhotoLab", "Editor2", "MAPS"})
        EXPECT_TRUE(NicheFinder::looksLikeABrand(brand, false)) << brand;
    for (const auto* word : {"GPS", "Editor"})
        EXPECT_FALSE(NicheFinder::looksLikeABrand(word, false)) << word;
    // The same "Editor" that passed above is now brand-like because of the second argument alone.
    EXPECT_TRUE(NicheFinder::looksLikeABrand("Editor", true));
}

TEST(NicheNameTerms, mostSharedFirstThenRunsThenChartPlaceThenText)
{
    // "Sleep" opens both names and is still kept; here two developers use it, where "Photo" above
    // had one. The three terms are each shared by two apps, so the longer run comes first, and
    // "sleep" and "sounds", equal in chart place too, fall back to alphabetical order.
    const auto terms = NicheFinder::terms(
        {app("1", "Sleep Sounds", 4, "Calm Co"), app("2", "Sleep Sounds Pro", 2, "Rest Ltd")});
    ASSERT_EQ(terms.kept.size(), 3u);
    EXPECT_EQ(termsOf(terms.kept), (std::vector<std::string>{"sleep sounds", "sleep", "sounds"}));
    EXPECT_EQ(terms.kept[0], (Candidate{"sleep sounds", Source::names, 2}));

    // One word, two spellings: the form met first shows.
    const auto cafe = NicheFinder::terms(
        {app("1", "Best Café Finder", 1, "A"), app("2", "Cafe Finder Map", 3, "B")});
    // The two spellings are matched without regard to the accent and count as one term. The name
    // at place 1 is met first, so its "café" is shown.
    EXPECT_EQ(termsOf(cafe.kept).front(), "café finder");
}

TEST(NicheSharedBy, countsWholeConsecutiveWordsOfOnePart)
{
    // One match remains of four entries: the hyphen makes "Sleep-Sounds" a single word, the colon
    // separates the words of app 3, and the last entry repeats app 1. Case and the double space in
    // the phrase don't matter.
    const std::vector<Entry> apps{
        app("1", "Sleep Sounds", 1, "A"), app("2", "Sleep-Sounds", 2, "B"),
        app("3", "Sleep: Sounds", 3, "C"), app("1", "Sleep Sounds", 4, "A")};
    EXPECT_EQ(NicheFinder::sharedBy("Sleep  sounds", apps), 1);
    EXPECT_EQ(NicheFinder::sharedBy("", apps), 0);
}

TEST(NicheCandidateList, sharedNamesAlternateWithSuggestionsThenTheOtherNames)
{
    const std::vector<Entry> apps{app("1", "Rain Radar", 1, "A"),
                                  app("2", "Rain Radar Live", 2, "B")};
    const std::vector<Candidate> names{{"rain radar", Source::names, 2},
                                       {"rain", Source::names, 2},
                                       {"radar", Source::names, 2},
                                       {"live", Source::names, 1}};
    const std::vector<std::vector<std::string>> lists{
        {"weather radar", "storm tracker", "rain radar", "radar app - free", "hail alert"},
        {"wind  map"}};
    // Names shared by two apps and suggestions take turns: "rain radar", "weather radar", "rain",
    // "wind map", "radar", "storm tracker". The first phrases of both lists come before the second
    // phrase of the first list. The limit of 6 is then reached, so "live", found in one name, gets
    // no place.
    const auto chosen = NicheFinder::candidates(names, lists, apps, 6);
    EXPECT_EQ(termsOf(chosen), (std::vector<std::string>{"rain radar", "weather radar", "rain",
                                                         "wind map", "radar", "storm tracker"}))
        << "each list's first phrase before any second; a taken phrase and a title are skipped";
    // A suggestion also carries the number of chart names that hold it, which is 0 for this
    // phrase.
    EXPECT_EQ(chosen[1], (Candidate{"weather radar", Source::suggested, 0}));

    // With one shared name, the two suggestions follow it directly and the other names fill the
    // remaining three places. They keep the order they came in: "cloud" with a count of 0 goes
    // before "drop" with 1, which no longer fits.
    const auto fewer = NicheFinder::candidates({{"rain", Source::names, 2},
                                                {"a1", Source::names, 1},
                                                {"bolt", Source::names, 1},
                                                {"cloud", Source::names, 0},
                                                {"drop", Source::names, 1},
                                                {"echo", Source::names, 0}},
                                               {{"storm tracker", "hail alert"}}, apps, 6);
    EXPECT_EQ(termsOf(fewer), (std::vector<std::string>{"rain", "storm tracker", "hail alert", "a1",
                                                        "bolt", "cloud"}));
    EXPECT_TRUE(NicheFinder::candidates(names, lists, apps, 0).empty());
}

TEST(NicheCandidateList, dropsSuggestionsHoldingAOneDeveloperBrand)
{
    // "Zapper" opens the name of a single developer's app and so counts as a brand, which rules
    // out "zapper radar" even though no name holds that whole phrase. "weather" stands second in
    // the same name and does no harm to "weather radar".
    const std::vector<Entry> apps{app("1", "Zapper Weather", 1, "Zap Inc")};
    const auto chosen = NicheFinder::candidates({}, {{"zapper radar", "weather radar"}}, apps, 10);
    EXPECT_EQ(termsOf(chosen), std::vector<std::string>{"weather radar"});
}

} // namespace
} // namespace tallisk
