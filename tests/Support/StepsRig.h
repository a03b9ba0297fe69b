#pragma once

#include "Agent/Runtime.h"
#include "Work/Worker.h"
#include "Work/PageContext.h"
#include "FirstRun/OnboardingProgress.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/OnboardingStep.h"
#include "Records/TrackedApp.h"
#include "StoreAccess/Search/SearchService.h"
#include "StoreAccess/StoreHosts.h"
#include "Storage/TalliskDatabase.h"

#include "Model/Support/EventPump.h"
#include "Model/Support/FakeOnboardingOwner.h"
#include "Model/Support/LoopbackModelWorld.h"
#include "Model/Support/VirtualModelClock.h"
#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The first-run steps over a real core: the model's tests and the window's whole first run share
// these. Only the model and window tests include this header: it needs the window model.
namespace tallisk::testing {

// The store the steps search: scripted searches and lookups, and suggestions by prefix. One
// search term may be held until the test lets it go. Any thread may call it.
class StepStore final : public SearchService {
public:
    ScriptedSearchService scripted;

    void suggest(const std::string& prefix, std::vector<std::string> terms)
    {
        const std::lock_guard lock(m_mutex);
        m_suggestions[prefix] = std::move(terms);
    }
    // The next search of `term` waits until the promise is set, or the search is stopped.
    std::promise<void>& hold(const std::string& term)
    {
        scripted.setOnSearch(
            [gate = m_gate.get_future().share(), term](const auto& call, std::stop_token stop) {
                if (call.term != term) return;
                while (!stop.stop_requested() &&
                       gate.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
                }
            });
        return m_gate;
    }
    std::vector<std::string> searched() const
    {
        std::vector<std::string> terms;
        for (const auto& call : scripted.calls())
            terms.push_back(call.term);
        return terms;
    }
    std::size_t suggestionAsks() const
    {
        const std::lock_guard lock(m_mutex);
        return m_asks;
    }

    SearchResult search(std::string_view term, const Market& market,
                        const FetchScope& scope) override
    {
        EXPECT_TRUE(scope.interactive) << term;
        return scripted.search(term, market, scope);
    }
    std::optional<std::vector<std::optional<std::string>>>
    webTop(std::string_view, std::string_view, const FetchScope&) override
    {
        return std::nullopt;
    }
    std::map<std::string, LookupReading> lookupApps(const std::vector<std::string>& ids,
                                                    std::string_view country,
                                                    const FetchScope& scope) override
    {
        return scripted.lookupApps(ids, country, scope);
    }
    std::optional<std::vector<std::string>> suggestions(std::string_view prefix, const Market&,
                                                        const FetchScope&) override
    {
        const std::lock_guard lock(m_mutex);
        ++m_asks;
        const auto found = m_suggestions.find(std::string(prefix));
        if (found == m_suggestions.end()) return std::nullopt;
        return found->second;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<std::string>> m_suggestions;
    std::size_t m_asks = 0;
    std::promise<void> m_gate;
};

// The model's runtime over a real core in a temporary folder, whose keyword and competitor
// searches go to the step store. App searches, adds, listings and the measurement go to the
// loopback store of the core.
class StepRuntime final : public PageContext {
public:
    StepRuntime(std::shared_ptr<LoopbackModelCore> parts, std::shared_ptr<StepStore> store)
        : m_parts(std::move(parts)), m_store(std::move(store))
    {
    }
    Calendar calendar() const override { return Calendar::utc(); }
    Runtime& core() override { return *m_parts->core; }
    SearchService& ideaSearch() override { return *m_store; }
    std::optional<LaunchAgent::Schedule> installedSchedule() const override { return schedule; }
    HealthMarks* marks() override { return &m_parts->marks; }

    std::optional<LaunchAgent::Schedule> schedule;

private:
    std::shared_ptr<LoopbackModelCore> m_parts;
    std::shared_ptr<StepStore> m_store;
};

// What the steps run over: the core with its loopback store, the step store and a virtual clock
// for the model, and the ways to wait on them.
struct StepWorld {
    std::shared_ptr<LoopbackModelCore> parts = std::make_shared<LoopbackModelCore>();
    std::shared_ptr<StepStore> store = std::make_shared<StepStore>();
    std::shared_ptr<VirtualModelClock> clock = std::make_shared<VirtualModelClock>();
    std::shared_ptr<StepRuntime> data;

    StepWorld()
    {
        parts->open();
        data = std::make_shared<StepRuntime>(parts, store);
    }
    StepWorld(const StepWorld&) = delete;
    StepWorld& operator=(const StepWorld&) = delete;

    // Whatever uses the world is gone by now (it belongs to the rig over it); the model's pending
    // waits, the work still on a worker and the resumptions posted back are run out, so that no
    // coroutine is left suspended past the test.
    ~StepWorld()
    {
        for (int round = 0; round < 4; ++round) {
            clock->advance(std::chrono::hours(24 * 365));
            workPool().waitForDone();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        }
    }

    TalliskDatabase& db() { return parts->core->db(); }
    Day today() const { return Day::of(clock->now(), Calendar::utc()); }

    template <typename Done> bool runUntil(Done done) { return testing::pumpUntil(done); }
    void settle() { testing::settleWorkers(); }
    // Moves the virtual time on once the model waits on it.
    void pass(std::chrono::milliseconds time)
    {
        ASSERT_TRUE(runUntil([&] { return clock->pendingWaits() > 0; }));
        clock->advance(time);
        settle();
    }

    TrackedApp track(Store store, std::string_view storeID, std::string_view name,
                     bool isMine = true)
    {
        return RunScenario(db()).app(store, storeID, name, isMine);
    }
    // The loopback store's App Store lookup of one app, in the United States.
    void answerLookup(const std::string& id, const std::string& name)
    {
        parts->server.on(
            "GET", std::string(StoreHosts::kITunesLookup), modelLookupTarget(id),
            LoopbackServer::Answer::text(modelLookupAnswer({modelLookupRecord(id, name)})));
    }
    // "storeID country keyword" of every tracking, sorted.
    std::vector<std::string> trackedTexts()
    {
        std::vector<std::string> texts;
        for (const auto& row : db().trackings())
            texts.push_back(row.app.storeID + " " + row.phrase.market.country + " " +
                            row.phrase.text);
        std::sort(texts.begin(), texts.end());
        return texts;
    }
};

// A first-run model at one step, over the step world and a fake owner. The computer's region is
// France, so the countries are France then the United States.
struct StepsRig : StepWorld {
    std::shared_ptr<FakeOnboardingOwner> owner = std::make_shared<FakeOnboardingOwner>();
    std::unique_ptr<OnboardingModel> model;

    StepsRig()
    {
        owner->data = data;
        owner->waits = clock;
        model = std::make_unique<OnboardingModel>(owner, "fr");
    }
    // The model goes first, so that work ending now resumes nothing.
    ~StepsRig() { model.reset(); }

    // Opens the window at `step`, as a user coming back to it would.
    void openAt(OnboardingStep step)
    {
        db().setSetting(OnboardingRecord::key, OnboardingProgress::at(step).stored());
        QCoro::waitFor(model->noteData());
        QCoro::waitFor(model->appeared());
    }
};

} // namespace tallisk::testing
