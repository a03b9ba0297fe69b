/*
 * Puts the crowding of a keyword's top ten into words: its level, its median review count and its
 * difficulty out of 100. The sentences are patterns in English and French whose named slots are
 * filled at each call. The short difficulty prints the score it is given, while the help works its
 * own out from the competition's median.
 */
#include "Strings/Competition.h"

#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Competition {

namespace {

constexpr Text kMedian{"top 10 median: {reviews} reviews", "médiane du top 10 : {reviews} avis"};
constexpr Text kDifficultyShort{"difficulty {score}/100", "difficulté {score}/100"};
// The numbers of the scale are fixed text: a comma in English, a plain space in French.
constexpr Text kDifficultyHelp{
    "{score}/100: the top 10’s median review count is {median} ({known} of 10 apps known). On "
    "this scale, 100 reviews make 40, 1,000 make 60, 10,000 make 80 and 100,000 make 100.",
    "{score}/100 : la médiane des avis du top 10 est de {median} ({known} apps sur 10 connues). "
    "Sur cette échelle, 100 avis font 40, 1 000 font 60, 10 000 font 80 et 100 000 font 100."};

} // namespace

std::string_view level(tallisk::Competition::Level level)
{
    using Level = tallisk::Competition::Level;
    switch (level) {
    case Level::low:
        return low();
    case Level::medium:
        return medium();
    case Level::high:
        return high();
    case Level::veryHigh:
        return veryHigh();
    }
    // Reached only by a value outside the four enumerators. With no default in the switch, a
    // compiler can still warn about a level added without its text.
    return low();
}

std::string median(std::string_view reviews)
{
    return fill(kMedian(), {{"reviews", reviews}});
}

std::string detail(const tallisk::Competition& competition)
{
    return median(compactCount(competition.medianReviews));
}

std::string difficultyShort(std::int64_t score)
{
    return fill(kDifficultyShort(), {{"score", digits(score)}});
}

std::string difficultyHelp(const tallisk::Competition& competition)
{
    // The score is derived from the same median that the sentence quotes, so the two figures stay
    // in step.
    return fill(kDifficultyHelp(),
                {{"score", digits(tallisk::Competition::difficulty(competition.medianReviews))},
                 {"median", compactCount(competition.medianReviews)},
                 {"known", digits(competition.known)}});
}

} // namespace tallisk::Strings::Competition
