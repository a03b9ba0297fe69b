/*
 * Reduces listing texts and image address lists to SHA-256 hex digests. `text` and `screenshots`
 * each boil their input down to one canonical string and pass it to `sha256`; `screenshots` gets
 * each part of that string from `identity`. Two fingerprints compare only when made by the same
 * steps, so changing how pieces are cut or joined makes unchanged content look changed.
 */
#include "Records/ListingHash.h"

#include "Base/LibraryError.h"
#include "Text/UnicodeText.h"

#include <openssl/evp.h>

#include <array>

namespace tallisk::ListingHash {

std::string sha256(std::string_view text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw LibraryError::hashing("SHA-256 is not available");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    // The buffer has room for the largest digest, so the loop stops at `length`, the 32 bytes
    // SHA-256 really wrote.
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0x0F]);
    }
    return hex;
}

std::string text(std::string_view text)
{
    const std::string canonical = composed(text);
    std::string joined;
    // Joining the pieces with one blank drops the ends too: "  a \n b " becomes "a b".
    for (const auto piece : whitespaceSeparated(canonical)) {
        if (!joined.empty()) joined.push_back(' ');
        joined.append(piece);
    }
    return sha256(joined);
}

std::string screenshots(const std::vector<std::string>& addresses)
{
    std::string joined;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        if (i > 0) joined.push_back('\n');
        joined.append(identity(addresses[i]));
    }
    return sha256(joined);
}

std::string identity(std::string_view address)
{
    static constexpr std::string_view kThumb = "/image/thumb/";
    if (const auto thumb = address.find(kThumb); thumb != std::string_view::npos) {
        const auto rest = address.substr(thumb + kThumb.size());
        // Cuts the last part, which carries the size: "/image/thumb/a/b.png/100x100.jpg" gives
        // "a/b.png".
        const auto slash = rest.rfind('/');
        return std::string(slash == std::string_view::npos ? rest : rest.substr(0, slash));
    }
    // The first non-empty piece between "=" signs; an address of nothing else is kept whole.
    const auto begin = address.find_first_not_of('=');
    if (begin == std::string_view::npos) return std::string(address);
    const auto end = address.find('=', begin);
    // With no second "=", a count of npos runs to the end; "x=w240" gives "x".
    return std::string(address.substr(begin, end == std::string_view::npos ? end : end - begin));
}

} // namespace tallisk::ListingHash
