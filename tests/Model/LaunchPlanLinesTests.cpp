/*
 * Checks the wording and figures that a launch plan model is turned into: a header, four numbered
 * steps, popularity meters and keyword rows. Each test fills a plain model by hand and passes it
 * to the line functions, so no database or store takes part. Step states come from the brief, the
 * keyword count, the listings and the store id, and the first step not done is the primary one.
 * Some texts depend on the interface language, which a test can set for its own scope.
 */
#include "Pages/LaunchPlan/LaunchPlanLines.h"

#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

LaunchPlanModel plan()
{
    LaunchPlanModel model;
    // With this draft id the fourth step stays open and offers to link the app. A test that wants
    // the app linked puts a store id in its place.
    model.app = TrackedApp{7, Store::googlePlay, "draft-0a1b2c3d", "Fit Life", true, std::nullopt};
    return model;
}

PopularityFigure estimate(std::int64_t value)
{
    PopularityFigure figure;
    figure.kind = PopularityFigure::Kind::estimate;
    // An estimate keeps its number in estimateValue, while apple() below passes its number as the
    // figure's second member; the meter has to read the one that fits the kind.
    figure.estimateValue.value = value;
    return figure;
}

PopularityFigure apple(std::int64_t value)
{
    return PopularityFigure{PopularityFigure::Kind::apple, value, {}};
}

TEST(LaunchPlanLines, anEmptyPlanAsksForEachStepAndTheFirstIsNext)
{
    auto model = plan();
    // A brief of white space alone counts as missing, so the first step still asks for one.
    model.brief = AppBrief{7, " \n ", {}};
    EXPECT_EQ(LaunchPlanLines::header(model), "Google Play, no keyword measured yet");
    const auto lines = LaunchPlanLines::steps(model);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].detail,
              "Say in a few sentences what the app does: the agent writes the listing from it.");
    EXPECT_TRUE(lines[0].primary);
    EXPECT_EQ(lines[1].detail, "No keyword measured yet: find some to see where the app can rank.");
    EXPECT_EQ(lines[2].detail, "Written once the app has keywords to aim at.");
    EXPECT_EQ(lines[3].action, LaunchStepLine::Action::linkIt);
    EXPECT_EQ(lines[3].actionTitle, "It's Out: Link It");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].number, i + 1);
        EXPECT_EQ(lines[i].stateWord, "to do");
        // All four steps are open, yet only the first is primary.
        EXPECT_EQ(lines[i].primary, i == 0);
    }
}

TEST(LaunchPlanLines, onlyTheFirstStepNotDoneIsPrimaryWhateverItsPlace)
{
    auto model = plan();
    model.app.storeID = "com.fit.life";
    model.brief = AppBrief{7, "  Counts habits.\n", {}};
    model.keywords = 1;
    model.countries = {"fr"};
    // One listing of two is written, so the third step is partly done. The steps before it are
    // complete, which makes it the primary one although the fourth is done.
    model.listings = {{ProposalLanguage("us", "en-US"), true},
                      {ProposalLanguage("fr", "fr-FR"), false}};
    const auto lines = LaunchPlanLines::steps(model);
    EXPECT_EQ(lines[0].detail, "Counts habits.");
    EXPECT_EQ(lines[1].detail, "1 measured every day, in 1 country.");
    EXPECT_EQ(lines[2].state, LaunchStep::State::partly);
    EXPECT_EQ(lines[2].stateWord, "partly done");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the language names after it open.
    EXPECT_EQ(lines[2].detail.rfind("Written in ", 0), 0u);
    EXPECT_NE(lines[2].detail.find("not yet."), std::string::npos);
    EXPECT_EQ(lines[3].detail,
              "Linked to its store: its own ranks start the day the store shows it.");
    std::vector<bool> primary;
    for (const auto& line : lines)
        primary.push_back(line.primary);
    EXPECT_EQ(primary, (std::vector<bool>{false, false, true, false}));

    // With the second listing written no step is left open, so none may be primary.
    model.listings[1].written = true;
    for (const auto& line : LaunchPlanLines::steps(model))
        EXPECT_FALSE(line.primary);
}

TEST(LaunchPlanLines, theHeaderNamesTheCountriesInTheInterfaceLanguage)
{
    auto model = plan();
    model.keywords = 3;
    model.countries = {"us", "fr"};
    // The language is switched after the model is filled: the model holds country codes, and their
    // names are chosen when the header is built.
    const Strings::ScopedLanguage french(UILanguage::fr);
    const auto header = LaunchPlanLines::header(model);
    EXPECT_NE(header.find("Google Play, 3 mots-clés mesurés avant la sortie : "),
              std::string::npos);
    EXPECT_NE(header.find("France"), std::string::npos);
    // A raw code followed by a comma would mean that the country list was printed without being
    // translated.
    EXPECT_EQ(header.find("fr,"), std::string::npos);
}

// The fraction is the clamped value over 100, so an estimate of 5 fills 0.05 of the meter.
struct MeterCase {
    const char* name;
    PopularityFigure figure;
    int value;
    double fraction;
    const char* shown;
};
class PopularityMeter : public ::testing::TestWithParam<MeterCase> {};

TEST_P(PopularityMeter, isClampedAndMarksEstimates)
{
    const auto dorrel = LaunchPlanLines::popularity(GetParam().figure);
    EXPECT_EQ(dorrel.value, GetParam().value);
    EXPECT_DOUBLE_EQ(dorrel.fraction, GetParam().fraction);
    EXPECT_EQ(dorrel.figure, GetParam().shown);
    // Popularity has no word beside its figure; the difficulty meter in the keyword rows does.
    EXPECT_EQ(dorrel.word, std::nullopt);
    EXPECT_EQ(dorrel.hue, Hue::signal);
}

// Clamping applies to value, fraction and text together: 130 becomes 100, 1.0 and "100". The tilde
// marks the kind and survives the clamp, so an estimate of -3 reads "~0".
INSTANTIATE_TEST_SUITE_P(Cases, PopularityMeter,
                         ::testing::Values(MeterCase{"appleZero", apple(0), 0, 0.0, "0"},
                                           MeterCase{"appleOver", apple(130), 100, 1.0, "100"},
                                           MeterCase{"estimate", estimate(5), 5, 0.05, "~5"},
                                           MeterCase{"negative", estimate(-3), 0, 0.0, "~0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LaunchPlanLines, keywordRowsNameTheirCountryAndSummariseSmallApps)
{
    auto model = plan();
    Competition quiet;
    quiet.medianReviews = 1;
    quiet.known = 6;
    // The level is set by hand to differ from what a figure of 0 suggests, which shows that the
    // word comes from the level and not from the number.
    quiet.level = Competition::Level::medium;
    // The rows cover the small-app cases. A count of 0 out of 6 says there are none, while an
    // empty count with 0 known says the ratings haven't been read. Five ids are cut to the first
    // three, and two stay two.
    model.rows = {
        {1, "habit tracker", "us", estimate(42), quiet, 0, 6, {}},
        {2, "sleep", "fr", std::nullopt, std::nullopt, std::nullopt, 0, {}},
        {3, "routine", "fr", apple(42), std::nullopt, 5, 8, {"a", "b", "c", "d", "e"}},
        {4, "habits", "us", std::nullopt, std::nullopt, 2, 3, {"x", "y"}},
    };
    const auto lines = LaunchPlanLines::keywords(model);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].country, "United States");
    EXPECT_EQ(lines[0].popularity->figure, "~42");
    EXPECT_EQ(lines[0].difficulty->value, 0);
    EXPECT_EQ(lines[0].difficulty->figure, "0");
    EXPECT_EQ(lines[0].difficulty->word, "medium");
    EXPECT_EQ(lines[0].small, "none under 100 ratings");
    EXPECT_TRUE(lines[0].smallHelp.has_value());

    EXPECT_EQ(lines[1].popularity, std::nullopt);
    EXPECT_EQ(lines[1].difficulty, std::nullopt);
    EXPECT_EQ(lines[1].small, "ratings not read yet");
    EXPECT_EQ(lines[1].smallHelp, std::nullopt);
    EXPECT_FALSE(lines[1].smallKnown);

    EXPECT_EQ(lines[2].popularity->figure, "42");
    EXPECT_EQ(lines[2].smallIDs, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(lines[3].smallIDs, (std::vector<std::string>{"x", "y"}));
}

TEST(LaunchPlanLines, stepActionsReadBackFromTheirRawValues)
{
    for (const auto action : {LaunchStepLine::Action::edit, LaunchStepLine::Action::findMore,
                              LaunchStepLine::Action::writeListing, LaunchStepLine::Action::linkIt})
        EXPECT_EQ(launchStepAction(rawValue(action)), action);
    // Reading back is exact, so a different case gives nothing.
    EXPECT_EQ(launchStepAction("Edit"), std::nullopt);
}

} // namespace
} // namespace tallisk
