#pragma once

#include "Records/Market.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Whether a keyword is written in letters the people of a market do not type: an English phrase
// with an accented letter, a French phrase in Japan, a Latin phrase in Russia. Advising to put
// such a keyword into a listing there makes no sense.
namespace tallisk::NextSteps {

// What one language types besides the plain letters a to z.
struct Letters {
    std::set<std::string> extra; // lower-case letters, one character each
    // Whole writing systems (inclusive ranges of scalar values); empty for Latin-script languages.
    std::vector<std::pair<char32_t, char32_t>> scripts;

    bool operator==(const Letters&) const = default;
};

// By lower-case two-letter language code. Built once on first use.
const std::map<std::string, Letters, std::less<>>& letters();

// Whether the text holds a letter the language does not type. Digits, blanks, punctuation and
// symbols never count.
bool foreign(std::string_view text, const Letters& language);
// Whether the text is foreign to every language of the market: its search language and the
// languages spoken in its country. A market with a language the table lacks cannot be judged and
// answers false.
bool isForeign(std::string_view text, const Market& market);

} // namespace tallisk::NextSteps
