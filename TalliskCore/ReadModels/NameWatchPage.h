#pragma once

#include "Competitors/NameWatchDetail.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// Everything the name-watch page shows of one app that came up on the user's app name, worked out
// once and ready to display: the headline and lead, one strip of the latest results and one chart
// of the last days per searched country, the store link and the alert's texts. A plain value,
// built off the window's thread.
struct NameWatchPage {
    // A half-open range of day indexes.
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
        bool operator==(const Run&) const = default;
    };
    struct Card {
        int rank = 0;
        std::string storeID;
        std::string name;
        std::string ratings;
        bool isYou = false;
        bool isNewcomer = false;
        std::optional<std::string> tag;
        bool beyond = false; // past the shown top five
        bool operator==(const Card&) const = default;
    };
    struct Strip {
        std::string id; // the country's identity: market and term
        std::string country;
        std::string countryName;
        std::string note; // when the search ran
        std::string term;
        std::vector<Card> cards;
        // Says the watched app is no longer in these results; none while it is.
        std::optional<std::string> absent;
        bool operator==(const Strip&) const = default;
    };
    // One app's hatched band: the days it was searched and out of the top five.
    struct Lane {
        std::string name;
        bool isYou = false;
        std::vector<Run> out;
        bool operator==(const Lane&) const = default;
    };
    struct FirstSeen {
        std::size_t index = 0;
        int rank = 0;
        std::string label;
        bool operator==(const FirstSeen&) const = default;
    };
    struct Chart {
        std::string id;
        std::string countryName;
        std::vector<NameWatchDetail::Point> days;
        std::string start; // empty without days
        std::string end;
        std::optional<FirstSeen> firstSeen;
        bool yoursOut = false;
        std::vector<Lane> lanes; // the watched app's first, then the user's when it was out
        bool unsearched = false;
        std::string summary;
        bool operator==(const Chart&) const = default;
    };

    NameWatchDetail detail;
    std::string back;
    std::string title;
    std::string lead;
    std::string follow;
    // The watched app's public store page; none when its id or country cannot make a safe link.
    std::optional<std::string> listing;
    std::optional<std::string> dismiss; // only with an alert
    std::vector<Strip> strips;
    std::vector<Chart> charts;
    std::string yourName;
    std::string theirName;
    std::optional<std::string> told;  // only with an alert
    std::optional<std::string> empty; // only without a country

    bool operator==(const NameWatchPage&) const = default;

    // `outside`: where the day's summary also goes (a webhook's host), for the alert's sentence.
    static NameWatchPage make(const NameWatchDetail& detail,
                              const std::optional<std::string>& outside);
    // The maximal runs of days out of the top five.
    static std::vector<Run> out(const std::vector<NameWatchDetail::Standing>& standings);
    // The maximal runs of ranked days.
    static std::vector<Run> lines(const std::vector<NameWatchDetail::Standing>& standings);
    // The app's standing over the days, in one sentence.
    static std::string summary(const std::vector<NameWatchDetail::Standing>& standings,
                               const std::string& name);
    // "HH:mm" in the computer's time zone.
    static std::string clock(std::chrono::system_clock::time_point date);
    // The public store page of an app on the user's app's store in a country, percent-encoded;
    // none unless the id is an App Store id (digits) or a package name ([A-Za-z0-9._]) and the
    // country two letters.
    static std::optional<std::string> listingLink(Store store, const std::string& storeID,
                                                  const std::string& country);
};

} // namespace tallisk
