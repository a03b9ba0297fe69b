/*
 * Tests the dialog in which a user picks apps from lists and hands them over. A CatalogueModel
 * holds the lists, the apps already here and the selection; on commit the sheet passes the chosen
 * apps to an asynchronous Commit, stays open if that answers with a failure and closes if it
 * answers nothing. Most tests use hand-made lists, some with a recording Commit. The last follows
 * the whole path from the app step through loopback store answers to the icon cache.
 */
#include "CatalogueSheet/CatalogueSheet.h"

#include "AppModel/AppModel.h"
#include "Controls/InkButton.h"
#include "Keeping/IconCache.h"
#include "OnboardingWindow/AppStep.h"
#include "OnboardingWindow/StepPages.h"
#include "StoreAccess/StoreHosts.h"
#include "Strings/Catalogue.h"
#include "Strings/Language.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/WrappedText.h"
#include "Working/OutcomeLine.h"
#include "UI/OnboardingWindow/StepPageViews.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Support/ImageSamples.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

CatalogueApp catalogued(std::string id, std::string name, bool unreleased = false)
{
    return {Store::appStore, std::move(id), std::move(name), std::nullopt, unreleased};
}

// Sets an account as the source; the page limit test overwrites it when it needs a developer page.
CatalogueList accountList(std::vector<CatalogueApp> apps)
{
    CatalogueList list;
    list.store = Store::appStore;
    list.source = CatalogueList::Account{};
    list.apps = std::move(apps);
    return list;
}

using Commit = CatalogueSheet::Commit;

// Builds a Commit that records each batch and answers with a fixed outcome. The record is captured
// by reference, so it must outlive the sheet.
Commit answering(std::vector<std::vector<CatalogueApp>>& handed,
                 std::optional<ActionOutcome> outcome)
{
    return [&handed,
            outcome](std::vector<CatalogueApp> apps) -> QCoro::Task<std::optional<ActionOutcome>> {
        handed.push_back(std::move(apps));
        co_return outcome;
    };
}

TEST(CatalogueSheet, countsOnlyTheChosenAppsNotHereAndHandsThemOver)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Keys are a store prefix and an id: ios:1 is Puddle, already here, and ios:9 is selected in
    // advance but matches none of the three apps landed next.
    auto model = std::make_shared<CatalogueModel>(std::set<std::string>{"ios:1"}, false,
                                                  std::set<std::string>{"ios:9"});
    model->land({accountList(
        {catalogued("1", "Puddle"), catalogued("2", "Sketch"), catalogued("3", "Ledger", true)})});
    std::vector<std::vector<CatalogueApp>> handed;
    CatalogueSheet sheet(model, answering(handed, ActionOutcome{"Couldn’t add it.", false}));

    // A preselected id no list holds, and the app already here, count for nothing.
    EXPECT_FALSE(sheet.mainButton().isEnabled());
    EXPECT_TRUE(testing::shows(sheet, Strings::Catalogue::tracked()));
    EXPECT_TRUE(testing::shows(sheet, Strings::Catalogue::add(0)));

    // Select All on a filtered list ticks only what shows; a ticked app hidden later still
    // counts and goes over.
    sheet.filterField().setText(QStringLiteral("  SKÉTCH "));
    sheet.listButtons().front().first->click();
    testing::settle();
    sheet.filterField().setText(QStringLiteral("3"));
    testing::settle();
    EXPECT_TRUE(testing::shows(sheet, "Ledger"));
    EXPECT_FALSE(testing::shows(sheet, "Sketch"));
    EXPECT_TRUE(testing::shows(sheet, Strings::Catalogue::add(1)));
    ASSERT_TRUE(sheet.mainButton().isEnabled());

    // A failed answer stays in the footer with the selection intact; Return presses again.
    sheet.show();
    sheet.commit();
    testing::settle();
    ASSERT_EQ(handed.size(), 1u);
    ASSERT_EQ(handed.front().size(), 1u);
    EXPECT_EQ(handed.front().front().storeID, "2");
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_NE(testing::childOf<OutcomeLine>(sheet), nullptr);
    // Sent to the sheet and not to the button, to check that the sheet itself acts on Return. A
    // second batch shows that the failure left committing possible.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&sheet, &enter);
    testing::settle();
    EXPECT_EQ(handed.size(), 2u);
}

TEST(CatalogueSheet, closesWhenTheCommitAnswersNothing)
{
    auto model = std::make_shared<CatalogueModel>(std::set<std::string>{}, true,
                                                  std::set<std::string>{"ios:2"});
    // Here the preselected id is in the list, so commit has an app to pass on without any click.
    model->land({accountList({catalogued("2", "Sketch")})});
    std::vector<std::vector<CatalogueApp>> handed;
    CatalogueSheet sheet(model, answering(handed, std::nullopt));
    sheet.show();
    sheet.commit();
    testing::settle();
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

TEST(CatalogueSheet, aListsHeadStaysAtTheTopWhileItsRowsScrollUnderIt)
{
    std::vector<CatalogueApp> apps;
    // Forty rows make the list long enough to scroll by 300. A scroll bar clamps its value to its
    // range, so with a short list the header would stop earlier.
    for (int i = 0; i < 40; ++i)
        apps.push_back(catalogued(std::to_string(100 + i), "App " + std::to_string(i)));
    auto model =
        std::make_shared<CatalogueModel>(std::set<std::string>{}, false, std::set<std::string>{});
    model->land({accountList(apps)});
    CatalogueSheet sheet(model, {});
    sheet.show();
    testing::settle();
    auto* header = sheet.findChild<QWidget*>(QStringLiteral("listHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->y(), 0);
    auto* scroll = sheet.findChild<QScrollArea*>();
    scroll->verticalScrollBar()->setValue(300);
    testing::settle();
    // Measured in the scrolled content, so 300 means the header moved down by exactly the scroll
    // offset and therefore looks still.
    EXPECT_EQ(header->mapTo(scroll->widget(), QPoint(0, 0)).y(), 300);
}

struct PageLimitCase {
    const char* name;
    Store store;
    std::optional<bool> complete; // none: an account list
    std::optional<Tone> note;     // none: no note
};
class PageLimitNote : public ::testing::TestWithParam<PageLimitCase> {};

TEST_P(PageLimitNote, showsForDeveloperPagesThatMayBeCut)
{
    CatalogueList list = accountList({catalogued("2", "Sketch")});
    list.store = GetParam().store;
    // Without a value the list keeps its account source; otherwise the flag says whether the page
    // was complete.
    if (GetParam().complete)
        list.source = CatalogueList::DeveloperPage{"Puddle Labs", *GetParam().complete};
    auto model =
        std::make_shared<CatalogueModel>(std::set<std::string>{}, false, std::set<std::string>{});
    model->land({list});
    CatalogueSheet sheet(model, {});
    auto* note = sheet.findChild<QWidget*>(QStringLiteral("pageLimit"));
    ASSERT_EQ(note != nullptr, GetParam().note.has_value());
    if (note) {
        EXPECT_EQ(testing::childOf<WrappedText>(*note)->tone(), *GetParam().note);
    }
}

// A complete Google Play page gets no note, while an App Store page gets a graphite one even when
// complete. A cut Play page gets the amber tone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageLimitNote,
    ::testing::Values(PageLimitCase{"account", Store::appStore, std::nullopt, std::nullopt},
                      PageLimitCase{"wholePlayPage", Store::googlePlay, true, std::nullopt},
                      PageLimitCase{"wholeAppStorePage", Store::appStore, true, Palette::graphite},
                      PageLimitCase{"cutPlayPage", Store::googlePlay, false, Palette::amberInk}),
    [](const auto& info) { return std::string(info.param.name); });

// The default locale set for one test, the one before it put back after.
struct SheetLocale {
    // Initialised before the constructor's body runs. A default-built QLocale takes the current
    // default, so this holds the old locale by the time the body replaces it.
    QLocale before;
    explicit SheetLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~SheetLocale() { QLocale::setDefault(before); }
};

TEST(CatalogueSheet, theAppStepListsTheDevelopersAppsFromTheStoreAndFetchesTheirIcons)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Fixes the region, because the lookup routes below are registered for country=us and the
    // machine's own locale could differ.
    const SheetLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    testing::LoopbackModelWorld world;
    const std::string lookupHost(StoreHosts::kITunesLookup);
    // The first answer gives the app's developer, artistId 1111111111; the second route lists that
    // developer's apps, and the third serves an icon.
    world.server.on(
        "GET", lookupHost, "/lookup?id=1234567890&country=us&entity=software",
        testing::LoopbackServer::Answer::text(testing::modelLookupAnswer(
            {R"({"wrapperType":"software","kind":"software","trackId":1234567890,)"
             R"("trackName":"Puddle","artistId":1111111111,"artistName":"Puddle Labs"})"})));
    world.server.on(
        "GET", lookupHost, "/lookup?id=1111111111&entity=software&limit=200&country=us",
        testing::LoopbackServer::Answer::fixture("DeveloperCatalogue/developer-lookup.json"));
    world.server.on("GET", "is1-ssl.mzstatic.com",
                    "/image/thumb/Purple/v4/dd/sketch.png/128x128bb.png",
                    testing::LoopbackServer::Answer::text(testing::pngImage(64, 64)));

    AppStep::Values values;
    FoundApp own;
    own.store = Store::appStore;
    own.storeID = "1234567890";
    own.name = "Puddle";
    values.mine[Store::appStore] = own;
    AppStep step(values, {}, StepPages::portsOf(*world.model));
    step.openCatalogue();
    CatalogueSheet* sheet = step.catalogue();
    ASSERT_NE(sheet, nullptr);
    // openCatalogue returns while the lookups are still under way, so the sheet exists in the
    // reading state before it has a list.
    EXPECT_EQ(sheet->model().state, CatalogueModel::State::reading);
    world.runUntil([&] { return sheet->model().state != CatalogueModel::State::reading; });
    ASSERT_EQ(sheet->model().state, CatalogueModel::State::read);
    testing::settle();
    EXPECT_TRUE(testing::shows(*sheet, "Puddle Sketch"));
    // The user's own app is listed as already here.
    EXPECT_TRUE(testing::shows(*sheet, Strings::Catalogue::tracked()));

    // A separate cache object on the program's icon folder, so the check is on what was stored and
    // not on what the sheet shows.
    const IconCache icons(world.parts->core->paths().icons());
    world.runUntil([&] {
        return icons.has(Store::iPad, "2345678901") || icons.has(Store::appStore, "2345678901");
    });
    // Repeats the condition of the wait, so that a wait ending without the icon fails the test.
    // Either store key will do.
    EXPECT_TRUE(icons.has(Store::iPad, "2345678901") || icons.has(Store::appStore, "2345678901"));
}

} // namespace
} // namespace tallisk
