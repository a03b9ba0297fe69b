#pragma once

#include "Records/Store.h"

#include <string_view>

namespace tallisk::StoreHosts {

// Every outside host the store access and the console clients speak to, in one place. The stores'
// search hosts come from the records, which key circuits and host alerts by them.
inline constexpr std::string_view kAppStoreSearch = kAppStoreSearchHost;
inline constexpr std::string_view kAppStoreWeb = kAppStoreWebHost;
inline constexpr std::string_view kITunesLookup = "itunes.apple.com";
inline constexpr std::string_view kITunesRSS = "itunes.apple.com";
inline constexpr std::string_view kGooglePlayWeb = kGooglePlayWebHost;
// Serves the images of Google Play pages: icons, screenshots.
inline constexpr std::string_view kGooglePlayImage = "play-lh.googleusercontent.com";
// Names the OAuth scopes of Google's APIs.
inline constexpr std::string_view kGoogleAPIs = "www.googleapis.com";
inline constexpr std::string_view kPlayDeveloperReporting = "playdeveloperreporting.googleapis.com";
inline constexpr std::string_view kGoogleOAuth = "oauth2.googleapis.com";
inline constexpr std::string_view kAppStoreConnect = "api.appstoreconnect.apple.com";
// Serves an always-present test page; any answer from it means the network works.
inline constexpr std::string_view kConnectivityProbe = "captive.apple.com";

} // namespace tallisk::StoreHosts
