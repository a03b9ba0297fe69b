#include "Support/TestKeys.h"

#include "Text/Base64.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>

namespace tallisk::testing {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
struct BIOFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Bio = std::unique_ptr<BIO, BIOFree>;

Bio reading(std::string_view text)
{
    return Bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

std::string written(BIO* bio)
{
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(length));
}

// A private key, or else a public one.
Key readKey(std::string_view pem)
{
    if (EVP_PKEY* key = PEM_read_bio_PrivateKey(reading(pem).get(), nullptr, nullptr, nullptr))
        return Key(key);
    ERR_clear_error();
    Key key(PEM_read_bio_PUBKEY(reading(pem).get(), nullptr, nullptr, nullptr));
    ERR_clear_error();
    return key;
}

std::string pkcs8(EVP_PKEY* key)
{
    const Bio bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    return written(bio.get());
}

std::string traditional(EVP_PKEY* key)
{
    const Bio bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey_traditional(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    return written(bio.get());
}

bool verifies(EVP_PKEY* key, std::string_view message, std::string_view der)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    const bool ok =
        EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key) == 1 &&
        EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(der.data()),
                         der.size(), reinterpret_cast<const unsigned char*>(message.data()),
                         message.size()) == 1;
    ERR_clear_error();
    return ok;
}

} // namespace

std::string newECPEM(const char* curve)
{
    const Key key(EVP_EC_gen(curve));
    if (!key) throw std::runtime_error("no test key");
    return pkcs8(key.get());
}

std::string encryptedPEM(std::string_view pkcs8PEM, const char* passphrase)
{
    const Key key = readKey(pkcs8PEM);
    const Bio bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PKCS8PrivateKey(bio.get(), key.get(), EVP_aes_256_cbc(), passphrase,
                                  static_cast<int>(std::string_view(passphrase).size()), nullptr,
                                  nullptr);
    return written(bio.get());
}

bool compactPoint(std::string_view pem)
{
    // An uncompressed P-256 point closes the SubjectPublicKeyInfo: 0x04, x, then y.
    const std::string der = publicKeyDER(pem);
    if (der.size() < 65) return false;
    const auto* y = reinterpret_cast<const unsigned char*>(der.data() + der.size() - 32);
    std::unique_ptr<BIGNUM, decltype(&BN_free)> yNumber(BN_bin2bn(y, 32, nullptr), BN_free);
    BIGNUM* prime = nullptr;
    BN_hex2bn(&prime, "FFFFFFFF00000001000000000000000000000000FFFFFFFFFFFFFFFFFFFFFFFF");
    std::unique_ptr<BIGNUM, decltype(&BN_free)> p(prime, BN_free);
    std::unique_ptr<BIGNUM, decltype(&BN_free)> other(BN_new(), BN_free);
    BN_sub(other.get(), p.get(), yNumber.get());
    return BN_cmp(yNumber.get(), other.get()) <= 0;
}

std::string sec1PEM(std::string_view pkcs8PEM)
{
    const Key key = readKey(pkcs8PEM);
    return traditional(key.get());
}

const RSAKeyPEMs& testRSAKey()
{
    // One key per process: making RSA keys is slow, and what is tested does not depend on it.
    static const RSAKeyPEMs pems = [] {
        const Key key(EVP_RSA_gen(2048));
        if (!key) throw std::runtime_error("no test key");
        return RSAKeyPEMs{pkcs8(key.get()), traditional(key.get())};
    }();
    return pems;
}

bool verifiesES256(std::string_view keyPEM, std::string_view message, std::string_view signature)
{
    if (signature.size() != 64) return false;
    const Key key = readKey(keyPEM);
    ECDSA_SIG* sig = ECDSA_SIG_new();
    const auto* raw = reinterpret_cast<const unsigned char*>(signature.data());
    ECDSA_SIG_set0(sig, BN_bin2bn(raw, 32, nullptr), BN_bin2bn(raw + 32, 32, nullptr));
    unsigned char* der = nullptr;
    const int length = i2d_ECDSA_SIG(sig, &der);
    ECDSA_SIG_free(sig);
    const bool ok =
        key && length > 0 &&
        verifies(key.get(), message,
                 std::string_view(reinterpret_cast<char*>(der), static_cast<std::size_t>(length)));
    OPENSSL_free(der);
    return ok;
}

bool verifiesRS256(std::string_view keyPEM, std::string_view message, std::string_view signature)
{
    const Key key = readKey(keyPEM);
    return key && verifies(key.get(), message, signature);
}

std::string publicKeyDER(std::string_view pem)
{
    const Key key = readKey(pem);
    unsigned char* der = nullptr;
    const int length = key ? i2d_PUBKEY(key.get(), &der) : 0;
    std::string bytes(reinterpret_cast<char*>(der),
                      length > 0 ? static_cast<std::size_t>(length) : 0);
    OPENSSL_free(der);
    return bytes;
}

std::string base64URLDecoded(std::string_view text)
{
    std::string standard(text);
    for (char& c : standard) {
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    while (standard.size() % 4 != 0)
        standard += '=';
    return base64Decode(standard).value_or(std::string());
}

} // namespace tallisk::testing
