#pragma once

#include "Records/Day.h"
#include "Records/LocalWordRecord.h"
#include "Records/Market.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace tallisk {

class SearchService;
class TalliskDatabase;

// Whether people in a market really type a local word: the store's autocomplete must offer the
// word's typed form whole, as one entry, for the form itself or its first word.
namespace LocalWordCheck {

// Asks at most two prefixes, none when today's lists of the market are stored already. None when
// no list came at all (no store access and nothing stored, or the store silent): the word then
// stays unchecked. Never throws; any thread.
std::optional<StoreCheck> check(std::string_view word, const Market& market, TalliskDatabase& db,
                                SearchService* search, Day today,
                                std::chrono::system_clock::time_point now,
                                const FetchScope& scope = {});

} // namespace LocalWordCheck

} // namespace tallisk
