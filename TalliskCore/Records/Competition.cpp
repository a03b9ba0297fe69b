#include "Records/Competition.h"

#include <algorithm>
#include <cmath>

namespace tallisk {

int Competition::difficulty(std::int64_t medianReviews)
{
    if (medianReviews < 2) return 0;
    // The small addition keeps exact powers of ten (1000 → 60) from rounding down to the score
    // below.
    const double score = std::floor(20.0 * std::log10(static_cast<double>(medianReviews)) + 1e-9);
    return static_cast<int>(std::min(score, 100.0));
}

} // namespace tallisk
