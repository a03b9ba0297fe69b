/*
 * Finds tracked phrases that the store replaces with another text and proposes tracking the
 * replacement, writing it into the listing, or both. storeCorrects walks the rows, dates the
 * correction with correctedSince, has listingEdits draft the changes and passes the finding to
 * addStoreCorrection, which merges countries. Names and subtitles are edited as running text by
 * replacing, while the keywords field is edited item by item by replacingKeyword. Both leave the
 * listing itself untouched and return a new text, or nothing when the typed text is not there.
 */
#include "ListingRules/ListingRules.h"
#include "NextSteps/LiveListing.h"
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "NextSteps/NextStepsWords.h"
#include "NextSteps/StepMakers.h"
#include "ReadModels/Fiche.h"
#include "Storage/TalliskDatabase.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <map>
#include <set>

namespace tallisk::NextSteps {

namespace {

// In days. It bounds both the database query and the walk back, so an older correction is dated to
// at most 30 days before the latest reading.
constexpr std::int64_t kLongestRun = 30;

// Hangul, kana and CJK ideographs, where a neighbouring letter does not show that a match lies
// inside a longer word.
bool isCloseWritten(char32_t scalar)
{
    return (scalar >= 0x1100 && scalar <= 0x11FF) || (scalar >= 0x3040 && scalar <= 0x30FF) ||
           (scalar >= 0x3400 && scalar <= 0x4DBF) || (scalar >= 0x4E00 && scalar <= 0x9FFF) ||
           (scalar >= 0xAC00 && scalar <= 0xD7AF) || (scalar >= 0xF900 && scalar <= 0xFAFF) ||
           (scalar >= 0xFF66 && scalar <= 0xFF9F);
}

bool isWordCharacter(char32_t scalar)
{
    return u_isalnum(static_cast<UChar32>(scalar)) != 0;
}

// Simple case folding maps one scalar to one scalar, so positions and lengths stay aligned between
// the two texts. The price is that "ß" does not match "ss".
char32_t foldedScalar(char32_t scalar)
{
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(scalar), U_FOLD_CASE_DEFAULT));
}

std::string encodedScalars(std::u32string_view text)
{
    std::string out;
    for (const auto scalar : text)
        appendUTF8(out, scalar);
    return out;
}

// The first occurrence of `typed` in `text` from `start` on, compared scalar by scalar without
// case; npos when none.
std::size_t findFolded(std::u32string_view text, std::u32string_view typed, std::size_t start)
{
    if (typed.empty() || typed.size() > text.size()) return std::u32string::npos;
    for (std::size_t at = start; at + typed.size() <= text.size(); ++at) {
        bool same = true;
        for (std::size_t index = 0; index < typed.size() && same; ++index)
            same = foldedScalar(text[at + index]) == foldedScalar(typed[index]);
        if (same) return at;
    }
    return std::u32string::npos;
}

// Returns the scalar range of the first match that stands as whole words. For "cat" in "concat
// cat", the match at 3 is refused because "n" comes before it; the search goes on from 6 and
// returns {7, 10}.
std::optional<std::pair<std::size_t, std::size_t>> wholeWordsIn(std::u32string_view typed,
                                                                std::u32string_view text)
{
    // One such scalar anywhere in the typed text is enough to drop the boundary test for the whole
    // of it.
    const bool close = std::ranges::any_of(typed, isCloseWritten);
    std::size_t start = 0;
    while (true) {
        const auto at = findFolded(text, typed, start);
        if (at == std::u32string::npos) return std::nullopt;
        const auto end = at + typed.size();
        if (close) return std::pair{at, end};
        const bool clearBefore = at == 0 || !isWordCharacter(text[at - 1]);
        const bool clearAfter = end == text.size() || !isWordCharacter(text[end]);
        if (clearBefore && clearAfter) return std::pair{at, end};
        start = end;
    }
}

std::string normalForm(std::string_view text)
{
    return composedLowercase(text);
}

// Both are set or both are empty: the slot is the first field that changes, and a draft exists as
// soon as one does.
struct CorrectionEdits {
    std::optional<ListingDraft> draft;
    std::optional<ListingSlot> slot;
};

// Tries the correction on each field of the live listing in the phrase's country. Without a
// listing there, or without a match, it returns empty edits.
CorrectionEdits listingEdits(const NextStepsContext& context, const TrackingRow& row,
                             const std::string& corrected)
{
    const auto found = context.listings.find(row.phrase.market.country);
    if (found == context.listings.end()) return {};
    const auto& listing = found->second;
    const bool play = listing.store == Store::googlePlay;
    // The order matters: when several fields hold the typed text, the first in this list becomes
    // the reported slot.
    const std::pair<ListingSlot, std::optional<std::string>> fields[] = {
        {play ? ListingSlot::title : ListingSlot::name, listing.first},
        {play ? ListingSlot::shortDescription : ListingSlot::subtitle, listing.second},
        {ListingSlot::keywords, listing.keywords},
    };
    // Words already in the first two fields are not repeated in the keywords, so they are gathered
    // before the fields are edited.
    std::set<std::string> carried;
    for (const auto* line : {&listing.first, &listing.second})
        for (auto& word : Fiche::words(*line))
            carried.insert(std::move(word));

    const auto& typed = row.phrase.text;
    CorrectionEdits edits;
    ListingDraft draft;
    for (const auto& [slot, text] : fields) {
        if (!text) continue;
        const bool keywordField = slot == ListingSlot::keywords;
        const auto changed = keywordField ? replacingKeyword(typed, corrected, *text, carried)
                                          : replacing(typed, corrected, *text);
        // Tests for a missing result, not an empty one: a keywords field whose single item is
        // dropped comes back empty and still counts as a change.
        if (!changed) continue;
        if (!edits.slot) edits.slot = slot;
        draft.fields.push_back({slot,
                                *text,
                                *changed,
                                keywordField ? keywordWords(corrected, *text, typed, carried)
                                             : std::vector<std::string>{corrected},
                                {typed}});
    }
    if (draft.fields.empty()) return edits;
    draft.appID = context.appID;
    draft.store = context.app.store;
    draft.language = listing.language;
    const bool onlyKeywords = std::ranges::all_of(
        draft.fields, [](const auto& field) { return field.slot == ListingSlot::keywords; });
    // The keywords have their own reading day. As soon as another field changes too, the draft
    // takes the day of the listing.
    draft.readOn = onlyKeywords ? listing.keywordsReadOn : std::optional(listing.day);
    edits.draft = std::move(draft);
    return edits;
}

} // namespace

// The search counts scalars but the result is in bytes, so the part before the match and the match
// are encoded to measure them. For "yoga" in "é yoga" the scalars {2, 6} become the bytes {3, 7},
// since "é" takes two.
std::optional<std::pair<std::size_t, std::size_t>> wholeWords(std::string_view typed,
                                                              std::string_view text)
{
    const auto textScalars = scalars(text);
    const auto found = wholeWordsIn(scalars(typed), textScalars);
    if (!found) return std::nullopt;
    // Back to byte offsets of the text as re-encoded, which is the text itself when well-formed.
    const auto begin =
        encodedScalars(std::u32string_view(textScalars).substr(0, found->first)).size();
    const auto length =
        encodedScalars(
            std::u32string_view(textScalars).substr(found->first, found->second - found->first))
            .size();
    return std::pair{begin, begin + length};
}

// Replaces the first whole-word match and leaves later ones as they are.
std::optional<std::string> replacing(std::string_view typed, std::string_view corrected,
                                     std::string_view text)
{
    const auto textScalars = scalars(text);
    const auto found = wholeWordsIn(scalars(typed), textScalars);
    if (!found) return std::nullopt;
    auto replacement = scalars(corrected);
    // Keeps the capital of the replaced text: "recipies" corrected to "recipes" turns "Easy
    // Recipies" into "Easy Recipes". Only the first scalar is raised; a lower-case match leaves
    // the correction as given.
    if (found->second > found->first && !replacement.empty() &&
        u_isupper(static_cast<UChar32>(textScalars[found->first])))
        replacement[0] = static_cast<char32_t>(u_toupper(static_cast<UChar32>(replacement[0])));
    std::u32string out = textScalars.substr(0, found->first);
    out += replacement;
    out += textScalars.substr(found->second);
    return encodedScalars(out);
}

// Lists the words of the correction that the listing does not hold yet, without repeats and in
// their own order.
std::vector<std::string> keywordWords(std::string_view corrected, std::string_view field,
                                      std::string_view typed, const std::set<std::string>& carried)
{
    const auto typedKey = normalForm(typed);
    std::set<std::string> known = carried;
    for (const auto item : ListingRules::keywordItems(field)) {
        // The typed item is about to go, so its words must not count as known. Otherwise,
        // correcting "recipies app" to "recipes app" would lose "app".
        if (normalForm(trimmedBlanksAndTabs(item)) == typedKey) continue;
        for (auto& word : Fiche::words(item))
            known.insert(std::move(word));
    }
    std::vector<std::string> words;
    for (auto& word : Fiche::words(corrected)) {
        if (known.contains(word) || std::ranges::find(words, word) != words.end()) continue;
        words.push_back(std::move(word));
    }
    return words;
}

// Swaps the first item equal to the typed text for the new words, separated by commas. With the
// items recipies and dinner, correcting "recipies" to "dinner recipes" gives "recipes,dinner",
// because dinner is already there.
std::optional<std::string> replacingKeyword(std::string_view typed, std::string_view corrected,
                                            std::string_view field,
                                            const std::set<std::string>& carried)
{
    const auto items = ListingRules::keywordItems(field);
    const auto typedKey = normalForm(typed);
    const auto found = std::ranges::find_if(items, [&](std::string_view item) {
        return normalForm(trimmedBlanksAndTabs(item)) == typedKey;
    });
    if (found == items.end()) return std::nullopt;
    const auto words = keywordWords(corrected, field, typed, carried);
    std::string replacement;
    for (std::size_t index = 0; index < words.size(); ++index)
        replacement += (index == 0 ? "" : ",") + words[index];
    std::vector<std::string> kept;
    // Other items are copied as they are, blanks included. When the correction brings no new word
    // the item is left out altogether, so no empty item or double comma remains.
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (item != found)
            kept.emplace_back(*item);
        else if (!replacement.empty())
            kept.push_back(replacement);
    }
    std::string out;
    for (std::size_t index = 0; index < kept.size(); ++index)
        out += (index == 0 ? "" : ",") + kept[index];
    return out;
}

// Walks back day by day from the latest reading while the status stays corrected. If the 19th and
// 18th are corrected and the 17th has no reading, a latest day of the 20th gives the 18th. The
// latest day is not checked here; the caller has already seen its correction.
Day correctedSince(const NextStepsContext& context, std::int64_t phraseID, Day latest)
{
    const Day from = latest.adding(-kLongestRun);
    std::map<Day, ObservationStatus> statuses;
    // When a day has several observations, the last one returned stands for it.
    for (const auto& observation :
         context.db->observations(context.appID, phraseID, from, latest, -1))
        statuses.insert_or_assign(observation.day, observation.status);
    Day answer = latest;
    for (Day day = latest.adding(-1); !(day < from); day = day.adding(-1)) {
        const auto status = statuses.find(day);
        // A day without a reading ends the run just as another status does.
        if (status == statuses.end() ||
            status->second.statusCase() != ObservationStatus::Case::corrected)
            break;
        answer = day;
    }
    return answer;
}

// Needs the database in the context, since correctedSince reads older days from it; the latest
// status comes from the history already loaded.
std::vector<NextStep> storeCorrects(const NextStepsContext& context)
{
    std::set<std::string> trackedKeys;
    for (const auto& row : context.rows)
        trackedKeys.insert(row.phrase.market.country + "|" + normalForm(row.phrase.text));
    const Day yesterday = context.today.adding(-1);

    StepBuilder builder;
    for (const auto& row : context.rows) {
        if (!row.phrase.id) continue;
        const auto phraseID = *row.phrase.id;
        const auto phrase = context.history.finals.find(phraseID);
        if (phrase == context.history.finals.end()) continue;
        // Yesterday is used only when today has no reading. A reading of today without a
        // correction ends the matter, even if yesterday had one.
        auto observation = phrase->second.find(context.today);
        if (observation == phrase->second.end()) observation = phrase->second.find(yesterday);
        if (observation == phrase->second.end()) continue;
        const auto& status = observation->second.status;
        const auto* correction = status.as<ObservationStatus::Corrected>();
        if (!correction || correction->to.empty()) continue;
        if (isBrand(row.phrase.text, context.app)) continue;

        const auto& country = row.phrase.market.country;
        StepFinding finding;
        finding.since = correctedSince(context, phraseID, observation->first);
        // Keys join country and folded text, so a corrected text already tracked in another
        // country can still be proposed here.
        finding.track = !trackedKeys.contains(country + "|" + normalForm(correction->to));
        auto edits = listingEdits(context, row, correction->to);
        // With the corrected text already tracked and nothing to change in the listing, there is
        // no advice left to give.
        if (!finding.track && !edits.draft) continue;

        finding.row = row;
        finding.market = row.phrase.market;
        finding.reading = MarketReading(country, phraseID);
        finding.reading.status = status;
        finding.reading.day = observation->first;
        finding.corrected = correction->to;
        finding.draft = std::move(edits.draft);
        finding.slot = edits.slot;
        addStoreCorrection(builder, context, finding);
    }
    return builder.all();
}

} // namespace tallisk::NextSteps
