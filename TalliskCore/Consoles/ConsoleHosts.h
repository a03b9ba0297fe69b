#pragma once

#include <string_view>

// The outside addresses of the console side, in one place. Tokens are always exchanged at the
// constant token endpoint: an address found in a key file is never used.
namespace tallisk::consoleHosts {

inline constexpr std::string_view googleTokenURL = "https://oauth2.googleapis.com/token";
inline constexpr std::string_view androidPublisherScope =
    "https://www.googleapis.com/auth/androidpublisher";
inline constexpr std::string_view appStoreConnectAudience = "appstoreconnect-v1";
// The Google Play Developer API: scheme and host, no path.
inline constexpr std::string_view androidPublisherAPI = "https://androidpublisher.googleapis.com";
// The App Store Connect API: scheme and host, no path.
inline constexpr std::string_view appStoreConnectAPI = "https://api.appstoreconnect.apple.com";
// The Cloud Storage JSON API, where the Play Console writes its monthly reports: scheme and host.
inline constexpr std::string_view cloudStorageAPI = "https://storage.googleapis.com";
// Read-only access to Cloud Storage: all the Play reports import asks for.
inline constexpr std::string_view cloudStorageReadOnlyScope =
    "https://www.googleapis.com/auth/devstorage.read_only";

// The console pages the connection guides open.
inline constexpr std::string_view appStoreConnectKeys =
    "https://appstoreconnect.apple.com/access/integrations/api";
inline constexpr std::string_view cloudServiceAccounts =
    "https://console.cloud.google.com/iam-admin/serviceaccounts";
inline constexpr std::string_view cloudPlayDeveloperAPI =
    "https://console.cloud.google.com/apis/library/androidpublisher.googleapis.com";
inline constexpr std::string_view playConsole = "https://play.google.com/console";
inline constexpr std::string_view appleAdsConsole = "https://app-ads.apple.com/cm/app";

} // namespace tallisk::consoleHosts
