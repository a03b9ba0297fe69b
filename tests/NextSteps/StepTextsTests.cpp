/*
 * Checks the wording of steps in English and French, the table made from them, and the merging of
 * equal lines. Verdict steps are put together by hand, whereas steps near the top ten go the whole
 * way from a database filled by AdvisorHistory through NextStepsContext::read and
 * NextSteps::nearTop10. Their sentences therefore depend on the computation as well as on the
 * wording. Where sentences are compared, a ScopedLanguage must be alive while they are produced.
 */
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "NextSteps/NextStepsTable.h"
#include "Strings/Language.h"

#include "Support/AdvisorHistory.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Kind = NextStep::Kind;

std::vector<std::string> texts(const std::vector<StepLine>& lines)
{
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back(line.text);
    return out;
}

// The kind and the direction of the ranks are set independently, which lets a test pair undoChange
// with a keyword that was helped.
NextStep verdictStep(Kind kind, bool helped)
{
    TrackedApp app;
    app.id = 12;
    NextStep step("verdict|7", kind, app, std::nullopt, {"us"});
    VerdictReading reading;
    reading.experimentID = 7;
    reading.field = ListingField::subtitle;
    reading.country = "us";
    reading.before = "Edit pictures";
    reading.after = "Photo editor & collage";
    // 2024 is a leap year, so 1 Feb to 29 Feb is 28 days, the “day 28” of the sentence.
    reading.changedOn = Day{2024, 2, 1};
    reading.verdictOn = Day{2024, 2, 29};
    // 37 / 3 is 12.33…, which the sentence must round to 12.3.
    const VerdictReading::Keyword keyword{1, "collage maker", 37.0 / 3.0, 8.5};
    // The other case swaps the averages: from 8.5 to about 12.3 is a loss, since a lower rank is
    // better.
    if (helped)
        reading.helped.push_back(keyword);
    else
        reading.hurt.push_back({1, "collage maker", 8.5, 37.0 / 3.0});
    step.verdict = reading;
    return step;
}

TEST(StepTexts, aVerdictSaysWhetherTheChangeHelped)
{
    Strings::ScopedLanguage english(UILanguage::en);
    const auto helped = verdictStep(Kind::verdict, true);
    EXPECT_EQ(helped.legend(), "Verdict: Helped");
    EXPECT_EQ(helped.title(), "Keep your new subtitle");
    EXPECT_EQ(texts(helped.evidence(Day{2024, 3, 1})),
              (std::vector<std::string>{
                  "Change of 1 Feb (United States): “Photo editor & collage” replaced “Edit "
                  "pictures”.",
                  "Helped “collage maker”: from 12.3 to 8.5 on average.",
                  "Verdict on day 28 (29 Feb): the 7 days before the change against days 3 to 28 "
                  "after it."}));
    EXPECT_EQ(texts(helped.edit()), std::vector<std::string>{"Nothing to change."});

    const auto hurt = verdictStep(Kind::undoChange, false);
    EXPECT_EQ(hurt.legend(), "Verdict: Hurt");
    EXPECT_EQ(hurt.title(), "Put back your old subtitle");
    // verdictStep leaves the drafts empty, so the edit line has no former text to offer.
    EXPECT_EQ(
        texts(hurt.edit()),
        std::vector<std::string>{"The field changed again since: there is nothing to put back."});
    // A change to undo that also helped a keyword is neither “Helped” nor “Hurt”.
    EXPECT_EQ(verdictStep(Kind::undoChange, true).legend(), "Verdict: Mixed");
}

struct NearStepTexts : ::testing::Test {
    testing::AdvisorHistory history{Day{2025, 3, 9}};
    // Longer than the name in the listing, so a table that printed it in full would not match the
    // “Photo Lab” expected below.
    TrackedApp app = history.own("12", "Photo Lab: Edit Pictures - Pro");

    // Writes the listing, the tracking and the ranks before it reads the context, because the
    // steps are computed from what that read finds. Call it once per test.
    NextStep nearStep(std::vector<std::optional<std::int64_t>> ranks)
    {
        history.listing(app, "us", history.today, "Photo Lab", "Edit pictures");
        const auto phrase = history.track(app, "photo editor", Market::appStore("us", "en"));
        history.ranks(app, phrase, history.today, ranks);
        const auto context = NextStepsContext::read(history.db, app, history.db.apps(),
                                                    history.db.trackings(), history.today);
        auto steps = NextSteps::nearTop10(context);
        // A wrong count is reported, and an empty step is returned so that front isn't called on
        // an empty list.
        EXPECT_EQ(steps.size(), 1U);
        return steps.empty() ? NextStep() : steps.front();
    }
};

TEST_F(NearStepTexts, theEditLineMeasuresTheRoomTheWordTakes)
{
    Strings::ScopedLanguage english(UILanguage::en);
    // Sorted, these are 12, 13, 14, 14, 14, 15 and 16, so the middle one is 14. “Edit pictures”
    // has 13 characters, and “editor” costs 8: its 6 letters and 2 to join it on, which makes 21.
    const auto step = nearStep({14, 15, 13, 14, 16, 12, 14});
    EXPECT_EQ(step.title(), "Add “editor” to your subtitle");
    EXPECT_EQ(texts(step.edit()),
              std::vector<std::string>{"Subtitle: 13/30 characters. With “editor”: 21/30."});
    EXPECT_EQ(texts(step.evidence(history.today)),
              (std::vector<std::string>{
                  "Middle rank over the last 7 days: 14th.",
                  "To carry all of “photo editor”: “photo” is already there.",
                  "There, your name reads “Photo Lab” and your subtitle “Edit pictures”."}));
}

TEST_F(NearStepTexts, theTableNamesTheDayAndWritesEachStepInARow)
{
    // The day without a rank is written as >250 in the table. The median stays at 14 whether that
    // day counts as last or is left out.
    const auto step = nearStep({14, std::nullopt, 13, 14, 16, 12, 14});
    {
        // Ends with the inner block, so that the French scope below doesn't overlap with it.
        Strings::ScopedLanguage english(UILanguage::en);
        const auto table = DataTables::nextSteps({step}, history.today);
        EXPECT_EQ(table.name, "To Do · 2025-03-09");
        EXPECT_EQ(table.columns, (std::vector<std::string>{"App", "Store", "Countries", "Step",
                                                           "Evidence", "Edit"}));
        ASSERT_EQ(table.rows.size(), 1U);
        EXPECT_EQ(table.rows[0],
                  (std::vector<std::string>{
                      "Photo Lab", "App Store", "United States",
                      "Near the Top 10 · Add “editor” to your subtitle",
                      "United States: 14, >250, 13, 14, 16, 12, 14 · Middle rank over the last 7 "
                      "days: 14th. To carry all of “photo editor”: “photo” is already there. "
                      "United States: There, your name reads “Photo Lab” and your subtitle “Edit "
                      "pictures”.",
                      "Subtitle: 13/30 characters. With “editor”: 21/30."}));
        EXPECT_TRUE(DataTables::nextSteps({}, history.today).rows.empty());
    }
    Strings::ScopedLanguage french(UILanguage::fr);
    // The heading is translated, while the date keeps its year-first form in both languages.
    EXPECT_EQ(DataTables::nextSteps({}, history.today).name, "À faire · 2025-03-09");
}

TEST(StepTexts, frenchMediansTakeTheirOrdinalSuffix)
{
    Strings::ScopedLanguage french(UILanguage::fr);
    // Only 1 takes “er”. 11 would catch a rule that looks at the last digit, and 12.5, not being a
    // whole rank, gets a decimal comma and no suffix.
    for (const auto& [median, expected] : {std::pair{1.0, "1er"}, std::pair{2.0, "2e"},
                                           std::pair{11.0, "11e"}, std::pair{12.5, "12,5"}}) {
        NextStep step("near|1", Kind::nearTop10, {}, "photo", {"fr"});
        MarketReading market("fr", 1);
        market.week = WeekRanks{{}, {}, median, 4, 250};
        step.markets.push_back(market);
        EXPECT_EQ(step.evidence(Day{2025, 3, 9}).front().text,
                  std::string("Place du milieu sur les 7 derniers jours : ") + expected + ".");
    }
}

TEST(StepTexts, equalLinesWithoutAWeekMergeTheirCountries)
{
    // The first and third lines merge although another stands between them. The second has the
    // same text but also a week, and even an empty one keeps it apart, so four lines become three.
    const std::vector<StepLine> lines{
        {std::vector<std::string>{"fr"}, std::nullopt, "Same."},
        {std::vector<std::string>{"be"}, WeekRanks{}, "Same."},
        {std::vector<std::string>{"be", "fr"}, std::nullopt, "Same."},
        {std::vector<std::string>{"ch"}, std::nullopt, "Other."},
    };
    const auto result = merged(lines);
    ASSERT_EQ(result.size(), 3U);
    // Countries keep the order in which they first appear: “fr” from the first line, then “be”
    // from the third, whose own “fr” isn't repeated.
    EXPECT_EQ(result[0].countries, (std::vector<std::string>{"fr", "be"}));
    EXPECT_TRUE(result[1].week);
    EXPECT_EQ(result[2].text, "Other.");
}

} // namespace
} // namespace tallisk
