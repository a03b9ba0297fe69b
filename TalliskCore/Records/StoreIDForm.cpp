/*
 * Checks the length and characters of a store id, by one rule for the Apple stores and another for
 * Google Play.
 */
#include "Records/StoreIDForm.h"

#include <algorithm>

namespace tallisk {

bool isStoreIDForm(Store store, std::string_view storeID)
{
    // Plain range comparisons accept ASCII only and do not depend on the locale, unlike
    // std::isdigit, which is also undefined for negative char values.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The empty test is needed because all_of is true for an empty range.
    if (isApple(store))
        return !storeID.empty() && storeID.size() <= 12 &&
               std::all_of(storeID.begin(), storeID.end(), isDigit);
    const auto isPackageCharacter = [&](char c) {
        return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
               c == '_';
    };
    return !storeID.empty() && storeID.size() <= 150 &&
           std::all_of(storeID.begin(), storeID.end(), isPackageCharacter);
}

} // namespace tallisk
