#include "AppsViews/AppSearchResults.h"
#include "AppsScreen/AppsPage.h"
#include "AppsScreen/AppsScreen.h"
#include "AppsViews/AppsViews.h"
#include "AppsScreen/AstroCard.h"
#include "CatalogueSheet/CatalogueSheet.h"

#include "AppModel/AppModel.h"
#include "Controls/CharterField.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Pages/PagePlaceholder.h"
#include "Pages/PageSwitch.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/StoreHosts.h"
#include "Strings/Apps.h"
#include "Strings/Catalogue.h"
#include "Strings/Devices.h"
#include "Strings/Import.h"
#include "Strings/Language.h"
#include "Strings/Notice.h"
#include "Strings/Onboarding.h"
#include "Strings/TextHelpers.h"
#include "Strings/Work.h"
#include "Theme/QtText.h"
#include "Working/OutcomeLine.h"
#include "Working/PointingHand.h"

#include "Model/Support/ModelDataFolder.h"
#include "Model/Support/VirtualModelClock.h"
#include "UI/OnboardingWindow/StepPageViews.h"
#include "Support/StoreAnswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

namespace tallisk {
namespace {
// Named, so that the helpers taken from the test support below stay this file's in a unity batch.
namespace appsScreen {

using Answer = testing::LoopbackServer::Answer;

using testing::childOf;
using testing::childrenOf;
using testing::shownTexts;
using testing::shows;

// The outline buttons under `widget` whose title is `text`.
QList<OutlineButton*> buttons(const QWidget& widget, std::string_view text)
{
    QList<OutlineButton*> found;
    for (auto* button : childrenOf<OutlineButton>(widget)) {
        if (button->text() == toQString(text)) found.append(button);
    }
    return found;
}

// The window model over a data folder, showing the apps page through the page area.
struct AppsWorld {
    std::shared_ptr<testing::ModelDataFolder> data = std::make_shared<testing::ModelDataFolder>();
    std::unique_ptr<AppModel> model;
    std::unique_ptr<PageSwitch> area;

    // `open`: go to the apps page at once; else the page area shows what it shows at start.
    explicit AppsWorld(bool open = true)
    {
        AppModel::Services services;
        services.runtime = data;
        services.clock = std::make_shared<testing::VirtualModelClock>();
        model = std::make_unique<AppModel>(std::move(services));
        QCoro::waitFor(model->refresh());
        testing::settleModel();
        area = std::make_unique<PageSwitch>(*model);
        if (!open) return;
        model->setPage(Page::apps());
        testing::settleModel();
    }

    AppsScreen& screen() const
    {
        auto* page = dynamic_cast<AppsPage*>(area->shown());
        EXPECT_NE(page, nullptr);
        return page->screen();
    }
};

// A first app on an empty data folder: the name is searched on both stores, and a found app is
// added as the user's; it then shows as already here and joins the tracked apps.
TEST(AppsPage, searchesBothStoresAndAddsAFoundAppOnAnEmptyDataFolder)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    AppsWorld world(false);
    // With nothing tracked, the page area offers to add an app, which opens this page.
    auto* none = dynamic_cast<NoAppView*>(world.area->shown());
    ASSERT_NE(none, nullptr);
    none->addButton().click();
    testing::settleModel();
    auto& server = world.data->server();
    server.on("GET", std::string(kAppStoreSearchHost),
              testing::nativeSearchTarget("photo%20editor"),
              Answer::text(testing::nativeSearchAnswer("photo editor", {"111111", "222222"})));
    server.on("GET", std::string(StoreHosts::kGooglePlayWeb), "/store/search",
              Answer::fixture("StoreAccess/play-search.html"));
    server.on("GET", std::string(StoreHosts::kITunesLookup),
              "/lookup?id=111111&country=us&entity=software",
              Answer::text(R"({"resultCount":1,"results":[{"wrapperType":"software","kind":)"
                           R"("software","trackId":111111,"trackName":"Puddle",)"
                           R"("supportedDevices":["iPhone15,2-iPhone15,2"]}]})"));
    AppsScreen& screen = world.screen();
    EXPECT_TRUE(world.model->allApps().empty());
    EXPECT_FALSE(screen.submitButton().isEnabled());

    // The recorded Google Play page is the answer to this search.
    screen.findField().setText(QStringLiteral(" photo editor "));
    EXPECT_TRUE(screen.submitButton().isEnabled());
    screen.mineSwitch().setChecked(true);
    screen.submit();
    EXPECT_TRUE(shows(screen, Strings::Onboarding::storesAnswering()));
    testing::settleModel();
    EXPECT_FALSE(shows(screen, Strings::Onboarding::storesAnswering()));
    EXPECT_TRUE(shows(screen, "App 111111"));
    EXPECT_TRUE(shows(screen, "App 222222"));
    const auto* results = childOf<AppSearchResults>(screen);
    ASSERT_NE(results, nullptr);
    // Two apps on the App Store, and what Google Play answered: every one has its Add button.
    EXPECT_GT(buttons(*results, Strings::Apps::add()).size(), 2);

    buttons(*results, Strings::Apps::add()).front()->click();
    testing::settleModel();
    const auto apps = world.model->allApps();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps.front().storeID, "111111");
    EXPECT_TRUE(apps.front().isMine);
    EXPECT_TRUE(shows(screen, Strings::Notice::added("Puddle")));
    EXPECT_TRUE(shows(*childOf<AppSearchResults>(screen), Strings::Catalogue::tracked()));
    EXPECT_TRUE(shows(screen.trackedList(), "Puddle"));
    EXPECT_EQ(screen.trackAppPicker().count(), 2);
}

// An app added before its release is a draft with the badge and a link field; linking it to its
// store page keeps the app and its badge, and only a reference of its own store is taken.
TEST(AppsPage, linksAnAppNotYetOutToItsReleasedListing)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    AppsWorld world;
    AppsScreen& screen = world.screen();
    EXPECT_FALSE(screen.draftAddButton().isEnabled());
    screen.draftNameField().setText(QStringLiteral("Tide Log"));
    screen.draftAddButton().click();
    testing::settleModel();

    ASSERT_EQ(world.model->allApps().size(), 1u);
    const TrackedApp draft = world.model->allApps().front();
    EXPECT_TRUE(draft.isDraft());
    EXPECT_TRUE(screen.draftNameField().text().isEmpty());
    EXPECT_TRUE(shows(screen, Strings::Devices::addedNotOut("Tide Log")));
    QWidget& list = screen.trackedList();
    EXPECT_NE(childOf<NotOutBadge>(list), nullptr);
    ASSERT_EQ(buttons(list, Strings::Devices::link()).size(), 1);
    EXPECT_FALSE(buttons(list, Strings::Devices::link()).front()->isEnabled());

    const auto linkWith = [&](const char* text) {
        auto* field = childOf<CharterField>(list);
        ASSERT_NE(field, nullptr);
        field->setText(QString::fromUtf8(text));
        buttons(list, Strings::Devices::link()).front()->click();
        testing::settleModel();
    };
    linkWith("https://play.google.com/store/apps/details?id=com.tide.log");
    EXPECT_TRUE(shows(list, Strings::Devices::otherStoresLink(Store::appStore)));
    EXPECT_TRUE(world.model->allApps().front().isDraft());
    // The refused text stays, so that it can be corrected.
    EXPECT_EQ(childOf<CharterField>(list)->text(),
              QStringLiteral("https://play.google.com/store/apps/details?id=com.tide.log"));

    linkWith("https://apps.apple.com/us/app/tide-log/id123456789");
    const TrackedApp linked = world.model->allApps().front();
    EXPECT_EQ(linked.id, draft.id);
    EXPECT_EQ(linked.storeID, "123456789");
    EXPECT_TRUE(shows(list, Strings::Devices::linked("Tide Log", "123456789")));
    EXPECT_NE(childOf<NotOutBadge>(list), nullptr);
    EXPECT_TRUE(buttons(list, Strings::Devices::link()).isEmpty());
}

// The not-out form keeps its controls together at their widths, the store picker labelled, on
// one row when the card is wide and on two when it is not.
TEST(AppsPage, theNotOutFormHoldsItsLabelledControlsTogether)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    AppsWorld world;
    for (const int width : {1300, 760}) {
        world.area->resize(width, 900);
        world.area->show();
        testing::settleModel();
        AppsScreen& screen = world.screen();
        const QWidget& name = screen.draftNameField();
        const QWidget* picker = screen.draftStorePicker().parentWidget();
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(shows(*picker, Strings::Devices::store())) << width;
        EXPECT_EQ(picker->width(), 220) << width;
        const QPoint nameEnd = name.mapTo(&screen, QPoint(name.width(), 0));
        const QPoint pickerStart = picker->mapTo(&screen, QPoint(0, 0));
        EXPECT_EQ(pickerStart.x() - nameEnd.x(), 8) << width;
        EXPECT_NEAR(pickerStart.y() + picker->height() / 2, nameEnd.y() + name.height() / 2, 1)
            << width;
    }
}

// A keyword is tracked for the chosen app in the typed market; a country that is no country is
// refused with a sentence and nothing is stored.
TEST(AppsPage, tracksAKeywordInACountryAndRefusesDotsAsACountry)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    AppsWorld world;
    const TrackedApp habits =
        world.data->app(Store::googlePlay, "com.example.habits", "Habits", true);
    QCoro::waitFor(world.model->refresh());
    testing::settleModel();
    AppsScreen& screen = world.screen();
    EXPECT_FALSE(screen.trackButton().isEnabled());
    screen.trackAppPicker().setCurrentIndex(1);
    EXPECT_TRUE(screen.trackButton().isEnabled());
    screen.meaningField().setText(QStringLiteral("habit tracker"));
    screen.wordField().setText(QStringLiteral("habit tracker"));

    screen.countryField().setText(QStringLiteral(".."));
    screen.trackButton().click();
    testing::settleModel();
    EXPECT_TRUE(shows(screen, Strings::Notice::unknownPlayCountry("..")));
    EXPECT_TRUE(world.data->db().trackings().empty());
    EXPECT_EQ(screen.wordField().text(), QStringLiteral("habit tracker"));

    screen.countryField().setText(QStringLiteral(" FR"));
    screen.trackButton().click();
    testing::settleModel();
    EXPECT_TRUE(shows(screen, Strings::Notice::tracked("habit tracker", "FR")));
    const auto rows = world.data->db().trackings();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].app.id, habits.id);
    EXPECT_EQ(rows[0].phrase.market, Market::on(Store::googlePlay, "fr", "fr"));
    // The word goes; the app, the meaning and the country stay for the next word.
    EXPECT_TRUE(screen.wordField().text().isEmpty());
    EXPECT_EQ(screen.meaningField().text(), QStringLiteral("habit tracker"));
    EXPECT_TRUE(shownTexts(screen.trackedList())
                    .join(QStringLiteral("|"))
                    .contains(toQString(Strings::Apps::keywordsTracked(1))));
}

// The track card's fields are labelled by their placeholders alone: each shows whole in either
// language at the window's widths, and the French example is French.
TEST(AppsPage, theTrackCardShowsEveryPlaceholderWhole)
{
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage chosen(language);
        AppsWorld world;
        for (const int width : {1366 - 240, 1440 - 240}) {
            world.area->resize(width, 900);
            world.area->show();
            QApplication::processEvents();
            AppsScreen& screen = world.screen();
            for (const CharterField* field : {&screen.meaningField(), &screen.wordField()}) {
                const QFontMetricsF metrics(field->font());
                EXPECT_GE(field->width(), metrics.horizontalAdvance(field->placeholderText()) +
                                              2 * CharterField::kHorizontalPadding)
                    << field->placeholderText().toStdString() << " at " << width;
            }
            if (language == UILanguage::fr) {
                EXPECT_EQ(screen.meaningField().placeholderText(), "Concept (ex. posemètre)");
            }
        }
    }
}

// Removing an app asks first; the confirmed removal takes the app and its row away.
TEST(AppsPage, removesAnAppOnlyOnceConfirmed)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    AppsWorld world;
    world.data->app(Store::appStore, "111111", "Puddle", false);
    QCoro::waitFor(world.model->refresh());
    testing::settleModel();
    AppsScreen& screen = world.screen();

    buttons(screen.trackedList(), Strings::Apps::remove()).front()->click();
    ASSERT_NE(screen.removal(), nullptr);
    EXPECT_EQ(screen.removal()->text(), toQString(Strings::Apps::removeQuestion("Puddle")));
    screen.removal()->reject();
    testing::settleModel();
    EXPECT_EQ(world.model->allApps().size(), 1u);

    buttons(screen.trackedList(), Strings::Apps::remove()).front()->click();
    ASSERT_NE(screen.removal(), nullptr);
    for (auto* button : screen.removal()->buttons()) {
        if (button->text() == toQString(Strings::Apps::removeWithHistory())) button->click();
    }
    testing::settleModel();
    EXPECT_TRUE(world.model->allApps().empty());
    EXPECT_FALSE(shows(screen.trackedList(), "Puddle"));
}

FoundApp found(Store store, std::string id, std::optional<std::string> subtitle = std::nullopt,
               std::optional<double> rating = std::nullopt)
{
    AppFace face;
    face.rating = rating;
    face.ratingCount = rating ? std::optional<std::int64_t>(12) : std::nullopt;
    return {store, id, "App " + id, std::move(subtitle), face};
}

TEST(AppSearchResults, showsWhatEachStoreAnsweredUnlessASearchRuns)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    AppSearchResults::Inputs inputs;
    inputs.country = "fr";
    inputs.answers = {
        {Store::appStore, StoreAnswer::found({found(Store::appStore, "1", "Daily habits"),
                                              found(Store::appStore, "2", std::nullopt, 4.5),
                                              found(Store::appStore, "3")},
                                             std::nullopt)},
        {Store::googlePlay, StoreAnswer::found({}, std::string("habits"))}};
    inputs.here = {"ios:3"};
    const AppSearchResults answered(inputs, {}, {});
    for (const char* text : {"Daily habits", "3"})
        EXPECT_TRUE(shows(answered, text)) << text;
    EXPECT_EQ(AppSearchResults::detail(found(Store::appStore, "2", std::nullopt, 4.5)),
              *Strings::rating(found(Store::appStore, "2", std::nullopt, 4.5).face));
    EXPECT_TRUE(shows(answered, Strings::Catalogue::tracked()));
    EXPECT_EQ(buttons(answered, Strings::Apps::add()).size(), 2);
    EXPECT_TRUE(shows(answered, Strings::Onboarding::nothingFound(Store::googlePlay, "fr")));
    EXPECT_TRUE(shows(answered, Strings::Onboarding::corrected(Store::googlePlay, "habits")));

    // While one app is added, every Add button waits and only its own says so.
    inputs.adding = "ios:1";
    const AppSearchResults adding(inputs, {}, {});
    for (const auto* button : childrenOf<OutlineButton>(adding))
        EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(buttons(adding, Strings::Work::adding()).size(), 1);

    inputs.searching = true;
    const AppSearchResults searching(inputs, {}, {});
    EXPECT_EQ(shownTexts(searching).count(toQString(Strings::Onboarding::storesAnswering())), 2);
    EXPECT_FALSE(shows(searching, "App 1"));

    // A store that did not answer says so; one missing from the answers shows its header alone.
    inputs.searching = false;
    inputs.answers = {{Store::appStore, StoreAnswer::noAnswer()}};
    const AppSearchResults silent(inputs, {}, {});
    EXPECT_TRUE(shows(silent, Strings::Onboarding::noAnswer(Store::appStore)));
    EXPECT_FALSE(shows(silent, Strings::Onboarding::noAnswer(Store::googlePlay)));
}

TrackedApp tracked(std::int64_t id, Store store, std::string storeID, bool isMine)
{
    TrackedApp app;
    app.id = id;
    app.store = store;
    app.storeID = std::move(storeID);
    app.name = "Puddle";
    app.isMine = isMine;
    return app;
}

TEST(AppsScreen, offersTheMissingAppleTwinsOnTheRowHoldingTheAppleFigures)
{
    const auto phone = tracked(1, Store::appStore, "111111", true);
    EXPECT_EQ(AppsScreen::twins(phone, {phone}), (std::vector<Store>{Store::iPad, Store::mac}));
    const auto pad = tracked(2, Store::iPad, "111111", true);
    const std::vector<TrackedApp> both{phone, pad};
    const auto holder = phone.appleHolder(both);
    const auto other = holder == phone ? pad : phone;
    EXPECT_EQ(AppsScreen::twins(holder, both), std::vector<Store>{Store::mac});
    EXPECT_TRUE(AppsScreen::twins(other, both).empty());
    for (const auto& app : {tracked(3, Store::appStore, "222222", false),
                            tracked(4, Store::googlePlay, "com.puddle", true),
                            tracked(5, Store::appStore, "draft-1a2b3c4d", true)})
        EXPECT_TRUE(AppsScreen::twins(app, {app}).empty()) << app.storeID;
}

AstroPreview preview(AstroImport::Plan plan)
{
    return {"astro.csv", nullptr, std::move(plan)};
}

TEST(AstroCard, summarisesThePlanAndItsSkippedLines)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    AstroImport::Plan plan;
    plan.searches = 12;
    plan.keywords = 4;
    plan.countries = 3;
    plan.alreadyTracked = 2;
    plan.popularities = 1;
    plan.apps = {{"Tide Log", true}};
    plan.otherStores = {{"Tide Watch", "visionos"}};
    plan.skipped = {{4, AstroImport::Skip::Reason::noKeyword},
                    {9, AstroImport::Skip::Reason::noKeyword},
                    {12, AstroImport::Skip::Reason::unreadable}};
    using Kind = AstroCard::Line::Kind;
    EXPECT_EQ(
        AstroCard::summary(preview(plan)),
        (std::vector<AstroCard::Line>{
            {"astro.csv", Kind::file},
            {"1 app: Tide Log (new, added as yours)", Kind::plain},
            {"12 searches to add: 4 keywords in 3 countries", Kind::plain},
            {"2 already tracked · Apple’s popularity for 1 search, as Astro read it", Kind::quiet},
            {Strings::Import::otherStores(plan.otherStores), Kind::quiet},
            {"3 lines skipped: 2 without a keyword (lines 4 and 9), 1 unreadable (line 12)",
             Kind::warning}}));
    EXPECT_EQ(AstroCard::importTitle(plan), "Import 12 Searches");

    // Nothing new but notes: the notes can be imported alone. Nothing at all: nothing to press.
    AstroImport::Plan notes;
    notes.alreadyTracked = 3;
    notes.notes = 2;
    EXPECT_EQ(AstroCard::summary(preview(notes))[1].text, Strings::Import::onlyNotes());
    EXPECT_EQ(AstroCard::importTitle(notes), Strings::Import::importNotes());
    AstroCard card({});
    card.show(preview(notes), std::nullopt, false);
    EXPECT_TRUE(card.importButton()->isEnabled());
    notes.notes = 0;
    card.show(preview(notes), std::nullopt, false);
    EXPECT_EQ(AstroCard::importTitle(notes), "Import 0 Searches");
    EXPECT_FALSE(card.importButton()->isEnabled());
    EXPECT_EQ(card.chooseButton(), nullptr);
}

// A model with no way to pick a file (no window to show the panel in) answers a choice with the
// import being unavailable; cancelling clears the answer.
TEST(AppsPage, withoutAFilePanelChoosingAnExportSaysTheImportIsUnavailableUntilCancelled)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    AppsWorld world;
    AstroCard& card = world.screen().astroCard();
    ASSERT_NE(card.chooseButton(), nullptr);
    card.chooseButton()->click();
    testing::settleModel();
    EXPECT_FALSE(card.busy());
    EXPECT_TRUE(shows(card, Strings::Import::notAvailable()));
    world.model->cancelAstroImport();
    EXPECT_FALSE(shows(card, Strings::Import::notAvailable()));
}

CatalogueApp catalogueApp(Store store, std::string id, std::string name)
{
    CatalogueApp app;
    app.store = store;
    app.storeID = std::move(id);
    app.name = std::move(name);
    return app;
}

TEST(CatalogueModel, ticksOnlyAppsNotHereAndFiltersByNameOrStoreID)
{
    CatalogueModel model({"ios:1"}, false, {"ios:9"});
    CatalogueList list;
    list.apps = {catalogueApp(Store::appStore, "1", "Tide Log"),
                 catalogueApp(Store::appStore, "2", "Météo Marine"),
                 catalogueApp(Store::appStore, "3", "Harbour")};
    model.land({list});
    EXPECT_EQ(model.state, CatalogueModel::State::read);
    // A preselected id no list holds is neither counted nor committed.
    EXPECT_TRUE(model.chosenApps().empty());

    model.filter = "  METEO ";
    ASSERT_EQ(model.shown(list).size(), 1u);
    model.choose(true, list);
    model.filter = "1";
    EXPECT_EQ(model.shown(list).front().storeID, "1");
    model.toggle(list.apps[0]);
    model.filter.clear();
    // The app ticked under the filter stays chosen; the one already here never is.
    ASSERT_EQ(model.chosenApps().size(), 1u);
    EXPECT_EQ(model.chosenApps().front().storeID, "2");

    CatalogueModel empty({}, false, {});
    empty.land({CatalogueList{}});
    EXPECT_EQ(empty.state, CatalogueModel::State::nothing);
}

// The catalogue sheet adds the ticked apps through the page: a failure stays in the sheet, a
// success closes it and shows under the find field.
TEST(AppsScreen, addsTheTickedAppsOfTheCatalogue)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CatalogueList list;
    list.apps = {catalogueApp(Store::appStore, "1", "Tide Log"),
                 catalogueApp(Store::appStore, "2", "Harbour")};
    std::vector<std::vector<CatalogueApp>> commits;
    AppsActions actions;
    actions.readCatalogue = [list]() -> QCoro::Task<std::vector<CatalogueList>> {
        co_return std::vector<CatalogueList>{list};
    };
    actions.addCatalogue =
        [&commits](std::vector<CatalogueApp> apps) -> QCoro::Task<ActionOutcome> {
        commits.push_back(apps);
        co_return ActionOutcome{commits.size() == 1 ? "No." : "2 apps added.", commits.size() > 1};
    };
    AppsValues values;
    values.yourAppKeys = {"ios:1"};
    AppsScreen screen(values, actions, false);
    screen.openCatalogue();
    CatalogueSheet* sheet = screen.catalogue();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->model().state, CatalogueModel::State::read);
    EXPECT_FALSE(sheet->mainButton().isEnabled());
    sheet->listButtons().front().first->click();
    EXPECT_TRUE(sheet->mainButton().isEnabled());

    sheet->commit();
    testing::settleModel();
    ASSERT_EQ(screen.catalogue(), sheet);
    EXPECT_TRUE(shows(*sheet, "No."));
    sheet->commit();
    testing::settleModel();
    ASSERT_EQ(commits.size(), 2u);
    ASSERT_EQ(commits[1].size(), 1u);
    EXPECT_EQ(commits[1].front().storeID, "2");
    EXPECT_EQ(screen.catalogue(), nullptr);
    EXPECT_TRUE(shows(screen, "2 apps added."));
}

} // namespace appsScreen
} // namespace
} // namespace tallisk
