#pragma once

#include <string>
#include <string_view>
#include <vector>

// Store answers in the shape the stores give them, for tests that serve them from 127.0.0.1.
namespace tallisk::testing {

// The path of the App Store's native search.
inline constexpr std::string_view kNativeSearchPath = "/WebObjects/MZStore.woa/wa/search";

// A native App Store search answer for `term` in the us store front, listing `ids` in order, each
// named "App <id>".
std::string nativeSearchAnswer(std::string_view term, const std::vector<std::string>& ids);
// The native search's target (path and query) for `term`, as the search builder sends it.
std::string nativeSearchTarget(std::string_view term);

} // namespace tallisk::testing
