#pragma once

#include <string>

namespace tallisk {

// The answer of a user action, shown under the control that started it and coloured by
// `succeeded`.
struct ActionOutcome {
    std::string message;
    bool succeeded = false;
    bool operator==(const ActionOutcome&) const = default;
};

} // namespace tallisk
