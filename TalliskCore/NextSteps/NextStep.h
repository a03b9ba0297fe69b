#pragma once

#include "Records/BetterKeywordReading.h"
#include "Records/BetterKeywords.h"
#include "Records/Day.h"
#include "Records/ListingField.h"
#include "Records/ListingSlot.h"
#include "Records/LocalWordsReading.h"
#include "Records/Market.h"
#include "Records/ObservationStatus.h"
#include "Proposals/ProposalLanguage.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The plain values of the next-steps advisor: one advised action with everything a screen, a mail
// or an export needs to show it and act on it, the readings it carries, and the weekly report.
// Built by the computation and its rules, never stored.
namespace tallisk {

struct History;
struct StepLine;

// A keyword's ranks over the seven days ending on the day the week was read for.
struct WeekRanks {
    std::vector<Day> days;                                  // oldest first
    std::vector<std::optional<ObservationStatus>> statuses; // the day's final status, if any
    double median = 0;        // of the counted ranks, a day not ranked counting as cap + 1
    std::int64_t counted = 0; // days counted
    std::int64_t cap = 0;     // the store's search-result cap

    // Mostly not found in the results that week.
    bool isAbsent() const { return median > static_cast<double>(cap); }

    // The phrase's week ending on `ending`: measured days count their rank, days not ranked
    // `cap` + 1 (the cap given, whatever the status says); other days are not counted.
    static WeekRanks read(const History& history, std::int64_t phraseID, Day ending,
                          std::int64_t cap);

    bool operator==(const WeekRanks&) const = default;
};

// One place in search results.
struct SerpPlace {
    std::string name;
    std::int64_t rank = 0;
    bool isYou = false;
    Day day;

    bool operator==(const SerpPlace&) const = default;
};

// A competing app that moved in the results between the week before and this week.
struct Mover {
    std::string name;
    std::optional<std::int64_t> from; // absent when it was not in the results
    std::int64_t to = 0;
    bool enteredTop10 = false;

    bool operator==(const Mover&) const = default;
};

// One keyword in one country, as a step shows it.
struct MarketReading {
    std::string country;
    std::int64_t phraseID = 0;
    std::optional<WeekRanks> week;
    std::optional<WeekRanks> weekBefore;
    std::optional<SerpPlace> tenth;
    std::vector<SerpPlace> rivals;
    std::vector<Mover> movers;
    std::optional<ObservationStatus> status; // the latest measurement status
    std::optional<Day> day;                  // the day of that status

    MarketReading() = default;
    MarketReading(std::string country, std::int64_t phraseID)
        : country(std::move(country)), phraseID(phraseID)
    {
    }

    bool operator==(const MarketReading&) const = default;
};

// The store searching something else than what was typed.
struct CorrectionReading {
    std::string typed;
    std::string corrected;
    Day since;
    std::optional<ListingSlot> inListing; // the user's slot holding the typed word, if any

    bool operator==(const CorrectionReading&) const = default;
};

// Who uses a competitor word.
struct WordUsage {
    std::vector<std::string> apps;     // apps ranked above the user's that carry the word
    std::vector<std::string> keywords; // keyword texts
    bool namesOnly = false;            // counted in app names alone

    bool operator==(const WordUsage&) const = default;
};

// Characters wasted in a listing.
struct WastedReading {
    struct Plural {
        std::string plural;
        std::string singular;
        bool operator==(const Plural&) const = default;
    };

    std::string locale;
    Day readOn;
    std::vector<std::string> inName;
    std::vector<std::string> inSubtitle;
    std::vector<std::string> inNameAndSubtitle;
    std::vector<std::string> duplicates;
    std::vector<Plural> plurals;
    std::int64_t spaces = 0;
    std::int64_t commas = 0;
    std::vector<std::string> kept;
    std::int64_t freed = 0; // characters freed
    std::vector<std::string> removed;

    bool operator==(const WastedReading&) const = default;
};

// The outcome of a listing experiment.
struct VerdictReading {
    struct Keyword {
        std::int64_t phraseID = 0;
        std::string phrase;
        double before = 0; // rank figure before the change
        double after = 0;
        bool operator==(const Keyword&) const = default;
    };

    std::int64_t experimentID = 0;
    ListingField field = ListingField::name;
    std::string country;
    std::optional<std::string> before;
    std::optional<std::string> after;
    Day changedOn;
    Day verdictOn;
    std::vector<Keyword> helped;
    std::vector<Keyword> hurt;
    std::int64_t same = 0; // keywords without change
    bool undoable = false;

    bool operator==(const VerdictReading&) const = default;
};

// A listing text that carries out a step, for one store language.
struct ListingDraft {
    // One slot of a draft. Characters are user-perceived characters, not bytes.
    struct Field {
        ListingSlot slot = ListingSlot::name;
        std::optional<std::string> live; // now in the store
        std::optional<std::string> text; // drafted
        std::vector<std::string> added;
        std::vector<std::string> removed;

        // Characters of `text` beyond the slot's limit; 0 when within or absent.
        std::int64_t over() const;
        // What the draft adds to the live text (negative when it shortens it).
        std::optional<std::int64_t> cost() const;
        // Room left in the live text (negative when already over).
        std::optional<std::int64_t> left() const;

        bool operator==(const Field&) const = default;
    };

    std::int64_t appID = 0;
    Store store = Store::appStore;
    ProposalLanguage language;
    std::vector<Field> fields;
    std::optional<Day> readOn;            // when the live listing was read
    std::optional<std::string> shownName; // the first listing line as the draft shows it
    std::optional<std::string> shownSecond;

    bool operator==(const ListingDraft&) const = default;
};

// A phrase a step proposes to track.
struct TrackTarget {
    std::string text;
    std::string concept_; // "concept" is a C++ keyword; the keyword concept it is filed under
    Market market;

    bool operator==(const TrackTarget&) const = default;
};

// One advised action.
struct NextStep {
    // Lower raw values come first in the display order.
    enum class Kind {
        undoChange = 0,
        lostGround,
        localWords,
        nearTop10,
        competitorsAhead,
        wastedCharacters,
        storeCorrects,
        competitorWord,
        betterKeyword,
        verdict,
    };
    static constexpr std::array allKinds{
        Kind::undoChange,       Kind::lostGround,       Kind::localWords,    Kind::nearTop10,
        Kind::competitorsAhead, Kind::wastedCharacters, Kind::storeCorrects, Kind::competitorWord,
        Kind::betterKeyword,    Kind::verdict};

    // Where in the listing a word should go: words put into a slot, or the step's word moved
    // there. Rules use `key` inside step ids, so steps that differ only by placement differ.
    struct Placement {
        enum class Case { put, move };
        Case placementCase = Case::put;
        std::vector<std::string> words; // put only
        ListingSlot slot = ListingSlot::name;

        static Placement put(std::vector<std::string> words, ListingSlot into)
        {
            return {Case::put, std::move(words), into};
        }
        static Placement move(ListingSlot into) { return {Case::move, {}, into}; }

        // "put:subtitle:photo editor", "move:name".
        std::string key() const;

        bool operator==(const Placement&) const = default;
    };

    std::string id; // a kind prefix and the parts that make the advice distinct, joined by "|"
    Kind kind = Kind::nearTop10;
    TrackedApp app;
    std::optional<std::string> word;
    std::vector<std::string> countries;
    std::vector<MarketReading> markets; // in the order of `countries` once collected
    std::optional<Placement> placement;
    std::optional<std::int64_t> popularity;
    std::vector<double> order; // sort key among steps of one kind, compared element by element
    std::vector<ListingDraft> drafts;
    std::vector<TrackTarget> track;
    std::optional<CorrectionReading> correction;
    std::optional<WordUsage> usage;
    std::optional<WastedReading> wasted;
    std::optional<VerdictReading> verdict;
    std::optional<LocalWordsReading> localWords;
    std::optional<BetterKeywordReading> better;

    NextStep() = default;
    NextStep(std::string id, Kind kind, TrackedApp app, std::optional<std::string> word,
             std::vector<std::string> countries)
        : id(std::move(id)), kind(kind), app(std::move(app)), word(std::move(word)),
          countries(std::move(countries))
    {
    }

    // The label of the step's kind, its one-line instruction and the evidence behind it, written
    // in the interface language of the moment. `today` is the day of the report.
    std::string legend() const;
    std::string title() const;
    std::vector<StepLine> evidence(Day today) const;
    // What to change in the listing: one group of lines per draft where the kind has drafts;
    // `edit` joins lines of equal text, as screens and the table show them.
    std::vector<StepLine> editLines() const;
    std::vector<StepLine> edit() const;

    // A mean or median rank as text: whole values in plain digits ("12"), others with one decimal
    // in the decimal mark of the language in force ("12.5", "12,5"; 7.05 gives "7.0").
    static std::string mean(double value);

    // Why a better keyword beats the tracked ones in one market, as one sentence.
    static std::string whyBetter(const BetterKeywordReading::Market& market);
    // A better-keyword step's lines: one per market, then the day it was last searched.
    std::vector<StepLine> betterKeywordEvidence() const;
    // A local-words step's title, by how many keywords it names, each quoted; and one line per
    // keyword saying why it needs a local word.
    std::string localWordsTitle() const;
    std::vector<StepLine> localWordsEvidence() const;
    // The value rounded half away from zero, in plain digits: a median shown as a whole number.
    static std::string whole(double value);

    bool operator==(const NextStep&) const = default;
};

// The kind of a stored raw value; none outside 0 to 9.
std::optional<NextStep::Kind> nextStepKind(int rawValue);
constexpr int rawValue(NextStep::Kind kind)
{
    return static_cast<int>(kind);
}

// One evidence or edit line of a step.
struct StepLine {
    std::vector<std::string> countries; // what the line is about; may be empty
    std::optional<WeekRanks> week;      // drawn beside the line
    std::string text;

    StepLine(std::vector<std::string> countries, std::optional<WeekRanks> week, std::string text)
        : countries(std::move(countries)), week(std::move(week)), text(std::move(text))
    {
    }
    StepLine(const std::optional<std::string>& country, std::optional<WeekRanks> week,
             std::string text);

    std::optional<std::string> country() const;

    bool operator==(const StepLine&) const = default;
};

// The lines in order, each line without a week joining the first earlier week-less line of the
// same text (its countries added) instead of standing again.
std::vector<StepLine> merged(const std::vector<StepLine>& lines);

// The result of one computation.
struct NextStepsReport {
    Day day;
    std::vector<NextStep> steps; // every eligible app's steps, in display order
    // The earliest day with a final measurement of an eligible app within the fourteen days
    // ending on `day`.
    std::optional<Day> firstMeasured;
    bool olderMeasurements = false; // a final measurement before those fourteen days
    // Where each app's weekly search for better keywords stands, by app id.
    std::map<std::int64_t, BetterKeywords::Week> scans;
    std::int64_t measuredDays = 0; // distinct days of those fourteen with a final measurement

    // For a user who started measuring recently: the first day near-top-10 steps (a week of
    // readings) and lost-ground steps (two weeks) can appear, while it is still ahead.
    std::optional<Day> nearStarts() const;
    std::optional<Day> lostStarts() const;

    bool operator==(const NextStepsReport&) const = default;
};

// The steps of one app on one store.
struct NextStepGroup {
    TrackedApp app;
    std::vector<NextStep> steps;

    bool operator==(const NextStepGroup&) const = default;
};

} // namespace tallisk

template <> struct std::hash<tallisk::NextStep::Placement> {
    std::size_t operator()(const tallisk::NextStep::Placement& placement) const noexcept;
};
template <> struct std::hash<tallisk::TrackTarget> {
    std::size_t operator()(const tallisk::TrackTarget& target) const noexcept;
};
