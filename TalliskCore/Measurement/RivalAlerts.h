#pragma once

#include "Records/Alert.h"
#include "Records/Day.h"
#include "Records/ListingField.h"
#include "Records/RivalChange.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"
#include "Storage/TalliskDatabase.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace tallisk {

// The competitor-changed alert: one per followed competitor and day when it changed its name or
// its short text, worded from that day's grouped changes.
namespace RivalAlerts {

// The store's stored name, ":" and the store id: "ios:1234567890".
std::string subject(const TrackedApp& app);
// The fields whose change raises the alert: the name, and the subtitle on the Apple stores or the
// short description on Google Play.
std::vector<ListingField> fields(Store store);

// Writes or rewords the day's alert of each competitor in `apps` that changed an alert field on
// `day`; own apps and apps without id raise nothing. A rewording marks the alert unnotified again
// only when the message changed. Throws the database's errors, keeping the alerts already written.
void raise(const std::vector<TrackedApp>& apps, Day day, TalliskDatabase& db,
           std::chrono::system_clock::time_point now);

// For each competitor-changed alert, by subject, the changes behind it (a later alert of the same
// subject wins); other kinds and removed competitors are left out. Reads nothing without such an
// alert. Throws the database's errors.
std::map<std::string, std::vector<RivalChange>> changes(const std::vector<Alert>& alerts,
                                                        const TalliskDatabase& db);

} // namespace RivalAlerts

} // namespace tallisk
