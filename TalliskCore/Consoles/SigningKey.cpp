/*
 * Reads, generates and uses private keys through OpenSSL, signs messages with SHA-256 and writes
 * keys back as PEM text. The two readers hand the raw EVP_PKEY to a SigningKey before they check
 * its kind, so a refused key is freed on the way out. The two signing methods check the kind again
 * and share one digest-and-sign helper; ES256 then turns the DER signature into raw bytes. Reading
 * and signing report failure as nullopt, while generating a key and writing PEM throw.
 */
#include "Consoles/SigningKey.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <array>
#include <climits>
#include <stdexcept>
#include <vector>

namespace tallisk {

namespace {

struct BIOFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct SignatureFree {
    void operator()(ECDSA_SIG* signature) const { ECDSA_SIG_free(signature); }
};
struct NumberFree {
    void operator()(BIGNUM* number) const { BN_free(number); }
};
using Number = std::unique_ptr<BIGNUM, NumberFree>;

// The field prime of P-256.
constexpr std::string_view kP256Prime =
    "FFFFFFFF00000001000000000000000000000000FFFFFFFFFFFFFFFFFFFFFFFF";

// A key under a passphrase is refused instead of asked for on the terminal.
int refusePassphrase(char*, int, int, void*)
{
    // A negative length tells OpenSSL that the callback failed, so reading an encrypted key ends
    // in an error.
    return -1;
}

// The kind is tested before the curve, since an RSA key has no group name to ask for. A name too
// long for the buffer makes the query fail and counts as another curve.
bool isP256(EVP_PKEY* key)
{
    if (!EVP_PKEY_is_a(key, "EC")) return false;
    std::array<char, 64> name{};
    std::size_t length = 0;
    if (EVP_PKEY_get_group_name(key, name.data(), name.size(), &length) != 1) return false;
    return std::string_view(name.data(), length) == SN_X9_62_prime256v1;
}

// Signs in two calls on one context: the first, with a null buffer, asks for the size, the second
// writes the signature. The result is DER for an EC key and the plain signature block for an RSA
// key.
std::optional<std::string> digestSign(EVP_PKEY* key, std::string_view message)
{
    const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    std::size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(message.data());
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, data, message.size()) != 1) {
        // OpenSSL keeps its errors in a queue per thread; entries left here could be taken for the
        // failure of a later, unrelated call.
        ERR_clear_error();
        return std::nullopt;
    }
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       data, message.size()) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    // The first length is an upper bound for ECDSA: 72 bytes on P-256, where a DER signature is
    // often 70 or 71. Without the cut, zero bytes would trail the signature.
    signature.resize(length);
    return signature;
}

std::string pemOf(int (*write)(BIO*, EVP_PKEY*), EVP_PKEY* key)
{
    const std::unique_ptr<BIO, BIOFree> bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get(), key) != 1) throw std::runtime_error("a key could not be written");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    // The data pointer leads into the BIO's own buffer, so the text is copied before the BIO is
    // freed.
    std::string text(data, static_cast<std::size_t>(length));
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

int writePrivate(BIO* bio, EVP_PKEY* key)
{
    // With a null cipher the key is written unencrypted, which is also the form that p256 can read
    // back.
    return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
}

int writePublic(BIO* bio, EVP_PKEY* key)
{
    return PEM_write_bio_PUBKEY(bio, key);
}

// y ≤ p − y for the key's public point.
bool compact(EVP_PKEY* key)
{
    // An uncompressed point is one marker byte, 32 bytes of x and 32 bytes of y: 65 in all, with y
    // starting at offset 33.
    std::array<unsigned char, 65> point{};
    std::size_t length = 0;
    if (EVP_PKEY_get_octet_string_param(key, OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size(),
                                        &length) != 1 ||
        length != point.size() || point[0] != POINT_CONVERSION_UNCOMPRESSED)
        return false;
    const Number y(BN_bin2bn(point.data() + 33, 32, nullptr));
    BIGNUM* prime = nullptr;
    // BN_hex2bn allocates the number because the pointer is null; the unique_ptr below takes
    // ownership of it.
    BN_hex2bn(&prime, std::string(kP256Prime).c_str());
    const Number p(prime);
    const Number other(BN_new());
    if (!y || !p || !other || BN_sub(other.get(), p.get(), y.get()) != 1) return false;
    // As p is odd, y and p − y differ and exactly one of them is the smaller. With p = 23, y = 7
    // passes (7 ≤ 16) and y = 16 fails (16 > 7).
    return BN_cmp(y.get(), other.get()) <= 0;
}

} // namespace

void SigningKey::Free::operator()(EVP_PKEY* key) const
{
    EVP_PKEY_free(key);
}

std::optional<SigningKey> SigningKey::p256(std::string_view pem)
{
    // The memory BIO takes its length as an int. It reads the caller's bytes in place, so pem has
    // to stay alive until the key is parsed.
    if (pem.size() > INT_MAX) return std::nullopt;
    const std::unique_ptr<BIO, BIOFree> bio(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    EVP_PKEY* key =
        bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, refusePassphrase, nullptr) : nullptr;
    ERR_clear_error();
    if (!key) return std::nullopt;
    // Ownership is taken before the curve check, so the early return below frees the key.
    SigningKey read(key);
    if (!isP256(key)) return std::nullopt;
    return read;
}

std::optional<SigningKey> SigningKey::rsaPKCS1(std::string_view der)
{
    if (der.empty() || der.size() > LONG_MAX) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    // The call moves the pointer it is given past the bytes it has read, which is why it gets a
    // local copy.
    EVP_PKEY* key = d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &bytes, static_cast<long>(der.size()));
    ERR_clear_error();
    if (!key) return std::nullopt;
    SigningKey read(key);
    if (!EVP_PKEY_is_a(key, "RSA")) return std::nullopt;
    return read;
}

SigningKey SigningKey::newCompactP256()
{
    // Half of all keys qualify: a few draws at most, in practice.
    for (;;) {
        EVP_PKEY* key = EVP_EC_gen(SN_X9_62_prime256v1);
        if (!key) throw std::runtime_error("no P-256 key could be made");
        // Each round owns its key, so one that fails the test is freed before the next draw.
        SigningKey made(key);
        if (compact(key)) return made;
    }
}

std::optional<std::string> SigningKey::signES256(std::string_view message) const
{
    if (!isP256(m_key.get())) return std::nullopt;
    const auto der = digestSign(m_key.get(), message);
    if (!der) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(der->data());
    const std::unique_ptr<ECDSA_SIG, SignatureFree> signature(
        d2i_ECDSA_SIG(nullptr, &bytes, static_cast<long>(der->size())));
    if (!signature) return std::nullopt;
    const BIGNUM* r = nullptr;
    const BIGNUM* s = nullptr;
    // r and s stay the property of the signature object and must not be freed here or used after
    // it.
    ECDSA_SIG_get0(signature.get(), &r, &s);
    // Each half takes exactly 32 bytes: a shorter number is padded with leading zeros, or about
    // one signature in 128 would come out short and fail to verify.
    std::string raw(64, '\0');
    auto* out = reinterpret_cast<unsigned char*>(raw.data());
    if (BN_bn2binpad(r, out, 32) != 32 || BN_bn2binpad(s, out + 32, 32) != 32) return std::nullopt;
    return raw;
}

std::optional<std::string> SigningKey::signRS256(std::string_view message) const
{
    if (!EVP_PKEY_is_a(m_key.get(), "RSA")) return std::nullopt;
    // PKCS #1 v1.5 is OpenSSL's default padding for an RSA key, and the block needs no conversion
    // as the ECDSA form does.
    return digestSign(m_key.get(), message);
}

std::string SigningKey::privatePEM() const
{
    return pemOf(writePrivate, m_key.get());
}

std::string SigningKey::publicPEM() const
{
    return pemOf(writePublic, m_key.get());
}

} // namespace tallisk
