/*
 * Checks the measure step in its states before, during and after a stall of the first measurement,
 * along with the progress figures and the bar that shows them. The phase, fraction and bar
 * functions are tested on plain numbers; the widget cases start from ready(), change the measuring
 * state and pass the values to setValues. Moving to running swaps the explanation and connect
 * panel for progress, so widgets from the earlier state must be fetched again. Layout cases render
 * at fixed widths and compare label sizes with what their text needs.
 */
#include "OnboardingWindow/MeasureStep.h"

#include "AppsViews/AppsViews.h"
#include "Controls/OutlineButton.h"
#include "Motion/OnboardingStill.h"
#include "Strings/Language.h"
#include "Strings/Onboarding.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/ClampedText.h"
#include "Theme/Hairline.h"
#include "Theme/Panel.h"
#include "UI/OnboardingWindow/StepPageViews.h"
#include "UI/Support/Render.h"

#include "Model/Support/FakeOnboardingOwner.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using MeasuringCase = OnboardingModel::Measuring::Case;

// Panel titles and eyebrows show in capitals.
std::string upper(std::string_view text)
{
    // Goes through QString so that accented letters are raised too, not only ASCII ones.
    return toQString(text).toUpper().toStdString();
}

// The arguments are three pairs of done and total: listings, store checks, searches. All six are
// ints, so a swapped pair would compile unnoticed.
FirstMeasurement progress(int listingsRead, int listings, int checked, int markets, int searched,
                          int searches)
{
    FirstMeasurement first;
    first.listingsRead = listingsRead;
    first.listings = listings;
    first.checked = checked;
    first.markets = markets;
    first.searched = searched;
    first.searches = searches;
    return first;
}

struct PhaseCase {
    const char* name;
    FirstMeasurement first;
    std::string phase;
    double fraction;
    bool passDone;
};
class MeasurePhase : public ::testing::TestWithParam<PhaseCase> {};

// The fraction adds up what is done over all three stages and divides by the sum of the totals: 2
// + 1 + 0 of 2 + 2 + 4 is 3/8. The phase text moves on as soon as the later stage has begun, so
// one search done shows "Searching" although only 1 of 2 checks is in.
TEST_P(MeasurePhase, followsTheFurthestStageReached)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(MeasureStep::phase(GetParam().first), GetParam().phase);
    EXPECT_DOUBLE_EQ(MeasureStep::fraction(GetParam().first), GetParam().fraction);
    EXPECT_EQ(MeasureStep::firstPassDone(GetParam().first), GetParam().passDone);
}

// With every total at 0 the fraction must be 0 rather than a division by zero, and the pass does
// not count as done although nothing is left over.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasurePhase,
    ::testing::Values(PhaseCase{"nothingYet", progress(0, 0, 0, 0, 0, 0),
                                "Reading your listing: 0 of 0", 0, false},
                      PhaseCase{"checking", progress(2, 2, 1, 2, 0, 4),
                                "Checking each store with your app’s "
                                "name: 1 of 2",
                                3.0 / 8, false},
                      PhaseCase{"searchingBeforeEveryCheck", progress(2, 2, 1, 2, 1, 4),
                                "Searching your keywords: 1 of 4", 4.0 / 8, false},
                      PhaseCase{"firstPassDone", progress(2, 2, 2, 2, 4, 4),
                                "Searching your keywords: 4 of 4", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressTrack, drawsNoBarAtZeroAndAtLeastFourPointsAboveIt)
{
    EXPECT_EQ(ProgressTrack::barWidth(0, 300), 0);
    // 0.001 of 300 is 0.3, raised to 4 so that any progress can be seen.
    EXPECT_EQ(ProgressTrack::barWidth(0.001, 300), 4);
    EXPECT_EQ(ProgressTrack::barWidth(1, 300), 300);
    // A fraction above 1 is held to the full width, so the bar cannot run out of its track.
    EXPECT_EQ(ProgressTrack::barWidth(1.5, 300), 300);
    EXPECT_EQ(ProgressTrack::percent(0.42), QStringLiteral("42 %"));
    EXPECT_EQ(ProgressTrack::percent(0), QStringLiteral("0 %"));
}

// The one-line name of the app row (the class has no meta-object of its own to find it by).
const ClampedText* clampedName(const QWidget& root)
{
    // Returns the first match under the root and null if there is none, so callers check it before
    // use.
    for (const QWidget* child : root.findChildren<QWidget*>())
        if (const auto* name = dynamic_cast<const ClampedText*>(child)) return name;
    return nullptr;
}

// The state before the start: measuring keeps its default and no daily time is set. Three keywords
// in two countries and two stores.
MeasureStep::Values ready()
{
    MeasureStep::Values values;
    values.plan = OnboardingPlan{3, {"us", "fr"}, {Store::appStore, Store::googlePlay}};
    values.appName = "Habits";
    return values;
}

TEST(MeasureStep, beforeTheStartExplainsWhatHappensAndOffersTheConnections)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    int opened = 0;
    MeasureStep step(ready(), [&opened] { ++opened; });
    EXPECT_TRUE(testing::shows(step.rightPanel(), upper(Strings::Onboarding::whatHappens())));
    EXPECT_TRUE(
        testing::shows(step.rightPanel(), Strings::Onboarding::happensDailyFromApplications()));
    // The label holds the string as storeNamesWhole shapes it, so the plain text has to pass
    // through the same function to match.
    EXPECT_TRUE(testing::shows(
        step.summaryPanel(), AppsViews::storeNamesWhole("App Store · Google Play").toStdString()));
    EXPECT_TRUE(testing::shows(step.summaryPanel(), "United States and France"));
    EXPECT_TRUE(testing::shows(step.summaryPanel(), Strings::Onboarding::minutesADay(1)));
    // The button exists only before the start, hence the check before it is pressed.
    ASSERT_NE(step.connectButton(), nullptr);
    step.connectButton()->click();
    EXPECT_EQ(opened, 1);

    // With a daily time, both the row and the fifth line say it.
    auto values = ready();
    values.dailyTime = "09:07";
    // Index 4 is the fifth line, the one that depends on the daily time.
    EXPECT_EQ(MeasureStep::lines(values.dailyTime)[4],
              "Then every day at 09:07, with nothing for you to do.");
    step.setValues(values);
    testing::settle();
    EXPECT_TRUE(testing::shows(step.summaryPanel(), Strings::Onboarding::everyDayAt("09:07")));

    // Once measuring starts: progress instead, and the connect panel goes.
    values.measuring.measuringCase = MeasuringCase::running;
    step.setValues(values);
    testing::settle();
    // Null from here on, so a pointer to the panel taken earlier must not be used.
    EXPECT_EQ(step.connectPanel(), nullptr);
    EXPECT_TRUE(testing::shows(step.rightPanel(), "Reading your listing: 0 of 0"));
    ASSERT_NE(step.track(), nullptr);
    EXPECT_EQ(step.track()->value(), 0);
    // The title of the first searches waits until there is a result to list under it.
    EXPECT_FALSE(testing::shows(step.rightPanel(), upper(Strings::Onboarding::firstSearches())));
}

// Beside a long name the stores go on over a second line, each name whole, and the row is as tall
// as its lines, in both languages and at every width the window opens at.
TEST(MeasureStep, theSummaryShowsTheStoresWholeBesideALongName)
{
    // Motion is reduced for the whole case, so sizes are not measured halfway through an
    // animation.
    const testing::ScopedReduceMotion still(true);
    auto values = ready();
    values.appName = "Penny Pilot: Budget";
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage scoped(language);
        for (const int width : {1120 - 264, 1366 - 264, 1440 - 264}) {
            // Adds the width to a failure message, as the same checks run for each width in both
            // languages.
            SCOPED_TRACE(width);
            MeasureStep step(values, {});
            testing::render(step, {width, 900}, Appearance::light);
            const QString stores = AppsViews::storeNamesWhole("App Store · Google Play");
            QLabel* shown = nullptr;
            // The label is found by its exact text, which also proves that the store names were
            // not shortened.
            for (auto* label : step.summaryPanel().findChildren<QLabel*>())
                if (label->text() == stores) shown = label;
            ASSERT_NE(shown, nullptr);
            // Compares the real height with what the text needs when wrapped at the real width; a
            // smaller one would clip the second line.
            EXPECT_GE(shown->height(), shown->heightForWidth(shown->width()));
            EXPECT_GE(shown->width(), shown->minimumSizeHint().width());
            // The row below starts under the stores' last line.
            const QWidget* app = shown->parentWidget();
            // The row must reach at least to the label's bottom edge, or the next row would be
            // drawn over the stores.
            EXPECT_GE(app->height(), shown->y() + shown->height());
            const auto* name = clampedName(*app);
            ASSERT_NE(name, nullptr);
            // The name gives up no letters here: the stores wrap to make room for it.
            EXPECT_FALSE(name->cut());
        }
    }
    // A name too long for the line beside its store ends with "…" rather than losing letters.
    const Strings::ScopedLanguage english(UILanguage::en);
    values.appName = "Brightframe Photo Editor: Collage Maker & Retouch";
    // With one store there is less text beside the name, so the cut below comes from the name's
    // own length.
    values.plan.stores = {Store::appStore};
    MeasureStep step(values, {});
    testing::render(step, {1120 - 264, 900}, Appearance::light);
    const auto* name = clampedName(step.summaryPanel());
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->cut());
    EXPECT_TRUE(name->shownText().endsWith(u'…')) << name->shownText().toStdString();
    // The tooltip still carries the name, so what the ellipsis hides can be read there.
    EXPECT_TRUE(name->toolTip().contains(QStringLiteral("Brightframe Photo Editor")));
}

TEST(MeasureStep, showsTheFirstResultsAndTheStalledNote)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto values = ready();
    values.measuring.measuringCase = MeasuringCase::running;
    // Listings and checks are complete and one of six searches is done, matching the single result
    // given below.
    values.measuring.progress = progress(2, 2, 2, 2, 1, 6);
    values.measuring.progress.latest = {{"habit tracker",
                                         Market::on(Store::appStore, "us", "en"),
                                         ObservationStatus::measured(4),
                                         {}}};
    MeasureStep step(values, {});
    ASSERT_EQ(step.resultRows().size(), 1u);
    // The first row has no line above it, as nothing comes before it.
    EXPECT_EQ(testing::childrenOf<Hairline>(*step.resultRows().front()).size(), 0);
    EXPECT_TRUE(testing::shows(step.rightPanel(), upper(Strings::Onboarding::firstSearches())));
    EXPECT_EQ(testing::childOf<EmptyNote>(step.rightPanel()), nullptr);

    // The progress stays as it was; the change of state alone brings the note.
    values.measuring.measuringCase = MeasuringCase::stalled;
    step.setValues(values);
    testing::settle();
    EXPECT_NE(testing::childOf<EmptyNote>(step.rightPanel()), nullptr);
}

TEST(MeasureStep, aStillPictureButtonOpensNothing)
{
    QWidget window;
    Motion::setOnboardingStill(window, true);
    int opened = 0;
    // The window is passed as parent, which puts the step under the widget marked still. It also
    // owns the step, so nothing deletes it here.
    auto* step = new MeasureStep(
        ready(), [&opened] { ++opened; }, nullptr, &window);
    step->connectButton()->click();
    EXPECT_EQ(opened, 0);
}

TEST(MeasureStep, followsTheFirstRunModel)
{
    auto owner = std::make_shared<testing::FakeOnboardingOwner>();
    OnboardingModel model(owner, "us");
    MeasureStep step(model, StepPorts{});
    EXPECT_EQ(step.values(), MeasureStep::valuesOf(model));
    // A fresh model has not started measuring, so the connect panel is there even with empty
    // ports.
    EXPECT_NE(step.connectPanel(), nullptr);
}

} // namespace
} // namespace tallisk
