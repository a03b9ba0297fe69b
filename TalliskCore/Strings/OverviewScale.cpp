/*
 * Writes the sentences around the overview page's charts: the rank scale, the daily top 10 chart,
 * the rating trend and the category charts. Callers pass raw counts, days and country codes;
 * digits, shortDay and countryName turn them into text, and fill puts that text into the pattern
 * for the current language. Figures that move are split into a direction and a size, so the words
 * or the sign come from the pattern and not from the number. Listing changes take the longest
 * path, since English and French build the list of fields differently and the French verb must
 * agree with it. Nothing is stored between calls, but the wording depends on the language set when
 * the call is made.
 */
#include "Strings/OverviewScale.h"

#include "Strings/TextHelpers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tallisk::Strings::OverviewScale {

namespace {

constexpr Text kScope{"{country}, today. Rank 1 on the left; each line is one keyword.",
                      "{country}, aujourd'hui. La 1re place à gauche ; chaque trait est un "
                      "mot-clé."};
// The top 3 figure is worded as a part of the top 10 figure ("of them", "dont"), so the caller
// must count a keyword at rank 2 in both.
constexpr Text kSummary{
    "{keywords}: {topTen} in the top 10, {topThree} of them in the top 3; {ranked} ranked; "
    "{unranked} not ranked.",
    "{keywords} : {topTen} dans le top 10, dont {topThree} dans le top 3 ; {ranked} classés ; "
    "{unranked} non classés."};

constexpr Text kSegmentTab{"{title} · {count}", "{title} · {count}"};
// {title} stays in both forms after the count is written; openSegment fills it in a second step.
constexpr Counted kOpenSegment{
    {"{title}: 1 keyword. Opens it in Keywords.", "{title} : 1 mot-clé. L'ouvre dans Mots-clés."},
    {"{title}: {n} keywords. Opens them in Keywords.",
     "{title} : {n} mots-clés. Les ouvre dans Mots-clés."}};
constexpr Text kNotInFirst{"no place in the first {cap}", "aucune place dans les {cap} premiers"};
constexpr Text kReasonCount{"{count}: {words}", "{count} : {words}"};
constexpr Counted kUpThisWeek{{"up 1 place this week", "1 place gagnée cette semaine"},
                              {"up {n} places this week", "{n} places gagnées cette semaine"}};
constexpr Counted kDownThisWeek{{"down 1 place this week", "1 place perdue cette semaine"},
                                {"down {n} places this week", "{n} places perdues cette semaine"}};
constexpr Text kNeedleHelp{"Open “{keyword}”", "Ouvrir « {keyword} »"};
constexpr Text kAndMore{"and {n} more", "et {n} autres"};

constexpr Text kDays{"{n} Days", "{n} jours"};
constexpr Text kDayReading{"{day}: {topTen} in the top 10, {topThree} in the top 3",
                           "{day} : {topTen} dans le top 10, {topThree} dans le top 3"};
constexpr Text kDayGap{"{day}: no measurement that day", "{day} : pas de mesure ce jour-là"};
constexpr Text kDayWaiting{"{day}: not measured yet", "{day} : pas encore mesuré"};
constexpr Text kMeasuredSince{"Measured since {day}", "Mesuré depuis le {day}"};
constexpr Text kChartSummaryDays{
    "Keywords in the top 10 over {days} days: {first} at the start, {last} at the end.",
    "Mots-clés dans le top 10 sur {days} jours : {first} au début, {last} à la fin."};
constexpr Text kYour{"your {fields}", "{fields}"};
// The English text is the same in both patterns. The pair exists for the French verb, "a changé"
// for one singular field and "ont changé" otherwise.
constexpr Text kChangedOne{"{what} changed, {day}", "{what} a changé, {day}"};
constexpr Text kChangedMany{"{what} changed, {day}", "{what} ont changé, {day}"};
constexpr Text kCompetitorSubtitle{"{name} changed its subtitle, {day}",
                                   "{name} a changé de sous-titre, {day}"};
constexpr Text kCompetitorBoth{"{name} changed its name and subtitle, {day}",
                               "{name} a changé de nom et de sous-titre, {day}"};
constexpr Text kCompetitorRenamed{"{name} renamed, {day}", "{name} a changé de nom, {day}"};

// The English side serves possessive when it is called on its own. yourChange uses these texts in
// French only, because its English pattern already brings one "your" for the whole list.
constexpr Text kPossessiveName{"your name", "ton nom"};
constexpr Text kPossessiveSubtitle{"your subtitle", "ton sous-titre"};
constexpr Text kPossessiveKeywords{"your keywords", "tes mots-clés"};
constexpr Text kPossessiveVersion{"your version", "ta version"};
constexpr Text kPossessivePromotionalText{"your promotional text", "ton texte promotionnel"};
constexpr Text kPossessiveDescription{"your description", "ta description"};
constexpr Text kPossessiveScreenshots{"your screenshots", "tes captures"};
constexpr Text kPossessiveShortDescription{"your short description", "ta description courte"};
constexpr Text kPossessiveIcon{"your icon", "ton icône"};

constexpr Text kWeeks{"{n} weeks", "{n} semaines"};
constexpr Text kKeptSince{"Kept since {day}", "Gardée depuis le {day}"};
// The direction is part of the pattern: a word in English, a sign in French. The figure put in {x}
// must therefore come without its own sign, or French would show two.
constexpr Text kRatingUp{"up {x}", "+{x}"};
constexpr Text kRatingDown{"down {x}", "-{x}"};
constexpr Text kRatingSame{"same", "inchangée"};
constexpr Text kCompetitorRating{"{name} {rating}, dashed", "{name} {rating}, en pointillés"};
constexpr Counted kWeekBar{
    {"1 new rating, week of {day}", "1 nouvelle note, semaine du {day}"},
    {"{n} new ratings, week of {day}", "{n} nouvelles notes, semaine du {day}"}};
// The 12 weeks are fixed in the wording, as are the 28 days of kChartSummaryPlaces; a chart that
// covers another span needs these texts changed with it.
constexpr Text kRatingSummary{
    "Rating {rating} out of 5 in {country}, each day for 12 weeks; new ratings each week as bars.",
    "Note de {rating} sur 5 en {country}, chaque jour sur 12 semaines ; les nouvelles notes de "
    "chaque semaine en barres."};
constexpr Text kRatingIn{"in {country}, where you have the most",
                         "en {country}, là où tu en as le plus"};

constexpr Text kChartTitle{"{category}, {chart}", "{category}, {chart}"};
constexpr Text kChartScope{"{country}, {days} days", "{country}, {days} jours"};
constexpr Counted kUp{{"up 1 place", "1 place gagnée"}, {"up {n} places", "{n} places gagnées"}};
constexpr Counted kDown{{"down 1 place", "1 place perdue"},
                        {"down {n} places", "{n} places perdues"}};
constexpr Text kChartSummaryPlaces{"{title}: from {first} to {last} in 28 days.",
                                   "{title} : de {first} à {last} en 28 jours."};

// Turns a signed move into words, with `up` and `down` supplying the phrase for each direction.
// Zero is handled first because it has a phrase of its own, shared by move and placesMove. A fall
// is negated before it is counted, so -3 reads "down 3 places" with no minus sign, and -1 reaches
// the singular form.
std::string signedMove(std::int64_t places, const Counted& up, const Counted& down)
{
    if (places == 0) return std::string(Overview::sameAsLastWeek());
    return places > 0 ? up(places) : down(-places);
}

// Only the first character: every possessive and field name begins with an ASCII letter.
std::string capitalised(std::string text)
{
    // Testing the a to z range directly keeps the result independent of the locale, and a text
    // that is empty or starts with anything else comes back unchanged.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// A French possessive of these fields is plural.
bool pluralField(ListingField field)
{
    return field == ListingField::keywords || field == ListingField::screenshotsHash;
}

} // namespace

std::string scope(std::string_view country)
{
    return fill(kScope(), {{"country", countryName(country)}});
}

std::string summary(std::int64_t total, std::int64_t topTen, std::int64_t topThree,
                    std::int64_t ranked, std::int64_t unranked)
{
    // The five figures are written as given, with no sum made here. The caller has to see that
    // ranked and unranked add up to the total, or the sentence contradicts itself.
    return fill(kSummary(), {{"keywords", Count::keywords(total)},
                             {"topTen", digits(topTen)},
                             {"topThree", digits(topThree)},
                             {"ranked", digits(ranked)},
                             {"unranked", digits(unranked)}});
}

std::string segmentTab(std::string_view title, std::int64_t count)
{
    return fill(kSegmentTab(), {{"title", title}, {"count", digits(count)}});
}

std::string openSegment(std::string_view title, std::int64_t count)
{
    // Two steps: the call with `count` picks the singular or plural form and writes the number,
    // then fill sets the title. With a count of 1 and the title "Top 3" this gives "Top 3: 1
    // keyword. Opens it in Keywords."
    return fill(kOpenSegment(count), {{"title", title}});
}

std::string notInFirst(std::int64_t cap)
{
    return fill(kNotInFirst(), {{"cap", digits(cap)}});
}

std::string reasonCount(std::int64_t count, std::string_view words)
{
    return fill(kReasonCount(), {{"count", digits(count)}, {"words", words}});
}

std::string move(std::int64_t places)
{
    return signedMove(places, kUpThisWeek, kDownThisWeek);
}

std::string needleHelp(std::string_view keyword)
{
    return fill(kNeedleHelp(), {{"keyword", keyword}});
}

std::string andMore(std::int64_t count)
{
    return fill(kAndMore(), {{"n", digits(count)}});
}

std::string days(std::int64_t count)
{
    return fill(kDays(), {{"n", digits(count)}});
}

std::string dayReading(Day day, std::int64_t topTen, std::int64_t topThree)
{
    return fill(
        kDayReading(),
        {{"day", shortDay(day)}, {"topTen", digits(topTen)}, {"topThree", digits(topThree)}});
}

std::string dayGap(Day day)
{
    return fill(kDayGap(), {{"day", shortDay(day)}});
}

std::string dayWaiting(Day day)
{
    return fill(kDayWaiting(), {{"day", shortDay(day)}});
}

std::string measuredSince(Day day)
{
    return fill(kMeasuredSince(), {{"day", shortDay(day)}});
}

std::string chartSummary(std::int64_t days, std::int64_t first, std::int64_t last)
{
    return fill(kChartSummaryDays(),
                {{"days", digits(days)}, {"first", digits(first)}, {"last", digits(last)}});
}

std::string possessive(ListingField field)
{
    // There is no default label, so a compiler that checks switches over enums can point out a new
    // ListingField left without a case. The three store figures leave the switch and get their
    // plain field name, with no possessive.
    switch (field) {
    case ListingField::name:
        return std::string(kPossessiveName());
    case ListingField::subtitle:
        return std::string(kPossessiveSubtitle());
    case ListingField::keywords:
        return std::string(kPossessiveKeywords());
    case ListingField::version:
        return std::string(kPossessiveVersion());
    case ListingField::promotionalText:
        return std::string(kPossessivePromotionalText());
    case ListingField::descriptionHash:
        return std::string(kPossessiveDescription());
    case ListingField::screenshotsHash:
        return std::string(kPossessiveScreenshots());
    case ListingField::shortDescription:
        return std::string(kPossessiveShortDescription());
    case ListingField::icon:
        return std::string(kPossessiveIcon());
    case ListingField::rating:
    case ListingField::ratingCount:
    case ListingField::installs:
        break;
    }
    return std::string(fieldName(field));
}

std::string yourChange(const std::vector<ListingField>& fields, Day day)
{
    // English names the fields after one "your"; French gives each its own possessive.
    const bool french = language() == UILanguage::fr;
    std::vector<std::string> words;
    words.reserve(fields.size());
    for (const ListingField field : fields)
        words.push_back(french ? possessive(field) : std::string(fieldName(field)));
    // The phrase is put together before it is capitalised, so the capital lands on "Your" in
    // English and on the first possessive in French. The subtitle alone gives "Your subtitle" or
    // "Ton sous-titre".
    const std::string what = capitalised(fill(kYour(), {{"fields", list(words)}}));
    // The size is tested before front() is called, since front() on an empty vector is undefined.
    // Keywords alone count as plural and give "Tes mots-clés ont changé"; a name alone gives "Ton
    // nom a changé".
    const bool plural = fields.size() > 1 || (fields.size() == 1 && pluralField(fields.front()));
    return fill(plural ? kChangedMany() : kChangedOne(), {{"what", what}, {"day", shortDay(day)}});
}

std::string competitorChange(std::string_view name, bool renamed, bool subtitle, Day day)
{
    // `subtitle` is read only when `renamed` is true; without a rename the subtitle pattern is
    // used whatever the flag says. Both branches name constants of this file, so the reference
    // stays valid and no Text is copied.
    const Text& pattern =
        !renamed ? kCompetitorSubtitle : (subtitle ? kCompetitorBoth : kCompetitorRenamed);
    return fill(pattern(), {{"name", name}, {"day", shortDay(day)}});
}

std::string weeks(std::int64_t count)
{
    return fill(kWeeks(), {{"n", digits(count)}});
}

std::string keptSince(Day day)
{
    return fill(kKeptSince(), {{"day", shortDay(day)}});
}

std::string ratingMove(double change, int decimals)
{
    if (change == 0) return std::string(kRatingSame());
    // to_chars, not printf: the decimal point must not follow the desktop's numeric locale.
    std::array<char, 64> buffer{};
    // The absolute value is written because the pattern carries the direction. The buffer must
    // hold the whole figure: 0.25 with two decimals takes 4 of its 64 characters.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       std::fabs(change), std::chars_format::fixed, decimals);
    // to_chars adds no terminating zero, so the end of the text comes from the pointer it returns.
    std::string figure(buffer.data(), written.ptr);
    // French writes a decimal comma. A change of -0.25 with two decimals becomes "0.25", then
    // "0,25", and ends as "-0,25"; in English it stays "down 0.25".
    if (language() == UILanguage::fr) {
        for (char& c : figure)
            if (c == '.') c = ',';
    }
    return fill(change > 0 ? kRatingUp() : kRatingDown(), {{"x", figure}});
}

std::string competitorRating(std::string_view name, std::string_view rating)
{
    return fill(kCompetitorRating(), {{"name", name}, {"rating", rating}});
}

std::string weekBar(std::int64_t count, Day weekStart)
{
    // As in openSegment, the count picks the form and is written first, and the day goes into the
    // {day} that both forms keep.
    return fill(kWeekBar(count), {{"day", shortDay(weekStart)}});
}

std::string ratingSummary(std::string_view rating, std::string_view country)
{
    return fill(kRatingSummary(), {{"rating", rating}, {"country", countryName(country)}});
}

std::string ratingIn(std::string_view country)
{
    return fill(kRatingIn(), {{"country", countryName(country)}});
}

std::string chartTitle(std::string_view category, std::string_view chart)
{
    return fill(kChartTitle(), {{"category", category}, {"chart", chart}});
}

std::string chartScope(std::string_view country, std::int64_t days)
{
    return fill(kChartScope(), {{"country", countryName(country)}, {"days", digits(days)}});
}

std::string placesMove(std::int64_t places)
{
    return signedMove(places, kUp, kDown);
}

// Overload for the category charts. It takes text where the other chartSummary takes numbers, so
// the caller decides how a place is written, and the types of the arguments decide which one is
// called.
std::string chartSummary(std::string_view title, std::string_view first, std::string_view last)
{
    return fill(kChartSummaryPlaces(), {{"title", title}, {"first", first}, {"last", last}});
}

} // namespace tallisk::Strings::OverviewScale
