#pragma once

#include "Competitors/AppCompetitors.h"
#include "NextSteps/LiveListing.h"
#include "ReadModels/History.h"
#include "Records/Day.h"
#include "Records/SearchPage.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"

#include <cstdint>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// Everything the next-step rules read for one of the user's apps, gathered once per computation:
// its trackings, two weeks of its final readings, its competitors and theirs, its live listings
// and the stored top results of each keyword. Only reads the database.
struct NextStepsContext {
    // The stored top results of a phrase's latest search and the day they were stored for.
    struct Top {
        std::vector<SearchEntry> entries; // in rank order, the first being rank 1
        Day day;
        bool operator==(const Top&) const = default;
    };

    const TalliskDatabase* db = nullptr; // for the few reads the rules make later
    TrackedApp app;
    std::int64_t appID = 0;
    Day today;
    std::vector<TrackingRow> rows; // the app's trackings on its store that have started
    History history;               // the app's finals over the 14 days ending today
    std::vector<TrackedApp> competitors;
    std::map<std::int64_t, History> competitorHistories;
    std::set<std::string> mine; // the store ids of the user's apps on this app's store
    std::map<std::string, LiveListing> listings; // by country
    std::map<std::int64_t, Top> tops;            // by phrase id

    // Builds the context of `app` from every tracked app and the computation's trackings.
    // Throws StorageError::corrupt("app without id") for an app without an id, and the
    // database's errors.
    static NextStepsContext read(const TalliskDatabase& db, const TrackedApp& app,
                                 const std::vector<TrackedApp>& apps,
                                 const std::vector<TrackingRow>& trackings, Day today);
    // The same with the competitor relations already built for the whole computation.
    static NextStepsContext read(const TalliskDatabase& db, const TrackedApp& app,
                                 const std::vector<TrackedApp>& apps,
                                 const std::vector<TrackingRow>& trackings, Day today,
                                 const AppCompetitors& relations);

    // The stored top results of the phrase; none stored reads as an empty list of today.
    Top top(std::int64_t phraseID) const;
    // The lower-case words that stand alone as a brand before a separator in some name at the
    // top of the keyword ("Nimbo: Photo Editor") and nowhere else there.
    std::set<std::string> brands(std::int64_t phraseID) const;
    // The competitors in the top ten on one of the app's keywords (fewer than three keywords) or
    // on two of them (three or more), in the order of `competitors`.
    std::vector<TrackedApp> closeCompetitors() const;
    // Where the competitor stands in the phrase's top ten, with the day it was read: its own
    // final reading of today, else yesterday, when that is a clear measurement; else its place
    // among the first ten stored results. None when it is not in the top ten.
    std::optional<std::pair<std::int64_t, Day>> topTenPlace(const TrackedApp& competitor,
                                                            std::int64_t phraseID) const;
    // The competitor's shown name, or its whole store name on a keyword that its shown name
    // spells: a rival is never named by the very keyword it ranks for.
    static std::string rivalName(const TrackedApp& competitor, std::string_view phrase);
    // The entry's name, else the stored store app's name in that country, else its store id.
    std::string name(const SearchEntry& entry, const std::string& country) const;
};

} // namespace tallisk
