#pragma once

#include "BackupService/BackupSearch.h"
#include "Records/Tracking.h"

#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// The searches this computer announces to the backup service, made from the user's trackings.
// Pure; never fails.
namespace BackupPlan {

// The search a tracking row stands for: none on the iPad and Mac stores, which take no part in the
// exchange. The app plays no part, so every app tracked on one phrase gives the same search.
std::optional<BackupSearch> search(const TrackingRow& row);

// One search per row on the App Store or Google Play, shareable ones only, without repeats,
// sorted.
std::vector<BackupSearch> searches(const std::vector<TrackingRow>& rows);

// The searches sorted (stably), each written "store|country|language|term", joined by line feeds
// with none after the last; repeats stay as repeated lines, and no search gives the empty text.
std::string fingerprint(std::vector<BackupSearch> searches);

} // namespace BackupPlan

} // namespace tallisk
