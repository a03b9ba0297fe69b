#include "Records/RatingChange.h"
#include "Strings/OverviewScaleChanges.h"
#include "Strings/Ratings.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;
namespace R = Strings::Ratings;
namespace OS = Strings::OverviewScale;

const Day kRatingTextsDay{2024, 3, 5};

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
        TextCase{"valueExact", en, [] { return R::value(4.567, true); }, "4.57"},
        TextCase{"valueExactFr", fr, [] { return R::value(4.567, true); }, "4,57"},
        TextCase{"valueFromTexts", en, [] { return R::value(4.567, false); }, "4.6"},
        TextCase{"valueFromTextsFr", fr, [] { return R::value(4.567, false); }, "4,6"},
        TextCase{"weekUp", en, [] { return R::week(ratingMove(0.1, 1)); }, "+0.1 this week"},
        TextCase{"weekUpFr", fr, [] { return R::week(ratingMove(0.1, 1)); },
                 "+0,1 cette semaine"},
        TextCase{"weekDownFr", fr, [] { return R::week(ratingMove(-0.05, 2)); },
                 "-0,05 cette semaine"},
        TextCase{"weekSame", en, [] { return R::week(ratingMove(0, 1)); }, "0.0 this week"},
        TextCase{"month", en, [] { return R::month(ratingMove(-0.25, 2)); }, "-0.25 in 28 days"},
        TextCase{"countOne", en, [] { return R::count(1); }, "1 rating"},
        TextCase{"countZero", en, [] { return R::count(0); }, "0 ratings"},
        TextCase{"countGrouped", en, [] { return R::count(1234); }, "1,234 ratings"},
        TextCase{"countGroupedFr", fr, [] { return R::count(1234); }, "1\u202F234 notes"},
        TextCase{"gainedOne", en, [] { return R::gained(1); }, "+1 rating in 28 days"},
        TextCase{"lostOneFr", fr, [] { return R::gained(-1); }, "-1 note en 28 jours"},
        TextCase{"gainedNone", en, [] { return R::gained(0); }, "0 ratings in 28 days"},
        TextCase{"gainedMany", en, [] { return R::gained(1500); }, "+1,500 ratings in 28 days"},
        TextCase{"inCountryFr", fr, [] { return R::inCountry("de", "4,5", "120 notes"); },
                 "Allemagne : 4,5 sur 120 notes"},
        TextCase{"help", en, [] { return R::help("fr"); },
                 "The average of the stars people gave the app, and how many gave one, in the "
                 "country where it has the most (France). Read once a day with its listing."}),
    testing::textCaseName);

INSTANTIATE_TEST_SUITE_P(
    ChangeMarks, RatingTexts,
    ::testing::Values(
        TextCase{"yourNameAndSubtitle", en,
                 [] {
                     return OS::yourChange({ListingField::name, ListingField::subtitle},
                                           kRatingTextsDay);
                 },
                 "Your name and subtitle changed, 5 Mar"},
        TextCase{"yourNameAndSubtitleFr", fr,
                 [] {
                     return OS::yourChange({ListingField::name, ListingField::subtitle},
                                           kRatingTextsDay);
                 },
                 "Ton nom et ton sous-titre ont changé, 05/03"},
        TextCase{"yourSubtitleFr", fr,
                 [] { return OS::yourChange({ListingField::subtitle}, kRatingTextsDay); },
                 "Ton sous-titre a changé, 05/03"},
        TextCase{"yourKeywordsFr", fr,
                 [] { return OS::yourChange({ListingField::keywords}, kRatingTextsDay); },
                 "Tes mots-clés ont changé, 05/03"},
        TextCase{"yourScreenshotsFr", fr,
                 [] { return OS::yourChange({ListingField::screenshotsHash}, kRatingTextsDay); },
                 "Tes captures ont changé, 05/03"},
        TextCase{"yourVersionFr", fr,
                 [] { return OS::yourChange({ListingField::version}, kRatingTextsDay); },
                 "Ta version a changé, 05/03"},
        TextCase{"competitorSubtitle", en,
                 [] { return OS::competitorChange("Alpha", false, false, kRatingTextsDay); },
                 "Alpha changed its subtitle, 5 Mar"},
        TextCase{"competitorBothFr", fr,
                 [] { return OS::competitorChange("Alpha", true, true, kRatingTextsDay); },
                 "Alpha a changé de nom et de sous-titre, 05/03"},
        TextCase{"competitorRenamed", en,
                 [] { return OS::competitorChange("Alpha", true, false, kRatingTextsDay); },
                 "Alpha renamed, 5 Mar"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
