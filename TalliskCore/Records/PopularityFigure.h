#pragma once

#include "Records/PopularityEstimate.h"
#include "Records/Store.h"

#include <cstdint>
#include <optional>

namespace tallisk {

// The one popularity shown for a phrase: the store-ads figure when there is one, else the
// estimate from autocomplete. An Apple figure never equals an estimate, whatever the numbers.
struct PopularityFigure {
    enum class Kind { apple, estimate };

    Kind kind = Kind::apple;
    std::int64_t appleFigure = 0;     // with Kind::apple
    PopularityEstimate estimateValue; // with Kind::estimate

    // The Apple figure when given (the estimate is then dropped), else the estimate, else none.
    static std::optional<PopularityFigure> of(std::optional<std::int64_t> apple,
                                              const std::optional<PopularityEstimate>& estimate);
    // Apple publishes figures for the iPhone and iPad App Store only.
    static bool applesFigureCounts(Store store);

    bool isEstimate() const { return kind == Kind::estimate; }
    std::optional<std::int64_t> apple() const;
    std::optional<PopularityEstimate> estimate() const;

    bool operator==(const PopularityFigure&) const = default;
};

} // namespace tallisk
