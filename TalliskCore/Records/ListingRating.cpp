#include "Records/ListingRating.h"

#include "Records/AppFace.h"
#include "Records/ListingSnapshot.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace tallisk {

namespace {

const std::string* fieldText(const ListingSnapshot& snapshot, ListingField field)
{
    const auto found = snapshot.fields.find(field);
    return found == snapshot.fields.end() ? nullptr : &found->second;
}

// from_chars, not strtod: the listing's figures are written with a point whatever the locale.
std::optional<double> decimalNumber(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A whole decimal number with an optional sign; from_chars alone refuses the "+".
std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.starts_with('+')) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

bool isStarAverage(double rating)
{
    return std::isfinite(rating) && rating > 0 && rating <= 5;
}

std::optional<RatingReading> ratingReadingFrom(Day day, const std::optional<AppFace>& face,
                                               const std::optional<ListingSnapshot>& snapshot)
{
    if (face && face->rating && isStarAverage(*face->rating) && face->ratingCount != 0)
        return RatingReading{day, *face->rating, face->ratingCount, true};
    if (!snapshot) return std::nullopt;
    const auto* ratingText = fieldText(*snapshot, ListingField::rating);
    if (!ratingText) return std::nullopt;
    const auto rating = decimalNumber(*ratingText);
    if (!rating || !isStarAverage(*rating)) return std::nullopt;
    std::optional<std::int64_t> count;
    if (const auto* countText = fieldText(*snapshot, ListingField::ratingCount))
        count = wholeNumber(*countText);
    // A listing that counts no rating shows no average worth keeping, whatever it prints.
    if (count == 0) return std::nullopt;
    return RatingReading{day, *rating, count, false};
}

} // namespace tallisk
