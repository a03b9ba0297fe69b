/*
 * Lays out the niche map as plain numbers: where dots, zones, labels and the callout go, and which
 * dot a point hits. A Geometry made from the view's size comes first, since it turns difficulty
 * and popularity into positions for nearly everything else. Dots are then built from the phrases
 * in drawing order, and labels, hit testing and the summary work from those dots. Results belong
 * to one geometry, so a resized view needs its dots made again before its labels. Label placement
 * is greedy: better scores choose first, and a placed label is not moved afterwards.
 */
#include "Pages/Niche/NicheMap.h"

#include "Niches/NicheFinder.h"
#include "Records/Competition.h"
#include "Strings/NicheScreen.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tallisk {

bool NicheRect::intersects(const NicheRect& other) const
{
    return other.maxX() > x && maxX() > other.x && other.maxY() > y && maxY() > other.y;
}

bool NicheRect::contains(const NicheRect& other) const
{
    // Positions come from sums and products of doubles, so a box flush with the plot's edge can
    // land a rounding error outside it. Without the tolerance such a box would be refused.
    constexpr double tolerance = 1e-9;
    return other.x >= x - tolerance && other.maxX() <= maxX() + tolerance &&
           other.y >= y - tolerance && other.maxY() <= maxY() + tolerance;
}

NicheRect NicheRect::insetBy(double distance) const
{
    // The size is not held at 0: insetting a width of 10 by 6 gives a width of -2.
    return {x + distance, y + distance, width - 2 * distance, height - 2 * distance};
}

namespace NicheMap {

namespace {

double axis(double value)
{
    // A value that is not a number is tested for by name because it fails ordinary comparisons and
    // would otherwise reach the coordinates. Infinity ends up at 100.
    if (std::isnan(value) || value < 0) return 0;
    return std::min(value, 100.0);
}

std::optional<int> difficultyOf(const NicheFinder::Phrase& phrase)
{
    if (!phrase.facts || !phrase.facts->medianRatings) return std::nullopt;
    return Competition::difficulty(*phrase.facts->medianRatings);
}

// Strictly inside: a point on an edge is outside.
bool inside(double px, double py, const NicheRect& rect)
{
    return px > rect.x && px < rect.maxX() && py > rect.y && py < rect.maxY();
}

// The 15 points a leader is tested at, evenly between its ends.
std::array<std::pair<double, double>, 15> samples(const Leader& line)
{
    std::array<std::pair<double, double>, 15> points;
    for (int k = 1; k <= 15; ++k) {
        // t runs from 1/16 to 15/16, leaving out both ends. The far end lies on the label's own
        // frame, and the near end just off its dot.
        const double t = k / 16.0;
        points[k - 1] = {line.fromX + (line.toX - line.fromX) * t,
                         line.fromY + (line.toY - line.fromY) * t};
    }
    return points;
}

// The crossing is judged by sample points rather than solved exactly. Leaders to the boxes of
// farther() are at most 48.5 points long, so samples lie about 3 points apart, while the smallest
// grown dot is 7 points across.
bool crosses(const Leader& line, const NicheRect& rect)
{
    const auto points = samples(line);
    return std::any_of(points.begin(), points.end(),
                       [&](const auto& point) { return inside(point.first, point.second, rect); });
}

// The dot's bounding square with 1 point of air on each side: a radius of 2.5 gives a square of 7.
// Labels and leaders keep clear of this square, not of the circle.
NicheRect grown(const Dot& dot)
{
    return {dot.x - dot.radius - 1, dot.y - dot.radius - 1, 2 * dot.radius + 2, 2 * dot.radius + 2};
}

} // namespace

double Geometry::x(double difficulty) const
{
    // In a view 400 wide the plot starts at 52 and is 336 wide, so difficulty 40 lands at 52 +
    // 134.4 = 186.4.
    return plot.x + axis(difficulty) * plot.width / 100;
}

double Geometry::y(double popularity) const
{
    // The share is turned over because y grows downwards. In a view 300 high the plot starts at 36
    // and is 220 high, so popularity 75 lands at 36 + 0.25 * 220 = 91.
    return plot.y + (1 - axis(popularity) / 100) * plot.height;
}

std::vector<double> Geometry::gridX() const
{
    return {x(25), x(50), x(75)};
}

std::vector<double> Geometry::gridY() const
{
    return {y(25), y(50), y(75)};
}

std::vector<Tick> Geometry::xTicks() const
{
    std::vector<Tick> made;
    for (const int value : ticks)
        made.push_back({value, x(value)});
    return made;
}

std::vector<Tick> Geometry::yTicks() const
{
    std::vector<Tick> made;
    for (const int value : ticks)
        made.push_back({value, y(value)});
    return made;
}

NicheRect Geometry::openGround() const
{
    // Popularity 100 is the top edge, so y(100) is the smaller y and the height is taken as the
    // lower bound's y minus it. In the 400 by 300 view this gives 134.4 by 110 at (52, 36).
    return {x(0), y(100), x(openGroundDifficulty) - x(0), y(openGroundPopularity) - y(100)};
}

NicheRect Geometry::crowded() const
{
    return {x(crowdedDifficulty), y(100), x(100) - x(crowdedDifficulty),
            y(crowdedPopularity) - y(100)};
}

std::string_view rawValue(Zone zone)
{
    // These strings and those in zoneFromRaw() must stay the same, or a zone written out would not
    // read back. Matching there is exact, and other text gives none.
    return zone == Zone::openGround ? "openGround" : "crowded";
}

std::optional<Zone> zoneFromRaw(std::string_view raw)
{
    if (raw == "openGround") return Zone::openGround;
    if (raw == "crowded") return Zone::crowded;
    return std::nullopt;
}

Geometry geometry(double width, double height)
{
    // A view smaller than its margins would give a negative plot: width 50 leaves -14, which
    // becomes 1. The plot may then reach outside the view, but its sides stay positive.
    return {width, height,
            NicheRect{leftMargin, topMargin, std::max(width - leftMargin - rightMargin, 1.0),
                      std::max(height - topMargin - bottomMargin, 1.0)}};
}

std::optional<Zone> zone(int popularity, int difficulty)
{
    // One popularity floor serves both zones, which matches crowded() as long as crowdedPopularity
    // equals openGroundPopularity. Difficulties 41 to 59 belong to neither zone.
    if (popularity < openGroundPopularity) return std::nullopt;
    if (difficulty <= openGroundDifficulty) return Zone::openGround;
    if (difficulty >= crowdedDifficulty) return Zone::crowded;
    return std::nullopt;
}

double radius(int sharedBy)
{
    // No sharing gives 2.5, five apps 4.5, and sixteen or more 8.9. A negative count is treated as
    // 0.
    return 2.5 + 0.4 * std::clamp(sharedBy, 0, 16);
}

std::vector<Dot> dots(const std::vector<NicheFinder::Phrase>& phrases, const Geometry& geometry)
{
    std::vector<Dot> made;
    for (const auto& phrase : phrases) {
        const auto difficulty = difficultyOf(phrase);
        // Unlike the openings of the list, a phrase without a score, or with a low one, still gets
        // a dot; its score is stored as 0, which labels() passes over.
        if (phrase.corrected || !phrase.popularity || !difficulty || NicheFinder::isAppName(phrase))
            continue;
        Dot dot;
        dot.id = phrase.ordinal;
        dot.term = phrase.term;
        dot.popularity = *phrase.popularity;
        dot.difficulty = *difficulty;
        dot.sharedBy = phrase.sharedBy;
        dot.score = phrase.score.value_or(0);
        dot.estimated = phrase.popularityIsEstimate.value_or(true);
        // x() and y() hold the position to the plot, while the dot keeps the numbers as they came.
        // The zone is judged from those numbers, not from the position.
        dot.x = geometry.x(dot.difficulty);
        dot.y = geometry.y(dot.popularity);
        dot.radius = radius(dot.sharedBy);
        dot.zone = zone(dot.popularity, dot.difficulty);
        made.push_back(std::move(dot));
    }
    const auto key = [](const Dot& dot) {
        // The tuple sorts ascending and the id is negated, so between equal ordinals 3 and 7 in
        // the same group, 7 comes first and 3 is drawn over it. The zone outranks the score: an
        // open-ground dot scoring 1 lies above any dot outside.
        return std::make_tuple(dot.zone == Zone::openGround ? 1 : 0, dot.score, -dot.id);
    };
    std::stable_sort(made.begin(), made.end(),
                     [&](const Dot& a, const Dot& b) { return key(a) < key(b); });
    return made;
}

double engravedWidth(std::string_view text)
{
    // Ten characters give 78 points here and 68 in estimatedWidth(), the 2 added once per text and
    // not per character.
    return 7.6 * static_cast<double>(characterCount(text)) + 2;
}

double estimatedWidth(std::string_view text)
{
    return 6.6 * static_cast<double>(characterCount(text)) + 2;
}

std::vector<NicheRect> places(const Dot& dot, double w, double h)
{
    const double x = dot.x;
    const double y = dot.y;
    const double r = dot.radius;
    // On a diagonal the circle reaches about 0.7 of its radius along each axis. Adding 1 puts the
    // box's nearest corner just off the circle: a radius of 5 gives 4.5.
    const double q = 0.7 * r + 1;
    const double right = x + r + labelGap;
    const double left = x - r - labelGap - w;
    const double above = y - r - 2 - h;
    const double below = y + r + 2;
    // The order is the preference, since labels() takes the first box that is free: centred
    // beside, above and below, then shifted up or down at the sides, then mostly to one side above
    // or below with 4 points past the centre, and last the diagonals.
    const std::array<std::pair<double, double>, 16> corners{{
        {right, y - h / 2},
        {left, y - h / 2},
        {x - w / 2, above},
        {x - w / 2, below},
        {right, y - h - 1},
        {right, y + 1},
        {left, y - h - 1},
        {left, y + 1},
        {x - 4, above},
        {x + 4 - w, above},
        {x - 4, below},
        {x + 4 - w, below},
        {x + q, y - q - h},
        {x - q - w, y - q - h},
        {x + q, y + q},
        {x - q - w, y + q},
    }};
    std::vector<NicheRect> boxes;
    boxes.reserve(corners.size());
    for (const auto& [boxX, boxY] : corners)
        boxes.push_back({boxX, boxY, w, h});
    return boxes;
}

std::vector<NicheRect> farther(const Dot& dot, double w, double h)
{
    const double x = dot.x;
    const double y = dot.y;
    std::vector<NicheRect> boxes;
    boxes.reserve(24);
    for (const double ring : {16.0, 30.0, 44.0}) {
        const double big = ring + dot.radius;
        // For ring 16 and a radius of 4, `big` is 20 and d is 15, so a diagonal box has its
        // nearest corner about 21 points from the centre, close to the 20 of the boxes straight
        // above and below. Smaller rings come first, which keeps leaders short.
        const double d = 0.75 * big;
        const std::array<std::pair<double, double>, 8> corners{{
            {x + d, y - d - h},
            {x - d - w, y - d - h},
            {x - w / 2, y - big - h},
            {x + d, y + d},
            {x - d - w, y + d},
            {x - w / 2, y + big},
            {x + big + labelGap, y - h / 2},
            {x - big - labelGap - w, y - h / 2},
        }};
        for (const auto& [boxX, boxY] : corners)
            boxes.push_back({boxX, boxY, w, h});
    }
    return boxes;
}

Leader leader(const Dot& dot, const NicheRect& frame)
{
    // Clamping the centre into the frame gives the frame's nearest point to it. For a dot at (100,
    // 100) of radius 4.5 and a frame spanning x from 120 and y from 90 to 105, the leader ends at
    // (120, 100) and starts 6 points out, at (106, 100).
    const double toX = std::clamp(dot.x, frame.x, frame.maxX());
    const double toY = std::clamp(dot.y, frame.y, frame.maxY());
    // The floor prevents a division by zero when the centre lies inside the frame. Both
    // differences are 0 then, so the leader shrinks to the centre point.
    const double dist = std::max(std::hypot(toX - dot.x, toY - dot.y), 0.001);
    const double reach = dot.radius + 1.5;
    return {dot.x + (toX - dot.x) / dist * reach, dot.y + (toY - dot.y) / dist * reach, toX, toY};
}

std::vector<Label> labels(const std::vector<Dot>& dots, const Geometry& geometry,
                          const std::vector<NicheRect>& avoiding, int count, const Measure& measure)
{
    std::vector<const Dot*> candidates;
    for (const auto& dot : dots)
        if (dot.score > 0) candidates.push_back(&dot);
    std::stable_sort(candidates.begin(), candidates.end(), [](const Dot* a, const Dot* b) {
        return a->score != b->score ? a->score > b->score : a->id < b->id;
    });
    // A negative count must become 0 before the conversion to an unsigned size, where it would
    // turn huge. With a count of 5, ten dots are tried, which leaves five spares for dots that
    // find no room.
    const auto tried = std::min<std::size_t>(candidates.size(), 2 * std::max(count, 0));
    candidates.resize(tried);

    std::vector<Label> placed;
    for (const Dot* dot : candidates) {
        if (std::ssize(placed) >= count) break;
        // The dot being labelled is left out by id; otherwise its own square could block the boxes
        // close to it.
        const auto others = [&](const auto& test) {
            return std::any_of(dots.begin(), dots.end(), [&](const Dot& other) {
                return other.id != dot->id && test(grown(other));
            });
        };
        // The box is checked against everything already fixed. Its own leader does not exist yet
        // at this point, so the loop over the far boxes tests that separately.
        const auto free = [&](const NicheRect& box) {
            if (!geometry.plot.contains(box)) return false;
            for (const auto& label : placed) {
                if (box.intersects(label.frame)) return false;
                if (label.leader && crosses(*label.leader, box)) return false;
            }
            for (const auto& rect : avoiding)
                if (box.intersects(rect)) return false;
            return !others([&](const NicheRect& obstacle) { return box.intersects(obstacle); });
        };
        const double width = measure(dot->term);
        std::optional<Label> label;
        for (const auto& box : places(*dot, width, labelHeight)) {
            if (free(box)) {
                label = Label{dot->id, dot->term, box, std::nullopt};
                break;
            }
        }
        if (!label) {
            for (const auto& box : farther(*dot, width, labelHeight)) {
                if (!free(box)) continue;
                const Leader line = leader(*dot, box);
                // A free box can still have a leader running through another dot or a placed
                // label; then the next far box is tried.
                if (others([&](const NicheRect& obstacle) { return crosses(line, obstacle); }))
                    continue;
                if (std::any_of(placed.begin(), placed.end(),
                                [&](const Label& other) { return crosses(line, other.frame); }))
                    continue;
                label = Label{dot->id, dot->term, box, line};
                break;
            }
        }
        // A dot with no free box is left unlabelled, and the next best candidate gets its chance
        // at the place.
        if (label) placed.push_back(std::move(*label));
    }
    return placed;
}

std::array<ZoneLabel, 2> zoneLabels(const Geometry& geometry, const Measure& measure)
{
    // With the plot at y 36, the caption starts at 5 and, being 28 high, ends at 33, 3 points
    // above the plot.
    const double top = geometry.plot.y - 31;
    const auto caption = [&](Zone zone, std::string title, std::string note) {
        // The widths must be taken here, before the two strings are moved into the result. The
        // wider of title and note sets the frame, and the crowded caption is then placed back from
        // the plot's right edge by that width.
        const double width = std::max(engravedWidth(title), measure(note)) + 2;
        const bool trailing = zone == Zone::crowded;
        const double left = trailing ? geometry.x(100) - width : geometry.x(0);
        return ZoneLabel{zone, std::move(title), std::move(note), NicheRect{left, top, width, 28},
                         trailing};
    };
    return {caption(Zone::openGround, std::string(Strings::NicheScreen::openGround()),
                    std::string(Strings::NicheScreen::openGroundNote())),
            caption(Zone::crowded, std::string(Strings::NicheScreen::crowded()),
                    std::string(Strings::NicheScreen::crowdedNote()))};
}

std::array<NicheRect, 4> zoneEdges(const Geometry& g)
{
    // The numbers 40, 50 and 60 repeat the zone bounds and have to follow them if they change.
    // Subtracting 1.5 centres each band on its edge. The zones' outer edges are the plot's own and
    // get no band.
    const double top = g.y(100);
    const double middle = g.y(50);
    return {NicheRect{g.x(40) - 1.5, top, 3, middle - top},
            NicheRect{g.x(0), middle - 1.5, g.x(40) - g.x(0), 3},
            NicheRect{g.x(60) - 1.5, top, 3, middle - top},
            NicheRect{g.x(60), middle - 1.5, g.x(100) - g.x(60), 3}};
}

std::vector<double> pending(const std::vector<NicheFinder::Phrase>& phrases,
                            const Geometry& geometry)
{
    std::vector<const NicheFinder::Phrase*> waiting;
    for (const auto& phrase : phrases) {
        // A waiting phrase already has its difficulty but neither popularity nor score. Only its x
        // is therefore known, and it cannot also be among the dots, which need a popularity.
        if (phrase.corrected || phrase.popularity || phrase.score || !difficultyOf(phrase) ||
            NicheFinder::isAppName(phrase))
            continue;
        waiting.push_back(&phrase);
    }
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const auto* a, const auto* b) { return a->ordinal < b->ordinal; });
    std::vector<double> positions;
    positions.reserve(waiting.size());
    // The filter above admitted only phrases with a difficulty, so the dereference has a value.
    for (const auto* phrase : waiting)
        positions.push_back(geometry.x(*difficultyOf(*phrase)));
    return positions;
}

std::optional<int> hit(double x, double y, const std::vector<Dot>& dots, double slop)
{
    std::optional<int> found;
    double nearest = 0;
    for (const auto& dot : dots) {
        const double distance = std::hypot(dot.x - x, dot.y - y);
        // Reach depends on the dot's size, but the choice between dots in reach goes by distance
        // to the centre alone. With the pointer 5 points from a small dot and 7 from a large one,
        // the small one wins.
        if (distance > dot.radius + slop) continue;
        if (!found || distance < nearest) {
            found = dot.id;
            nearest = distance;
        }
    }
    return found;
}

std::optional<Callout> callout(const NicheFinder::Phrase& phrase)
{
    const auto difficulty = difficultyOf(phrase);
    if (!phrase.popularity || !difficulty) return std::nullopt;
    const auto& facts = *phrase.facts;
    // The same count as withinReach() in NicheList, so the callout and the row agree: 2 weak
    // places and 7 results give 2 + 3 = 5. The facts are present because the difficulty is.
    const int places = std::min(facts.weak + std::max(10 - facts.results, 0), 10);
    return Callout{phrase.term,
                   {Strings::NicheScreen::popularity(*phrase.popularity,
                                                     phrase.popularityIsEstimate.value_or(true)),
                    Strings::NicheScreen::difficulty(*difficulty),
                    Strings::NicheScreen::withinReach(places),
                    Strings::NicheScreen::sharedBy(phrase.sharedBy)}};
}

std::pair<double, double> calloutOrigin(const Dot& dot, double width, double height,
                                        const Geometry& geometry)
{
    const double gap = dot.radius + 8;
    double left = dot.x + gap;
    // In a 400 by 300 view, take a dot at (390, 20) of radius 4 and a callout of 120 by 60. The
    // gap is 12; 402 + 120 passes 398, so left becomes 258. Above would be -52, so top becomes 32.
    if (left + width > geometry.width - 2) left = dot.x - gap - width;
    left = std::max(left, 2.0);
    double top = dot.y - gap - height;
    if (top < 2) top = dot.y + gap;
    // The lower limit is itself held to at least 2, so a callout taller than the view starts at 2
    // and runs over the bottom instead of the top.
    top = std::min(std::max(top, 2.0), std::max(geometry.height - height - 2, 2.0));
    return {left, top};
}

std::string summary(const std::vector<Dot>& dots)
{
    const auto open = std::count_if(dots.begin(), dots.end(),
                                    [](const Dot& dot) { return dot.zone == Zone::openGround; });
    return Strings::NicheScreen::summary(std::ssize(dots), open);
}

} // namespace NicheMap

} // namespace tallisk
