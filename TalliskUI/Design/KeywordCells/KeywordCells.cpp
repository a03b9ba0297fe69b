/*
 * Turns a keyword's values into drawn cells, choosing the wording, typeface and tone for each
 * case. Every drawn() builds a fresh cell from the struct's own fields and changes nothing, so it
 * can be called at any time and in any order. A value that is absent gives a dash or a short note
 * instead of an empty cell. Layout and painting are left to the cell that is returned.
 */
#include "KeywordCells/KeywordCells.h"

#include "Strings/Competition.h"
#include "Strings/Keywords.h"
#include "Strings/Notes.h"
#include "Strings/Text.h"
#include "Strings/Today.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

namespace tallisk {

namespace {

constexpr double kSmallText = 12;
constexpr double kDashText = 13;
// The em dash of a cell without a value.
const QString kDashRun = QStringLiteral("\u2014");

QString digits(std::int64_t number)
{
    return toQString(Strings::digits(number));
}

DrawnCell single(CellRun run, QString help = {})
{
    DrawnCell cell;
    cell.runs.push_back(std::move(run));
    cell.help = std::move(help);
    return cell;
}

DrawnCell smallNote(std::string_view text, Tone tone)
{
    return single(CellRun::label(toQString(text), Typeface::system(kSmallText), tone));
}

} // namespace

// The final return covers a value outside the listed levels, which then gets the same ink as
// medium.
Tone competitionTone(Competition::Level level)
{
    switch (level) {
    case Competition::Level::low:
        return Palette::gain;
    case Competition::Level::medium:
        return Palette::ink;
    case Competition::Level::high:
        return Palette::amber;
    case Competition::Level::veryHigh:
        return Palette::loss;
    }
    return Palette::ink;
}

DrawnCell PositionCell::drawn() const
{
    using Case = ObservationStatus::Case;
    // No status at all reads the same as a failed or skipped measurement, which reach the same
    // note at the end.
    if (!status) return smallNote(Strings::Keywords::notMeasured(), Palette::graphite);
    switch (status->statusCase()) {
    case Case::measured: {
        const std::int64_t rank = status->as<ObservationStatus::Measured>()->rank;
        // The top ten includes rank 10; rank 11 is already in ink.
        return single(CellRun::label(QStringLiteral("#") + digits(rank), Typeface::numeral(17),
                                     rank <= 10 ? Palette::signal : Palette::ink));
    }
    case Case::notRanked: {
        // The depth this search covered, the same figure the keyword's own page quotes.
        const std::int64_t cap = status->as<ObservationStatus::NotRanked>()->cap;
        // The depth stored with the reading wins. The cell's own depth stands in only when that is
        // zero or less, so a cap of 50 quotes 50 and a cap of 0 quotes depth.
        return smallNote(Strings::Keywords::notInTop(cap > 0 ? cap : depth), Palette::graphite);
    }
    case Case::corrected: {
        const std::string& term = status->as<ObservationStatus::Corrected>()->to;
        DrawnCell cell;
        cell.spacing = 4;
        cell.glyphsOnFirstLine = true;
        cell.runs.push_back(
            CellRun::icon(Ph::arrowUUpRight, 13, PhWeight::bold, Palette::amberInk));
        CellRun run = CellRun::label(toQString(term), Typeface::system(12.5, QFont::Medium),
                                     Palette::amberInk);
        // Two lines make this a wrapping run. The first-line placement of the arrow depends on
        // that, since painting looks for a wrapping text and otherwise centres the glyph.
        run.maxLines = 2;
        cell.runs.push_back(std::move(run));
        cell.help = toQString(Strings::Keywords::storeShowsHelp(term));
        return cell;
    }
    case Case::suspect:
        return smallNote(Strings::Keywords::doubtful(), Palette::amberInk);
    case Case::failed:
    case Case::skipped:
        break;
    }
    return smallNote(Strings::Keywords::notMeasured(), Palette::graphite);
}

DrawnCell ChangeCell::drawn() const
{
    if (!change)
        return single(CellRun::label(kDashRun, Typeface::system(kDashText), Palette::graphite));
    // Zero is dealt with before the sign is tested, so a change that is not up is a real loss from
    // here on.
    if (*change == 0)
        return single(CellRun::label(
            QStringLiteral("="), Typeface::system(kDashText, QFont::DemiBold), Palette::graphite));
    const bool up = *change > 0;
    const Tone tone = up ? Palette::gain : Palette::loss;
    DrawnCell cell;
    cell.spacing = 3;
    cell.runs.push_back(CellRun::icon(up ? Ph::trendUp : Ph::trendDown, 13, PhWeight::bold, tone));
    // Only a gain has its sign added by hand. The sentence for a loss takes a positive count, so a
    // change of -4 is passed on as 4.
    cell.runs.push_back(CellRun::label((up ? QStringLiteral("+") : QString()) + digits(*change),
                                       Typeface::numeral(15), tone));
    cell.help = toQString(up ? Strings::Today::gained(*change) : Strings::Today::lost(-*change));
    return cell;
}

DrawnCell PopularityCell::drawn() const
{
    if (!popularity)
        return single(CellRun::label(kDashRun, Typeface::system(kDashText), Palette::graphite),
                      toQString(Strings::Keywords::popularityUnknown()));
    DrawnCell cell;
    cell.spacing = 8;
    CellRun figure = CellRun::label(digits(*popularity), Typeface::numeral(15), Palette::ink);
    // The fixed frame lines the meters up from row to row: as long as the figure is no wider than
    // 24, the bar starts 32 from the cell's left, counting the spacing of 8.
    figure.minWidth = 24;
    cell.runs.push_back(std::move(figure));
    // The meter takes a share, so a popularity of 45 becomes 0.45 and fills 25.2 of the bar's 56.
    cell.runs.push_back(
        CellRun::meter(static_cast<double>(*popularity) / 100.0, Palette::graphite));
    return cell;
}

DrawnCell DifficultyCell::drawn() const
{
    const Tone tone = competitionTone(competition.level);
    DrawnCell cell;
    cell.runs.push_back(
        CellRun::label(digits(competition.difficulty()), Typeface::numeral(16), tone));
    // The gap is written into the text because the cell's spacing is zero, so it also shows up in
    // text(). In a narrow cell the word is cut before the score, as the last text goes first.
    cell.runs.push_back(CellRun::label(
        QStringLiteral("  ") + toQString(Strings::Competition::level(competition.level)),
        Typeface::system(12.5, QFont::DemiBold), tone));
    cell.help = toQString(Strings::Competition::difficultyHelp(competition));
    return cell;
}

DrawnCell NoteMark::drawn() const
{
    // With no text run in the cell, the help is also what a CellView gives as its accessible name.
    return single(CellRun::icon(Ph::notePencil, 13, PhWeight::regular, Palette::graphite),
                  toQString(Strings::Notes::hasNote(note)));
}

} // namespace tallisk
