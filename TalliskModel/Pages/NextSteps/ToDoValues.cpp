#include "Pages/NextSteps/ToDoPage.h"

#include "Strings/LocalWords.h"
#include "Strings/Proposer.h"
#include "Strings/Quoted.h"
#include "Strings/Status.h"
#include "Strings/Steps.h"
#include "Strings/TextHelpers.h"
#include "Strings/ToDo.h"
#include "Text/ASCIIText.h"

#include <utility>

namespace tallisk {

namespace {

// "FR, BE": the codes as a sentence names them.
// The figure part of a meter, shared by popularity and difficulty: the value against the middle of
// the app's own keywords, and the sentence spoken for the whole.
void fill(ToDoMeter& meter, std::int64_t value, std::optional<double> middle)
{
    // The legend and the qualifier must be set before this call, because the spoken sentence is
    // built from them.
    meter.value = value;
    meter.valueText = std::to_string(value);
    meter.reference = middle;
    // Without a middle the meter still shows its value, with a note in place of the reference
    // text.
    if (middle)
        meter.referenceText = Strings::ToDo::yours(NextStep::whole(*middle));
    else
        meter.note = std::string(Strings::ToDo::tooFewOfYours());
    // An estimated 42 is spoken as the qualifier, a comma and 42; a measured one as 42 alone.
    std::string spoken =
        meter.qualifier ? *meter.qualifier + ", " + *meter.valueText : *meter.valueText;
    meter.accessibility = Strings::ToDo::meterSpoken(meter.legend, spoken);
    // The middle is spoken as a second sentence, with the same whole figure that the reference
    // text shows.
    if (middle) {
        meter.accessibility += " ";
        meter.accessibility += Strings::ToDo::middleSpoken(NextStep::whole(*middle));
    }
}

// The legend depends on the day of the search: a search made on the page's day gets the wording
// for today, an older one names its short date.
ToDoRank rankOf(const BetterKeywordReading::Market& market, Day today)
{
    ToDoRank rank;
    rank.legend = market.searchedOn == today
                      ? std::string(Strings::ToDo::rankToday())
                      : Strings::ToDo::rankOn(Strings::shortDay(market.searchedOn));
    rank.rank = market.rank;
    if (market.rank) {
        rank.text = Strings::ordinal(*market.rank);
        rank.note = std::string(Strings::ToDo::withoutTracking());
    } else {
        // Being unranked only says something together with how far the search looked, so the note
        // is given the market's depth.
        rank.text = std::string(Strings::ToDo::notRanked());
        rank.note = Strings::Status::notRanked(market.depth);
    }
    return rank;
}

struct KindLook {
    ToDoGlyph glyph;
    Hue hue;
};

KindLook lookOf(const NextStep& step)
{
    using Kind = NextStep::Kind;
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added kind that has no look yet.
    switch (step.kind) {
    case Kind::undoChange:
        return {ToDoGlyph::arrowCounterClockwise, Hue::loss};
    case Kind::lostGround:
        return {ToDoGlyph::trendDown, Hue::loss};
    case Kind::localWords:
        return {ToDoGlyph::translate, Hue::graphite};
    case Kind::nearTop10:
        return {ToDoGlyph::target, Hue::graphite};
    case Kind::competitorsAhead:
        return {ToDoGlyph::ranking, Hue::graphite};
    case Kind::wastedCharacters:
        return {ToDoGlyph::textAa, Hue::graphite};
    case Kind::storeCorrects:
        return {ToDoGlyph::swap, Hue::amber};
    case Kind::competitorWord:
        return {ToDoGlyph::magnifyingGlassPlus, Hue::graphite};
    case Kind::betterKeyword:
        return {ToDoGlyph::lightbulb, Hue::graphite};
    // The verdict leaves the switch because its colour depends on the step's content and not on
    // its kind alone.
    case Kind::verdict:
        break;
    }
    // Gain needs a verdict that lists at least one thing that helped; a missing verdict or an
    // empty list stays graphite.
    const bool helped = step.verdict && !step.verdict->helped.empty();
    return {ToDoGlyph::sealCheck, helped ? Hue::gain : Hue::graphite};
}

} // namespace

std::string upperCountries(const std::vector<std::string>& countries)
{
    std::string joined;
    for (const auto& country : countries) {
        // The separator goes in front of every code but the first, so fr and be give "FR, BE" and
        // an empty list gives an empty text.
        if (!joined.empty()) joined += ", ";
        joined += uppercasedASCII(country);
    }
    return joined;
}

ToDoMeter ToDoMeter::popularity(const BetterKeywordReading::Market& market, Store store)
{
    ToDoMeter meter;
    meter.legend = std::string(Strings::ToDo::popularity());
    if (market.estimated) {
        meter.qualifier = std::string(Strings::ToDo::estimated());
        meter.qualifierHelp = std::string(Strings::ToDo::estimatedHelp(store));
    }
    // The early return leaves value, reference and note unset, but an estimated market keeps its
    // qualifier and help.
    if (!market.popularity) {
        meter.accessibility = Strings::ToDo::meterSpoken(meter.legend, "");
        return meter;
    }
    fill(meter, *market.popularity, market.yourPopularity);
    return meter;
}

ToDoMeter ToDoMeter::difficulty(const BetterKeywordReading::Market& market, Store store)
{
    ToDoMeter meter;
    meter.legend = std::string(Strings::ToDo::difficulty());
    // Here the reason for the gap is both shown and spoken, and it depends on the store: Google
    // Play gets the sentence about missing review counts, other stores the one about too few.
    if (!market.difficulty) {
        meter.absent =
            std::string(store == Store::googlePlay ? Strings::ToDo::noReviewCounts()
                                                   : Strings::ToDo::tooFewReviewCounts());
        meter.accessibility = Strings::ToDo::meterSpoken(meter.legend, *meter.absent);
        return meter;
    }
    fill(meter, *market.difficulty, market.yourDifficulty);
    return meter;
}

std::optional<ToDoBetterCard> ToDoBetterCard::make(const NextStep& step,
                                                   const std::optional<std::string>& chosen,
                                                   bool tracked, Day today)
{
    // A card cannot be drawn without a market to show, so both checks come before any field is
    // filled.
    if (!step.better) return std::nullopt;
    const auto lead = step.better->lead();
    if (!lead) return std::nullopt;
    // Starts from the lead and is replaced only on an exact match of the country code. A pick that
    // is no longer among the markets therefore falls back to the lead.
    BetterKeywordReading::Market shown = *lead;
    if (chosen) {
        for (const auto& market : step.better->markets) {
            if (market.country == *chosen) {
                shown = market;
                break;
            }
        }
    }

    const std::string word = step.word.value_or("");
    ToDoBetterCard card;
    card.id = step.id;
    card.step = step;
    card.phrase = Strings::quoted(word);
    for (const auto& market : step.better->markets) {
        // The help is made from the name before the name is moved into the chip, so these steps
        // must keep their order.
        auto name = Strings::countryName(market.country);
        auto help = Strings::ToDo::countryHelp(name);
        // The mark compares with the market really shown, not with the pick, so after a fallback
        // the lead's chip is the chosen one.
        card.countries.push_back(
            {market.country, std::move(name), market.country == shown.country, std::move(help)});
    }
    const Store store = step.app.store;
    card.shown = {shown.country, ToDoMeter::popularity(shown, store),
                  ToDoMeter::difficulty(shown, store), rankOf(shown, today),
                  NextStep::whyBetter(shown)};
    card.tracked = tracked;
    card.track = {std::string(Strings::Steps::track()),
                  Strings::Steps::trackHelp(word, upperCountries(step.countries)), true};
    card.trackedTitle = std::string(Strings::Steps::tracked());
    card.notNow = {std::string(Strings::ToDo::notNow()), std::string(Strings::Steps::dismissHelp()),
                   true};
    return card;
}

std::string ToDoChangeRow::summaryOf(const NextStep& step, const std::vector<StepLine>& evidence)
{
    if (evidence.empty()) return {};
    const StepLine& first = evidence.front();
    // Countries are left out when the step has at most one or the line names none, as they would
    // tell the lines apart from nothing.
    if (step.countries.size() <= 1 || first.countries.empty()) return first.text;
    std::string countries;
    // Up to two countries are written as names, and more as codes to keep the line short. With fr,
    // be and ch the summary starts "FR, BE, CH · ".
    if (first.countries.size() <= 2) {
        std::vector<std::string> names;
        for (const auto& code : first.countries)
            names.push_back(Strings::countryName(code));
        countries = Strings::list(names);
    } else {
        countries = upperCountries(first.countries);
    }
    return countries + " · " + first.text;
}

ToDoChangeRow ToDoChangeRow::make(const NextStep& step, Day today, bool expanded, bool tracked,
                                  bool working)
{
    ToDoChangeRow row;
    // Not const, because the list is moved into the row further down.
    auto evidence = step.evidence(today);
    const auto look = lookOf(step);
    row.id = step.id;
    row.step = step;
    row.glyph = look.glyph;
    row.hue = look.hue;
    // Amber icons take the darker amber for their legend, which sits on paper as small text.
    row.legendHue = look.hue == Hue::amber ? Hue::amberInk : look.hue;
    row.legend = step.legend();
    row.countries = step.countries;
    row.title = step.title();
    // Must come before the evidence is moved into the row, or the summary would be made from an
    // emptied list.
    row.summary = summaryOf(step, evidence);
    row.expanded = expanded;
    if (!step.drafts.empty()) {
        row.prepare = ToDoAction{std::string(Strings::Proposer::prepare()),
                                 std::string(Strings::Steps::prepareHelp()), true};
    }
    row.evidenceLegend = std::string(Strings::Steps::evidenceLegend());
    row.evidence = std::move(evidence);
    row.editLegend = std::string(Strings::Steps::editLegend());
    row.edit = step.edit();

    // The order of the checks makes tracked win over working, so a step whose write has landed
    // shows as done even while it is still marked as running.
    if (!step.track.empty()) {
        if (tracked)
            row.track = ToDoTrack::doneAs(std::string(Strings::Steps::tracked()));
        else if (working)
            row.track = ToDoTrack::working();
        else
            row.track = ToDoTrack::available(
                {std::string(Strings::Steps::track()),
                 Strings::Steps::trackHelp(step.track.front().text, upperCountries(step.countries)),
                 true});
    }
    // The button opens one phrase, so the first market supplies both the country in the help and
    // the phrase id. Both fields are set in this block alone and stay unset together.
    if (!step.markets.empty() && step.word) {
        const auto& first = step.markets.front();
        row.keyword = ToDoAction{
            std::string(Strings::Steps::keywordPage()),
            Strings::Steps::keywordHelp(*step.word, Strings::countryName(first.country)), true};
        row.keywordPhrase = first.phraseID;
    }
    if (step.kind == NextStep::Kind::localWords) {
        row.localWords = ToDoAction{std::string(Strings::LocalWords::find()),
                                    std::string(Strings::LocalWords::stepEdit()), true};
    }
    row.notNow = {std::string(Strings::ToDo::notNow()), std::string(Strings::Steps::dismissHelp()),
                  true};
    // The title names what a press will do next, so an expanded row offers to hide.
    row.toggle = std::string(expanded ? Strings::ToDo::hideDetail() : Strings::ToDo::showDetail());
    return row;
}

} // namespace tallisk
