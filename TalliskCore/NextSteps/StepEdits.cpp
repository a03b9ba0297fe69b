/*
 * Each kind of step is turned into lines of advice by one switch, with helpers for drafts that add
 * a word and for spelling corrections. Those lines are merged before they are shown, and the table
 * flattens them, together with the evidence, into one row of plain text per step.
 */
#include "NextSteps/NextStepsTable.h"

#include "Records/ListingSlot.h"
#include "Strings/BetterKeywords.h"
#include "Strings/Listing.h"
#include "Strings/LocalWords.h"
#include "Strings/Quoted.h"
#include "Strings/Steps.h"
#include "Strings/TextHelpers.h"
#include "Text/Concatenation.h"
#include "Text/UnicodeText.h"

#include <algorithm>

// What a step asks to change, and the table of steps that goes to spreadsheets.
namespace tallisk {

namespace {

namespace Steps = Strings::Steps;
using Kind = NextStep::Kind;

std::vector<std::string> noCountries()
{
    return {};
}

// Counts characters, not bytes, and returns a signed number so that lengths and limits can be
// subtracted from each other.
std::int64_t textLength(const std::string& text)
{
    return static_cast<std::int64_t>(characterCount(text));
}

std::string commaJoined(const std::vector<std::string>& items, std::string_view separator)
{
    std::string out;
    for (std::size_t index = 0; index < items.size(); ++index)
        out += (index == 0 ? "" : std::string(separator)) + items[index];
    return out;
}

// The room the draft's first field leaves for the word it adds.
std::optional<StepLine> draftLine(const ListingDraft& draft, bool several)
{
    // Without a first field that adds a word there is nothing to say, and the caller skips the
    // draft. This check also makes the front() calls and the begin() + 1 below valid.
    if (draft.fields.empty() || draft.fields.front().added.empty()) return std::nullopt;
    const auto& field = draft.fields.front();
    const auto& word = field.added.front();
    std::vector<std::string> countries;
    // The country is named when the step has several drafts, and for a keyword field even when it
    // has one.
    if (several || field.slot == ListingSlot::keywords) countries = {draft.language.country};
    // With the live or the new text unknown, no room can be worked out, so the line gives only the
    // word's length plus one: 6 for a word of 5 characters.
    if (!field.live || !field.text)
        return StepLine(countries, std::nullopt, Steps::privateField(word, textLength(word) + 1));
    const auto limit = static_cast<std::int64_t>(tallisk::limit(field.slot));
    const auto label = Strings::Listing::label(field.slot);
    const auto after = textLength(*field.text);
    auto text = Steps::room(label, textLength(*field.live), limit, word, after);
    // With a limit of 30 and a new text of 33 characters, the line adds that it is 3 too many.
    if (after > limit) text += " " + Steps::tooMany(after - limit);
    // The search starts after the first field, which the text above already covers. A keyword
    // field that shrinks from 98 to 91 characters is reported as freeing 7; one that grows or
    // keeps its length is not mentioned.
    const auto keywords =
        std::find_if(draft.fields.begin() + 1, draft.fields.end(),
                     [](const auto& other) { return other.slot == ListingSlot::keywords; });
    if (keywords != draft.fields.end() && keywords->live && keywords->text &&
        textLength(*keywords->text) < textLength(*keywords->live))
        text += " " + Steps::frees(textLength(*keywords->live) - textLength(*keywords->text));
    return StepLine(countries, std::nullopt, text);
}

// Gives one line per field of each draft, naming the country only when there are several drafts. A
// keyword field lists the words it adds; if it adds none, the line says the typed word is dropped
// instead.
void correctionEdits(const NextStep& step, std::vector<StepLine>& lines)
{
    if (!step.correction) return;
    const auto& correction = *step.correction;
    const bool several = step.drafts.size() > 1;
    for (const auto& draft : step.drafts) {
        const auto countries =
            several ? std::vector<std::string>{draft.language.country} : noCountries();
        for (const auto& field : draft.fields) {
            const auto label = Strings::Listing::label(field.slot);
            std::string text;
            if (field.slot != ListingSlot::keywords)
                text = Steps::becomes(label, correction.typed, correction.corrected);
            else if (!field.added.empty())
                text = Steps::becomes(label, correction.typed, commaJoined(field.added, ","));
            else
                text = Steps::dropCarried(label, correction.typed, correction.corrected);
            lines.emplace_back(countries, std::nullopt, std::move(text));
        }
    }
    if (!step.track.empty())
        lines.emplace_back(noCountries(), std::nullopt,
                           Steps::trackCorrected(correction.corrected));
}

// The step's lines with their weeks' days written out before them, each joined by blanks.
std::string evidenceCell(const NextStep& step, Day day)
{
    std::vector<std::string> written;
    for (const auto& line : step.evidence(day)) {
        std::string text = line.text;
        if (line.week) {
            std::vector<std::string> days;
            for (const auto& status : line.week->statuses) {
                // A measured day shows its rank, a day not ranked shows its cap after ">", and any
                // other day, or one with no status, a dash. Rank 12, no status, then not ranked
                // within 200 reads "12, –, >200".
                if (const auto* measured =
                        status ? status->as<ObservationStatus::Measured>() : nullptr)
                    days.push_back(Strings::digits(measured->rank));
                else if (const auto* notRanked =
                             status ? status->as<ObservationStatus::NotRanked>() : nullptr)
                    days.push_back(concatenated({">", Strings::digits(notRanked->cap)}));
                else
                    days.push_back("\u2013");
            }
            text = concatenated({commaJoined(days, ", "), " · ", text});
        }
        // Added last so that the country stands before the days; only the line's first country is
        // named.
        if (!line.countries.empty())
            text = Strings::countryName(line.countries.front()) + ": " + text;
        written.push_back(std::move(text));
    }
    return commaJoined(written, " ");
}

} // namespace

// Returns the lines unmerged, one per draft or field where the kind works from drafts. The switch
// has no default, so a kind without a case here would give no lines.
std::vector<StepLine> NextStep::editLines() const
{
    std::vector<StepLine> lines;
    const auto add = [&](std::string_view text) {
        lines.emplace_back(noCountries(), std::nullopt, std::string(text));
    };
    switch (kind) {
    case Kind::undoChange: {
        if (!verdict) break;
        // The old text can be quoted only if the change is undoable and the first draft's first
        // field holds a text; the order of the tests guards each front(). Otherwise the line says
        // why not, with a wording of its own for the description.
        if (verdict->undoable && !drafts.empty() && !drafts.front().fields.empty() &&
            drafts.front().fields.front().text) {
            const auto& field = drafts.front().fields.front();
            add(Steps::before(Strings::Listing::label(field.slot), *field.text));
        } else if (verdict->field == ListingField::descriptionHash) {
            add(Steps::descriptionCantGoBack());
        } else {
            add(Steps::changedAgain());
        }
        break;
    }
    case Kind::lostGround:
    case Kind::nearTop10:
    case Kind::competitorsAhead:
        // Without a placement the step has no field to propose, so one fixed line replaces the
        // lines per draft.
        if (!placement) {
            add(Steps::carried());
            break;
        }
        for (const auto& draft : drafts)
            if (auto line = draftLine(draft, drafts.size() > 1)) lines.push_back(std::move(*line));
        break;
    case Kind::localWords:
        add(Strings::LocalWords::stepEdit());
        break;
    case Kind::wastedCharacters:
        // Removed words are listed in quotes; with none, the advice is about spaces alone.
        if (wasted && !wasted->removed.empty()) {
            std::vector<std::string> quoted;
            for (const auto& word : wasted->removed)
                quoted.push_back(Strings::quoted(word));
            add(Steps::remove(Strings::list(quoted)));
        } else {
            add(Steps::removeSpaces());
        }
        break;
    case Kind::storeCorrects:
        correctionEdits(*this, lines);
        break;
    case Kind::competitorWord:
        add(Steps::trackIfItFits());
        break;
    case Kind::betterKeyword:
        add(Strings::BetterKeywords::edit());
        break;
    case Kind::verdict:
        // A missing verdict is treated like one in which nothing helped.
        add(verdict && !verdict->helped.empty() ? Steps::nothingToChange() : Steps::withinWobble());
        break;
    }
    return lines;
}

std::vector<StepLine> NextStep::edit() const
{
    return merged(editLines());
}

// Cells must be pushed in the order of the columns above them. Countries are written by name, and
// the edits come from edit(), so lines already merged are not repeated in the cell.
DataTable DataTables::nextSteps(const std::vector<NextStep>& steps, Day day)
{
    DataTable table;
    table.name = Steps::tableName(day.string());
    table.columns = {std::string(Steps::app()),       std::string(Steps::store()),
                     std::string(Steps::countries()), std::string(Steps::step()),
                     std::string(Steps::evidence()),  std::string(Steps::edit())};
    for (const auto& step : steps) {
        std::vector<std::string> countries;
        for (const auto& country : step.countries)
            countries.push_back(Strings::countryName(country));
        std::vector<std::string> edits;
        for (const auto& line : step.edit())
            edits.push_back(line.text);
        table.rows.push_back({step.app.displayName(), std::string(displayName(step.app.store)),
                              commaJoined(countries, ", "), step.legend() + " · " + step.title(),
                              evidenceCell(step, day), commaJoined(edits, " ")});
    }
    return table;
}

} // namespace tallisk
