#pragma once

#include "Records/Alert.h"

#include <algorithm>
#include <array>

namespace tallisk::AlertDigest {

// The kinds told at once rather than in the daily digest: measuring itself is at risk, or one of
// the user's apps could not be found.
inline constexpr std::array urgent{AlertKind::formatChanged, AlertKind::hostBlocked,
                                   AlertKind::daysMissing,   AlertKind::canaryFailed,
                                   AlertKind::appNotFound,   AlertKind::measuringFailed};

constexpr bool isUrgent(AlertKind kind)
{
    return std::find(urgent.begin(), urgent.end(), kind) != urgent.end();
}

} // namespace tallisk::AlertDigest
