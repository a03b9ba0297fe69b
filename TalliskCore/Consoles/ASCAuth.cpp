#include "Consoles/ASCAuth.h"

#include "Consoles/ASCError.h"
#include "Consoles/ConsoleHosts.h"
#include "Consoles/Detail/JWT.h"
#include "Consoles/SigningKey.h"
#include "Text/Base64.h"

namespace tallisk::ASCAuth {

std::string token(const ASCCredentials& key, std::chrono::system_clock::time_point now)
{
    const auto signer = SigningKey::p256(ASCCredentials::normalizedPEM(key.privateKeyPEM));
    if (!signer) throw ASCError::unreadableKey();
    const std::int64_t iat = jwt::issuedAt(now);
    const std::string input =
        jwt::signingInput({{"alg", "ES256"}, {"kid", key.keyID}, {"typ", "JWT"}},
                          {{"aud", consoleHosts::appStoreConnectAudience},
                           {"exp", iat + lifetime},
                           {"iat", iat},
                           {"iss", key.issuerID}});
    const auto signature = signer->signES256(input);
    if (!signature) throw ASCError::unreadableKey();
    return input + "." + base64URLEncode(*signature);
}

} // namespace tallisk::ASCAuth
