/*
 * Drives the proposal page: it loads an app's facts and its stored proposal for one language, asks
 * the AI service for a new proposal, and writes a confirmed one to the store's console. show
 * settles the languages and the selected tab and then calls load; propose, askPrepare and
 * confirmPrepare start from the pack and proposal that load left. Slow work runs on a worker with
 * copied values. The user may change app or tab meanwhile, so the coroutines check what is shown
 * before placing an answer. An ask outlives a change of app, and m_askingNow keeps a second one
 * from starting beside it.
 */
#include "Pages/Proposer/ProposerModel.h"

#include "AI/AIError.h"
#include "AI/AIServiceClient.h"
#include "AI/ProposerRun.h"
#include "ListingRules/ConsoleProposals.h"
#include "NextSteps/PreparedProposal.h"
#include "Proposals/ProposalDataTable.h"
#include "Proposals/ProposalReport.h"
#include "Strings/AIService.h"
#include "Strings/Coherence.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/Plan.h"
#include "Strings/PlayConsole.h"
#include "Strings/Proposer.h"
#include "Text/UnicodeText.h"
#include "Work/Worker.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

namespace tallisk {

// What one load reads. Outside the anonymous namespace: the load's coroutine frame holds it.
struct ProposerLoadRead {
    FactsPack pack;
    std::optional<Proposal> proposal;
    std::optional<AIQuota> quota;
};

struct ProposerBriefRead {
    std::optional<AppBrief> brief;
    // The locales, among those asked about, that have a stored proposal.
    std::set<std::string> written;
};

// What storing an answer gives: the count read back, then the stored proposal or why it was
// refused.
struct ProposerKept {
    std::optional<AIQuota> quota;
    std::optional<Proposal> stored;
    // Set when the save threw, and then `stored` stays empty.
    std::exception_ptr refused;
};

// What reading a console for a plan gives: the key or account and the plan, or why not.
struct ProposerPlanRead {
    std::optional<ASCCredentials> key;
    std::optional<PlayServiceAccount> account;
    // One of the two plans is filled, depending on the app's store, and neither when there is no
    // key or the console failed.
    std::optional<AppStoreConnectClient::PreparePlan> plan;
    std::optional<GooglePlayPublisher::PlayPreparePlan> playPlan;
    // A missing key or account is kept apart from a failure: the page then asks the user to
    // connect the console first.
    bool noKey = false;
    std::optional<std::string> failure;
};

// What writing a plan gives: the sentence to show, and when the database noted the write.
struct ProposerWritten {
    std::string detail;       // the report's sentence, with the note's failure when it failed
    std::string reportDetail; // the report's sentence alone
    // Stays empty when the proposal has no row or the database refused the note, although the
    // console has the change.
    std::optional<Proposal::Instant> notedAt;
    // Set when the console write threw; the sentences are then empty and nothing was noted.
    std::optional<std::string> failure;
};

namespace {

using Ports = ProposerModel::Ports;
using Instant = AIQuota::TimePoint;

// The work below runs on a worker. It is made of plain functions rather than lambdas inside the
// coroutines (whose frames would hold their types) and captures values and shared ports only.

QCoro::Task<std::optional<std::vector<ProposalLanguage>>>
readLanguages(const QObject* owner, std::shared_ptr<ProposerModel::Facts> facts, TrackedApp app,
              Day today)
{
    return onWorker(owner, [facts, app, today] { return facts->languages(app, today); });
}

QCoro::Task<std::optional<ProposerBriefRead>>
readBriefAndWritten(const QObject* owner, std::shared_ptr<ProposerModel::Store> store,
                    std::int64_t appID, std::vector<std::string> locales)
{
    return onWorker(owner, [store, appID, locales] {
        ProposerBriefRead read;
        read.brief = store->brief(appID);
        for (const auto& locale : locales)
            if (store->latest(appID, locale)) read.written.insert(locale);
        return read;
    });
}

QCoro::Task<std::optional<ProposerLoadRead>> readPack(const QObject* owner, Ports ports,
                                                      TrackedApp app, ProposalLanguage language,
                                                      Day today, Instant now)
{
    return onWorker(owner, [ports, app, language, today, now] {
        ProposerLoadRead read;
        read.pack = ports.facts->pack(app, language, today);
        // Needs an app with an id; load returns before calling this when there is none.
        read.proposal = ports.store->latest(*app.id, language.locale);
        read.quota = ports.store->quota(now);
        return read;
    });
}

QCoro::Task<std::optional<std::shared_ptr<ProposalAI>>>
makeService(const QObject* owner, std::shared_ptr<ProposerModel::Service> service,
            ProposerModel::Service::OnWait onWait)
{
    // The service is made on the worker as well, so building it does not hold up the window.
    // Sharing the result lets propose keep it across later waits.
    return onWorker(
        owner, [service, onWait] { return std::shared_ptr<ProposalAI>(service->make(onWait)); });
}

QCoro::Task<std::optional<KeepWords>> resolveKeepWords(const QObject* owner, Ports ports,
                                                       TrackedApp app, std::string locale)
{
    return onWorker(owner, [ports, app, locale] { return ports.keepWords->resolve(app, locale); });
}

QCoro::Task<std::optional<FactsPack>> completePack(const QObject* owner, Ports ports,
                                                   FactsPack pack, TrackedApp app, Day today)
{
    // The closure is mutable because complete changes its copy of the pack in place. The caller's
    // pack stays as it was until it takes the returned one.
    return onWorker(owner, [ports, pack, app, today]() mutable {
        ports.facts->complete(pack, app, today);
        return pack;
    });
}

QCoro::Task<std::optional<Proposal>> askService(const QObject* owner, FactsPack pack,
                                                TrackedApp app, std::shared_ptr<ProposalAI> ai,
                                                Instant now)
{
    // The pointer is captured by value, so the service stays alive for the whole request even when
    // the model goes away.
    return onWorker(owner, [pack, app, ai, now] { return Proposer::run(pack, app, *ai, now); });
}

QCoro::Task<std::optional<ProposerKept>> keepProposal(const QObject* owner, Ports ports,
                                                      Proposal proposal, Instant now)
{
    return onWorker(owner, [ports, proposal, now] {
        ProposerKept kept;
        // Read outside the try block, so a refused save still brings back the count.
        kept.quota = ports.store->quota(now);
        try {
            kept.stored = ports.store->save(proposal);
        } catch (...) {
            kept.refused = std::current_exception();
        }
        return kept;
    });
}

QCoro::Task<std::optional<std::optional<AIQuota>>>
quotaAfterFailure(const QObject* owner, Ports ports, bool forget, Instant now)
{
    return onWorker(owner, [ports, forget, now] {
        // Forgetting comes before the read, so the returned count is not the one just given up.
        if (forget) ports.store->forgetQuota();
        return ports.store->quota(now);
    });
}

bool sameApp(const std::optional<TrackedApp>& a, const std::optional<TrackedApp>& b)
{
    // Compares ids alone, so a renamed app is still the same app. An app without an id equals no
    // app at all, as both sides become none.
    return (a ? a->id : std::nullopt) == (b ? b->id : std::nullopt);
}

bool isAppStoreSide(Store store)
{
    // Every store but Google Play counts as the App Store side, matching the branch taken in
    // readPlan.
    return store != Store::googlePlay;
}

std::string failureSentence(const std::exception_ptr& failure)
{
    return Strings::Errors::plain(failure);
}

using Consoles = std::shared_ptr<ProposerModel::Consoles>;

QCoro::Task<std::optional<ProposerPlanRead>> readPlan(const QObject* owner, Consoles consoles,
                                                      TrackedApp app, ConsoleProposal console)
{
    return onWorker(owner, [consoles, app, console] {
        ProposerPlanRead read;
        try {
            if (app.store == Store::googlePlay) {
                read.account = consoles->playAccount();
                // No account means no plan is requested, and the read ends normally with noKey
                // set.
                read.noKey = !read.account;
                if (read.account)
                    read.playPlan = consoles->planPlay(*read.account, console, app.storeID);
            } else {
                read.key = consoles->appStoreKey(app);
                read.noKey = !read.key;
                if (read.key) read.plan = consoles->planAppStore(*read.key, console, app.storeID);
            }
        } catch (const std::exception& error) {
            read.failure = Strings::Errors::plain(error);
        }
        return read;
    });
}

// Notes a write in the database; a refusal only lengthens the sentence, as the console has the
// change whatever the database says.
void noteWritten(ProposerModel::Store& store, std::optional<std::int64_t> proposalID,
                 Proposal::Instant at, ProposerWritten& written)
{
    // Set before anything can fail, so there is a sentence to show whether or not the note is
    // stored.
    written.detail = written.reportDetail;
    if (!proposalID) return;
    try {
        store.markPrepared(*proposalID, at, written.reportDetail);
        // Comes after markPrepared has returned, so a time here means that the database has the
        // note.
        written.notedAt = at;
    } catch (const std::exception& error) {
        written.detail += " " + Strings::Notice::saveFailed(Strings::Errors::plain(error));
    }
}

QCoro::Task<std::optional<ProposerWritten>>
writeAppStore(const QObject* owner, Consoles consoles, std::shared_ptr<ProposerModel::Store> store,
              ASCCredentials key, AppStoreConnectClient::PreparePlan plan,
              std::optional<std::int64_t> proposalID, Proposal::Instant at)
{
    return onWorker(owner, [consoles, store, key, plan, proposalID, at] {
        ProposerWritten written;
        try {
            written.reportDetail = consoles->applyAppStore(key, plan).detail();
        } catch (const std::exception& error) {
            written.failure = Strings::Errors::plain(error);
            return written;
        }
        // Reached when the console took the change; the early return above keeps a failed write
        // from being noted as prepared.
        noteWritten(*store, proposalID, at, written);
        return written;
    });
}

QCoro::Task<std::optional<ProposerWritten>>
writePlay(const QObject* owner, Consoles consoles, std::shared_ptr<ProposerModel::Store> store,
          PlayServiceAccount account, GooglePlayPublisher::PlayPreparePlan plan,
          std::optional<std::int64_t> proposalID, Proposal::Instant at)
{
    return onWorker(owner, [consoles, store, account, plan, proposalID, at] {
        ProposerWritten written;
        try {
            written.reportDetail = consoles->applyPlay(account, plan).detail();
        } catch (const std::exception& error) {
            written.failure = Strings::Errors::plain(error);
            return written;
        }
        noteWritten(*store, proposalID, at, written);
        return written;
    });
}

// Whether the shown proposal is the one a plan was read for: the same stored row, or, for one
// that was never stored, the very same proposal (two unsaved proposals are not one).
bool sameProposal(const std::optional<Proposal>& shown, const Proposal& planned)
{
    if (!shown) return false;
    if (planned.id) return shown->id == planned.id;
    return !shown->id && *shown == planned;
}

} // namespace

ProposerModel::ProposerModel(PortsSource ports, Fail fail, QObject* parent)
    : QObject(parent), m_ports(std::move(ports)), m_fail(std::move(fail))
{
}

ProposerModel::~ProposerModel() = default;

bool ProposerModel::isStale() const
{
    if (!m_proposal || !m_pack) return false;
    // Compares the measures the proposal was made from with those in the loaded pack. Without both
    // there is nothing to compare, and the proposal counts as current.
    return m_proposal->facts.measuresHash() != m_pack->measuresHash();
}

std::optional<DataTable> ProposerModel::table() const
{
    if (!m_proposal) return std::nullopt;
    return DataTables::proposal(*m_proposal);
}

std::optional<std::string> ProposerModel::quotaLine() const
{
    if (!m_quota) return std::nullopt;
    return Strings::AIService::left(*m_quota);
}

std::optional<std::string> ProposerModel::costLine() const
{
    if (!m_proposal) return std::nullopt;
    return ProposalText::costLine(*m_proposal);
}

std::optional<std::string> ProposerModel::cost() const
{
    if (!m_proposal) return std::nullopt;
    return ProposalText::cost(*m_proposal);
}

void ProposerModel::setFrozen(ListingSlot slot, bool frozen)
{
    if (frozen)
        m_frozen.insert(slot);
    else
        m_frozen.erase(slot);
    // Sent even when the slot was already in the requested state.
    Q_EMIT changed(Field::frozen);
}

void ProposerModel::edit(ListingSlot slot, std::string text)
{
    if (!m_proposal) return;
    // Adds the slot when the proposal has no text for it yet. The edit stays in memory here;
    // nothing is written to the store.
    m_proposal->text.values[slot] = std::move(text);
    Q_EMIT changed(Field::proposal);
}

void ProposerModel::enter(const std::optional<TrackedApp>& app)
{
    if (!sameApp(app, m_app)) forget(app);
}

void ProposerModel::forget(const std::optional<TrackedApp>& app)
{
    // Moving the counter on makes a show that is still waiting give up at its next check.
    ++m_showRun;
    // The keys were read for the app being left and must not serve the next one.
    dropConsoleKeys();
    // A parked draft waits for its own app: the to-do page parks it before showing that app.
    if (m_pending && !(app && app->id && *app->id == m_pending->draft.appID)) m_pending.reset();
    assign(m_preparing, Preparing::idle(), Field::preparing);
    assign(m_app, app, Field::app);
    assign(m_languages, std::vector<ProposalLanguage>(), Field::languages);
    assign(m_selected, std::optional<ProposalLanguage>(), Field::selected);
    assign(m_pack, std::optional<FactsPack>(), Field::pack);
    assign(m_proposal, std::optional<Proposal>(), Field::proposal);
    assign(m_keepNote, std::optional<std::string>(), Field::keepNote);
    assign(m_brief, std::optional<AppBrief>(), Field::brief);
    assign(m_frozen, std::set<ListingSlot>(), Field::frozen);
    assign(m_written, std::set<std::string>(), Field::written);
    // Raised when there is an app to read; show lowers it once the languages and the tab are
    // settled.
    assign(m_isReadingApp, app.has_value(), Field::isReadingApp);
    // A request still running is not stopped by a change of app. Coming back to its app shows the
    // asking phase again, while another app starts idle.
    if (m_askingFor && m_askingNow) {
        const bool askedFor = app && app->id == m_askingFor->id;
        assign(m_phase, askedFor ? Phase::asking() : Phase::idle(), Field::phase);
        // The parked phase belonged to the page just left, so it is dropped in both cases.
        m_afterAsking.reset();
        return;
    }
    assign(m_phase, Phase::idle(), Field::phase);
}

void ProposerModel::settle(Phase phase)
{
    std::optional<std::int64_t> shown;
    if (m_app) shown = m_app->id;
    std::optional<std::int64_t> asked;
    if (m_askingFor) asked = m_askingFor->id;
    // While a request runs for the shown app, its asking phase stays on screen and the new phase
    // is parked. Changing tabs during an ask settles loading and then idle: the page keeps asking,
    // and idle is what propose puts back if the answer belongs to another tab.
    if (m_askingNow && shown == asked) {
        m_afterAsking = std::move(phase);
        return;
    }
    assign(m_phase, std::move(phase), Field::phase);
}

QCoro::Task<> ProposerModel::show(std::optional<TrackedApp> app, bool notOut)
{
    // Must be worked out before enter, which replaces m_app and would make the two apps equal.
    const bool same = sameApp(app, m_app);
    enter(app);
    const auto ports = m_ports ? m_ports() : std::nullopt;
    if (!ports || !app || !app->id) co_return;
    // Marks this call as the latest. If run 5 is waiting when another show becomes run 6, run 5
    // finds the mismatch after its wait and stops.
    const std::int64_t run = ++m_showRun;
    // enter leaves the parked draft alone when the app has not changed, so a draft meant for
    // another app is dropped here.
    if (m_pending && m_pending->draft.appID != *app->id) m_pending.reset();
    assign(m_notOut, notOut, Field::notOut);

    const Day today = ports->day(ports->now());
    std::vector<ProposalLanguage> languages;
    const QPointer<ProposerModel> self(this);
    try {
        auto read = co_await readLanguages(this, ports->facts, *app, today);
        if (!read) co_return;
        languages = std::move(*read);
    } catch (const std::exception&) {
        // An unreadable list offers no tab; nothing is said.
    }
    // The first test guards the members read by the others. The rest stop a call overtaken by a
    // newer show or by a change of app.
    if (!self || m_showRun != run || !m_app || m_app->id != app->id) co_return;
    assign(m_languages, std::move(languages), Field::languages);

    if (m_notOut) {
        // Awaited before load, which copies m_brief into the pack for an app that is not out.
        co_await readBrief();
        if (!self || m_showRun != run || !m_app || m_app->id != app->id) co_return;
    }
    // The parked draft's language decides the tab if the list has it. Otherwise the current tab
    // stays when the app is the same and still offers it, and failing that the first language is
    // taken. With fr selected and a new list of en alone, the tab becomes en.
    const bool parked = m_pending && std::find(m_languages.begin(), m_languages.end(),
                                               m_pending->draft.language) != m_languages.end();
    const bool keeps =
        !parked && same && m_selected &&
        std::find(m_languages.begin(), m_languages.end(), *m_selected) != m_languages.end();
    if (parked)
        assign(m_selected, std::optional<ProposalLanguage>(m_pending->draft.language),
               Field::selected);
    else if (!keeps)
        assign(m_selected,
               m_languages.empty() ? std::optional<ProposalLanguage>()
                                   : std::optional<ProposalLanguage>(m_languages.front()),
               Field::selected);
    // Lowered before load, which shows its own loading phase.
    assign(m_isReadingApp, false, Field::isReadingApp);
    co_await load();
}

QCoro::Task<> ProposerModel::readBrief()
{
    const auto ports = m_ports ? m_ports() : std::nullopt;
    if (!ports || !m_app || !m_app->id) co_return;
    const std::int64_t appID = *m_app->id;
    std::vector<std::string> locales;
    for (const auto& language : m_languages)
        locales.push_back(language.locale);

    ProposerBriefRead read;
    const QPointer<ProposerModel> self(this);
    try {
        auto done = co_await readBriefAndWritten(this, ports->store, appID, locales);
        if (!done) co_return;
        read = std::move(*done);
    } catch (const std::exception&) {
        read = {}; // no brief and nothing written; nothing is said
    }
    // Another app may be shown by now, and this brief would be wrong for it.
    if (!self || !shows(appID)) co_return;
    assign(m_brief, std::move(read.brief), Field::brief);
    assign(m_written, std::move(read.written), Field::written);
}

QCoro::Task<> ProposerModel::load()
{
    const auto ports = m_ports ? m_ports() : std::nullopt;
    if (!ports || !m_app || !m_app->id || !m_selected) co_return;
    // Copies, because the members can change during the read; they are compared with the members
    // afterwards.
    const TrackedApp app = *m_app;
    const ProposalLanguage language = *m_selected;
    // Goes through settle, so loading a tab does not hide a request under way for the same app.
    settle(Phase::loading());

    const Instant now = ports->now();
    std::optional<ProposerLoadRead> read;
    std::exception_ptr failure;
    const QPointer<ProposerModel> self(this);
    try {
        read = co_await readPack(this, *ports, app, language, ports->day(now), now);
        if (!read) co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    // Both the tab and the app must still match. A late answer is dropped, and so is a late
    // failure, because the load for the new tab reports its own state.
    const bool current = m_selected == language && shows(*app.id);
    if (failure) {
        if (current) settle(Phase::failed(Strings::Proposer::readFailed(failureSentence(failure))));
        co_return;
    }
    if (!current) co_return;

    FactsPack pack = std::move(read->pack);
    // An app that is not out takes its brief from what readBrief found; without one the pack gets
    // an empty text.
    if (m_notOut) pack.brief = m_brief ? m_brief->text : std::string();
    // When the live listing came without keywords, those recorded in the stored proposal's facts
    // fill the gap and count as known. Keywords already in the pack are left alone.
    if (!pack.live.values.contains(ListingSlot::keywords) && read->proposal) {
        const auto& stored = read->proposal->facts.live.values;
        if (const auto keywords = stored.find(ListingSlot::keywords); keywords != stored.end()) {
            pack.live.values[ListingSlot::keywords] = keywords->second;
            pack.keywordsKnown = true;
        }
    }
    std::optional<Proposal> proposal = std::move(read->proposal);
    // Runs after the brief and the keywords are in the pack, because the draft is turned into a
    // proposal from that pack. If no proposal comes of it, the stored one stays.
    if (m_pending && m_pending->draft.language == language && m_pending->draft.appID == *app.id) {
        if (auto made = Proposer::prepared(m_pending->draft, m_pending->step, pack, app, now))
            proposal = std::move(made);
    }
    assign(m_pack, std::optional<FactsPack>(std::move(pack)), Field::pack);
    assign(m_proposal, std::move(proposal), Field::proposal);
    assign(m_quota, std::move(read->quota), Field::quota);
    settle(Phase::idle());
}

QCoro::Task<> ProposerModel::select(ProposalLanguage language)
{
    if (m_selected == language) co_return;
    // Choosing another tab gives up a draft parked for a different language; one for the chosen
    // language is kept for load.
    if (m_pending && !(m_pending->draft.language == language)) m_pending.reset();
    // A plan waiting for confirmation was read for the old tab's proposal, so its key goes and the
    // flow returns to idle.
    dropConsoleKeys();
    assign(m_preparing, Preparing::idle(), Field::preparing);
    assign(m_selected, std::optional<ProposalLanguage>(std::move(language)), Field::selected);
    assign(m_keepNote, std::optional<std::string>(), Field::keepNote);
    co_await load();
}

void ProposerModel::prepare(const NextStep& step, const ProposalLanguage& language)
{
    if (step.drafts.empty()) return;
    const auto draft =
        std::find_if(step.drafts.begin(), step.drafts.end(),
                     [&language](const ListingDraft& each) { return each.language == language; });
    // Takes the draft in the requested language, or the first one when there is none; the empty
    // list was turned away above. The draft waits in m_pending until load shows it, and show picks
    // the tab from it.
    m_pending = Pending{step, draft != step.drafts.end() ? *draft : step.drafts.front()};
    assign(m_keepNote, std::optional<std::string>(), Field::keepNote);
}

void ProposerModel::failed(const std::string& message, const TrackedApp& app)
{
    // The phase belongs to the shown app. A failure for another app goes to the m_fail handler
    // with that app's name, if there is a handler.
    if (sameApp(m_app, app)) {
        assign(m_phase, Phase::failed(message), Field::phase);
    } else if (m_fail) {
        m_fail(Strings::Coherence::aboutApp(app.displayName(), message));
    }
}

void ProposerModel::endAsking()
{
    assign(m_waitNote, std::optional<std::string>(), Field::waitNote);
    // Lets propose accept a new ask and settle set the phase directly again.
    m_askingNow = false;
    m_askingFor.reset();
}

void ProposerModel::showWarmingUp()
{
    assign(m_waitNote, std::optional<std::string>(Strings::AIService::warmingUp()),
           Field::waitNote);
}

QCoro::Task<> ProposerModel::propose(bool again)
{
    const auto ports = m_ports ? m_ports() : std::nullopt;
    if (!ports) co_return;
    if (!m_app || !m_app->id) co_return;
    if (!m_pack) co_return;
    // The pack is about to be replaced, so a request made now would start from old facts.
    if (m_phase.kind == Phase::Kind::loading) co_return;
    if (m_askingNow) {
        // A second ask for the same app is ignored in silence, since the page already shows it
        // asking. For another app the page says whose proposal is under way.
        if (m_askingFor && m_askingFor->id != *m_app->id)
            assign(m_phase, Phase::failed(Strings::Coherence::proposalUnderWay(m_askingFor->name)),
                   Field::phase);
        co_return;
    }
    // A brief of white space alone counts as missing.
    if (m_notOut && trimmedWhitespace(m_brief ? m_brief->text : std::string()).empty()) {
        assign(m_phase, Phase::failed(std::string(Strings::Plan::needsBrief())), Field::phase);
        co_return;
    }
    // An ask replaces the draft parked from the to-do page, even one that asks nothing.
    m_pending.reset();
    // A proposal that can be reused for this pack is kept and no request is made, unless the
    // caller asks again explicitly.
    if (!again && m_proposal && Proposer::reusable(*m_proposal, *m_pack, AIServiceClient::kSource))
        co_return;

    // What the request is for is taken now: the user may change app, tab or freezes while it
    // runs, and none of that reaches it.
    const TrackedApp app = *m_app;
    const std::int64_t appID = *app.id;
    FactsPack pack = *m_pack;
    const std::set<ListingSlot> frozen = m_frozen;
    // The request is under way from here: a second ask while the service access is being built
    // must meet the guard.
    m_askingNow = true;
    m_askingFor = AskingFor{appID, app.displayName()};
    // Cleared so that a phase parked during an earlier ask cannot come back after this one.
    m_afterAsking.reset();
    assign(m_phase, Phase::asking(), Field::phase);
    const QPointer<ProposerModel> self(this);

    // The wait can be reported away from the main thread, so the call is queued to the
    // application's thread, and the model is checked there just before use.
    ProposerModel::Service::OnWait onWait = [self](double) {
        // Posted to the application object, which outlives the model.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self] {
                if (self) self->showWarmingUp();
            },
            Qt::QueuedConnection);
    };
    std::shared_ptr<ProposalAI> ai;
    try {
        auto made = co_await makeService(this, ports->service, std::move(onWait));
        if (!made) co_return;
        ai = std::move(*made);
    } catch (const AIError& error) {
        endAsking();
        if (shows(appID)) assign(m_phase, Phase::failed(error.message()), Field::phase);
        co_return;
    } catch (const std::exception& error) {
        // An AIError brings its own sentence, handled above; other errors are wrapped in the
        // proposer's sentence here.
        endAsking();
        if (shows(appID))
            assign(m_phase, Phase::failed(Strings::Proposer::failed(Strings::Errors::plain(error))),
                   Field::phase);
        co_return;
    }
    if (!self) co_return;

    const Day today = ports->day(ports->now());

    // Keep words are resolved for an App Store app that is not a draft; Google Play apps and
    // drafts go straight to completing the pack.
    if (isAppStoreSide(app.store) && !app.isDraft()) {
        auto resolved = co_await resolveKeepWords(this, *ports, app, pack.locale);
        if (!resolved || !self) co_return;
        pack.keep = resolved->words;
        if (resolved->liveKeywords) {
            pack.live.values[ListingSlot::keywords] = *resolved->liveKeywords;
            pack.keywordsKnown = true;
            // Draft keywords are recorded when they differ from the live ones: live "a,b" with
            // draft "a,b" records none, while draft "a,c" is recorded.
            if (resolved->draftKeywords && resolved->draftKeywords != resolved->liveKeywords)
                pack.draftKeywords = resolved->draftKeywords;
        } else if (resolved->draftKeywords) {
            // Without live keywords the draft ones are passed on by themselves, and keywordsKnown
            // keeps the value it had.
            pack.draftKeywords = resolved->draftKeywords;
        }
        // The page is updated only while the app is shown; the request goes on with its local pack
        // in either case.
        if (shows(appID)) {
            assign(m_keepNote, resolved->note, Field::keepNote);
            assign(m_pack, std::optional<FactsPack>(pack), Field::pack);
        }
    }

    auto completed = co_await completePack(this, *ports, pack, app, today);
    if (!completed || !self) co_return;
    pack = std::move(*completed);
    if (shows(appID)) assign(m_pack, std::optional<FactsPack>(pack), Field::pack);

    // Only fields the user froze that have a live value are sent as frozen.
    std::vector<ListingSlot> sentFrozen;
    // The order comes from the store's slots and not from the user's set. If keywords are frozen
    // but the live listing has none, they are left out.
    for (const ListingSlot slot : slots(pack.store))
        if (frozen.contains(slot) && pack.live.values.contains(slot)) sentFrozen.push_back(slot);
    // No frozen field is sent as none and not as an empty list.
    pack.frozen =
        sentFrozen.empty() ? std::nullopt : std::optional<std::vector<ListingSlot>>(sentFrozen);

    std::optional<Proposal> answer;
    std::exception_ptr failure;
    try {
        answer = co_await askService(this, pack, app, ai, ports->now());
        if (!answer) co_return;
    } catch (...) {
        // The language does not allow co_await inside a handler, so the exception is kept and
        // dealt with below, where the quota can be awaited.
        failure = std::current_exception();
    }
    if (!self) co_return;

    if (failure) {
        // The AI's own failures may have used up a proposal; any other is the proposer's.
        std::string message;
        // Has three states: none for an error that is not the AI's, false for an AI error that did
        // not count, and true for one that may have counted. The first skips the quota read, and
        // only the last forgets the stored count.
        std::optional<bool> forget;
        try {
            std::rethrow_exception(failure);
        } catch (const AIError& error) {
            forget = error.mayHaveCounted();
            message = error.message();
            if (*forget) message += " " + std::string(Strings::AIService::mayHaveCounted());
        } catch (...) {
            message = Strings::Proposer::failed(failureSentence(failure));
        }
        if (forget) {
            auto quota = co_await quotaAfterFailure(this, *ports, *forget, ports->now());
            if (!quota || !self) co_return;
            failed(message, app);
            assign(m_quota, std::move(*quota), Field::quota);
        } else {
            failed(message, app);
        }
        endAsking();
        co_return;
    }

    // A copy is passed, because the answer itself is still needed below to show a proposal that
    // was not stored.
    auto kept = co_await keepProposal(this, *ports, *answer, ports->now());
    if (!kept || !self) co_return;
    assign(m_quota, std::move(kept->quota), Field::quota);
    // The app alone is not enough: the user may be on another language of the same app, whose
    // proposal must not be replaced.
    const bool sameLanguage = m_selected && m_selected->locale == answer->locale;
    if (kept->stored) {
        if (shows(kept->stored->appID) && sameLanguage) {
            assign(m_proposal, std::move(kept->stored), Field::proposal);
            auto written = m_written;
            written.insert(answer->locale);
            assign(m_written, std::move(written), Field::written);
            assign(m_phase, Phase::idle(), Field::phase);
        } else if (shows(appID)) {
            // The answer belongs to another tab and is already stored, so load will find it there.
            // This tab gets back the phase that settle parked, or idle.
            assign(m_phase, m_afterAsking.value_or(Phase::idle()), Field::phase);
        }
    } else {
        const std::string note = Strings::Proposer::notKept(failureSentence(kept->refused));
        if (shows(answer->appID) && sameLanguage) {
            // A proposal the database refused is still shown, without an id, along with the reason
            // it was not kept.
            assign(m_proposal, std::move(answer), Field::proposal);
            assign(m_phase, Phase::failed(note), Field::phase);
        } else if (shows(appID)) {
            assign(m_phase, m_afterAsking.value_or(Phase::idle()), Field::phase);
        } else if (m_fail) {
            // Its app is no longer on screen, so the reason goes to the handler with the app's
            // name.
            m_fail(Strings::Coherence::aboutApp(app.displayName(), note));
        }
    }
    endAsking();
}

void ProposerModel::dropConsoleKeys()
{
    m_prepareKey.reset();
    m_playAccount.reset();
}

void ProposerModel::prepared(Preparing state, const TrackedApp& app)
{
    const std::optional<std::int64_t> shown = m_app ? m_app->id : std::nullopt;
    // A result for an app that is no longer shown is dropped; forget has already set the flow to
    // idle and removed the keys.
    if (shown != app.id) return;
    // A flow that ended keeps no console secret.
    if (state.kind == Preparing::Kind::done || state.kind == Preparing::Kind::failed)
        dropConsoleKeys();
    assign(m_preparing, std::move(state), Field::preparing);
}

void ProposerModel::cancelPrepare()
{
    dropConsoleKeys();
    assign(m_preparing, Preparing::idle(), Field::preparing);
}

QCoro::Task<> ProposerModel::askPrepare()
{
    const auto ports = m_ports ? m_ports() : std::optional<Ports>();
    if (!ports || !ports->consoles || !m_app || !m_proposal || !m_proposal->isPreparable() ||
        m_preparing.isBusy())
        co_return;
    const TrackedApp app = *m_app;
    // Snapshots of the app and the proposal: the plan is built from them, and the proposal is
    // compared with the shown one after the console has been read.
    const Proposal planned = *m_proposal;
    const ConsoleProposal console =
        consoleProposal(planned.text, planned.live(), planned.locale, planned.findings);
    dropConsoleKeys();
    assign(m_preparing, Preparing::reading(), Field::preparing);
    const QPointer<ProposerModel> self(this);
    auto read = co_await readPlan(this, ports->consoles, app, console);
    if (!self || !read) co_return;
    const bool play = app.store == tallisk::Store::googlePlay;
    if (read->noKey) {
        prepared(Preparing::failed(std::string(play ? Strings::Proposer::connectPlayFirst()
                                                    : Strings::Proposer::connectAppStoreFirst())),
                 app);
        co_return;
    }
    if (read->failure) {
        prepared(Preparing::failed(*read->failure), app);
        co_return;
    }
    // Loading a tab or receiving an answer can replace the proposal during the read. The flow then
    // returns to idle, so the user is not asked to confirm changes for a text no longer shown.
    if (!sameProposal(m_proposal, planned)) {
        prepared(Preparing::idle(), app);
        co_return;
    }
    if (play) {
        // The plan is present here: an account was found and nothing threw, and in that case
        // readPlan fills it.
        if (read->playPlan->changes.empty()) {
            assign(m_preparing,
                   Preparing::done(Strings::PlayConsole::nothingToChange(read->playPlan->language)),
                   Field::preparing);
            co_return;
        }
        // The account is kept once there is something to confirm, and confirmPrepare cannot run
        // without it.
        m_playAccount = std::move(read->account);
        assign(m_preparing, Preparing::confirmingPlay(std::move(*read->playPlan)),
               Field::preparing);
        co_return;
    }
    if (read->plan->changes.empty()) {
        assign(m_preparing,
               Preparing::done(Strings::Proposer::alreadyThere(read->plan->versionString)),
               Field::preparing);
        co_return;
    }
    // Same rule as for Google Play: the key is held from here until the user confirms, cancels, or
    // leaves the app or tab.
    m_prepareKey = std::move(read->key);
    assign(m_preparing, Preparing::confirming(std::move(*read->plan)), Field::preparing);
}

QCoro::Task<> ProposerModel::confirmPrepare()
{
    const auto ports = m_ports ? m_ports() : std::optional<Ports>();
    if (!ports || !ports->consoles || !m_app || !m_proposal) co_return;
    const bool play = m_preparing.kind == Preparing::Kind::confirmingPlay;
    // The waiting state and its secret must both be there, so a confirmation after a cancel or a
    // finished flow does nothing.
    if (play ? !m_playAccount : (m_preparing.kind != Preparing::Kind::confirming || !m_prepareKey))
        co_return;
    const TrackedApp app = *m_app;
    const std::optional<std::int64_t> proposalID = m_proposal->id;
    // The plan and the secrets are copied out first, because the next statements clear them from
    // the model.
    const Preparing waiting = m_preparing;
    const auto key = m_prepareKey;
    const auto account = m_playAccount;
    // Cleared before the first wait, so a second press finds nothing to confirm and the plan is
    // written once.
    dropConsoleKeys();
    assign(m_preparing, Preparing::writing(), Field::preparing);
    const QPointer<ProposerModel> self(this);
    const Proposal::Instant at = ports->now();
    // A proposal the database refused is still written; only the note is skipped.
    std::optional<ProposerWritten> written;
    if (play)
        written = co_await writePlay(this, ports->consoles, ports->store, *account,
                                     *waiting.playPlan, proposalID, at);
    else
        written = co_await writeAppStore(this, ports->consoles, ports->store, *key, *waiting.plan,
                                         proposalID, at);
    if (!self || !written) co_return;
    if (written->failure) {
        prepared(Preparing::failed(*written->failure), app);
        co_return;
    }
    // The shown proposal is updated when it is still the stored one that was written. The id is
    // tested for presence, because two unsaved proposals would otherwise match as none and none.
    if (written->notedAt && m_proposal && proposalID && m_proposal->id == proposalID) {
        m_proposal->preparedAt = written->notedAt;
        m_proposal->preparedDetail = written->reportDetail;
        Q_EMIT changed(Field::proposal);
    }
    // Uses the longer sentence, which also tells of a note the database refused. prepared ignores
    // it if another app is shown.
    prepared(Preparing::done(written->detail), app);
}

} // namespace tallisk
