#pragma once

#include "DeveloperCatalogue/CatalogueList.h"
#include "Records/SeenApp.h"
#include "Records/TrackedApp.h"
#include "StoreAccess/AppStore/ITunesLookup.h"
#include "StoreAccess/Transport/HTTPRequest.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// The store answers that list a developer's apps, and the writing of the apps the user picks from
// them. Builders and readers are pure and callable from any thread; readers of store answers take
// the bytes as received.
namespace DeveloperCatalogue {

// The "limit" asked of the developer lookup: a listing read that way with fewer apps is whole.
inline constexpr std::size_t appleCap = 200;
// The most apps a Google Play developer page shows: a list read from it with fewer is whole.
inline constexpr std::size_t playPageCap = 20;
// The OAuth scope of the Play Developer Reporting API.
std::string playReportingScope();

struct AppleDeveloper {
    std::string id; // decimal
    std::string name;
    bool operator==(const AppleDeveloper&) const = default;
};

struct AppleCatalogue {
    std::optional<std::string> developer; // the developer's name
    std::vector<CatalogueApp> apps;
    bool operator==(const AppleCatalogue&) const = default;
};

struct PlayAccountPage {
    std::vector<CatalogueApp> apps;
    std::optional<std::string> next; // the next page's token
    bool operator==(const PlayAccountPage&) const = default;
};

// The developer that a Google Play details page links to, with the addresses of their app list
// page and of their showcase page (a numeric developer id has only the latter of its own).
struct PlayDeveloper {
    std::string name; // may be empty
    std::optional<std::string> list;
    std::optional<std::string> showcase;
    bool operator==(const PlayDeveloper&) const = default;
};

// The iTunes lookup of every app of one developer (artist) id in one country.
HTTPRequest appleRequest(std::string_view developer, std::string_view country);

// The developer of `app` in an ordinary lookup answer: the record of that id, else the first
// one. None when the answer holds no readable record or its developer id.
std::optional<AppleDeveloper> parseAppleDeveloper(std::string_view body, std::string_view app);

// The apps of a developer lookup, in the answer's order. Throws ParseError when the answer is no
// JSON object with a "results" array.
AppleCatalogue parseApple(std::string_view body);

// One catalogue app per app a console key sees, in the same order: with its store and icon when
// the public lookup knows it, else as an unreleased App Store app without icon.
std::vector<CatalogueApp> fromAccount(const std::vector<SeenApp>& seen,
                                      const std::map<std::string, LookupReading>& readings);

// One page of the apps a Play service account can see, read with its bearer token.
HTTPRequest playAccountRequest(std::string_view token, const std::optional<std::string>& pageToken);

// The apps of one reporting page. Throws ParseError when the answer is no JSON object.
PlayAccountPage parsePlayAccount(std::string_view body);

// The developer linked from a Google Play details page (UTF-8 text); none without a usable link.
std::optional<PlayDeveloper> playDeveloper(std::string_view detailsPage);

// A developer page (a list or showcase address read from a details page) in a language and a
// country (sent in capitals).
HTTPRequest playRequest(std::string_view page, std::string_view country, std::string_view language);

// The apps a Google Play developer page links to, in page order, each once: the first link to a
// package decides its name and icon. Caps nothing.
std::vector<CatalogueApp> parsePlayDeveloper(std::string_view page);

// In one write, makes every catalogue app the user's own tracked app (a competitor already
// tracked keeps its name and label); an app already tracked as the user's own is left out. Then
// marks the unreleased ones written, and saves the store face of every app with an icon, left-out
// ones included, as seen in `country` at `now`. Returns the written apps in catalogue order;
// throws the database's errors.
std::vector<TrackedApp> add(const std::vector<CatalogueApp>& apps, TalliskDatabase& db,
                            std::string_view country, std::chrono::system_clock::time_point now);

} // namespace DeveloperCatalogue
} // namespace tallisk
