#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk::DER {

// One element of a DER structure: its tag byte and a copy of its content.
struct Element {
    std::uint8_t tag = 0;
    std::string content;
    bool operator==(const Element&) const = default;
};

// The element at `position`, which then moves past it. Short and long length forms with up to
// four length bytes; none (position unchanged) for an indefinite length, more than four length
// bytes, or an element running past the end.
std::optional<Element> read(std::string_view bytes, std::size_t& position);

// The private key octets of a PKCS #8 PrivateKeyInfo (SEQUENCE { INTEGER, SEQUENCE, OCTET
// STRING }); neither the version nor the algorithm is examined. None when the shape differs.
std::optional<std::string> pkcs1(std::string_view pkcs8);

} // namespace tallisk::DER
