#pragma once

#include "Records/ChartKind.h"
#include "Records/Store.h"
#include "StoreAccess/Transport/HTTPRequest.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// The primary category of an app, as the App Store's lookup gives it.
struct AppCategory {
    std::int64_t genre = 0;
    std::optional<std::string> name;
    bool paid = false; // the app has a price above zero

    bool operator==(const AppCategory&) const = default;
};

// The App Store's public top-chart feeds: per country, category (genre) and device, the top free,
// paid and grossing apps. Builds and reads only; pure, callable from any thread.
namespace AppStoreCharts {

struct Entry {
    std::string id;                     // the App Store id, never empty
    std::string name;                   // empty when the feed gives none
    std::optional<std::string> artwork; // the 128-pixel icon address
    int position = 0;                   // 1 for the first entry of the feed
    std::optional<std::string> developer;

    bool operator==(const Entry&) const = default;
};

struct Reading {
    std::vector<Entry> entries; // in feed order

    std::vector<std::string> ids() const;
    // 1 + the index of the first entry with exactly this id; nothing when none has it.
    std::optional<int> rank(std::string_view id) const;

    bool operator==(const Reading&) const = default;
};

// The chart of 200 apps of one kind, genre and country, for the iPhone (`Store::appStore`) or the
// iPad (`Store::iPad`); nothing for the stores without such a feed.
std::optional<HTTPRequest> request(ChartKind kind, std::int64_t genre, std::string_view country,
                                   Store store);

// The charts an app of that price can appear in: the paid or free one, then the grossing one.
std::array<ChartKind, 2> charts(bool paid);

// Reads a chart feed. One entry without its id makes the whole chart unreadable; a missing name,
// icon or developer never does. Throws ParseError; nothing partial.
Reading parse(std::string_view body);

// The primary category of each app of a lookup answer (`ITunesLookup::request`), by app id in
// decimal. Records without an integer id and genre are left out. Throws ParseError when the answer
// is no JSON object with a "results" array.
std::map<std::string, AppCategory> categories(std::string_view lookup);

} // namespace AppStoreCharts

} // namespace tallisk

template <> struct std::hash<tallisk::AppStoreCharts::Entry> {
    std::size_t operator()(const tallisk::AppStoreCharts::Entry& entry) const noexcept;
};
