#include "StoreAccess/Detail/ListingFigures.h"

#include <array>
#include <charconv>

namespace tallisk::ListingFigures {

std::string rating(double value)
{
    // std::to_chars rounds exactly as printf's "%.1f" does, but never reads the process locale.
    // The largest double written this way has 309 digits before the point.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 1);
    return std::string(buffer.data(), result.ptr);
}

std::string count(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace tallisk::ListingFigures
