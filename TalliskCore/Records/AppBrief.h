#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk {

// The user's short description of what one of their apps does.
struct AppBrief {
    // The most characters (user-perceived, not bytes) a brief keeps.
    static constexpr std::size_t limit = 500;

    std::int64_t appID = 0;
    std::string text; // already trimmed and cut
    std::chrono::system_clock::time_point updated;

    // The text as a brief keeps it: white space and line breaks trimmed from both ends, then cut
    // after its first `limit` characters; a character of several code points stays whole.
    static std::string fitted(std::string_view text);

    bool operator==(const AppBrief&) const = default;
};

} // namespace tallisk
