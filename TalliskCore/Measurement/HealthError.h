#pragma once

#include "Base/TalliskError.h"

#include <cstdint>

namespace tallisk {

// Why a measurement run refuses to start its work. `diskAlmostFull`: the data folder's volume has
// too little room left; `available` is the free byte count the volume gave.
class HealthError final : public TalliskError {
public:
    enum class Case { diskAlmostFull };

    static HealthError diskAlmostFull(std::int64_t available);

    Case errorCase() const noexcept { return m_case; }
    std::int64_t available() const noexcept { return m_available; }

    // The megabytes left, whole and never negative.
    std::optional<std::string> sentence() const override;

private:
    HealthError(Case errorCase, std::int64_t available, std::string text);

    Case m_case;
    std::int64_t m_available;
};

} // namespace tallisk
