/*
 * Turns PNG, JPEG or WebP bytes into RGBA pixels through libpng, libjpeg and libwebp. decode()
 * takes format and size from header(), refuses sizes beyond the limits, then passes the same bytes
 * to that format's decoder. Each decoder asks acceptable() again with the library's own figures
 * before it allocates pixels. Failures to decode leave as ImageError; in the JPEG path they first
 * travel as a long jump and then as a result code, so the exception is thrown only after libjpeg
 * has been torn down.
 */
#include "Imaging/ImageDecoder.h"

#include <png.h>
#include <webp/decode.h>

// jpeglib.h needs FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <array>
#include <csetjmp>
#include <cstring>

namespace tallisk {

namespace {

constexpr std::array<std::uint8_t, 8> kPNGSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

const std::uint8_t* bytesOf(std::string_view bytes)
{
    return reinterpret_cast<const std::uint8_t*>(bytes.data());
}

std::uint32_t bigEndian32(const std::uint8_t* at)
{
    // Each byte is widened before the shift, since a first byte of 0x80 or more shifted by 24
    // would overflow an int. The bytes 00 00 02 00 give 512. The caller must have checked that
    // four bytes are there.
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

std::uint16_t bigEndian16(const std::uint8_t* at)
{
    // The bytes 01 2C give 300. The caller checks that both bytes are in range.
    return static_cast<std::uint16_t>((at[0] << 8) | at[1]);
}

std::string_view formatName(ImageFormat format)
{
    switch (format) {
    case ImageFormat::png:
        return "PNG";
    case ImageFormat::jpeg:
        return "JPEG";
    case ImageFormat::webp:
        return "WebP";
    }
    return "image";
}

// The signature, then the IHDR chunk, which must come first.
std::optional<ImageHeader> pngHeader(std::string_view bytes)
{
    const auto* data = bytesOf(bytes);
    // The 24 bytes are the signature (8), the chunk's length (4) and type (4), then width (4) and
    // height (4). That puts the type at offset 12, the width at 16 and the height at 20. The
    // length and checksum are not looked at here.
    if (bytes.size() < 24 || std::memcmp(data, kPNGSignature.data(), kPNGSignature.size()) != 0 ||
        std::memcmp(data + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return ImageHeader{ImageFormat::png, bigEndian32(data + 16), bigEndian32(data + 20)};
}

// Walks the markers up to the first start-of-frame, which holds the size.
std::optional<ImageHeader> jpegHeader(std::string_view bytes)
{
    const auto* data = bytesOf(bytes);
    const std::size_t size = bytes.size();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
    // Starts just past the two-byte start-of-image marker; from here `at` is at the 0xFF of a
    // marker whenever the loop begins a turn, or the data is refused.
    std::size_t at = 2;
    while (at < size) {
        if (data[at] != 0xFF) return std::nullopt;
        while (at < size && data[at] == 0xFF)
            ++at; // fill bytes
        if (at >= size) return std::nullopt;
        const std::uint8_t marker = data[at++];
        // Markers without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
        // The end of the image or the first scan before any frame: no size to read.
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
        if (at + 2 > size) return std::nullopt;
        // The length counts its own two bytes, so less than 2 is impossible. `at` still points at
        // the length field, which is why adding the length lands on the next marker: a field at 4
        // holding 16 leads to 20.
        const std::size_t length = bigEndian16(data + at);
        if (length < 2) return std::nullopt;
        // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Seven bytes reach through the size: length (2), precision (1), height (2), width
            // (2). Height comes first, at offset 3, and width follows at 5.
            if (length < 7 || at + 7 > size) return std::nullopt;
            return ImageHeader{ImageFormat::jpeg, bigEndian16(data + at + 5),
                               bigEndian16(data + at + 3)};
        }
        // A length running past the data ends the loop, and the image then has no readable header.
        at += length;
    }
    return std::nullopt;
}

std::optional<ImageHeader> webpHeader(std::string_view bytes)
{
    // Bytes 4 to 7 hold the RIFF size and are not compared; WebPGetInfo reads the dimensions from
    // what follows.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WEBP")
        return std::nullopt;
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(bytesOf(bytes), bytes.size(), &width, &height)) return std::nullopt;
    return ImageHeader{ImageFormat::webp, width, height};
}

DecodedImage blank(std::int64_t width, std::int64_t height)
{
    DecodedImage image;
    image.width = width;
    image.height = height;
    // Callers check acceptable() first, so the product stays small: the largest area, 16,777,216
    // pixels, takes 67,108,864 bytes.
    image.rgba.resize(static_cast<std::size_t>(width * height * 4));
    return image;
}

DecodedImage decodePNG(std::string_view bytes)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        png_image_free(&png);
        throw ImageError::damaged(ImageFormat::png);
    }
    // Leaving between the begin and finish calls means libpng still holds its read state, so it
    // has to be freed by hand before the throw.
    if (!ImageDecoder::acceptable(png.width, png.height)) {
        png_image_free(&png);
        throw ImageError::tooLarge(png.width, png.height);
    }
    // Set after the begin call, which fills in the file's own format. The finish call converts to
    // whatever stands here, four bytes a pixel, matching the buffer; its row stride of 0 means
    // rows without padding.
    png.format = PNG_FORMAT_RGBA;
    DecodedImage image = blank(png.width, png.height);
    // Frees its own state on success and on failure.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr))
        throw ImageError::damaged(ImageFormat::png);
    return image;
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back into
// decodeJPEGInto. Only C state lives between the jump's two ends.
struct JPEGErrors {
    // Must stay the first member: libjpeg only knows a pointer to the manager, and both callbacks
    // cast that pointer back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated;
};

[[noreturn]] void onJPEGError(j_common_ptr info)
{
    // The setjmp in decodeJPEGInto then returns 1. libjpeg's default handler would end the process
    // instead.
    std::longjmp(reinterpret_cast<JPEGErrors*>(info->err)->jump, 1);
}

void onJPEGMessage(j_common_ptr info, int level)
{
    // libjpeg fills a cut-off image with grey and only warns; a cut image is a damaged one.
    auto* errors = reinterpret_cast<JPEGErrors*>(info->err);
    // Negative levels are warnings, the others trace messages. Only the early-end warning is
    // remembered; other warnings are dropped without a print and the image still counts as
    // decoded.
    if (level < 0 && errors->manager.msg_code == JWRN_JPEG_EOF) errors->truncated = true;
}

enum class JPEGResult { decoded, damaged, tooLarge };

// `image` belongs to the caller, so no object with a destructor is skipped by the jump.
JPEGResult decodeJPEGInto(std::string_view bytes, DecodedImage& image)
{
    jpeg_decompress_struct info{};
    JPEGErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onJPEGError;
    errors.manager.emit_message = onJPEGMessage;
    // Returns 0 when armed and 1 when onJPEGError jumps back. It has to be armed, with the
    // handlers set, before the first call that can fail, including jpeg_create_decompress.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return JPEGResult::damaged;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytesOf(bytes), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!ImageDecoder::acceptable(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        // The size goes out through `image`, with no pixels, so that decodeJPEG can name it in the
        // error.
        image.width = info.image_width;
        image.height = info.image_height;
        return JPEGResult::tooLarge;
    }
    // Has to stand between jpeg_read_header, which sets a default colour space, and
    // jpeg_start_decompress, which acts on it. This libjpeg-turbo format gives four bytes a pixel
    // with an opaque alpha.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t{info.output_width} * 4;
    image.width = info.output_width;
    image.height = info.output_height;
    image.rgba.assign(stride * info.output_height, 0);
    // jpeg_read_scanlines advances output_scanline itself, so each turn writes to the next row of
    // the buffer.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.rgba.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Looked at only now because the early-end warning can come during any row, while libjpeg goes
    // on to deliver a full-sized picture.
    return errors.truncated ? JPEGResult::damaged : JPEGResult::decoded;
}

DecodedImage decodeJPEG(std::string_view bytes)
{
    DecodedImage image;
    switch (decodeJPEGInto(bytes, image)) {
    case JPEGResult::decoded:
        return image;
    case JPEGResult::tooLarge:
        throw ImageError::tooLarge(image.width, image.height);
    case JPEGResult::damaged:
        break;
    }
    throw ImageError::damaged(ImageFormat::jpeg);
}

DecodedImage decodeWebP(std::string_view bytes)
{
    WebPBitstreamFeatures features{};
    // An animated file is refused here as damaged, since the simple decoding call below handles
    // still images only.
    if (WebPGetFeatures(bytesOf(bytes), bytes.size(), &features) != VP8_STATUS_OK ||
        features.has_animation)
        throw ImageError::damaged(ImageFormat::webp);
    if (!ImageDecoder::acceptable(features.width, features.height))
        throw ImageError::tooLarge(features.width, features.height);
    DecodedImage image = blank(features.width, features.height);
    // The buffer's size is passed along so that libwebp can refuse one too small. The stride fits
    // an int easily: at most 8192 × 4 = 32,768.
    if (!WebPDecodeRGBAInto(bytesOf(bytes), bytes.size(), image.rgba.data(), image.rgba.size(),
                            features.width * 4))
        throw ImageError::damaged(ImageFormat::webp);
    return image;
}

} // namespace

ImageError::ImageError(Case errorCase, std::string text)
    : TalliskError(std::move(text)), m_case(errorCase)
{
}

ImageError ImageError::notAnImage()
{
    return ImageError(Case::notAnImage, "not a PNG, JPEG or WebP image");
}

ImageError ImageError::tooLarge(std::int64_t width, std::int64_t height)
{
    return ImageError(Case::tooLarge, "an image of " + std::to_string(width) + " by " +
                                          std::to_string(height) + " pixels is refused");
}

ImageError ImageError::damaged(ImageFormat format)
{
    return ImageError(Case::damaged,
                      "the " + std::string(formatName(format)) + " image does not decode");
}

namespace ImageDecoder {

std::optional<ImageHeader> header(std::string_view bytes)
{
    // The three openings exclude each other, so the order does not affect the result. A PNG
    // signature without a leading IHDR fails all three and ends as notAnImage.
    if (auto png = pngHeader(bytes)) return png;
    if (auto jpeg = jpegHeader(bytes)) return jpeg;
    return webpHeader(bytes);
}

bool acceptable(std::int64_t width, std::int64_t height)
{
    // The sides are tested first so that the product cannot overflow: two 32-bit PNG sides could
    // exceed 64 signed bits. 8192 by 2048 is exactly the allowed area and passes; 5000 by 4000,
    // 20,000,000 pixels, does not. A zero side passes.
    return width <= maxSide && height <= maxSide && width * height <= maxPixels;
}

DecodedImage decode(std::string_view bytes)
{
    const auto found = header(bytes);
    if (!found) throw ImageError::notAnImage();
    // Refused on the header's word, before any pixel memory is taken; each decoder checks again
    // with its library's own reading of the header.
    if (!acceptable(found->width, found->height))
        throw ImageError::tooLarge(found->width, found->height);
    switch (found->format) {
    case ImageFormat::png:
        return decodePNG(bytes);
    case ImageFormat::jpeg:
        return decodeJPEG(bytes);
    case ImageFormat::webp:
        return decodeWebP(bytes);
    }
    throw ImageError::notAnImage();
}

} // namespace ImageDecoder

} // namespace tallisk
