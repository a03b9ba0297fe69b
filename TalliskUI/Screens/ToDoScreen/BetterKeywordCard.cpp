#include "ToDoScreen/BetterKeywordCard.h"

#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Motion/Motion.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Trends/TwoMarkScale.h"
#include "Working/Working.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

constexpr double kCountrySize = 13;
constexpr double kCountrySpacing = 12;
// The underline's height and gap are part of nameRect, so they count towards the size hint and the
// area that takes presses: 3 + 1.5 adds 4.5 below the text.
constexpr double kUnderlineHeight = 1.5;
constexpr double kUnderlineGap = 3;

// Measuring and painting both go through this font. A chosen name is set heavier and so usually
// wider, which moves the names after it.
QFont countryFont(bool chosen)
{
    return Typeface::system(kCountrySize, chosen ? QFont::DemiBold : QFont::Normal);
}

QFont phraseFont()
{
    QFont font = Typeface::title(20);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    return font;
}

// Keeps "no text" apart from "empty text": a missing string stays missing, an empty one becomes a
// present, empty QString.
std::optional<QString> optionalText(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    return toQString(*text);
}

} // namespace

// -- Meter

ToDoMeterView::ToDoMeterView(const ToDoMeter& meter, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto* heading = new BaselineRow(6, this);
    auto* legend = makeEyebrow(meter.legend, heading);
    heading->addLabel(legend);
    if (meter.qualifier) {
        m_qualifier = new ToneLabel(toQString(*meter.qualifier), Palette::graphite, heading);
        m_qualifier->setFont(Typeface::system(11));
        // Without a help text of its own, the qualifier's tooltip repeats the qualifier.
        m_qualifier->setToolTip(
            plainToolTip(toQString(meter.qualifierHelp.value_or(*meter.qualifier))));
        heading->addLabel(m_qualifier);
    }
    heading->addSpacer(0);
    heading->setFixedHeight(14);
    column->addWidget(heading);

    // A missing figure leaves values.value unset rather than 0, so the scale can tell "no figure"
    // from a real zero. The scale runs from 0 to 100.
    TwoMarkScale::Values values;
    if (meter.value) values.value = static_cast<double>(*meter.value);
    values.reference = meter.reference;
    values.referenceText = optionalText(meter.referenceText);
    values.absent = optionalText(meter.absent);
    values.lower = 0;
    values.upper = 100;
    m_scale = new TwoMarkScale(values, toQString(meter.accessibility), this);
    column->addWidget(m_scale);

    if (meter.note) {
        m_note = new WrappedText(toQString(*meter.note), Typeface::system(11), Palette::graphite, 0,
                                 this);
        column->addWidget(m_note);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// -- Rank

class ToDoRankView::Figure final : public QWidget {
public:
    static constexpr double kSize = 30;
    // The least scale of the figure. Text that is still too wide at this scale is cut by the clip
    // in paintEvent.
    static constexpr double kLeast = 0.7;

    explicit Figure(const ToDoRank& rank, QWidget* parent) : QWidget(parent), m_rank(rank)
    {
        // The height stays that of the full-size figure even when the text shrinks, so the note
        // below doesn't move.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // Measures what paintEvent will draw, at full size: the composed ordinal when there is a rank,
    // otherwise the plain text in the numeral font. The two branches must match those in
    // paintEvent, or the scale is wrong.
    double naturalWidth() const
    {
        if (m_rank.rank) return Typeface::ordinal(*m_rank.rank, kSize).width();
        return QFontMetricsF(Typeface::numeral(kSize)).horizontalAdvance(toQString(m_rank.text));
    }
    // Fits the text to the current width but never enlarges it. At a width of 176, a natural width
    // of 160 gives 1, 200 gives 0.88, and 300 would give 0.59 and is held at 0.7. The first test
    // also keeps a zero width out of the division.
    double scale() const
    {
        const double natural = naturalWidth();
        if (natural <= 0 || natural <= width()) return 1;
        return std::max(kLeast, width() / natural);
    }
    QSize sizeHint() const override
    {
        return {static_cast<int>(std::ceil(naturalWidth())),
                static_cast<int>(std::ceil(QFontMetricsF(Typeface::numeral(kSize)).height()))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(rect());
        const double s = scale();
        painter.scale(s, s);
        painter.setPen(resolve(Palette::ink, *this));
        const QFontMetricsF metrics(Typeface::numeral(kSize));
        // The painter is already scaled, so the widget's height has to be divided by the scale
        // before the baseline is centred. With height 36, scale 0.75, ascent 28 and descent 8, the
        // baseline is (48 + 28 - 8) / 2 = 34 in scaled units.
        const QPointF origin(0, (height() / s + metrics.ascent() - metrics.descent()) / 2);
        if (m_rank.rank) {
            Typeface::ordinal(*m_rank.rank, kSize).draw(painter, origin);
        } else {
            painter.setFont(Typeface::numeral(kSize));
            painter.drawText(origin, toQString(m_rank.text));
        }
    }

private:
    ToDoRank m_rank;
};

ToDoRankView::ToDoRankView(const ToDoRank& rank, QWidget* parent) : QWidget(parent), m_rank(rank)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* legend = makeEyebrow(rank.legend, this);
    legend->setFixedHeight(14);
    // One line: a long legend shrinks to 85 % of its size before it is cut.
    const QFontMetricsF metrics(legend->font());
    const double needed = metrics.horizontalAdvance(legend->text());
    if (needed > kWidth) {
        QFont smaller = legend->font();
        // A legend 200 wide is set at 176 / 200 = 88 % of its size; one 220 wide would need 80 %
        // and stops at 85 %.
        smaller.setPointSizeF(smaller.pointSizeF() * std::max(0.85, kWidth / needed));
        legend->setFont(smaller);
    }
    column->addWidget(legend);
    m_figure = new Figure(rank, this);
    column->addSpacing(6);
    column->addWidget(m_figure);
    column->addWidget(
        new WrappedText(toQString(rank.note), Typeface::system(12), Palette::graphite, 0, this));
    column->addStretch(1);
    setFixedWidth(kWidth);
    // The figure is painted rather than held in a label, so legend, text and note are joined here
    // for assistive technology.
    setAccessibleName(toQString(rank.legend + " " + rank.text + " " + rank.note));
}

// Depends on the figure's present width, so it is meaningful once the layout has run.
double ToDoRankView::figureScale() const
{
    return m_figure->scale();
}

// -- Countries

CountryChoice::CountryChoice(std::vector<ToDoCountry> countries,
                             std::function<void(std::string)> choose, QWidget* parent)
    : QWidget(parent), m_countries(std::move(countries)), m_choose(std::move(choose))
{
    // Without tracking, Qt sends move events only while a button is held, and the pointer would
    // not change over a name.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Set directly, so the first underline stands in its place without sliding.
    m_underline = chosenUnderline();
}

// Adds up the widths before the name, each measured in its own weight. With names 40 and 50 wide,
// the second starts at 40 + 12 = 52. The height comes from the semibold font for every name, so it
// doesn't change with the choice. The index must be below the number of countries; a negative one
// gives an empty rectangle.
QRectF CountryChoice::nameRect(int index) const
{
    double x = 0;
    for (int i = 0; i <= index; ++i) {
        const auto& country = m_countries[static_cast<std::size_t>(i)];
        const double w =
            QFontMetricsF(countryFont(country.chosen)).horizontalAdvance(toQString(country.name));
        if (i == index) {
            const double h = QFontMetricsF(countryFont(true)).height();
            return {x, 0, w, h + kUnderlineGap + kUnderlineHeight};
        }
        x += w + kCountrySpacing;
    }
    return {};
}

// The first country marked as chosen wins; -1 means none is.
int CountryChoice::chosenIndex() const
{
    for (std::size_t i = 0; i < m_countries.size(); ++i)
        if (m_countries[i].chosen) return static_cast<int>(i);
    return -1;
}

// The lowest strip of the chosen name's rectangle, or a null rectangle when nothing is chosen,
// which paintEvent skips.
QRectF CountryChoice::chosenUnderline() const
{
    const int chosen = chosenIndex();
    if (chosen < 0) return {};
    const QRectF name = nameRect(chosen);
    return {name.left(), name.bottom() - kUnderlineHeight, name.width(), kUnderlineHeight};
}

// The spacing between two names belongs to neither, so a point there gives -1.
int CountryChoice::indexAt(const QPointF& point) const
{
    for (int i = 0; i < static_cast<int>(m_countries.size()); ++i)
        if (nameRect(i).contains(point)) return i;
    return -1;
}

// Names and weights change at once; only the underline moves over time. It starts from where it is
// drawn now, so a change during a slide goes on from that point instead of jumping back.
void CountryChoice::setCountries(std::vector<ToDoCountry> countries, bool reduceMotion)
{
    m_countries = std::move(countries);
    const QRectF from = m_underline;
    const QRectF to = chosenUnderline();
    // The chosen name's weight changes its width, so the size hint may differ even for the same
    // countries.
    updateGeometry();
    // With no underline to start from, or none to move, the new one is set without a slide.
    if (from.isNull() || from == to) {
        m_underline = to;
        update();
        return;
    }
    const auto animation = toDoAnimation(reduceMotion);
    Motion::animate(
        *this, 0, animation.milliseconds,
        [this, from, to](double t) {
            // Left edge and width are blended, while top and height come from the target. Halfway
            // from a name at 0, 40 wide, to one at 52, 50 wide, the underline is at 26 and 45
            // wide.
            m_underline = QRectF(from.left() + (to.left() - from.left()) * t, to.top(),
                                 from.width() + (to.width() - from.width()) * t, to.height());
            update();
        },
        animation.curve);
}

QSize CountryChoice::sizeHint() const
{
    if (m_countries.empty()) return {0, 0};
    const QRectF last = nameRect(static_cast<int>(m_countries.size()) - 1);
    return {static_cast<int>(std::ceil(last.right())), static_cast<int>(std::ceil(last.bottom()))};
}

bool CountryChoice::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = indexAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(),
                               plainToolTip(toQString(m_countries[std::size_t(index)].help)), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void CountryChoice::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(indexAt(event->position()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The name under the pointer at release counts. The code is only reported: the row keeps its old
// choice until setCountries is called.
void CountryChoice::mouseReleaseEvent(QMouseEvent* event)
{
    const int index = indexAt(event->position());
    if (event->button() == Qt::LeftButton && index >= 0 && m_choose)
        m_choose(m_countries[static_cast<std::size_t>(index)].code);
}

void CountryChoice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One ascent for both weights keeps the names on a common baseline. The card passes the same
    // value to its BaselineRow.
    const double ascent = QFontMetricsF(countryFont(true)).ascent();
    for (int i = 0; i < static_cast<int>(m_countries.size()); ++i) {
        const auto& country = m_countries[static_cast<std::size_t>(i)];
        painter.setFont(countryFont(country.chosen));
        painter.setPen(resolve(country.chosen ? Palette::ink : Palette::graphite, *this));
        painter.drawText(QPointF(nameRect(i).left(), ascent), toQString(country.name));
    }
    if (!m_underline.isNull()) painter.fillRect(m_underline, resolve(Palette::ink, *this));
}

// -- Card

BetterKeywordCard::BetterKeywordCard(ToDoBetterCard card, ToDoActions actions, bool reduceMotion,
                                     QWidget* parent, int shadowRoom)
    : QWidget(parent), m_card(std::move(card)), m_actions(std::move(actions)),
      m_reduceMotion(reduceMotion)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(shadowRoom, shadowRoom, shadowRoom, shadowRoom);
    m_panel = new Panel(22, this);
    outer->addWidget(m_panel);
    auto* body = new QWidget(m_panel);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // The phrase and its countries, then the two buttons kept at their size.
    auto* top = new BaselineRow(16, body);
    m_phrase = new WrappedText(toQString(m_card.phrase), phraseFont(), Palette::ink, 0, top);
    if (m_card.countries.size() == 1) {
        auto* phraseLine = new BaselineRow(8, top);
        // The phrase moves from the top row into its own line, so that phrase and country share a
        // baseline.
        m_phrase->setParent(phraseLine);
        phraseLine->addText(m_phrase, false);
        m_country =
            new ToneLabel(toQString(m_card.countries.front().name), Palette::graphite, phraseLine);
        m_country->setFont(Typeface::system(13));
        phraseLine->addLabel(m_country);
        phraseLine->addSpacer(0);
        // The baseline is asked for when needed because the phrase wraps, and so it depends on the
        // line's width at that moment.
        top->addFilling(phraseLine,
                        [phraseLine] { return phraseLine->baseline(phraseLine->width()); });
    } else {
        auto* phraseLine = new BaselineRow(12, top);
        m_phrase->setParent(phraseLine);
        phraseLine->addText(m_phrase, false);
        // The card's id is copied into the callback, which passes it on with the country code.
        const std::string id = m_card.id;
        m_choice = new CountryChoice(
            m_card.countries,
            [this, id](std::string code) {
                if (m_actions.choose) m_actions.choose(code, id);
            },
            phraseLine);
        phraseLine->addFixed(m_choice, QFontMetricsF(countryFont(true)).ascent());
        phraseLine->addSpacer(0);
        top->addFilling(phraseLine,
                        [phraseLine] { return phraseLine->baseline(phraseLine->width()); });
    }

    auto* buttons = new QWidget(top);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(8);
    m_track = new InkButton(QString(), true, buttons);
    m_trackLabel = new QWidget;
    auto* trackRow = new QHBoxLayout(m_trackLabel);
    trackRow->setContentsMargins(0, 0, 0, 0);
    trackRow->setSpacing(5);
    m_check = new PhIcon(Ph::check, 13, PhWeight::bold, m_trackLabel);
    m_trackTitle = new ToneLabel(QString(), Palette::paper, m_trackLabel);
    trackRow->addWidget(m_check);
    trackRow->addWidget(m_trackTitle);
    m_track->setLabel(m_trackLabel);
    m_notNow = new OutlineButton(toQString(m_card.notNow.title), true, buttons);
    buttonRow->addWidget(m_track);
    buttonRow->addWidget(m_notNow);
    buttons->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    top->addFixed(buttons, buttons->sizeHint().height() * 0.66);
    column->addWidget(top);

    // The step is read at the press, so after setCard the buttons report the new value's step.
    connect(m_track, &QAbstractButton::clicked, this, [this] {
        if (m_actions.trackCard) m_actions.trackCard(m_card.step);
    });
    connect(m_notNow, &QAbstractButton::clicked, this, [this] {
        if (m_actions.notNow) m_actions.notNow(m_card.step);
    });

    m_figures = new QHBoxLayout;
    m_figures->setSpacing(28);
    column->addLayout(m_figures);
    m_why =
        new WrappedText(toQString(m_card.shown.why), Typeface::system(13.5), Palette::ink, 2, body);
    column->addWidget(m_why);
    m_panel->setContent(body);

    // buildFigures takes the parent of its views from m_panel->content(), so it has to follow
    // setContent.
    buildFigures();
    refreshButtons();
    setAccessibleName(toQString(m_card.phrase));
}

// Makes new meters and a new rank view from m_card.shown. The old ones are null on the first run;
// later they leave the layout first, so that the new ones fill the same three places. References
// from popularity(), difficulty() or rankView() must not be kept across a setCard that changes the
// figures.
void BetterKeywordCard::buildFigures()
{
    for (QWidget* old : {static_cast<QWidget*>(m_popularity), static_cast<QWidget*>(m_difficulty),
                         static_cast<QWidget*>(m_rank)}) {
        if (old) {
            m_figures->removeWidget(old);
            old->deleteLater();
        }
    }
    QWidget* body = m_panel->content();
    m_popularity = new ToDoMeterView(m_card.shown.popularity, body);
    m_difficulty = new ToDoMeterView(m_card.shown.difficulty, body);
    m_rank = new ToDoRankView(m_card.shown.rank, body);
    // The meters share what the rank's fixed width leaves: in a row of 600, 600 - 176 - 2 * 28 =
    // 368, about 184 each.
    m_figures->addWidget(m_popularity, 1, Qt::AlignTop);
    m_figures->addWidget(m_difficulty, 1, Qt::AlignTop);
    m_figures->addWidget(m_rank, 0, Qt::AlignTop);
}

void BetterKeywordCard::refreshButtons(bool checkLeaving)
{
    // A leaving check stays in the label until it has shrunk away.
    m_check->setVisible(m_card.tracked || checkLeaving);
    m_trackTitle->setText(toQString(m_card.tracked ? m_card.trackedTitle : m_card.track.title));
    // The title is a label of its own inside the button, so it is given the button's font
    // explicitly.
    m_trackTitle->setFont(m_track->font());
    m_track->setToolTip(plainToolTip(toQString(m_card.track.help)));
    // A tracked card keeps its look while its write runs, and can't be tracked again.
    setWorking(*m_track, m_card.tracked);
    m_track->setEnabled(!m_card.tracked);
    m_notNow->setEnabled(!m_card.tracked);
    m_notNow->setToolTip(plainToolTip(toQString(m_card.notNow.help)));
    // Title and check change the label's width, so the label is resized before the button's
    // geometry is declared stale.
    m_trackLabel->adjustSize();
    m_track->updateGeometry();
}

void BetterKeywordCard::setCard(ToDoBetterCard card)
{
    // An equal value stops here, so repeated refreshes neither rebuild views nor start animations.
    if (card == m_card) return;
    // Both comparisons need the old value and must come before m_card is overwritten.
    const bool figures = card.shown != m_card.shown;
    const bool wasTracked = m_card.tracked;
    m_card = std::move(card);
    if (m_choice) m_choice->setCountries(m_card.countries, m_reduceMotion);
    if (figures) {
        m_why->deleteLater();
        auto* column = static_cast<QVBoxLayout*>(m_panel->content()->layout());
        m_why = new WrappedText(toQString(m_card.shown.why), Typeface::system(13.5), Palette::ink,
                                2, m_panel->content());
        // The reason is the last item of the column, so appending the new text puts it in the same
        // place.
        column->addWidget(m_why);
        buildFigures();
    }
    const bool checkLeaving = wasTracked && !m_card.tracked;
    // Runs before the animations because the check must be visible to be seen entering or leaving.
    refreshButtons(checkLeaving);
    // The check comes and goes fading, scaled from half its size about its centre.
    if (m_card.tracked && !wasTracked)
        ToDoEntrance::enter(*m_check, {}, kCheckFromScale, m_reduceMotion);
    else if (checkLeaving)
        ToDoEntrance::leave(*m_check, {}, kCheckFromScale, m_reduceMotion);
}

// Wrapped texts make the height depend on the width. The outer layout's margins are counted, so
// shadowRoom is included.
int BetterKeywordCard::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

} // namespace tallisk
