/*
 * Makes one fresh signing key and exports both PEM texts from it.
 */
#include "Consoles/AppleAdsKeyPair.h"

#include "Consoles/SigningKey.h"

namespace tallisk {

AppleAdsKeyPair AppleAdsKeyPair::generate()
{
    const SigningKey key = SigningKey::newCompactP256();
    return AppleAdsKeyPair{key.privatePEM(), key.publicPEM()};
}

} // namespace tallisk
