/*
 * Holds the wording around the rank scale, the top 10 history and the rating charts to exact
 * English and French texts. All three tables go through one test body, and each row carries the
 * language and a deferred call, so counts, dates and signs are formatted when the call runs. Dated
 * rows share one fixed day, which keeps the results independent of the clock. Movements are given
 * as signed gains, positive for better, and the tests check how the sign becomes words or a
 * symbol.
 */
#include "Strings/OverviewScale.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::owned;
using testing::TextCase;
namespace OS = Strings::OverviewScale;

// A day and a month that are both below ten and not equal show the order and the padding at once:
// "5 Mar" in English, "05/03" in French. The year appears in none of the expected texts. At
// namespace scope the lambdas below can read it without a capture; changing it means changing each
// dated text.
const Day kScaleTextDay{2026, 3, 5};

// The three tables below share this suite name and are told apart by their prefixes, which have to
// stay different from one another.
class OverviewScaleTexts : public testing::TextTable {};

TEST_P(OverviewScaleTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// summary takes the total, the top 10, the top 3, the ranked and the unranked, in that order. The
// top 3 is counted inside the top 10 and the last two add up to the total: 3 ranked and 0 not
// ranked make 3 keywords. title drops the number for exactly 1 but shows it for 0. In move a
// positive number is a climb, although the rank itself gets smaller; the sign turns into words, so
// -7 reads "down 7 places", and 0 has a sentence of its own.
INSTANTIATE_TEST_SUITE_P(
    RankScale, OverviewScaleTexts,
    ::testing::Values(
        TextCase{"titleOne", en, [] { return OS::title(1); }, "Where your keyword stands"},
        TextCase{"titleZero", en, [] { return OS::title(0); }, "Where your 0 keywords stand"},
        TextCase{"titleZeroFr", fr, [] { return OS::title(0); }, "Où en sont tes 0 mots-clés"},
        TextCase{"scope", en, [] { return OS::scope("fr"); },
                 "France, today. Rank 1 on the left; each line is one keyword."},
        TextCase{"summary", en, [] { return OS::summary(3, 3, 1, 3, 0); },
                 "3 keywords: 3 in the top 10, 1 of them in the top 3; 3 ranked; 0 not ranked."},
        TextCase{"summaryFr", fr, [] { return OS::summary(1, 0, 0, 0, 1); },
                 "1 mot : 0 dans le top 10, dont 0 dans le top 3 ; 0 classés ; 1 non classés."},
        TextCase{"rangeBeyond", en, [] { return OS::range(51, 250); }, "51 to 250"},
        TextCase{"rangeBeyondFr", fr, [] { return OS::range(51, 250); }, "51 à 250"},
        TextCase{"segmentTab", en, [] { return OS::segmentTab("Top 3", 2); }, "Top 3 · 2"},
        TextCase{"openSegmentZero", en, [] { return OS::openSegment("Top 3", 0); },
                 "Top 3: 0 keywords. Opens them in Keywords."},
        TextCase{"openSegmentOneFr", fr, [] { return OS::openSegment("Top 3", 1); },
                 "Top 3 : 1 mot-clé. L'ouvre dans Mots-clés."},
        TextCase{"notInFirst", fr, [] { return OS::notInFirst(30); },
                 "aucune place dans les 30 premiers"},
        TextCase{"reasonCount", fr, [] { return OS::reasonCount(4, "en cours de mesure"); },
                 "4 : en cours de mesure"},
        TextCase{"moveSame", en, [] { return OS::move(0); }, "same as a week ago"},
        TextCase{"moveUpOne", en, [] { return OS::move(1); }, "up 1 place this week"},
        TextCase{"moveUpTwo", en, [] { return OS::move(2); }, "up 2 places this week"},
        TextCase{"moveDownSeven", en, [] { return OS::move(-7); }, "down 7 places this week"},
        TextCase{"moveDownSevenFr", fr, [] { return OS::move(-7); },
                 "7 places perdues cette semaine"},
        TextCase{"moveDownOneFr", fr, [] { return OS::move(-1); }, "1 place perdue cette semaine"},
        TextCase{"needleHelp", en, [] { return OS::needleHelp("notes"); }, "Open “notes”"},
        TextCase{"needleHelpFr", fr, [] { return OS::needleHelp("notes"); }, "Ouvrir « notes »"},
        TextCase{"andMore", fr, [] { return OS::andMore(3); }, "et 3 autres"},
        TextCase{"measuring", fr, [] { return owned(OS::measuring()); }, "en cours de mesure"}),
    testing::textCaseName);

// French agrees with the field that changed: "Ton sous-titre a", "Ta version a", "Tes captures
// ont". Possessive and verb therefore depend on the field and can't be fixed parts of the
// sentence. For competitorChange the first flag says the app was renamed and the second matters
// beside it: true, true names both changes, true, false is a rename alone, and false, false is
// read as a subtitle change.
INSTANTIATE_TEST_SUITE_P(
    TopTenDays, OverviewScaleTexts,
    ::testing::Values(
        TextCase{"days", fr, [] { return OS::days(90); }, "90 jours"},
        TextCase{"dayReading", en, [] { return OS::dayReading(kScaleTextDay, 4, 1); },
                 "5 Mar: 4 in the top 10, 1 in the top 3"},
        TextCase{"dayGapFr", fr, [] { return OS::dayGap(kScaleTextDay); },
                 "05/03 : pas de mesure ce jour-là"},
        TextCase{"measuredSinceFr", fr, [] { return OS::measuredSince(kScaleTextDay); },
                 "Mesuré depuis le 05/03"},
        TextCase{"chartSummaryDays", en, [] { return OS::chartSummary(30, 2, 5); },
                 "Keywords in the top 10 over 30 days: 2 at the start, 5 at the end."},
        TextCase{"yourSubtitle", en,
                 [] { return OS::yourChange({ListingField::subtitle}, kScaleTextDay); },
                 "Your subtitle changed, 5 Mar"},
        TextCase{
            "yourNameAndSubtitle", en,
            [] {
                // Two fields make one sentence with a single "Your" and a single date, in the
                // order listed.
                return OS::yourChange({ListingField::name, ListingField::subtitle}, kScaleTextDay);
            },
            "Your name and subtitle changed, 5 Mar"},
        TextCase{"yourSubtitleFr", fr,
                 [] { return OS::yourChange({ListingField::subtitle}, kScaleTextDay); },
                 "Ton sous-titre a changé, 05/03"},
        TextCase{"yourScreenshotsFr", fr,
                 [] { return OS::yourChange({ListingField::screenshotsHash}, kScaleTextDay); },
                 "Tes captures ont changé, 05/03"},
        TextCase{"yourVersionFr", fr,
                 [] { return OS::yourChange({ListingField::version}, kScaleTextDay); },
                 "Ta version a changé, 05/03"},
        TextCase{"competitorSubtitleOnly", en,
                 [] { return OS::competitorChange("Bear", false, false, kScaleTextDay); },
                 "Bear changed its subtitle, 5 Mar"},
        TextCase{"competitorBothFr", fr,
                 [] { return OS::competitorChange("Bear", true, true, kScaleTextDay); },
                 "Bear a changé de nom et de sous-titre, 05/03"},
        TextCase{"competitorRenamed", en,
                 [] { return OS::competitorChange("Bear", true, false, kScaleTextDay); },
                 "Bear renamed, 5 Mar"},
        TextCase{"possessiveRatingFr", fr, [] { return OS::possessive(ListingField::rating); },
                 "note"}),
    testing::textCaseName);

// The second argument of ratingMove is the number of decimals: -0.25 with 2 gives "down 0.25" in
// English, but a sign and a comma, "-0,25", in French. Ratings given as text are already
// formatted, so the French row passes "4,2" itself. chartSummary is overloaded: three numbers
// describe keywords over a span of days, three texts describe a chart position over 28 days. A
// download change of 0 keeps its plus sign.
INSTANTIATE_TEST_SUITE_P(
    RatingAndCharts, OverviewScaleTexts,
    ::testing::Values(
        TextCase{"ratingUp", en, [] { return OS::ratingMove(0.1, 1); }, "up 0.1"},
        TextCase{"ratingUpFr", fr, [] { return OS::ratingMove(0.1, 1); }, "+0,1"},
        TextCase{"ratingDown", en, [] { return OS::ratingMove(-0.25, 2); }, "down 0.25"},
        TextCase{"ratingDownFr", fr, [] { return OS::ratingMove(-0.25, 2); }, "-0,25"},
        TextCase{"ratingSameFr", fr, [] { return OS::ratingMove(0, 1); }, "inchangée"},
        TextCase{"weekBarOneFr", fr, [] { return OS::weekBar(1, kScaleTextDay); },
                 "1 nouvelle note, semaine du 05/03"},
        TextCase{"weekBarMany", en, [] { return OS::weekBar(12, kScaleTextDay); },
                 "12 new ratings, week of 5 Mar"},
        TextCase{"ratingSummary", en, [] { return OS::ratingSummary("4.6", "de"); },
                 "Rating 4.6 out of 5 in Germany, each day for 12 weeks; new ratings each week "
                 "as bars."},
        TextCase{"competitorRatingFr", fr, [] { return OS::competitorRating("Bear", "4,2"); },
                 "Bear 4,2, en pointillés"},
        TextCase{"chartScope", en, [] { return OS::chartScope("us", 28); },
                 "United States, 28 days"},
        TextCase{"placesUp", en, [] { return OS::placesMove(3); }, "up 3 places"},
        TextCase{"placesDownOneFr", fr, [] { return OS::placesMove(-1); }, "1 place perdue"},
        TextCase{"chartSummaryPlacesFr", fr,
                 [] { return OS::chartSummary("Productivité, Top gratuit", "12", "4"); },
                 "Productivité, Top gratuit : de 12 à 4 en 28 jours."},
        TextCase{"downloadsDetailZero", en, [] { return OS::downloadsDetail(0); },
                 "+0% vs the 30 days before"},
        TextCase{"downloadsDetailDownFr", fr, [] { return OS::downloadsDetail(-12); },
                 "-12 % sur les 30 jours d'avant"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
