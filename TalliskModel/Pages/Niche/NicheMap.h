#pragma once

#include "Records/Hue.h"
#include "Records/NicheFinder.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {

// An axis-aligned rectangle in a view's own space: origin at the top left, y growing downwards.
struct NicheRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double midX() const { return x + width * 0.5; }
    double midY() const { return y + height * 0.5; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }

    // The open rectangles overlap: touching along an edge is no overlap.
    bool intersects(const NicheRect& other) const;
    // `other` lies inside, with 1e-9 of tolerance on every side.
    bool contains(const NicheRect& other) const;
    // Shrunk by `distance` on every side; a negative distance grows it.
    NicheRect insetBy(double distance) const;

    bool operator==(const NicheRect&) const = default;
};

// The layout of the niche map: the searches of one reading placed by difficulty (x, easy on the
// left) and popularity (y, popular at the top), the open ground and the crowded corner, the few
// labels, the callout of the dot under the pointer and the hit test. Every function is pure and
// cheap, recomputed at each layout; lengths are points of the map view's space.
namespace NicheMap {

inline constexpr double leftMargin = 52; // the y axis's tick texts
inline constexpr double topMargin = 36;  // the zone captions
inline constexpr double rightMargin = 12;
inline constexpr double bottomMargin = 44; // the x axis's tick texts and title
inline constexpr std::array<int, 5> ticks{0, 25, 50, 75, 100};
inline constexpr int openGroundPopularity = 50;
inline constexpr int openGroundDifficulty = 40;
inline constexpr int crowdedPopularity = 50;
inline constexpr int crowdedDifficulty = 60;

inline constexpr int labelsShown = 5;
inline constexpr double labelHeight = 15;
inline constexpr double labelGap = 6; // between a dot and a label set beside it

struct Tick {
    int value = 0;
    double position = 0; // an x for the horizontal axis, a y for the vertical one

    std::string text() const { return std::to_string(value); }
    bool operator==(const Tick&) const = default;
};

struct Geometry {
    double width = 0;
    double height = 0;
    NicheRect plot;

    // Both axes run from 0 to 100; a value outside is held to it, and one not a number counts as 0.
    double x(double difficulty) const;
    double y(double popularity) const;
    // The three inner grid lines of each axis, at 25, 50 and 75.
    std::vector<double> gridX() const;
    std::vector<double> gridY() const;
    std::vector<Tick> xTicks() const;
    // From 0, at the bottom of the plot, upwards.
    std::vector<Tick> yTicks() const;
    NicheRect openGround() const;
    NicheRect crowded() const;

    bool operator==(const Geometry&) const = default;
};

enum class Zone { openGround, crowded };
std::string_view rawValue(Zone zone);
std::optional<Zone> zoneFromRaw(std::string_view raw);

// One measured search on the map, identified by its phrase's ordinal.
struct Dot {
    int id = 0;
    std::string term;
    int popularity = 0; // as stored, not held to 0…100
    int difficulty = 0;
    int sharedBy = 0;
    int score = 0; // 0 when the reading has none
    bool estimated = true;
    double x = 0;
    double y = 0;
    double radius = 0;
    std::optional<Zone> zone;

    NicheRect box() const { return {x - radius, y - radius, 2 * radius, 2 * radius}; }
    Hue hue() const { return zone == Zone::openGround ? Hue::signal : Hue::graphite; }
    bool operator==(const Dot&) const = default;
};

// The map of a view of this size: the plot keeps the margins, and is at least 1 by 1.
Geometry geometry(double width, double height);
// Bounds included: popularity 50 with difficulty 40 is open ground, with 60 crowded.
std::optional<Zone> zone(int popularity, int difficulty);
// 2.5 points, and 0.4 more for each top app using the search, up to 16 apps.
double radius(int sharedBy);
// The searches with a popularity and a median rating count, not corrected by the store and no
// app's name, in drawing order: the dots outside the open ground first, then lower scores first,
// then higher ordinals first, so that the best open-ground dot is drawn last, on top.
std::vector<Dot> dots(const std::vector<NicheFinder::Phrase>& phrases, const Geometry& geometry);

// Labels, captions, hit testing and the callout.

// Widths from a count of characters, for texts no font measures.
double engravedWidth(std::string_view text);
double estimatedWidth(std::string_view text);

struct Leader {
    double fromX = 0;
    double fromY = 0;
    double toX = 0;
    double toY = 0;

    bool operator==(const Leader&) const = default;
};

struct Label {
    int id = 0; // the dot's
    std::string text;
    NicheRect frame;
    std::optional<Leader> leader; // only for a label set away from its dot

    bool operator==(const Label&) const = default;
};

struct ZoneLabel {
    Zone zone = Zone::openGround;
    std::string title;
    std::string note;
    NicheRect frame;
    bool trailing = false; // anchored at the plot's right edge

    Hue hue() const { return zone == Zone::openGround ? Hue::signal : Hue::graphite; }
    bool operator==(const ZoneLabel&) const = default;
};

struct Callout {
    std::string title;
    std::vector<std::string>
        lines; // popularity, difficulty, places within reach, top apps using it

    bool operator==(const Callout&) const = default;
};

using Measure = std::function<double(std::string_view text)>;

// Up to `count` labels for the best-scoring dots (score above 0; at most 2 × count are tried),
// each in the first of its near boxes, then of its far boxes with a leader, that stays in the plot
// and clears the placed labels and their leaders, `avoiding` and every other dot. `measure` gives
// a label text's width and is called once per dot tried.
std::vector<Label> labels(const std::vector<Dot>& dots, const Geometry& geometry,
                          const std::vector<NicheRect>& avoiding, int count,
                          const Measure& measure);
// The 16 boxes beside a dot, in the order they are tried.
std::vector<NicheRect> places(const Dot& dot, double width, double height);
// The 24 boxes of the rings 16, 30 and 44 points out, eight each, in the order they are tried.
std::vector<NicheRect> farther(const Dot& dot, double width, double height);
// From just outside the dot to the point of the frame nearest its centre.
Leader leader(const Dot& dot, const NicheRect& frame);
// The two captions in the top margin, open ground first.
std::array<ZoneLabel, 2> zoneLabels(const Geometry& geometry, const Measure& measure);
// The zones' four inner edges as bands 3 points thick.
std::array<NicheRect, 4> zoneEdges(const Geometry& geometry);
// The x positions of the searches still waiting for their popularity, in ordinal order.
std::vector<double> pending(const std::vector<NicheFinder::Phrase>& phrases,
                            const Geometry& geometry);
// The dot whose centre is nearest the point within its radius plus `slop`; the earlier on a tie.
std::optional<int> hit(double x, double y, const std::vector<Dot>& dots, double slop);
// None without a popularity or a median rating count.
std::optional<Callout> callout(const NicheFinder::Phrase& phrase);
// The callout's top-left corner beside the dot: right of it and above it when that fits in the
// view, 2 points in from the left, top and (when it fits) bottom edges.
std::pair<double, double> calloutOrigin(const Dot& dot, double width, double height,
                                        const Geometry& geometry);
// The map's accessibility sentence.
std::string summary(const std::vector<Dot>& dots);

} // namespace NicheMap

} // namespace tallisk
