#pragma once

#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Finding {

// One sentence per kind of fault the store rules and the proposer's checks find in a listing
// (RuleFinding's message picks them). `field` is the label of the finding's own field; a word is
// quoted in the language's quotation marks; numbers are plain digits, and the counted words stay
// plural for every count. Each rule names the store whose rule it is, in parentheses.

// `over` is length minus limit.
std::string tooLong(std::string_view field, std::int64_t length, std::int64_t limit,
                    std::int64_t over);
// `spare` is limit minus used.
std::string underFilled(std::string_view field, std::int64_t used, std::int64_t limit,
                        std::int64_t spare);
// The label, then " empty", with no colon.
std::string empty(std::string_view field);
std::string spaceAroundComma(std::string_view field);
std::string emptyKeyword(std::string_view field);
std::string wordApp(std::string_view field);
std::string emoji(std::string_view field);
std::string frozenChanged(std::string_view field);
std::string plural(std::string_view field, std::string_view plural, std::string_view singular);
std::string duplicate(std::string_view field, std::string_view word);
std::string alsoInName(std::string_view field, std::string_view word);
std::string alsoInSubtitle(std::string_view field, std::string_view word);
std::string competitorName(std::string_view field, std::string_view word);
std::string competitorWord(std::string_view field, std::string_view word);
std::string brandMissing(std::string_view field, std::string_view brand);
std::string claimInTitle(std::string_view field, std::string_view word);
std::string claim(std::string_view field, std::string_view word);
std::string allCaps(std::string_view field, std::string_view word);
std::string mustKeep(std::string_view field, std::string_view word);
std::string removedWithoutReason(std::string_view field, std::string_view word);

// These name no field.
std::string targetMissing(std::string_view word);
std::string unknownFact(std::int64_t number);
std::string wordsLeftOut(std::int64_t left, std::int64_t total);
// `reason` is a sentence.
std::string repairFailed(std::string_view reason);
// A list of fields to freeze names one the store lacks: the name as trimmed and lower-cased, the
// store, and the names it accepts.
std::string notAField(std::string_view name, Store store, std::string_view fields);

} // namespace tallisk::Strings::Finding
