/*
 * Turns a figure's source into its stored text and back; both functions must list the same texts,
 * or a saved source reads back as none.
 */
#include "Records/PopularityReading.h"

namespace tallisk {

std::string_view rawValue(PopularitySource source)
{
    switch (source) {
    case PopularitySource::appleAds:
        return "appleads";
    case PopularitySource::astro:
        return "astro";
    }
    return "appleads";
}

std::optional<PopularitySource> popularitySourceFromRaw(std::string_view raw)
{
    if (raw == "appleads") return PopularitySource::appleAds;
    if (raw == "astro") return PopularitySource::astro;
    return std::nullopt;
}

} // namespace tallisk
