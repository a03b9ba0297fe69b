/*
 * Turns the launch plan's read model into the finished texts and meter values of its page. The
 * steps keep the order the model gives them: each gets its words by kind, then a number, a state
 * word and a mark if it is the next one to do. Keyword rows get a country name, up to two meters
 * and a note on small apps. The functions keep no state of their own, and action names can be
 * turned into text and back.
 */
#include "Pages/LaunchPlan/LaunchPlanLines.h"

#include "Strings/Competition.h"
#include "Strings/LanguageNames.h"
#include "Strings/Plan.h"
#include "Strings/SideNav.h"
#include "Strings/TextHelpers.h"
#include "Text/UnicodeText.h"

#include <algorithm>

namespace tallisk {

std::string_view rawValue(LaunchStepLine::Action action)
{
    switch (action) {
    case LaunchStepLine::Action::edit:
        return "edit";
    case LaunchStepLine::Action::findMore:
        return "findMore";
    case LaunchStepLine::Action::writeListing:
        return "writeListing";
    case LaunchStepLine::Action::linkIt:
        return "linkIt";
    }
    // Reached only by a value outside the enumeration, since the switch returns for each named
    // action.
    return "edit";
}

// Compares the text with what rawValue gives for each listed action, so the two directions share
// one spelling. A new action must also join this list, or its text would give none. The match is
// exact: "Edit" gives none.
std::optional<LaunchStepLine::Action> launchStepAction(std::string_view raw)
{
    using Action = LaunchStepLine::Action;
    for (const auto action : {Action::edit, Action::findMore, Action::writeListing, Action::linkIt})
        if (rawValue(action) == raw) return action;
    return std::nullopt;
}

namespace LaunchPlanLines {

namespace {

std::string stateWord(LaunchStep::State state)
{
    switch (state) {
    case LaunchStep::State::done:
        return std::string(Strings::Plan::stepDone());
    case LaunchStep::State::partly:
        return std::string(Strings::Plan::stepPartly());
    case LaunchStep::State::toDo:
        return std::string(Strings::Plan::stepToDo());
    }
    return {};
}

std::string levelWord(Competition::Level level)
{
    switch (level) {
    case Competition::Level::low:
        return std::string(Strings::Competition::low());
    case Competition::Level::medium:
        return std::string(Strings::Competition::medium());
    case Competition::Level::high:
        return std::string(Strings::Competition::high());
    case Competition::Level::veryHigh:
        return std::string(Strings::Competition::veryHigh());
    }
    return {};
}

// Sorts the listings' languages into written and missing, keeping model order, and picks the
// sentence from which lists are filled. With English written and German missing, both lists go
// into the "not yet" sentence; with just one list filled, that list is named alone.
std::string listingDetail(const LaunchPlanModel& model)
{
    std::vector<std::string> written;
    std::vector<std::string> missing;
    for (const auto& listing : model.listings)
        (listing.written ? written : missing)
            .push_back(Strings::languageName(listing.language.locale));
    // Must come before the other cases: without listings both lists are empty, and the last return
    // would build a sentence around an empty list of languages.
    if (model.listings.empty()) return std::string(Strings::Plan::listingNeedsKeywords());
    if (!missing.empty() && !written.empty())
        return Strings::Plan::writtenInNotYet(Strings::list(written), Strings::list(missing));
    if (!missing.empty()) return Strings::Plan::notWrittenYet(Strings::list(missing));
    return Strings::Plan::writtenIn(Strings::list(written));
}

} // namespace

std::string header(const LaunchPlanModel& model)
{
    const auto store = displayName(model.app.store);
    // Without keywords the country list is left out, even if the model has countries.
    if (model.keywords <= 0) return Strings::Plan::headerNoKeyword(store);
    std::vector<std::string> names;
    for (const auto& code : model.countries)
        names.push_back(Strings::countryName(code));
    return Strings::Plan::header(store, model.keywords, Strings::list(names));
}

// Chooses title, detail and action by the step's kind; the facts in the detail come from the
// model. The order and state of the steps are added by steps().
Words words(const LaunchStep& step, const LaunchPlanModel& model)
{
    using Action = LaunchStepLine::Action;
    switch (step.kind) {
    case LaunchStep::Kind::whatItDoes: {
        // Trimming first makes a brief of nothing but whitespace count as missing, the same as
        // having no brief.
        auto brief = std::string(trimmedWhitespace(model.brief ? model.brief->text : ""));
        if (brief.empty()) brief = Strings::Plan::briefMissing();
        return {std::string(Strings::Plan::stepWhatItDoes()), std::move(brief), Action::edit,
                std::string(Strings::Plan::edit())};
    }
    case LaunchStep::Kind::keywords:
        return {std::string(Strings::Plan::stepKeywords()),
                model.keywords < 1
                    ? std::string(Strings::Plan::noKeyword())
                    : Strings::Plan::keywordsMeasured(
                          model.keywords, static_cast<std::int64_t>(model.countries.size())),
                Action::findMore, std::string(Strings::Plan::findMore())};
    case LaunchStep::Kind::listing:
        return {std::string(Strings::Plan::stepListing()), listingDetail(model),
                Action::writeListing, std::string(Strings::SideNav::writeYourListing())};
    case LaunchStep::Kind::launch:
        return {std::string(Strings::Plan::stepLaunch()),
                std::string(model.linked() ? Strings::Plan::launchLinked()
                                           : Strings::Plan::launchToDo()),
                Action::linkIt, std::string(Strings::Plan::linkIt())};
    }
    return {};
}

std::vector<LaunchStepLine> steps(const LaunchPlanModel& model)
{
    const auto all = model.steps();
    // Finds the first step that is not done, so a partly done step qualifies too. When all are
    // done this is the end iterator and no line becomes primary.
    const auto next = std::find_if(all.begin(), all.end(), [](const LaunchStep& step) {
        return step.state != LaunchStep::State::done;
    });
    std::vector<LaunchStepLine> lines;
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto said = words(all[i], model);
        // The number is the position plus one. The primary mark compares kinds, not positions, so
        // it relies on each kind occurring once in the model's steps; two of the same kind would
        // both be marked.
        lines.push_back({all[i].kind, static_cast<int>(i) + 1, std::move(said.title),
                         std::move(said.detail), all[i].state, stateWord(all[i].state), said.action,
                         std::move(said.actionTitle),
                         next != all.end() && next->kind == all[i].kind});
    }
    return lines;
}

// Takes the estimate or the measured figure and fits it to the meter. An estimate of 42 gives
// value 42, fraction 0.42 and the text "~42"; a measured 130 gives 100, 1.0 and "100"; anything
// below zero gives 0.
LaunchDorrel popularity(const PopularityFigure& figure)
{
    const auto v = figure.isEstimate() ? figure.estimateValue.value : figure.appleFigure;
    // Clamping happens in 64 bits, before the narrowing to int, so a very large figure ends at 100
    // instead of wrapping.
    const auto value = static_cast<int>(std::clamp<std::int64_t>(v, 0, 100));
    const double fraction = v <= 0 ? 0.0 : v > 100 ? 1.0 : static_cast<double>(v) / 100.0;
    return {value,
            fraction,
            (figure.isEstimate() ? "~" : "") + Strings::digits(value),
            std::nullopt,
            Strings::Plan::popularityHelp(value, figure.isEstimate()),
            Hue::signal};
}

// The marker's place and the number come from the same clamped value, so they agree: 37 gives
// 0.37. The level word is taken from the competition record itself, not worked out from the
// clamped number.
LaunchDorrel difficulty(const Competition& competition)
{
    const int d = std::clamp(competition.difficulty(), 0, 100);
    return {d,
            d / 100.0,
            Strings::digits(d),
            levelWord(competition.level),
            Strings::Competition::difficultyHelp(competition),
            Hue::signal};
}

// Makes one line per model row, in the same order. A missing popularity or competition leaves that
// meter empty, which is different from a meter at 0.
std::vector<LaunchKeywordLine> keywords(const LaunchPlanModel& model)
{
    std::vector<LaunchKeywordLine> lines;
    for (const auto& row : model.rows) {
        LaunchKeywordLine line;
        line.id = row.phraseID;
        line.keyword = row.keyword;
        line.country = Strings::countryName(row.country);
        if (row.popularity) line.popularity = popularity(*row.popularity);
        if (row.competition) line.difficulty = difficulty(*row.competition);
        // Tests whether a count exists, not whether it is above zero: a known count of 0 still
        // gets its help text and smallKnown. Without a count the help stays none and smallKnown
        // stays false.
        if (row.smallApps) {
            line.small = Strings::Plan::smallApps(*row.smallApps);
            line.smallHelp = Strings::Plan::smallAppsHelp(*row.smallApps, row.known);
            line.smallKnown = true;
        } else {
            line.small = std::string(Strings::Plan::noRatingsYet());
        }
        // The smaller of the list's size and 3 keeps the end iterator inside the list: two ids are
        // both copied, five give the first three.
        const auto kept = std::min<std::size_t>(row.smallAppIDs.size(), 3);
        line.smallIDs.assign(row.smallAppIDs.begin(), row.smallAppIDs.begin() + kept);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace LaunchPlanLines

} // namespace tallisk
