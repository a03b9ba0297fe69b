#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The content of the connection guide: for each console the program can use, its title, what the
// connection unlocks and the numbered steps, some with a button that opens a console page. The
// texts follow the interface language at the moment of each call.
namespace tallisk::ConnectionGuide {

enum class Service { appStoreConnect, googlePlay, appleAds };

inline constexpr std::array allCases{Service::appStoreConnect, Service::googlePlay,
                                     Service::appleAds};

// "appStoreConnect", "googlePlay", "appleAds": also the service's id in lists.
std::string_view rawValue(Service service);
// Exactly one of the three raw values.
std::optional<Service> serviceFromRaw(std::string_view raw);

struct Step {
    std::string text;
    // The console page to open and the button's title: both or neither.
    std::optional<std::string> link;
    std::optional<std::string> linkTitle;
    bool operator==(const Step&) const = default;
};

// "App Store Connect", "Google Play", "Apple Ads", in every language.
std::string_view title(Service service);
std::string_view unlocks(Service service);
std::vector<Step> steps(Service service);

} // namespace tallisk::ConnectionGuide
