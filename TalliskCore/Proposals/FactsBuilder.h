#pragma once

#include "Proposals/FactsPack.h"
#include "ReadModels/Fiche.h"
#include "Records/Competition.h"
#include "Records/Day.h"
#include "Records/ObservationStatus.h"
#include "Records/PopularityEstimate.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {
class Connection;
class TalliskDatabase;
} // namespace tallisk

// Gathers what the system measured of an app into the facts sent to the AI service.
namespace tallisk::FactsBuilder {

// Everything measured of the app for one listing language, read from the database on the
// caller's thread (no network): the live listing of the first country, and every tracked keyword
// of the countries in their order, by phrase id within each. The fields that need the network, a
// console or the user stay empty for the caller to fill. Throws StorageError::corrupt for an app
// without id or no country, and what the database throws.
FactsPack pack(const TalliskDatabase& db, const TrackedApp& app,
               const std::vector<std::string>& countries, std::string_view locale, Day today);
FactsPack pack(const TalliskDatabase& db, const TrackedApp& app, std::string_view country,
               std::string_view locale, Day today);

// The phrases of a keyword's facts are French whatever the interface language: they are part of
// what the AI reads, word for word.

// The day's measure: "12e (de 10 à 14 selon la mesure)", "absente des 250 premiers", …. A search
// the store corrected names the store that searched: Apple on the App Store stores, Google Play
// on Google Play.
std::string status(const std::optional<ObservationStatus>& status, Store store);
// Where the keyword stands in the live listing: "nom", "sous-titre" (or "description courte" on
// Google Play), "nom et …", "absent", "en partie (manque : …)".
std::string place(const FichePlace& place, Store store);
// The demand estimate with how the store's suggestions gave it.
FactEstimate estimate(const PopularityEstimate& estimate);
// "faible, difficulté 31/100 (médiane du top 10 : 37 avis)": read in French for this call only.
std::string competition(const Competition& competition);

// The apps at the top of a keyword's stored search page (today's, else yesterday's): at most ten,
// ranked by their place in the page; and how crowded the whole page is. Nothing without a page.
// Throws what the database throws.
std::pair<std::vector<FactRival>, std::optional<Competition>>
rivals(const TalliskDatabase& db, const TrackedApp& app, std::int64_t phraseID,
       std::string_view country, Day today);
std::pair<std::vector<FactRival>, std::optional<Competition>>
rivals(Connection& c, const TrackedApp& app, std::int64_t phraseID, std::string_view country,
       Day today);

} // namespace tallisk::FactsBuilder
