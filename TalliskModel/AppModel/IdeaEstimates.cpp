#include "AppModel/AppModel.h"

#include "Work/PageContext.h"

#include "Agent/Runtime.h"
#include "Keywords/PopularityEstimates.h"
#include "Keywords/SuggestionBook.h"
#include "Records/MarketKey.h"
#include "Records/PopularityFigure.h"
#include "Storage/TalliskDatabase.h"
#include "Work/Worker.h"

#include <algorithm>
#include <map>

namespace tallisk {

QCoro::Task<> AppModel::readIdeaEstimates(std::vector<WordIdea> ideas, Market market,
                                          std::int64_t appID)
{
    if (!m_runtime) co_return;
    // The read runs on a worker: a search started meanwhile owns the slot, and these estimates,
    // perhaps of another market, are not its own.
    const auto slot = m_ideasSlots.find(appID);
    const std::int64_t run = slot == m_ideasSlots.end() ? 0 : slot->second.run;
    auto work = [runtime = m_runtime, ideas = std::move(ideas), market] {
        std::map<std::string, IdeaEstimate> read;
        for (const auto& idea : ideas) {
            try {
                const auto stored = runtime->core().db().popularityEstimate(idea.text, market.store,
                                                                            market.country);
                if (stored) read[idea.id()] = IdeaEstimate::done(*stored);
            } catch (...) {
                // That idea waits for an estimate of its own.
            }
        }
        return read;
    };
    const auto read = co_await onWorker(this, work);
    // Nothing stored: observers hear nothing.
    if (!read || read->empty()) co_return;
    const auto current = m_ideasSlots.find(appID);
    if ((current == m_ideasSlots.end() ? 0 : current->second.run) != run) co_return;
    editIdeas(appID, [&](IdeasSlot& slot) {
        for (const auto& [key, estimate] : *read)
            slot.estimates[key] = estimate;
    });
}

QCoro::Task<> AppModel::estimateIdea(WordIdea idea, Market market, std::int64_t appID)
{
    if (!m_runtime) co_return;
    SearchService* search = ideaSearch();
    if (search == nullptr) co_return;
    const std::string key = idea.id();
    // Only a measured idea without the store's own figure is estimated.
    const auto measured = [&]() -> const IdeasSlot* {
        const auto slot = m_ideasSlots.find(appID);
        if (slot == m_ideasSlots.end()) return nullptr;
        const auto check = slot->second.checks.find(key);
        if (check == slot->second.checks.end() || check->second.isUnavailable()) return nullptr;
        const auto shown = figure(idea, slot->second, market.store);
        if (shown && !shown->isEstimate()) return nullptr;
        return &slot->second;
    };
    if (measured() == nullptr) co_return;

    auto readToday = [runtime = m_runtime] {
        auto& core = runtime->core();
        return std::make_pair(core.today(), core.sleeper().now());
    };
    const auto clock = co_await onWorker(this, readToday);
    if (!clock) co_return;
    const auto [today, now] = *clock;
    const IdeasSlot* slot = measured();
    if (slot == nullptr) co_return;
    std::optional<IdeaEstimate> previous;
    if (const auto entry = slot->estimates.find(key); entry != slot->estimates.end()) {
        previous = entry->second;
        // A fresh estimate stays: estimates are worth a week.
        if (previous->kind == IdeaEstimate::Kind::done && previous->estimate->isFresh(today))
            co_return;
    }
    const std::int64_t run = slot->run;
    editIdeas(appID, [&](IdeasSlot& slot) { slot.estimates[key] = IdeaEstimate::estimating(); });

    auto work = [runtime = m_runtime, search, text = idea.text, market, today,
                 now]() -> std::optional<PopularityEstimate> {
        auto& db = runtime->core().db();
        try {
            SuggestionBook book(&db, *search, market, today, now);
            return PopularityEstimates::estimate(text, book, db, today, now,
                                                 FetchScope::userAction());
        } catch (...) {
            return std::nullopt;
        }
    };
    const auto estimate = co_await onWorker(this, work);
    if (!estimate) co_return;

    // The slot may have been searched again, moved to another market or lost the idea meanwhile.
    const auto current = m_ideasSlots.find(appID);
    if (current == m_ideasSlots.end() || current->second.run != run) co_return;
    if (!current->second.market || marketKey(*current->second.market) != marketKey(market))
        co_return;
    const auto& ideas = current->second.ideas;
    if (std::none_of(ideas.begin(), ideas.end(),
                     [&](const WordIdea& listed) { return listed.id() == key; }))
        co_return;
    editIdeas(appID, [&](IdeasSlot& slot) {
        if (*estimate)
            slot.estimates[key] = IdeaEstimate::done(**estimate);
        else if (previous && previous->kind == IdeaEstimate::Kind::done)
            slot.estimates[key] = *previous;
        else
            slot.estimates[key] = IdeaEstimate::unanswered();
    });
}

std::optional<PopularityFigure> AppModel::figure(const WordIdea& idea, const IdeasSlot& slot,
                                                 Store store)
{
    const std::string key = idea.id();
    std::optional<std::int64_t> apple;
    if (PopularityFigure::applesFigureCounts(store))
        if (const auto found = slot.popularity.find(key); found != slot.popularity.end())
            apple = found->second;
    std::optional<PopularityEstimate> estimate;
    if (const auto found = slot.estimates.find(key);
        found != slot.estimates.end() && found->second.kind == IdeaEstimate::Kind::done)
        estimate = found->second.estimate;
    return PopularityFigure::of(apple, estimate);
}

std::optional<PopularityFigure> AppModel::ideaFigure(const WordIdea& idea) const
{
    return figure(idea, ideasSlot(), m_store);
}

} // namespace tallisk
