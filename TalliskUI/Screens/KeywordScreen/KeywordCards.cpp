/*
 * Turns one keyword's read model into the readouts and cards of its page. The small readouts come
 * back as `DrawnCell` values or plain strings, while the cards come back as lists of widgets
 * already parented to the caller's widget but not laid out, so the caller places them in list
 * order. The functions keep no state between calls, and what they show follows from the optionals
 * and the status variant in the model, with a fallback text where a value is absent.
 * `competitionForms` supplies one readout at several widths, and `FittingCell` picks among such
 * forms each time it is resized.
 */
#include "KeywordScreen/KeywordCards.h"

#include "Icons/AppIconView.h"
#include "KeywordCells/KeywordCells.h"
#include "Layouts/BareLayout.h"
#include "Motion/Reveal.h"
#include "Records/Calendar.h"
#include "Records/PopularityReading.h"
#include "Seals/CountryChip.h"
#include "Strings/Competition.h"
#include "Strings/Estimate.h"
#include "Strings/Import.h"
#include "Strings/Keyword.h"
#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"
#include "Theme/ClampedText.h"
#include "Theme/OrdinalFigure.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>

namespace tallisk {

namespace KeywordCards {

namespace {

// A cell of a single run, its help left at the default; used for the fallback texts, which have no
// figure to explain.
DrawnCell oneText(const QString& text, const QFont& font, Tone tone)
{
    DrawnCell cell;
    cell.runs.push_back(CellRun::label(text, font, tone));
    return cell;
}

// The label belongs to `parent`. Wrapping is off unless asked for, so whole sentences pass true
// and short figures and captions stay on one line.
ToneLabel* label(const QString& text, Tone tone, const QFont& font, QWidget* parent,
                 bool wraps = false)
{
    auto* made = new ToneLabel(text, tone, parent);
    made->setFont(font);
    made->setWordWrap(wraps);
    return made;
}

// The day Astro's export was read, when the popularity came from it.
std::optional<std::string> astroDay(const KeywordDetailModel& model)
{
    const auto& reading = model.popularityReading;
    // A missing reading and one from another source are treated alike, so callers need only test
    // the result to know whether to mention Astro.
    if (!reading || reading->source != PopularitySource::astro) return std::nullopt;
    return Strings::shortDay(Day::of(reading->readAt, Calendar::current()));
}

// One result of the store's list: place, icon, name and detail, and its move; the user's app on
// a wash that reaches 12 points past the text on either side.
class ResultRow final : public QWidget {
public:
    // Lays out the row once from `row` and copies out only whether it is the user's app, which
    // `paintEvent` needs later; the row record itself need not outlive the constructor.
    ResultRow(const SerpRow& row, Store store, const IconSource* icons, QWidget* parent)
        : QWidget(parent), m_mine(row.isMine)
    {
        auto* line = BareLayout::row(this, 12);
        line->setContentsMargins(12, 8, 12, 8);
        auto* place = label(QString::number(row.rank), row.isMine ? Palette::signal : Palette::ink,
                            Typeface::numeral(22), this);
        // A fixed width with right alignment lines up the digits of one- and two-digit places, and
        // makes the icons of all rows start at the same x.
        place->setFixedWidth(26);
        place->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(place, 0, Qt::AlignVCenter);
        // An entry without a name is shown by its store id, so neither the title nor the icon's
        // name is left blank.
        const QString name = toQString(row.entry.name.empty() ? row.entry.id : row.entry.name);
        line->addWidget(new AppIconView(icons, store, row.entry.id, name, 34,
                                        row.isMine ? std::optional(Palette::signal) : std::nullopt,
                                        this),
                        0, Qt::AlignVCenter);
        auto* names = new QWidget(this);
        auto* column = BareLayout::column(names, 2);
        // Each line keeps to the room beside the place and the move, ending with "…" (the whole
        // text in its tooltip) when cut.
        auto* title =
            new ClampedText(name, Typeface::system(13, QFont::DemiBold), Palette::ink, 1, names);
        column->addWidget(title);
        // Rating and subtitle are each optional. They are gathered first so that the separator
        // stands only between two present parts, and a row with neither gets no second line at
        // all.
        QStringList details;
        if (row.face) {
            if (const auto rating = Strings::rating(*row.face)) details << toQString(*rating);
        }
        if (row.entry.subtitle && !row.entry.subtitle->empty())
            details << toQString(*row.entry.subtitle);
        if (!details.isEmpty())
            column->addWidget(new ClampedText(details.join(QStringLiteral(" · ")),
                                              Typeface::system(11.5), Palette::graphite, 1, names));
        // Ignored makes the layout disregard the text's natural width, so a long name cannot widen
        // the row; with the stretch of 1 the column takes whatever the place, icon and move leave
        // over.
        names->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(names, 1, Qt::AlignVCenter);
        line->addSpacing(8);
        // `movement` returns null for an unchanged or unknown move, and nothing is added then.
        if (QWidget* mark = movement(row.movement, this))
            line->addWidget(mark, 0, Qt::AlignVCenter);
        setContentsMargins(-12, 0, -12, 0);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Other apps' rows paint no background of their own. The wash colour is resolved at each
        // paint rather than stored, so it follows the widget's current appearance.
        if (!m_mine) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(path, resolve(Palette::signalWash, *this));
    }

private:
    bool m_mine;
};

} // namespace

DrawnCell competition(const KeywordDetailModel& model)
{
    // `competitionForms` returns at least one form on every path, so `front` is valid, and it is
    // the widest.
    return competitionForms(model).front();
}

std::vector<DrawnCell> competitionForms(const KeywordDetailModel& model)
{
    // Without a figure the reason depends on the store: Google Play has no difficulty at all,
    // elsewhere there were too few reviews to work one out.
    if (!model.competition) {
        return {oneText(toQString(model.phrase.market.store == Store::googlePlay
                                      ? Strings::Keyword::appStoreOnly()
                                      : Strings::Keyword::notEnoughReviews()),
                        Typeface::system(12), Palette::graphite)};
    }
    const Competition& figure = *model.competition;
    const Tone tone = competitionTone(figure.level);
    const CellRun score =
        CellRun::label(QString::number(figure.difficulty()), Typeface::numeral(22), tone);
    const QString level = toQString(Strings::Competition::level(figure.level));
    const QFont levelFont = Typeface::system(12.5, QFont::DemiBold);
    // The same help goes on every form, since it explains the figure and not the text that happens
    // to fit.
    const QString help = toQString(Strings::Competition::difficultyHelp(figure));

    DrawnCell whole;
    whole.runs.push_back(score);
    whole.runs.push_back(
        CellRun::label(QStringLiteral(" / 100  "), Typeface::system(11.5), Palette::graphite));
    whole.runs.push_back(CellRun::label(level, levelFont, tone));
    whole.runs.push_back(
        CellRun::label(QStringLiteral(" · ") +
                           toQString(Strings::Count::reviews(
                               figure.medianReviews, Strings::compactCount(figure.medianReviews))),
                       Typeface::system(11), Palette::graphite));
    whole.help = help;

    // Made by copying the whole line and dropping its last run, so the review count must stay the
    // last run pushed above. The copy keeps the help too.
    DrawnCell withoutReviews = whole;
    withoutReviews.runs.pop_back();

    // Built afresh because the part to drop, " / 100  ", sits in the middle; two spaces take its
    // place to keep the figure and the word apart.
    DrawnCell scoreAndWord;
    scoreAndWord.runs = {score, CellRun::label(QStringLiteral("  ") + level, levelFont, tone)};
    scoreAndWord.help = help;
    return {whole, withoutReviews, scoreAndWord};
}

DrawnCell correction(const KeywordDetailModel& model)
{
    // Only a Corrected status carries a replacement term. No status yet, or any other one, falls
    // through to "none".
    if (model.current) {
        if (const auto* corrected = model.current->as<ObservationStatus::Corrected>()) {
            return oneText(toQString(Strings::quoted(corrected->to)),
                           Typeface::system(13, QFont::DemiBold), Palette::amberInk);
        }
    }
    return oneText(toQString(Strings::Keyword::none()), Typeface::system(13, QFont::DemiBold),
                   Palette::ink);
}

std::optional<DrawnCell> popularity(const KeywordDetailModel& model)
{
    // A real figure wins over an estimate when the model holds both. `popularityHelp` tests in the
    // same order, and the two must stay in step or the help would describe a different source than
    // the number shown.
    if (model.popularity) {
        DrawnCell cell;
        cell.runs.push_back(CellRun::label(QString::number(*model.popularity),
                                           Typeface::numeral(22), Palette::signal));
        cell.runs.push_back(
            CellRun::label(QStringLiteral(" / 100"), Typeface::system(11.5), Palette::graphite));
        if (const auto day = astroDay(model)) {
            cell.runs.push_back(
                CellRun::label(QStringLiteral("  ") + toQString(Strings::Import::viaAstro(*day)),
                               Typeface::system(11), Palette::graphite));
        }
        return cell;
    }
    // An empty result tells the caller that an estimate exists and needs its own widget; it does
    // not mean that nothing is known, which is the text below.
    if (model.estimate) return std::nullopt;
    return oneText(toQString(Strings::Estimate::notYetShort()), Typeface::system(12),
                   Palette::graphite);
}

QString popularityHelp(const KeywordDetailModel& model)
{
    if (model.popularity) {
        if (const auto day = astroDay(model)) return toQString(Strings::Import::viaAstroHelp(*day));
        return toQString(Strings::Keyword::popularityHelp());
    }
    if (model.estimate) return toQString(Strings::Estimate::columnHelp(model.phrase.market.store));
    return toQString(Strings::Estimate::notYet());
}

QString competitionHelp(const KeywordDetailModel& model)
{
    // Tests the same optional as `competitionForms`, so the help explains a missing figure exactly
    // when the dial shows none.
    if (!model.competition) return toQString(Strings::Keyword::competitionUnknownHelp());
    const Competition& figure = *model.competition;
    return toQString(Strings::Keyword::competitionHelp(
        Strings::Competition::level(figure.level),
        Strings::Competition::median(Strings::compactCount(figure.medianReviews))));
}

bool showsRankNote(const KeywordDetailModel& model)
{
    if (!model.current) return false;
    const auto* measured = model.current->as<ObservationStatus::Measured>();
    if (measured == nullptr) return false;
    // The first row of the user's app decides. Measured at 4 and listed at 4 gives no note;
    // measured at 4 but listed at 6 gives one.
    for (const SerpRow& row : model.serp) {
        if (row.isMine) return row.rank != measured->rank;
    }
    // The app is not in the list though it has a rank, for example 14 against a list of ten. An
    // empty list ends here too, so `topTen` can show the note together with its text for an empty
    // list.
    return true;
}

QWidget* movement(const Movement& movement, QWidget* parent)
{
    switch (movement.kind) {
    case Movement::Kind::up:
        return new DeltaLabel(movement.places, parent);
    case Movement::Kind::down:
        // `places` is a distance without direction and the sign is added here: three places down
        // becomes -3, three up stays 3.
        return new DeltaLabel(-movement.places, parent);
    case Movement::Kind::new_:
        return label(toQString(Strings::Keyword::newEntry()), Palette::amberInk,
                     Typeface::system(11.5, QFont::DemiBold), parent);
    case Movement::Kind::same:
    case Movement::Kind::unknown:
        break;
    }
    // Callers must expect null and leave the mark out.
    return nullptr;
}

std::vector<QWidget*> topTen(const KeywordDetailModel& model, const IconSource* icons,
                             QWidget* parent)
{
    std::vector<QWidget*> parts;
    parts.push_back(new PanelTitle(toQString(Strings::Keyword::topTen()),
                                   toQString(Strings::Keyword::changedIn7Days()), parent));
    if (showsRankNote(model)) {
        // `showsRankNote` is true only after it has found a Measured status, so both `current` and
        // the result of `as` are present here. Loosening that function would make this line
        // dereference null.
        const auto rank = model.current->as<ObservationStatus::Measured>()->rank;
        auto* note = label(toQString(Strings::Keyword::oneSearch(Strings::ordinal(rank))),
                           Palette::graphite, Typeface::system(12), parent, true);
        note->setContentsMargins(0, 0, 0, 8);
        parts.push_back(note);
    }
    if (model.serp.empty()) {
        auto* empty = label(toQString(Strings::Keyword::rankingAfterFirst()), Palette::graphite,
                            Typeface::system(12.5), parent, true);
        empty->setContentsMargins(0, 12, 0, 12);
        parts.push_back(empty);
    }
    for (const SerpRow& row : model.serp) {
        auto* line = new ResultRow(row, model.phrase.market.store, icons, parent);
        // The value grows with the rank, 0.335 for the first and 0.65 for the tenth, so the rows
        // appear one after another down the list.
        Reveal::apply(*line, 0.3 + 0.035 * static_cast<double>(row.rank));
        parts.push_back(line);
    }
    return parts;
}

QWidget* tile(const QString& value, const QString& caption, Tone tint, QWidget* parent)
{
    // Local to the function because nothing else needs the type; it adds only the rounded paper
    // background behind the two labels.
    class Tile final : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), 8, 8);
            painter.fillPath(path, resolve(Palette::paper, *this));
        }
    };
    auto* made = new Tile(parent);
    auto* column = BareLayout::column(made, 4);
    column->setContentsMargins(0, 10, 0, 10);
    column->addWidget(label(value, tint, Typeface::numeral(24), made), 0, Qt::AlignHCenter);
    column->addWidget(label(caption, Palette::graphite, Typeface::system(11), made), 0,
                      Qt::AlignHCenter);
    return made;
}

std::vector<QWidget*> experimentCard(const KeywordDetailModel& model, QWidget* parent)
{
    namespace Texts = Strings::Keyword;
    std::vector<QWidget*> parts;
    const QFont titleFont = Typeface::system(13, QFont::DemiBold);
    // Without an experiment the card is just a title and one sentence, and everything below may
    // rely on `experiment` being present.
    if (!model.experiment) {
        parts.push_back(label(toQString(Texts::experiment()), Palette::ink, titleFont, parent));
        parts.push_back(label(toQString(Texts::noChange()), Palette::graphite,
                              Typeface::system(12.5), parent, true));
        return parts;
    }
    const ExperimentProgress& experiment = *model.experiment;
    parts.push_back(
        label(toQString(Texts::experiment(Strings::fieldName(experiment.field),
                                          toQString(experiment.country).toUpper().toStdString(),
                                          Strings::shortDay(experiment.openedOn))),
              Palette::ink, titleFont, parent, true));
    // The description and the screenshots are kept as fingerprints, not text.
    const bool textField = experiment.field != ListingField::descriptionHash &&
                           experiment.field != ListingField::screenshotsHash;
    // The sentence needs a new value to quote. A missing old value is passed as empty text, so a
    // field that was blank before still gets its sentence.
    if (experiment.after && textField) {
        parts.push_back(
            label(toQString(Texts::replaces(*experiment.after, experiment.before.value_or(""))),
                  Palette::graphite, Typeface::system(12.5), parent, true));
    }
    // The tiles show the first phrase's progress only. With no phrases the pointer is null and
    // both averages fall back to the dash.
    const ExperimentProgress::PhraseProgress* progress =
        experiment.phrases.empty() ? nullptr : &experiment.phrases.front();
    // One decimal place when there is an average, an em dash when there is none. An average of
    // zero is still a value and prints as a number.
    const auto average = [](const std::optional<double>& value) {
        return value ? toQString(Strings::decimal(*value, 1)) : QStringLiteral("\u2014");
    };
    auto* tiles = new QWidget(parent);
    auto* row = BareLayout::row(tiles, 8);
    // The three tiles carry the same stretch, so they share the row's width evenly.
    row->addWidget(tile(average(progress ? progress->before : std::nullopt),
                        toQString(Texts::sevenDaysBefore()), Palette::signal, tiles),
                   1);
    row->addWidget(tile(average(progress ? progress->after : std::nullopt),
                        toQString(Texts::since()), Palette::signal, tiles),
                   1);
    // The third tile has no figure to show: it is a question mark whatever the averages are, with
    // the day of the verdict in its caption.
    row->addWidget(tile(QStringLiteral("?"),
                        toQString(Texts::verdictOn(Strings::shortDay(experiment.verdictOn))),
                        Palette::amber, tiles),
                   1);
    parts.push_back(tiles);
    parts.push_back(
        label(toQString(Texts::tooEarly()), Palette::graphite, Typeface::system(12), parent, true));
    return parts;
}

// Three cases: a measured rank is put into the title, a search that did not find the app names the
// depth it went to, and anything else, including no status, gets the general title.
QString provenanceTitle(const KeywordDetailModel& model)
{
    namespace Texts = Strings::Keyword;
    if (model.current) {
        if (const auto* measured = model.current->as<ObservationStatus::Measured>()) {
            const QString rank =
                QString::number(measured->rank) + toQString(Strings::ordinalSuffix(measured->rank));
            return toQString(Texts::whereRankComesFrom()).replace(QStringLiteral("{rank}"), rank);
        }
        if (const auto* notRanked = model.current->as<ObservationStatus::NotRanked>())
            return toQString(Texts::whereNotRankedComesFrom(notRanked->cap));
    }
    return toQString(Texts::whereMeasureComesFrom());
}

std::vector<QWidget*> provenanceCard(const KeywordDetailModel& model, QWidget* parent)
{
    std::vector<QWidget*> parts;
    const QFont titleFont = Typeface::system(13, QFont::DemiBold);
    const auto* measured =
        model.current ? model.current->as<ObservationStatus::Measured>() : nullptr;
    // A measured rank needs a drawn title for its raised suffix, so it bypasses `provenanceTitle`;
    // the other cases are plain text and reuse it.
    if (measured) {
        // The rank stands where the catalogue's marker is, its suffix smaller and raised.
        const QString title = toQString(Strings::Keyword::whereRankComesFrom());
        const auto marker = title.indexOf(QStringLiteral("{rank}"));
        const QString before = marker < 0 ? title : title.left(marker);
        // Six is the length of "{rank}". In "Where This {rank} Comes From" the marker is at 11, so
        // the text before it is "Where This " and the rest starts at 17. A title without the
        // marker is kept whole and the rank follows it. Further markers are removed, since the
        // rank is drawn once.
        const QString after = marker < 0 ? QString() : title.mid(marker + 6).remove("{rank}");
        const OrdinalText rank{QString::number(measured->rank),
                               toQString(Strings::ordinalSuffix(measured->rank)), titleFont,
                               Typeface::system(8.5, QFont::DemiBold), 4.8};
        parts.push_back(new OrdinalFigure(before, rank, after, Palette::ink, parent));
    } else {
        parts.push_back(label(provenanceTitle(model), Palette::ink, titleFont, parent, true));
    }
    // A model without provenance still gets one line saying that there is no measurement yet, so
    // the card is not left with a bare title.
    const std::vector<std::string> lines =
        model.provenance ? model.provenance->lines
                         : std::vector<std::string>{std::string(Strings::Keyword::noMeasureYet())};
    for (const std::string& line : lines)
        parts.push_back(
            label(toQString(line), Palette::graphite, Typeface::system(12), parent, true));
    return parts;
}

} // namespace KeywordCards

FittingCell::FittingCell(std::vector<DrawnCell> forms, QWidget* parent)
    : QWidget(parent), m_forms(std::move(forms))
{
    // At least one form must exist: `front`, `shown` and the `size() - 1` in `resizeEvent` all
    // depend on it. An empty list therefore becomes one blank cell.
    if (m_forms.empty()) m_forms.emplace_back();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Set once from the widest form and not changed when a narrower one is shown, so the other
    // forms' help is not read.
    if (!m_forms.front().help.isEmpty()) setToolTip(plainToolTip(m_forms.front().help));
    setAccessibleName(m_forms.front().text());
}

QSize FittingCell::sizeHint() const
{
    // The widest form is asked for whichever one is showing, so a cell that has shrunk can grow
    // back. Rounding up matters: a form 120.4 wide given only 120 would fail the fit test and
    // yield to a narrower one.
    const QSizeF size = m_forms.front().size();
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

QSize FittingCell::minimumSizeHint() const
{
    // A width of zero lets the layout squeeze the cell below its widest form, which is when the
    // shorter ones come into use. The height stays that of the widest form, so the row does not
    // jump when the form changes.
    return {0, sizeHint().height()};
}

void FittingCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Starts from the narrowest form as the fallback. With forms 210, 140 and 90 wide, a width of
    // 150 picks the second, and a width of 80 fits none and keeps the third.
    std::size_t chosen = m_forms.size() - 1;
    for (std::size_t i = 0; i < m_forms.size(); ++i) {
        if (m_forms[i].size().width() <= width()) {
            chosen = i;
            break;
        }
    }
    if (chosen == m_shown) return;
    m_shown = chosen;
    // Must come after `m_shown` is set, because `shown` reads it; the accessible name then matches
    // the text on screen. The size hint does not depend on the choice, so no new layout is
    // requested.
    setAccessibleName(shown().text());
    update();
}

void FittingCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    shown().paint(painter, QRectF(rect()), appearanceOf(*this));
}

} // namespace tallisk
