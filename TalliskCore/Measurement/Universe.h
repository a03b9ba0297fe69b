#pragma once

#include "Records/Store.h"
#include "Records/UniverseEntry.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// The search universe list: plain text, one search per line, four comma-separated fields
// (store, country, language, keyword), no header, quoting or escaping; the keyword takes the rest
// of the line, commas included. Blank lines and lines beginning with "#" are comments.
namespace Universe {

// The stores a list may name. The Mac App Store is not collected.
inline constexpr std::array stores{Store::appStore, Store::iPad, Store::googlePlay};

// The entries in line order. Never fails: a line that does not fit, and a repeat of an earlier
// entry's key, is skipped without a word.
std::vector<UniverseEntry> parse(std::string_view text);
// One line per entry, each ended by a line feed; an empty list gives one line feed.
std::string csv(const std::vector<UniverseEntry>& entries);

} // namespace Universe

} // namespace tallisk
