#pragma once

#include "Proposals/ProposalLanguage.h"
#include "ReadModels/DataTable.h"
#include "Records/AppBrief.h"
#include "Records/Competition.h"
#include "Records/Day.h"
#include "Records/PopularityFigure.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// One of the four steps toward a good launch of a planned app.
struct LaunchStep {
    enum class Kind : int { whatItDoes = 0, keywords = 1, listing = 2, launch = 3 };
    enum class State { done, partly, toDo };

    Kind kind = Kind::whatItDoes;
    State state = State::toDo;

    bool operator==(const LaunchStep&) const = default;
};

// "done", "partly", "toDo".
std::string_view rawValue(LaunchStep::State state);

// A store language of the app, and whether a listing proposal is stored for it.
struct LaunchListing {
    ProposalLanguage language;
    bool written = false;

    bool operator==(const LaunchListing&) const = default;
};

// One keyword in one country of the plan's table.
// The fields past the country start empty of their own, so that a row may be made from its phrase
// alone (GCC warns of a field left out of an initializer without a default).
struct LaunchKeyword {
    std::int64_t phraseID = 0;
    std::string keyword;
    std::string country;
    std::optional<PopularityFigure> popularity{};
    std::optional<Competition> competition{};
    // How many of the top ten have fewer than LaunchPlan::smallRatings ratings: where they rank, a
    // new app can too. None when no top-ten app has a known rating count.
    std::optional<std::int64_t> smallApps{};
    std::int64_t known = 0;                 // top-ten apps with a known rating count
    std::vector<std::string> smallAppIDs{}; // in result order

    bool operator==(const LaunchKeyword&) const = default;
};

// Everything the launch plan page of a planned app shows, read for one day.
struct LaunchPlanModel {
    TrackedApp app;
    Day day;
    std::optional<AppBrief> brief;
    std::int64_t keywords = 0;          // tracked rows, one per phrase and country
    std::vector<std::string> countries; // of those rows, distinct, ascending
    std::vector<LaunchListing> listings;
    std::vector<LaunchKeyword> rows;

    // Linked to its published store page: its store id is no longer a draft's.
    bool linked() const;
    std::vector<LaunchStep> steps() const;

    bool operator==(const LaunchPlanModel&) const = default;
};

namespace LaunchPlan {

// An app with fewer ratings than this counts as small.
inline constexpr std::int64_t smallRatings = 100;

// The four steps in order: the brief says what the app does, keywords are tracked, a listing is
// written for every store language (partly when for some), the app is linked to its store page.
std::vector<LaunchStep> steps(const std::optional<std::string>& brief, std::int64_t keywords,
                              const std::vector<LaunchListing>& listings, bool linked);
std::int64_t done(const std::vector<LaunchStep>& steps);

// The plan of the app on `today`. Rows: most searched first (no figure last), then by the
// country's place in the plan's countries, then by keyword. Missing data is never an error;
// throws what the database throws, and StorageError::corrupt for an app without id.
LaunchPlanModel model(const TalliskDatabase& db, const TrackedApp& app, Day today);

} // namespace LaunchPlan

namespace DataTables {

// "<app> · Launch Plan · YYYY-MM-DD": keyword, country in capitals, popularity, difficulty and
// small apps, empty where unknown.
DataTable launchPlan(const LaunchPlanModel& model);

} // namespace DataTables

} // namespace tallisk
