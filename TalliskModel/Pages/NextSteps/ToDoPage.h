#pragma once

#include "NextSteps/NextStep.h"
#include "Records/BetterKeywordReading.h"
#include "Records/Day.h"
#include "Records/Hue.h"
#include "Records/Store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The plain values the to-do page is drawn from, rebuilt from the to-do model at every rendering.
namespace tallisk {

// A button of a card or a row.
struct ToDoAction {
    std::string title;
    std::string help;
    bool enabled = true;
    bool operator==(const ToDoAction&) const = default;
};

// An empty-state panel.
struct ToDoEmpty {
    std::string title;
    std::vector<std::string> lines;
    bool operator==(const ToDoEmpty&) const = default;
};

// The Track button of a change row.
struct ToDoTrack {
    enum class Case { available, done, working };
    Case trackCase = Case::available;
    ToDoAction action; // available only
    std::string done;  // done only: the title shown instead of the button

    static ToDoTrack available(ToDoAction action)
    {
        return {Case::available, std::move(action), {}};
    }
    static ToDoTrack doneAs(std::string title) { return {Case::done, {}, std::move(title)}; }
    static ToDoTrack working() { return {Case::working, {}, {}}; }
    bool operator==(const ToDoTrack&) const = default;
};

// A meter of one figure of a market against the middle of the app's own keywords, on 0 to 100.
struct ToDoMeter {
    std::string legend;
    std::optional<std::string> qualifier; // "estimated"
    std::optional<std::string> qualifierHelp;
    std::optional<std::int64_t> value;
    std::optional<std::string> valueText;
    std::optional<double> reference; // the middle of the app's tracked keywords
    std::optional<std::string> referenceText;
    std::optional<std::string> absent; // why there is no figure
    std::optional<std::string> note;
    std::string accessibility;

    static ToDoMeter popularity(const BetterKeywordReading::Market& market, Store store);
    static ToDoMeter difficulty(const BetterKeywordReading::Market& market, Store store);
    bool operator==(const ToDoMeter&) const = default;
};

// The app's place for a card's phrase in the shown market's search.
struct ToDoRank {
    std::string legend;
    std::optional<std::int64_t> rank; // none: not ranked
    std::string text;
    std::string note;
    bool operator==(const ToDoRank&) const = default;
};

// A country a better-keyword card was measured in, as a chip the user can pick.
struct ToDoCountry {
    std::string code; // as stored in the reading
    std::string name;
    bool chosen = false;
    std::string help;
    bool operator==(const ToDoCountry&) const = default;
};

struct ToDoBetterMarket {
    std::string country;
    ToDoMeter popularity;
    ToDoMeter difficulty;
    ToDoRank rank;
    std::string why;
    bool operator==(const ToDoBetterMarket&) const = default;
};

// A better-keyword step as the card that proposes it: its phrase, its countries, the figures of
// the one the user picked (the lead market until then) and its two buttons.
struct ToDoBetterCard {
    std::string id;
    NextStep step; // handed back whole to the card's actions
    std::string phrase;
    std::vector<ToDoCountry> countries;
    ToDoBetterMarket shown;
    bool tracked = false; // leaving after a Track press
    ToDoAction track;
    std::string trackedTitle;
    ToDoAction notNow;

    // None for a step without a reading or without a lead market. `chosen`: the country picked
    // on this card, if any; `today`: the page's day.
    static std::optional<ToDoBetterCard>
    make(const NextStep& step, const std::optional<std::string>& chosen, bool tracked, Day today);
    bool operator==(const ToDoBetterCard&) const = default;
};

// The icons of the change rows, one per step kind.
enum class ToDoGlyph {
    arrowCounterClockwise,
    trendDown,
    translate,
    target,
    ranking,
    textAa,
    swap,
    magnifyingGlassPlus,
    lightbulb,
    sealCheck,
};

// A proposed change to the listing or to the tracked keywords, as an expandable row.
struct ToDoChangeRow {
    std::string id;
    NextStep step; // handed back whole to the row's actions
    ToDoGlyph glyph = ToDoGlyph::target;
    Hue hue = Hue::graphite;
    Hue legendHue = Hue::graphite;
    std::string legend;
    std::vector<std::string> countries;
    std::string title;
    std::string summary; // after the title when collapsed, and the row's tooltip
    bool expanded = false;
    std::optional<ToDoAction> prepare; // only with listing drafts
    std::string evidenceLegend;
    std::vector<StepLine> evidence;
    std::string editLegend;
    std::vector<StepLine> edit;
    std::optional<ToDoTrack> track; // none when the step has nothing to track
    std::optional<ToDoAction> keyword;
    std::optional<std::int64_t> keywordPhrase; // set together with `keyword`
    std::optional<ToDoAction> localWords;
    ToDoAction notNow;
    std::string toggle; // the show or hide detail title

    // `tracked`: the step's tracking was written; `working`: its write runs now. Tracked wins.
    static ToDoChangeRow make(const NextStep& step, Day today, bool expanded, bool tracked,
                              bool working);
    // The evidence line shown after a collapsed title: the first line's text, led by its
    // countries when the step names more than one.
    static std::string summaryOf(const NextStep& step, const std::vector<StepLine>& evidence);
    bool operator==(const ToDoChangeRow&) const = default;
};

struct ToDoBetterSection {
    std::string title;
    std::string detail; // the week's search in one line; may be empty
    std::vector<ToDoBetterCard> cards;
    std::optional<ToDoEmpty> empty;
    bool operator==(const ToDoBetterSection&) const = default;
};

struct ToDoChangesSection {
    std::string title;
    std::optional<std::string> detail;
    std::vector<ToDoChangeRow> rows; // at most ten until the user asks for all
    std::optional<ToDoEmpty> empty;
    std::optional<std::string> showMore;
    bool operator==(const ToDoChangesSection&) const = default;
};

// Steps of the same product on another store.
struct ToDoElsewhere {
    Store store = Store::appStore;
    std::int64_t count = 0;
    std::string title;
    bool operator==(const ToDoElsewhere&) const = default;
};

struct ToDoNotice {
    std::string id;
    std::optional<std::int64_t> appID;
    std::string text;
    std::string undo;
    std::int64_t serial = 0;
    bool operator==(const ToDoNotice&) const = default;
};

struct ToDoHiddenNote {
    std::string text;
    std::string showAgain;
    bool operator==(const ToDoHiddenNote&) const = default;
};

struct ToDoPage {
    std::optional<std::int64_t> appID;
    std::string headline;
    std::int64_t count = 0; // cards and rows, without the steps leaving after Track
    std::string intro;
    std::optional<std::string> order; // only with change rows
    std::optional<std::string> waiting;
    std::optional<std::string> problem;
    bool loading = false; // no report yet
    std::vector<ToDoElsewhere> elsewhere;
    std::optional<ToDoBetterSection> better;
    ToDoChangesSection changes;
    std::optional<ToDoHiddenNote> hidden;
    std::optional<ToDoNotice> notice;
    bool operator==(const ToDoPage&) const = default;
};

// The country codes upper-cased and joined with ", ", as the page's sentences name them.
std::string upperCountries(const std::vector<std::string>& countries);

} // namespace tallisk
