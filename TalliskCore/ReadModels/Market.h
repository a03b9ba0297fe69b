#pragma once

#include "ReadModels/Bands.h"
#include "ReadModels/Fiche.h"
#include "ReadModels/Grid.h"
#include "Records/Competition.h"
#include "Records/Day.h"
#include "Records/SearchPage.h"
#include "Records/StoreApp.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// The search page a keyword is judged on: the page stored for `today`, else the one of the day
// before; the store apps of its entries (for each id the latest seen in `country`, else the latest
// anywhere); and how crowded it is, over every app of the page, not only the first ones shown.
struct JudgedPage {
    std::vector<SearchEntry> entries; // in rank order
    std::map<std::string, StoreApp> apps;
    std::optional<Competition> competition;
};
JudgedPage judgedPage(Connection& c, const TrackedApp& app, std::int64_t phraseID,
                      std::string_view country, Day today);

// How crowded each phrase's search page of today (else of yesterday) is, by phrase id: the faces
// of all its apps, those seen in the phrase's country preferred; none without a page or without
// enough review counts. `phrases` are ids with their country; the store apps of every page are
// read in one go.
std::map<std::int64_t, std::optional<Competition>>
competitions(Connection& c, const TrackedApp& app,
             const std::vector<std::pair<std::int64_t, std::string>>& phrases, Day today);

} // namespace ReadModels

} // namespace tallisk
