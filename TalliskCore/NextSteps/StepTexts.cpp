/*
 * Builds the display text of a step from its kind and whichever optional parts it holds. The
 * legend and the title each pick one wording by kind, while evidence passes one vector through the
 * helper of that kind, so the order of the calls is the order in which the lines are read. The
 * three kinds that advise a placement also explain the words already present and show how the
 * drafted listings would read. A helper whose part is missing adds nothing, so a partly filled
 * step still gives text.
 */
#include "NextSteps/NextStep.h"

#include "ReadModels/Fiche.h"
#include "Strings/BetterKeywords.h"
#include "Strings/Listing.h"
#include "Strings/LocalWords.h"
#include "Strings/Onboarding.h"
#include "Strings/Quoted.h"
#include "Strings/Steps.h"
#include "Strings/TextHelpers.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <cmath>
#include <set>

// The words of a step: its legend, title and evidence. Pure functions of the step and the
// interface language of the moment.
namespace tallisk {

namespace {

namespace Steps = Strings::Steps;
using Kind = NextStep::Kind;
using PlacementCase = NextStep::Placement::Case;

// Rivals beyond this number are counted instead of named: with five rivals, aheadLines names three
// and adds that there are two others.
constexpr std::size_t kNamedRivals = 3;
// Applies in wordLines both to the apps that use the word and to the keywords it was seen on.
constexpr std::size_t kNamedUsers = 3;

// The legend and the title both ask this, so they agree on whether a change had a good side. It is
// false without a verdict.
bool hasHelped(const NextStep& step)
{
    return step.verdict && !step.verdict->helped.empty();
}

std::string quotedList(const std::vector<std::string>& words)
{
    std::vector<std::string> quoted;
    for (const auto& word : words)
        quoted.push_back(Strings::quoted(word));
    return Strings::list(quoted);
}

// The separator goes between items only, so an empty list gives an empty text and a single item
// comes back unchanged.
std::string stepJoined(const std::vector<std::string>& items, std::string_view separator)
{
    std::string out;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index > 0) out += separator;
        out += items[index];
    }
    return out;
}

std::vector<std::string> oneCountry(const std::string& country)
{
    return {country};
}

// Picks the title from how the placement relates to the phrase. For "sleep timer", the words
// {"sleep timer"} give the put wording in whichever slot; {"timer"} gives the add-each wording in
// the keywords slot and the add wording in another slot. Without a placement the advice is to see
// who passed.
std::string placementTitle(const NextStep& step, const std::string& word)
{
    if (!step.placement) return Steps::seeWhoPassed(word);
    const auto& placement = *step.placement;
    if (placement.placementCase == PlacementCase::move) return Steps::move(word);
    // True only for a single entry equal to the phrase, case included. {"sleep", "timer"} is not
    // exact, although joining it gives the same text.
    const bool exactly = placement.words == std::vector<std::string>{word};
    if (placement.slot == ListingSlot::keywords && !exactly) return Steps::addEach(placement.words);
    if (exactly) return Steps::put(word, placement.slot);
    return Steps::add(stepJoined(placement.words, " "), placement.slot);
}

// Appends the change, the hurt keywords, the helped ones, the count of unchanged ones and last the
// method. These lines carry neither country nor week, since the change line names its country in
// the text.
void verdictLines(const NextStep& step, std::vector<StepLine>& lines)
{
    if (!step.verdict) return;
    const auto& verdict = *step.verdict;
    const auto changed = Strings::shortDay(verdict.changedOn);
    const auto country = Strings::countryName(verdict.country);
    // For this field the line gives just the day and the country. For the others it also quotes
    // the values after and before, with an empty text where one is missing.
    if (verdict.field == ListingField::descriptionHash)
        lines.emplace_back(std::vector<std::string>{}, std::nullopt,
                           Steps::changeOfDescription(changed, country));
    else
        lines.emplace_back(std::vector<std::string>{}, std::nullopt,
                           Steps::changeOf(changed, country, verdict.after.value_or(""),
                                           verdict.before.value_or("")));
    // Each keyword is summed up by the mean of its ranks before and after the change.
    for (const auto& keyword : verdict.hurt)
        lines.emplace_back(std::vector<std::string>{}, std::nullopt,
                           Steps::hurt(keyword.phrase, NextStep::mean(keyword.before),
                                       NextStep::mean(keyword.after)));
    for (const auto& keyword : verdict.helped)
        lines.emplace_back(std::vector<std::string>{}, std::nullopt,
                           Steps::helped(keyword.phrase, NextStep::mean(keyword.before),
                                         NextStep::mean(keyword.after)));
    if (verdict.same > 0)
        lines.emplace_back(std::vector<std::string>{}, std::nullopt, Steps::same(verdict.same));
    lines.emplace_back(std::vector<std::string>{}, std::nullopt,
                       Steps::method(Strings::shortDay(verdict.verdictOn)));
}

// Entering the top ten is tested first, so it wins even when the earlier rank is known. A mover
// without an earlier rank is described as coming from beyond the cap, the depth the search was
// read to.
std::string moverText(const Mover& mover, std::int64_t cap)
{
    if (mover.enteredTop10) return Steps::enteredTop10(mover.name, Strings::ordinal(mover.to));
    if (!mover.from) return Steps::movedFromBeyond(mover.name, cap, Strings::ordinal(mover.to));
    return Steps::moved(mover.name, Strings::ordinal(*mover.from), Strings::ordinal(mover.to));
}

// Adds two lines for each market that has both weeks: the fall itself, then who is ahead now.
void lostLines(const NextStep& step, std::vector<StepLine>& lines)
{
    for (const auto& market : step.markets) {
        // Both medians are needed to state a loss, and the days must not be empty because their
        // first and last are read below.
        if (!market.week || !market.weekBefore || market.week->days.empty()) continue;
        const auto& now = *market.week;
        const auto first = Strings::shortDay(now.days.front());
        const auto last = Strings::shortDay(now.days.back());
        const auto before = Steps::middle(market.weekBefore->median);
        // A week of absence has no median worth quoting, so its line gives the cap instead.
        // Otherwise the loss is the new median minus the old, positive when the app fell: from 9
        // to 12.5 is 3.5, which llround turns into 4.
        const auto text =
            now.isAbsent() ? Steps::lostAbsent(now.cap, first, last, before)
                           : Steps::lost(Steps::middle(now.median), first, last, before,
                                         static_cast<std::int64_t>(
                                             std::llround(now.median - market.weekBefore->median)));
        lines.emplace_back(oneCountry(market.country), now, text);
        std::vector<std::string> movers;
        for (const auto& mover : market.movers)
            movers.push_back(moverText(mover, now.cap));
        // This line is added even when nobody moved, with its own wording, so the reader is not
        // left without an explanation of the fall.
        lines.emplace_back(oneCountry(market.country), std::nullopt,
                           movers.empty() ? std::string(Steps::noMover())
                                          : Steps::aheadNow(Strings::list(movers)));
    }
}

// Gives the median of the week in each market and, when known, who held tenth place. The day
// passed in lets the text treat a reading of today differently from an older one.
void nearLines(const NextStep& step, Day today, std::vector<StepLine>& lines)
{
    for (const auto& market : step.markets) {
        if (!market.week) continue;
        auto text = Steps::middleRank(Steps::middle(market.week->median));
        if (market.tenth) {
            const auto& tenth = *market.tenth;
            const std::string who = tenth.isYou ? std::string(Steps::yourApp()) : tenth.name;
            text += " ";
            text +=
                Steps::tenth(Steps::when(Strings::shortDay(tenth.day), tenth.day == today), who);
        }
        lines.emplace_back(oneCountry(market.country), market.week, text);
    }
}

// Writes one line per market from its rivals, in the order they are stored. Nothing is sorted
// here, so that order decides who is named.
void aheadLines(const NextStep& step, Day today, std::vector<StepLine>& lines)
{
    for (const auto& market : step.markets) {
        // The first rival is read by index below, so a market without rivals has to be left out
        // here.
        if (!market.day || market.rivals.empty()) continue;
        std::vector<std::string> items;
        const auto& rivals = market.rivals;
        items.push_back(Steps::rivalFirst(rivals[0].name, Strings::ordinal(rivals[0].rank)));
        // Starts at 1 because the first rival has its own wording. With two rivals the loop ends
        // at the size of the list, with five at kNamedRivals.
        for (std::size_t index = 1; index < rivals.size() && index < kNamedRivals; ++index)
            items.push_back(
                Steps::rivalNext(rivals[index].name, Strings::ordinal(rivals[index].rank)));
        if (rivals.size() > kNamedRivals)
            items.push_back(
                Steps::othersYouFollow(static_cast<std::int64_t>(rivals.size() - kNamedRivals)));
        // The store's usual search depth is the fallback. A reading that found the app unranked
        // carries the depth it really reached, and that one is quoted.
        std::int64_t cap = searchCap(step.app.store);
        if (market.status)
            if (const auto* notRanked = market.status->as<ObservationStatus::NotRanked>())
                cap = notRanked->cap;
        const auto when = Steps::whenAtHead(Strings::shortDay(*market.day), *market.day == today);
        lines.emplace_back(oneCountry(market.country), std::nullopt,
                           Steps::rivals(when, Strings::list(items), cap));
    }
}

// Adds a line for each sort of waste that was found, then what was kept. The last line, with the
// day the keywords were read, is added whenever there is a reading, even if nothing was wasted.
void wastedLines(const NextStep& step, std::vector<StepLine>& lines)
{
    if (!step.wasted) return;
    const auto& wasted = *step.wasted;
    const auto add = [&](std::string text) {
        lines.emplace_back(std::vector<std::string>{}, std::nullopt, std::move(text));
    };
    const auto count = [](const auto& list) { return static_cast<std::int64_t>(list.size()); };
    if (!wasted.inName.empty()) add(Steps::inName(quotedList(wasted.inName), count(wasted.inName)));
    if (!wasted.inSubtitle.empty())
        add(Steps::inSubtitle(quotedList(wasted.inSubtitle), count(wasted.inSubtitle)));
    if (!wasted.inNameAndSubtitle.empty())
        add(Steps::inNameAndSubtitle(quotedList(wasted.inNameAndSubtitle),
                                     count(wasted.inNameAndSubtitle)));
    if (!wasted.duplicates.empty())
        add(Steps::twice(quotedList(wasted.duplicates), count(wasted.duplicates)));
    for (const auto& plural : wasted.plurals)
        add(Steps::plural(plural.plural, plural.singular));
    if (wasted.spaces > 0) add(Steps::spaces(wasted.spaces));
    if (wasted.commas > 0) add(Steps::commas(wasted.commas));
    if (!wasted.kept.empty()) add(Steps::kept(quotedList(wasted.kept), count(wasted.kept)));
    add(Steps::readInConnect(Strings::shortDay(wasted.readOn)));
}

// States the correction once for all the step's countries, then adds the app's standing in each
// market whose status is a correction, and ends with the slot that holds the typed text, if one
// does.
void correctionLines(const NextStep& step, std::vector<StepLine>& lines)
{
    if (!step.correction) return;
    const auto& correction = *step.correction;
    std::vector<std::string> names;
    for (const auto& country : step.countries)
        names.push_back(Strings::countryName(country));
    lines.emplace_back(std::vector<std::string>{}, std::nullopt,
                       Steps::corrected(Strings::shortDay(correction.since), correction.corrected,
                                        correction.typed, stepJoined(names, ", ")));
    for (const auto& market : step.markets) {
        if (!market.status) continue;
        const auto* corrected = market.status->as<ObservationStatus::Corrected>();
        if (!corrected) continue;
        // A correction without a rank means that the app was not found in the results for the
        // corrected text, so it gets the absent wording.
        lines.emplace_back(oneCountry(market.country), std::nullopt,
                           corrected->rank
                               ? Steps::correctedRank(Strings::ordinal(*corrected->rank))
                               : std::string(Steps::correctedAbsent()));
    }
    if (correction.inListing)
        lines.emplace_back(std::vector<std::string>{}, std::nullopt,
                           Steps::typedIn(correction.typed, Steps::inYour(*correction.inListing)));
}

// The count must not exceed the number of items, or the range would run past the end. Both callers
// compare the size with kNamedUsers first.
std::string firstOf(const std::vector<std::string>& items, std::size_t count)
{
    return stepJoined(std::vector<std::string>(items.begin(), items.begin() + count), ", ");
}

// Adds one line on the apps and one on the keywords. Five apps become three names and "2 more",
// while three apps are listed in full; the keywords follow the same limit.
void wordLines(const NextStep& step, std::vector<StepLine>& lines)
{
    if (!step.usage) return;
    const auto& usage = *step.usage;
    const auto apps = static_cast<std::int64_t>(usage.apps.size());
    const auto names =
        usage.apps.size() <= kNamedUsers
            ? Strings::list(usage.apps)
            : Steps::andMore(firstOf(usage.apps, kNamedUsers), apps - std::int64_t{kNamedUsers});
    lines.emplace_back(std::vector<std::string>{}, std::nullopt,
                       Steps::usedBy(apps, names, usage.namesOnly));
    std::vector<std::string> keywords;
    for (const auto& keyword : usage.keywords)
        keywords.push_back(Strings::quoted(keyword));
    const auto shown =
        keywords.size() <= kNamedUsers
            ? Strings::list(keywords)
            : Steps::moreKeywords(firstOf(keywords, kNamedUsers),
                                  static_cast<std::int64_t>(keywords.size() - kNamedUsers));
    lines.emplace_back(std::vector<std::string>{}, std::nullopt, Steps::seenOn(shown));
}

// Explains why a placement adds fewer words than the phrase has. If "sleep timer" splits into
// sleep and timer and the placement adds {"timer"}, the line says that sleep is already present.
// It returns nothing when the whole phrase is being put in.
std::vector<StepLine> partly(const NextStep& step)
{
    if (!step.word || !step.placement || step.placement->placementCase != PlacementCase::put)
        return {};
    if (step.placement->words == std::vector<std::string>{*step.word}) return {};
    // The placement's entries are split by the same function as the phrase, so an entry of several
    // words is compared word by word.
    std::set<std::string> adding;
    for (const auto& word : step.placement->words)
        for (auto& piece : Fiche::words(word))
            adding.insert(std::move(piece));
    std::vector<std::string> present;
    // Walks the phrase and not the set, so the words are quoted in the order of the phrase.
    for (auto& word : Fiche::words(*step.word))
        if (!adding.contains(word)) present.push_back(std::move(word));
    if (present.empty()) return {};
    return {StepLine(std::vector<std::string>{}, std::nullopt,
                     Steps::partly(*step.word, quotedList(present)))};
}

// Shows how the name, and the second line if there is one, would read in each drafted language.
// Drafts without a shown name are passed over.
std::vector<StepLine> shownListings(const NextStep& step)
{
    if (!step.placement) return {};
    std::vector<StepLine> lines;
    for (const auto& draft : step.drafts) {
        if (!draft.shownName || draft.shownName->empty()) continue;
        const bool withSecond = draft.shownSecond && !draft.shownSecond->empty();
        lines.emplace_back(oneCountry(draft.language.country), std::nullopt,
                           withSecond
                               ? Steps::nameAndSubtitleRead(*draft.shownName, *draft.shownSecond)
                               : Steps::nameReads(*draft.shownName));
    }
    // Countries whose listings would read the same share one line after this.
    return merged(lines);
}

// The second vector is taken by value, so its lines can be moved out without touching a list the
// caller still holds.
void appendAll(std::vector<StepLine>& lines, std::vector<StepLine> more)
{
    std::move(more.begin(), more.end(), std::back_inserter(lines));
}

} // namespace

// The switch has no default, which lets a compiler warn when a new kind is not handled. The empty
// text at the end covers a value outside the enumeration.
std::string NextStep::legend() const
{
    switch (kind) {
    case Kind::undoChange:
        return std::string(hasHelped(*this) ? Steps::mixedLegend() : Steps::undoLegend());
    case Kind::verdict:
        return std::string(hasHelped(*this) ? Steps::helpedLegend() : Steps::noEffectLegend());
    case Kind::lostGround:
        return std::string(Steps::lostLegend());
    case Kind::localWords:
        return std::string(Strings::LocalWords::legend());
    case Kind::nearTop10:
        return std::string(Steps::nearLegend());
    case Kind::competitorsAhead:
        return std::string(Steps::aheadLegend());
    case Kind::wastedCharacters:
        return std::string(Steps::wastedLegend());
    case Kind::storeCorrects:
        return std::string(Steps::correctedLegend());
    case Kind::competitorWord:
        return std::string(Steps::wordLegend());
    case Kind::betterKeyword:
        return std::string(Strings::BetterKeywords::legend());
    }
    return {};
}

// The title depends on the optional part that belongs to the kind. Without a verdict, the two
// verdict kinds give an empty title; a step without a word passes an empty one to the wording.
std::string NextStep::title() const
{
    const auto w = word.value_or(std::string());
    switch (kind) {
    case Kind::undoChange: {
        if (!verdict) return {};
        // A change that helped some keywords and hurt others leaves the choice open and names the
        // new field. One that helped none is to be put back, so the old field is named.
        if (hasHelped(*this)) return Steps::keepOrUndo(Steps::newField(verdict->field, app.store));
        return Steps::putBack(Steps::oldField(verdict->field, app.store));
    }
    case Kind::verdict:
        if (!verdict) return {};
        if (!hasHelped(*this)) return std::string(Steps::noEffect(verdict->field, app.store));
        return Steps::keep(Steps::newField(verdict->field, app.store));
    case Kind::localWords:
        return localWordsTitle();
    case Kind::wastedCharacters:
        return Steps::free(wasted ? wasted->freed : 0);
    case Kind::storeCorrects:
        if (!correction) return w;
        // A draft means the listing text can be changed, so the title says to write the corrected
        // form. Without one the advice is to track it, which fits storeCorrects: it passes on no
        // finding that has neither a draft nor something to track.
        if (!drafts.empty()) return Steps::writeInstead(correction->corrected, correction->typed);
        return Steps::trackTheStoresWord(correction->corrected);
    case Kind::competitorWord:
        return Steps::findOut(w);
    case Kind::betterKeyword:
        return Strings::BetterKeywords::title(w);
    case Kind::lostGround:
    case Kind::nearTop10:
    case Kind::competitorsAhead:
        return placementTitle(*this, w);
    }
    return {};
}

// The kind's own lines come first, then for placements the words already present, then the
// listings as they would read.
std::vector<StepLine> NextStep::evidence(Day today) const
{
    std::vector<StepLine> lines;
    switch (kind) {
    case Kind::undoChange:
    case Kind::verdict:
        verdictLines(*this, lines);
        break;
    case Kind::lostGround:
        lostLines(*this, lines);
        appendAll(lines, partly(*this));
        appendAll(lines, shownListings(*this));
        break;
    case Kind::nearTop10:
        nearLines(*this, today, lines);
        appendAll(lines, partly(*this));
        appendAll(lines, shownListings(*this));
        break;
    case Kind::competitorsAhead:
        aheadLines(*this, today, lines);
        appendAll(lines, partly(*this));
        appendAll(lines, shownListings(*this));
        break;
    case Kind::wastedCharacters:
        wastedLines(*this, lines);
        break;
    case Kind::storeCorrects:
        correctionLines(*this, lines);
        break;
    case Kind::competitorWord:
        wordLines(*this, lines);
        break;
    case Kind::betterKeyword:
        appendAll(lines, betterKeywordEvidence());
        break;
    case Kind::localWords:
        appendAll(lines, localWordsEvidence());
        break;
    }
    // Comes after the switch so that it closes the evidence of any kind. A popularity of 0 is
    // still shown, since the test is for presence.
    if (popularity)
        lines.emplace_back(std::vector<std::string>{}, std::nullopt,
                           Steps::popularity(*popularity));
    return lines;
}

// Joins lines with the same text into the first of them and collects their countries: A for fr, B
// for de and A for be become A for fr and be, then B for de. The order of first appearance is
// kept.
std::vector<StepLine> merged(const std::vector<StepLine>& lines)
{
    std::vector<StepLine> out;
    for (const auto& line : lines) {
        // A line with a week belongs to the figures of its own country, so it is kept apart even
        // when its text matches another.
        if (line.week || out.empty()) {
            out.push_back(line);
            continue;
        }
        // Kept lines with a week are passed over too; otherwise a country could be attached to
        // another country's figures.
        const auto same = std::ranges::find_if(
            out, [&](const StepLine& kept) { return !kept.week && kept.text == line.text; });
        if (same == out.end()) {
            out.push_back(line);
            continue;
        }
        for (const auto& country : line.countries)
            if (std::ranges::find(same->countries, country) == same->countries.end())
                same->countries.push_back(country);
    }
    return out;
}

// The wording follows the number of words. From three on, the first is quoted and the rest are
// counted: four words give the first one and 3.
std::string NextStep::localWordsTitle() const
{
    namespace Local = Strings::LocalWords;
    // A named empty list lets the reference below bind to a lasting object in both cases, without
    // copying the words.
    const auto none = std::vector<LocalWordsReading::Word>{};
    const auto& words = localWords ? localWords->words : none;
    switch (words.size()) {
    case 0:
        return std::string(Local::legend());
    case 1:
        // A single word has two wordings, one for a step with exactly one country and one for the
        // rest.
        return countries.size() == 1 ? Local::useWord(Strings::quoted(words[0].text))
                                     : Local::useWords(Strings::quoted(words[0].text));
    case 2:
        return Local::useTwo(Strings::quoted(words[0].text), Strings::quoted(words[1].text));
    default:
        return Local::useMany(Strings::quoted(words[0].text),
                              static_cast<std::int64_t>(words.size()) - 1);
    }
}

// Gives one line per word, with the countries of that word and not those of the whole step.
std::vector<StepLine> NextStep::localWordsEvidence() const
{
    namespace Local = Strings::LocalWords;
    std::vector<StepLine> lines;
    if (!localWords) return lines;
    for (const auto& word : localWords->words) {
        const auto keyword = Strings::quoted(word.text);
        std::string text;
        // Foreign is tested first, so it wins even when source languages are known. Otherwise the
        // first source language is named, and a word with no known source gets the general
        // wording.
        if (word.foreign)
            text = Local::foreignLine(keyword);
        else if (!word.from.empty())
            text = Local::copiedLine(keyword, Strings::Onboarding::languageName(word.from.front()));
        else
            text = Local::copiedSomewhere(keyword);
        lines.emplace_back(word.countries, std::nullopt, std::move(text));
    }
    return lines;
}

} // namespace tallisk
