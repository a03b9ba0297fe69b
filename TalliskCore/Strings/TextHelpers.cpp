#include "Strings/TextHelpers.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <charconv>

namespace tallisk::Strings {

namespace {

constexpr std::string_view kNarrowNoBreakSpace = "\u202F";

constexpr Text kChina{"China", "Chine"};
constexpr Text kAnd{" and ", " et "};
constexpr Text kThousands{",", "\u202F"};
constexpr Text kDollars{"${amount}", "{amount} $"};
constexpr Text kFormatChanged{"{host} changed its format: measuring stopped for today.",
                              "{host} a changé de format : mesures arrêtées pour aujourd'hui."};
constexpr Text kHostBlocked{"{host} is refusing measurements: stopped for today.",
                            "{host} refuse les mesures : arrêtées pour aujourd'hui."};
constexpr Text kListingUnreadable{
    "{source} can no longer be read: listings are not read again today; measuring goes on.",
    "{source} ne se lit plus : les fiches ne sont plus relues aujourd'hui, les mesures "
    "continuent."};
constexpr Counted kReviews{{"{shown} review", "{shown} avis"}, {"{shown} reviews", "{shown} avis"}};

std::string upperCased(std::string_view code)
{
    std::string upper(code);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

bool isAlphanumeric(std::string_view text)
{
    for (char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9')) return false;
    }
    return !text.empty();
}

// printf's "%.Nf", without the C locale.
std::string fixed(double value, int digits)
{
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

std::string withDecimalMark(std::string number)
{
    if (language() == UILanguage::fr) {
        for (char& c : number) {
            if (c == '.') c = ',';
        }
    }
    return number;
}

} // namespace

std::string countryName(std::string_view code)
{
    const std::string upper = upperCased(code);
    if (upper == "CN") return std::string(kChina());
    if (!isAlphanumeric(upper)) return upper;
    const icu::Locale region("", upper.c_str());
    const icu::Locale names(std::string(locale()).c_str());
    icu::UnicodeString name;
    region.getDisplayCountry(names, name);
    std::string written;
    name.toUTF8String(written);
    return written.empty() ? upper : written;
}

std::string flag(std::string_view code)
{
    const std::string upper = upperCased(code);
    if (upper.size() != 2) return {};
    std::string symbols;
    for (char letter : upper) {
        if (letter < 'A' || letter > 'Z') return {};
        // U+1F1E6 REGIONAL INDICATOR SYMBOL LETTER A, plus the letter's distance from "A".
        symbols += "\xF0\x9F\x87";
        symbols += static_cast<char>(0xA6 + (letter - 'A'));
    }
    return symbols;
}

std::string list(const std::vector<std::string>& items)
{
    if (items.empty()) return {};
    std::string joined = items.front();
    for (std::size_t index = 1; index < items.size(); ++index) {
        joined += index + 1 == items.size() ? kAnd() : std::string_view(", ");
        joined += items[index];
    }
    return joined;
}

std::string grouped(std::int64_t number)
{
    const std::uint64_t magnitude =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    const std::string_view written(buffer, static_cast<std::size_t>(end - buffer));
    const std::string_view separator = kThousands();
    std::string result = number < 0 ? "-" : "";
    for (std::size_t index = 0; index < written.size(); ++index) {
        if (index > 0 && (written.size() - index) % 3 == 0) result += separator;
        result += written[index];
    }
    return result;
}

std::string compactCount(std::int64_t count)
{
    if (count <= 999) return digits(count);
    const bool thousands = count <= 999'499;
    const double value = static_cast<double>(count) / (thousands ? 1'000.0 : 1'000'000.0);
    return withDecimalMark(fixed(value, value < 9.95 ? 1 : 0)) + std::string(kNarrowNoBreakSpace) +
           (thousands ? "k" : "M");
}

std::string decimal(double value, int digits)
{
    return withDecimalMark(fixed(value, digits));
}

std::string dollars(double value)
{
    return fill(kDollars(), {{"amount", decimal(value, 2)}});
}

std::string_view ordinalSuffix(std::int64_t number)
{
    if (language() == UILanguage::fr) return number == 1 ? "er" : "e";
    const std::int64_t lastTwo = number % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return "th";
    switch (number % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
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

namespace Count {

std::string reviews(std::int64_t count, std::optional<std::string_view> shown)
{
    const std::string written = shown ? std::string(*shown) : grouped(count);
    return fill(kReviews.form(count)(), {{"shown", written}});
}

} // namespace Count

} // namespace tallisk::Strings
