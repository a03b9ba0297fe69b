/*
 * Turns the day's read model into one ordered list of items to show, each with an id, a glyph, a
 * hue, a title, a detail and the title cut into plain and strong runs. items goes through the
 * model section by section and hands each entry to its own builder. The builders take their
 * wording from Strings and pass the finished title to emphasised, which finds the strong parts by
 * quote marks and by the names it is given. Alerts have one more source: a competitor change is
 * worded from model.rivalChanges when that has entries for it, and from the alert's stored message
 * otherwise.
 */
#include "Attention/AttentionItems.h"

#include "Competitors/NameWatch.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Strings/Health.h"
#include "Strings/RivalChanges.h"
#include "Strings/TextHelpers.h"
#include "Strings/ToWatch.h"
#include "Strings/Today.h"
#include "Text/ASCIIText.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tallisk::AttentionItems {

namespace {

// The marks take several bytes in UTF-8, so positions are moved on by their size, never by one.
struct QuotePair {
    std::string_view open;
    std::string_view close;
};

// The marks that make the words between them strong, English and French.
constexpr std::array kQuotes{QuotePair{"“", "”"}, QuotePair{"«", "»"}};
// How a competitor-change alert's message says "changed", English and French.
constexpr std::array kChangeMarkers{std::string_view(" changed "), std::string_view(" a changé ")};

// Collects runs so that two neighbours never have the same strength and none is empty, whatever
// pieces it is given.
class RunBuilder {
public:
    void add(std::string_view piece, bool strong)
    {
        if (piece.empty()) return;
        if (!m_runs.empty() && m_runs.back().strong == strong) {
            m_runs.back().text += piece;
            return;
        }
        m_runs.push_back({std::string(piece), strong});
    }

    // Plain text in which every occurrence of a name is strong.
    void plain(std::string_view piece, const std::vector<std::string>& names)
    {
        while (!piece.empty()) {
            std::size_t at = std::string_view::npos;
            std::size_t length = 0;
            for (const std::string& name : names) {
                // An empty name would be found at 0 with length 0, and the loop would never use up
                // the piece.
                if (name.empty()) continue;
                const std::size_t found = piece.find(name);
                // On equal starts the name listed first wins.
                if (found != std::string_view::npos &&
                    (at == std::string_view::npos || found < at)) {
                    at = found;
                    length = name.size();
                }
            }
            if (at == std::string_view::npos) {
                add(piece, false);
                return;
            }
            // Empty when the name starts the piece; add then drops it.
            add(piece.substr(0, at), false);
            add(piece.substr(at, length), true);
            piece.remove_prefix(at + length);
        }
    }

    // Moves the runs out, so it is the last call on a builder.
    std::vector<AttentionItem::Run> take() { return std::move(m_runs); }

private:
    std::vector<AttentionItem::Run> m_runs;
};

struct Look {
    Ph glyph;
    Hue hue;
};

// The switch has no default, so a compiler that warns about unhandled enum values points out a new
// kind. The kinds that only break share the look returned at the end.
Look alertLook(AlertKind kind)
{
    switch (kind) {
    case AlertKind::appNotFound:
    case AlertKind::daysMissing:
        return {Ph::warningOctagon, Hue::amber};
    case AlertKind::competitorChanged:
        return {Ph::pencilSimpleLine, Hue::amber};
    case AlertKind::anotherAppOnName:
        return {Ph::binoculars, Hue::amber};
    case AlertKind::measureFailed:
    case AlertKind::formatChanged:
    case AlertKind::hostBlocked:
    case AlertKind::canaryFailed:
    case AlertKind::bigMove:
    case AlertKind::overtaken:
    case AlertKind::brandCorrected:
    case AlertKind::measuringFailed:
    case AlertKind::sourceFailing:
    case AlertKind::sourceStopped:
    case AlertKind::dataNotKept:
        break;
    }
    return {Ph::warningOctagon, Hue::loss};
}

// offset is the alert's place in model.alerts before sorting; it stands in for the id when the
// alert has none.
AttentionItem alertItem(const TodayModel& model, const Alert& alert, std::size_t offset)
{
    const Look look = alertLook(alert.kind);
    AttentionItem item;
    item.id = "alert" + std::to_string(alert.id.value_or(static_cast<std::int64_t>(offset)));
    item.glyph = look.glyph;
    item.hue = look.hue;
    item.isNew = alert.day == model.day;

    // The changes are looked up by the alert's subject. An empty list counts as no entry, since
    // front() below needs at least one change; both cases go on to the stored message.
    if (alert.kind == AlertKind::competitorChanged) {
        const auto changes = model.rivalChanges.find(alert.subject);
        if (changes != model.rivalChanges.end() && !changes->second.empty()) {
            const TrackedApp& rival = changes->second.front().app;
            const std::string name = rival.displayName();
            item.title = Strings::ToWatch::rivalChange(name, rival.store, changes->second);
            item.detail = Strings::ToWatch::rivalWhere(changes->second, alert.day, model.day);
            item.runs = emphasised(item.title, {name});
            return item;
        }
    }
    item.title = alert.message;
    item.detail = alertDetail(alert);
    if (alert.kind == AlertKind::anotherAppOnName)
        item.nameWatch = NameWatch::newcomer(alert.subject, model.app);
    std::vector<std::string> names;
    // Here the name is known only from the message. When rivalName finds none, the names stay
    // empty and only quoted words come out strong.
    if (alert.kind == AlertKind::competitorChanged) {
        if (auto name = rivalName(alert.message)) names.push_back(std::move(*name));
    }
    item.runs = emphasised(item.title, names);
    return item;
}

// Pairs each alert with its original place, which settles ties and may serve as its id. The
// pointers lead into model.alerts, so the model must outlive the result.
std::vector<std::pair<std::size_t, const Alert*>> sortedAlerts(const TodayModel& model)
{
    std::vector<std::pair<std::size_t, const Alert*>> alerts;
    alerts.reserve(model.alerts.size());
    for (std::size_t i = 0; i < model.alerts.size(); ++i)
        alerts.emplace_back(i, &model.alerts[i]);
    // Urgent kinds come first, then alerts of the model's day, then the original order. With 0 a
    // plain alert of today, 1 an urgent older one and 2 an urgent one of today, the result is 2,
    // 1, 0.
    std::stable_sort(alerts.begin(), alerts.end(), [&model](const auto& a, const auto& b) {
        const bool urgentA = isUrgent(a.second->kind);
        const bool urgentB = isUrgent(b.second->kind);
        if (urgentA != urgentB) return urgentA;
        const bool todayA = a.second->day == model.day;
        const bool todayB = b.second->day == model.day;
        if (todayA != todayB) return todayA;
        return a.first < b.first;
    });
    return alerts;
}

AttentionItem overtakeItem(const Overtake& overtake, std::size_t index,
                           const KeywordLookup& keyword)
{
    AttentionItem item;
    // The index is the place in its section, and the word before it keeps the ids of different
    // sections apart.
    item.id = "overtake" + std::to_string(index);
    item.glyph = Ph::arrowCircleUpRight;
    item.hue = Hue::loss;
    item.title = Strings::Today::overtake(overtake.competitor, overtake.competitorRank,
                                          overtake.phrase, uppercasedASCII(overtake.country));
    // With my rank 9 and the competitor's 4, the detail speaks of 5 places. Without a rank of mine
    // there is nothing to subtract, so other words are used.
    item.detail = overtake.myRank
                      ? Strings::Today::placesAhead(*overtake.myRank - overtake.competitorRank)
                      : std::string(Strings::Today::aheadWhileAbsent());
    if (overtake.subtitle) item.detail += Strings::Today::itsSubtitle(*overtake.subtitle);
    // The lookup gets the country as the model holds it, not the upper-case form made for the
    // title.
    item.phraseID = keyword(overtake.phrase, overtake.country);
    item.runs = emphasised(item.title, {overtake.competitor});
    return item;
}

// One item covers all the countries of a correction: "fr" and "de" become "FR · DE" in the detail.
AttentionItem correctionItem(const Correction& correction, std::size_t index,
                             const KeywordLookup& keyword)
{
    AttentionItem item;
    item.id = "correction" + std::to_string(index);
    item.glyph = Ph::swap;
    item.hue = Hue::amber;
    item.title = Strings::Today::correction(correction.typed, correction.corrected);
    std::string countries;
    for (const std::string& country : correction.countries) {
        if (!countries.empty()) countries += " · ";
        countries += uppercasedASCII(country);
    }
    item.detail = Strings::Today::correctionDetail(countries);
    item.detail +=
        correction.ongoing ? Strings::Today::sinceYesterday() : Strings::Today::newToday();
    // An item carries a single phrase, so the first country stands for the rest; with no country,
    // phraseID keeps its default.
    if (!correction.countries.empty())
        item.phraseID = keyword(correction.typed, correction.countries.front());
    item.runs = emphasised(item.title, {});
    return item;
}

// The id comes from the experiment itself, not from its place in the list, so it holds when the
// list changes.
AttentionItem experimentItem(const ExperimentProgress& progress)
{
    AttentionItem item;
    item.id = "experiment" + std::to_string(progress.experimentID);
    item.glyph = Ph::flask;
    item.hue = Hue::signal;
    item.title = Strings::Today::experiment(Strings::fieldName(progress.field),
                                            uppercasedASCII(progress.country),
                                            Strings::shortDay(progress.openedOn));
    item.detail = experimentDetail(progress);
    item.runs = emphasised(item.title, {});
    return item;
}

} // namespace

// The sections follow in a fixed order: alerts, overtakes, corrections, experiments, then one item
// for all of yesterday's failures. Only the alerts are sorted here; the others keep the model's
// order.
std::vector<AttentionItem> items(const TodayModel& model, const KeywordLookup& keyword)
{
    std::vector<AttentionItem> out;
    for (const auto& [offset, alert] : sortedAlerts(model))
        out.push_back(alertItem(model, *alert, offset));
    for (std::size_t i = 0; i < model.overtakes.size(); ++i)
        out.push_back(overtakeItem(model.overtakes[i], i, keyword));
    for (std::size_t i = 0; i < model.corrections.size(); ++i)
        out.push_back(correctionItem(model.corrections[i], i, keyword));
    for (const ExperimentProgress& progress : model.experiments)
        out.push_back(experimentItem(progress));
    // A count of zero adds no item, so a model with nothing to report gives an empty list.
    if (model.failedYesterday > 0) {
        AttentionItem failed;
        failed.id = "failed";
        failed.glyph = Ph::warning;
        failed.hue = Hue::loss;
        failed.title = Strings::Today::failedYesterday(model.failedYesterday);
        failed.detail = std::string(Strings::Today::reasonOnHover());
        failed.runs = emphasised(failed.title, {});
        out.push_back(std::move(failed));
    }
    return out;
}

// Quoted words become strong and lose their marks; outside the quotes, the given names become
// strong. "Up « cat » now" gives "Up " plain, "cat" strong and " now" plain. The runs hold copies,
// so the text may go afterwards.
std::vector<AttentionItem::Run> emphasised(std::string_view text,
                                           const std::vector<std::string>& names)
{
    RunBuilder runs;
    std::string_view rest = text;
    while (!rest.empty()) {
        // The first opening mark of any pair.
        std::size_t open = std::string_view::npos;
        const QuotePair* pair = nullptr;
        for (const QuotePair& quote : kQuotes) {
            const std::size_t found = rest.find(quote.open);
            if (found != std::string_view::npos &&
                (open == std::string_view::npos || found < open)) {
                // Keeping the pair with the position makes sure that only the closing mark of the
                // same kind ends the quote.
                open = found;
                pair = &quote;
            }
        }
        if (pair == nullptr) {
            runs.plain(rest, names);
            break;
        }
        const std::size_t inside = open + pair->open.size();
        const std::size_t close = rest.find(pair->close, inside);
        // A quote that is never closed is no quote: the rest stays as it is, opening mark
        // included, with only the names strong.
        if (close == std::string_view::npos) {
            runs.plain(rest, names);
            break;
        }
        runs.plain(rest.substr(0, open), names);
        // The blanks just inside the marks, as French spacing puts them, go with the marks. Names
        // are not searched for here, as the whole piece is strong already.
        runs.add(trimmedBlanksAndTabs(rest.substr(inside, close - inside)), true);
        rest.remove_prefix(close + pair->close.size());
    }
    return runs.take();
}

// Takes the name from just before the word for the change, after the last separator: "Notes · FR ·
// Foo changed its icon" is cut to "Notes · FR · Foo", then to "Foo". None when no marker is found
// or nothing stands before it.
std::optional<std::string> rivalName(std::string_view message)
{
    std::size_t earliest = std::string_view::npos;
    for (const std::string_view marker : kChangeMarkers) {
        const std::size_t found = message.find(marker);
        // The earliest marker of either language counts, so a second one later in the message does
        // not lengthen the name.
        if (found != std::string_view::npos) earliest = std::min(earliest, found);
    }
    if (earliest == std::string_view::npos) return std::nullopt;
    std::string_view name = message.substr(0, earliest);
    constexpr std::string_view kSeparator = " · ";
    if (const std::size_t last = name.rfind(kSeparator); last != std::string_view::npos)
        name.remove_prefix(last + kSeparator.size());
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

// The first source with an answer wins: the health texts, then the explanation for the kind and
// subject, then the fixed texts below. A kind none of them knows gets an empty detail.
std::string alertDetail(const Alert& alert)
{
    if (const auto health = Strings::Health::alertDetail(alert)) return std::string(*health);
    if (const auto explained = Strings::Today::alertExplanation(alert.kind, alert.subject))
        return std::string(*explained);
    switch (alert.kind) {
    case AlertKind::competitorChanged:
        return std::string(Strings::RivalChanges::alertDetail());
    case AlertKind::anotherAppOnName:
        return std::string(Strings::ToWatch::nameWatchDetail());
    default:
        return {};
    }
}

// Counts of 2 up, 1 the same and 0 down add up to 3, so the detail gives the tally; only when all
// three are zero does it say that nothing has been measured since the change.
std::string experimentDetail(const ExperimentProgress& progress)
{
    std::string detail = Strings::Today::verdictOn(Strings::shortDay(progress.verdictOn));
    const std::int64_t up = progress.up();
    const std::int64_t same = progress.same();
    const std::int64_t down = progress.down();
    if (up + same + down == 0)
        detail += Strings::Today::noMeasureSinceChange();
    else
        detail += Strings::Today::soFar(up, same, down);
    return detail;
}

} // namespace tallisk::AttentionItems
