#pragma once

#include "Records/Market.h"
#include "Records/TrackedApp.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Support/RunKit.h"
#include "Support/StoreAnswers.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallisk::testing {

// A world where Measure Now is under way when the test wants it: an own app tracked on three
// keywords today, and a store on 127.0.0.1 that answers the first search of them at once and
// holds every later one for a minute, so that a quit comes while a search is under way.
class HeldSearchStore {
public:
    explicit HeldSearchStore(LoopbackModelWorld& world)
        : m_world(world), m_today(world.parts->core->today())
    {
        RunScenario scenario(world.db());
        m_app = scenario.ownApp(Store::appStore, "123", "Notes");
        for (const auto& term : terms()) {
            scenario.track(m_app, scenario.phrase(term, Market::appStore("us", "en")), m_today);
            world.server.on("GET", "search.itunes.apple.com", nativeSearchTarget(term),
                            LoopbackServer::Answer::text(nativeSearchAnswer(term, {"11", "123"})));
        }
        auto answered = std::make_shared<std::atomic<int>>(0);
        world.server.setGate([answered](const LoopbackServer::Request& request)
                                 -> std::optional<LoopbackServer::Answer> {
            if (!ofOurTerms(request) || answered->fetch_add(1) == 0) return std::nullopt;
            LoopbackServer::Answer held;
            held.stall = std::chrono::minutes(1);
            return held;
        });
    }

    const TrackedApp& app() const { return m_app; }
    Day today() const { return m_today; }

    // The first search answered and written, the second one held.
    bool searchHeld() const
    {
        std::size_t searches = 0;
        for (const auto& request : m_world.server.requests())
            if (ofOurTerms(request)) ++searches;
        return searches >= 2 && !m_world.db().observations(m_today).empty();
    }

private:
    static const std::vector<std::string>& terms()
    {
        static const std::vector<std::string> kTerms{"notes", "lists", "tasks"};
        return kTerms;
    }
    static bool ofOurTerms(const LoopbackServer::Request& request)
    {
        if (request.path != kNativeSearchPath) return false;
        for (const auto& term : terms())
            if (request.target == nativeSearchTarget(term)) return true;
        return false;
    }

    LoopbackModelWorld& m_world;
    Day m_today;
    TrackedApp m_app;
};

} // namespace tallisk::testing
