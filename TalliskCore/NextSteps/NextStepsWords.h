#pragma once

#include <string>
#include <unordered_set>

namespace tallisk::NextSteps {

// Lower-case words that are no search on their own: the proposal's stop words, the stores' claim
// words and the words every app name wears ("app", "pro", "free"…). Built once on first use.
const std::unordered_set<std::string>& notSearchWords();

} // namespace tallisk::NextSteps
