#pragma once

#include "Records/Market.h"
#include "Records/Phrase.h"
#include "Records/Store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// A tracked keyword that needs a local word: copied as written into a market whose people search
// in another language, or written with letters nobody there types.
struct LocalWordNeed {
    Phrase phrase;
    std::string concept_;         // "concept" is a C++ keyword; the label of the phrase's concept
    std::optional<Market> source; // the market where the same keyword is at home
    std::vector<std::string> written; // the languages its words belong to; may be empty
    bool foreign = false;
    std::vector<std::int64_t> appIDs; // every app tracking it, ascending
    std::vector<std::int64_t> mine;   // the user's own among them, ascending; never empty

    std::int64_t id() const { return phrase.id.value_or(0); }
    // The languages it is written in as the agent is told: `written`, else the search languages
    // of the source market, else none.
    std::vector<std::string> from() const;

    bool operator==(const LocalWordNeed&) const = default;
};

// One question put to the agent: one keyword in one country, for all of that country's stores.
struct LocalWordPair {
    int id = 0; // 1, 2, 3 ... in the order made; the answer names the pair by it
    std::string word;
    std::string concept_;
    std::vector<std::string> from;
    std::string country;
    std::vector<std::string> languages;  // the market's search languages
    std::vector<Store> stores;           // each once, in order of appearance
    std::vector<std::int64_t> phraseIDs; // 0 for a phrase without id

    bool operator==(const LocalWordPair&) const = default;
};

} // namespace tallisk
