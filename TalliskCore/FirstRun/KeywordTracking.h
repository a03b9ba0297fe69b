#pragma once

#include "Records/Day.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"

#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;

namespace OnboardingSetup {

// Makes the chosen keywords trackings of the chosen apps in the chosen countries, from `today`,
// in one write: a concept per keyword (blank and repeated ones left out, the first spelling
// kept), a phrase per keyword and market of each store that has apps, and a tracking per app and
// phrase, through the phrase's local word when the user chose one. `replacing` is what an earlier
// call returned: those of its trackings that this choice drops are deleted. Trackings that existed
// before, and that no earlier call made, are never touched nor returned. Returns the trackings
// the choice stands for, by keyword, store, country, then app; an app without an id, a country
// without a market on a store, get none. Throws the database error, and then changes nothing.
std::vector<Tracking> track(const std::vector<std::string>& keywords,
                            const std::vector<std::string>& countries,
                            const std::vector<TrackedApp>& apps,
                            const std::vector<Tracking>& replacing, Day today, TalliskDatabase& db);

} // namespace OnboardingSetup

} // namespace tallisk
