#pragma once

#include "StoreAccess/Transport/HTTPRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// What an App Store product page says of one app.
struct ProductPageReading {
    std::string name;
    std::string subtitle; // empty when the page has none
    // The description shelf's text: on this page the promotional text followed by the description.
    std::optional<std::string> text;
    std::optional<std::string> version; // of the most recent version
    std::vector<std::string>
        screenshots;              // phone screenshot address templates, size placeholders kept
    std::optional<double> rating; // none for an app nobody rated, even where the store says 0
    std::optional<std::int64_t> ratingCount;

    bool operator==(const ProductPageReading&) const = default;
};

// The App Store web site's page of one app. Pure; callable from any thread.
namespace AppStoreProductPage {

// The product page of `appID` in one country. Never fails.
HTTPRequest request(std::string_view appID, std::string_view country);

// Reads the page's server data. Throws ParseError when the data block, its page data, the lockup
// or its title is not there; every other part is optional and leaves its field absent or empty.
ProductPageReading parse(std::string_view body);

// The first version number in a text (two or more groups of digits joined by dots): "Version
// 4.12.1" gives "4.12.1", "Version 5" nothing.
std::optional<std::string> versionNumber(std::string_view text);

} // namespace AppStoreProductPage

} // namespace tallisk
