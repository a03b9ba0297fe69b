/*
 * Turns a proposal, its facts and its languages into rows that are ready to show. The functions
 * share no state and can be called in any order. `targets` gives each word a numeric score through
 * `scored`, sorts on it and keeps the best; `fields` measures each text against its limit and
 * attaches the words to mark, gathered once by `markedWords`.
 */
#include "Proposals/DraftListingLines.h"

#include "Records/Competition.h"
#include "Strings/AIService.h"
#include "Strings/Listing.h"
#include "Strings/Plan.h"
#include "Strings/TextHelpers.h"
#include "Text/UnicodeText.h"

#include <algorithm>

namespace tallisk::DraftListingLines {

namespace {

// A target with what is needed to rank it. `position` is the word's index in the pack; std::sort
// does not keep the order of equal elements, so the index settles ties.
struct ScoredTarget {
    DraftTarget target;
    std::int64_t score = -1; // -1: no figure at all, below any figure, 0 included
    std::size_t position = 0;
};

// The measured popularity wins, then the estimate inside the word's reading, then the word's own
// estimate. With none of them the score stays -1 and the popularity stays absent.
ScoredTarget scored(const FactWord& word, std::size_t position)
{
    ScoredTarget made;
    made.position = position;
    made.target.id = word.id;
    made.target.keyword = word.text;
    // Sets the score and the shown text together: an estimate of 35 scores 35 and reads "~35". The
    // tilde has no weight in the ranking, so an estimated 40 comes before a measured 35.
    const auto figure = [&made](std::int64_t value, bool estimated) {
        made.score = value;
        made.target.popularity = (estimated ? "~" : "") + std::to_string(value);
    };
    if (word.popularity)
        figure(*word.popularity, false);
    else if (word.reading && word.reading->estimate)
        figure(word.reading->estimate->value, true);
    else if (word.estimate)
        figure(word.estimate->value, true);
    // Independent of the popularity: a word without any figure can still show a difficulty.
    if (word.reading && word.reading->medianReviews)
        made.target.difficulty =
            std::to_string(Competition::difficulty(*word.reading->medianReviews));
    return made;
}

// The lower-case words of the targets: a target phrase marks each of its words.
std::vector<std::string> markedWords(const std::vector<ProposalTarget>& targets)
{
    std::vector<std::string> words;
    for (const ProposalTarget& target : targets) {
        const std::string lower = lowercased(target.word);
        for (const std::string_view run : letterOrNumberRuns(lower)) {
            // Each word is kept once, in the order first met. `run` is a view, so the list stores
            // a copy that does not depend on `lower`, which ends with this iteration.
            if (std::find(words.begin(), words.end(), run) == words.end()) words.emplace_back(run);
        }
    }
    return words;
}

} // namespace

std::vector<DraftListingTab> tabs(const std::vector<ProposalLanguage>& languages,
                                  const std::optional<ProposalLanguage>& selected,
                                  const std::set<std::string>& written)
{
    std::vector<DraftListingTab> tabs;
    tabs.reserve(languages.size());
    for (const ProposalLanguage& language : languages) {
        DraftListingTab tab;
        tab.language = language;
        for (const std::string& code : language.countries) {
            // The separator goes in only once a name is there, so a single country stands alone
            // and none leaves the text empty.
            if (!tab.country.empty()) tab.country += " + ";
            tab.country += Strings::countryName(code);
        }
        tab.code = uppercased(language.locale);
        // Looked up by the locale as it stands, not by the upper-cased `code`, because the set
        // compares case.
        tab.written = written.contains(language.locale);
        tab.selected = selected && *selected == language;
        tabs.push_back(std::move(tab));
    }
    return tabs;
}

std::vector<DraftTarget> targets(const FactsPack& pack, std::size_t limit)
{
    std::vector<ScoredTarget> all;
    all.reserve(pack.words.size());
    for (std::size_t i = 0; i < pack.words.size(); ++i)
        all.push_back(scored(pack.words[i], i));
    // Scores 40, none, 40 and 0 at positions 0 to 3 come out in the order 0, 2, 3, 1: the tie
    // keeps the pack's order, and the word without a figure falls below the zero.
    std::sort(all.begin(), all.end(), [](const ScoredTarget& a, const ScoredTarget& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.position < b.position;
    });
    std::vector<DraftTarget> chosen;
    // The smaller of the two bounds keeps a limit above the number of words from reading past the
    // end.
    for (std::size_t i = 0; i < std::min(limit, all.size()); ++i)
        chosen.push_back(std::move(all[i].target));
    return chosen;
}

std::vector<DraftField> fields(const Proposal& proposal)
{
    const std::vector<std::string> marked = markedWords(proposal.targets);
    std::vector<DraftField> fields;
    for (const ListingSlot slot : slots(proposal.store)) {
        DraftField field;
        field.id = std::string(rawValue(slot));
        field.label = std::string(Strings::Listing::label(slot));
        field.text = std::string(proposal.text[slot]);
        field.count = static_cast<std::int64_t>(characterCount(field.text));
        field.limit = limit(slot);
        field.countText = std::to_string(field.count) + "/" + std::to_string(field.limit);
        field.marked = marked;
        fields.push_back(std::move(field));
    }
    // Tests presence, not content: a description that is there but empty still gets its field.
    if (proposal.longDescription) {
        DraftField field;
        field.id = "description";
        field.label = std::string(Strings::Plan::description());
        field.text = *proposal.longDescription;
        field.count = static_cast<std::int64_t>(characterCount(field.text));
        field.limit = kDescriptionLimit;
        field.countText = Strings::grouped(field.count) + "/" + Strings::grouped(field.limit);
        field.marked = marked;
        field.isDescription = true;
        fields.push_back(std::move(field));
    }
    return fields;
}

std::string footnote(const std::optional<AIQuota>& quota, const TrackedApp& app)
{
    std::string note;
    if (quota) note = Strings::AIService::left(*quota);
    if (app.isDraft()) {
        // The quota line is written to stand alone, without a full stop: a sentence follows it
        // here.
        if (!note.empty()) note += ". ";
        note += Strings::Plan::prepareLater(app.store);
    }
    return note;
}

} // namespace tallisk::DraftListingLines
