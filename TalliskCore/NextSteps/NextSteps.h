#pragma once

#include "NextSteps/NextStep.h"
#include "NextSteps/ReportCache.h"
#include "Records/Day.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace tallisk {

class TalliskDatabase;
struct NextStepsContext;

namespace NextSteps {

// The advice that other parts of the program give through the report: keywords waiting for
// their local words, and better keywords found by the weekly scan. Left empty, the local-words
// hooks answer none and the better keywords come from the scan's stored finds.
struct Hooks {
    // The phrase ids waiting for local words; the rules never see their trackings.
    std::function<std::set<std::int64_t>(const TalliskDatabase&)> localWordPhrases;
    // The app's local-words step, if it has one.
    std::function<std::optional<NextStep>(const TalliskDatabase&, const TrackedApp&)> localWords;
    // The app's better-keyword steps, in place of those of the stored finds.
    std::function<std::vector<NextStep>(const NextStepsContext&)> betterKeywords;
};

// Ten open steps are listed before the user asks for all of them.
inline constexpr std::size_t shownFirst = 10;

// The week's advice for every one of the user's own apps that has an id, in display order, with
// how much measuring history the report rests on. Only reads; throws any database error, and
// then nothing of the report is kept.
NextStepsReport compute(const TalliskDatabase& db, Day today, const Hooks& hooks = {});
// The same report, made again only for the apps whose data moved since the computation that
// filled `cache`, which must have been given the same database and hooks. The cache changes
// only when the computation succeeds.
NextStepsReport compute(const TalliskDatabase& db, Day today, const Hooks& hooks,
                        ReportCache& cache);

// Display order: by kind, then `order` (element by element, a prefix first), more countries,
// popularity (a figure before none, higher first), app id, store, word and id.
bool precedes(const NextStep& a, const NextStep& b);
// A stable sort by `precedes`; the input is not changed.
std::vector<NextStep> sorted(std::vector<NextStep> steps);
// The steps per app and store, in the order each group first appears.
std::vector<NextStepGroup> groups(const std::vector<NextStep>& steps);

} // namespace NextSteps

} // namespace tallisk
