#pragma once

#include <chrono>
#include <stop_token>

namespace tallisk {

class Fetcher;
class IconCache;
class SearchService;
class TalliskDatabase;

// Completes how apps show in the stores (name, icon address, rating) for apps known by store id
// but without an icon address, then downloads the icons still missing from the icon cache. The
// progress is the store_app rows themselves: an app leaves the work lists once a row of it holds
// an icon address, so a later call only does what is still missing.
namespace FaceFiller {

struct Report {
    int lookedUp = 0; // lookup readings received plus Google Play pages saved
    int icons = 0;    // icons the cache saved
    bool operator==(const Report&) const = default;
};

// App Store ids per lookup request.
inline constexpr int kLookupBatch = 100;
// Countries tried, in market order, for a tracked App Store app without an icon address.
inline constexpr int kTrackedCountries = 8;
// The most icons a call downloads, for the agent's daily chores and for the window.
inline constexpr int kAgentIconLimit = 400;
inline constexpr int kWindowIconLimit = 300;

// In order: store apps without an icon address, by their row's country; tracked App Store apps
// without one, in the user's App Store countries (and "us"); tracked Google Play apps, from their
// details page; then up to `iconLimit` missing icons. `now` stamps every row written. Throws the
// database's errors (rows saved before stay saved, and no icon is downloaded then) and the
// cancellation of a wait; store failures only lower the counts.
Report fill(TalliskDatabase& db, SearchService& search, const IconCache& icons,
            const Fetcher& fetcher, int iconLimit, std::chrono::system_clock::time_point now,
            std::stop_token stop = {});

// The tracked-apps half of fill: the lookup readings received plus the Google Play pages saved.
int faceTracked(TalliskDatabase& db, SearchService& search, const Fetcher& fetcher,
                std::chrono::system_clock::time_point now, std::stop_token stop = {});

} // namespace FaceFiller

} // namespace tallisk
