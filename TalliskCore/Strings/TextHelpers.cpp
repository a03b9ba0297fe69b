/*
 * Turns days, numbers, stores, countries, ratings and failure reasons into words in the language
 * in force. The patterns form a table at the top; the functions below pick one, write the values
 * with the smaller helpers (dayName, grouped, storeName, countryName) and hand both to fill. ICU
 * supplies country names and written dates, while numbers go through std::to_chars and so ignore
 * the C locale. Functions that return a view point into literals of the program; the composed
 * sentences are new strings. Nothing is kept between calls.
 */
#include "Strings/TextHelpers.h"

#include "Strings/Capitalised.h"

#include "Records/Calendar.h"
#include "Strings/CountryOrder.h"
#include "Strings/Errors.h"
#include "Text/ASCIIText.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <set>

namespace tallisk::Strings {

namespace {

constexpr std::string_view kNarrowNoBreakSpace = "\u202F";

constexpr Text kChina{"China", "Chine"};
constexpr Text kAnd{" and ", " et "};
// Only {amount} is a name to fill; the dollar sign is plain text, before the amount in English and
// after it in French.
constexpr Text kDollars{"${amount}", "{amount} $"};
constexpr Text kFormatChanged{"{host} changed its format: measuring stopped for today.",
                              "{host} a changé de format : mesures arrêtées pour aujourd'hui."};
constexpr Text kHostBlocked{"{host} is refusing measurements: stopped for today.",
                            "{host} refuse les mesures : arrêtées pour aujourd'hui."};
constexpr Text kListingUnreadable{
    "{source} can no longer be read: listings are not read again today; measuring goes on.",
    "{source} ne se lit plus : les fiches ne sont plus relues aujourd'hui, les mesures "
    "continuent."};
// The name is {shown}, not the usual {n}, because the number on screen may be shortened while the
// exact count still picks the singular or the plural. Calling the Counted directly would leave
// {shown} unfilled.
constexpr Counted kReviews{{"{shown} review", "{shown} avis"}, {"{shown} reviews", "{shown} avis"}};
constexpr Text kPlace{"{storeName} ({countryName})", "{storeName} ({countryName})"};
// English says "on" once before the whole list, where French repeats "le" before each day through
// kDayInList: "on 3 March and 5 March", "le 3 mars et le 5 mars".
constexpr Text kOnDays{"on {days}", "{days}"};
constexpr Text kDayInList{"{day}", "le {day}"};
constexpr Text kStars{"★ {rating}", "★ {rating}"};
constexpr Text kRatingParts{"{stars} · {reviews}", "{stars} · {reviews}"};

constexpr Text kAppStoreName{"the App Store", "l'App Store"};
constexpr Text kMacAppStoreName{"the Mac App Store", "le Mac App Store"};
constexpr Text kGooglePlayName{"Google Play", "Google Play"};
constexpr Text kAppStoreSubject{"The App Store", "L'App Store"};
constexpr Text kMacAppStoreSubject{"The Mac App Store", "Le Mac App Store"};
// After "of": French contracts "de le" into "du".
constexpr Text kOfAppStore{"of the App Store", "de l'App Store"};
constexpr Text kOfMacAppStore{"of the Mac App Store", "du Mac App Store"};
constexpr Text kOfGooglePlay{"of Google Play", "de Google Play"};

// fieldName uses the value of a ListingField as the index here, so the rows must keep the order of
// that enumeration.
constexpr Text kFieldNames[] = {
    {"name", "nom"},
    {"subtitle", "sous-titre"},
    {"keywords", "mots-clés"},
    {"version", "version"},
    {"promotional text", "texte promotionnel"},
    {"description", "description"},
    {"screenshots", "captures"},
    {"short description", "description courte"},
    {"rating", "note"},
    {"number of ratings", "nombre de notes"},
    {"installs", "installations"},
    {"icon", "icône"},
};
// This catches a field added without its name, but not two rows in the wrong order.
static_assert(std::size(kFieldNames) == kAllListingFields.size());

constexpr Text kStoreDidNotAnswer{"the store didn’t answer", "le store n'a pas répondu"};
constexpr Text kStoreRefused{"the store refused the measurements", "le store a refusé les mesures"};
constexpr Text kStoreChangedFormat{"the store changed its format", "le store a changé de format"};
constexpr Text kInvalidAnswer{"invalid answer from the store", "réponse du store invalide"};
constexpr Text kAppNotFoundHere{"app not found in this country", "app introuvable dans ce pays"};
constexpr Text kComputerOffline{"computer offline", "ordinateur hors ligne"};
constexpr Text kDayEnded{"day ended without a measurement", "journée finie sans mesure"};
// An alias, so the wording stays the same as in Errors.
constexpr const Text& kRunFailed = Errors::runFailed;
constexpr Text kNoRunThatDay{"the computer didn’t measure that day",
                             "l'ordinateur n'a pas mesuré ce jour-là"};
constexpr Text kNotTrackedYet{"not yet tracked", "pas encore suivi"};
constexpr Text kMarketDisabled{"country turned off", "pays désactivé"};

constexpr Text kAppNotFoundOne{"{name} can’t be found on {storeName} ({countryName}).",
                               "{name} est introuvable sur {storeName} ({countryName})."};
constexpr Text kAppNotFoundSeveral{
    "{name} can’t be found on {storeName} in {n} countries: {names}.",
    "{name} est introuvable sur {storeName} dans {n} pays : {names}."};
constexpr Text kCanaryCrossCheck{
    "Suspect measurements on {place}: the App Store app and Apple’s website don’t give the same "
    "order.",
    "Mesures douteuses sur {place} : la recherche de l'app et celle du site ne donnent pas le même "
    "ordre."};
constexpr Text kCanaryOwnName{
    "Suspect measurements on {place}: your app is no longer in the top 3 for its own name.",
    "Mesures douteuses sur {place} : ton app n'est plus dans les 3 premières sur son propre nom."};
constexpr Counted kMeasuresFailed{
    {"1 measurement failed on {dayName}.", "1 mesure a échoué le {dayName}."},
    {"{n} measurements failed on {dayName}.", "{n} mesures ont échoué le {dayName}."}};
constexpr Text kNothingFilled{"No measurement {dayList}: the computer was not running.",
                              "Aucune mesure {dayList} : l'ordinateur ne tournait pas."};
constexpr Text kAllFilled{
    "The computer didn’t measure {dayList}: the Ranquill network filled them where it could.",
    "L'ordinateur n'a pas mesuré {dayList} : le réseau Ranquill les a remplis autant qu'il a pu."};
constexpr Text kSomeFilled{
    "The computer didn’t measure {dayList}: the Ranquill network filled {filled} where it could.",
    "L'ordinateur n'a pas mesuré {dayList} : le réseau Ranquill a rempli {filled} autant qu'il a "
    "pu."};

// Empty text gives false, although all_of alone would give true for it.
bool isAlphanumeric(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isASCIIAlphanumeric);
}

// printf's "%.Nf", without the C locale.
std::string fixed(double value, int digits)
{
    // The largest double has 309 digits before the point, so 400 characters leave room for a sign,
    // the point and more than 80 decimals. A result that still doesn't fit comes back as an empty
    // string.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

// Expects a number as fixed writes it, without digit groups: "4.5" becomes "4,5" in French and
// stays as it is in English.
std::string withDecimalMark(std::string number)
{
    if (language() == UILanguage::fr) {
        for (char& c : number) {
            if (c == '.') c = ',';
        }
    }
    return number;
}

// "%02d": at least two digits, a leading zero for 0 to 9.
std::string twoDigits(std::int64_t number)
{
    std::string written = digits(number);
    return number >= 0 && number < 10 ? "0" + written : written;
}

// Sorts its own copy, so the caller's order is untouched. A day given twice is written twice.
std::vector<std::string> daysInOrder(std::vector<Day> days, const Text& item)
{
    std::sort(days.begin(), days.end());
    std::vector<std::string> written;
    written.reserve(days.size());
    for (const Day& day : days)
        written.push_back(fill(item(), {{"day", dayName(day)}}));
    return written;
}

} // namespace

std::string countryName(std::string_view code)
{
    const std::string upper = uppercasedASCII(code);
    // China is answered from the catalogue, so its name doesn't depend on ICU's data.
    if (upper == "CN") return std::string(kChina());
    // A code with any other character, or an empty one, comes back in capitals without reaching
    // ICU, where signs such as "_" or "@" have a meaning of their own in a locale name.
    if (!isAlphanumeric(upper)) return upper;
    // An empty language with a region describes the country alone; the second locale decides the
    // language its name is written in.
    const icu::Locale region("", upper.c_str());
    const icu::Locale names(std::string(locale()).c_str());
    icu::UnicodeString name;
    region.getDisplayCountry(names, name);
    std::string written;
    name.toUTF8String(written);
    return written.empty() ? upper : written;
}

// Two letters become two regional indicator symbols, which fonts with flags draw as one. Anything
// but two ASCII letters gives an empty string, even when the first letter was valid.
std::string flag(std::string_view code)
{
    const std::string upper = uppercasedASCII(code);
    if (upper.size() != 2) return {};
    std::string symbols;
    for (char letter : upper) {
        if (letter < 'A' || letter > 'Z') return {};
        // U+1F1E6 REGIONAL INDICATOR SYMBOL LETTER A, plus the letter's distance from "A".
        symbols += "\xF0\x9F\x87";
        // The four UTF-8 bytes differ only in the last one, from 0xA6 for A to 0xBF for Z, so the
        // sum never has to carry into the byte before. For "FR" the last bytes are 0xAB and 0xB7.
        symbols += static_cast<char>(0xA6 + (letter - 'A'));
    }
    return symbols;
}

std::string place(Store store, std::string_view country)
{
    // The pieces are views, and the string made by countryName lives until the end of this
    // statement, after fill has copied it.
    return fill(kPlace(), {{"storeName", storeName(store)}, {"countryName", countryName(country)}});
}

// Writes a day with an ICU date pattern in the language in force. The day is taken as its start in
// UTC and written in UTC too; a different zone on either side could show the day before or after.
std::string format(const Day& day, std::string_view pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    // Strings:: is needed here: the variable being declared already hides the function of the same
    // name.
    const icu::Locale locale(std::string(Strings::locale()).c_str());
    icu::SimpleDateFormat formatter(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                        pattern.data(), static_cast<int32_t>(pattern.size()))),
                                    locale, status);
    std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone("UTC"));
    auto calendar = std::make_unique<icu::GregorianCalendar>(*utc, locale, status);
    // ICU's constructors share one status, so a single check covers the formatter and the
    // calendar. On failure the day's own string stands in for the formatted one.
    if (U_FAILURE(status)) return day.string();
    // The formatter takes ownership and deletes the calendar, hence the release. Its explicit
    // Gregorian calendar replaces whichever one the locale would choose.
    formatter.adoptCalendar(calendar.release());
    formatter.setTimeZone(*utc);
    const auto start = day.startDate(Calendar::utc());
    // ICU's UDate counts milliseconds since 1970, held in a double.
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(start.time_since_epoch()).count();
    icu::UnicodeString written;
    formatter.format(static_cast<UDate>(milliseconds), written);
    std::string result;
    written.toUTF8String(result);
    return result;
}

std::string dayName(const Day& day)
{
    return format(day, "d MMMM");
}

std::string longDay(const Day& day)
{
    // 5 March 2024 gives "Tuesday 5 March" in English.
    return format(day, "EEEE d MMMM");
}

std::string shortDay(const Day& day)
{
    // French uses figures, day first: 5 March is "05/03", against "5 Mar" in English.
    if (language() == UILanguage::fr) return twoDigits(day.day) + "/" + twoDigits(day.month);
    return format(day, "d MMM");
}

std::string dayList(std::vector<Day> days)
{
    // Without this, no days would still give the English "on " with nothing after it.
    if (days.empty()) return {};
    return fill(kOnDays(), {{"days", list(daysInOrder(std::move(days), kDayInList))}});
}

std::string list(const std::vector<std::string>& items)
{
    if (items.empty()) return {};
    std::string joined = items.front();
    for (std::size_t index = 1; index < items.size(); ++index) {
        // The last item is joined by "and" with no comma before it: "a, b and c". Two items get
        // only the "and", and a single one is returned as it is.
        joined += index + 1 == items.size() ? kAnd() : std::string_view(", ");
        joined += items[index];
    }
    return joined;
}

std::string grouped(std::int64_t number)
{
    // The sign is dropped in unsigned arithmetic because the lowest 64-bit integer has no positive
    // counterpart in the signed type.
    const std::uint64_t magnitude =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    const std::string_view written(buffer, static_cast<std::size_t>(end - buffer));
    // Digit groups are no words: the separator is the language's mark, not a text to translate.
    const std::string_view separator = language() == UILanguage::fr ? kNarrowNoBreakSpace : ",";
    std::string result = number < 0 ? "-" : "";
    for (std::size_t index = 0; index < written.size(); ++index) {
        // A separator goes in wherever the digits still to write make whole groups of three. In
        // 1234567 that is before index 1, with six left, and index 4, with three left:
        // "1,234,567". Index 0 is left out so that 123 doesn't start with a comma.
        if (index > 0 && (written.size() - index) % 3 == 0) result += separator;
        result += written[index];
    }
    return result;
}

std::string compactCount(std::int64_t count)
{
    // Negative counts also take this path and are written in full.
    if (count <= 999) return digits(count);
    // The limit is where rounding would reach 1000: 999,499 is written as 999 k, while 999,500
    // moves to millions and reads 1.0 M.
    const bool thousands = count <= 999'499;
    const double value = static_cast<double>(count) / (thousands ? 1'000.0 : 1'000'000.0);
    // One decimal is kept below 9.95 and none from there on, so rounding never writes "10.0":
    // 9,949 gives 9.9 k and 9,950 gives 10 k. The narrow no-break space keeps the unit on the
    // number's line in both languages.
    return withDecimalMark(fixed(value, value < 9.95 ? 1 : 0)) + std::string(kNarrowNoBreakSpace) +
           (thousands ? "k" : "M");
}

std::string decimal(double value, int digits)
{
    return withDecimalMark(fixed(value, digits));
}

std::string dollars(double value)
{
    // The amount has two decimals and no digit groups: 1234.5 reads "$1234.50" in English and
    // "1234,50 $" in French.
    return fill(kDollars(), {{"amount", decimal(value, 2)}});
}

std::string_view ordinalSuffix(std::int64_t number)
{
    if (language() == UILanguage::fr) return number == 1 ? "er" : "e";
    const std::int64_t lastTwo = number % 100;
    // English numbers ending in 11, 12 or 13 take "th" despite their last digit, so this comes
    // before the switch: 21 gives "st", but 11 and 111 give "th".
    if (lastTwo >= 11 && lastTwo <= 13) return "th";
    switch (number % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

std::string ordinal(std::int64_t number)
{
    return digits(number).append(ordinalSuffix(number));
}

namespace {

// A store's name in its three places in a sentence.
struct StoreNames {
    // These are references to the constants above, so the struct can be returned by value without
    // copying a Text. A Text made on the spot would not outlive the call.
    const Text& inside;
    const Text& subject;
    const Text& of;
};

// iPad shares the App Store's names; only device tells the two apart. Google Play takes no
// article, so one Text serves both inside a sentence and at its start.
StoreNames namesOf(Store store)
{
    switch (store) {
    case Store::mac:
        return {kMacAppStoreName, kMacAppStoreSubject, kOfMacAppStore};
    case Store::googlePlay:
        return {kGooglePlayName, kGooglePlayName, kOfGooglePlay};
    case Store::appStore:
    case Store::iPad:
        break;
    }
    return {kAppStoreName, kAppStoreSubject, kOfAppStore};
}

} // namespace

std::string_view storeName(Store store)
{
    // The view points into a literal and so outlives the temporary StoreNames.
    return namesOf(store).inside();
}

std::string_view ofStore(Store store)
{
    return namesOf(store).of();
}

std::string_view storeSubject(Store store)
{
    return namesOf(store).subject();
}

std::string_view device(Store store)
{
    // With no default case, compilers can warn when a new store is left out; the return after the
    // switch covers values outside the enumeration.
    switch (store) {
    case Store::appStore:
        return "iPhone";
    case Store::iPad:
        return "iPad";
    case Store::mac:
        return "Mac";
    case Store::googlePlay:
        return "Google Play";
    }
    return "iPhone";
}

std::string_view fieldName(ListingField field)
{
    // The index isn't checked: a value outside the enumeration would read past the table.
    return kFieldNames[static_cast<std::size_t>(field)]();
}

std::string fieldTitle(ListingField field)
{
    return capitalised(fieldName(field));
}

std::string_view reason(FailureReason reason)
{
    switch (reason) {
    case FailureReason::transient:
        return kStoreDidNotAnswer();
    case FailureReason::blocked:
        return kStoreRefused();
    case FailureReason::formatChanged:
        return kStoreChangedFormat();
    case FailureReason::invalidResponse:
        return kInvalidAnswer();
    case FailureReason::appNotFound:
        return kAppNotFoundHere();
    case FailureReason::offline:
        return kComputerOffline();
    case FailureReason::dayEnded:
        return kDayEnded();
    case FailureReason::runFailed:
        return kRunFailed();
    }
    // Reached only by a value outside the cases above, which then reads as a store that didn't
    // answer.
    return kStoreDidNotAnswer();
}

std::string_view reason(SkipReason reason)
{
    switch (reason) {
    case SkipReason::noRunThatDay:
        return kNoRunThatDay();
    case SkipReason::notTrackedYet:
        return kNotTrackedYet();
    case SkipReason::marketDisabled:
        return kMarketDisabled();
    }
    return kNoRunThatDay();
}

std::optional<RatingParts> ratingParts(const AppFace& face)
{
    // An unknown number of ratings passes this test, because an empty optional never equals 0.
    // Only a known zero hides the stars, as does a rating that is missing or not above zero.
    if (!face.rating || *face.rating <= 0 || face.ratingCount == 0) return std::nullopt;
    RatingParts parts{fill(kStars(), {{"rating", decimal(*face.rating, 1)}}), std::nullopt};
    // The count is passed twice: the exact number picks singular or plural and the short one is
    // shown. A rating of 4.56 from 1,234 people gives "★ 4.6" and "1.2 k reviews".
    if (face.ratingCount)
        parts.reviews = Count::reviews(*face.ratingCount, compactCount(*face.ratingCount));
    return parts;
}

std::optional<std::string> rating(const AppFace& face)
{
    auto parts = ratingParts(face);
    if (!parts) return std::nullopt;
    // With the number of ratings unknown, the stars stand alone, without the " · " of the joined
    // pattern.
    if (!parts->reviews) return std::move(parts->stars);
    return fill(kRatingParts(), {{"stars", parts->stars}, {"reviews", *parts->reviews}});
}

std::string formatChanged(std::string_view host)
{
    return fill(kFormatChanged(), {{"host", host}});
}

std::string hostBlocked(std::string_view host)
{
    return fill(kHostBlocked(), {{"host", host}});
}

std::string listingUnreadable(std::string_view source)
{
    return fill(kListingUnreadable(), {{"source", source}});
}

// Names the country when there is one, and otherwise gives their number and the list. It expects
// at least one country, since an empty list would take the sentence for several with a count of 0.
std::string appNotFound(std::string_view name, Store store,
                        const std::vector<std::string>& countries)
{
    // The set drops repeated codes before the count is taken, so FR, US, FR counts as 2 countries.
    // sortedCountries then decides the order shown.
    const std::set<std::string> distinct(countries.begin(), countries.end());
    const auto ordered = sortedCountries({distinct.begin(), distinct.end()});
    if (ordered.size() == 1) {
        return fill(kAppNotFoundOne(), {{"name", name},
                                        {"storeName", storeName(store)},
                                        {"countryName", countryName(ordered.front())}});
    }
    std::string names;
    for (const std::string& code : ordered) {
        if (!names.empty()) names += ", ";
        names += countryName(code);
    }
    const std::string count = digits(static_cast<std::int64_t>(ordered.size()));
    return fill(kAppNotFoundSeveral(),
                {{"name", name}, {"storeName", storeName(store)}, {"n", count}, {"names", names}});
}

std::string canaryFailed(Store store, std::string_view country, std::string_view kind)
{
    // Any kind other than "crosscheck" gets the sentence about the app's own name, so a new kind
    // needs its own case here.
    const Text& sentence = kind == "crosscheck" ? kCanaryCrossCheck : kCanaryOwnName;
    return fill(sentence(), {{"place", place(store, country)}});
}

std::string measuresFailed(std::int64_t count, const Day& day)
{
    // The Counted's own call would fill only {n} and leave {dayName} in the text, so the form is
    // picked here and both names are filled together.
    return fill(kMeasuresFailed.form(count)(), {{"n", digits(count)}, {"dayName", dayName(day)}});
}

// Chooses between three sentences: no day filled, all filled, or some. It expects at least one
// missing day, because dayList returns an empty string for none and the sentence would have a gap.
std::string daysMissing(const std::vector<Day>& days, const std::vector<Day>& filled)
{
    const std::string missing = dayList(days);
    if (filled.empty()) return fill(kNothingFilled(), {{"dayList", missing}});
    // Compared as sets, so the order of the days and any repeats don't matter.
    if (std::set<Day>(days.begin(), days.end()) == std::set<Day>(filled.begin(), filled.end()))
        return fill(kAllFilled(), {{"dayList", missing}});
    // English names the filled days without "on "; French keeps "le " before each.
    const std::string filledDays =
        language() == UILanguage::fr ? dayList(filled) : list(daysInOrder(filled, kDayInList));
    // With 3 and 5 March missing and only the 5th filled, English reads "didn’t measure on 3 March
    // and 5 March" and then "filled 5 March", while French has "le 5 mars" in the second place.
    return fill(kSomeFilled(), {{"dayList", missing}, {"filled", filledDays}});
}

namespace Count {

std::string reviews(std::int64_t count, std::optional<std::string_view> shown)
{
    // Without a text to show, the count is written in full with digit groups: 1234 gives "1,234
    // reviews".
    const std::string written = shown ? std::string(*shown) : grouped(count);
    return fill(kReviews.form(count)(), {{"shown", written}});
}

} // namespace Count

} // namespace tallisk::Strings
