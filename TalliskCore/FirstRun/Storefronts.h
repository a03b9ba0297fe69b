#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class Fetcher;

// What one App Store storefront says of the user's app, for proposing countries.
struct StorefrontReading {
    enum class Case {
        found,      // listed there: its rating count (0 when none), languages and description
        notThere,   // the storefront answered without the app
        unanswered, // no usable answer this time; the next storefront may still answer
        stop,       // the store refuses for now or the computer is offline: read no further
    };

    Case readingCase = Case::unanswered;
    std::int64_t ratings = 0;
    std::vector<std::string> languages; // lower case
    std::string about;

    static StorefrontReading found(std::int64_t ratings, std::vector<std::string> languages,
                                   std::string about)
    {
        return {Case::found, ratings, std::move(languages), std::move(about)};
    }
    static StorefrontReading notThere() { return {Case::notThere, 0, {}, {}}; }
    static StorefrontReading unanswered() { return {Case::unanswered, 0, {}, {}}; }
    static StorefrontReading stop() { return {Case::stop, 0, {}, {}}; }

    bool operator==(const StorefrontReading&) const = default;
};

namespace OnboardingSetup {

// Looks the app (its App Store id) up in one country's storefront, as an action the user waits
// for: an open circuit ends the read at once rather than being waited out. A country without a
// storefront is never asked and reads as unanswered. Never throws.
StorefrontReading storefront(std::string_view appID, std::string_view country,
                             const Fetcher& fetcher, std::stop_token stop = {});

// Reads one storefront; called for one country at a time.
using ReadStorefront = std::function<StorefrontReading(const std::string& country)>;
// Waits between two reads.
using PauseBetweenReads = std::function<void()>;
// Takes each reading as soon as it is made; false ends the walk.
using ReportStorefront =
    std::function<bool(const std::string& country, const StorefrontReading& reading)>;

// Reads `first` (any case), then every other storefront in scan order
// (OnboardingCountries::scanOrder), leaving out the countries of `skip` (lower case), pausing
// between two reads and handing each reading to `report` before the next. The scan follows
// `languages`, or when there are none the languages `first` was found with. Ends after the last
// country, when `report` says so, after a `stop` reading, or before the next country once `stop`
// is requested. Runs on the caller's thread; the three operations are called on it in turn.
void readCountries(std::string_view first, const std::vector<std::string>& languages,
                   const std::set<std::string>& skip, const ReadStorefront& read,
                   const PauseBetweenReads& pause, const ReportStorefront& report,
                   std::stop_token stop = {});

} // namespace OnboardingSetup

} // namespace tallisk
