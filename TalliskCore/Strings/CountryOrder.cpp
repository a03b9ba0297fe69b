/*
 * Sorts country codes for display by their place in a fixed list.
 */
#include "Strings/CountryOrder.h"

#include <algorithm>

namespace tallisk {

namespace {

std::size_t position(std::string_view code)
{
    // A code not in the list gives the list's size, 19, and so sorts after every listed one.
    return static_cast<std::size_t>(std::find(kCountryOrder.begin(), kCountryOrder.end(), code) -
                                    kCountryOrder.begin());
}

} // namespace

std::vector<std::string> sortedCountries(std::vector<std::string> codes)
{
    std::stable_sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
        const std::size_t left = position(a);
        const std::size_t right = position(b);
        if (left != right) return left < right;
        // Equal positions mean the same listed code or two unlisted ones, and only the latter
        // compare as text: "se", "fr", "dk" becomes "fr", "dk", "se".
        return left == kCountryOrder.size() && a < b;
    });
    return codes;
}

} // namespace tallisk
