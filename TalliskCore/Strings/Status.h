#pragma once

#include "Records/ObservationStatus.h"
#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk::Strings::Status {

// One reading (a keyword measured in one market on one day) in words: the sentence that explains
// it, and the words of the position cells of exported tables. Numbers in plain digits; ranks with
// their ordinal suffix.

// Plain texts.
inline constexpr Text suspectOrder{
    "suspect measurement: a different order from the store’s website",
    "mesure douteuse : ordre différent du site du store"};
inline constexpr Text suspectCheck{"suspect measurement: a check failed",
                                   "mesure douteuse : un contrôle a échoué"};
// No reading yet for the day.
inline constexpr Text measuring{"measuring", "mesure en cours"};
// Appended after the explanation of yesterday's reading while today's is being measured.
inline constexpr Text yesterdayToday{" (yesterday; today in progress)",
                                     " (hier ; aujourd'hui en cours)"};
// Export cells.
inline constexpr Text suspect{"suspect", "douteux"};
inline constexpr Text none{"no measurement", "pas de mesure"};
inline constexpr Text inProgress{"measuring", "en cours"};

// "12th (from 9 to 14 depending on the search)"; `to` is a number or moreThan.
std::string measured(std::int64_t rank, std::int64_t from, std::string_view to);
std::string moreThan(std::int64_t n);
// Reads as the grid's legend words a cell not ranked.
std::string notRanked(std::int64_t cap);
std::string corrected(std::string_view term);
// Follows `corrected` directly: "; your app is 4th there".
std::string correctedRank(std::int64_t rank);
std::string noMeasurement(std::string_view reason);
// Export cell of a corrected reading.
std::string correctedTo(std::string_view term);

// The sentence that explains a reading; none is a day not yet measured. `cap` is the searched depth
// of the reading's store.
std::string explanation(const std::optional<ObservationStatus>& status, std::int64_t cap);

} // namespace tallisk::Strings::Status
