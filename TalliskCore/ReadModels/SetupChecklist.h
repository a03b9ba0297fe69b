#pragma once

#include "ReadModels/ShownDay.h"
#include "Records/Day.h"
#include "Records/HistoryStatus.h"
#include "Records/Store.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tallisk {

class TalliskDatabase;
struct StoreDownloads;

// What the app's store-console figures can show: known, or why not.
enum class StoreFigures { known, notConnected, permissionMissing, roleMissing, waiting, failed };

// Known with download figures; without them, not connected until credentials are stored, then
// the history import's state decides.
StoreFigures storeFigures(const std::optional<StoreDownloads>& downloads, bool accountSaved,
                          const std::optional<HistoryStatus>& status);
// A connection exists (its reading may still wait or fail).
bool connected(StoreFigures figures);

// The steps that make an app's tracking useful, each with whether it is done.
namespace SetupChecklist {

enum class Kind { keywords, competitors, storeConnection, appleAds, firstWeek };

struct Step {
    Kind kind = Kind::keywords;
    bool done = false;
    std::optional<Day> from;             // the first-week step's day
    std::optional<StoreFigures> figures; // the store-connection step's figures

    bool operator==(const Step&) const = default;
};

inline constexpr std::int64_t enoughKeywords = 5;

// Five steps for the iPhone and iPad App Store (with the store-ads popularity step), four for
// the others. A store connection whose reading fails is not done: the list must not hide itself
// while the figures cannot be read.
std::vector<Step> steps(Store store, std::int64_t keywords, std::int64_t competitors,
                        StoreFigures figures, bool popularityKnown, std::optional<Day> firstDay,
                        Day today);
bool isComplete(const std::vector<Step>& steps);

} // namespace SetupChecklist

} // namespace tallisk
