#pragma once

#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/Hue.h"
#include "Records/NicheFinder.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// The short lines of the niche page that say where a reading stands: its progress, how it ended,
// when the shown niche was last read, and the note under the map when nothing lies in the open
// ground. Pure functions of their arguments.
namespace NicheStatus {

struct Line {
    std::string text;
    Hue hue = Hue::graphite; // graphite informs; loss stops the reading for now

    bool blocking() const { return hue == Hue::loss; }
    bool operator==(const Line&) const = default;
};

struct Progress {
    std::string phase;   // with the step under way
    std::string count;   // done of total
    double fraction = 0; // 0 to 1

    bool operator==(const Progress&) const = default;
};

Progress progress(const NicheFinder::Progress& progress);
// `session`: how the last reading started from the page ended. A failure wins over everything;
// a running reading says nothing more; then the session's ending; then what the shown run
// itself recorded, when it is unfinished.
std::optional<Line> ending(std::optional<NicheFinder::Ending> session,
                           const std::optional<std::string>& failure,
                           const std::optional<NicheFinder::Run>& run, bool running, Day today);
// "Read today at 09:05: 120 apps, 48 searches measured in about 4 minutes." and its kin.
std::optional<std::string> lastReading(const std::optional<NicheFinder::Run>& run, Day today,
                                       const Calendar& calendar);
// Under the map: that no search is an opening, or the best of the rest when none of the openings
// lies in the open ground. None while a reading runs or before anything is measured.
std::optional<std::string> openGroundNote(const std::vector<NicheFinder::Phrase>& phrases,
                                          bool running);

} // namespace NicheStatus

// The lists of the niche page's country and category pickers for what the user typed.
namespace NichePickers {

struct Category {
    int id = 0; // the chart genre
    std::string name;
    bool indented = false; // a kind of game, under its parent

    bool operator==(const Category&) const = default;
};

// The codes whose code, a word of whose name or whose whole name starts with the trimmed text,
// ignoring case and diacritics, in the fixed order of the offered countries; all for no text.
std::vector<std::string> countries(std::string_view matching);
// The top categories by name, each followed by its kinds by name; for a text, those whose name
// holds it anywhere, ignoring case and diacritics.
std::vector<Category> categories(std::string_view matching);

} // namespace NichePickers

} // namespace tallisk
