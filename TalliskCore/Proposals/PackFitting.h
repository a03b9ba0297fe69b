#pragma once

#include "Proposals/FactsPack.h"

#include <compare>
#include <cstdint>

// Fitting a facts pack into the user prompt's budget: first shorter rival lists, then fewer
// keywords, the least telling left out first. Only the request carries the fitted pack; the
// checks and the stored proposal keep the whole one.
namespace tallisk::Proposer {

struct Fitted {
    FactsPack pack;
    std::int64_t left = 0; // keywords left out

    bool operator==(const Fitted&) const = default;
};

// How telling a keyword is, smaller first: carried by the live listing, then better ranked (none
// last), then more popular.
struct Weight {
    bool unplaced = false; // the live listing is unknown or does not carry the word
    std::int64_t rank = 0;
    std::int64_t negatedPopularity = 0;

    auto operator<=>(const Weight&) const = default;
};

Weight weight(const FactWord& word);

// The pack whose first user prompt holds at most `limit` Unicode scalars, or the smallest pack the
// cuts reach when none does. Throws what building the prompt throws.
Fitted fitting(const FactsPack& pack, std::int64_t limit);

} // namespace tallisk::Proposer
