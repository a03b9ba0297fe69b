#pragma once

#include "Keeping/RawArchive.h"
#include "Records/Day.h"
#include "Records/Market.h"
#include "StoreAccess/Search/LiveSearchService.h"

#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/TemporaryFolder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::testing {

// The stores as the first run meets them, served from 127.0.0.1: the App Store's app lookup per
// storefront and its search hints, in the shapes the stores answer, behind the live fetcher and
// search service on a virtual clock.
struct FirstRunStore {
    static constexpr Day kToday{2026, 3, 2};

    FakeSleeper sleeper;
    std::unique_ptr<LoopbackServer> server = std::make_unique<LoopbackServer>();
    LoopbackTransport transport{*server};
    bool online = true;
    FetchRoad road{transport, sleeper, [this](std::stop_token) { return online; }};
    TemporaryFolder folder;
    RawArchive archive{folder / "raw"};
    LiveSearchService search{road.fetcher, archive, [] { return kToday; }};

    // Answers the lookup of one App Store id in one country's storefront.
    void lookup(std::string_view appID, std::string_view country, LoopbackServer::Answer answer);
    // Answers the App Store's search hints for a prefix in a market with these terms.
    void hints(std::string_view prefix, const Market& market,
               const std::vector<std::string>& terms);
    // No network: the server is gone, so every connection is refused, and the probe finds none.
    void goOffline()
    {
        server.reset();
        online = false;
    }
    // The requests received whose path is this one.
    std::size_t received(std::string_view path) const;
};

inline constexpr std::string_view kLookupPath = "/lookup";
inline constexpr std::string_view kHintsPath = "/WebObjects/MZSearchHints.woa/wa/hints";

// A lookup answer listing one app, as the storefront gives it; no rating count field when
// `ratings` is none.
std::string lookupAnswer(std::string_view appID, std::optional<std::int64_t> ratings,
                         const std::vector<std::string>& languages, std::string_view description);
// A lookup answer that lists no app.
std::string emptyLookupAnswer();

} // namespace tallisk::testing
