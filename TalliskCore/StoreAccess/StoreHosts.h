#pragma once

#include <string_view>

namespace tallisk::StoreHosts {

// Every outside host the store access and the console clients speak to, in one place.
inline constexpr std::string_view kAppStoreSearch = "search.itunes.apple.com";
inline constexpr std::string_view kAppStoreWeb = "apps.apple.com";
inline constexpr std::string_view kITunesLookup = "itunes.apple.com";
inline constexpr std::string_view kITunesRSS = "itunes.apple.com";
inline constexpr std::string_view kGooglePlayWeb = "play.google.com";
inline constexpr std::string_view kPlayDeveloperReporting = "playdeveloperreporting.googleapis.com";
inline constexpr std::string_view kGoogleOAuth = "oauth2.googleapis.com";
inline constexpr std::string_view kAppStoreConnect = "api.appstoreconnect.apple.com";
// Serves an always-present test page; any answer from it means the network works.
inline constexpr std::string_view kConnectivityProbe = "captive.apple.com";

} // namespace tallisk::StoreHosts
