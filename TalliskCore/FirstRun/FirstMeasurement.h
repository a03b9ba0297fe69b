#pragma once

#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/ObservationStatus.h"
#include "Records/TrackedApp.h"

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// How far the first measuring day has come for the user's apps, from what the database holds
// for the day: listings read, markets checked with the app's name, tracked phrases searched once,
// and the newest of those first searches.
struct FirstMeasurement {
    // In the order the run works through them.
    enum class Phase { reading, checking, searching, firstPassDone };

    struct Result {
        std::string phrase;
        Market market;
        ObservationStatus status;
        std::chrono::system_clock::time_point at;

        bool operator==(const Result&) const = default;
    };

    int listingsRead = 0; // pairs of an app and a country with a listing stored for the day
    int listings = 0;     // pairs of an app and a country among the trackings
    int checked = 0;      // markets (store and country) with a store check of the day
    int markets = 0;
    int searched = 0;           // tracked phrases with a first sample of the day
    int searches = 0;           // tracked phrases
    std::vector<Result> latest; // newest first, one per phrase

    // Counts the trackings of `apps` (those with an id) that began on or before `day`, and
    // returns at most `latest` results. Throws the database error.
    static FirstMeasurement read(const TalliskDatabase& db, const std::vector<TrackedApp>& apps,
                                 Day day, int latest);

    Phase phase() const;

    bool operator==(const FirstMeasurement&) const = default;
};

} // namespace tallisk
