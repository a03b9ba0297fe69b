/*
 * Supplies the window model with page models that mostly do nothing but write into one shared
 * record. The factory notes each model it makes and stores the callbacks it is given, and the
 * proposer and reviews fakes append the apps they are told about to that same record. The niche
 * and onboarding pages are the exceptions, since real models are built for them.
 */
#pragma once

#include "AppModel/AppModelOnboardingOwner.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "Pages/Keyword/KeywordNotesModel.h"
#include "Pages/LocalWords/LocalWordsModel.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Pages/Niche/NicheModel.h"
#include "AppModel/PageModels.h"
#include "Pages/Proposer/ProposerModel.h"
#include "Pages/Reviews/ReviewsModel.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Storage/TalliskDatabase.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tallisk::testing {

// Page models that record what the window model tells them, and keep the callbacks it hands over
// so that a test can call them, also after the window model is gone.
struct PageModelRecord {
    // An entry without a value means that the call came with no app, so the list's length still
    // equals the number of calls.
    std::vector<std::optional<TrackedApp>> proposerEntered;
    std::vector<std::optional<TrackedApp>> reviewsLeft;
    std::vector<TrackedApp> reviewsLoaded; // the holders whose reviews were loaded
    PageModelFactory::Report proposerFail;
    PageModelFactory::Report reviewsNotify;
    PageModelFactory::Scope nextStepsScope;
    int made = 0; // page models made, of any kind
};

class FakePageModelFactory final : public PageModelFactory {
public:
    // Shared with the proposer and reviews models made here: a test that keeps its own copy of
    // this pointer can read it after the factory and the models are gone.
    std::shared_ptr<PageModelRecord> record = std::make_shared<PageModelRecord>();

    std::unique_ptr<ProposerModel> makeProposer(RuntimeSource, Report fail) override
    {
        // Only the latest callback is kept: making a second proposer replaces the first one's.
        record->proposerFail = std::move(fail);
        return make<Proposer>();
    }
    std::unique_ptr<NextStepsModel> makeNextSteps(Scope scope, std::shared_ptr<PageContext>,
                                                  std::shared_ptr<ModelClock>) override
    {
        record->nextStepsScope = std::move(scope);
        return make<Plain<NextStepsModel>>();
    }
    std::unique_ptr<KeywordNotesModel> makeNotes(RuntimeSource) override
    {
        return make<Plain<KeywordNotesModel>>();
    }
    // Over an empty database of its own, so that the page's load reads nothing saved.
    std::unique_ptr<NicheModel> makeNiche(std::shared_ptr<PageContext>) override
    {
        // Counted by hand because this model is not built through make().
        ++record->made;
        auto db = std::make_shared<TalliskDatabase>(TalliskDatabase::inMemory());
        NicheModel::Services services;
        services.db = db.get();
        // `db` is a plain pointer into the database that `keep` shares ownership of, so the two
        // have to be set from the same object.
        services.keep = db;
        services.now = [] { return std::chrono::system_clock::now(); };
        // The day comes from the system clock and the current calendar, not from a virtual clock.
        services.today = [] {
            return Day::of(std::chrono::system_clock::now(), Calendar::current());
        };
        return std::make_unique<NicheModel>(std::move(services), "us");
    }
    std::unique_ptr<OnboardingModel> makeOnboarding(AppModel& owner) override
    {
        ++record->made;
        // Builds the real onboarding model over the window model, so its behaviour is exercised
        // and only the count is recorded.
        return makeOnboardingModel(owner);
    }
    std::unique_ptr<ReviewsModel> makeReviews(RuntimeSource, Report notify) override
    {
        record->reviewsNotify = std::move(notify);
        return make<Reviews>();
    }

private:
    // Adds nothing to the interface. It accepts the record and ignores it only because make()
    // passes one to every constructor.
    template <typename Interface> struct Plain final : Interface {
        explicit Plain(std::shared_ptr<PageModelRecord>) {}
    };
    struct Proposer final : ProposerModel {
        // Inside the parentheses `record` is the parameter, outside it is the member, so the
        // pointer is moved from the argument into the model.
        explicit Proposer(std::shared_ptr<PageModelRecord> record) : record(std::move(record)) {}
        void enter(const std::optional<TrackedApp>& app) override
        {
            record->proposerEntered.push_back(app);
        }
        std::shared_ptr<PageModelRecord> record;
    };
    struct Reviews final : ReviewsModel {
        explicit Reviews(std::shared_ptr<PageModelRecord> record) : record(std::move(record)) {}
        void leave(const std::optional<TrackedApp>& holder) override
        {
            record->reviewsLeft.push_back(holder);
        }
        // Takes the holder by value, so the coroutine owns it, and finishes without suspending:
        // the entry is in the record as soon as load() returns.
        QCoro::Task<> load(TrackedApp holder) override
        {
            record->reviewsLoaded.push_back(std::move(holder));
            co_return;
        }
        std::shared_ptr<PageModelRecord> record;
    };

    // Counts the model and gives it the shared record, so `Model` has to be constructible from
    // that pointer alone.
    template <typename Model> std::unique_ptr<Model> make()
    {
        ++record->made;
        return std::make_unique<Model>(record);
    }
};

// A local-words sheet opened for a set of apps.
class FakeLocalWords final : public LocalWordsModel {
public:
    // Passes default-made services and no second value to the base, so only the scope differs
    // between instances.
    explicit FakeLocalWords(std::optional<std::set<std::int64_t>> scope)
        : LocalWordsModel(LocalWordsModel::Services{}, std::nullopt, std::move(scope))
    {
    }
};

} // namespace tallisk::testing
