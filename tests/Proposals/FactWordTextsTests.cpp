/*
 * Checks the status and competition texts of a FactWord in both interface languages. Without a
 * reading, French shows the stored strings while English relies on the rank alone; once a reading
 * is there, it decides, even when it is empty. The helper stored gives each case the same word
 * with a chosen rank.
 */
#include "Proposals/FactsPack.h"

#include "Strings/Language.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// The stored status says "not in the first 250" even when a rank is passed. The two disagree on
// purpose, so a result shows which of them was used.
FactWord stored(std::optional<std::int64_t> rank)
{
    FactWord word;
    word.text = "minuteur";
    word.status = "absente des 250 premiers";
    word.competition = "forte (médiane 1200 avis)";
    word.rank = rank;
    word.cap = 250;
    return word;
}

TEST(FactWordTexts, withoutAReadingEnglishGetsTheOrdinalAndFrenchTheStoredTexts)
{
    {
        // The inner braces end the English scope before the French one starts.
        const Strings::ScopedLanguage english(UILanguage::en);
        EXPECT_EQ(stored(1).statusText(), "1st");
        EXPECT_EQ(stored(12).statusText(), "12th");
        EXPECT_EQ(stored(22).statusText(), "22nd");
        EXPECT_EQ(stored(std::nullopt).statusText(), "\u2013");
        // The stored competition text is French, so English gets no text at all instead of a
        // French one.
        EXPECT_EQ(stored(3).competitionText(), std::nullopt);
    }
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(stored(3).statusText(), "absente des 250 premiers");
    EXPECT_EQ(stored(3).competitionText(), "forte (médiane 1200 avis)");
}

TEST(FactWordTexts, aReadingsMedianGivesTheLevelWithStrictThresholds)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Pairs on each side of a limit: 99 is still low and 100 is medium, 999 is medium and 1000
    // high, 9999 is high and 10000 very high. A limit belongs to the level above it.
    const struct {
        std::int64_t median;
        const char* level;
    } cases[] = {{99, "low"},    {100, "medium"}, {999, "medium"},
                 {1000, "high"}, {9999, "high"},  {10000, "very high"}};
    for (const auto& c : cases) {
        FactWord word = stored(3);
        word.reading = FactReading{ObservationStatus::measured(3), c.median, std::nullopt};
        const auto text = word.competitionText();
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(text->starts_with(std::string(c.level) + " (")) << *text;
    }
    FactWord medium = stored(3);
    medium.reading = FactReading{ObservationStatus::measured(3), 250, std::nullopt};
    EXPECT_EQ(medium.competitionText(), "medium (top 10 median: 250 reviews)");

    FactWord word = stored(3);
    // An empty reading still takes over from the stored values: rank 3 does not give "3rd", the
    // stored competition text is not used, and the "absente" status no longer makes the word count
    // as not ranked.
    word.reading = FactReading{std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(word.competitionText(), std::nullopt);
    EXPECT_FALSE(word.statusText().empty());
    EXPECT_NE(word.statusText(), "3rd");
    EXPECT_FALSE(word.isNotRanked());
    EXPECT_FALSE(word.isCorrected());
}

} // namespace
} // namespace tallisk
