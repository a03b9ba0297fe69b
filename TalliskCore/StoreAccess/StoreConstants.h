#pragma once

#include <string_view>

namespace tallisk::StoreConstants {

// What the public store pages expect of a client. Every request builder of a public store page
// takes its "User-Agent" from here; the stores answer other clients with other page shapes.

// The App Store's native search and its search hints.
inline constexpr std::string_view appStoreUA =
    "AppStore/3.0 iOS/18.0 model/iPhone16,2 hwp/t8130 build/22A3354 (6; dt:300) AMS/1";
// App Store web pages, the lookup endpoint, chart feeds and icon downloads.
inline constexpr std::string_view safariUA =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/17.0 Safari/605.1.15";
// Every Google Play page request.
inline constexpr std::string_view chromeUA =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/141.0.0.0 Safari/537.36";

} // namespace tallisk::StoreConstants
