#pragma once

#include <string>

namespace tallisk {

// The key pair the Apple Ads steps ask for: the private key stays on this computer (the store-ads
// client signs with it once saved), the public key is pasted into the Apple Ads console.
struct AppleAdsKeyPair {
    std::string privatePEM; // PKCS #8, "PRIVATE KEY" armour
    std::string publicPEM;  // SubjectPublicKeyInfo, "PUBLIC KEY" armour

    bool operator==(const AppleAdsKeyPair&) const = default;

    // A new random P-256 pair whose public point is compact-representable. Stores nothing.
    static AppleAdsKeyPair generate();
};

} // namespace tallisk
