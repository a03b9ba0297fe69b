/*
 * Runs the Prepare flow through the real window, from a button press to the PATCH requests that
 * reach a scripted App Store Connect. The fixture fills a data folder, stores a proposal and a
 * to-do step, and opens the window over a model whose page models hold the real client on the fake
 * console's transport. A press of Prepare opens a sheet, and the sheet's own Prepare sends the
 * writes. Tests then compare the outcome message with the console's request log. Each test scripts
 * the console first and only then moves to a page.
 */
#include "Window/RootView.h"

#include "Consoles/AppStoreConnectClient.h"
#include "Consoles/GooglePlayPublisher.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "AppModel/PageModels.h"
#include "Pages/Proposer/ProposerConsoles.h"
#include "Pages/Proposer/ProposerModel.h"
#include "Pages/PageSwitch.h"
#include "Platform/FilePreferences.h"
#include "ProposerScreen/PrepareSheet.h"
#include "Proposals/FactsBuilder.h"
#include "Proposals/Proposal.h"
#include "Records/ListingSnapshot.h"
#include "ProposerScreen/ProposerPage.h"
#include "ProposerScreen/ProposerScreen.h"
#include "Strings/Language.h"
#include "Support/JSONText.h"
#include "Theme/ToneLabel.h"
#include "Working/OutcomeLine.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Support/FakeConsole.h"
#include "Support/RunKit.h"
#include "Support/TemporaryFolder.h"
#include "UI/OnboardingWindow/StepPageViews.h"
#include "UI/Support/FixedStepsPageModels.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tallisk {
namespace {

using Answer = testing::LoopbackServer::Answer;
using testing::FakeConsole;
using testing::jsonString;

// This id is repeated as a literal in the scripted paths and in the drafted step's id, so a change
// here has to be made there too.
constexpr const char* kAppID = "42";
// The v-next in this path is the version id that the scripted appStoreVersions answer gives, so
// the two must stay equal.
constexpr const char* kVersionLocalizations =
    "/v1/appStoreVersions/v-next/appStoreVersionLocalizations";

// App Store Connect on 127.0.0.1 with the version being prepared: its listing in en-US says
// "Snapfix", "Old subtitle" and "old,words", and every write is accepted.
void scriptConsole(FakeConsole& console)
{
    // The version string given here comes back in the outcome message, as "Prepared in version
    // 2.1".
    console.on(
        "GET", "/v1/apps/42/appStoreVersions",
        {FakeConsole::json(FakeConsole::page({FakeConsole::resource(
            "appStoreVersions", "v-next",
            {{"appVersionState", "\"PREPARE_FOR_SUBMISSION\""}, {"versionString", "\"2.1\""}})}))});
    // Keywords belong to the version's localization, while name and subtitle belong to the app
    // info's. A proposal that changes both subtitle and keywords therefore needs two PATCH
    // requests to two different resources.
    console.on("GET", kVersionLocalizations,
               {FakeConsole::json(FakeConsole::page(
                   {FakeConsole::resource("appStoreVersionLocalizations", "vl-en",
                                          {{"locale", "\"en-US\""},
                                           {"keywords", jsonString("old,words")},
                                           {"description", "\"Fix your photos.\""}})},
                   kVersionLocalizations))});
    console.on("GET", "/v1/apps/42/appInfos",
               {FakeConsole::json(FakeConsole::page({FakeConsole::resource(
                   "appInfos", "info-next", {{"state", "\"PREPARE_FOR_SUBMISSION\""}})}))});
    console.on("GET", "/v1/appInfos/info-next/appInfoLocalizations",
               {FakeConsole::json(FakeConsole::page(
                   {FakeConsole::resource("appInfoLocalizations", "il-en",
                                          {{"locale", "\"en-US\""},
                                           {"name", "\"Snapfix\""},
                                           {"subtitle", "\"Old subtitle\""}})}))});
    console.on("GET", "/v1/apps/42/appCustomProductPages",
               {FakeConsole::json(FakeConsole::page({}))});
    // The answer carries no attributes, so it doesn't echo what was written. The tests read the
    // sent values from the request log instead.
    console.on(
        "PATCH", "/v1/appInfoLocalizations/il-en",
        {FakeConsole::json(
            "{\"data\":" + FakeConsole::resource("appInfoLocalizations", "il-en", {}) + "}")});
    console.on("PATCH", "/v1/appStoreVersionLocalizations/vl-en",
               {FakeConsole::json(
                   "{\"data\":" +
                   FakeConsole::resource("appStoreVersionLocalizations", "vl-en", {}) + "}")});
}

// The real App Store Connect client over that console, with the key made for it.
class LoopbackConsoles final : public ProposerConsoles {
public:
    // The console is kept by reference and has to outlive this object; the key is owned.
    LoopbackConsoles(FakeConsole& console, ASCCredentials key)
        : m_console(console), m_key(std::move(key))
    {
    }

    std::optional<ASCCredentials> appStoreKey(const TrackedApp&) override { return m_key; }
    AppStoreConnectClient::PreparePlan planAppStore(const ASCCredentials& key,
                                                    const ConsoleProposal& proposal,
                                                    const std::string& appID) override
    {
        return client(key).plan(proposal, appID);
    }
    PrepareReport applyAppStore(const ASCCredentials& key,
                                const AppStoreConnectClient::PreparePlan& plan) override
    {
        return client(key).apply(plan);
    }
    std::optional<PlayServiceAccount> playAccount() override { return std::nullopt; }
    GooglePlayPublisher::PlayPreparePlan planPlay(const PlayServiceAccount&, const ConsoleProposal&,
                                                  const std::string&) override
    {
        // The fixture owns a single App Store app, so a call that lands here is a wrong turn in
        // the flow and fails loudly instead of returning an empty plan.
        throw std::logic_error("no Play app here");
    }
    PlayPrepareReport applyPlay(const PlayServiceAccount&,
                                const GooglePlayPublisher::PlayPreparePlan&) override
    {
        throw std::logic_error("no Play app here");
    }

private:
    // Builds a new client for each call, so planning and applying share nothing but the key, the
    // console and the plan passed between them.
    AppStoreConnectClient client(const ASCCredentials& key)
    {
        return {key, m_console.transport, m_console.sleeper};
    }

    FakeConsole& m_console;
    ASCCredentials m_key;
};

// The to-do page's step with a subtitle drafted for the app in en-US.
NextStep draftedStep(const TrackedApp& app)
{
    // The step names the same app and phrase that the fixture sets up in the database.
    NextStep step("near|42|photo editor|move:subtitle", NextStep::Kind::nearTop10, app,
                  "photo editor", {"us"});
    step.placement = NextStep::Placement::move(ListingSlot::subtitle);
    ListingDraft draft;
    draft.appID = *app.id;
    draft.store = app.store;
    draft.language = ProposalLanguage("us", "en-US");
    // "Old subtitle" equals what the scripted console holds, and the new text differs both from it
    // and from the stored proposal's subtitle. A test can thus tell which of the two proposals was
    // written.
    draft.fields = {
        {ListingSlot::subtitle, "Old subtitle", "Photo editor in one tap", {"photo editor"}, {}}};
    step.drafts.push_back(draft);
    return step;
}

// The main window over a data folder of one App Store app, "Snapfix", with a proposal stored
// for en-US and a to-do step that drafts its subtitle; the consoles are on 127.0.0.1.
class PrepareWindow : public ::testing::Test {
protected:
    PrepareWindow()
    {
        auto& db = world.db();
        const Day today = world.parts->core->today();
        testing::RunScenario scenario(db);
        app = scenario.ownApp(Store::appStore, kAppID, "Snapfix");
        scenario.track(app, scenario.phrase("photo editor", Market::appStore("us", "en")),
                       today.adding(-7));
        // The listing as the last measurement read it: what the console holds.
        db.saveSnapshot(today, *app.id, "us",
                        ListingSnapshot{{{ListingField::name, "Snapfix"},
                                         {ListingField::subtitle, "Old subtitle"},
                                         {ListingField::keywords, "old,words"}}},
                        std::chrono::system_clock::now());

        // The facts are packed from the database, so the app, its tracked phrase and the snapshot
        // are saved before this.
        Proposal stored = Proposal::over(FactsBuilder::pack(db, app, "us", "en-US", today), *app.id,
                                         std::chrono::system_clock::now(), "service");
        // The name equals the console's and the other two values differ, so preparing this
        // proposal reports "Subtitle, Keywords" and leaves the name out.
        stored.text.values = {{ListingSlot::name, "Snapfix"},
                              {ListingSlot::subtitle, "Photo fixes in one tap"},
                              {ListingSlot::keywords, "retouch,filters"}};
        ProposalTable::save(db, stored);
        // The page models received this same report when world was built, so filling it through
        // the shared pointer reaches them without another call.
        report->steps = {draftedStep(app)};

        auto& model = *world.model;
        model.setProducts(groupProducts({app}));
        model.setLastProductID(model.products().front().id);
        RootView::Parts parts;
        // The model is captured by reference; it belongs to world, which outlasts the window.
        parts.page = [&model](QWidget* parent) -> QWidget* {
            return new PageSwitch(model, parent);
        };
        parts.clock = world.modelClock;
        window = std::make_unique<RootView>(model, preferences, Environment{}, std::move(parts));
        window->resize(1440, 900);
        window->show();
        QApplication::processEvents();
    }
    // The window is built over the world's model, so it is torn down while that model still
    // exists.
    ~PrepareWindow() override { window.reset(); }

    ProposerPage* proposerPage() const { return testing::childOf<ProposerPage>(*window); }
    // Waits for the proposer page to show a proposal whose Prepare can be pressed.
    QAbstractButton* prepareButton()
    {
        // Page, screen and button can each be missing while the page is still being built, so each
        // is checked before the next is reached.
        const auto ready = [&] {
            const auto* page = proposerPage();
            return page != nullptr && page->screen() != nullptr &&
                   page->screen()->prepareButton() != nullptr &&
                   page->screen()->prepareButton()->isEnabled();
        };
        world.runUntil(ready);
        // The condition is asked again because the wait may also end without it; the caller then
        // gets null.
        return ready() ? proposerPage()->screen()->prepareButton() : nullptr;
    }
    // Presses Prepare, then Prepare in the sheet; answers the outcome line's message.
    QString prepareThroughTheSheet()
    {
        // Each early return names the stage that failed, so a comparison with the expected message
        // shows where the flow stopped.
        auto* prepare = prepareButton();
        if (prepare == nullptr) return "no Prepare button";
        prepare->click();
        world.runUntil([&] { return proposerPage()->sheet() != nullptr; });
        PrepareSheet* sheet = proposerPage()->sheet();
        if (sheet == nullptr || !sheet->isVisible()) return "no sheet";
        sheet->prepareButton().click();
        // Null stands for both no screen and an outcome that is not an OutcomeLine, so waiting
        // goes on through other kinds of outcome.
        const auto outcome = [&]() -> const OutcomeLine* {
            const auto* screen = proposerPage()->screen();
            return screen == nullptr ? nullptr
                                     : dynamic_cast<const OutcomeLine*>(screen->outcome());
        };
        // The sheet closes once the model leaves the plan; its deletion waits for the event loop.
        const auto closed = [&] {
            // Asks the page for its sheet again instead of using the pointer above, which may
            // dangle once the sheet is deleted.
            const auto* sheet = proposerPage()->sheet();
            return sheet == nullptr || !sheet->isVisible();
        };
        world.runUntil([&] { return outcome() != nullptr && closed(); });
        // Checked before the outcome, so a sheet left open is reported even when a message has
        // appeared.
        if (!closed()) return "the sheet stayed open";
        return outcome() == nullptr ? "no outcome" : outcome()->message().text();
    }
    // The PATCH requests the console received, as path and body.
    std::vector<std::pair<std::string, std::string>> writes() const
    {
        // Keeps the log's order, which the tests rely on when they index the writes.
        std::vector<std::pair<std::string, std::string>> sent;
        for (const auto& entry : console.log())
            if (entry.request.method == "PATCH")
                sent.emplace_back(entry.request.path, entry.request.body);
        return sent;
    }

    // The tests compare English button and message texts, so the language is set before the
    // members that follow are built.
    const Strings::ScopedLanguage english{UILanguage::en};
    testing::VirtualAnimationClock animations;
    FakeConsole console;
    TrackedApp app;
    std::shared_ptr<NextStepsReport> report = std::make_shared<NextStepsReport>();
    // Its initializer uses both report and console, so those have to be declared above it. The
    // consoles object also keeps a reference to console, which the declaration order keeps alive
    // until world is gone.
    testing::LoopbackModelWorld world{
        true, std::make_shared<testing::FixedStepsPageModels>(
                  report, std::make_shared<LoopbackConsoles>(console, console.newKey("PREPKEY1")))};
    // Declared before the preferences so that their file's folder is removed only after the
    // fixture has let go of them.
    testing::TemporaryFolder folder;
    std::shared_ptr<FilePreferences> preferences =
        std::make_shared<FilePreferences>(folder / "preferences.json");
    std::unique_ptr<RootView> window;
};

TEST_F(PrepareWindow, theProposerPagesSheetWritesTheProposalIntoTheVersionBeingPrepared)
{
    scriptConsole(console);
    world.model->setPage(Page::proposer());

    EXPECT_EQ(prepareThroughTheSheet(),
              "Prepared in version 2.1 (en-US): Subtitle, Keywords. Nothing is submitted.");
    const auto sent = writes();
    // Stops the test here on a wrong count, as the lines below index both entries. The app info's
    // write comes first, then the version's.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "/v1/appInfoLocalizations/il-en");
    EXPECT_NE(sent[0].second.find("Photo fixes in one tap"), std::string::npos);
    EXPECT_EQ(sent[1].first, "/v1/appStoreVersionLocalizations/vl-en");
    EXPECT_NE(sent[1].second.find("retouch,filters"), std::string::npos);
    // The write must also be recorded locally: the latest en-US proposal in the database now has
    // its preparation time.
    const auto noted = ProposalTable::latest(world.db(), *app.id, "en-US");
    ASSERT_TRUE(noted && noted->preparedAt);
}

TEST_F(PrepareWindow, theToDoPagesPrepareWritesTheStepsDraftThroughTheSameSheet)
{
    scriptConsole(console);
    world.model->setPage(Page::nextSteps());
    QAbstractButton* prepare = nullptr;
    world.runUntil([&] {
        // Looks the button up by its visible English text; hidden widgets are skipped, and the
        // last match is kept if several rows offer one.
        for (auto* button : window->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text() == "Prepare") prepare = button;
        return prepare != nullptr;
    });
    ASSERT_NE(prepare, nullptr) << "the step's row offers Prepare";
    prepare->click();
    // Checked without running the event loop, so the click itself has to switch the page.
    EXPECT_EQ(world.model->page(), Page::proposer());

    // Only the drafted subtitle differs from the console.
    EXPECT_EQ(prepareThroughTheSheet(),
              "Prepared in version 2.1 (en-US): Subtitle. Nothing is submitted.");
    const auto sent = writes();
    ASSERT_EQ(sent.size(), 1u);
    // This is the step's draft; the stored proposal's "Photo fixes in one tap" would fail here.
    // Its keywords are not written either, hence the single request.
    EXPECT_NE(sent[0].second.find("Photo editor in one tap"), std::string::npos);
}

} // namespace
} // namespace tallisk
