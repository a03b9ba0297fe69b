#pragma once

#include "ReadModels/RankScale.h"
#include "Records/Hue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tallisk {

// The overview's rank scale laid out without a screen: positions are fractions of the ruler (0 at
// rank 1, 1 at the cap), levels small integers and texts final, so the view only scales and draws.
// All the instrument's arithmetic (log positions, stacking of crowded needles, gain and loss marks,
// tick and segment texts) lives here. Built afresh from the model whenever the scale is drawn.
struct ScaleLayout {
    // Another keyword standing on the very same spot as a needle.
    struct Line {
        std::string keyword;
        std::string detail;
        bool operator==(const Line&) const = default;
    };

    struct Needle {
        enum class Mark { gain, loss };

        std::int64_t id = 0; // the keyword's phrase id
        std::string keyword;
        // "France, 12th, up 4 places this week"; the move only when there is one.
        std::string detail;
        double x = 0;
        // 0 to 3: needles closer than `kCrowded` along the ruler stand at different levels while
        // one is free.
        int level = 0;
        Hue hue = Hue::ink;
        std::optional<Mark> mark;
        std::vector<Line> alongside;
        std::optional<std::string> more; // "and 2 more" when the spot holds more than listed
        bool operator==(const Needle&) const = default;
    };

    struct Tick {
        double x = 0;
        std::optional<std::string> label; // the rank, on a major tick only
        bool operator==(const Tick&) const = default;
    };

    struct Segment {
        RankSegment segment = RankSegment::topThree;
        std::string title;
        std::int64_t count = 0;
        Hue hue = Hue::ink;
        std::string help;
        bool operator==(const Segment&) const = default;
    };

    static constexpr int kLevels = 4;
    static constexpr double kCrowded = 0.015;

    std::vector<Needle> needles; // in the model's order, by rank
    std::vector<Tick> ticks;     // the labelled ticks first, then the others
    double band = 0;             // the top-ten zone runs from 0 to here
    std::int64_t unrankedCount = 0;
    std::string unrankedTitle;
    std::vector<std::string> unrankedLines; // at most three
    std::vector<std::string> unrankedAll;   // every reason with its count
    std::vector<Segment> segments;
    std::string summary;

    ScaleLayout() = default;
    explicit ScaleLayout(const RankScaleModel& model);

    // The needle standing highest at exactly `needle`'s position, the first on a tie; `needle`
    // itself when the layout has none there.
    const Needle& highest(const Needle& needle) const;

    // The head of a marked needle: three (across, up) offsets from the needle's top, in points,
    // up counting upwards.
    static std::array<std::pair<double, double>, 3> triangle(Needle::Mark mark);

    bool operator==(const ScaleLayout&) const = default;
};

std::string_view rawValue(ScaleLayout::Needle::Mark mark);

} // namespace tallisk
