#pragma once

#include "ListingRules/RuleFinding.h"
#include "Proposals/FactsPack.h"
#include "Proposals/ProposerAnswer.h"
#include "Records/ListingSlot.h"

#include <string>
#include <string_view>
#include <vector>

// The proposer's own checks of an answer against the facts it was written from, beside the store
// rules: live words taken out need a related measured reason, frozen fields stay as they are live,
// cited fact ids exist and targeted words are carried. Pure and safe on any thread.
namespace tallisk::Proposer {

// A word or keyword item of a listing with the field it was first found in.
struct Term {
    std::string term;
    ListingSlot slot = ListingSlot::name;

    bool operator==(const Term&) const = default;
};

// The store rules, with what the pack knows of brand, competitors, tracked words, words to keep
// and the live keyword field, then the checks against the facts; all findings in one list.
std::vector<RuleFinding> check(const Answer& answer, const FactsPack& pack);

// The terms of a live listing, each once, on the first field that holds it: the keyword field's
// items (trimmed, composed, lower case), and the other fields' words of at least three characters
// that are no stop words (two to six characters in scripts written without spaces).
std::vector<Term> liveTerms(const ListingText& listing);
// The live terms the proposal no longer carries, a plural or a singular still counting as
// carried.
std::vector<Term> removedTerms(const ListingText& live, const ListingText& proposed);
// Whether two texts name related things: one holds the other once spaces are gone, or they share
// a word of three characters or more.
bool related(std::string_view a, std::string_view b);
// The names of the apps ahead in the pack's keywords, other than the user's own, each followed by
// its short name when that differs; no text twice.
std::vector<std::string> competitors(const FactsPack& pack);

} // namespace tallisk::Proposer
