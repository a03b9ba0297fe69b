#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {

// The App Store keyword field as a stored proposal's facts read it from the store console: the
// field is not public, so this is the only place the system learns it.
struct KnownKeywordField {
    std::string locale;
    std::chrono::system_clock::time_point createdAt; // when the proposal holding it was made
    std::string keywords;
    std::vector<std::string> keep; // words the user asked to keep in the field

    bool operator==(const KnownKeywordField&) const = default;
};

} // namespace tallisk
