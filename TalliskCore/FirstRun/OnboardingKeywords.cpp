/*
 * Builds the first run's keyword proposals and picks among them, with a keyword's composed
 * lower-case key as its identity throughout. Name and subtitle are cut into phrases by `listing`,
 * `prefixes` turns those into the beginnings to ask the store about, and `candidates` merges the
 * answers in behind the phrases. From that merged list `preselected` and `chooseForMe` return
 * keys, `toCheck` returns the next candidates to search, and `detail` and `detailHelp` word what a
 * check found. The functions keep no state between calls except word sets built once, and order
 * matters: earlier candidates win ties, limits and the final cut.
 */
#include "FirstRun/OnboardingKeywords.h"

#include "Keywords/Demand.h"
#include "NextSteps/NextStepsWords.h"
#include "ReadModels/Fiche.h"
#include "StoreAccess/PagePattern.h"
#include "Strings/Onboarding.h"
#include "Strings/TextHelpers.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace tallisk {

std::string KeywordCandidate::id() const
{
    return composedLowercase(text);
}

namespace OnboardingKeywords {

namespace {

// A longer piece is dropped whole, not shortened to its first four words.
constexpr std::size_t kMostPhraseWords = 4;
constexpr int kMostSuggestionsPerPrefix = 6;

// Composes each word, so that "für" is found whether or not its umlaut was written as a separate
// mark. Lookups must therefore pass composed, lower-case text.
std::unordered_set<std::string> keywordWordSet(std::initializer_list<std::string_view> words)
{
    std::unordered_set<std::string> set;
    for (const auto word : words)
        set.insert(composed(word));
    return set;
}

bool hasLetter(std::string_view text)
{
    const auto all = scalars(text);
    return std::any_of(all.begin(), all.end(),
                       [](char32_t scalar) { return isAlphabetic(scalar); });
}

// The mask covers the three Unicode number categories, so Roman numeral signs and superscript
// digits count as well as decimal digits.
bool isNumberScalar(char32_t scalar)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & U_GC_N_MASK) != 0;
}

// The name's fallback word: the name cut at every character that is no letter, number, hyphen or
// apostrophe.
std::vector<std::string> nameWords(std::string_view name)
{
    std::vector<std::string> out;
    std::string word;
    for (const char32_t scalar : scalars(lowercased(name))) {
        if (isAlphabetic(scalar) || isNumberScalar(scalar) || scalar == U'-' || scalar == U'\'' ||
            scalar == U'\u2019') {
            appendUTF8(word, scalar);
        } else if (!word.empty()) {
            // Clearing after the move puts the string back into a known empty state before the
            // next word is gathered.
            out.push_back(std::move(word));
            word.clear();
        }
    }
    // A word that runs to the end of the name meets no separator, so it is added here.
    if (!word.empty()) out.push_back(std::move(word));
    return out;
}

void appendNew(std::vector<KeywordCandidate>& out, std::set<std::string>& seen,
               KeywordCandidate candidate)
{
    // The key is read before the candidate is moved. The first of two equal keys stays, so a
    // phrase found in both name and subtitle keeps the name as its source.
    if (seen.insert(candidate.id()).second) out.push_back(std::move(candidate));
}

} // namespace

const std::unordered_set<std::string>& articles()
{
    static const auto words =
        keywordWordSet({"the", "a", "an", "le", "la", "les", "l'", "un", "une", "el", "los", "las",
                        "der", "die", "das", "il", "lo"});
    return words;
}

const std::unordered_set<std::string>& genericElsewhere()
{
    static const auto words =
        keywordWordSet({"application", "applications", "appli", "gratuit", "gratuite", "gratis",
                        "kostenlos", "pour", "für", "para", "per"});
    return words;
}

const std::unordered_set<std::string>& genericWords()
{
    // Built through `genericElsewhere()` rather than from its variable, so that set exists first
    // whichever of the two is asked for earlier.
    static const auto words = [] {
        auto set = keywordWordSet({"app", "apps", "free", "pro", "plus", "lite", "premium", "best",
                                   "top", "new", "ios", "iphone", "ipad", "android", "online",
                                   "offline", "for", "the", "a"});
        set.insert(genericElsewhere().begin(), genericElsewhere().end());
        return set;
    }();
    return words;
}

// For example "Fit-Life: Run & Walk - Tracker" gives "fit-life", "run", "walk" and "tracker": the
// unspaced hyphen stays inside its word, the spaced one cuts.
std::vector<std::string> phrases(std::string_view text)
{
    // Punctuation, a hyphen with a blank on each side, or "and"/"et" between blanks; a hyphen
    // inside a word ("fit-life") is no separator. ":" is not first in the set: "[:" would open a
    // property name.
    static const PagePattern separator(
        "[|:\u00b7\u2022,;&+/()!?\u2013\u2014]|\\s-\\s|\\s(?i:and|et)\\s");
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    while (const auto match = separator.firstMatch(text, from)) {
        // The match is a view into `text` itself, so the distance between the two pointers is its
        // byte offset.
        const auto at = static_cast<std::size_t>(match->whole.data() - text.data());
        pieces.push_back(text.substr(from, at - from));
        from = at + match->whole.size();
    }
    // The rest after the last separator, or the whole text when nothing matched.
    pieces.push_back(text.substr(from));

    std::vector<std::string> out;
    for (const auto piece : pieces) {
        const auto words = whitespaceSeparated(piece);
        // Empty pieces arise where separators touch or end the text. The letter test drops pieces
        // such as "2024".
        if (words.empty() || words.size() > kMostPhraseWords || !hasLetter(piece)) continue;
        std::string phrase;
        // Joining the words again with one space makes texts that differ only in their blanks
        // yield the same key.
        for (const auto word : words) {
            if (!phrase.empty()) phrase += ' ';
            phrase += word;
        }
        out.push_back(lowercased(phrase));
    }
    return out;
}

// The name "Habit Tracker - Daily" with the subtitle "Habit tracker and goals" gives "habit
// tracker" and "daily" from the name, then only "goals" from the subtitle.
std::vector<KeywordCandidate> listing(std::string_view name,
                                      const std::optional<std::string>& subtitle)
{
    std::vector<KeywordCandidate> out;
    std::set<std::string> seen;
    for (auto& phrase : phrases(name))
        appendNew(out, seen, KeywordCandidate::fromName(std::move(phrase)));
    for (auto& phrase : phrases(subtitle.value_or("")))
        appendNew(out, seen, KeywordCandidate::fromSubtitle(std::move(phrase)));
    if (!out.empty()) return out;

    // Reached when no piece was usable, as with a name of too many words and no separator: "The
    // Very Best Daily Running Log" without a subtitle has six, so the result is "very", the first
    // word that is no article.
    for (auto& word : nameWords(name)) {
        if (hasLetter(word) && !articles().contains(composed(word)))
            return {KeywordCandidate::fromName(std::move(word))};
    }
    return {};
}

std::vector<std::string> prefixes(const std::vector<KeywordCandidate>& candidates)
{
    std::vector<std::string> texts;
    for (const auto& candidate : candidates)
        texts.push_back(candidate.text);
    auto asked = Demand::prefixes(texts);
    // A prefix with no words at all also goes, since `all_of` holds for an empty list.
    std::erase_if(asked, [](const std::string& prefix) {
        const auto words = Fiche::words(prefix);
        return std::all_of(words.begin(), words.end(), [](const std::string& word) {
            return NextSteps::notSearchWords().contains(word);
        });
    });
    return asked;
}

// `suggestions` must be keyed by the exact strings `prefixes` returns for this listing; a prefix
// without an entry is passed over. A suggestion found under two prefixes is kept under the first,
// and `chooseForMe` later judges it by that prefix.
std::vector<KeywordCandidate>
candidates(const std::vector<KeywordCandidate>& listing,
           const std::map<std::string, std::vector<std::string>>& suggestions)
{
    auto out = listing;
    std::set<std::string> seen;
    // Seeding with the listing's keys keeps the store from proposing again a phrase the listing
    // already has.
    for (const auto& candidate : listing)
        seen.insert(candidate.id());
    for (const auto& prefix : prefixes(listing)) {
        const auto list = suggestions.find(prefix);
        if (list == suggestions.end()) continue;
        int accepted = 0;
        for (const auto& suggestion : list->second) {
            if (accepted == kMostSuggestionsPerPrefix) break;
            const auto text = trimmedWhitespace(suggestion);
            if (text.empty() || isAppTitle(text)) continue;
            auto candidate = KeywordCandidate::suggestedFor(std::string(text), prefix);
            if (!seen.insert(candidate.id()).second) continue;
            out.push_back(std::move(candidate));
            // Only additions count, so blanks, titles and repeats do not use up the prefix's six
            // places.
            ++accepted;
        }
    }
    return out;
}

std::vector<std::string> words(std::string_view text)
{
    return Fiche::words(composedLowercase(text));
}

// Apart from the colon, a mark needs a space on both sides: "Run Club: 5K" reads as a title,
// "wi-fi map" does not.
bool isAppTitle(std::string_view text)
{
    static constexpr std::array<std::string_view, 5> kTitleMarks{":", " \u2013 ", " - ", " \u2014 ",
                                                                 " | "};
    return std::any_of(kTitleMarks.begin(), kTitleMarks.end(), [&](std::string_view mark) {
        return text.find(mark) != std::string_view::npos;
    });
}

namespace {

// The words of a key, split at the space character only.
std::set<std::string> spaceWords(std::string_view text)
{
    std::set<std::string> out;
    const auto key = composedLowercase(text);
    std::size_t start = 0;
    // `end` is the text's size when no space is left, which moves `start` past the size and ends
    // the loop. Doubled or outer spaces give empty pieces, which the length test drops.
    while (start <= key.size()) {
        const auto end = std::min(key.find(' ', start), key.size());
        if (end > start) out.insert(key.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// An app's name before its tagline: up to the earliest ":", " - " or " – ", without the blanks
// around it.
std::string_view shortName(std::string_view name)
{
    // `npos` is the largest value, so `min` ignores marks that are absent, and with none found the
    // whole name remains. "Pace - Run: Log" is cut at the dash and gives "Pace".
    auto cut = std::string_view::npos;
    for (const auto mark :
         {std::string_view(":"), std::string_view(" - "), std::string_view(" \u2013 ")})
        cut = std::min(cut, name.find(mark));
    return trimmedBlanksAndTabs(name.substr(0, cut));
}

std::vector<std::string> distinctiveWords(std::string_view text)
{
    auto out = words(text);
    std::erase_if(out, [](const std::string& word) { return genericWords().contains(word); });
    return out;
}

// The rules and running state of one `chooseForMe` call. The name, listing and context sets are
// filled before the first `admits`; `chosen` and `perPrefix` must be updated after each
// acceptance, because the next answer depends on them.
struct Choice {
    std::set<std::string> names;
    // Full and short names plus the first word of each, compared with a suggestion's prefix: what
    // the store offers for the app's own name is refused.
    std::set<std::string> nameWords;
    std::set<std::string> listingKeys;
    // Without a value the context rule is off; an empty set would instead refuse every suggestion
    // that has a distinctive word.
    std::optional<std::set<std::string>> context;
    std::vector<KeywordCandidate> chosen;
    std::map<std::string, std::size_t> perPrefix;

    // Whether the suggestion passes every rule of its pass (the listing phrases' prefixes first).
    bool admits(const KeywordCandidate& candidate, bool listingPrefixes) const
    {
        const auto key = candidate.id();
        if (names.contains(key) || onlyAddsAGenericWord(candidate, chosen)) return false;
        if (candidate.isListing()) return false;
        const auto prefixKey = composedLowercase(candidate.prefix);
        if (nameWords.contains(prefixKey)) return false;
        // Splits the suggestions between the two passes: a prefix that is itself a listing phrase
        // belongs to the first, any other to the second.
        if (listingKeys.contains(prefixKey) != listingPrefixes) return false;
        if (isAppTitle(candidate.text)) return false;
        const auto distinctive = distinctiveWords(candidate.text);
        // Such scripts put no blanks between words, so counting words says little; it is enough
        // that the suggestion differs from its prefix.
        if (Fiche::hasUnspacedScript(candidate.text)) {
            if (key == prefixKey) return false;
        } else {
            const auto prefixWords = words(candidate.prefix);
            const bool allInPrefix =
                std::all_of(distinctive.begin(), distinctive.end(), [&](const std::string& w) {
                    return std::find(prefixWords.begin(), prefixWords.end(), w) !=
                           prefixWords.end();
                });
            // Needs two non-generic words, at least one of them new. For the prefix "running",
            // "running app" fails with one such word, while "running coach app" passes through
            // "coach".
            if (distinctive.size() < 2 || allInPrefix) return false;
        }
        // One distinctive word unknown to the description and the listing is enough to refuse.
        // Generic words were removed before, so they never count against a suggestion.
        if (context && std::any_of(distinctive.begin(), distinctive.end(),
                                   [&](const std::string& w) { return !context->contains(w); }))
            return false;
        const std::size_t limit = prefixKey.find(' ') != std::string::npos ? 3 : 2;
        const auto count = perPrefix.find(prefixKey);
        return count == perPrefix.end() || count->second < limit;
    }
};

std::vector<std::string> firstKeys(const std::vector<KeywordCandidate>& candidates,
                                   std::size_t maximum)
{
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& candidate : candidates) {
        if (out.size() == maximum) break;
        auto key = candidate.id();
        if (seen.insert(key).second) out.push_back(std::move(key));
    }
    return out;
}

// The place of a checked keyword ("3rd", "250+") and its difficulty score, when known.
std::pair<std::optional<std::string>, std::optional<int>>
checkedFacts(const std::optional<Ideas::Checked>& checked)
{
    // Without a check or a reading both facts stay empty; callers may rely on a place implying
    // that both exist.
    if (!checked || !checked->reading) return {};
    const auto& reading = *checked->reading;
    std::optional<std::string> place;
    if (const auto* measured = reading.status.as<ObservationStatus::Measured>())
        place =
            std::to_string(measured->rank) + std::string(Strings::ordinalSuffix(measured->rank));
    else if (const auto* notRanked = reading.status.as<ObservationStatus::NotRanked>())
        place = std::to_string(notRanked->cap) + "+";
    std::optional<int> difficulty;
    // Independent of the place: a reading that is neither measured nor unranked can still give a
    // difficulty.
    if (reading.competition)
        difficulty = Competition::difficulty(reading.competition->medianReviews);
    return {place, difficulty};
}

} // namespace

// Unlike `firstKeys` this drops no repeats, so it counts on a list that holds each listing key
// once.
std::vector<std::string> preselected(const std::vector<KeywordCandidate>& candidates)
{
    std::vector<KeywordCandidate> listed;
    for (const auto& candidate : candidates)
        if (candidate.isListing()) listed.push_back(candidate);
    std::vector<std::string> out;
    for (const auto& candidate : listed) {
        if (out.size() == cap) break;
        out.push_back(candidate.id());
    }
    return out;
}

// With "habit tracker" chosen, "free habit tracker" is refused because "free" is generic, but
// "water habit tracker" is not. Word order plays no part. `std::includes` needs sorted ranges,
// which the sets provide.
bool onlyAddsAGenericWord(const KeywordCandidate& candidate,
                          const std::vector<KeywordCandidate>& chosen)
{
    const auto own = spaceWords(candidate.text);
    return std::any_of(chosen.begin(), chosen.end(), [&](const KeywordCandidate& other) {
        const auto theirs = spaceWords(other.text);
        if (!std::includes(own.begin(), own.end(), theirs.begin(), theirs.end())) return false;
        return std::all_of(own.begin(), own.end(), [&](const std::string& word) {
            return theirs.contains(word) || genericWords().contains(word);
        });
    });
}

// Gathers the rule sets, puts the listing phrases first, adds admitted suggestions in two passes
// and cuts to `maximum` only at the end, so the order of adding decides what survives.
std::vector<std::string> chooseForMe(const std::vector<KeywordCandidate>& candidates,
                                     const std::vector<std::string>& appNames,
                                     const std::optional<std::string>& about, std::size_t maximum)
{
    Choice choice;
    for (const auto& name : appNames) {
        choice.names.insert(composedLowercase(name));
        choice.names.insert(composedLowercase(shortName(name)));
    }
    choice.nameWords = choice.names;
    // For "Pace Run: Log" the names are "pace run: log" and "pace run", and this adds "pace".
    for (const auto& name : choice.names)
        choice.nameWords.insert(name.substr(0, name.find(' ')));

    std::vector<KeywordCandidate> listed;
    for (const auto& candidate : candidates) {
        if (!candidate.isListing()) continue;
        listed.push_back(candidate);
        choice.listingKeys.insert(candidate.id());
    }
    if (about) {
        auto context = words(*about);
        // Listing words join the context so that a suggestion is not refused for a word the app's
        // own listing uses but its description lacks.
        for (const auto& candidate : listed) {
            const auto more = words(candidate.text);
            context.insert(context.end(), more.begin(), more.end());
        }
        choice.context = std::set<std::string>(context.begin(), context.end());
    }
    // Must come before the passes, since `admits` compares each suggestion with what is already
    // chosen.
    for (const auto& candidate : listed)
        if (!choice.names.contains(candidate.id())) choice.chosen.push_back(candidate);

    for (const bool listingPrefixes : {true, false}) {
        for (const auto& candidate : candidates) {
            if (!choice.admits(candidate, listingPrefixes)) continue;
            choice.chosen.push_back(candidate);
            ++choice.perPrefix[composedLowercase(candidate.prefix)];
        }
    }
    // Nothing is chosen when, for instance, the only phrase is the app's name and no suggestion
    // passes; the listing phrases then stand in, names included.
    return firstKeys(choice.chosen.empty() ? listed : choice.chosen, maximum);
}

// `done` must hold keys as `id()` makes them. Adding each checked key to it lets repeated calls
// work through the list in order.
std::vector<KeywordCandidate> toCheck(const std::vector<KeywordCandidate>& candidates,
                                      const std::set<std::string>& done, std::size_t maximum)
{
    std::vector<KeywordCandidate> out;
    std::set<std::string> seen;
    for (const auto& candidate : candidates) {
        if (out.size() == maximum) break;
        const auto key = candidate.id();
        if (done.contains(key) || !seen.insert(key).second) continue;
        out.push_back(candidate);
    }
    return out;
}

std::optional<std::string> detail(const std::optional<Ideas::Checked>& checked)
{
    const auto [place, difficulty] = checkedFacts(checked);
    std::string out = place.value_or("");
    if (difficulty) {
        if (!out.empty()) out += " \u00b7 ";
        out += std::to_string(*difficulty) + "/100";
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<std::string> detailHelp(const std::optional<Ideas::Checked>& checked)
{
    const auto [place, difficulty] = checkedFacts(checked);
    std::vector<std::string> sentences;
    if (place) {
        // A place exists only when `checked` and its reading do, so both can be dereferenced here.
        // The unranked sentence takes the bare cap, not the text with its plus sign.
        const auto* notRanked = checked->reading->status.as<ObservationStatus::NotRanked>();
        sentences.push_back(notRanked ? Strings::Onboarding::beyondToday(notRanked->cap)
                                      : Strings::Onboarding::placeToday(*place));
    }
    if (difficulty) sentences.push_back(Strings::Onboarding::difficultyOf(*difficulty));
    if (sentences.empty()) return std::nullopt;
    std::string out;
    for (const auto& sentence : sentences)
        out += (out.empty() ? "" : " ") + sentence;
    return out;
}

} // namespace OnboardingKeywords

} // namespace tallisk
