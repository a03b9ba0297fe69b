/*
 * Joins the kept app ideas with the measured phrases of a niche reading, and words the lines
 * around them. rows indexes the phrases by term and has chipOf turn each idea's searches into
 * chips, while byline and cost choose their sentence from the quota and from how the ideas or the
 * build came about.
 */
#include "Pages/Niche/NicheIdeaRows.h"

#include "Records/Competition.h"
#include "Records/Day.h"
#include "Strings/AIService.h"
#include "Strings/NicheScreen.h"
#include "Strings/TextHelpers.h"

#include <map>

namespace tallisk::NicheIdeaRows {

namespace {

Chip chipOf(const std::string& term, const NicheFinder::Phrase* phrase)
{
    // The label starts as the bare term and stays so unless both figures are known.
    Chip chip{term, std::nullopt, std::nullopt, term};
    if (phrase == nullptr) return chip;
    const std::optional<int> popularity = phrase->popularity;
    std::optional<int> difficulty;
    // Difficulty is derived from the median rating count, so a phrase with facts but no median has
    // none.
    if (phrase->facts && phrase->facts->medianRatings)
        difficulty = Competition::difficulty(*phrase->facts->medianRatings);
    if (popularity) chip.popularity = std::to_string(*popularity);
    if (difficulty) chip.difficulty = std::to_string(*difficulty);
    if (popularity && difficulty)
        chip.label = Strings::NicheScreen::chipLabel(term, *popularity, *difficulty);
    return chip;
}

} // namespace

std::vector<Row> rows(const std::optional<NicheIdeas::Kept>& ideas,
                      const std::vector<NicheFinder::Phrase>& phrases)
{
    if (!ideas) return {};
    // Holds pointers into phrases, which is enough because the map does not outlive the call.
    // emplace keeps an existing entry, so a later phrase with the same term is ignored.
    std::map<std::string, const NicheFinder::Phrase*, std::less<>> byTerm;
    for (const NicheFinder::Phrase& phrase : phrases)
        byTerm.emplace(phrase.term, &phrase);

    std::vector<Row> result;
    result.reserve(ideas->ideas.size());
    for (const NicheIdeas::Idea& idea : ideas->ideas) {
        Row row;
        // Read before the row is added, so the first idea gets 0 and the second 1.
        row.id = int(result.size());
        row.title = idea.title;
        row.why = idea.why;
        row.phrases = idea.phrases;
        for (const std::string& term : idea.phrases) {
            const auto found = byTerm.find(term);
            // A search that was not measured still gets a chip, with its term and no figures.
            row.chips.push_back(chipOf(term, found == byTerm.end() ? nullptr : found->second));
        }
        row.label = Strings::NicheScreen::ideaLabel(idea.title, Strings::list(idea.phrases));
        result.push_back(std::move(row));
    }
    return result;
}

std::string byline(const NicheIdeas::Kept& ideas, bool fresh, const std::optional<AIQuota>& quota,
                   const Calendar& calendar)
{
    // The quota is mentioned only for fresh ideas; kept ones show the day they were asked for, in
    // the given calendar.
    if (fresh) {
        std::string text(Strings::NicheScreen::writtenNow());
        if (quota) {
            text += " ";
            text += Strings::AIService::left(*quota, calendar);
        }
        return text;
    }
    return Strings::NicheScreen::writtenOn(Strings::dayName(Day::of(ideas.askedAt, calendar)));
}

std::string cost(const std::optional<AIQuota>& quota, BuildKind build, const Calendar& calendar)
{
    // The owner build is settled first, so a quota passed along with it has no effect on the text.
    if (build == BuildKind::owner) return std::string(Strings::NicheScreen::usesOneCall());
    if (!quota) return std::string(Strings::NicheScreen::usesOneProposal());
    return Strings::NicheScreen::usesOne(*quota, calendar);
}

} // namespace tallisk::NicheIdeaRows
