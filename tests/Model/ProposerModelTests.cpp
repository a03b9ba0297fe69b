/*
 * Drives a ProposerModel from showing an app, through asking for a proposal, to preparing it in a
 * store console, and checks what reaches the screen, the database and the consoles. The facts,
 * keep words and consoles are fakes, while proposals go to a real database and requests go through
 * the real client to a loopback server. The model finishes its work in the background, so a test
 * starts a step, pumps events until the state it waits for appears, and then checks. Shared
 * futures hold a step open while the test changes something else, and must be set before that step
 * starts. The last test reads the live facts over a data folder instead.
 */
#include "Pages/Proposer/ProposerModel.h"

#include "AI/AIQuotaMemory.h"
#include "AI/AIServiceClient.h"
#include "Model/Support/EventPump.h"
#include "Model/Support/ModelDataFolder.h"
#include "NextSteps/PreparedProposal.h"
#include "Proposals/ProposalKit.h"
#include "ReadModels/ReadModelSeeds.h"
#include "Storage/Statement.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "Strings/Language.h"
#include "Strings/Proposer.h"
#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace tallisk {
namespace {

using testing::LoopbackServer;
using Phase = ProposerModel::Phase;

// Sixty-four hex digits, handed to each AIServiceClient that LoopbackService builds; no
// expectation below reads them back.
constexpr std::string_view kMachine =
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// An answer for the Acme pack that keeps every live word and fills the keyword field: it passes
// every check, so no repair is asked.
std::string cleanAnswer()
{
    // Dumped to a string because the service reply carries the answer as text under "text", so it
    // is JSON inside JSON. Name, subtitle and keywords take 18, 27 and 81 characters, within the
    // App Store limits of 30, 30 and 100; keep any edit inside them, or the tests that count one
    // request may see a repair.
    return nlohmann::json{
        {"name", "Acme Photo: Editor"},
        {"subtitle", "Edit pictures fast and easy"},
        {"keywords", "collage,filters,maker,retouch,pictures,studio,camera,effects,frames,"
                     "stickers,blur"},
        {"targets", {{{"word", "photo editor"}, {"factId", 7}, {"why", "ranked 12th"}}}},
        {"dropped", nlohmann::json::array()},
        {"removed", nlohmann::json::array()},
        {"why", {"Ranked 12th."}}}
        .dump();
}

// The body is built as text first and then relabelled as JSON. The default status suits a
// proposal; the quota tests pass 429.
LoopbackServer::Answer serviceJSON(const nlohmann::json& body, int status = 200)
{
    auto answer = LoopbackServer::Answer::text(body.dump(), status);
    answer.contentType = "application/json";
    return answer;
}

// The facts of every app: one language per app, the Acme pack, and a gate that holds one reading
// of the languages back until the test lets it go.
struct FakeFacts final : ProposerModel::Facts {
    // Guards languagesOf and languagesGate, which the model's background reading and the test both
    // touch. The two counters are atomic instead, so a pump condition can poll them without the
    // lock.
    std::mutex lock;
    std::map<std::int64_t, std::vector<ProposalLanguage>> languagesOf;
    std::shared_future<void> languagesGate; // waited on by the next languages() call only
    std::atomic<int> completions = 0;
    std::atomic<int> languagesRead = 0;

    std::vector<ProposalLanguage> languages(const TrackedApp& app, Day) override
    {
        // Both values are taken under the lock, but the wait happens after it is released: a
        // reading held at the gate would otherwise block the test as soon as it locks to change
        // the languages. Since the list is copied before the wait, a held reading later returns
        // the old languages, which is what makes it a late, outdated answer.
        std::shared_future<void> gate;
        std::vector<ProposalLanguage> found;
        {
            const std::lock_guard guard(lock);
            gate = std::exchange(languagesGate, {});
            // The app must have an id. An app without an entry gets an empty list, since
            // operator[] inserts one.
            found = languagesOf[*app.id];
        }
        if (gate.valid()) gate.wait();
        // Counted after the wait, so a count of 2 means that two readings have got past any gate,
        // not just started.
        ++languagesRead;
        return found;
    }
    FactsPack pack(const TrackedApp& app, const ProposalLanguage& language, Day) override
    {
        FactsPack pack = testing::acmePack();
        pack.store = app.store;
        pack.live.store = app.store;
        // A Play listing uses other slots than an App Store one, so the live values are replaced
        // as a whole, not merged into those of the Acme pack.
        if (app.store == Store::googlePlay)
            pack.live.values = {{ListingSlot::title, "Acme Photo"},
                                {ListingSlot::shortDescription, "Edit pictures"}};
        pack.country = language.country;
        pack.locale = language.locale;
        return pack;
    }
    // Leaves the pack as it is; the count tells a test whether an ask went through this step.
    void complete(FactsPack&, const TrackedApp&, Day) noexcept override { ++completions; }
};

// Proposals, briefs and the quota in a database of their own; saving can be made to fail.
struct DatabaseStore final : ProposerModel::Store {
    explicit DatabaseStore(TalliskDatabase& db) : db(db) {}
    TalliskDatabase& db;
    // Makes save and markPrepared throw while the reads keep working, like a database that can be
    // read but not written.
    std::atomic<bool> refuse = false;

    std::optional<AppBrief> brief(std::int64_t appID) override { return db.brief(appID); }
    std::optional<Proposal> latest(std::int64_t appID, const std::string& locale) override
    {
        return ProposalTable::latest(db, appID, locale);
    }
    Proposal save(const Proposal& proposal) override
    {
        // Thrown before the table is touched, so a refused save leaves no row and yields no id.
        if (refuse) throw std::runtime_error("disk full");
        return ProposalTable::save(db, proposal);
    }
    std::optional<AIQuota> quota(AIQuota::TimePoint now) noexcept override
    {
        return AIQuotaMemory::remembered(db, now);
    }
    void forgetQuota() noexcept override { AIQuotaMemory::forget(db); }
    void markPrepared(std::int64_t proposalID, Proposal::Instant at,
                      const std::string& detail) override
    {
        if (refuse) throw std::runtime_error("disk full");
        ProposalTable::markPrepared(db, proposalID, at, detail);
    }
};

// The real service client against a service of our own on 127.0.0.1. A test may hold the building
// of the client, or every send, until it lets them go.
struct LoopbackService final : ProposerModel::Service {
    LoopbackService(LoopbackServer& server, TalliskDatabase& db) : server(server), db(db) {}
    LoopbackServer& server;
    TalliskDatabase& db;
    // The transport and the sleeper belong to the service, not to one client, so successive
    // requests share them.
    CurlTransport transport{CurlTransport::Seconds(10.0)};
    testing::FakeSleeper sleeper;
    std::shared_future<void> holdMaking;
    std::shared_future<void> hold;
    std::atomic<int> making = 0;
    std::atomic<int> sending = 0;

    // Wraps the real client so that a send can be counted and held without changing what is sent.
    // It refers back to its LoopbackService, which therefore has to outlive it.
    struct Held final : ProposalAI {
        Held(std::unique_ptr<ProposalAI> ai, LoopbackService& owner)
            : ai(std::move(ai)), owner(owner)
        {
        }
        std::unique_ptr<ProposalAI> ai;
        LoopbackService& owner;
        // Passed through from the real client, because a stored proposal records its source as its
        // model: the first test expects "service" there.
        std::string_view source() const override { return ai->source(); }
        AIReply send(const AIRequest& request, std::stop_token stop) override
        {
            // Counted before the wait, so a test that sees sending reach 1 knows the request is
            // under way but has not gone to the server while the gate is closed.
            ++owner.sending;
            if (owner.hold.valid()) owner.hold.wait();
            return ai->send(request, stop);
        }
    };

    std::unique_ptr<ProposalAI> make(OnWait onWait) override
    {
        // Also counted before its wait. This gate closes earlier than the one in send: at this
        // point the client does not exist yet, so a test can change the screen between the ask and
        // the building of the request.
        ++making;
        if (holdMaking.valid()) holdMaking.wait();
        // The quota callback writes to the same database that DatabaseStore::quota reads, so a
        // quota reported by the server is found again through AIQuotaMemory. The callbacks capture
        // this service, and the base URL points the client at the loopback server.
        return std::make_unique<Held>(
            std::make_unique<AIServiceClient>(
                [] { return std::optional<std::string>("token"); }, [] {}, std::string(kMachine),
                transport, sleeper, "0.1", "Ranquill/0.1 (test)",
                [this](const AIQuota& quota) { AIQuotaMemory::remember(db, quota); },
                std::move(onWait), server.baseURL()),
            *this);
    }
};

struct FakeKeepWords final : ProposerModel::KeepWordsResolver {
    std::atomic<int> calls = 0;
    KeepWords resolve(const TrackedApp&, const std::string&) noexcept override
    {
        // The count shows whether the model asked for console keywords at all, which it should not
        // do for a Google Play app. The credentials callback answers nothing, so resolving ends in
        // the "App Store Connect not connected" note that the first test checks.
        ++calls;
        return KeepWords::resolve(std::nullopt, false,
                                  [] { return std::optional<ASCCredentials>(); }, {});
    }
};

// The two store consoles, answering from what the test sets: a key or account, the changes a plan
// finds, and whether a write is refused.
struct FakeConsoles final : ProposerModel::Consoles {
    // Empty by default, as is the Play account, so preparing fails with a "connect first" message
    // until a test fills in the one for its store.
    std::optional<ASCCredentials> key;
    std::optional<PlayServiceAccount> account;
    // One change by default, enough for a plan to ask for confirmation. A test that clears the
    // list gets a plan with nothing to write.
    std::vector<ListingChange> changes{{ListingSlot::name, "Acme", "Acme Photo: Editor"}};
    // Shared by both stores: an App Store write and a Play write each add one.
    std::atomic<int> written = 0;
    std::shared_future<void> planGate; // waited on by every plan

    std::optional<ASCCredentials> appStoreKey(const TrackedApp&) override { return key; }
    AppStoreConnectClient::PreparePlan planAppStore(const ASCCredentials&,
                                                    const ConsoleProposal& proposal,
                                                    const std::string&) override
    {
        // The gate is waited on but not taken away, unlike the one in FakeFacts, so it holds each
        // App Store plan until the test releases it.
        if (planGate.valid()) planGate.wait();
        AppStoreConnectClient::PreparePlan plan;
        plan.versionString = "1.2";
        plan.versionState = "PREPARE_FOR_SUBMISSION";
        plan.locale = proposal.locale;
        plan.changes = changes;
        return plan;
    }
    PrepareReport applyAppStore(const ASCCredentials&,
                                const AppStoreConnectClient::PreparePlan& plan) override
    {
        ++written;
        // The report names Name and Keywords whatever the plan held. As the default plan changes
        // the name alone, a final message listing both fields must have come from this report and
        // not from the plan.
        return {plan.versionString, plan.locale, {ListingSlot::name, ListingSlot::keywords}};
    }
    std::optional<PlayServiceAccount> playAccount() override { return account; }
    GooglePlayPublisher::PlayPreparePlan planPlay(const PlayServiceAccount&,
                                                  const ConsoleProposal& proposal,
                                                  const std::string& packageName) override
    {
        return {proposal.locale, changes, packageName};
    }
    PlayPrepareReport applyPlay(const PlayServiceAccount&,
                                const GooglePlayPublisher::PlayPreparePlan& plan) override
    {
        ++written;
        return {plan.language, {ListingSlot::title}};
    }
};

// Declaration order matters here: members are built from top to bottom and destroyed in reverse.
// The database comes before the store and service that refer to it, and the model comes after the
// fakes and the failures list its callbacks use, so it is destroyed before them.
class ProposerModelTest : public ::testing::Test {
protected:
    testing::ReadModelSeeds seeds;
    TrackedApp acme = seeds.addApp("100");
    TrackedApp other = seeds.addApp("200");
    LoopbackServer server;
    std::shared_ptr<FakeFacts> facts = std::make_shared<FakeFacts>();
    std::shared_ptr<DatabaseStore> store = std::make_shared<DatabaseStore>(seeds.database);
    std::shared_ptr<LoopbackService> service =
        std::make_shared<LoopbackService>(server, seeds.database);
    std::shared_ptr<FakeKeepWords> keepWords = std::make_shared<FakeKeepWords>();
    std::shared_ptr<FakeConsoles> consoles = std::make_shared<FakeConsoles>();
    std::vector<std::string> failures;
    // The model gets a function that returns its ports, and that function hands out the same
    // shared fakes each time. A test can therefore change a fake halfway, such as setting a key or
    // clearing the changes, and the model sees it.
    ProposerModel model{[this] { return ports(); },
                        [this](const std::string& text) { failures.push_back(text); }};
    // Fixes the interface language while the fixture lives, since many expectations compare whole
    // English sentences.
    const Strings::ScopedLanguage english{UILanguage::en};

    ProposerModelTest()
    {
        // The two apps have different languages, so facts or answers that end up with the wrong
        // app show in the locale: en-US belongs to acme, fr-FR to other.
        facts->languagesOf[*acme.id] = {ProposalLanguage("us", "en-US")};
        facts->languagesOf[*other.id] = {ProposalLanguage("fr", "fr-FR")};
    }

    std::optional<ProposerModel::Ports> ports()
    {
        ProposerModel::Ports ports;
        ports.facts = facts;
        ports.store = store;
        ports.service = service;
        ports.keepWords = keepWords;
        ports.consoles = consoles;
        // Time stands still at midnight UTC on 10 March 2026, and the day port agrees with it. A
        // quota remembered during a test is thus read back at the same moment, and no result
        // depends on when the tests run.
        ports.now = [] {
            return AIQuota::TimePoint(std::chrono::sys_days{std::chrono::year{2026} / 3 / 10});
        };
        ports.day = [](AIQuota::TimePoint) { return Day{2026, 3, 10}; };
        return ports;
    }

    // Shows the app and waits until its facts are loaded and no request holds the phase, so it
    // does not suit a tab that waits behind a running request. A failed ASSERT here returns from
    // the helper alone; the calling test carries on.
    void shown(const TrackedApp& app, bool notOut = false)
    {
        static_cast<void>(model.show(app, notOut));
        ASSERT_TRUE(testing::pumpUntil(
            [&] { return model.pack().has_value() && model.phase().kind == Phase::Kind::idle; }));
    }
    // Waits until the phase leaves asking, which covers success, failure and a refusal. A refused
    // ask does not stay in asking, so the wait ends quickly; the caller must check which outcome
    // it got.
    void proposed(bool again = false)
    {
        static_cast<void>(model.propose(again));
        ASSERT_TRUE(testing::pumpUntil([&] { return model.phase().kind != Phase::Kind::asking; }));
    }
    // A stored proposal for the app in en-US, shown.
    void storedAndShown(const TrackedApp& app)
    {
        // Built over the same pack the model will load, so the stored proposal still answers the
        // facts and an ask without "again" keeps it. The app must offer en-US in languagesOf, or
        // the model will not open the tab this row belongs to.
        Proposal stored = Proposal::over(facts->pack(app, ProposalLanguage("us", "en-US"), {}),
                                         *app.id, ports()->now(), "service");
        stored.text.values =
            app.store == Store::googlePlay
                ? std::map<ListingSlot, std::string>{{ListingSlot::title, "Acme"}}
                : std::map<ListingSlot, std::string>{{ListingSlot::name, "Acme Photo: Editor"}};
        // Saved straight into the table, not through DatabaseStore, and before the app is shown,
        // so that loading the tab finds it with its id.
        ProposalTable::save(seeds.database, stored);
        shown(app);
        ASSERT_TRUE(model.proposal() && model.proposal()->id);
    }
    // Ends at a plan waiting for a yes, at done when nothing would change, or at failed. With a
    // closed planGate it would wait in vain, so a test that holds the plan calls askPrepare
    // itself.
    void prepareAsked()
    {
        static_cast<void>(model.askPrepare());
        ASSERT_TRUE(testing::pumpUntil([&] { return !model.preparing().isBusy(); }));
    }
    // Also fits a confirm that has nothing to confirm: the model is then not busy, the wait ends,
    // and the caller checks that nothing was written.
    void prepareConfirmed()
    {
        static_cast<void>(model.confirmPrepare());
        ASSERT_TRUE(testing::pumpUntil([&] { return !model.preparing().isBusy(); }));
    }
    std::int64_t rows()
    {
        // Counts the proposals of all apps and languages, so a row stored under the wrong app
        // counts too.
        return seeds.database.read([](Connection& c) {
            Statement s(c, "SELECT count(*) AS n FROM proposal");
            s.step();
            return s.integer("n");
        });
    }
};

TEST_F(ProposerModelTest, anAnswerIsStoredShownAndCounted)
{
    server.on(
        "POST", "*", std::string(AIServiceClient::kPath),
        serviceJSON(
            {{"text", cleanAnswer()},
             {"remaining", 4},
             {"usage",
              {{"input", 1000}, {"output", 400}, {"cache_write", 200}, {"cache_read", 30}}}}));
    shown(acme);
    proposed();

    ASSERT_EQ(model.phase(), Phase::idle());
    ASSERT_TRUE(model.proposal() && model.proposal()->id);
    EXPECT_EQ(rows(), 1);
    const auto stored = ProposalTable::latest(seeds.database, *acme.id, "en-US");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->model, "service");
    EXPECT_FALSE(stored->repaired);
    // The order is input, output, cache written, cache read. The lines below add them up: 1,000 +
    // 200 + 30 = 1,230 tokens sent, and with 400 written that makes 1,630.
    EXPECT_EQ(stored->usage, (AIUsage{1000, 400, 200, 30}));
    EXPECT_EQ(model.quotaLine(), "4 proposals left this month");
    EXPECT_EQ(model.costLine(), "1 call · 1,630 tokens");
    EXPECT_EQ(model.cost(), "Proposed in 1 call: 1,230 tokens sent (200 cached, 30 read from the "
                            "cache) · 400 tokens written");
    EXPECT_TRUE(model.written().contains("en-US"));
    // Without App Store Connect the request still went, and says what it could not read.
    EXPECT_EQ(keepWords->calls, 1);
    EXPECT_EQ(model.keepNote(), "Custom product page keywords: unknown (App Store Connect not "
                                "connected). “Prepare” will read them and refuse to remove any.");
    ASSERT_TRUE(model.table());
    EXPECT_EQ(model.table()->columns.front(), "Field");

    // The first ask keeps a proposal that still answers the facts; asking again always asks.
    proposed(false);
    EXPECT_EQ(server.requests().size(), 1u);
    proposed(true);
    // The second request and the second row go together: asking again adds a proposal and keeps
    // the earlier row.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(rows(), 2);
}

TEST_F(ProposerModelTest, aSpentQuotaAsksOnceStoresNothingAndRemembersNone)
{
    server.on("POST", "*", std::string(AIServiceClient::kPath),
              serviceJSON({{"error", "quota"}, {"remaining", 0}}, 429));
    shown(acme);
    proposed();

    // One request shows that the 429 is taken as final and not tried again, even though the client
    // has a sleeper to wait with.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(model.phase().kind, Phase::Kind::failed);
    EXPECT_FALSE(model.proposal());
    ASSERT_TRUE(model.quota());
    EXPECT_EQ(model.quota()->remaining, 0);
    // Read from the database and not from the model, to show that the spent quota would still be
    // known to a model created later.
    const auto remembered = AIQuotaMemory::remembered(seeds.database, ports()->now());
    ASSERT_TRUE(remembered);
    EXPECT_EQ(remembered->remaining, 0);
}

TEST_F(ProposerModelTest, aRefusedSaveKeepsTheProposalOnScreenWithoutAnId)
{
    server.on("POST", "*", std::string(AIServiceClient::kPath),
              serviceJSON({{"text", cleanAnswer()}, {"remaining", 3}}));
    store->refuse = true;
    shown(acme);
    proposed();
    ASSERT_TRUE(model.proposal());
    EXPECT_FALSE(model.proposal()->id);
    EXPECT_EQ(model.phase().kind, Phase::Kind::failed);
    // The check stops at the bracket because what follows depends on the error the store threw.
    EXPECT_TRUE(
        model.phase().message.starts_with("This proposal couldn't be kept on this computer ("));
    // A language counts as written once its proposal is stored; one that is merely on screen does
    // not.
    EXPECT_FALSE(model.written().contains("en-US"));
}

TEST_F(ProposerModelTest, refusedAsksChangeOnlyThePhase)
{
    // An unreleased app needs a brief first, and asks nothing.
    shown(acme, true);
    proposed();
    // The database holds no brief for this app, so the ask ends in the phase before any request is
    // made.
    EXPECT_EQ(model.phase(),
              Phase::failed("Say what the app does first: the agent writes from it."));
    EXPECT_TRUE(server.requests().empty());

    // An ask for another app while one runs says which app is being served.
    server.on("POST", "*", std::string(AIServiceClient::kPath),
              serviceJSON({{"text", cleanAnswer()}, {"remaining", 3}}));
    shown(acme);
    std::promise<void> release;
    // Set before the ask, because the send reads it in the background and would go straight
    // through if the gate came later.
    service->hold = release.get_future().share();
    static_cast<void>(model.propose(false));
    ASSERT_TRUE(testing::pumpUntil([&] { return service->sending == 1; }));
    shown(other);
    proposed();
    EXPECT_EQ(model.phase(),
              Phase::failed("A proposal for App is on its way: try again once it is in."));
    release.set_value();
    // The answer for the app no longer shown is stored, not shown.
    ASSERT_TRUE(testing::pumpUntil([&] { return rows() == 1; }));
    // The row can appear before the model has dealt with the answer. Settling gives a wrongly
    // shown proposal the time to turn up, without which the next check could pass too early.
    testing::settleModel();
    EXPECT_FALSE(model.proposal());
    // Refusals are told through the phase; the failure callback given to the model stays unused.
    EXPECT_TRUE(failures.empty());
}

TEST_F(ProposerModelTest, aTabChangedDuringARequestStoresTheAnswerWithoutShowingIt)
{
    // Set before the app is shown, since the model reads the languages while loading. The first
    // one, en-US, is the tab the request is made from.
    facts->languagesOf[*acme.id] = {ProposalLanguage("us", "en-US"),
                                    ProposalLanguage("gb", "en-GB")};
    server.on("POST", "*", std::string(AIServiceClient::kPath),
              serviceJSON({{"text", cleanAnswer()}, {"remaining", 3}}));
    shown(acme);
    std::promise<void> release;
    service->hold = release.get_future().share();
    static_cast<void>(model.propose(false));
    ASSERT_TRUE(testing::pumpUntil([&] { return service->sending == 1; }));

    static_cast<void>(model.select(ProposalLanguage("gb", "en-GB")));
    testing::pumpUntil([&] { return model.pack() && model.pack()->locale == "en-GB"; });
    // The loaded tab waits behind the request.
    EXPECT_EQ(model.phase(), Phase::asking());
    release.set_value();
    ASSERT_TRUE(testing::pumpUntil([&] { return model.phase() != Phase::asking(); }));
    EXPECT_EQ(model.phase(), Phase::idle());
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(model.proposal());
    // The en-US row exists, yet the model's own set of written languages does not list it, because
    // the answer came in while another tab was selected.
    EXPECT_FALSE(model.written().contains("en-US"));
}

TEST_F(ProposerModelTest, aRequestKeepsTheFactsOfTheAppItWasAskedFor)
{
    server.on("POST", "*", std::string(AIServiceClient::kPath),
              serviceJSON({{"text", cleanAnswer()}, {"remaining", 3}}));
    shown(acme);
    std::promise<void> release;
    // Holds the building of the client and not the send, so the screen changes while the request
    // is still unwritten. If the facts were read from the screen at sending time, the request
    // would describe the other app.
    service->holdMaking = release.get_future().share();
    static_cast<void>(model.propose(false));
    ASSERT_TRUE(testing::pumpUntil([&] { return service->making == 1; }));
    // Another app takes the screen before the request has even been sent.
    shown(other);
    release.set_value();
    ASSERT_TRUE(testing::pumpUntil([&] { return rows() == 1; }));
    testing::settleModel();

    ASSERT_EQ(server.requests().size(), 1u);
    const auto sent = nlohmann::json::parse(server.requests()[0].body);
    // Searching backwards from position 0 can match only at 0, so this is a "starts with" check.
    // The other app's facts would have given fr-FR here instead of en-US.
    EXPECT_EQ(sent["user"].get<std::string>().rfind(
                  "Fiche à proposer : App Store · pays US · langue en-US.", 0),
              0u);
    EXPECT_TRUE(ProposalTable::latest(seeds.database, *acme.id, "en-US"));
    EXPECT_FALSE(model.proposal());
    EXPECT_EQ(model.phase(), Phase::idle());
}

TEST_F(ProposerModelTest, aGooglePlayAppReadsNoConsoleKeywords)
{
    auto play = seeds.addApp("com.acme.photo", Store::googlePlay);
    facts->languagesOf[*play.id] = {ProposalLanguage("us", "en-US")};
    // The content of an answer does not matter in this test, so a refusal is enough to take the
    // ask through its facts and keep words, and no Play answer has to be written.
    server.on("POST", "*", std::string(AIServiceClient::kPath),
              serviceJSON({{"error", "quota"}, {"remaining", 0}}, 429));
    shown(play);
    proposed();
    EXPECT_EQ(keepWords->calls, 0);
    EXPECT_FALSE(model.keepNote());
    EXPECT_EQ(facts->completions, 1);
}

TEST_F(ProposerModelTest, aShowStartedLaterWinsOverAnEarlierOne)
{
    std::promise<void> release;
    facts->languagesGate = release.get_future().share();
    facts->languagesOf[*acme.id] = {ProposalLanguage("gb", "en-GB")};
    static_cast<void>(model.show(acme, false));
    // The first show is held in its languages read; the second reads the new ones and loads.
    {
        // The first show may be reading this map in the background at this moment, hence the lock.
        // The lines above it needed none, as nothing was running yet.
        const std::lock_guard guard(facts->lock);
        facts->languagesOf[*acme.id] = {ProposalLanguage("us", "en-US")};
    }
    // Wait until the first read took the gate, so the second one passes freely.
    ASSERT_TRUE(testing::pumpUntil([&] {
        const std::lock_guard guard(facts->lock);
        return !facts->languagesGate.valid();
    }));
    static_cast<void>(model.show(acme, false));
    ASSERT_TRUE(testing::pumpUntil([&] { return model.pack().has_value(); }));
    release.set_value();
    // Both readings must have returned before the check: the outdated en-GB list has to arrive
    // after the new one and be ignored, not merely be late.
    ASSERT_TRUE(testing::pumpUntil([&] { return facts->languagesRead == 2; }));
    testing::settleModel();
    EXPECT_EQ(model.languages(), (std::vector<ProposalLanguage>{ProposalLanguage("us", "en-US")}));
    EXPECT_EQ(model.selected(), ProposalLanguage("us", "en-US"));

    // Entering another app clears the first at once.
    model.enter(other);
    // No events are pumped after enter, so these checks hold only if it clears the old app before
    // returning.
    EXPECT_FALSE(model.pack());
    EXPECT_TRUE(model.languages().empty());
    EXPECT_TRUE(model.isReadingApp());
}

TEST_F(ProposerModelTest, writesOfEqualValuesNotifyNobodyButFreezesAlwaysDo)
{
    shown(acme);
    int notes = 0;
    // Connected after the app has loaded, so the changes made by loading are not counted.
    QObject::connect(&model, &ProposerModel::changed, [&](ProposerModel::Field) { ++notes; });
    // The tab already selected: no reload, nothing changes.
    static_cast<void>(model.select(*model.selected()));
    testing::settleModel();
    EXPECT_EQ(notes, 0);
    model.setFrozen(ListingSlot::name, true);
    model.setFrozen(ListingSlot::name, true);
    // The second call sets the value the slot already has and still notifies, so two calls give
    // two notes, while selecting the current tab above gave none.
    EXPECT_EQ(notes, 2);
    EXPECT_FALSE(model.isStale());
}

using Preparing = ProposerModel::Preparing;

TEST_F(ProposerModelTest, preparingPlansConfirmsWritesAndNotesTheProposal)
{
    // The fake console does not look inside the key; what counts is that there is one.
    consoles->key = ASCCredentials{"issuer", "key", "pem"};
    storedAndShown(acme);
    prepareAsked();
    ASSERT_EQ(model.preparing().kind, Preparing::Kind::confirming);
    EXPECT_EQ(model.preparing().plan->versionString, "1.2");

    prepareConfirmed();
    EXPECT_EQ(model.preparing(),
              Preparing::done("Prepared in version 1.2 (en-US): Name, Keywords. Nothing is "
                              "submitted."));
    EXPECT_EQ(consoles->written, 1);
    ASSERT_TRUE(model.proposal()->preparedAt);
    // The text kept with the proposal is the one shown on screen, and the row read back below
    // carries the same time as the proposal in the model.
    EXPECT_EQ(model.proposal()->preparedDetail, model.preparing().message);
    const auto stored = ProposalTable::latest(seeds.database, *acme.id, "en-US");
    EXPECT_EQ(stored->preparedAt, model.proposal()->preparedAt);

    // The key went with the write: confirming again writes nothing.
    prepareConfirmed();
    EXPECT_EQ(consoles->written, 1);
}

TEST_F(ProposerModelTest, preparingEndsAtOnceWithoutAKeyOrWithoutAChange)
{
    storedAndShown(acme);
    prepareAsked();
    EXPECT_EQ(model.preparing(),
              Preparing::failed("Connect App Store Connect first, in Settings › Store "
                                "Connections."));

    consoles->key = ASCCredentials{"issuer", "key", "pem"};
    // With a key but an empty plan, the model goes directly to done and skips the confirmation.
    consoles->changes.clear();
    prepareAsked();
    EXPECT_EQ(model.preparing().kind, Preparing::Kind::done);
    EXPECT_EQ(model.preparing().message, Strings::Proposer::alreadyThere("1.2"));
    // Nothing waits for a yes, so no key is held: a confirm writes nothing.
    prepareConfirmed();
    EXPECT_EQ(consoles->written, 0);

    // The missing Play account has a message of its own, and the App Store key set above does not
    // stand in for it.
    auto play = seeds.addApp("com.acme.photo", Store::googlePlay);
    facts->languagesOf[*play.id] = {ProposalLanguage("us", "en-US")};
    storedAndShown(play);
    prepareAsked();
    EXPECT_EQ(model.preparing(),
              Preparing::failed("Connect the Play Console first, in Settings › Store "
                                "Connections."));
}

TEST_F(ProposerModelTest, cancellingDropsThePlanAndItsKey)
{
    consoles->key = ASCCredentials{"issuer", "key", "pem"};
    storedAndShown(acme);
    prepareAsked();
    ASSERT_EQ(model.preparing().kind, Preparing::Kind::confirming);
    model.cancelPrepare();
    EXPECT_EQ(model.preparing(), Preparing::idle());
    prepareConfirmed();
    EXPECT_EQ(consoles->written, 0);
    // Confirming after a cancel leaves the idle state as it was and does not turn into a failure.
    EXPECT_EQ(model.preparing(), Preparing::idle());
}

TEST_F(ProposerModelTest, aPlayPlanIsConfirmedAndNoted)
{
    auto play = seeds.addApp("com.acme.photo", Store::googlePlay);
    facts->languagesOf[*play.id] = {ProposalLanguage("us", "en-US")};
    consoles->account = PlayServiceAccount{"robot@example.com", "pem"};
    storedAndShown(play);
    prepareAsked();
    // A Play plan has its own state and its own field, playPlan, so code that handles a waiting
    // plan has to treat both kinds.
    ASSERT_EQ(model.preparing().kind, Preparing::Kind::confirmingPlay);
    EXPECT_EQ(model.preparing().playPlan->packageName, "com.acme.photo");
    prepareConfirmed();
    EXPECT_EQ(model.preparing().kind, Preparing::Kind::done);
    EXPECT_EQ(consoles->written, 1);
    EXPECT_TRUE(model.proposal()->preparedAt);
}

TEST_F(ProposerModelTest, aProposalTheDatabaseRefusedIsWrittenWithoutItsNote)
{
    server.on("POST", "*", std::string(AIServiceClient::kPath),
              serviceJSON({{"text", cleanAnswer()}, {"remaining", 3}}));
    store->refuse = true;
    consoles->key = ASCCredentials{"issuer", "key", "pem"};
    shown(acme);
    proposed();
    ASSERT_TRUE(model.proposal() && !model.proposal()->id);
    prepareAsked();
    ASSERT_EQ(model.preparing().kind, Preparing::Kind::confirming);
    // The proposal has no id, so there is no row to mark as prepared. The console write still goes
    // ahead and ends in done, and preparedAt stays empty.
    prepareConfirmed();
    EXPECT_EQ(consoles->written, 1);
    EXPECT_EQ(model.preparing().kind, Preparing::Kind::done);
    EXPECT_FALSE(model.proposal()->preparedAt);
}

TEST_F(ProposerModelTest, aPlanReadForOneProposalIsDroppedWhenAnotherArrives)
{
    server.on("POST", "*", std::string(AIServiceClient::kPath),
              serviceJSON({{"text", cleanAnswer()}, {"remaining", 3}}));
    consoles->key = ASCCredentials{"issuer", "key", "pem"};
    storedAndShown(acme);
    // Copied before the new ask, as the proposal it comes from is about to be replaced.
    const auto first = model.proposal()->id;
    std::promise<void> release;
    consoles->planGate = release.get_future().share();
    // Called directly, because prepareAsked would wait for a plan that the gate is holding. The
    // reading state is checked before any pumping, so askPrepare has to set it before it returns.
    static_cast<void>(model.askPrepare());
    ASSERT_EQ(model.preparing(), Preparing::reading());
    // A new proposal takes the screen while the console is read.
    proposed(true);
    ASSERT_TRUE(model.proposal() && model.proposal()->id != first);
    release.set_value();
    ASSERT_TRUE(testing::pumpUntil([&] { return !model.preparing().isBusy(); }));
    // The plan that arrives belongs to the first proposal, so it is dropped and not offered for
    // confirmation: a yes would otherwise write a text that is no longer on screen.
    EXPECT_EQ(model.preparing(), Preparing::idle());
    prepareConfirmed();
    EXPECT_EQ(consoles->written, 0);
}

// A step of the to-do page with a subtitle draft in each of the given languages.
NextStep stepWithDrafts(const TrackedApp& app, const std::vector<ProposalLanguage>& languages)
{
    // Drafts keep the order of the given languages, which matters because the first is used when
    // the asked one is absent. Each text ends in its locale, such as "Photo editor en-GB", so a
    // test can tell which draft is shown.
    NextStep step("near|100|photo editor|move:subtitle", NextStep::Kind::nearTop10, app,
                  "photo editor", {"us"});
    step.placement = NextStep::Placement::move(ListingSlot::subtitle);
    for (const auto& language : languages) {
        ListingDraft draft;
        draft.appID = *app.id;
        draft.store = app.store;
        draft.language = language;
        draft.fields = {{ListingSlot::subtitle,
                         std::nullopt,
                         "Photo editor " + language.locale,
                         {"photo editor"},
                         {}}};
        step.drafts.push_back(draft);
    }
    return step;
}

TEST_F(ProposerModelTest, aParkedStepIsShownAsTheProposalOfItsAppInItsLanguage)
{
    const ProposalLanguage us("us", "en-US");
    const ProposalLanguage gb("gb", "en-GB");
    facts->languagesOf[*acme.id] = {us, gb};

    // No drafts: nothing is parked, and the note stays.
    model.prepare(stepWithDrafts(acme, {}), gb);
    EXPECT_FALSE(model.pending());

    // The asked language is chosen among the drafts, and showing the app opens its tab.
    model.prepare(stepWithDrafts(acme, {us, gb}), gb);
    ASSERT_TRUE(model.pending());
    EXPECT_EQ(model.pending()->draft.language, gb);
    shown(acme);
    // Without a parked step the first language, en-US, would open; en-GB here can only come from
    // the step.
    EXPECT_EQ(model.selected(), gb);
    ASSERT_TRUE(model.proposal());
    // The source tells a parked draft from a proposal that the service wrote.
    EXPECT_EQ(model.proposal()->model, Proposer::nextStepsSource);
    EXPECT_EQ(model.proposal()->text.values.at(ListingSlot::subtitle), "Photo editor en-GB");

    // A language without a draft parks the first one.
    model.prepare(stepWithDrafts(acme, {us}), gb);
    EXPECT_EQ(model.pending()->draft.language, us);

    // Another app drops it; the step's own app would have kept it.
    shown(other);
    EXPECT_FALSE(model.pending());
    shown(acme);
    // Holds with no proposal at all as well as with one from another source; what must not come
    // back is the step dropped by showing the other app.
    EXPECT_NE(model.proposal() ? model.proposal()->model : "", Proposer::nextStepsSource);
}

TEST_F(ProposerModelTest, anAskThatKeepsTheStoredProposalStillDropsAParkedStep)
{
    storedAndShown(acme);
    const auto kept = model.proposal();
    // Parked in a language the app does not offer, so it is not what shows.
    const ProposalLanguage gb("gb", "en-GB");
    // The app offers en-US alone, so the stored proposal stays on screen while the step waits
    // unseen.
    model.prepare(stepWithDrafts(acme, {gb}), gb);
    ASSERT_TRUE(model.pending());

    proposed(false);
    // The stored proposal still answers the facts, so the ask ends without a request. It must drop
    // the parked step on this short path too.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(model.proposal(), kept);
    EXPECT_EQ(model.phase(), Phase::idle());
    EXPECT_FALSE(model.pending());
}

// The live facts are those of the day the other pages show: the ranks of the last measured day
// once measuring has stopped, and today's while it goes on.
TEST(ProposerLiveFacts, aPackReadAfterMeasuringStoppedKeepsTheLastMeasuredRanks)
{
    auto data = std::make_shared<testing::ModelDataFolder>();
    const Day today = testing::ModelDataFolder::today();
    const auto app = data->app(Store::appStore, "1", "Acme", true);
    const auto phrase = data->track(app, "habit tracker", Market::appStore("us", "en"));
    data->rank(app, phrase, today.adding(-4), 28);
    // The same ports serve both halves of the test, so the second pack has to pick up a rank
    // written after they were made.
    const auto ports = ProposerModel::Ports::live(data);
    ASSERT_TRUE(ports);
    const ProposalLanguage language("us", "en-US");

    // Asked for today, but the last measure is four days old: the pack takes that day as its own
    // and gives rank 28 from it.
    const auto stopped = ports->facts->pack(app, language, today);
    ASSERT_EQ(stopped.words.size(), 1U);
    EXPECT_EQ(stopped.words[0].rank, 28);
    EXPECT_EQ(stopped.words[0].day, today.adding(-4).string());
    EXPECT_EQ(stopped.day, today.adding(-4).string());

    data->rank(app, phrase, today.adding(-1), 26);
    const auto going = ports->facts->pack(app, language, today);
    ASSERT_EQ(going.words.size(), 1U);
    EXPECT_EQ(going.words[0].rank, 26);
    // A measure from yesterday still counts as going on, so the pack is dated today although its
    // rank, 26, was measured the day before.
    EXPECT_EQ(going.day, today.string());
}

} // namespace
} // namespace tallisk
