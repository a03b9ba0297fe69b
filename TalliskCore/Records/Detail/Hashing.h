#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace tallisk::detail {

template <typename T> void hashCombine(std::size_t& seed, const T& value)
{
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// A presence mark, then the value when there is one: none and a present default stay apart.
template <typename T> void hashCombine(std::size_t& seed, const std::optional<T>& value)
{
    hashCombine(seed, value.has_value());
    if (value) hashCombine(seed, *value);
}

} // namespace tallisk::detail
