#pragma once

#include <openssl/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// A private key that signs console tokens: a P-256 key (ES256) or an RSA key (RS256). Move-only;
// the key is freed with the object.
class SigningKey {
public:
    // A P-256 private key from PEM text (PKCS #8 "PRIVATE KEY" or SEC 1 "EC PRIVATE KEY"). None for
    // any other curve or kind of key, for a key under a passphrase (never asked for) and for text
    // that holds no key.
    static std::optional<SigningKey> p256(std::string_view pem);
    // An RSA private key from the DER bytes of a PKCS #1 RSAPrivateKey; none for anything else.
    static std::optional<SigningKey> rsaPKCS1(std::string_view der);
    // A new random P-256 key whose public point can be written by its x coordinate alone: its y is
    // the smaller of y and p − y.
    static SigningKey newCompactP256();

    // ECDSA P-256 with SHA-256 of the message, as the raw 64 bytes r‖s (each big-endian, padded to
    // 32 bytes); none when the key is no P-256 key or signing fails.
    std::optional<std::string> signES256(std::string_view message) const;
    // RSASSA-PKCS1-v1_5 with SHA-256 of the message; none when the key is no RSA key or signing
    // fails.
    std::optional<std::string> signRS256(std::string_view message) const;

    // PEM text of the PKCS #8 private key and of the SubjectPublicKeyInfo, with no line end after
    // the end line.
    std::string privatePEM() const;
    std::string publicPEM() const;

    EVP_PKEY* get() const noexcept { return m_key.get(); }

private:
    struct Free {
        void operator()(EVP_PKEY* key) const;
    };
    explicit SigningKey(EVP_PKEY* key) : m_key(key) {}

    std::unique_ptr<EVP_PKEY, Free> m_key;
};

} // namespace tallisk
