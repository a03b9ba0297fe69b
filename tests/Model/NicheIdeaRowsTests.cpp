/*
 * Checks how kept ideas become display rows, and how the byline and cost texts are worded. The
 * tests build their input with kept() and measured(), then compare whole chips or sentences. Ideas
 * and phrases meet only through the term's text, so the order and exact spelling of the phrases
 * decide which figures an idea shows. The expected sentences are English, so the tests that
 * compare them hold the language first.
 */
#include "Pages/Niche/NicheIdeaRows.h"

#include "Strings/Language.h"

#include <date/date.h>
#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

using NichePhrase = NicheFinder::Phrase;

// The median decides the difficulty that the rows show: 100 ratings come out as 40 and 1,000 as
// 60. Without a median the chip has no difficulty.
NichePhrase measured(int ordinal, std::string term, std::optional<int> popularity,
                     std::optional<std::int64_t> median)
{
    NichePhrase phrase;
    phrase.ordinal = ordinal;
    phrase.term = std::move(term);
    phrase.popularity = popularity;
    phrase.facts = NicheFinder::Facts{12, 10, 0, median, std::nullopt};
    return phrase;
}

NicheIdeas::Kept kept(std::vector<NicheIdeas::Idea> ideas)
{
    NicheIdeas::Kept made;
    made.ideas = std::move(ideas);
    return made;
}

TEST(NicheIdeaRows, chipsCarryOnlyTheFiguresTheReadingHasForTheExactTerm)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // "habit" comes at ordinals 0 and 3 with different figures, so an expected 62 also shows that
    // the later 10 is not used.
    const std::vector<NichePhrase> phrases{
        measured(0, "habit", 62, 100), measured(1, "mood", 40, {}), measured(2, "focus", {}, 1000),
        measured(3, "habit", 10, 10)};
    const auto rows = NicheIdeaRows::rows(
        kept({{"Tally", {"habit", "Habit", "mood", "focus", "unknown"}, "Few strong apps."},
              {"Second", {}, ""},
              {"Third", {"mood"}, ""}}),
        phrases);

    ASSERT_EQ(rows.size(), 3u);
    // Ids are places in the kept list, and an idea without phrases still takes one, so the third
    // idea is 2.
    EXPECT_EQ(rows[0].id, 0);
    EXPECT_EQ(rows[2].id, 2);
    const auto& chips = rows[0].chips;
    ASSERT_EQ(chips.size(), 5u);
    // The first phrase of a shared term wins; a case difference is another term.
    EXPECT_EQ(chips[0],
              (NicheIdeaRows::Chip{"habit", "62", "40", "habit, popularity 62, difficulty 40"}));
    EXPECT_EQ(chips[1], (NicheIdeaRows::Chip{"Habit", std::nullopt, std::nullopt, "Habit"}));
    // With only one of the two figures, the chip shows it, but its last text falls back to the
    // bare term.
    EXPECT_EQ(chips[2], (NicheIdeaRows::Chip{"mood", "40", std::nullopt, "mood"}));
    EXPECT_EQ(chips[3], (NicheIdeaRows::Chip{"focus", std::nullopt, "60", "focus"}));
    EXPECT_EQ(chips[4].label, "unknown");
    EXPECT_EQ(rows[0].phrases.size(), 5u);
    EXPECT_EQ(rows[2].label, "Third, for mood");
}

TEST(NicheIdeaRows, noKeptIdeasGiveNoRowsEvenWithAReading)
{
    EXPECT_TRUE(NicheIdeaRows::rows(std::nullopt, {measured(0, "habit", 62, 100)}).empty());
}

TEST(NicheIdeaRows, bylineAndCostFollowFreshnessQuotaAndBuild)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const Calendar paris = *Calendar::named("Europe/Paris");
    const Calendar newYork = *Calendar::named("America/New_York");
    NicheIdeas::Kept ideas = kept({{"Tally", {"habit"}, ""}});
    // 04:30 UTC on the 15th is still 23:30 on the 14th in New York.
    ideas.askedAt = date::sys_days{date::year{2026} / 12 / 15} + std::chrono::hours{4} +
                    std::chrono::minutes{30};
    const AIQuota four{4, AIQuota::Period::month, std::nullopt};

    EXPECT_EQ(NicheIdeaRows::byline(ideas, true, std::nullopt, paris),
              "Written by the agent from the measurements above.");
    EXPECT_EQ(NicheIdeaRows::byline(ideas, true, four, paris),
              "Written by the agent from the measurements above. 4 proposals left this month");
    const std::string onDay = NicheIdeaRows::byline(ideas, false, four, newYork);
    // The same instant is 05:30 on the 15th in Paris, so it is the calendar passed in that picks
    // the day.
    EXPECT_NE(onDay.find("14"), std::string::npos) << onDay;
    EXPECT_EQ(onDay.find("15"), std::string::npos) << onDay;

    // With 0 left, the owner build still states a cost while the release build says that none are
    // left. An unknown quota is not taken as spent.
    EXPECT_EQ(NicheIdeaRows::cost(AIQuota{0, AIQuota::Period::month, std::nullopt},
                                  BuildKind::owner, paris),
              "Uses 1 call to the agent");
    EXPECT_EQ(NicheIdeaRows::cost(AIQuota{0, AIQuota::Period::month, std::nullopt},
                                  BuildKind::release, paris),
              "No proposals left this month");
    EXPECT_EQ(NicheIdeaRows::cost(std::nullopt, BuildKind::release, paris),
              "Uses 1 of this month’s proposals");
}

} // namespace
} // namespace tallisk
