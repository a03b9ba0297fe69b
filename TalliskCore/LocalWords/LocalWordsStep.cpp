/*
 * Turns the needs found in the database into one next step per app and packs that rule as the
 * advisor's hooks. Both hooks draw on one shared list of needs, read by whichever runs first; the
 * step hook then filters that list down to the app, groups it by word and sums it up.
 */
#include "LocalWords/LocalWordsStep.h"

#include "LocalWords/LocalWords.h"

#include <algorithm>
#include <memory>
#include <set>

namespace tallisk {

namespace NextSteps {

std::optional<NextStep> localWords(const std::vector<LocalWordNeed>& needs, const TrackedApp& app)
{
    if (!app.id) return std::nullopt;
    std::vector<const LocalWordNeed*> kept;
    // The app id alone is not enough: a need on another store is left out even when its list names
    // the app.
    for (const auto& need : needs)
        if (need.phrase.market.store == app.store &&
            std::ranges::find(need.mine, *app.id) != need.mine.end())
            kept.push_back(&need);
    if (kept.empty()) return std::nullopt;

    LocalWordsReading reading;
    std::vector<std::string> wordKeys;
    std::set<std::string> countries;
    for (const auto* need : kept) {
        const auto& phrase = need->phrase;
        const auto country = phrase.market.country;
        countries.insert(country);
        auto wordKey = LocalWords::key(phrase.text);
        std::size_t at = 0;
        // The linear search keeps words in the order they first appear. wordKeys runs parallel to
        // reading.words, so both must grow together. Two needs with the same concept and key in
        // two countries give one word with two countries and two phrase ids.
        while (at < reading.words.size() &&
               (reading.words[at].concept_ != need->concept_ || wordKeys[at] != wordKey))
            ++at;
        if (at == reading.words.size()) {
            reading.words.push_back({phrase.text,
                                     need->concept_,
                                     need->from(),
                                     need->foreign,
                                     {country},
                                     {need->id()}});
            wordKeys.push_back(std::move(wordKey));
            continue;
        }
        auto& word = reading.words[at];
        if (std::ranges::find(word.countries, country) == word.countries.end())
            word.countries.push_back(country);
        word.phraseIDs.push_back(need->id());
        // The first non-empty value wins; later needs only fill a gap.
        if (word.from.empty()) word.from = need->from();
    }

    NextStep step("local|" + std::to_string(*app.id), NextStep::Kind::localWords, app, std::nullopt,
                  std::vector<std::string>(countries.begin(), countries.end()));
    // Negated, so more keywords give a smaller value: three give -3, one gives -1.
    step.order = {-static_cast<double>(kept.size())};
    step.localWords = std::move(reading);
    return step;
}

} // namespace NextSteps

namespace LocalWords {

NextSteps::Hooks advisorHooks(const Vocabulary& vocabulary)
{
    return advisorHooks([&vocabulary]() -> const Vocabulary& { return vocabulary; });
}

NextSteps::Hooks advisorHooks(std::function<const Vocabulary&()> vocabulary)
{
    // Filled by the first hook the advisor calls, so one report reads the needs once.
    auto found = std::make_shared<std::optional<std::vector<LocalWordNeed>>>();
    // Returns a reference into the shared optional, valid as long as a hook holding found lives.
    const auto read = [ found, vocabulary ](const TalliskDatabase& db) -> const auto&
    {
        if (!*found) *found = needs(db, vocabulary());
        return **found;
    };
    NextSteps::Hooks hooks;
    hooks.localWordPhrases = [read](const TalliskDatabase& db) {
        std::set<std::int64_t> ids;
        for (const auto& need : read(db))
            if (need.phrase.id) ids.insert(*need.phrase.id);
        return ids;
    };
    hooks.localWords = [read](const TalliskDatabase& db, const TrackedApp& app) {
        return NextSteps::localWords(read(db), app);
    };
    return hooks;
}

} // namespace LocalWords

} // namespace tallisk
