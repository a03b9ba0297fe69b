#pragma once

#include "Pages/Ideas/IdeasSlot.h"
#include "Records/Market.h"
#include "Records/PopularityFigure.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"
#include "Work/ActionOutcome.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tallisk {

class PageContext;
class SearchService;

// What the keyword-ideas page's work reaches of the window model, which keeps one slot per tracked
// app and tells the screens of every change of a slot.
class IdeasOwner {
public:
    virtual ~IdeasOwner() = default;
    // None while the database could not be opened.
    virtual std::shared_ptr<PageContext> context() const = 0;
    // The store search ideas are found and checked with; none without a context.
    virtual SearchService* search() const = 0;
    virtual std::optional<TrackedApp> appOnScreen() const = 0;
    // The market the shown slot searches; none without an app on screen.
    virtual std::optional<Market> ideaMarket() const = 0;
    // The slot of the app on screen, and every slot by app id.
    virtual const IdeasSlot& shownSlot() const = 0;
    virtual const std::map<std::int64_t, IdeasSlot>& slots() const = 0;
    // Applies `change` to the slot of `appID` (made with the defaults first): one notification.
    virtual void editIdeas(std::int64_t appID, const std::function<void(IdeasSlot&)>& change) = 0;
    // Files the phrase under the meaning and tracks it, as the window model's own Track does.
    virtual QCoro::Task<ActionOutcome> track(TrackedApp app, std::string meaning,
                                             std::string country, std::string language,
                                             std::string phrase) = 0;
    virtual void show(std::string message) = 0;
    virtual void fail(std::string message) = 0;
};

// The keyword-ideas page's work: finding the store's suggestions for a seed, measuring each idea,
// estimating its popularity and following it. Store and database work runs on a worker; a result
// whose slot `run` has moved on writes nothing, and nothing lands once this object is gone. It
// lives on the main thread, owned by the window model.
class IdeasActions final : public QObject {
public:
    explicit IdeasActions(IdeasOwner& owner, QObject* parent = nullptr);

    // Finds the store's suggestions for the shown slot's seed, then measures them all.
    QCoro::Task<> findIdeas();
    // Measures, one after the other, every idea of the slot not measured yet.
    QCoro::Task<> checkAllIdeas(std::int64_t appID);
    // One store search of the idea, then its popularity estimate.
    QCoro::Task<> checkIdea(WordIdea idea, std::int64_t appID);
    // Adds the idea to the daily measurement of the app on screen, reporting like a lone action.
    QCoro::Task<> followIdea(WordIdea idea);
    // Takes the estimates already stored for the ideas into the slot of `appID`.
    QCoro::Task<> readIdeaEstimates(std::vector<WordIdea> ideas, Market market, std::int64_t appID);
    // Estimates the popularity of a measured idea without a store-ads figure or a fresh estimate.
    QCoro::Task<> estimateIdea(WordIdea idea, Market market, std::int64_t appID);
    // The store-ads figure (iPhone and iPad only) over the estimate; none while neither is known.
    static std::optional<PopularityFigure> figure(const WordIdea& idea, const IdeasSlot& slot,
                                                  Store store);

private:
    IdeasOwner& m_owner;
};

} // namespace tallisk
