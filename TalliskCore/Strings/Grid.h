#pragma once

#include "Strings/Keywords.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>

namespace tallisk::Strings::Grid {

// The keyword-by-country grid of today's ranks: title, counts, hover help and legend.
inline constexpr Text title{"Ranks by Keyword and Country", "Positions par mot et par pays"};
inline constexpr const Text& keyword = Keywords::keyword;
// Hover help of an empty cell.
inline constexpr Text notTrackedInCountry{"not tracked in this country", "pas suivi dans ce pays"};

// Legend.
inline constexpr Text notTrackedHere{"not tracked here", "pas suivi ici"};
inline constexpr Text storeCorrects{"the store corrects the typed word",
                                    "le store corrige le mot tapé"};
inline constexpr Text paleProvisional{"pale: provisional", "pâle : provisoire"};
inline constexpr Text noMeasureHover{"no measurement, hover for why",
                                     "pas de mesure, raison au survol"};

// "24 keywords · 3 countries": the cells of all rows, then the country columns.
std::string detail(std::int64_t keywords, std::int64_t countries);
// Appended directly after a provisional reading's explanation; `searches` made so far today.
std::string provisional(std::int64_t searches);
// Legend of a cell not ranked within the store's search-result cap.
std::string notInFirst(std::int64_t cap);

} // namespace tallisk::Strings::Grid
