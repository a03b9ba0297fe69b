#pragma once

#include <string>
#include <string_view>
#include <vector>

// Fingerprints that make bulky listing parts comparable from day to day: the same content gives
// the same text whatever its white space, Unicode composition or image size. Pure; never fails.
namespace tallisk::ListingHash {

// SHA-256 of the UTF-8 bytes as 64 lower-case hexadecimal digits.
std::string sha256(std::string_view text);
// Fingerprint of a long text: NFC, white-space runs as one blank, ends trimmed. Case and
// punctuation still count.
std::string text(std::string_view text);
// Fingerprint of an ordered set of store images: their identities joined by line feeds. Order
// counts; an empty list gives the digest of the empty text.
std::string screenshots(const std::vector<std::string>& addresses);
// The size-free identity of a store image address: for App Store artwork the path after
// "/image/thumb/" without its last part, for a Google Play image the address without its "=…"
// size suffix; any other address is its own identity.
std::string identity(std::string_view address);

} // namespace tallisk::ListingHash
