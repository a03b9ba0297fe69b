/*
 * Judges a listing text slot by slot, then by the rules of its store. After the blank, length and
 * brand tests, check either appends playFindings and returns, or gathers the words that are not
 * competitors, appends keywordFindings and tests the words to keep. playFindings relies on claim,
 * which draws on claimWords. fill stands apart: check does not call it, so a caller who wants the
 * advice on an underfilled field asks for it separately.
 */
#include "ListingRules/ListingRules.h"

#include "ListingRules/Detail/SpacePieces.h"
#include "ReadModels/Fiche.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace tallisk::ListingRules {

namespace {

constexpr std::array<std::string_view, 7> kClaimPhrases{"#1",   "n°1",        "nº1",     "no.1",
                                                        "no 1", "number one", "numéro 1"};

bool isBlank(std::string_view text)
{
    return trimmedWhitespace(text).empty();
}

bool hasText(const std::optional<std::string>& text)
{
    // An absent brand and an empty one count alike, so neither can be reported as missing.
    return text && !text->empty();
}

} // namespace

const std::unordered_set<std::string>& claimWords()
{
    static const std::unordered_set<std::string> words = [] {
        std::unordered_set<std::string> made;
        // Each word is composed before it goes in because claim looks up composed words; an
        // accented entry such as "grátis" would otherwise depend on how its letters are encoded
        // here.
        for (std::string_view word :
             {"best",     "top",       "free",      "sale",       "discount", "cheapest",
              "meilleur", "meilleure", "meilleurs", "meilleures", "gratuit",  "gratuite",
              "gratuits", "promo",     "mejor",     "gratis",     "oferta",   "melhor",
              "grátis",   "migliore",  "gratuito",  "gratuita",   "beste",    "kostenlos"})
            made.insert(composed(word));
        return made;
    }();
    return words;
}

std::vector<std::string_view> keywordItems(std::string_view field)
{
    // The items are views into the field, which must outlive them. The text after the last comma
    // is added after the loop, so n commas give n + 1 items: "a,,b" gives "a", "" and "b".
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = field.find(',', start);
        if (comma == std::string_view::npos) break;
        items.push_back(field.substr(start, comma - start));
        start = comma + 1;
    }
    items.push_back(field.substr(start));
    return items;
}

std::vector<RuleFinding> check(const ListingText& text, const std::optional<std::string>& brand,
                               const std::vector<std::string>& competitors,
                               const std::vector<std::string>& tracked,
                               const std::vector<std::string>& keep,
                               const std::optional<std::string>& live)
{
    std::vector<RuleFinding> findings;
    for (ListingSlot slot : slots(text.store)) {
        const std::string_view value = text[slot];
        // A blank slot is judged on blankness alone: the continue below spares it the length and
        // brand findings.
        if (isBlank(value)) {
            // An empty subtitle is allowed; an empty short description is not.
            if (slot != ListingSlot::subtitle) findings.emplace_back(slot, FindingKind::empty());
            continue;
        }
        const auto count = static_cast<std::int64_t>(characterCount(value));
        if (count > limit(slot))
            findings.emplace_back(slot, FindingKind::tooLong(count, limit(slot)));
        if (isFirstLine(slot) && hasText(brand) &&
            !containsCharacters(composedLowercase(value), composedLowercase(*brand)))
            findings.emplace_back(slot, FindingKind::brandMissing(*brand));
    }
    if (text.store == Store::googlePlay) {
        auto play = playFindings(text, brand);
        findings.insert(findings.end(), play.begin(), play.end());
        return findings;
    }

    // Words the app already works with are gathered so that keywordFindings does not take them for
    // competitors. Each item of the live field goes in whole and then in its space pieces; an
    // unknown live field adds one empty item.
    std::vector<std::string> notCompetitors = tracked;
    notCompetitors.insert(notCompetitors.end(), keep.begin(), keep.end());
    const std::string liveField = live.value_or("");
    for (std::string_view item : keywordItems(liveField)) {
        notCompetitors.emplace_back(item);
        for (std::string_view piece : detail::spacePieces(item))
            notCompetitors.emplace_back(piece);
    }
    auto keywords = keywordFindings(text, competitors, notCompetitors);
    findings.insert(findings.end(), keywords.begin(), keywords.end());

    // A word to keep must be a whole item of the field: with "photo editor,pdf" the set holds
    // "photo editor" and "pdf", so a request to keep "photo" gives a finding.
    std::unordered_set<std::string> current;
    for (std::string_view item : keywordItems(text[ListingSlot::keywords]))
        current.insert(composedLowercase(trimmedBlanksAndTabs(item)));
    for (const std::string& word : keep) {
        if (!current.contains(composedLowercase(word)))
            findings.emplace_back(ListingSlot::keywords, FindingKind::mustKeep(word));
    }
    return findings;
}

std::vector<RuleFinding> fill(const ListingText& text)
{
    if (text.store == Store::googlePlay) return {};
    const auto count = static_cast<std::int64_t>(characterCount(text[ListingSlot::keywords]));
    // 89 characters give underFilled(89, 100) and 90 give nothing. An empty field counts 0 and
    // gets this advice too.
    if (count >= 90) return {};
    return {RuleFinding(ListingSlot::keywords, FindingKind::underFilled(count, 100))};
}

std::vector<RuleFinding> playFindings(const ListingText& text,
                                      const std::optional<std::string>& brand)
{
    std::vector<RuleFinding> findings;
    const std::string_view title = text[ListingSlot::title];
    const std::u32string scalarsOfTitle = scalars(title);
    // U+FE0F asks for the emoji form of the character before it, so a character that is not shown
    // as an emoji by default is caught as well. One finding covers the whole title, however many
    // emoji it holds.
    if (std::any_of(scalarsOfTitle.begin(), scalarsOfTitle.end(),
                    [](char32_t c) { return c == U'\uFE0F' || hasEmojiPresentation(c); }))
        findings.emplace_back(ListingSlot::title, FindingKind::emoji());
    for (ListingSlot slot : {ListingSlot::title, ListingSlot::shortDescription}) {
        if (auto found = claim(text[slot])) findings.emplace_back(slot, FindingKind::claim(*found));
    }
    const std::optional<std::string> foldedBrand =
        brand ? std::optional(composedLowercase(*brand)) : std::nullopt;
    for (std::string_view word : letterRuns(title)) {
        // "PDF" goes on to the brand test. "A" is too short, "Pdf" is changed by upper-casing, and
        // a word in a script without case is not changed by lower-casing, so none of these counts
        // as capitals.
        if (characterCount(word) < 2 || uppercased(word) != word || lowercased(word) == word)
            continue;
        if (foldedBrand && composedLowercase(word) == *foldedBrand) continue;
        findings.emplace_back(ListingSlot::title, FindingKind::allCaps(std::string(word)));
    }
    return findings;
}

std::optional<std::string> claim(std::string_view text)
{
    const std::string lower = lowercased(text);
    // Phrases come before words, and in table order rather than text order: "Best app, no 1"
    // returns "no 1" although "best" stands first.
    for (std::string_view phrase : kClaimPhrases) {
        if (containsCharacters(lower, phrase)) return std::string(phrase);
    }
    for (const std::string& word : Fiche::words(text)) {
        if (claimWords().contains(composed(word))) return word;
    }
    return std::nullopt;
}

} // namespace tallisk::ListingRules
