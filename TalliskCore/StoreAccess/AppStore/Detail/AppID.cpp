/*
 * Judges by length and characters alone whether a text can be an app id; no lookup is made.
 */
#include "StoreAccess/AppStore/Detail/AppID.h"

#include "Text/ASCIIText.h"

#include <algorithm>
#include <cstddef>

namespace tallisk::AppStoreID {

namespace {

constexpr std::size_t kLongestID = 12;

} // namespace

bool isValid(std::string_view id)
{
    // The empty text needs its own test, because all_of is true for an empty range.
    return !id.empty() && id.size() <= kLongestID &&
           std::all_of(id.begin(), id.end(), isASCIIDigit);
}

} // namespace tallisk::AppStoreID
