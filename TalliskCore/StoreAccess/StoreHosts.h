#pragma once

#include "Records/Store.h"

#include <string_view>

namespace tallisk::StoreHosts {

// Every outside host the store access and the console clients speak to, in one place. The stores'
// search hosts come from the records, which key circuits and host alerts by them.
inline constexpr std::string_view kAppStoreSearch = kAppStoreSearchHost;
inline constexpr std::string_view kAppStoreWeb = kAppStoreWebHost;
inline constexpr std::string_view kITunesLookup = kITunesLookupHost;
inline constexpr std::string_view kITunesRSS = "itunes.apple.com";
inline constexpr std::string_view kGooglePlayWeb = kGooglePlayWebHost;
// Serves the images of Google Play pages: icons, screenshots.
inline constexpr std::string_view kGooglePlayImage = "play-lh.googleusercontent.com";
// Names the OAuth scopes of Google's APIs.
inline constexpr std::string_view kGoogleAPIs = "www.googleapis.com";
inline constexpr std::string_view kPlayDeveloperReporting = "playdeveloperreporting.googleapis.com";
inline constexpr std::string_view kGoogleOAuth = "oauth2.googleapis.com";
inline constexpr std::string_view kAppStoreConnect = "api.appstoreconnect.apple.com";
inline constexpr std::string_view kAppleAdsAPI = "api.searchads.apple.com";
// Apple's identity provider, which issues the Apple Ads tokens.
inline constexpr std::string_view kAppleAccount = "appleid.apple.com";
// The image domains of the stores' icons: a host equal to one or under it serves icons.
inline constexpr std::string_view kAppStoreImages = "mzstatic.com";
inline constexpr std::string_view kGooglePlayImages = "googleusercontent.com";
inline constexpr std::string_view kGooglePlayImagesOld = "ggpht.com";
// Serves an always-present test page; any answer from it means the network works.
inline constexpr std::string_view kConnectivityProbe = "captive.apple.com";

} // namespace tallisk::StoreHosts
