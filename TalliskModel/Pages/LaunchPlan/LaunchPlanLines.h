#pragma once

#include "FirstRun/LaunchPlan.h"
#include "Records/Competition.h"
#include "Records/Hue.h"
#include "Records/PopularityFigure.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// One meter of a keyword row: popularity or difficulty, 0 to 100.
struct LaunchDorrel {
    int value = 0;                   // always 0 to 100
    double fraction = 0;             // where the marker sits, 0 to 1
    std::string figure;              // as shown: "~42" for an estimate
    std::optional<std::string> word; // the difficulty level; none for popularity
    std::string help;
    Hue hue = Hue::signal;

    bool operator==(const LaunchDorrel&) const = default;
};

// One row of the launch plan's keyword table, its texts chosen.
struct LaunchKeywordLine {
    std::int64_t id = 0; // the phrase id
    std::string keyword;
    std::string country; // the country's name, never its code
    std::optional<LaunchDorrel> popularity;
    std::optional<LaunchDorrel> difficulty;
    std::string small;
    std::optional<std::string> smallHelp; // none while the ratings are not read
    std::vector<std::string> smallIDs;    // at most 3
    bool smallKnown = false;

    bool operator==(const LaunchKeywordLine&) const = default;
};

// One step of the launch track, its texts chosen.
struct LaunchStepLine {
    enum class Action { edit, findMore, writeListing, linkIt };

    LaunchStep::Kind kind = LaunchStep::Kind::whatItDoes;
    int number = 1; // from 1, in track order
    std::string title;
    std::string detail;
    LaunchStep::State state = LaunchStep::State::toDo;
    std::string stateWord;
    Action action = Action::edit;
    std::string actionTitle;
    bool primary = false; // the first step not done

    bool operator==(const LaunchStepLine&) const = default;
};

// "edit", "findMore", "writeListing", "linkIt".
std::string_view rawValue(LaunchStepLine::Action action);
std::optional<LaunchStepLine::Action> launchStepAction(std::string_view raw);

// The words of the launch plan page, made from its read model in the interface language. Pure:
// no database, no clock, callable from any thread.
namespace LaunchPlanLines {

struct Words {
    std::string title;
    std::string detail;
    LaunchStepLine::Action action;
    std::string actionTitle;
};

std::string header(const LaunchPlanModel& model);
std::vector<LaunchStepLine> steps(const LaunchPlanModel& model);
// Only the step's kind is read.
Words words(const LaunchStep& step, const LaunchPlanModel& model);
std::vector<LaunchKeywordLine> keywords(const LaunchPlanModel& model);
LaunchDorrel popularity(const PopularityFigure& figure);
LaunchDorrel difficulty(const Competition& competition);

} // namespace LaunchPlanLines

} // namespace tallisk
