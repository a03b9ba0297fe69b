#pragma once

#include "KeywordCells/DrawnCell.h"
#include "Records/Competition.h"
#include "Records/ObservationStatus.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// The cells of a keyword wherever a list of keywords shows them, drawn the same way everywhere.
// Each is a plain value that gives its drawing; a table paints it, a page shows it in a
// `CellView`. Numbers are plain digits, without grouping.

// Today's position: "#7" in the numeral face (signal blue in the top ten), "Not in top" and the
// depth the search covered, the term the store searched instead in amber with its arrow, "Being
// checked" for a doubtful reading, "Not measured" otherwise.
struct PositionCell {
    std::optional<ObservationStatus> status;
    // How many results the store's search covers: the depth quoted when the app is not found.
    std::int64_t depth = 0;

    DrawnCell drawn() const;
};

// The change over seven days: a dash without a figure, "=" for none, "+4" with a rising trend in
// the gain colour, "-4" with a falling one in the loss colour.
struct ChangeCell {
    std::optional<std::int64_t> change;

    DrawnCell drawn() const;
};

// A popularity figure from 0 to 100 with its meter, or a dash when none is known.
struct PopularityCell {
    std::optional<std::int64_t> popularity;

    DrawnCell drawn() const;
};

// The colour of a competition level wherever its figure or word shows: gain for low, ink for
// medium, amber for high, loss for very high.
Tone competitionTone(Competition::Level level);

// How hard a keyword is to rank for: the score out of 100, two spaces and the level's word, both
// in the level's colour (the stored level, not one worked out again from the score), on one line.
struct DifficultyCell {
    Competition competition;

    DrawnCell drawn() const;
};

// The small note icon beside a keyword that has a note; the note is its help.
struct NoteMark {
    std::string note;

    DrawnCell drawn() const;
};

} // namespace tallisk
