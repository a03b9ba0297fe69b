#pragma once

#include "Niches/Ideas.h"
#include "Records/Market.h"
#include "Records/PopularityEstimate.h"
#include "Records/TrackedApp.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

// Where the keyword-ideas search of an app stands.
enum class IdeasState { idle, searching, unavailable, found };

// The progress of measuring every idea of a search: `done` of `total` measured.
struct IdeasProgress {
    std::int64_t done = 0;
    std::int64_t total = 0;
    // The 1-based number of the idea being measured, never past the total.
    std::int64_t current() const { return std::min(done + 1, total); }
    bool operator==(const IdeasProgress&) const = default;
};

// The popularity estimate of one idea: known, being worked out, or asked without an answer.
struct IdeaEstimate {
    enum class Kind { done, estimating, unanswered };
    Kind kind = Kind::unanswered;
    std::optional<PopularityEstimate> estimate; // with Kind::done only

    static IdeaEstimate done(PopularityEstimate estimate) { return {Kind::done, estimate}; }
    static IdeaEstimate estimating() { return {Kind::estimating, std::nullopt}; }
    static IdeaEstimate unanswered() { return {Kind::unanswered, std::nullopt}; }
    bool operator==(const IdeaEstimate&) const = default;
};

// The keyword-ideas working state of one tracked app: what the user typed, what the store
// suggested and what was measured of each idea. Maps and sets are keyed by the idea key
// (`WordIdea::id`). `run` counts the searches started; work started under an older run writes
// nothing.
struct IdeasSlot {
    std::string seed;    // as typed, not trimmed
    std::string country; // the chosen code; empty when none is chosen
    std::optional<TrackedApp> app;
    std::optional<Market> market;
    std::string foundSeed; // the trimmed seed of the last answered search
    std::vector<WordIdea> ideas;
    std::map<std::string, Ideas::Checked> checks;
    std::map<std::string, std::int64_t> popularity; // the store-ads figure of an idea
    std::map<std::string, IdeaEstimate> estimates;
    IdeasState state = IdeasState::idle;
    std::set<std::string> checking;
    std::optional<IdeasProgress> measuringAll;
    std::set<std::string> tracking;
    std::int64_t run = 0;
    bool operator==(const IdeasSlot&) const = default;
};

} // namespace tallisk
