#pragma once

#include <string>
#include <string_view>

// Keys made when the tests run (none is committed), and the checks of what was signed with them.
namespace tallisk::testing {

// A new private key on a named curve ("P-256", "P-384") as PKCS #8 PEM ("PRIVATE KEY").
std::string newECPEM(const char* curve);
inline std::string newP256PEM()
{
    return newECPEM("P-256");
}
// The key of a PKCS #8 PEM under a passphrase ("ENCRYPTED PRIVATE KEY").
std::string encryptedPEM(std::string_view pkcs8PEM, const char* passphrase);
// Whether the public point of the P-256 key in `pem` has y ≤ p − y.
bool compactPoint(std::string_view pem);
// The same key in SEC 1 form ("EC PRIVATE KEY").
std::string sec1PEM(std::string_view pkcs8PEM);

// One RSA key of the test process, in both PEM forms Google keys come in.
struct RSAKeyPEMs {
    std::string pkcs8; // "PRIVATE KEY", as Google's key files hold it
    std::string pkcs1; // "RSA PRIVATE KEY"
};
const RSAKeyPEMs& testRSAKey();

// Whether `signature` (raw r‖s, 64 bytes) is an ES256 signature of `message` by the key of
// `keyPEM` (a private key, or a public key in SubjectPublicKeyInfo PEM).
bool verifiesES256(std::string_view keyPEM, std::string_view message, std::string_view signature);
// The same for RSASSA-PKCS1-v1_5 with SHA-256.
bool verifiesRS256(std::string_view keyPEM, std::string_view message, std::string_view signature);

// The SubjectPublicKeyInfo DER bytes of the key in `pem` (private or public).
std::string publicKeyDER(std::string_view pem);

// Base64url without padding, decoded; empty when it does not decode.
std::string base64URLDecoded(std::string_view text);

} // namespace tallisk::testing
