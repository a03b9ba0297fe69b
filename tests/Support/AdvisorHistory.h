#pragma once

#include "Records/Day.h"
#include "Records/ListingSnapshot.h"
#include "Records/Market.h"
#include "Records/ObservationStatus.h"
#include "Records/Phrase.h"
#include "Records/SearchPage.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"
#include "Storage/TalliskDatabase.h"

#include "Support/RunKit.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The history every next-step test starts from: a small database holding the user's apps and
// competitors, their trackings, daily final readings, stored result pages, listing snapshots and
// the keyword fields of stored proposals, each written in a line.
namespace tallisk::testing {

class AdvisorHistory {
public:
    explicit AdvisorHistory(Day today = Day{2024, 3, 15}) : today(today) {}

    TalliskDatabase db = TalliskDatabase::inMemory();
    Day today;

    TrackedApp own(std::string_view storeID, std::string_view name, Store store = Store::appStore);
    TrackedApp competitor(std::string_view storeID, std::string_view name,
                          Store store = Store::appStore);

    // The phrase in that market, tracked by the app from `since` (30 days ago when none).
    Phrase track(const TrackedApp& app, std::string_view text, const Market& market,
                 std::optional<Day> since = std::nullopt);
    // The same phrase tracked by another app.
    void track(const TrackedApp& app, const Phrase& phrase,
               std::optional<Day> since = std::nullopt);

    // The day's final reading of the app on the phrase.
    void final(const TrackedApp& app, const Phrase& phrase, Day day, ObservationStatus status);
    // Final readings on consecutive days ending on `last`: a rank, or none for not ranked (the
    // store's cap).
    void ranks(const TrackedApp& app, const Phrase& phrase, Day last,
               const std::vector<std::optional<std::int64_t>>& ranks);

    // The stored top results of the phrase on that day.
    void top(const Phrase& phrase, Day day, std::vector<SearchEntry> entries);
    // The app's listing in a country as read on that day: its name and its second line (the
    // subtitle, or the short description on Google Play) when given.
    void listing(const TrackedApp& app, std::string_view country, Day day,
                 std::optional<std::string> name, std::optional<std::string> second = std::nullopt);
    // A stored proposal of the app for a store language whose facts carry this keyword field
    // (none: no field) and these kept words.
    void proposal(const TrackedApp& app, std::string_view locale,
                  std::chrono::system_clock::time_point createdAt,
                  std::optional<std::string> keywords,
                  std::optional<std::vector<std::string>> keep = std::nullopt);

private:
    RunScenario m_scenario{db};
};

} // namespace tallisk::testing
