/*
 * Checks how ratings, their changes and the marks of listing changes are written in English and
 * French. The first group covers figures: rounding, decimal sign, plus or minus sign, grouping and
 * plurals. The second covers sentences that name what changed and on which day. Both run through
 * one parameterised test, and a fixed day and a small builder keep the inputs the same from case
 * to case.
 */
#include "Records/RatingChange.h"
#include "Strings/OverviewScale.h"
#include "Strings/Ratings.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;
namespace RatingsText = Strings::Ratings;
namespace ScaleText = Strings::OverviewScale;

// The day and the month are different numbers, so a swap of the two would show: the English cases
// expect "5 Mar" and the French ones "05/03".
const Day kRatingTextsDay{2024, 3, 5};

// Fills in only what the week and month texts vary on: the change and its number of decimals. The
// digits decide how the change is printed, so 0.1 with 1 gives "+0.1", -0.05 with 2 gives "-0.05",
// and 0 with 1 gives "0.0" with no sign. The optional third member stays empty and the day is the
// fixed one.
RatingChange ratingMove(double rating, int digits)
{
    return RatingChange{rating, digits, std::nullopt, kRatingTextsDay};
}

class RatingTexts : public testing::TextTable {};

TEST_P(RatingTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Figures, RatingTexts,
    ::testing::Values(
        TextCase{"valueExact", en, [] { return RatingsText::value(4.567, true); }, "4.57"},
        TextCase{"valueExactFr", fr, [] { return RatingsText::value(4.567, true); }, "4,57"},
        TextCase{"valueFromTexts", en, [] { return RatingsText::value(4.567, false); }, "4.6"},
        TextCase{"valueFromTextsFr", fr, [] { return RatingsText::value(4.567, false); }, "4,6"},
        TextCase{"weekUp", en, [] { return RatingsText::week(ratingMove(0.1, 1)); },
                 "+0.1 this week"},
        TextCase{"weekUpFr", fr, [] { return RatingsText::week(ratingMove(0.1, 1)); },
                 "+0,1 cette semaine"},
        TextCase{"weekDownFr", fr, [] { return RatingsText::week(ratingMove(-0.05, 2)); },
                 "-0,05 cette semaine"},
        TextCase{"weekSame", en, [] { return RatingsText::week(ratingMove(0, 1)); },
                 "0.0 this week"},
        TextCase{"month", en, [] { return RatingsText::month(ratingMove(-0.25, 2)); },
                 "-0.25 in 28 days"},
        TextCase{"countOne", en, [] { return RatingsText::count(1); }, "1 rating"},
        TextCase{"countZero", en, [] { return RatingsText::count(0); }, "0 ratings"},
        TextCase{"countGrouped", en, [] { return RatingsText::count(1234); }, "1,234 ratings"},
        TextCase{"countGroupedFr", fr, [] { return RatingsText::count(1234); }, "1\u202F234 notes"},
        TextCase{"gainedOne", en, [] { return RatingsText::gained(1); }, "+1 rating in 28 days"},
        TextCase{"lostOneFr", fr, [] { return RatingsText::gained(-1); }, "-1 note en 28 jours"},
        TextCase{"gainedNone", en, [] { return RatingsText::gained(0); }, "0 ratings in 28 days"},
        TextCase{"gainedMany", en, [] { return RatingsText::gained(1500); },
                 "+1,500 ratings in 28 days"},
        TextCase{"inCountryFr", fr, [] { return RatingsText::inCountry("de", "4,5", "120 notes"); },
                 "Allemagne : 4,5 sur 120 notes"},
        TextCase{"help", en, [] { return RatingsText::help("fr"); },
                 "The average of the stars people gave the app, and how many gave one, in the "
                 "country where it has the most (France). Read once a day with its listing."}),
    testing::textCaseName);

// French agreement is the delicate part. The possessive follows the field, "Ton", "Ta" or "Tes",
// and the verb follows the number: one subtitle "a changé", while keywords or screenshots take
// "ont changé" even as the only field. For a competitor, the two flags select the sentence: both
// true means name and subtitle, true then false means renamed, and both false gives the subtitle
// alone.
INSTANTIATE_TEST_SUITE_P(
    ChangeMarks, RatingTexts,
    ::testing::Values(
        TextCase{"yourNameAndSubtitle", en,
                 [] {
                     return ScaleText::yourChange({ListingField::name, ListingField::subtitle},
                                                  kRatingTextsDay);
                 },
                 "Your name and subtitle changed, 5 Mar"},
        TextCase{"yourNameAndSubtitleFr", fr,
                 [] {
                     // Two singular fields together take the plural verb, and French repeats the
                     // possessive, in lower case the second time, where English says "Your" once
                     // for both.
                     return ScaleText::yourChange({ListingField::name, ListingField::subtitle},
                                                  kRatingTextsDay);
                 },
                 "Ton nom et ton sous-titre ont changé, 05/03"},
        TextCase{"yourSubtitleFr", fr,
                 [] { return ScaleText::yourChange({ListingField::subtitle}, kRatingTextsDay); },
                 "Ton sous-titre a changé, 05/03"},
        TextCase{"yourKeywordsFr", fr,
                 [] { return ScaleText::yourChange({ListingField::keywords}, kRatingTextsDay); },
                 "Tes mots-clés ont changé, 05/03"},
        TextCase{
            "yourScreenshotsFr", fr,
            [] { return ScaleText::yourChange({ListingField::screenshotsHash}, kRatingTextsDay); },
            "Tes captures ont changé, 05/03"},
        TextCase{"yourVersionFr", fr,
                 [] { return ScaleText::yourChange({ListingField::version}, kRatingTextsDay); },
                 "Ta version a changé, 05/03"},
        TextCase{"competitorSubtitle", en,
                 [] { return ScaleText::competitorChange("Alpha", false, false, kRatingTextsDay); },
                 "Alpha changed its subtitle, 5 Mar"},
        TextCase{"competitorBothFr", fr,
                 [] { return ScaleText::competitorChange("Alpha", true, true, kRatingTextsDay); },
                 "Alpha a changé de nom et de sous-titre, 05/03"},
        TextCase{"competitorRenamed", en,
                 [] { return ScaleText::competitorChange("Alpha", true, false, kRatingTextsDay); },
                 "Alpha renamed, 5 Mar"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
