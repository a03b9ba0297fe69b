#pragma once

#include "Base/Sleeper.h"

namespace tallisk {

// The real clock and wait. Holds no state; one may be shared by every job of the process.
class SystemSleeper final : public Sleeper {
public:
    std::chrono::system_clock::time_point now() const override;
    void sleep(std::chrono::duration<double> seconds, std::stop_token stop) override;
};

} // namespace tallisk
