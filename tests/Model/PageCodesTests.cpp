/*
 * Checks how PageCodes::apply turns a short text code into a change of the window model: its page,
 * store, product, plan sheet or saved layout. codeModel sets products, last product and page by
 * hand, so the expected values follow from that setup and not from a database. The parameterised
 * cases compare page and store after one code, while the separate tests first prepare an alert, a
 * preferences file or a callback. Because apply returns a task, every test waits for it to end
 * before comparing.
 */
#include "AppModel/AppModel.h"
#include "Work/PageContext.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatch.h"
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
#include "StartUp/PageCodes.h"
#include "Platform/FilePreferences.h"
#include "Support/TemporaryFolder.h"

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace tallisk {
namespace {

// The third field is derived from the id so that each app gets a distinct one: id 1 gives "s1".
TrackedApp codeApp(std::int64_t id, Store store, std::string name)
{
    return TrackedApp{id, store, "s" + std::to_string(id), std::move(name), true, std::nullopt};
}

// Habits, on the App Store and Google Play, chosen last and on its day page; Tides, not out yet.
std::unique_ptr<AppModel> codeModel()
{
    auto model = std::make_unique<AppModel>(AppModel::Services{});
    // Apps 1 and 2 share a name and are grouped into one product, "mine|Habits", which spans both
    // stores; the ids used here and in setUnreleased must agree.
    model->setProducts(groupProducts({codeApp(1, Store::appStore, "Habits"),
                                      codeApp(2, Store::googlePlay, "Habits"),
                                      codeApp(3, Store::appStore, "Tides")}));
    model->setUnreleased({3});
    model->setLastProductID("mine|Habits");
    model->setPage(Page::today("mine|Habits"));
    return model;
}

// What one code should leave behind. A case that gives no store expects the App Store, so it also
// proves that its code did not switch stores. The name becomes part of the test's name, so it must
// be unique and hold only characters GoogleTest accepts.
struct CodeCase {
    const char* name;
    std::string code;
    std::optional<Page> page;
    Store store = Store::appStore;
};

class PageCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(PageCode, bringsWhatItNamesOnScreenAndNothingElse)
{
    auto model = codeModel();
    QCoro::waitFor(PageCodes::apply(*model, GetParam().code));
    // Page and store are both compared every time, so a code that concerns one must leave the
    // other alone: "play" moves to Google Play but stays on the day page.
    EXPECT_EQ(model->page(), GetParam().page);
    EXPECT_EQ(model->store(), GetParam().store);
}

// A code is a word, optionally followed by a colon and a detail. "pays:fr" opens the market page
// for app 1, the App Store app of Habits, and "nom:200000" passes the digits on as the newcomer.
// Codes that lead nowhere expect the starting day page.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageCode,
    ::testing::Values(CodeCase{"competitors", "concurrents", Page::competitors()},
                      CodeCase{"traffic", "historique", Page::storeHistory()},
                      CodeCase{"keywordTable", "motscles", Page::keywordTable()},
                      CodeCase{"reviewsOnPlay", "avis:play", Page::reviews(), Store::googlePlay},
                      CodeCase{"storeOnly", "play", Page::today("mine|Habits"), Store::googlePlay},
                      CodeCase{"market", "pays:fr", Page::market(1, "fr")},
                      CodeCase{"launchListing", "lancement:fiche", Page::proposer()},
                      CodeCase{"nameWatch", "nom:200000", Page::nameWatch(1, "200000")},
                      CodeCase{"nameWatchWithoutApp", "nom:", Page::today("mine|Habits")},
                      // Compared exactly: letter case and unknown words change nothing.
                      CodeCase{"capital", "Proposer", Page::today("mine|Habits")},
                      CodeCase{"unknown", "planifie", Page::today("mine|Habits")},
                      CodeCase{"empty", "", Page::today("mine|Habits")},
                      // The seed and country of the ideas come as exactly two pieces.
                      CodeCase{"ideas", "idees:budget||fr", Page::ideas()},
                      CodeCase{"ideasOnePiece", "idees:budget", Page::today("mine|Habits")},
                      CodeCase{"ideasThreePieces", "idees:budget|fr|de",
                               Page::today("mine|Habits")}),
    [](const auto& info) { return std::string(info.param.name); });

// Of the three alerts, the last one that names a newcomer wins: 2000000111 is older in the list,
// and the final alert holds the bare prefix with nothing after it, so 2000000777 is expected.
TEST(PageCodes, nameWatchCodeOpensTheNewcomerOfTheLatestAlertOnTheAppsName)
{
    auto model = codeModel();
    // Must match app 1 of codeModel, since the alert subjects are built from this app and the code
    // looks for those of the app on screen.
    const TrackedApp habits = codeApp(1, Store::appStore, "Habits");
    TodayModel today;
    today.app = habits;
    today.day = Day{2026, 3, 2};
    const auto alert = [&](std::string subject) {
        return Alert{std::nullopt, today.day, AlertKind::anotherAppOnName, std::move(subject), "",
                     {},           false};
    };
    // The subject holds the watched app before the newcomer; the page wants the newcomer alone.
    today.alerts = {alert(NameWatch::subject(habits, "2000000111")),
                    alert(NameWatch::subject(habits, "2000000777")),
                    alert(NameWatch::subjectPrefix(habits))};
    // Nothing is loaded here, so the reading that holds the alerts is put in by hand, before the
    // code is applied.
    model->setTodayRead(today);
    QCoro::waitFor(PageCodes::apply(*model, "nom"));
    EXPECT_EQ(model->page(), Page::nameWatch(1, "2000000777"));
}

TEST(PageCodes, launchShowsTheFirstProductNotOutYetOrNothing)
{
    auto model = codeModel();
    QCoro::waitFor(PageCodes::apply(*model, "lancement"));
    ASSERT_TRUE(model->currentProduct().has_value());
    EXPECT_EQ(model->currentProduct()->name, "Tides");

    // A fresh model keeps the switch to Tides out of the second half. With no unreleased product
    // left, the code that opens the proposer page in the table above changes nothing.
    model = codeModel();
    model->setUnreleased({});
    QCoro::waitFor(PageCodes::apply(*model, "lancement:fiche"));
    EXPECT_EQ(model->page(), Page::today("mine|Habits"));
}

// Each pair of codes writes one value and then its opposite to the same key, so the second check
// proves that the stored choice is overwritten. The bare word restores the open or list form.
TEST(PageCodes, layoutCodesRememberTheChoiceOfTheirPage)
{
    // Declared before the preferences so that it is destroyed after them, and the file's folder
    // outlasts its user.
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    auto model = codeModel();
    QCoro::waitFor(PageCodes::apply(*model, "classements:ferme", &preferences));
    EXPECT_EQ(preferences.boolean("overview.charts.open"), false);
    EXPECT_EQ(model->page(), Page::today("mine|Habits"));
    QCoro::waitFor(PageCodes::apply(*model, "classements", &preferences));
    EXPECT_EQ(preferences.boolean("overview.charts.open"), true);

    QCoro::waitFor(PageCodes::apply(*model, "motscles:grille", &preferences));
    EXPECT_EQ(preferences.string("keywords.layout"), "grid");
    EXPECT_EQ(model->page(), Page::keywordTable());
    QCoro::waitFor(PageCodes::apply(*model, "motscles", &preferences));
    EXPECT_EQ(preferences.string("keywords.layout"), "list");
}

TEST(PageCodes, secondStepsFillWhatThePageNeeds)
{
    auto model = codeModel();
    QCoro::waitFor(PageCodes::apply(*model, "planifier"));
    ASSERT_NE(model->planSheet(), nullptr);
    // The plan sheet opens over the current page, which therefore stays the day page.
    EXPECT_EQ(model->page(), Page::today("mine|Habits"));

    model = codeModel();
    QCoro::waitFor(PageCodes::apply(*model, "idees:budget||fr"));
    EXPECT_EQ(model->page(), Page::ideas());
    EXPECT_EQ(model->ideasSeed(), "budget");
    EXPECT_EQ(model->ideasCountry(), "fr");

    bool opened = false;
    // The callback ignores the text it is given, so the call itself is what is checked. It writes
    // to a local by reference, so the task must end before the test returns.
    model->setLocalWordsOpener([&opened](const std::optional<std::string>&) { opened = true; });
    QCoro::waitFor(PageCodes::apply(*model, "motslocaux"));
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace tallisk
