#pragma once

#include "Base/AppIdentity.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tallisk {

// The signed update feed's settings, and whether self-update may be switched on for a build. This
// build configures no feed: updates come the way the program was installed. The checks stay so that
// a build that ever sets one gets self-update only from the exact feed and a well-formed key.
struct UpdateFeed {
    // A build's information entries: text keys to values of any of these types.
    using InfoValue = std::variant<std::string, std::vector<std::uint8_t>, std::int64_t, bool>;
    using InfoDictionary = std::map<std::string, InfoValue, std::less<>>;

    static constexpr std::string_view address = "https://ranquill.app/appcast.xml";
    // Seconds between automatic update checks.
    static constexpr double checkInterval = 3600;

    // The entry holding the feed's address, and the one holding the public key (Ed25519, 32 bytes
    // in Base64) that signs the feed's updates.
    static constexpr std::string_view feedAddressKey = "UpdateFeedAddress";
    static constexpr std::string_view publicKeyKey = "UpdateFeedPublicKey";

    // The information entries of this build: none, since no feed is set.
    static std::optional<InfoDictionary> buildInfo();

    // True only for a release build whose entries hold exactly `address` and a key that is strict
    // Base64 of 32 bytes, both as text.
    static bool isConfigured(const std::optional<InfoDictionary>& info, BuildKind build);
};

} // namespace tallisk
