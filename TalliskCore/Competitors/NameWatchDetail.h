#pragma once

#include "Records/Alert.h"
#include "Records/Day.h"
#include "Records/NameResult.h"
#include "Records/TrackedApp.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// One newcomer on the user's app name, explained: per market where it shows, the latest results
// of the name search, a lane of both apps' standing over the last 14 days and the day it became
// new; the latest alert about it and whether the user already follows it. Built on demand from
// the stored name searches; never stored.
struct NameWatchDetail {
    // An app's standing on one day: a place in the first five, searched and not there, or not
    // searched at all.
    struct Standing {
        enum class Kind { rank, notInTop, notSearched };
        Kind kind = Kind::notSearched;
        int rank = 0; // with Kind::rank
        static Standing at(int place) { return {Kind::rank, place}; }
        static Standing notInTop() { return {Kind::notInTop, 0}; }
        static Standing notSearched() { return {Kind::notSearched, 0}; }
        bool operator==(const Standing&) const = default;
    };

    struct Point {
        Day day;
        Standing yours;
        Standing theirs;
        bool operator==(const Point&) const = default;
    };

    struct Result {
        int rank = 0;
        std::string storeID;
        std::string name;
        std::optional<std::int64_t> ratingCount;
        bool isYou = false;
        bool isNewcomer = false;
        bool operator==(const Result&) const = default;
    };

    struct Country {
        std::string market; // the name watch's market key ("ios:us")
        std::string country;
        std::string term;
        Day searchedOn; // the latest day with results for this market and term
        std::optional<std::chrono::system_clock::time_point> searchedAt;
        std::vector<Result> results;
        // The first day of the newcomer's current run in the top; none when it is not new here.
        std::optional<Day> newSince;
        std::vector<Point> days; // the 14 days through today, oldest first
        std::string id() const { return market + "|" + term; }
        bool operator==(const Country&) const = default;
    };

    TrackedApp app;
    std::string storeID;
    std::optional<std::string> name;
    Day today;
    std::optional<Alert> alert; // the latest name-watch alert about the newcomer in 7 days
    bool followed = false;
    std::vector<Country> countries; // new ones first, earliest first; then by market key

    // The earliest newSince, else the alert's day.
    std::optional<Day> since() const;
    std::vector<std::string> newCountries() const;
    // The searched text when every country shares exactly one.
    std::optional<std::string> term() const;

    bool operator==(const NameWatchDetail&) const = default;
};

namespace NameWatch {

// None only when the app has no id. Throws the database's errors.
std::optional<NameWatchDetail> detail(const TalliskDatabase& db, const TrackedApp& app,
                                      std::string_view storeID, Day today);

// The rows of the latest day among them, by rank (stable).
std::vector<NameResult> latest(const std::vector<NameResult>& rows);
// The app stands in the first five of the rows, or ahead of the watched app.
bool showing(std::string_view storeID, const std::vector<NameResult>& rows);
// The lane of one market and term from `from` through `to`.
std::vector<NameWatchDetail::Point> points(const std::vector<NameResult>& rows,
                                           std::string_view newcomer, Day from, Day to);

} // namespace NameWatch
} // namespace tallisk
