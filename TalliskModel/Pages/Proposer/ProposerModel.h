#pragma once

#include "AI/ProposalAI.h"
#include "Consoles/ASCCredentials.h"
#include "Consoles/AppStoreConnectClient.h"
#include "Consoles/GooglePlayPublisher.h"
#include "Consoles/PlayServiceAccount.h"
#include "NextSteps/NextStep.h"
#include "Pages/Proposer/ProposerConsoles.h"
#include "Proposals/FactsPack.h"
#include "Proposals/KeepWords.h"
#include "Proposals/Proposal.h"
#include "Proposals/ProposalLanguage.h"
#include "ReadModels/DataTable.h"
#include "Records/AIQuota.h"
#include "Records/AppBrief.h"
#include "Records/Day.h"
#include "Records/ListingSlot.h"
#include "Records/TrackedApp.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

class PageContext;

// The model of the listing proposer and of the write-your-listing page: for one app at a time, the
// store languages its listing can be proposed in, the tab in use, the facts measured for it, the
// proposal shown, the AI quota and the state of a request to the AI service. It lives on the main
// thread; every read, the AI request and the storing of its answer run on workers and come back
// here. Nothing is cancelled: a result is applied only while the model still shows the app (by
// database id) and the language it was started for.
//
// Views observe it through `changed(field)`, sent once per assignment that changed the field; an
// edit of the shown proposal and a freeze toggle always send it.
class ProposerModel : public QObject {
    Q_OBJECT

public:
    enum class Field {
        app,
        languages,
        selected,
        pack,
        proposal,
        phase,
        keepNote,
        frozen,
        quota,
        waitNote,
        notOut,
        brief,
        written,
        isReadingApp,
        preparing,
    };

    // The page's state; `failed` carries a sentence ready to show.
    struct Phase {
        enum class Kind { idle, loading, asking, failed };
        Kind kind = Kind::idle;
        std::string message;

        static Phase idle() { return {}; }
        static Phase loading() { return {Kind::loading, {}}; }
        static Phase asking() { return {Kind::asking, {}}; }
        static Phase failed(std::string message) { return {Kind::failed, std::move(message)}; }
        bool operator==(const Phase&) const = default;
    };

    // The state of writing a proposal into a store console: a plan waits for the user's yes, and
    // `done` and `failed` carry the sentence to show.
    struct Preparing {
        enum class Kind { idle, reading, writing, confirming, confirmingPlay, done, failed };
        Kind kind = Kind::idle;
        std::optional<AppStoreConnectClient::PreparePlan> plan;
        std::optional<GooglePlayPublisher::PlayPreparePlan> playPlan;
        std::string message;

        static Preparing idle() { return {}; }
        static Preparing reading() { return {Kind::reading, {}, {}, {}}; }
        static Preparing writing() { return {Kind::writing, {}, {}, {}}; }
        static Preparing confirming(AppStoreConnectClient::PreparePlan plan)
        {
            return {Kind::confirming, std::move(plan), {}, {}};
        }
        static Preparing confirmingPlay(GooglePlayPublisher::PlayPreparePlan plan)
        {
            return {Kind::confirmingPlay, {}, std::move(plan), {}};
        }
        static Preparing done(std::string message)
        {
            return {Kind::done, {}, {}, std::move(message)};
        }
        static Preparing failed(std::string message)
        {
            return {Kind::failed, {}, {}, std::move(message)};
        }
        // Reading or writing: the prepare button waits.
        bool isBusy() const { return kind == Kind::reading || kind == Kind::writing; }
        bool operator==(const Preparing&) const = default;
    };

    // The neighbours the model reaches, one port each. Every operation blocks and is called on a
    // worker, never on the main thread; each may throw unless it says otherwise.
    //
    // The measured facts: the app's store languages, the pack of one of them, and what only the
    // stores can add to a pack before a request (suggestions, popularity estimates, the live long
    // description), which never throws.
    class Facts {
    public:
        virtual ~Facts() = default;
        virtual std::vector<ProposalLanguage> languages(const TrackedApp& app, Day today) = 0;
        virtual FactsPack pack(const TrackedApp& app, const ProposalLanguage& language,
                               Day today) = 0;
        virtual void complete(FactsPack& pack, const TrackedApp& app, Day today) noexcept = 0;
    };
    // The stored briefs, proposals and the AI quota the service last reported.
    class Store {
    public:
        virtual ~Store() = default;
        virtual std::optional<AppBrief> brief(std::int64_t appID) = 0;
        virtual std::optional<Proposal> latest(std::int64_t appID, const std::string& locale) = 0;
        // The proposal with its new row's id.
        virtual Proposal save(const Proposal& proposal) = 0;
        // Never throws: none when there is no current count.
        virtual std::optional<AIQuota> quota(AIQuota::TimePoint now) noexcept = 0;
        virtual void forgetQuota() noexcept = 0;
        // Notes that the proposal was written into its store console.
        virtual void markPrepared(std::int64_t proposalID, Proposal::Instant at,
                                  const std::string& detail) = 0;
    };
    using Consoles = ProposerConsoles;
    // The maker's AI service: one client per request, told each warm-up wait (from any thread).
    class Service {
    public:
        using OnWait = std::function<void(double seconds)>;
        virtual ~Service() = default;
        virtual std::unique_ptr<ProposalAI> make(OnWait onWait) = 0;
    };
    // The custom product page keywords of a released App Store app in one locale, with the live
    // and prepared keyword fields. Never throws: a failure is the result's note.
    class KeepWordsResolver {
    public:
        virtual ~KeepWordsResolver() = default;
        virtual KeepWords resolve(const TrackedApp& app, const std::string& locale) noexcept = 0;
    };

    // All four, with the clock and calendar. Without them (no database), the model enters apps
    // and does nothing else.
    struct Ports {
        std::shared_ptr<Facts> facts;
        std::shared_ptr<Store> store;
        std::shared_ptr<Service> service;
        std::shared_ptr<KeepWordsResolver> keepWords;
        // None: proposals are not prepared in the consoles.
        std::shared_ptr<Consoles> consoles;
        std::function<AIQuota::TimePoint()> now;
        std::function<Day(AIQuota::TimePoint)> day;

        // Over the window's runtime: its database, check stacks, calendar and AI, and App Store
        // Connect with the keys in the keyring. None without a runtime.
        static std::optional<Ports> live(std::shared_ptr<PageContext> runtime);
    };
    using PortsSource = std::function<std::optional<Ports>()>;
    using Fail = std::function<void(const std::string& text)>;

    // `ports` is asked each time the model needs them: the database opens after the window.
    explicit ProposerModel(PortsSource ports = {}, Fail fail = {}, QObject* parent = nullptr);
    ~ProposerModel() override;

    const std::optional<TrackedApp>& app() const { return m_app; }
    const std::vector<ProposalLanguage>& languages() const { return m_languages; }
    const std::optional<ProposalLanguage>& selected() const { return m_selected; }
    const std::optional<FactsPack>& pack() const { return m_pack; }
    const std::optional<Proposal>& proposal() const { return m_proposal; }
    const Phase& phase() const { return m_phase; }
    const std::optional<std::string>& keepNote() const { return m_keepNote; }
    const std::set<ListingSlot>& frozen() const { return m_frozen; }
    const std::optional<AIQuota>& quota() const { return m_quota; }
    const std::optional<std::string>& waitNote() const { return m_waitNote; }
    bool notOut() const { return m_notOut; }
    const std::optional<AppBrief>& brief() const { return m_brief; }
    const std::set<std::string>& written() const { return m_written; }
    bool isReadingApp() const { return m_isReadingApp; }
    const Preparing& preparing() const { return m_preparing; }

    // Where failures about an app no longer shown go (the window's failure line).
    void setFail(Fail fail) { m_fail = std::move(fail); }

    // The stored facts' measures differ from those measured now.
    bool isStale() const;
    // The shown proposal as a table to copy or save; none without one.
    std::optional<DataTable> table() const;
    // "4 proposals left this month"; none without a current count.
    std::optional<std::string> quotaLine() const;
    // The shown proposal's cost, short ("1 call · 1,630 tokens") and in full.
    std::optional<std::string> costLine() const;
    std::optional<std::string> cost() const;

    bool isFrozen(ListingSlot slot) const { return m_frozen.contains(slot); }
    // Freezes or thaws one field; always notifies.
    void setFrozen(ListingSlot slot, bool frozen);
    // Replaces one field of the shown proposal; always notifies.
    void edit(ListingSlot slot, std::string text);

    // The app on screen changed; another app than the shown one clears everything of the shown
    // one before this returns.
    virtual void enter(const std::optional<TrackedApp>& app);
    // Shows the proposer for the app: its languages, its brief (unreleased apps), then the facts
    // and proposal of the tab. A later show, or entering any app, voids what this one reads.
    QCoro::Task<> show(std::optional<TrackedApp> app, bool notOut);
    // Reads the brief and the languages that already have a proposal.
    QCoro::Task<> readBrief();
    // Reads the facts, the latest proposal and the quota of the shown app and tab.
    QCoro::Task<> load();
    QCoro::Task<> select(ProposalLanguage language);
    // Asks the AI service for a listing. `again` false keeps a stored proposal that still answers
    // the facts. One request at a time; the outcome shows in the properties.
    QCoro::Task<> propose(bool again);

    // Reads the console of the shown app's store and plans the shown proposal's changes: a plan
    // with changes waits in `preparing` for confirmation, one without ends done at once. Does
    // nothing while reading or writing, or without a preparable proposal.
    QCoro::Task<> askPrepare();
    // Writes the plan waiting in `preparing`, then notes it in the database.
    QCoro::Task<> confirmPrepare();
    // Drops the waiting plan and the console key held for it.
    void cancelPrepare();

    // A next step's listing draft waiting to be shown as the proposal of its app.
    struct Pending {
        NextStep step;
        ListingDraft draft;
        bool operator==(const Pending&) const = default;
    };
    // Parks the step's draft in `language`, else its first draft, to be shown as the proposal
    // when its app is next shown; a step without drafts changes nothing.
    void prepare(const NextStep& step, const ProposalLanguage& language);
    const std::optional<Pending>& pending() const { return m_pending; }

Q_SIGNALS:
    void changed(tallisk::ProposerModel::Field field);

private:
    template <typename T> void assign(T& stored, T value, Field field)
    {
        if (stored == value) return;
        stored = std::move(value);
        Q_EMIT changed(field);
    }
    void forget(const std::optional<TrackedApp>& app);
    void settle(Phase phase);
    void failed(const std::string& message, const TrackedApp& app);
    bool shows(std::int64_t appID) const { return m_app && m_app->id == appID; }
    void showWarmingUp();
    void endAsking();
    void prepared(Preparing state, const TrackedApp& app);
    void dropConsoleKeys();

    std::optional<TrackedApp> m_app;
    std::vector<ProposalLanguage> m_languages;
    std::optional<ProposalLanguage> m_selected;
    std::optional<FactsPack> m_pack;
    std::optional<Proposal> m_proposal;
    Phase m_phase;
    std::optional<std::string> m_keepNote;
    std::set<ListingSlot> m_frozen;
    std::optional<AIQuota> m_quota;
    std::optional<std::string> m_waitNote;
    bool m_notOut = false;
    std::optional<AppBrief> m_brief;
    std::set<std::string> m_written;
    bool m_isReadingApp = false;
    Preparing m_preparing;
    std::optional<Pending> m_pending;

    PortsSource m_ports;
    Fail m_fail;
    std::int64_t m_showRun = 0;
    bool m_askingNow = false;
    struct AskingFor {
        std::int64_t id = 0;
        std::string name;
    };
    std::optional<AskingFor> m_askingFor;
    std::optional<Phase> m_afterAsking;
    // Console secrets, held in memory only between a plan and its write.
    std::optional<ASCCredentials> m_prepareKey;
    std::optional<PlayServiceAccount> m_playAccount;
};

} // namespace tallisk
