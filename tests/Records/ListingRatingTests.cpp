/*
 * Checks how ratingReadingFrom picks a day's rating from two sources. An AppFace brings numbers
 * and wins when its rating is usable; otherwise the texts of a ListingSnapshot are parsed. The
 * last member of the reading records the choice, true for the face and false for the texts. When
 * neither source has a usable rating, there is no reading at all.
 */
#include "Records/AppFace.h"
#include "Records/ListingSnapshot.h"
#include "Records/ListingRating.h"

#include <gtest/gtest.h>

#include <limits>

namespace tallisk {
namespace {

const Day kRatingReadDay{2026, 3, 10};

struct RatingFromCase {
    const char* name;
    std::optional<AppFace> face;
    std::optional<ListingSnapshot> snapshot;
    // Empty where no reading is expected, which differs from a reading whose count is absent.
    std::optional<RatingReading> expected;
};

void PrintTo(const RatingFromCase& c, std::ostream* os)
{
    *os << c.name;
}

// Sets only the fields that are given, so an absent text stays a missing key and not an empty
// string.
ListingSnapshot ratingTexts(std::optional<std::string> rating, std::optional<std::string> count)
{
    ListingSnapshot snapshot;
    if (rating) snapshot.fields[ListingField::rating] = *rating;
    if (count) snapshot.fields[ListingField::ratingCount] = *count;
    return snapshot;
}

AppFace ratedFace(std::optional<double> rating, std::optional<std::int64_t> count)
{
    return AppFace{std::nullopt, rating, count};
}

class RatingFrom : public ::testing::TestWithParam<RatingFromCase> {};

TEST_P(RatingFrom, takesTheStoresFiguresElseTheListingsTexts)
{
    EXPECT_EQ(ratingReadingFrom(kRatingReadDay, GetParam().face, GetParam().snapshot),
              GetParam().expected);
}

// Stands in for a face whose rating is a number but no possible average.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A count of zero and an unknown count are treated differently. Zero means nobody has rated, so
// that source is dropped: the face with 4.4 and 0 gives way to the texts, and a listing with "0"
// gives nothing. An unknown count leaves the rating usable, as does "57k", which must parse whole
// and therefore counts as unknown, not as 57. A rating text that fails to parse, such as "4,3",
// discards its count as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatingFrom,
    ::testing::Values(
        RatingFromCase{"faceWins", ratedFace(4.56, 120), ratingTexts("4.3", "57"),
                       RatingReading{kRatingReadDay, 4.56, 120, true}},
        RatingFromCase{"faceWithoutCountIsExact", ratedFace(4.56, std::nullopt), std::nullopt,
                       RatingReading{kRatingReadDay, 4.56, std::nullopt, true}},
        RatingFromCase{"faceCountingNothingFallsBack", ratedFace(4.4, 0), ratingTexts("4.3", "57"),
                       RatingReading{kRatingReadDay, 4.3, 57, false}},
        RatingFromCase{"faceWithoutRating", ratedFace(std::nullopt, 12),
                       ratingTexts("4.3", std::nullopt),
                       RatingReading{kRatingReadDay, 4.3, std::nullopt, false}},
        RatingFromCase{"listingCountingNothing", std::nullopt, ratingTexts("4.3", "0"),
                       std::nullopt},
        RatingFromCase{"signedCount", std::nullopt, ratingTexts("4.3", "+57"),
                       RatingReading{kRatingReadDay, 4.3, 57, false}},
        RatingFromCase{"countThatIsNoNumber", std::nullopt, ratingTexts("4.3", "57k"),
                       RatingReading{kRatingReadDay, 4.3, std::nullopt, false}},
        RatingFromCase{"ratingThatIsNoNumber", std::nullopt, ratingTexts("4,3", "57"),
                       std::nullopt},
        RatingFromCase{"ratingZero", std::nullopt, ratingTexts("0", "57"), std::nullopt},
        // Past the stars, or infinite, is no average: infinity would reach a rounding to an
        // integer, which is undefined.
        RatingFromCase{"ratingPastFive", std::nullopt, ratingTexts("5.1", "57"), std::nullopt},
        RatingFromCase{"ratingInfinite", std::nullopt, ratingTexts("1e999", "57"), std::nullopt},
        RatingFromCase{"faceInfinite", ratedFace(kInfinity, 3), ratingTexts("4.3", "57"),
                       RatingReading{kRatingReadDay, 4.3, 57, false}},
        RatingFromCase{"nothing", std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
