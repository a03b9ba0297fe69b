#pragma once

#include "AppModel/PageModules.h"
#include "Competitors/AppCompetitors.h"
#include "Navigation/KeywordFilter.h"
#include "Navigation/Page.h"
#include "Navigation/Product.h"
#include "Navigation/ReadSlot.h"
#include "Pages/Apps/AstroPreview.h"
#include "Pages/Competitors/FollowRun.h"
#include "Pages/Ideas/IdeasSlot.h"
#include "ReadModels/ShownDay.h"
#include "ReadModels/Watchlist.h"
#include "Records/Market.h"
#include "Records/MeasuringProblem.h"
#include "Records/PopularityEstimate.h"
#include "Records/Store.h"
#include "Records/TheirKeywords.h"
#include "Records/TrackedApp.h"
#include "Work/ActionOutcome.h"
#include "Work/Products.h"

#include <cstdint>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tallisk {

class LocalWordsModel;
class PlanAppForm;

// A listing experiment of a product and how its phrases moved since.
struct ProductExperiment {
    Product product;
    ExperimentProgress progress;
};

// The outcome of reading archived listings, with the app it belongs to.
struct ArchiveOutcome {
    std::int64_t appID = 0;
    ActionOutcome outcome;
    bool operator==(const ArchiveOutcome&) const = default;
};

// The web-archive reading under way: the app read and the captures examined of those known (0
// while the total is not known yet).
struct ArchiveReading {
    std::int64_t appID = 0;
    std::int64_t done = 0;
    std::int64_t total = 0;
    bool operator==(const ArchiveReading&) const = default;
};

namespace AppModelState {

// Names for the property table, whose macro arguments cannot hold a comma.
using Products = tallisk::Products;
using OptionalText = std::optional<std::string>;
using OptionalPage = std::optional<Page>;
using OptionalShownDay = std::optional<ShownDay>;
using Experiments = std::vector<ProductExperiment>;
using StoreSet = std::set<Store>;
using IDSet = std::set<std::int64_t>;
using TextSet = std::set<std::string>;
using IDToID = std::map<std::int64_t, std::int64_t>;
using IDToCount = std::map<std::int64_t, int>;
using TextToCount = std::map<std::string, int>;
using MarketsByApp = std::map<std::int64_t, std::map<std::string, Market>>;
using TextByKey = std::map<std::string, std::string>;
using OptionalMeasuringProblem = std::optional<MeasuringProblem>;
using OptionalArchiveOutcome = std::optional<ArchiveOutcome>;
using OptionalArchiveReading = std::optional<ArchiveReading>;
using OptionalOutcome = std::optional<ActionOutcome>;
using OptionalAstroPreview = std::optional<AstroPreview>;
using OptionalFollowRun = std::optional<FollowRun>;
using OptionalTarget = std::optional<TheirKeywords::Target>;
using OptionalProduct = std::optional<Product>;
using LocalWordsSheet = std::shared_ptr<LocalWordsModel>;
// The open plan-an-app sheet's form; none while the sheet is closed.
using PlanSheet = std::shared_ptr<PlanAppForm>;
// The id of the app whose reviews the reviews model holds.
using OptionalID = std::optional<std::int64_t>;
// The keyword-ideas state of each tracked app, by its id; slots are never removed.
using IdeasSlots = std::map<std::int64_t, IdeasSlot>;

} // namespace AppModelState

// A read of the page module list as a property of the table below. The read models are declared
// by their pages' rows: the window model holds them in slots, so only the files that build or show
// one need its definition.
#define TALLISK_PAGE_READ_PROPERTY(X, getter, Model, property, setter, rule)                       \
    X(ReadSlot<Model>, property, setter, std::nullopt, rule)

// The observed properties of the window model, declared once: X(type, name, setter, start value,
// rule). `compared` notifies only when an assignment changes the value; `everyAssignment` is for
// values without a meaningful equality (lists of pairs, model references) and notifies each time.
// Types from the model's later parts join the table as they land.
#define TALLISK_APP_MODEL_PROPERTIES(X)                                                            \
    /* navigation */                                                                               \
    X(AppModelState::Products, products, setProducts, {}, compared)                                \
    X(AppModelState::OptionalText, lastProductID, setLastProductID, std::nullopt, compared)        \
    X(Store, store, setStore, Store::appStore, compared)                                           \
    X(AppModelState::OptionalPage, page, setPage, std::nullopt, compared)                          \
    X(int, keywordDays, setKeywordDays, 30, compared)                                              \
    X(KeywordFilter, keywordFilter, setKeywordFilter, KeywordFilter::all(), compared)              \
    X(AppModelState::OptionalText, keywordCountry, setKeywordCountry, std::nullopt, compared)      \
    X(AppModelState::OptionalShownDay, shownDay, setShownDay, std::nullopt, compared)              \
    X(AppModelState::OptionalText, dailyTime, setDailyTime, std::nullopt, compared)                \
    /* page read models: the reads of the page module list */                                      \
    TALLISK_PAGE_MODULES(TALLISK_PAGE_MODULES_SKIP, TALLISK_PAGE_READ_PROPERTY,                    \
                         TALLISK_PAGE_MODULES_SKIP, X)                                             \
    X(AppModelState::Experiments, experiments, setExperiments, {}, everyAssignment)                \
    /* facts about the user's apps */                                                              \
    X(AppModelState::StoreSet, storeAccounts, setStoreAccounts, {}, compared)                      \
    X(AppModelState::OptionalID, reviewsAppID, setReviewsAppID, std::nullopt, compared)            \
    X(AppModelState::IDSet, unreleased, setUnreleased, {}, compared)                               \
    X(AppCompetitors, appCompetitors, setAppCompetitors, {}, compared)                             \
    X(AppModelState::IDToID, owners, setOwners, {}, compared)                                      \
    X(AppModelState::IDToCount, topTens, setTopTens, {}, compared)                                 \
    X(AppModelState::TextToCount, phraseCounts, setPhraseCounts, {}, compared)                     \
    X(AppModelState::IDToCount, appPhraseCounts, setAppPhraseCounts, {}, compared)                 \
    X(AppModelState::MarketsByApp, trackedMarkets, setTrackedMarkets, {}, compared)                \
    /* messages */                                                                                 \
    X(AppModelState::TextByKey, problems, setProblems, {}, compared)                               \
    X(AppModelState::OptionalText, failure, setFailure, std::nullopt, compared)                    \
    X(AppModelState::OptionalText, notice, setNotice, std::nullopt, compared)                      \
    X(bool, measuring, setMeasuring, false, compared)                                              \
    X(AppModelState::OptionalMeasuringProblem, measuringProblem, setMeasuringProblem,              \
      std::nullopt, compared)                                                                      \
    X(bool, fixingMeasuring, setFixingMeasuring, false, compared)                                  \
    X(bool, offersMove, setOffersMove, false, compared)                                            \
    X(AppModelState::OptionalText, moveMessage, setMoveMessage, std::nullopt, compared)            \
    /* runs of user actions */                                                                     \
    X(AppModelState::TextSet, trackingSteps, setTrackingSteps, {}, compared)                       \
    X(AppModelState::TextSet, followsInFlight, setFollowsInFlight, {}, compared)                   \
    X(AppModelState::TextSet, followedNow, setFollowedNow, {}, compared)                           \
    X(bool, stopsFollowRun, setStopsFollowRun, false, compared)                                    \
    X(AppModelState::OptionalFollowRun, followRunning, setFollowRunning, std::nullopt, compared)   \
    X(AppModelState::OptionalArchiveOutcome, archiveOutcome, setArchiveOutcome, std::nullopt,      \
      compared)                                                                                    \
    X(AppModelState::OptionalArchiveReading, archiveReading, setArchiveReading, std::nullopt,      \
      compared)                                                                                    \
    X(AppModelState::OptionalOutcome, astroOutcome, setAstroOutcome, std::nullopt, compared)       \
    X(AppModelState::OptionalAstroPreview, astroPreview, setAstroPreview, std::nullopt, compared)  \
    X(int, iconsVersion, setIconsVersion, 0, compared)                                             \
    X(int, iconCount, setIconCount, -1, compared) /* -1: not counted yet */                        \
    X(AppModelState::IdeasSlots, ideasSlots, setIdeasSlots, {}, compared)                          \
    /* sheets: open while set */                                                                   \
    X(AppModelState::OptionalTarget, theirKeywords, setTheirKeywords, std::nullopt, compared)      \
    X(AppModelState::OptionalProduct, removalAsked, setRemovalAsked, std::nullopt, compared)       \
    X(AppModelState::LocalWordsSheet, localWords, setLocalWords, nullptr, everyAssignment)         \
    X(AppModelState::PlanSheet, planSheet, setPlanSheet, nullptr, everyAssignment)

// The window model's side of the slot that holds the read model `Model`: a base of the window
// model for each read of the page module list, handing each call to the property the list names.
template <typename Host, typename Model> class HostSlot : public PageSlot<Model> {
public:
    void store(ReadSlot<Model> read) override { host().storeRead(std::move(read)); }
    bool stage(ReadSlot<Model> read) override { return host().stageRead(std::move(read)); }
    void tell() override { host().tellRead(std::type_identity<Model>{}); }
    const ReadSlot<Model>& held() const override
    {
        return host().heldRead(std::type_identity<Model>{});
    }
    void follow(QObject& scope, std::function<void()> told) override
    {
        host().followRead(std::type_identity<Model>{}, scope, std::move(told));
    }

protected:
    ~HostSlot() = default;

private:
    Host& host() { return static_cast<Host&>(*this); }
    const Host& host() const { return static_cast<const Host&>(*this); }
};

} // namespace tallisk
