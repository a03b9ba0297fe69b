#pragma once

#include <cstdint>
#include <string>

namespace tallisk::testing {

// Small images made on the spot with the image libraries' encoders, for tests of decoding and of
// icon handling. Every pixel has the same colour unless said otherwise; 0xRRGGBBAA.
std::string pngImage(int width, int height, std::uint32_t rgba = 0x3366CCFF);
std::string jpegImage(int width, int height, std::uint32_t rgba = 0x3366CCFF);
std::string webpImage(int width, int height, std::uint32_t rgba = 0x3366CCFF);
// A PNG signature and header chunk claiming this size, followed by nothing else.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height);

} // namespace tallisk::testing
