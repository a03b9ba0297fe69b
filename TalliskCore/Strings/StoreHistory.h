#pragma once

#include "Strings/Text.h"

namespace tallisk::Strings::StoreHistory {

// The traffic page: the store traffic that the history import gathered and the listing changes
// read from archived captures of the store page.

// Column titles of the month table, also those of the exported table.
inline constexpr Text month{"Month", "Mois"};
inline constexpr Text searchImpressions{"Search Impressions", "Vues en recherche"};
inline constexpr Text pageViews{"Page Views", "Pages vues"};
inline constexpr Text firstDownloads{"First Downloads", "Premiers téléchargements"};
inline constexpr Text visitors{"Visitors", "Visiteurs"};
inline constexpr Text acquisitions{"Installs", "Installations"};
// A listing change: the value before and after it.
inline constexpr Text before{"Before", "Avant"};
inline constexpr Text after{"After", "Après"};

} // namespace tallisk::Strings::StoreHistory
