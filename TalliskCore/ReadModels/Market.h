#pragma once

#include "ReadModels/Bands.h"
#include "ReadModels/Fiche.h"
#include "ReadModels/Grid.h"
#include "Records/Competition.h"
#include "Records/Day.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class Connection;
class TalliskDatabase;

// One of the first results of a keyword's search page.
struct TopApp {
    std::string storeID;
    std::string name;
    bool isMine = false;

    bool operator==(const TopApp&) const = default;
};

// One keyword tracked in the market's country.
struct MarketRow {
    std::int64_t phraseID = 0;
    std::string phrase;
    std::string concept_; // the concept's label ("concept" is a C++ keyword)
    GridCell cell;        // today's reading
    // Positive when the app moved up over about a week; 0 within the readings' spreads.
    std::optional<std::int64_t> delta7;
    std::vector<TopApp> top; // at most five, in page order
    std::optional<Competition> competition;
    std::optional<FichePlace> place; // none without listing lines

    bool operator==(const MarketRow&) const = default;
};

// The market page: one app in one country.
struct MarketModel {
    TrackedApp app;
    std::string country;
    Day day;
    std::vector<MarketRow> rows; // best readings first
    Bands bands;
    std::optional<ListingFiche> fiche; // none when no listing gives lines

    bool operator==(const MarketModel&) const = default;
};

namespace ReadModels {

inline constexpr std::size_t kTopApps = 5;

// The market page of `app` in `country` (a code as stored in the markets) on `today`: rows by
// reading (measured by rank, corrected, not ranked, suspect, the rest), then phrase text. An app
// without id gives an empty page. One read; throws what the database throws.
MarketModel market(const TalliskDatabase& database, const TrackedApp& app,
                   const std::string& country, Day today);

// How crowded the phrase's search page of today (else of yesterday) is: the faces of all its
// apps, those seen in `country` preferred. None without a page or without enough review counts.
std::optional<Competition> competition(Connection& c, const TrackedApp& app, std::int64_t phraseID,
                                       std::string_view country, Day today);

} // namespace ReadModels

} // namespace tallisk
