/*
 * Drives the model's track call end to end and checks both sides of it: the Outcome handed back
 * and the rows left in the database. Each test builds its own world with a fresh rig, so no
 * tracking carries over from one test to the next. A call that succeeds must leave one tracking
 * with cleaned text and a lower-case market, while a refused one must leave no tracking, no
 * concept and no request for a refresh. Calling twice with the same meaning, phrase and market has
 * to end in the same single row.
 */
#include "AppModel/AppModel.h"
#include "Work/PageContext.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "Keeping/IconCache.h"
#include "AppModel/PageModels.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"

#include "Strings/Notice.h"

#include "Model/Support/ActionModelRig.h"

#include "Support/RunKit.h"

#include <qcoro/qcorotask.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace tallisk {
namespace {

using testing::ActionModelRig;

// One own App Store app and one Google Play app in the database.
struct TrackingWorld {
    // Declaration order matters here: the scenario borrows the rig's database, and both apps are
    // written through the scenario while the struct is being built.
    ActionModelRig rig{{true, false}};
    testing::RunScenario scenario{rig.db()};
    TrackedApp iosApp = scenario.ownApp(Store::appStore, "301", "Focus");
    TrackedApp playApp = scenario.ownApp(Store::googlePlay, "com.focus", "Focus");

    // Blocks until the coroutine has finished by running the event loop, so a test can read the
    // database on the very next line.
    AppModel::Outcome track(const TrackedApp& app, std::string meaning, std::string country,
                            std::string language, std::string phrase)
    {
        return QCoro::waitFor(rig.model->track(app, std::move(meaning), std::move(country),
                                               std::move(language), std::move(phrase)));
    }
};

TEST(TrackPhrase, filesThePhraseInTheTrimmedMarketAndTracksItFromToday)
{
    TrackingWorld world;

    // The language is left empty on purpose: on the App Store it is then taken from the country,
    // which is why the market below is French in France.
    const auto outcome = world.track(world.iosApp, " Focus ", "  FR ", "", " minuteur ");

    // The notice shows the country in capitals, while the stored market holds it in lower case.
    EXPECT_EQ(outcome, (AppModel::Outcome{Strings::Notice::tracked("minuteur", "FR"), true}));
    const auto rows = world.rig.db().trackings();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].app.id, world.iosApp.id);
    EXPECT_EQ(rows[0].phrase.text, "minuteur");
    EXPECT_EQ(rows[0].phrase.market, Market::on(Store::appStore, "fr", "fr"));
    EXPECT_EQ(rows[0].concept_.label, "Focus");
    EXPECT_EQ(rows[0].since, world.rig.runtime->core().today());
    EXPECT_EQ(world.rig.model->refreshesAsked(), 1);
}

TEST(TrackPhrase, aPhrasePastedWithALineBreakIsTheSamePhrase)
{
    TrackingWorld world;

    EXPECT_TRUE(world.track(world.iosApp, "Focus", "us", "en", "focus timer\n").succeeded);
    // The line breaks have moved from the phrase to the meaning and the country. The call still
    // has to meet the row made by the first one, so each of the three texts must be trimmed before
    // the lookup.
    EXPECT_TRUE(world.track(world.iosApp, "Focus\r\n", "us\n", "en", "focus timer").succeeded);

    const auto rows = world.rig.db().trackings();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].phrase.text, "focus timer");
}

// One refused call and the notice it must give. The name becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores.
struct TrackRefusalCase {
    const char* name;
    std::string meaning;
    std::string country;
    std::string phrase;
    bool onPlay;
    std::string message;
};

class TrackRefusal : public ::testing::TestWithParam<TrackRefusalCase> {};

TEST_P(TrackRefusal, writesNothing)
{
    TrackingWorld world;
    const auto& refusal = GetParam();

    const auto outcome = world.track(refusal.onPlay ? world.playApp : world.iosApp, refusal.meaning,
                                     refusal.country, "", refusal.phrase);

    EXPECT_EQ(outcome, (AppModel::Outcome{refusal.message, false}));
    EXPECT_TRUE(world.rig.db().trackings().empty());
    // A tracking is filed under a concept, so a refusal that came after the concept was written
    // would leave an empty one behind. This check holds the refusal to come before any write.
    EXPECT_TRUE(world.rig.db().concepts().empty());
    EXPECT_EQ(world.rig.model->refreshesAsked(), 0);
}

// Two kinds of refusal are covered. A blank text or a three-letter country fails on its form and
// gets the general notice, while a well-formed code such as XQ passes that check and fails the
// lookup. The notice then quotes the code as xq, so it is lowered before it is looked up.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackRefusal,
    ::testing::Values(TrackRefusalCase{"threeLetters", "Focus", "fra", "timer", false,
                                       std::string(Strings::Notice::trackNeeds())},
                      TrackRefusalCase{"emptyPhrase", "Focus", "fr", " \n", false,
                                       std::string(Strings::Notice::trackNeeds())},
                      TrackRefusalCase{"blankMeaning", "   ", "fr", "timer", true,
                                       std::string(Strings::Notice::trackNeeds())},
                      TrackRefusalCase{"noStorefront", "Focus", "XQ", "timer", false,
                                       Strings::Notice::unknownCountry("xq")},
                      // The country reaches store addresses on Google Play too.
                      TrackRefusalCase{"dotsOnPlay", "Focus", "..", "timer", true,
                                       Strings::Notice::unknownPlayCountry("..")},
                      TrackRefusalCase{"unknownOnPlay", "Focus", "xq", "timer", true,
                                       Strings::Notice::unknownPlayCountry("xq")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrackPhrase, googlePlayTakesATrimmedLanguageCodeAndRefusesOtherText)
{
    TrackingWorld world;

    EXPECT_TRUE(world.track(world.playApp, "Habits", "fr", " PT-br ", "habit tracker").succeeded);
    // Each text breaks the form of a language code in its own way: no letters, an underscore, a
    // single letter, a hyphen with nothing after it, and a path.
    for (const std::string language : {"..", "en_us", "e", "fr-", "fr/../x"}) {
        EXPECT_EQ(world.track(world.playApp, "Habits", "fr", language, "suivi"),
                  (AppModel::Outcome{Strings::Notice::unknownLanguage(language), false}))
            << language;
    }

    const auto rows = world.rig.db().trackings();
    // Only the first call wrote a row, and its language was both trimmed and lowered from " PT-br
    // ".
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].phrase.market, Market::on(Store::googlePlay, "fr", "pt-br"));
}

TEST(TrackPhrase, againSucceedsWithoutASecondTracking)
{
    TrackingWorld world;

    const auto first = world.track(world.iosApp, "Focus", "us", "", "timer");
    const auto second = world.track(world.iosApp, "Focus", "us", "", "timer");

    // The second call gives the very same notice as the first, so a repeat can't be told from a
    // new tracking by its outcome.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second.succeeded);
    EXPECT_EQ(world.rig.db().trackings().size(), 1u);
    EXPECT_THAT(QCoro::waitFor(world.rig.model->concepts()), ::testing::ElementsAre("Focus"));
}

TEST(TrackPhrase, anAppNeverStoredOrNoDatabaseIsUnavailable)
{
    TrackingWorld world;
    const AppModel::Outcome unavailable{std::string(Strings::Notice::noDatabase()), false};

    // A default app has no database id, so there is no row a tracking could point to.
    EXPECT_EQ(world.track(TrackedApp{}, "Focus", "us", "", "timer"), unavailable);

    // This rig has no database, so the app's id from the other world makes no difference, and the
    // list of concepts comes back empty instead of failing.
    ActionModelRig bare({false, false});
    EXPECT_EQ(QCoro::waitFor(bare.model->track(world.iosApp, "Focus", "us", "", "timer")),
              unavailable);
    EXPECT_TRUE(QCoro::waitFor(bare.model->concepts()).empty());
}

} // namespace
} // namespace tallisk
