#pragma once

#include "NextSteps/NextStep.h"
#include "NextSteps/StepBuilder.h"
#include "Records/Day.h"
#include "Records/ListingSlot.h"
#include "Records/Market.h"
#include "Records/Tracking.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tallisk {

struct NextStepsContext;

// What a collecting rule found for one keyword in one market. Each rule fills the values it has.
struct StepFinding {
    TrackingRow row;       // its phrase text becomes the step's word
    Market market;         // its country joins the step
    MarketReading reading; // the figures in that country
    std::optional<NextStep::Placement> placement;
    std::optional<ListingDraft> draft;
    std::optional<WeekRanks> week; // near the top ten
    std::vector<double> order;     // competitors ahead, lost ground
    std::optional<std::int64_t> popularity;
    // Store corrections.
    std::string corrected;
    Day since;
    std::optional<ListingSlot> slot; // the live listing's slot holding the typed text
    bool track = false;              // propose tracking the corrected text in that market
};

// One competitor word's record while the competitor-words rule gathers it.
struct CompetitorWordUsage {
    struct App {
        std::string name;
        std::int64_t rank = 0; // its best place where it was seen
        bool operator==(const App&) const = default;
    };
    std::map<std::string, App> apps; // by store id: the apps above the user's that carry the word
    std::set<std::string> keywords;  // the user's keywords whose top results hold it
    std::vector<std::string> countries;
    std::vector<TrackTarget> track;
    std::optional<std::int64_t> popularity;

    bool operator==(const CompetitorWordUsage&) const = default;
};

// How the collecting rules turn their findings into steps: each adds one finding to the builder
// under the step's id, so findings in several countries that amount to one advice make one step.
namespace NextSteps {

// "near|<app>|<keyword key>|<placement key>"; the keyword key is the text composed and lower-cased.
std::string nearID(std::int64_t appID, std::string_view phrase,
                   const NextStep::Placement& placement);
// The step keeps its best (lowest) median and the greatest popularity of its countries.
void addNearTop10(StepBuilder& builder, const NextStepsContext& context,
                  const StepFinding& finding);
// The step keeps the greatest order of its findings.
void addCompetitorsAhead(StepBuilder& builder, const NextStepsContext& context,
                         const StepFinding& finding);
// The id ends with "carried" when the finding has no placement.
void addLostGround(StepBuilder& builder, const NextStepsContext& context,
                   const StepFinding& finding);
// The step keeps the earliest day of the correction and the first slot found; corrections of a
// text the listing holds sort first.
void addStoreCorrection(StepBuilder& builder, const NextStepsContext& context,
                        const StepFinding& finding);

// The step of one competitor word, built directly.
NextStep competitorWordStep(const std::string& word, const CompetitorWordUsage& usage,
                            const NextStepsContext& context);
// Words carried by more apps first, then found in more keywords, then in more countries, then by
// the word.
bool usageBefore(const std::pair<std::string, CompetitorWordUsage>& a,
                 const std::pair<std::string, CompetitorWordUsage>& b);

} // namespace NextSteps

} // namespace tallisk
