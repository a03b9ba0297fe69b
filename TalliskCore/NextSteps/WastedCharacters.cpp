/*
 * Finds characters an App Store keyword field spends for nothing and drafts a shorter field.
 * wasted splits the field into items, marks those whose words are already covered by the name, the
 * subtitle or the other items, then joins the rest with bare commas and measures the gain.
 * wastedCharacters runs it once per locale and wraps each gain in a step whose id is built from
 * what was removed.
 */
#include "ListingRules/ListingRules.h"
#include "NextSteps/LiveListing.h"
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "ReadModels/Fiche.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <set>

namespace tallisk::NextSteps {

namespace {

// Length with the final s: "cats" can be a plural, "bus" is too short.
constexpr std::size_t kShortestPlural = 4;
constexpr char32_t kLastLatin = 0x024F;

std::set<std::string> wastedWordSet(std::string_view text)
{
    const auto words = Fiche::words(text);
    return {words.begin(), words.end()};
}

// True for an empty word list, so wasted deals with blank items before calling it.
bool allWordsIn(const std::vector<std::string>& words, const std::set<std::string>& set)
{
    return std::ranges::all_of(words, [&](const auto& word) { return set.contains(word); });
}

bool isLatinWord(std::string_view word)
{
    const auto all = scalars(word);
    return std::ranges::none_of(all, [](char32_t scalar) { return scalar > kLastLatin; });
}

// Items are lower-cased and sorted so that their order and case in the field do not change the id.
// Removing "Dog" and "cat" with two spaces and no comma gives "wasted|7|en|cat,dog|2|0" for app 7
// and locale en.
std::string wastedID(std::int64_t appID, const WastedReading& reading)
{
    std::vector<std::string> removed;
    for (const auto& item : reading.removed)
        removed.push_back(composedLowercase(item));
    std::ranges::sort(removed);
    std::string joined;
    for (std::size_t index = 0; index < removed.size(); ++index)
        joined += (index == 0 ? "" : ",") + removed[index];
    return "wasted|" + std::to_string(appID) + "|" + reading.locale + "|" + joined + "|" +
           std::to_string(reading.spaces) + "|" + std::to_string(reading.commas);
}

} // namespace

std::optional<std::pair<WastedReading, std::string>> wasted(std::string_view field,
                                                            const LiveListing& listing, Day readOn)
{
    const auto items = ListingRules::keywordItems(field);
    const auto nameWords = wastedWordSet(listing.first);
    const auto subtitleWords = wastedWordSet(listing.second);
    std::set<std::size_t> removed;
    WastedReading reading;
    // A field of one item has no separators to save, so a lone blank item is not removed and its
    // spaces are not counted apart.
    const bool several = items.size() > 1;
    for (std::size_t p = 0; p < items.size(); ++p) {
        const auto trimmed = std::string(trimmedBlanksAndTabs(items[p]));
        const auto words = Fiche::words(trimmed);
        if (words.empty()) {
            // An empty item costs a comma: "cat,,dog" counts one.
            if (several) {
                removed.insert(p);
                ++reading.commas;
            }
            continue;
        }
        std::set<std::string> others;
        for (std::size_t q = 0; q < items.size(); ++q) {
            // Skipping items already removed keeps the last of several repeats. In "cat,cat" the
            // first goes because the second holds its word; the second then finds no other and
            // stays. Without this both would go.
            if (q == p || removed.contains(q)) continue;
            for (auto& word : Fiche::words(items[q]))
                others.insert(std::move(word));
        }
        // Stays null for the plural case, which records a pair instead of a plain item.
        std::vector<std::string>* list = nullptr;
        std::optional<std::string> singular;
        std::set<std::string> both = nameWords;
        both.insert(subtitleWords.begin(), subtitleWords.end());
        // The first matching case wins, so an item is reported under one reason. "photo editor"
        // with "photo" in the name and "editor" in the subtitle fits neither alone and falls to
        // the combined case.
        if (allWordsIn(words, nameWords)) {
            list = &reading.inName;
        } else if (allWordsIn(words, subtitleWords)) {
            list = &reading.inSubtitle;
        } else if (allWordsIn(words, both)) {
            list = &reading.inNameAndSubtitle;
        } else if (allWordsIn(words, others)) {
            list = &reading.duplicates;
        } else if (const auto& word = words.front();
                   words.size() == 1 && characterCount(word) >= kShortestPlural &&
                   word.ends_with('s') && isLatinWord(word) &&
                   others.contains(word.substr(0, word.size() - 1))) {
            // Dropping one byte is enough, as the final s is a single byte in UTF-8.
            singular = word.substr(0, word.size() - 1);
        } else {
            continue;
        }
        // A kept item is reported but stays in the field, and its words still cover later items.
        if (listing.isKept(trimmed)) {
            reading.kept.push_back(trimmed);
            continue;
        }
        removed.insert(p);
        reading.removed.push_back(trimmed);
        if (list)
            list->push_back(trimmed);
        else
            reading.plurals.push_back({trimmed, *singular});
    }
    // "cat, dog,cats", with nothing covered by name or subtitle and nothing kept, becomes
    // "cat,dog": the plural goes, one space is counted, and 13 characters less 7 frees 6.
    std::string newField;
    bool first = true;
    for (std::size_t p = 0; p < items.size(); ++p) {
        if (removed.contains(p)) continue;
        const auto trimmed = trimmedBlanksAndTabs(items[p]);
        if (several)
            reading.spaces +=
                static_cast<std::int64_t>(characterCount(items[p]) - characterCount(trimmed));
        if (!first) newField += ',';
        newField += trimmed;
        first = false;
    }
    const auto freed = static_cast<std::int64_t>(characterCount(field)) -
                       static_cast<std::int64_t>(characterCount(newField));
    // No gain means no reading, even if kept items were found.
    if (freed <= 0) return std::nullopt;
    reading.freed = freed;
    reading.locale = listing.language.locale;
    reading.readOn = readOn;
    return std::pair{std::move(reading), std::move(newField)};
}

std::vector<NextStep> wastedCharacters(const NextStepsContext& context)
{
    if (context.app.store == Store::googlePlay) return {};
    std::set<std::string> handled;
    std::vector<NextStep> steps;
    // `listings` is a map by country code: visited in ascending order.
    for (const auto& [country, listing] : context.listings) {
        if (!listing.keywords || !listing.keywordsReadOn) continue;
        // The first country with a keyword field speaks for its locale. The insert comes after the
        // check above, so a country without keywords does not use up the locale.
        if (!handled.insert(listing.language.locale).second) continue;
        auto found = wasted(*listing.keywords, listing, *listing.keywordsReadOn);
        if (!found) continue;
        auto& [reading, newField] = *found;

        std::vector<std::string> countries;
        for (const auto& served : listing.language.countries)
            if (context.listings.contains(served)) countries.push_back(served);
        std::ranges::sort(countries);
        // unique drops only neighbouring repeats, hence the sort before it.
        countries.erase(std::unique(countries.begin(), countries.end()), countries.end());

        ListingDraft draft;
        draft.appID = context.appID;
        draft.store = Store::appStore;
        draft.language = listing.language;
        draft.readOn = listing.keywordsReadOn;
        draft.fields.push_back(
            {ListingSlot::keywords, *listing.keywords, newField, {}, reading.removed});

        // The id and the draft read the reading, so both must be made before it is moved into the
        // step.
        NextStep step(wastedID(context.appID, reading), NextStep::Kind::wastedCharacters,
                      context.app, std::nullopt, std::move(countries));
        step.order = {-static_cast<double>(reading.freed)};
        step.drafts.push_back(std::move(draft));
        step.wasted = std::move(reading);
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace tallisk::NextSteps
