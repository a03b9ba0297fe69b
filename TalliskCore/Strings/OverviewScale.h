#pragma once

#include "Records/Day.h"
#include "Records/ListingField.h"
#include "Strings/Export.h"
#include "Strings/Keywords.h"
#include "Strings/Overview.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings::OverviewScale {

// The overview page's instruments: the rank scale, the chart of keywords in the top ten each
// day, the rating trend, the category charts card and the header's downloads figure.

// A. The rank scale panel and its ruler.
inline constexpr Counted title{{"Where your keyword stands", "Où en est ton mot-clé"},
                               {"Where your {n} keywords stand", "Où en sont tes {n} mots-clés"}};
inline constexpr Text scopeToday{"Today. Rank 1 on the left; each line is one keyword.",
                                 "Aujourd'hui. La 1re place à gauche ; chaque trait est un "
                                 "mot-clé."};
inline constexpr Text countryMenu{"Countries shown", "Pays affichés"};
inline constexpr const Text& allCountries = Keywords::allCountries;
inline constexpr Text noKeyword{
    "No keyword measured yet: the scale fills in with the first measurement.",
    "Aucun mot-clé mesuré pour l'instant : l'échelle se remplit à la première mesure."};
inline constexpr Text logarithmic{"Rank, logarithmic scale", "Place, échelle logarithmique"};
// The mark at rank 10 on the ruler.
inline constexpr Text topTenEngraved{"Top 10", "Top 10"};

// `country`: a country code, written as its name.
std::string scope(std::string_view country);
// "3 keywords: 3 in the top 10, 1 of them in the top 3; 3 ranked; 0 not ranked."
std::string summary(std::int64_t total, std::int64_t topTen, std::int64_t topThree,
                    std::int64_t ranked, std::int64_t unranked);

// B. Segments, needles and keywords without a rank.
inline constexpr Text topThree{"Top 3", "Top 3"};
inline constexpr Text notRanked{"Not ranked", "Non classés"};
inline constexpr Text nothingUnranked{"every keyword has a place", "chaque mot-clé a une place"};
inline constexpr Text corrected{"the store searched another word",
                                "le store a cherché un autre mot"};
inline constexpr Text suspect{"a check failed, so no figure",
                              "un contrôle a échoué, donc pas de chiffre"};
inline constexpr Text notMeasured{"not measured that day", "pas mesuré ce jour-là"};
inline constexpr Text measuring{"being measured", "en cours de mesure"};

// A segment title: "4 to 10".
inline std::string range(std::int64_t low, std::int64_t high)
{
    return Export::spreadValue(low, high);
}
std::string segmentTab(std::string_view title, std::int64_t count);
std::string openSegment(std::string_view title, std::int64_t count);
// `cap`: how deep the store's search is read.
std::string notInFirst(std::int64_t cap);
std::string reasonCount(std::int64_t count, std::string_view words);
// Places moved this week, positive when the keyword went up.
std::string move(std::int64_t places);
std::string needleHelp(std::string_view keyword);
std::string andMore(std::int64_t count);

// C. Keywords in the top ten each day.
inline constexpr Text topTenEachDay{"In the Top 10, Each Day", "Dans le top 10, chaque jour"};
inline constexpr Text topTenLine{"Top 10", "Top 10"};
inline constexpr Text topThreeLine{"Top 3", "Top 3"};
inline constexpr Text span{"Days shown", "Jours affichés"};
inline constexpr Text averagePosition{"Average position", "Position moyenne"};
inline constexpr Text events{"Events: your changes and your competitors'",
                             "Repères : tes changements et ceux de tes concurrents"};
inline constexpr Text hatched{"Hatched: no measurement that day",
                              "Hachuré : pas de mesure ce jour-là"};
inline constexpr Text noDayYet{"The days draw in from the first measurement.",
                               "Les jours se dessinent dès la première mesure."};
inline constexpr Text notListedThatDay{"Not in the chart that day",
                                       "Pas dans le classement ce jour-là"};

std::string days(std::int64_t count);
std::string dayReading(Day day, std::int64_t topTen, std::int64_t topThree);
std::string dayGap(Day day);
std::string dayWaiting(Day day);
std::string measuredSince(Day day);
std::string chartSummary(std::int64_t days, std::int64_t first, std::int64_t last);
// The user's own listing change drawn on the chart: "Your subtitle changed, 3 Mar".
std::string yourChange(const std::vector<ListingField>& fields, Day day);
// A competitor's change drawn on the chart; without a rename it is its subtitle that changed.
std::string competitorChange(std::string_view name, bool renamed, bool subtitle, Day day);
// "your subtitle", "ta version"; the figures are named as fields.
std::string possessive(ListingField field);

// D. The rating trend.
inline constexpr Text rating{"Rating", "Note"};
inline constexpr Text outOfFive{"/5", "/5"};
inline constexpr Text newRatingsEachWeek{"New ratings each week", "Nouvelles notes chaque semaine"};

std::string weeks(std::int64_t count);
std::string keptSince(Day day);
// The signed change of the rating written with `decimals` decimals: "up 0.1", "-0,25", "same".
std::string ratingMove(double change, int decimals);
// `rating`: the competitor's rating as already written.
std::string competitorRating(std::string_view name, std::string_view rating);
std::string weekBar(std::int64_t count, Day weekStart);
// `country`: a country code, written as its name.
std::string ratingSummary(std::string_view rating, std::string_view country);
std::string ratingIn(std::string_view country);

// E. Category charts and the header's downloads figure.
inline constexpr const Text& lastThirtyDays = Overview::thirtyDays;
inline constexpr Text store{"Store", "Store"};

std::string chartTitle(std::string_view category, std::string_view chart);
// `country`: a country code, written as its name.
std::string chartScope(std::string_view country, std::int64_t days);
// Places moved, positive when the app went up.
std::string placesMove(std::int64_t places);
// `title` as chartTitle writes it, the places already written.
std::string chartSummary(std::string_view title, std::string_view first, std::string_view last);
inline std::string downloadsDetail(std::int64_t percent)
{
    return Overview::versusBefore(percent);
}

} // namespace tallisk::Strings::OverviewScale
