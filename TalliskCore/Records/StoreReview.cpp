/*
 * Derives the place key of a review from its country or, failing that, its language tag.
 */
#include "Records/StoreReview.h"

#include "Text/UnicodeText.h"

namespace tallisk {

std::optional<std::string> StoreReview::place() const
{
    if (country) return *country;
    if (!language) return std::nullopt;
    const std::string lowered = lowercased(*language);
    const auto start = lowered.find_first_not_of("_-");
    if (start == std::string::npos) return std::nullopt;
    // "pt_BR" is lowered to "pt_br"; start is 0, the next separator is at 2, and the result is
    // "pt". Without a later separator the length is huge and substr stops at the end, so "en"
    // stays "en".
    return lowered.substr(start, lowered.find_first_of("_-", start) - start);
}

} // namespace tallisk
