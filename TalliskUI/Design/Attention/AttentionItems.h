#pragma once

#include "Glyphs/Ph.h"
#include "Records/Hue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

struct Alert;
struct ExperimentProgress;
struct TodayModel;

// One entry of the "To Watch" list: what to draw (glyph, colour, a sentence cut into plain and
// strong runs, a second line, a "New" tag) and what opening it shows: a keyword's page, or the
// name-watch page of an app that shows up on the user's name. An item with neither opens nothing.
struct AttentionItem {
    struct Run {
        std::string text;
        bool strong = false;
        bool operator==(const Run&) const = default;
    };

    std::string id; // stable within one list
    Ph glyph = Ph::warning;
    Hue hue = Hue::loss;
    std::string title;
    std::string detail; // may be empty
    std::optional<std::int64_t> phraseID;
    std::optional<std::string> nameWatch; // only when there is no phraseID
    bool isNew = false;                   // from an alert raised on the model's own day
    // The title without the quotation marks of its emphasis; neighbours differ in `strong`.
    std::vector<Run> runs;

    bool operator==(const AttentionItem&) const = default;
};

// Turns one app's day into the to-watch list. Pure: nothing here reads the database or the clock.
namespace AttentionItems {

// The id of the app's tracked phrase for a keyword in a country (the code as the model stores
// it); none when the app does not track it.
using KeywordLookup =
    std::function<std::optional<std::int64_t>(std::string_view phrase, std::string_view country)>;

// Alerts (urgent first, then the day's own, then in the model's order), then overtakes,
// corrections and experiments in the model's order, then yesterday's failed measurements.
std::vector<AttentionItem> items(const TodayModel& model, const KeywordLookup& keyword);

// Cuts a sentence into runs: the words between “ and ” or « and » are strong (without their marks
// and the blanks just inside them), and so is every occurrence of one of `names` outside them.
std::vector<AttentionItem::Run> emphasised(std::string_view text,
                                           const std::vector<std::string>& names);

// The competitor's name in a competitor-change alert message: what stands before " changed " (or
// " a changé "), after the last " · "; none when there is no such marker or nothing before it.
std::optional<std::string> rivalName(std::string_view message);

// The second line of an alert's item: the health texts' wording first, else the kind's own.
std::string alertDetail(const Alert& alert);

// When the experiment's verdict falls, and how its phrases moved so far.
std::string experimentDetail(const ExperimentProgress& progress);

} // namespace AttentionItems

} // namespace tallisk
