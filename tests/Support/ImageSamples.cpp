/*
 * Encodes single-colour images in memory through libpng, libjpeg and libwebp, and builds a bare
 * PNG header by hand. The three encoders start from the same RGBA buffer made by pixels, and each
 * result is copied into a std::string so that no library buffer outlives its function.
 */
#include "Support/ImageSamples.h"

#include <png.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace tallisk::testing {

namespace {

// Bytes are laid out R, G, B, A whatever the machine's byte order: 0x3366CCFF becomes 33 66 CC FF.
// The width is widened before multiplying, so the size is computed in size_t.
std::vector<std::uint8_t> pixels(int width, int height, std::uint32_t rgba)
{
    std::vector<std::uint8_t> data(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < data.size(); i += 4) {
        data[i] = static_cast<std::uint8_t>(rgba >> 24);
        data[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        data[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        data[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    return data;
}

void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

} // namespace

std::string pngImage(int width, int height, std::uint32_t rgba)
{
    const auto data = pixels(width, height, rgba);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call has no buffer and only reports the size needed; the second writes the file
    // and sets the size to the bytes written, to which the string is then cut. A row stride of 0
    // means tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, data.data(), 0, nullptr))
        throw std::runtime_error("cannot size a PNG");
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, data.data(), 0, nullptr))
        throw std::runtime_error("cannot write a PNG");
    out.resize(size);
    return out;
}

std::string jpegImage(int width, int height, std::uint32_t rgba)
{
    const auto data = pixels(width, height, rgba);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates the output and may replace the buffer as it grows. The pointer and
    // size are final only after jpeg_finish_compress, and the caller must release the buffer with
    // free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    // Must be set before jpeg_set_defaults, which picks its settings from the input colour space.
    // JPEG has no alpha, so the fourth byte of each pixel is dropped.
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(data.data() + std::size_t{info.next_scanline} * width * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string webpImage(int width, int height, std::uint32_t rgba)
{
    const auto data = pixels(width, height, rgba);
    std::uint8_t* output = nullptr;
    // Lossless, so opaque pixels decode to exactly the colour given; the stride is in bytes, four
    // per pixel.
    const auto size = WebPEncodeLosslessRGBA(data.data(), width, height, width * 4, &output);
    if (size == 0) throw std::runtime_error("cannot write a WebP");
    std::string out(reinterpret_cast<const char*>(output), size);
    WebPFree(output);
    return out;
}

std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string chunk = "IHDR";
    appendBigEndian(chunk, width);
    appendBigEndian(chunk, height);
    chunk += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    // The length counts only the header's data, 4 + 4 + 5 = 13 bytes, without the chunk type. The
    // CRC below covers type and data, 17 bytes, but not the length. The result is 33 bytes in all.
    appendBigEndian(out, 13);
    out += chunk;
    appendBigEndian(
        out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()),
                                              static_cast<uInt>(chunk.size()))));
    return out;
}

} // namespace tallisk::testing
