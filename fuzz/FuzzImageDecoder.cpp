#include "FuzzInput.h"

#include "Imaging/ImageDecoder.h"

// The allocation hooks are AddressSanitizer's runtime calls, in both compilers' runtimes; only
// clang's comes with a header for them.
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                  std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

#include <algorithm>
#include <atomic>

using namespace tallisk;

namespace {

// Heap bytes taken since the program started (less those given back), counted by the sanitizer's
// allocation hooks, and the most they reached since the measure was last reset.
std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};

void onAllocate(const volatile void*, std::size_t size)
{
    const auto live =
        g_live.fetch_add(std::int64_t(size), std::memory_order_relaxed) + std::int64_t(size);
    auto peak = g_peak.load(std::memory_order_relaxed);
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

void onFree(const volatile void* pointer)
{
    g_live.fetch_sub(std::int64_t(__sanitizer_get_allocated_size(pointer)),
                     std::memory_order_relaxed);
}

// A refusal (no header, or a size beyond the limits) takes no pixel memory: only the libraries'
// header reading, a few kilobytes.
constexpr std::int64_t kRefusalBytes = std::int64_t{1} << 20;
// A decode takes the RGBA result and the libraries' working memory, a few bytes a pixel more
// (the whole-image coefficients of a progressive JPEG; a lossless WebP's own ARGB copy), plus a
// fixed part (tables, row buffers, the ancillary chunks libpng caps at 8 MB).
constexpr std::int64_t kBytesPerPixel = 16;
constexpr std::int64_t kFixedBytes = std::int64_t{16} << 20;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (__sanitizer_install_malloc_and_free_hooks(onAllocate, onFree) == 0)
        fuzz::fail("the allocation hooks are installed");
    return 0;
}

// Any bytes: the header's word and the decoder's outcome must agree, and the memory a decode takes
// stays within what the accepted size needs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto bytes = fuzz::bytes(data, size);
    const auto header = ImageDecoder::header(bytes);
    const auto before = g_live.load(std::memory_order_relaxed);
    g_peak.store(before, std::memory_order_relaxed);
    std::optional<DecodedImage> image;
    std::optional<ImageError::Case> failure;
    try {
        image = ImageDecoder::decode(bytes);
    } catch (const ImageError& error) {
        failure = error.errorCase();
    }
    const auto taken = g_peak.load(std::memory_order_relaxed) - before;

    if (!header) {
        fuzz::check(failure == ImageError::Case::notAnImage, "no header is not an image");
        fuzz::check(taken <= kRefusalBytes, "no memory for what is not an image");
        return 0;
    }
    fuzz::check(header->width >= 0 && header->height >= 0, "a header's size is never negative");
    fuzz::check(failure != ImageError::Case::notAnImage, "a header makes it an image");
    if (!ImageDecoder::acceptable(header->width, header->height)) {
        fuzz::check(failure == ImageError::Case::tooLarge, "a size beyond the limits is refused");
        fuzz::check(taken <= kRefusalBytes, "no pixel memory for a refused size");
        return 0;
    }
    if (failure == ImageError::Case::tooLarge)
        fuzz::check(taken <= kRefusalBytes, "no pixel memory for a refused size");
    const auto area = header->width * header->height;
    fuzz::check(taken <= kBytesPerPixel * area + kFixedBytes,
                "a decode takes memory for the header's size only");
    if (!image) return 0;
    fuzz::check(image->width > 0 && image->height > 0, "an empty image does not decode");
    fuzz::check(ImageDecoder::acceptable(image->width, image->height),
                "a decoded image is within the limits");
    fuzz::check(image->width == header->width && image->height == header->height,
                "the decoded size is the header's");
    fuzz::check(image->rgba.size() == std::size_t(4 * image->width * image->height),
                "four bytes a pixel, no padding");
    return 0;
}
