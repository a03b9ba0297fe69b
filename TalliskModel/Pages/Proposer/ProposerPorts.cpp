#include "Pages/Proposer/ProposerModel.h"

#include "AI/AIError.h"
#include "AI/AIQuotaMemory.h"
#include "Agent/Runtime.h"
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

class LiveKeepWords final : public ProposerModel::KeepWordsResolver {
public:
    explicit LiveKeepWords(SharedRuntime runtime) : m_runtime(std::move(runtime)) {}

    KeepWords resolve(const TrackedApp& app, const std::string& locale) noexcept override
    {
        try {
            return m_runtime->keepWords(app, locale);
        } catch (const std::exception& error) {
            KeepWords unread;
            unread.note = Strings::Keep::failed(Strings::Errors::plain(error));
            return unread;
        }
    }

private:
    SharedRuntime m_runtime;
};

} // namespace

KeepWords PageContext::keepWords(const TrackedApp&, const std::string&)
{
    return KeepWords::resolve(std::nullopt, false, [] { return std::optional<ASCCredentials>(); },
                              {});
}

std::optional<ProposerModel::Ports> ProposerModel::Ports::live(std::shared_ptr<PageContext> runtime)
{
    if (!runtime) return std::nullopt;
    Ports ports;
    ports.facts = std::make_shared<LiveProposerFacts>(runtime);
    ports.store = std::make_shared<LiveProposalStore>(runtime);
    ports.service = std::make_shared<LiveProposerService>(runtime);
    ports.keepWords = std::make_shared<LiveKeepWords>(runtime);
    ports.consoles = runtime->proposerConsoles();
    ports.now = [] { return std::chrono::system_clock::now(); };
    ports.day = [calendar = runtime->calendar()](AIQuota::TimePoint now) {
        return Day::of(now, calendar);
    };
    return ports;
}

} // namespace tallisk
