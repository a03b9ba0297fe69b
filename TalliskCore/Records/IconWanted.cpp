/*
 * Hashes a wanted icon over the same three members its equality compares, so that equal icons
 * share a hash.
 */
#include "Records/IconWanted.h"

#include "Records/Detail/Hashing.h"

std::size_t
std::hash<tallisk::IconWanted>::operator()(const tallisk::IconWanted& icon) const noexcept
{
    std::size_t seed = 0;
    tallisk::detail::hashCombine(seed, tallisk::rawValue(icon.store));
    tallisk::detail::hashCombine(seed, icon.storeID);
    tallisk::detail::hashCombine(seed, icon.url);
    return seed;
}
