/*
 * Checks how onboarding remembers where the user is and when its window appears. A progress value
 * is not started, at a step, skipped at a step or finished; it is written as a short text and read
 * back from a database setting. The flow wraps one such value and changes it through its moves,
 * while a separate rule decides from the value and a few facts whether to show the window. Text
 * that can't be read counts as not started, so a damaged setting leads back to the beginning and
 * not to an error.
 */
#include "FirstRun/OnboardingProgress.h"

#include "Storage/TalliskDatabase.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {

// Failures show the stored text, such as "at:keywords". The function stays outside the unnamed
// namespace so that argument-dependent lookup can find it.
void PrintTo(const OnboardingProgress& progress, std::ostream* out)
{
    *out << progress.stored();
}

namespace {

using Step = OnboardingStep;
using Progress = OnboardingProgress;

TEST(OnboardingSteps, runInTheirOrderWithNumbersAndNames)
{
    // Numbers start at 1, and both ends of the sequence answer with nothing instead of wrapping
    // around.
    EXPECT_EQ(number(Step::welcome), 1);
    EXPECT_EQ(number(Step::measure), 6);
    EXPECT_EQ(next(Step::keywords), Step::competitors);
    EXPECT_EQ(next(Step::measure), std::nullopt);
    EXPECT_EQ(previous(Step::app), Step::welcome);
    EXPECT_EQ(previous(Step::welcome), std::nullopt);
    EXPECT_LT(Step::keywords, Step::competitors);
    // The raw names end up in the database, so they have to read back to the same step. They are
    // case-sensitive.
    for (const auto step : kOnboardingSteps)
        EXPECT_EQ(onboardingStepFromRaw(rawValue(step)), step);
    EXPECT_EQ(onboardingStepFromRaw("Keywords"), std::nullopt);
}

// The text is a view, which is fine here because the rows point at string literals that outlive
// the tests.
struct StoredCase {
    const char* name;
    std::optional<std::string_view> stored;
    Progress expected;
};

class StoredProgress : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredProgress, readsWhatItRecognisesAndNothingElse)
{
    EXPECT_EQ(Progress::fromStored(GetParam().stored), GetParam().expected);
}

// An empty part beside a single colon is ignored, so "finished:" and ":finished" both read as
// finished. "finished:app" carries a step that a finished run can't have and is rejected. "at:"
// lacks its step, and "at::app" is not taken for "at:app". The names of the states are
// case-sensitive, as the last row shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredProgress,
    ::testing::Values(StoredCase{"none", std::nullopt, Progress::notStarted()},
                      StoredCase{"empty", "", Progress::notStarted()},
                      StoredCase{"notStarted", "not-started", Progress::notStarted()},
                      StoredCase{"finished", "finished", Progress::finished()},
                      StoredCase{"finishedAndAColon", "finished:", Progress::finished()},
                      StoredCase{"colonThenFinished", ":finished", Progress::finished()},
                      StoredCase{"finishedWithAStep", "finished:app", Progress::notStarted()},
                      StoredCase{"atAStep", "at:countries", Progress::at(Step::countries)},
                      StoredCase{"skippedAStep", "skipped:measure",
                                 Progress::skipped(Step::measure)},
                      StoredCase{"atNothing", "at:", Progress::notStarted()},
                      StoredCase{"atAnUnknownStep", "at:nowhere", Progress::notStarted()},
                      StoredCase{"twoColons", "at::app", Progress::notStarted()},
                      StoredCase{"capitals", "AT:app", Progress::notStarted()}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the two states without a step and both states with one for all six steps, which makes 2 +
// 2 × 6 = 14 values.
TEST(ProgressText, everyValueReadsBackUnchanged)
{
    std::vector<Progress> all{Progress::notStarted(), Progress::finished()};
    for (const auto step : kOnboardingSteps) {
        all.push_back(Progress::at(step));
        all.push_back(Progress::skipped(step));
    }
    for (const auto& progress : all)
        EXPECT_EQ(Progress::fromStored(progress.stored()), progress) << progress.stored();
    EXPECT_EQ(Progress::at(Step::keywords).stored(), "at:keywords");
    // The step where the user skipped is kept in the text, but step() reports just a step under
    // way, so a skipped run has none.
    EXPECT_EQ(Progress::skipped(Step::app).step(), std::nullopt);
}

// One starting point and where the five moves lead from there. The two flags matter to begin()
// alone; the other moves don't receive them.
struct MoveCase {
    const char* name;
    Progress now;
    bool hasApp;
    bool hasKeywords;
    Progress afterBegin;
    Progress afterBack;
    Progress afterAdvance;
    Progress afterSkip;
    Progress afterFinish;
};

class OnboardingMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(OnboardingMoves, eachMoveGoesWhereTheRunAllows)
{
    // A fresh flow is made for each move, so that none of them starts from the result of another.
    OnboardingFlow begun{GetParam().now};
    begun.begin(GetParam().hasApp, GetParam().hasKeywords);
    EXPECT_EQ(begun.progress, GetParam().afterBegin);
    OnboardingFlow backed{GetParam().now};
    backed.back();
    EXPECT_EQ(backed.progress, GetParam().afterBack);
    OnboardingFlow advanced{GetParam().now};
    advanced.advance();
    EXPECT_EQ(advanced.progress, GetParam().afterAdvance);
    OnboardingFlow skipped{GetParam().now};
    skipped.skip();
    EXPECT_EQ(skipped.progress, GetParam().afterSkip);
    OnboardingFlow finished{GetParam().now};
    finished.finish();
    EXPECT_EQ(finished.progress, GetParam().afterFinish);
}

// begin() resumes a run but sends it back to what is missing: without an app, "measure" returns to
// the app step even if there are keywords, and with an app but no keywords it returns to the
// keywords. "countries" comes before the keywords, so it doesn't need them. advance() makes no
// such check and turns the last step into finished. A run not started reacts to begin() and skip()
// alone, and skipped or finished runs stay as they are whatever move is made.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnboardingMoves,
    ::testing::Values(
        MoveCase{"notStarted", Progress::notStarted(), false, false, Progress::at(Step::welcome),
                 Progress::notStarted(), Progress::notStarted(), Progress::skipped(Step::welcome),
                 Progress::notStarted()},
        MoveCase{"welcome", Progress::at(Step::welcome), false, false, Progress::at(Step::welcome),
                 Progress::at(Step::welcome), Progress::at(Step::app),
                 Progress::skipped(Step::welcome), Progress::finished()},
        MoveCase{"appWithout", Progress::at(Step::app), false, false, Progress::at(Step::app),
                 Progress::at(Step::welcome), Progress::at(Step::countries),
                 Progress::skipped(Step::app), Progress::finished()},
        MoveCase{"keywordsWithoutApp", Progress::at(Step::keywords), false, true,
                 Progress::at(Step::app), Progress::at(Step::countries),
                 Progress::at(Step::competitors), Progress::skipped(Step::keywords),
                 Progress::finished()},
        MoveCase{"countriesWithApp", Progress::at(Step::countries), true, false,
                 Progress::at(Step::countries), Progress::at(Step::app),
                 Progress::at(Step::keywords), Progress::skipped(Step::countries),
                 Progress::finished()},
        MoveCase{"measureWithoutApp", Progress::at(Step::measure), false, true,
                 Progress::at(Step::app), Progress::at(Step::competitors), Progress::finished(),
                 Progress::skipped(Step::measure), Progress::finished()},
        MoveCase{"measureWithoutKeywords", Progress::at(Step::measure), true, false,
                 Progress::at(Step::keywords), Progress::at(Step::competitors),
                 Progress::finished(), Progress::skipped(Step::measure), Progress::finished()},
        MoveCase{"competitorsWithBoth", Progress::at(Step::competitors), true, true,
                 Progress::at(Step::competitors), Progress::at(Step::keywords),
                 Progress::at(Step::measure), Progress::skipped(Step::competitors),
                 Progress::finished()},
        MoveCase{"skipped", Progress::skipped(Step::app), false, false,
                 Progress::skipped(Step::app), Progress::skipped(Step::app),
                 Progress::skipped(Step::app), Progress::skipped(Step::app),
                 Progress::skipped(Step::app)},
        MoveCase{"finished", Progress::finished(), true, true, Progress::finished(),
                 Progress::finished(), Progress::finished(), Progress::finished(),
                 Progress::finished()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnboardingRule, showsTheWindowOnlyToARunUnderWayOrAnEmptyDatabase)
{
    const auto release = BuildKind::release;
    // A run not started needs a count of exactly zero. One entry closes the window, and so does an
    // unknown count, since it doesn't prove that the database is empty.
    EXPECT_TRUE(OnboardingRule::shows(release, false, 0, Progress::notStarted()));
    EXPECT_FALSE(OnboardingRule::shows(release, false, 1, Progress::notStarted()));
    EXPECT_FALSE(OnboardingRule::shows(release, false, std::nullopt, Progress::notStarted()));
    // A run under way is shown whatever has been stored meanwhile, because the steps themselves
    // fill the database.
    EXPECT_TRUE(OnboardingRule::shows(release, false, 3, Progress::at(Step::keywords)));
    EXPECT_FALSE(OnboardingRule::shows(release, false, 0, Progress::skipped(Step::app)));
    EXPECT_FALSE(OnboardingRule::shows(release, false, 0, Progress::finished()));
    // A true second argument or an owner build keeps the window closed even for a run under way.
    EXPECT_FALSE(OnboardingRule::shows(release, true, 0, Progress::at(Step::app)));
    EXPECT_FALSE(OnboardingRule::shows(BuildKind::owner, false, 0, Progress::at(Step::app)));
}

TEST(OnboardingRecord, keepsTheProgressInItsSettingAndReadsGarbageAsNotStarted)
{
    auto db = TalliskDatabase::inMemory();
    const OnboardingRecord record{db};
    EXPECT_EQ(record.load(), Progress::notStarted());

    record.save(Progress::skipped(Step::countries));
    // Reading the setting directly pins both its key and its text, which existing databases depend
    // on.
    EXPECT_EQ(db.setting("onboarding"), "skipped:countries");
    EXPECT_EQ(record.load(), Progress::skipped(Step::countries));

    // The value is changed behind the record's back, so this also shows that load() reads the
    // database again and keeps no copy.
    db.setSetting("onboarding", "at:everywhere");
    EXPECT_EQ(record.load(), Progress::notStarted());
}

} // namespace
} // namespace tallisk
