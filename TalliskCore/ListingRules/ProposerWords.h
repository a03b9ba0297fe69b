#pragma once

#include <string>
#include <unordered_set>

// Words a listing proposal treats apart.
namespace tallisk::Proposer {

// Lower-case small words of the store languages (articles, prepositions, possessives) that carry
// no search on their own; built once on first use.
const std::unordered_set<std::string>& stopWords();

} // namespace tallisk::Proposer
