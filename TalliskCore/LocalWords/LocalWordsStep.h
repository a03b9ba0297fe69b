#pragma once

#include "LocalWords/LocalWordNeed.h"
#include "NextSteps/NextStep.h"
#include "NextSteps/NextSteps.h"
#include "Records/TrackedApp.h"

#include <functional>
#include <optional>
#include <vector>

namespace tallisk {

class Vocabulary;

namespace NextSteps {

// The app's one local-words step over the needs of the whole database: the keywords its own
// tracking copied as written on its store, grouped by concept and word. None for an app without
// id or without such keywords.
std::optional<NextStep> localWords(const std::vector<LocalWordNeed>& needs, const TrackedApp& app);

} // namespace NextSteps

namespace LocalWords {

// The advisor's local-words hooks: the needs are read once per report, their phrases kept from
// the other rules, and each app gets its step from them. Each call gives hooks of their own, for
// one report; `vocabulary` must outlive them.
NextSteps::Hooks advisorHooks(const Vocabulary& vocabulary);
// The same with the lists asked for only when the needs are first read: a report loads them
// beside its other reads, not before it starts.
NextSteps::Hooks advisorHooks(std::function<const Vocabulary&()> vocabulary);

} // namespace LocalWords

} // namespace tallisk
