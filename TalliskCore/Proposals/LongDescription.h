#pragma once

#include "Proposals/FactsPack.h"
#include "Records/TrackedApp.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <cstdint>
#include <string_view>

namespace tallisk {
class TalliskDatabase;
} // namespace tallisk

// What the live long description of a Google Play app tells the AI: its length, and how often it
// holds each tracked keyword.
namespace tallisk::LongDescription {

// Reads the app's public details page through the fetcher (paced, on the host's circuit) and
// applies its description to the pack. Does nothing for the other stores or for a package name
// of a form the store never gives; a failed read, page or database read leaves the pack as it
// was. Never throws; blocks for the one request.
void read(FactsPack& pack, const TrackedApp& app, const TalliskDatabase& db, const Fetcher& fetcher,
          const FetchScope& scope = {});

// Sets the description's length in characters and every word's count in it.
void apply(std::string_view description, FactsPack& pack);

// How many times the keyword stands in the text, case and accents aside: as a run of whole words
// (runs may overlap), or as a plain substring, spaces dropped, for a keyword in a script written
// without spaces. 0 for a keyword without words.
std::int64_t count(std::string_view word, std::string_view text);

} // namespace tallisk::LongDescription
