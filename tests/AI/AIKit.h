#pragma once

#include "Records/AIQuota.h"

#include <chrono>

namespace tallisk::testing {

// 2026-07-01T00:00:00Z: 1782864000 s after 1970, 804556800 s after 2001.
inline const AIQuota::TimePoint kJulyFirst{std::chrono::sys_days{std::chrono::year{2026} / 7 / 1}};

} // namespace tallisk::testing
