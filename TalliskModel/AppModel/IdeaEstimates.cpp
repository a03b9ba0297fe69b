/*
 * Reads and estimates popularity figures for word ideas by handing the work to the ideas actions
 * in the page work. Looking up a figure needs no task: it is worked out at once from an idea, a
 * slot and a store.
 */
#include "AppModel/AppModel.h"

#include "AppModel/PageWork.h"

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
    return m_work->ideas.readIdeaEstimates(std::move(ideas), std::move(market), appID);
}

QCoro::Task<> AppModel::estimateIdea(WordIdea idea, Market market, std::int64_t appID)
{
    return m_work->ideas.estimateIdea(std::move(idea), std::move(market), appID);
}

std::optional<PopularityFigure> AppModel::figure(const WordIdea& idea, const IdeasSlot& slot,
                                                 Store store)
{
    return IdeasActions::figure(idea, slot, store);
}

std::optional<PopularityFigure> AppModel::ideaFigure(const WordIdea& idea) const
{
    // Uses the slot of the app on screen, which is the shared empty slot when no saved app is
    // shown, and the model's current store.
    return figure(idea, ideasSlot(), m_store);
}

} // namespace tallisk
