/*
 * Finds the user's tracked keywords that need a local word and packs them into questions. needs()
 * works out facts for every phrase, groups the trackings by phrase, drops keywords that are
 * settled or belong to the user's app names, and keeps those that are copied from another country
 * or foreign in their letters. pairs() merges the resulting needs, and LocalWordNote::line runs
 * the same selection to describe a single phrase. The answers rest on searchLanguages(), which
 * says what people in a market search in.
 */
#include "LocalWords/LocalWords.h"

#include "Countries/OnboardingCountries.h"
#include "Countries/StoreLocales.h"
#include "LocalWords/LocalWordNote.h"
#include "LocalWords/Vocabulary.h"
#include "NextSteps/ForeignLetters.h"
#include "ReadModels/Fiche.h"
#include "Storage/TalliskDatabase.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>

namespace tallisk {

std::vector<std::string> LocalWordNeed::from() const
{
    if (!written.empty()) return written;
    if (source) return LocalWords::searchLanguages(*source);
    return {};
}

std::optional<LocalWordNote::Line>
LocalWordNote::line(const TalliskDatabase& db, std::int64_t phraseID, const Vocabulary& vocabulary)
{
    try {
        // A recorded replacement wins over a need, so the full selection below runs only when
        // there is none or when reading it fails.
        if (auto replaced = db.localWordReplaced(phraseID))
            return Line{Line::Case::replaced, {}, std::move(replaced)};
    } catch (const std::exception&) {
        // The needs may still say something of the phrase.
    }
    std::vector<LocalWordNeed> found;
    try {
        found = LocalWords::needs(db, vocabulary);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const auto need = std::ranges::find(found, phraseID, &LocalWordNeed::id);
    if (need == found.end()) return std::nullopt;
    // A need can be both copied and foreign; the line then speaks of the foreign letters.
    return Line{need->foreign ? Line::Case::foreign : Line::Case::copied,
                LocalWords::searchLanguages(need->phrase.market), std::nullopt};
}

namespace LocalWords {

namespace {

std::string normalised(std::string_view code)
{
    // The region is cut off first, so that "pt-BR" and "pt" end as the same code.
    return OnboardingCountries::normalisedLanguage(primary(code));
}

bool contains(const std::vector<std::string>& list, std::string_view item)
{
    return std::ranges::find(list, item) != list.end();
}

// The name people know the app by: its label (even an empty one), else the store name cut before
// the earliest separator.
std::string shortName(const TrackedApp& app)
{
    if (app.label) return *app.label;
    // find gives npos, the largest size, for a separator that is absent, so min ignores it. In
    // "Lumo: Sleep - Sounds" the colon is at 4 and the dash at 11, which leaves "Lumo".
    std::size_t cut = app.name.size();
    for (const std::string_view separator : {":", " - ", " – "})
        cut = std::min(cut, app.name.find(separator));
    return std::string(trimmedWhitespace(std::string_view(app.name).substr(0, cut)));
}

// What the selection learns once of every phrase: its key and whether it is at home in its own
// market.
struct PhraseFacts {
    const Phrase* phrase = nullptr;
    std::string key;
    // Judged by letters alone, so an English word in a German market can be at home. Also true
    // when the market has no search languages.
    bool atHome = false;
};

// One tracked phrase, gathered over all its tracking rows: apps holds each app once, mine those of
// them that are the user's.
struct Gathered {
    const Phrase* phrase = nullptr;
    std::string concept_;
    std::vector<std::int64_t> apps;
    std::vector<std::int64_t> mine;
};

void addOnce(std::vector<std::int64_t>& ids, std::int64_t id)
{
    if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
}

// Among the concept's phrases with this key that are at home, the smallest id (a missing id
// counts as 0, the first one winning a tie); `self` is left out unless `withSelf`.
const Phrase* homeOf(const std::vector<const PhraseFacts*>& family, const PhraseFacts& self,
                     bool withSelf)
{
    const PhraseFacts* best = nullptr;
    for (const auto* other : family) {
        if (!withSelf && other == &self) continue;
        if (!other->atHome || other->key != self.key) continue;
        if (!best || other->phrase->id.value_or(0) < best->phrase->id.value_or(0)) best = other;
    }
    return best ? best->phrase : nullptr;
}

// Needs another phrase at home with the same key, and a first home phrase in a different country.
// Say "sleep" has id 3 in the US and id 8 in Germany: the home of both is id 3, so the US phrase
// is the original and only the German one can be a copy. If its words are known to be English and
// people there search in German, it is one.
bool isCopied(const PhraseFacts& facts, const Phrase* source, const Phrase* home,
              const std::vector<std::string>& written)
{
    const auto& phrase = *facts.phrase;
    if (!source || !home || home->market.country == phrase.market.country) return false;
    const auto searched = searchLanguages(phrase.market);
    // One language in common is enough: a word that also exists in a language searched here is not
    // a copy.
    if (!written.empty())
        return std::ranges::none_of(written,
                                    [&](const std::string& l) { return contains(searched, l); });
    // With no known language for the words, the first search language of the home market stands in
    // for it, so the order searchLanguages() gives matters here.
    const auto there = searchLanguages(home->market);
    return !there.empty() && !contains(searched, there.front());
}

auto orderKey(const LocalWordNeed& need)
{
    // The id comes last so that needs alike in concept, country and store still have a fixed
    // order.
    return std::make_tuple(lowercased(need.concept_), need.phrase.market.country,
                           static_cast<int>(need.phrase.market.store), need.id());
}

} // namespace

std::string primary(std::string_view code)
{
    const auto lower = lowercased(code);
    std::size_t start = 0;
    while (start <= lower.size()) {
        auto end = lower.find('-', start);
        if (end == std::string::npos) end = lower.size();
        // Empty pieces are passed over, so "-pt-BR" still gives "pt". Only a hyphen separates:
        // "pt_BR" comes back whole as "pt_br".
        if (end > start) return lower.substr(start, end - start);
        start = end + 1;
    }
    return {};
}

std::vector<std::string> searchLanguages(const Market& market)
{
    std::vector<std::string> spoken;
    const auto& table = OnboardingCountries::spoken();
    if (const auto found = table.find(market.country); found != table.end())
        for (const auto& language : found->second)
            if (auto code = normalised(language); !contains(spoken, code))
                spoken.push_back(std::move(code));
    const auto own = normalised(market.language);
    // A country with no entry in the table falls back on the market's own language.
    if (spoken.empty()) return own.empty() ? std::vector<std::string>{} : std::vector{own};
    if (own.empty() || contains(spoken, own)) return spoken;
    const auto storefront = StoreLocales::appStore(lowercased(market.country));
    // A storefront's default language says nothing about what people type. If a country speaks
    // "de" and its storefront defaults to "en", a market in "en" gives just "de", while one in
    // "fr" gives "de", "fr".
    if (storefront && normalised(storefront->defaultLocale) == own) return spoken;
    spoken.push_back(own);
    return spoken;
}

bool isForeign(std::string_view word, const std::vector<std::string>& languages)
{
    // A single language whose letters fit the word is enough to make it not foreign.
    return std::ranges::all_of(languages, [&](const std::string& language) {
        return NextSteps::isForeign(word, Market(Store::appStore, "", language, std::nullopt));
    });
}

bool isForeign(std::string_view word, const Market& market)
{
    const auto languages = searchLanguages(market);
    // The list overload is true for an empty list, so without this test each word in such a market
    // would count as foreign.
    return !languages.empty() && isForeign(word, languages);
}

std::vector<std::string> written(std::string_view text, const Vocabulary& vocabulary)
{
    std::vector<std::string> pieces;
    // Single letters prove no language, so "plan b" is judged by "plan" alone. A text with nothing
    // longer gives no languages, and isCopied then goes by the home market.
    for (const auto run : letterRuns(text))
        if (characterCount(run) >= 2) pieces.emplace_back(run);
    if (pieces.empty()) return {};
    std::vector<std::string> languages;
    for (const auto language : Vocabulary::languages) {
        // A language without a word list is left out, since nothing can be said of it either way.
        if (!vocabulary.has(language)) continue;
        if (std::ranges::all_of(pieces, [&](const std::string& piece) {
                return vocabulary.holds(language, piece);
            }))
            languages.emplace_back(language);
    }
    return languages;
}

std::vector<LocalWordNeed> needs(const TalliskDatabase& db, const Vocabulary& vocabulary)
{
    const auto [phrases, trackings, apps, records] = db.read([](Connection& c) {
        return std::make_tuple(TalliskDatabase::phrases(c), TalliskDatabase::trackings(c),
                               TalliskDatabase::apps(c), TalliskDatabase::localWordRecords(c));
    });
    return needs(phrases, trackings, apps, records, vocabulary);
}

std::vector<LocalWordNeed> needs(const std::vector<Phrase>& phrases,
                                 const std::vector<TrackingRow>& trackings,
                                 const std::vector<TrackedApp>& apps,
                                 const std::map<std::int64_t, LocalWordRecord>& records,
                                 const Vocabulary& vocabulary)
{
    std::set<std::int64_t> own;
    std::vector<std::vector<std::string>> ownNameWords;
    std::set<std::string> brandKeys;
    for (const auto& app : apps) {
        if (!app.isMine) continue;
        if (app.id) own.insert(*app.id);
        const auto name = shortName(app);
        ownNameWords.push_back(Fiche::words(name));
        // Only a name that was shortened or given a label of its own can be a brand, and only if
        // it is one word: "Lumo: Sleep Sounds" gives the brand key of "lumo".
        if (name == app.name) continue;
        const auto pieces = alphanumericWords(lowercased(name));
        if (pieces.size() == 1) brandKeys.insert(key(pieces.front()));
    }

    std::vector<PhraseFacts> facts;
    facts.reserve(phrases.size());
    for (const auto& phrase : phrases)
        facts.push_back({&phrase, key(phrase.text), !isForeign(phrase.text, phrase.market)});
    // Both maps point into facts, and facts point into phrases, so neither vector may grow once
    // these are filled.
    std::map<std::int64_t, std::vector<const PhraseFacts*>> families;
    std::unordered_map<std::int64_t, const PhraseFacts*> byID;
    for (const auto& fact : facts) {
        // Every phrase joins its concept's family, tracked or not, so an untracked one can still
        // serve as source or home.
        families[fact.phrase->conceptID].push_back(&fact);
        if (fact.phrase->id) byID.emplace(*fact.phrase->id, &fact);
    }

    std::map<std::int64_t, Gathered> gathered;
    for (const auto& row : trackings) {
        if (!row.app.id || !row.phrase.id) continue;
        const auto found = byID.find(*row.phrase.id);
        // A tracking whose phrase is not among the phrases is dropped, which is why byID.at()
        // below finds each gathered id.
        if (found == byID.end()) continue;
        auto& entry = gathered[*row.phrase.id];
        entry.phrase = found->second->phrase;
        entry.concept_ = row.concept_.label;
        addOnce(entry.apps, *row.app.id);
        if (row.app.isMine) addOnce(entry.mine, *row.app.id);
    }

    std::vector<LocalWordNeed> result;
    for (auto& [id, entry] : gathered) {
        // Keywords tracked only for other people's apps need no local word.
        if (entry.mine.empty()) continue;
        if (const auto record = records.find(id);
            record != records.end() && record->second.isDone())
            continue;
        const auto& self = *byID.at(id);
        if (brandKeys.contains(self.key)) continue;
        const auto words = Fiche::words(entry.phrase->text);
        // All words of the keyword must occur in one app's short name, in any order; words spread
        // over two names do not count. The empty test matters because all_of over no words would
        // match any name.
        const bool inAName =
            !words.empty() && std::ranges::any_of(ownNameWords, [&](const auto& nameWords) {
                return std::ranges::all_of(
                    words, [&](const std::string& word) { return contains(nameWords, word); });
            });
        if (inAName) continue;
        const auto& family = families[entry.phrase->conceptID];
        // source leaves the phrase itself out, to find another market where the keyword is at
        // home. home lets it in, so a phrase that is itself the earliest one at home is taken as
        // the original and not as a copy.
        const auto* source = homeOf(family, self, false);
        const auto* home = homeOf(family, self, true);
        auto languages = written(entry.phrase->text, vocabulary);
        const bool copied = isCopied(self, source, home, languages);
        const bool foreign = !self.atHome;
        // Foreign letters are reason enough by themselves, even with no source to name.
        if (!copied && !foreign) continue;
        std::ranges::sort(entry.apps);
        std::ranges::sort(entry.mine);
        result.push_back(
            LocalWordNeed{*entry.phrase, entry.concept_,
                          source ? std::optional<Market>(source->market) : std::nullopt,
                          std::move(languages), foreign, entry.apps, entry.mine});
    }
    std::ranges::stable_sort(result, [](const LocalWordNeed& a, const LocalWordNeed& b) {
        return orderKey(a) < orderKey(b);
    });
    return result;
}

std::vector<LocalWordPair> pairs(const std::vector<LocalWordNeed>& needs)
{
    std::vector<LocalWordPair> made;
    // Holds positions rather than pointers, because made may move its elements as it grows.
    std::map<std::string, std::size_t> byGroup;
    for (const auto& need : needs) {
        const auto& market = need.phrase.market;
        auto languages = searchLanguages(market);
        std::string joined;
        for (const auto& language : languages)
            joined += (joined.empty() ? "" : ",") + language;
        // The search languages are part of the group, so two stores of a country share a question
        // only when people search in the same languages in both.
        const auto group =
            need.concept_ + "|" + key(need.phrase.text) + "|" + market.country + "|" + joined;
        const auto known = byGroup.find(group);
        if (known == byGroup.end()) {
            // The size before the push is the new pair's position, and its id is one more: the
            // first pair sits at 0 with id 1.
            byGroup.emplace(group, made.size());
            made.push_back(LocalWordPair{static_cast<int>(made.size()) + 1,
                                         need.phrase.text,
                                         need.concept_,
                                         need.from(),
                                         market.country,
                                         std::move(languages),
                                         {market.store},
                                         {need.id()}});
            continue;
        }
        auto& pair = made[known->second];
        if (std::ranges::find(pair.stores, market.store) == pair.stores.end())
            pair.stores.push_back(market.store);
        // Added for every need while stores holds each store once, so the two lists need not match
        // by position: two phrases in one store give one store and two ids.
        pair.phraseIDs.push_back(need.id());
        // The first need of the group with a known origin supplies it; later ones do not replace
        // it.
        if (pair.from.empty()) pair.from = need.from();
    }
    return made;
}

} // namespace LocalWords

} // namespace tallisk
