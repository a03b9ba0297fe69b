#pragma once

#include "Records/NicheFinder.h"

#include <optional>
#include <vector>

// How a searched phrase is judged as an opening: the facts of its top 10 and its score. Pure.
namespace tallisk::NicheFinder {

// An app of a top 10 with fewer ratings than this is within a new app's reach.
inline constexpr std::int64_t weakRatings = 100;

// The facts of a search page from its top apps in result order (the first 10 count) and the
// number of results it gave. The places no app fills count as apps without ratings; the median
// needs at least 5 counts.
Facts facts(const std::vector<TopApp>& top, int results);

// The opening score, 0 to 100: popularity × (20 × withinReach + 8 × (100 − difficulty)) / 1000,
// rounded half up, each input clamped to its range first (0 to 100, 0 to 10 places).
int score(int popularity, int difficulty, int withinReach);
// None without a popularity, without facts or without a median of ratings.
std::optional<int> score(std::optional<int> popularity, const std::optional<Facts>& facts);

// The order in which searched phrases are estimated: the easiest top 10 first (a phrase without
// a median counts as difficulty 0), then by ordinal.
bool easier(const Phrase& a, const Phrase& b);

} // namespace tallisk::NicheFinder
