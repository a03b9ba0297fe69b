#pragma once

#include "ListingRules/RuleFinding.h"
#include "Records/ListingSlot.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// The stores' published rules for listing text, judged without any measured fact: lengths, empty
// fields, the brand on the first line, the App Store keyword field, words a custom product page
// needs, and Google Play's bans on emoji, claims and capitals. Pure, stateless, never failing, safe
// on any thread.
//
// Texts are compared canonically (after NFC); a "folded" text is composed, then lower-cased with
// no locale; lengths count user-perceived characters of the text as stored.
namespace tallisk::ListingRules {

// The stores' claim words (best, free, top… in the store languages), composed and lower-case;
// built once on first use.
const std::unordered_set<std::string>& claimWords();

// Every finding of the listing, in the order the rules run. `brand` is looked for on the first
// line (absent for an app not out yet); `tracked` terms never count as competitors; `keep` words
// must stay in the App Store keyword field; `live` is the keyword field on sale, when known.
std::vector<RuleFinding> check(const ListingText& text, const std::optional<std::string>& brand,
                               const std::vector<std::string>& competitors,
                               const std::vector<std::string>& tracked,
                               const std::vector<std::string>& keep,
                               const std::optional<std::string>& live);
// An advice when the App Store keyword field has fewer than 90 characters; nothing on Google Play.
std::vector<RuleFinding> fill(const ListingText& text);
// The keyword field cut at every comma: empty items stay, nothing is trimmed; "" gives one empty
// item.
std::vector<std::string_view> keywordItems(std::string_view field);
// The App Store keyword field's own rules, all on the `keywords` slot.
std::vector<RuleFinding> keywordFindings(const ListingText& text,
                                         const std::vector<std::string>& competitors,
                                         const std::vector<std::string>& tracked);
// Google Play's bans: emoji in the title, claims, words in capitals other than the brand.
std::vector<RuleFinding> playFindings(const ListingText& text,
                                      const std::optional<std::string>& brand);
// The first ranking, price or promotion claim of the text: a listed phrase anywhere in it ("#1",
// "no 1", …) as listed, else the first word that is a claim word, lower-cased.
std::optional<std::string> claim(std::string_view text);

} // namespace tallisk::ListingRules
