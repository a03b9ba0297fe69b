#include "Pages/Proposer/ProposerModel.h"

#include "AI/AIError.h"
#include "AI/AIQuotaMemory.h"
#include "Agent/Runtime.h"
#include "Consoles/ASCAccounts.h"
#include "Consoles/AppStoreConnectClient.h"
#include "Pages/Proposer/ProposerConsoles.h"
#include "Proposals/KeepWords.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "Work/PageContext.h"
#include "Keywords/Demand.h"
#include "Proposals/EstimateFill.h"
#include "Proposals/FactsBuilder.h"
#include "Proposals/LongDescription.h"
#include "Proposals/PackSuggestions.h"
#include "ReadModels/ShownDay.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Keep.h"

#include <utility>

namespace tallisk {

namespace {

// The idle limit of the App Store Connect and Google Play requests of a proposal.
constexpr CurlTransport::Seconds kKeepWordsTimeout{60.0};

using SharedRuntime = std::shared_ptr<PageContext>;

// Store reads made for a request go through check stacks of their own, so that they never share
// pacing or circuits with the daily run.
class LiveProposerFacts final : public ProposerModel::Facts {
public:
    explicit LiveProposerFacts(SharedRuntime runtime) : m_runtime(std::move(runtime)) {}

    std::vector<ProposalLanguage> languages(const TrackedApp& app, Day today) override
    {
        return ProposalLanguage::choices(m_runtime->core().db(), app, today);
    }
    // The facts are those of the day the other pages show: once measuring has stopped, today and
    // yesterday hold no reading, and a pack of today would show every keyword without its rank.
    FactsPack pack(const TrackedApp& app, const ProposalLanguage& language, Day today) override
    {
        const TalliskDatabase& db = m_runtime->core().db();
        return FactsBuilder::pack(db, app, language.countries, language.locale,
                                  ShownDay::read(db, today).day);
    }
    void complete(FactsPack& pack, const TrackedApp& app, Day today) noexcept override
    {
        try {
            Runtime& core = m_runtime->core();
            const auto now = std::chrono::system_clock::now();
            const std::vector<std::string> countries =
                pack.markets ? *pack.markets : std::vector<std::string>{pack.country};
            {
                const auto checker = core.checker();
                Demand::apply(
                    Demand::gather(core.db(), app, countries, &checker->search(), today, now),
                    pack);
            }
            {
                const auto checker = core.checker();
                PopularityEstimates::fill(pack, app, core.db(), checker->search(), today, now,
                                          PopularityEstimates::perProposal);
            }
            if (!app.isDraft()) {
                const auto checker = core.checker();
                LongDescription::read(pack, app, core.db(), checker->fetcher(),
                                      FetchScope::userAction());
            }
        } catch (const std::exception&) {
            // Completing only enriches the pack: a failure sends what was gathered.
        }
    }

private:
    SharedRuntime m_runtime;
};

class LiveProposalStore final : public ProposerModel::Store {
public:
    explicit LiveProposalStore(SharedRuntime runtime) : m_runtime(std::move(runtime)) {}

    std::optional<AppBrief> brief(std::int64_t appID) override
    {
        return m_runtime->core().db().brief(appID);
    }
    std::optional<Proposal> latest(std::int64_t appID, const std::string& locale) override
    {
        return ProposalTable::latest(m_runtime->core().db(), appID, locale);
    }
    Proposal save(const Proposal& proposal) override
    {
        return ProposalTable::save(m_runtime->core().db(), proposal);
    }
    std::optional<AIQuota> quota(AIQuota::TimePoint now) noexcept override
    {
        return AIQuotaMemory::remembered(m_runtime->core().db(), now);
    }
    void forgetQuota() noexcept override { AIQuotaMemory::forget(m_runtime->core().db()); }
    void markPrepared(std::int64_t proposalID, Proposal::Instant at,
                      const std::string& detail) override
    {
        ProposalTable::markPrepared(m_runtime->core().db(), proposalID, at, detail);
    }

private:
    SharedRuntime m_runtime;
};

class LiveProposerService final : public ProposerModel::Service {
public:
    explicit LiveProposerService(SharedRuntime runtime) : m_runtime(std::move(runtime)) {}

    std::unique_ptr<ProposalAI> make(OnWait onWait) override
    {
        auto maker = m_runtime->ai();
        if (!maker) throw AIError::unavailable();
        return maker(std::move(onWait));
    }

private:
    SharedRuntime m_runtime;
};

// The consoles as the prepare flow reaches them: each call reads its key and builds its client
// afresh, so no secret outlives the call here. It keeps the page context alive, whose keyring,
// database and sleeper it borrows.
class LiveProposerConsoles final : public ProposerConsoles {
public:
    LiveProposerConsoles(SharedRuntime runtime, SecretStore& secrets)
        : m_runtime(std::move(runtime)), m_secrets(secrets), m_db(m_runtime->core().db()),
          m_sleeper(m_runtime->core().sleeper())
    {
    }

    std::optional<ASCCredentials> appStoreKey(const TrackedApp& app) override
    {
        const ASCAccounts accounts(m_secrets);
        CurlTransport transport(kKeepWordsTimeout);
        return AppStoreConnectClient::credentials(accounts, app.storeID, &m_db, transport,
                                                  m_sleeper);
    }
    AppStoreConnectClient::PreparePlan planAppStore(const ASCCredentials& key,
                                                    const ConsoleProposal& proposal,
                                                    const std::string& appID) override
    {
        CurlTransport transport(kKeepWordsTimeout);
        return AppStoreConnectClient(key, transport, m_sleeper).plan(proposal, appID);
    }
    PrepareReport applyAppStore(const ASCCredentials& key,
                                const AppStoreConnectClient::PreparePlan& plan) override
    {
        CurlTransport transport(kKeepWordsTimeout);
        return AppStoreConnectClient(key, transport, m_sleeper).apply(plan);
    }
    std::optional<PlayServiceAccount> playAccount() override
    {
        return PlayServiceAccount::load(m_secrets, PlayServiceAccount::account);
    }
    GooglePlayPublisher::PlayPreparePlan planPlay(const PlayServiceAccount& account,
                                                  const ConsoleProposal& proposal,
                                                  const std::string& packageName) override
    {
        CurlTransport transport(kKeepWordsTimeout);
        return GooglePlayPublisher(account, transport, m_sleeper).plan(proposal, packageName);
    }
    PlayPrepareReport applyPlay(const PlayServiceAccount& account,
                                const GooglePlayPublisher::PlayPreparePlan& plan) override
    {
        CurlTransport transport(kKeepWordsTimeout);
        return GooglePlayPublisher(account, transport, m_sleeper).apply(plan);
    }

private:
    SharedRuntime m_runtime;
    SecretStore& m_secrets;
    TalliskDatabase& m_db;
    Sleeper& m_sleeper;
};

// The custom product page keywords of a released App Store app in one locale, with the live and
// prepared keyword fields, read from App Store Connect with the keyring's key that sees the app;
// a failure is the result's note. Each read runs on transports of its own. Without a keyring no
// key is linked.
class LiveKeepWords final : public ProposerModel::KeepWordsResolver {
public:
    explicit LiveKeepWords(SharedRuntime runtime) : m_runtime(std::move(runtime)) {}

    KeepWords resolve(const TrackedApp& app, const std::string& locale) noexcept override
    {
        try {
            return read(app, locale);
        } catch (const std::exception& error) {
            KeepWords unread;
            unread.note = Strings::Keep::failed(Strings::Errors::plain(error));
            return unread;
        }
    }

private:
    KeepWords read(const TrackedApp& app, const std::string& locale)
    {
        auto* secrets = m_runtime->accountSecrets();
        if (!secrets)
            return KeepWords::resolve(std::nullopt, false,
                                      [] { return std::optional<ASCCredentials>(); }, {});
        const ASCAccounts accounts(*secrets);
        Runtime& core = m_runtime->core();
        return KeepWords::resolve(
            std::nullopt, false,
            [&] {
                CurlTransport transport(kKeepWordsTimeout);
                return AppStoreConnectClient::credentials(accounts, app.storeID, &core.db(),
                                                          transport, core.sleeper());
            },
            [&](const ASCCredentials& key) {
                CurlTransport transport(kKeepWordsTimeout);
                return AppStoreConnectClient(key, transport, core.sleeper())
                    .reading(app.storeID, locale, app.store);
            });
    }

    SharedRuntime m_runtime;
};

} // namespace

std::optional<ProposerModel::Ports> ProposerModel::Ports::live(std::shared_ptr<PageContext> runtime)
{
    if (!runtime) return std::nullopt;
    Ports ports;
    ports.facts = std::make_shared<LiveProposerFacts>(runtime);
    ports.store = std::make_shared<LiveProposalStore>(runtime);
    ports.service = std::make_shared<LiveProposerService>(runtime);
    ports.keepWords = std::make_shared<LiveKeepWords>(runtime);
    if (auto* secrets = runtime->accountSecrets())
        ports.consoles = std::make_shared<LiveProposerConsoles>(runtime, *secrets);
    ports.now = [] { return std::chrono::system_clock::now(); };
    ports.day = [calendar = runtime->calendar()](AIQuota::TimePoint now) {
        return Day::of(now, calendar);
    };
    return ports;
}

} // namespace tallisk
