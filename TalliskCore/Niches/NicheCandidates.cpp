/*
 * Finds niche terms in app names and mixes them with store suggestions. words cuts a name into
 * parts and usable tokens; terms gathers single words and neighbouring pairs over the distinct
 * apps, sets aside what looks like one developer's brand and ranks the rest. candidates takes
 * names, normally from terms, adds suggestions free of those brand words, and fills a list up to a
 * limit. Texts are matched by termKey, while the shown form is kept for display. sharedBy counts
 * apps for a suggestion by searching unfiltered names.
 */
#include "Niches/NicheCandidates.h"

#include "Competitors/TheirKeywordsText.h"
#include "Keywords/AppTitle.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <climits>
#include <map>
#include <unordered_set>

namespace tallisk::NicheFinder {

namespace {

// What the names say of one word or two-word run.
struct Use {
    // The spelling of the first name that used the key; later ones do not replace it.
    std::string shown;
    bool pair = false;
    std::set<std::string> apps;
    std::set<std::string> developers;
    // Set once a single use looks like a brand, and never cleared.
    bool brand = false;
    // Lowest chart position seen; starting at INT_MAX lets the first app set it.
    int best = INT_MAX;
};

// Apps without a developer name never share a developer.
std::string developerKey(const AppStoreCharts::Entry& entry)
{
    return entry.developer ? termKey(*entry.developer) : "id " + entry.id;
}

// Rejects tokens made of digits or symbols alone.
bool hasLetter(std::string_view text)
{
    for (const char32_t scalar : scalars(text)) {
        if (u_isalpha(static_cast<UChar32>(scalar))) return true;
    }
    return false;
}

// More apps first, then pairs before single words, then the better chart position, then the text.
// A word and a pair used by the same three apps thus list the pair first.
bool useComesFirst(const Use& a, const Use& b)
{
    if (a.apps.size() != b.apps.size()) return a.apps.size() > b.apps.size();
    if (a.pair != b.pair) return a.pair;
    if (a.best != b.best) return a.best < b.best;
    return composed(a.shown) < composed(b.shown);
}

void note(std::map<std::string, Use>& uses, const std::string& key, std::string_view shown,
          bool pair, bool brand, const AppStoreCharts::Entry& entry, const std::string& developer)
{
    auto [found, added] = uses.try_emplace(key);
    Use& use = found->second;
    if (added) {
        use.shown = std::string(shown);
        use.pair = pair;
    }
    // Sets, so a word repeated within a name, or over several apps of one developer, is not
    // counted twice.
    use.apps.insert(entry.id);
    use.developers.insert(developer);
    use.brand = use.brand || brand;
    use.best = std::min(use.best, entry.position);
}

// The keyed words of each part of a name, without any filter; a token trimmed to nothing gives
// an empty word, which matches nothing.
std::vector<std::vector<std::string>> keyedParts(std::string_view name)
{
    std::vector<std::vector<std::string>> keyed;
    for (const auto& part : TheirKeywords::parts(name)) {
        std::vector<std::string> words;
        for (const auto token : whitespaceSeparated(part))
            words.push_back(termKey(lowercased(TheirKeywords::trimmedMarks(token))));
        keyed.push_back(std::move(words));
    }
    return keyed;
}

// The run must be contiguous: {photo, editor} is found in {best, photo, editor} at index 1 but not
// in {photo, video, editor}. Empty words never match, so they break a run.
bool holdsRun(const std::vector<std::string>& words, const std::vector<std::string>& run)
{
    if (run.size() > words.size()) return false;
    for (std::size_t start = 0; start + run.size() <= words.size(); ++start) {
        if (std::equal(
                run.begin(), run.end(), words.begin() + static_cast<long>(start),
                [](const std::string& a, const std::string& b) { return !a.empty() && a == b; }))
            return true;
    }
    return false;
}

} // namespace

// Keeps the first entry of each id and the original order.
std::vector<AppStoreCharts::Entry> unique(const std::vector<AppStoreCharts::Entry>& entries)
{
    std::vector<AppStoreCharts::Entry> kept;
    std::unordered_set<std::string> seen;
    for (const auto& entry : entries) {
        if (seen.insert(entry.id).second) kept.push_back(entry);
    }
    return kept;
}

// An unusable token leaves an empty slot instead of vanishing, so that terms does not pair the
// words on either side of it.
std::vector<std::vector<std::optional<Word>>> words(std::string_view name)
{
    std::vector<std::vector<std::optional<Word>>> result;
    bool first = true;
    for (const auto& part : TheirKeywords::parts(name)) {
        std::vector<std::optional<Word>> tokens;
        for (const auto token : whitespaceSeparated(part)) {
            Word word;
            word.text = std::string(TheirKeywords::trimmedMarks(token));
            word.shown = lowercased(word.text);
            word.key = termKey(word.shown);
            // True just for the very first token of the whole name, even if that token turns out
            // unusable; later parts do not start afresh.
            word.first = first;
            first = false;
            const bool usable = TheirKeywords::isLongEnough(word.text) && hasLetter(word.text) &&
                                !TheirKeywords::littleWords().contains(word.key);
            tokens.push_back(usable ? std::optional(std::move(word)) : std::nullopt);
        }
        result.push_back(std::move(tokens));
    }
    return result;
}

// Judges by spelling alone. The first word of a name always passes; otherwise a capital right
// after a small letter ("myApp"), letters mixed with a number ("go2"), or at least four letters
// all in capitals will do. "ABCD" passes and "ABC" does not.
bool looksLikeABrand(std::string_view text, bool first)
{
    if (first) return true;
    const std::u32string all = scalars(text);
    int letters = 0;
    int upper = 0;
    bool number = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto c = static_cast<UChar32>(all[i]);
        if (u_isalpha(c)) {
            ++letters;
            if (u_isUUppercase(c)) ++upper;
        }
        // Covers the whole Unicode number category, not just the digits 0 to 9.
        if ((U_GET_GC_MASK(c) & U_GC_N_MASK) != 0) number = true;
        if (i + 1 < all.size() && u_isULowercase(c) &&
            u_isUUppercase(static_cast<UChar32>(all[i + 1])))
            return true;
    }
    if (letters > 0 && number) return true;
    return letters >= 4 && upper == letters;
}

// "photo editor pro" notes photo, editor, "photo editor", pro and "editor pro", provided each
// token is usable.
Terms terms(const std::vector<AppStoreCharts::Entry>& entries)
{
    std::map<std::string, Use> uses;
    for (const auto& entry : unique(entries)) {
        const std::string developer = developerKey(entry);
        for (const auto& part : words(entry.name)) {
            // Reset for each part, so pairs do not cross from one part of a name into the next.
            const Word* previous = nullptr;
            for (const auto& token : part) {
                if (!token) {
                    previous = nullptr;
                    continue;
                }
                const Word& w = *token;
                const bool brand = looksLikeABrand(w.text, w.first);
                note(uses, w.key, w.shown, false, brand, entry, developer);
                if (previous) {
                    // A pair counts as a brand use if either word does.
                    const bool runBrand = brand || looksLikeABrand(previous->text, previous->first);
                    note(uses, previous->key + " " + w.key, previous->shown + " " + w.shown, true,
                         runBrand, entry, developer);
                }
                previous = &w;
            }
        }
    }
    Terms result;
    std::vector<const Use*> kept;
    for (const auto& [key, use] : uses) {
        // Looking like a brand is not enough: a second developer using the term makes it common
        // and keeps it. A dropped pair is not added to brands, because candidates tests
        // suggestions word by word.
        const bool brandLike = use.developers.size() == 1 && use.brand;
        if (!brandLike)
            kept.push_back(&use);
        else if (!use.pair)
            result.brands.insert(key);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Use* a, const Use* b) { return useComesFirst(*a, *b); });
    for (const Use* use : kept)
        result.kept.push_back({use->shown, Source::names, static_cast<int>(use->apps.size())});
    return result;
}

// Matches against names with little and short words left in, unlike terms, so a phrase containing
// them can still be found. The whole phrase must lie within one part, and an app counts once.
int sharedBy(std::string_view phrase, const std::vector<AppStoreCharts::Entry>& apps)
{
    std::vector<std::string> run;
    const std::string key = termKey(phrase);
    for (const auto word : whitespaceSeparated(key))
        run.emplace_back(word);
    // An empty run would match at the first position of a part.
    if (run.empty()) return 0;
    int count = 0;
    for (const auto& app : unique(apps)) {
        const auto parts = keyedParts(app.name);
        if (std::any_of(parts.begin(), parts.end(),
                        [&](const auto& words) { return holdsRun(words, run); }))
            ++count;
    }
    return count;
}

std::vector<Candidate> candidates(const std::vector<Candidate>& names,
                                  const std::vector<std::vector<std::string>>& suggested,
                                  const std::vector<AppStoreCharts::Entry>& apps, int limit)
{
    const auto brands = terms(apps).brands;
    // Filled with the names first, so a suggestion that repeats a name is dropped and the name
    // stays.
    std::set<std::string> taken;
    for (const auto& name : names)
        taken.insert(termKey(name.term));

    std::vector<Candidate> fromSuggestions;
    std::size_t longest = 0;
    for (const auto& list : suggested)
        longest = std::max(longest, list.size());
    // Goes across the lists place by place: {a, b} and {c} give a, c, b, so a long list does not
    // crowd out the first entries of the others.
    for (std::size_t place = 0; place < longest; ++place) {
        for (const auto& list : suggested) {
            if (place >= list.size()) continue;
            const std::string shown = TheirKeywords::singleSpaced(list[place]);
            const std::string key = termKey(shown);
            if (!TheirKeywords::isLongEnough(shown) || AppTitle::looksLikeATitle(shown)) continue;
            // These are views into key, which has to outlive them.
            const auto keyWords = whitespaceSeparated(key);
            if (std::any_of(keyWords.begin(), keyWords.end(), [&](std::string_view word) {
                    return brands.contains(std::string(word));
                }))
                continue;
            // Tested after the filters, so a rejected suggestion does not claim its key.
            if (!taken.insert(key).second) continue;
            fromSuggestions.push_back({shown, Source::suggested, sharedBy(shown, apps)});
        }
    }

    // Names used by at least two apps compete with the suggestions; the others wait until both are
    // used up.
    std::vector<Candidate> shared;
    std::vector<Candidate> lone;
    for (const auto& name : names)
        (name.sharedBy >= 2 ? shared : lone).push_back(name);

    // A negative limit counts as zero and gives an empty list.
    const auto size = static_cast<std::size_t>(std::max(limit, 0));
    std::vector<Candidate> list;
    std::size_t nextShared = 0;
    std::size_t nextSuggested = 0;
    // Alternates, shared name first, and lets one side run on when the other is empty. Shared s1,
    // s2, s3 with suggestion g1 and limit 4 gives s1, g1, s2, s3. The break ends the loop once
    // both are spent, since the list could then never reach the limit.
    while (list.size() < size) {
        if (nextShared < shared.size())
            list.push_back(shared[nextShared++]);
        else if (nextSuggested >= fromSuggestions.size())
            break;
        if (list.size() < size && nextSuggested < fromSuggestions.size())
            list.push_back(fromSuggestions[nextSuggested++]);
    }
    list.insert(list.end(), lone.begin(), lone.end());
    // The lone names are appended whole, so the list may overshoot and is cut back here.
    if (list.size() > size) list.resize(size);
    return list;
}

} // namespace tallisk::NicheFinder
