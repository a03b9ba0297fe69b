/*
 * Shows a popularity as a dash, as Apple's own figure in a cell, or as an estimate painted from
 * text runs. PopularityShown picks the form once, in its constructor, and its static drawn() makes
 * the same choice for lists that paint their own cells. EstimateFigure measures and paints from
 * one source, runs(), so its size and its text stay in step. A left click released inside it goes
 * to toggle(), which closes the open popover or builds a new one from the estimate, phrase and
 * store the figure keeps.
 */
#include "Popularity/PopularityShown.h"

#include "KeywordCells/KeywordCells.h"
#include "Motion/EasedSwitch.h"
#include "Motion/Motion.h"
#include "Instruments/Eyebrow.h"
#include "Rows/PopoverCard.h"
#include "Theme/PopoverPlacement.h"
#include "Strings/Estimate.h"
#include "Strings/Text.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Trends/ChartText.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace tallisk {

namespace {

constexpr double kEstimateWordSize = 11.5;

ToneLabel* estimateText(const QString& text, const QFont& font, Tone tone, QWidget* parent,
                        bool wraps)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(font);
    label->setWordWrap(wraps);
    return label;
}

// The explanation in a popover card, below the figure.
class EstimatePopover final : public PopoverCard {
public:
    EstimatePopover(const PopularityEstimate& estimate, const std::string& phrase, Store store,
                    QWidget& anchor)
        : PopoverCard(anchor)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new EstimateExplanation(estimate, phrase, store, this));
        // EstimateExplanation fixes its own size, so the card can settle its size here; toggle()
        // reads size() to place the card before it is shown.
        adjustSize();
    }
};

} // namespace

EstimateExplanation::EstimateExplanation(const PopularityEstimate& estimate,
                                         const std::string& phrase, Store store, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(12);
    // The width left for text: 320 - 2 * 16 = 288.
    const int inner = kWidth - 2 * kPadding;

    m_items.push_back(makeEyebrow(Strings::Estimate::title(), this));
    // The figure and its scale differ in font and tone, so they are two labels in a row of their
    // own. The row has no spacing, as the gap is the leading space of " / 100".
    auto* figure = new QWidget(this);
    auto* figureRow = new QHBoxLayout(figure);
    figureRow->setContentsMargins(0, 0, 0, 0);
    figureRow->setSpacing(0);
    figureRow->addWidget(estimateText(QStringLiteral("~%1").arg(estimate.value),
                                      Typeface::numeral(26), Palette::ink, figure, false),
                         0, Qt::AlignBottom);
    figureRow->addWidget(estimateText(QStringLiteral(" / 100"), Typeface::system(12),
                                      Palette::graphite, figure, false),
                         0, Qt::AlignBottom);
    figureRow->addStretch();
    m_items.push_back(figure);
    m_items.push_back(estimateText(toQString(Strings::Estimate::finding(estimate, phrase, store)),
                                   Typeface::system(12.5, QFont::Medium), Palette::ink, this,
                                   true));
    m_items.push_back(estimateText(toQString(Strings::Estimate::formula()), Typeface::system(12),
                                   Palette::graphite, this, true));
    m_items.push_back(estimateText(toQString(Strings::Estimate::source(store, estimate.day)),
                                   Typeface::system(11.5), Palette::graphite, this, true));
    if (Strings::Estimate::mentionsApplesOwn(store)) {
        m_items.push_back(estimateText(toQString(Strings::Estimate::applesOwn()),
                                       Typeface::system(11.5), Palette::graphite, this, true));
    }
    // The order in m_items is both the order on screen and the order texts() answers.
    for (QWidget* item : m_items) {
        item->setMaximumWidth(inner);
        column->addWidget(item);
    }
    setFixedWidth(kWidth);
    // Wrapped labels have a definite height only for a given width, so this has to follow the
    // adding of the last item; an item added later would be squeezed into the old height.
    setFixedHeight(column->heightForWidth(kWidth));
}

QStringList EstimateExplanation::texts() const
{
    QStringList texts;
    for (const QWidget* item : m_items) {
        if (const auto* label = qobject_cast<const QLabel*>(item)) {
            texts.append(label->text());
            continue;
        }
        // An item that is not itself a label, such as the figure's row, gives the texts of the
        // labels inside it run together: "~62" and " / 100" become "~62 / 100".
        QString joined;
        for (const auto* label : item->findChildren<QLabel*>())
            joined += label->text();
        texts.append(joined);
    }
    return texts;
}

// The help is built from m_phrase because `phrase` has already been moved from. Members are
// initialised in the order the class declares them, so m_phrase has to stay declared before
// m_help.
EstimateFigure::EstimateFigure(const PopularityEstimate& estimate, std::string phrase, Store store,
                               bool opens, bool large, QWidget* parent)
    : QWidget(parent), m_estimate(estimate), m_phrase(std::move(phrase)), m_store(store),
      m_opens(opens), m_large(large),
      m_help(toQString(Strings::Estimate::explanation(estimate, m_phrase, store)))
{
    setToolTip(plainToolTip(m_help));
    setAccessibleName(toQString(Strings::Estimate::shortText(estimate.value)));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (m_opens) {
        // The switch exists only for a figure that opens; a null m_hover is what keeps the others
        // from being washed in wash(), enterEvent() and leaveEvent().
        m_hover = new EasedSwitch(*this, Motion::kFeedbackMilliseconds, Motion::easeOut(),
                                  [this] { update(); });
        setCursor(Qt::PointingHandCursor);
    }
}

EstimateFigure::~EstimateFigure()
{
    // The QPointer turns null when the popover is destroyed elsewhere, and deleting null does
    // nothing, so this holds whether or not a popover still exists.
    delete m_popover;
}

// The gaps are part of the runs' texts, so measuring and painting need only add up advances, with
// no spacing of their own. For 62 the small form gives "~62" and " · " with the word; the large
// one gives "~62", " / 100" and two spaces with the word.
std::vector<EstimateFigure::Run> EstimateFigure::runs() const
{
    const QFont small = Typeface::system(kEstimateWordSize);
    std::vector<Run> runs{
        {QStringLiteral("~%1").arg(m_estimate.value), Typeface::numeral(m_large ? 22 : 15), true}};
    if (m_large) runs.push_back({QStringLiteral(" / 100"), small, false});
    runs.push_back({(m_large ? QStringLiteral("  ") : QStringLiteral(" · ")) +
                        toQString(Strings::Estimate::word()),
                    small, false});
    return runs;
}

QString EstimateFigure::labelText() const
{
    QString text;
    for (const Run& run : runs())
        text += run.text;
    return text;
}

QSize EstimateFigure::sizeHint() const
{
    double width = 0;
    double height = 0;
    for (const Run& run : runs()) {
        const QFontMetricsF metrics(run.font);
        width += metrics.horizontalAdvance(run.text);
        height = std::max(height, metrics.height());
    }
    // A figure that opens is 2 * 2 = 4 points taller than one that does not, and no wider. Width
    // and height are rounded up, so a fraction of a point never cuts the text.
    const int padding = m_opens ? kVerticalPadding : 0;
    return QSize(int(std::ceil(width)), int(std::ceil(height)) + 2 * padding);
}

double EstimateFigure::wash() const
{
    // At a level of 0.5, halfway through the easing, this gives 0.06 * 0.5 = 0.03.
    return m_hover ? kWashOpacity * m_hover->level() : 0;
}

void EstimateFigure::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = appearanceOf(*this);
    if (wash() > 0) {
        // The wash overhangs the text by 5 points on each side; the text does not move.
        QColor colour = Palette::ink.resolve(appearance);
        colour.setAlphaF(float(wash()));
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(-kWashOverhang, 0, kWashOverhang, 0),
                             kCornerRadius, kCornerRadius);
        painter.fillPath(shape, colour);
    }
    // Set after the wash is filled, so a press fades the text alone.
    if (m_pressed) painter.setOpacity(0.7);
    // The runs have different font sizes, so the largest ascent sets one baseline for them all;
    // placing each run by its own top would leave the small words hanging too high.
    double ascent = 0;
    for (const Run& run : runs())
        ascent = std::max(ascent, QFontMetricsF(run.font).ascent());
    const double baseline = (m_opens ? kVerticalPadding : 0) + ascent;
    double x = 0;
    for (const Run& run : runs()) {
        painter.setFont(run.font);
        painter.setPen((run.figure ? Palette::ink : Palette::graphite).resolve(appearance));
        painter.drawText(QPointF(x, baseline), run.text);
        // The same advance that sizeHint() sums, so the last run ends within the hinted width.
        x += QFontMetricsF(run.font).horizontalAdvance(run.text);
    }
}

void EstimateFigure::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (m_hover) m_hover->set(true);
}

void EstimateFigure::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_hover) m_hover->set(false);
}

void EstimateFigure::mousePressEvent(QMouseEvent* event)
{
    // Presses this figure does not take go to QWidget, which ignores them, so they can reach the
    // parent, for instance a row that is itself clickable.
    if (!m_opens || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void EstimateFigure::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_opens || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    // Qt sends the release to the widget that was pressed even when the pointer has since left it,
    // so dragging off before letting go cancels the click.
    const bool inside = rect().contains(event->position().toPoint());
    m_pressed = false;
    update();
    if (inside) toggle();
}

bool EstimateFigure::isOpen() const
{
    return m_popover != nullptr && m_popover->isVisible();
}

void EstimateFigure::toggle()
{
    if (!m_opens) return;
    // A popover that still exists but is hidden counts as closed, so the next click opens a new
    // one.
    if (isOpen()) {
        m_popover->close();
        return;
    }
    auto* popover = new EstimatePopover(m_estimate, m_phrase, m_store, *this);
    m_popover = popover;
    // Below the figure, centred on it.
    popover->move(PopoverPlacement::place(*this, popover->size(), PopoverPlacement::Side::below));
    popover->show();
}

PopularityShown::PopularityShown(const std::optional<PopularityFigure>& figure,
                                 const std::string& phrase, Store store, bool opens,
                                 QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!figure) {
        m_help = toQString(Strings::Estimate::notYet());
        m_plain =
            estimateText(QStringLiteral("—"), Typeface::system(13), Palette::graphite, this, false);
        m_plain->setToolTip(plainToolTip(m_help));
        // Apple's figure is asked for first, and m_help stays empty when there is one.
        row->addWidget(m_plain);
    } else if (const auto apple = figure->apple()) {
        // Apple's own figure reads as every keyword list shows one: the figure and its meter, no
        // "~" and no explanation.
        m_apple = new CellView(PopularityCell{*apple}.drawn(), this);
        row->addWidget(m_apple);
    } else {
        // The estimate is dereferenced unchecked: a figure without Apple's value is taken to hold
        // an estimate. The temporary lives until the constructor returns, and EstimateFigure keeps
        // a copy.
        m_estimate = new EstimateFigure(*figure->estimate(), phrase, store, opens, false, this);
        m_help = m_estimate->help();
        row->addWidget(m_estimate);
    }
}

DrawnCell PopularityShown::drawn(const std::optional<PopularityFigure>& figure,
                                 const std::string& phrase, Store store)
{
    if (!figure) {
        DrawnCell cell;
        cell.runs.push_back(
            CellRun::label(QStringLiteral("—"), Typeface::system(13), Palette::graphite));
        cell.help = toQString(Strings::Estimate::notYet());
        return cell;
    }
    if (const auto apple = figure->apple()) return PopularityCell{*apple}.drawn();
    // A copy: estimate() answers a temporary, which a reference would outlive.
    const PopularityEstimate estimate = *figure->estimate();
    DrawnCell cell;
    // These two runs repeat the texts, fonts and tones of EstimateFigure::runs() in its small
    // form; a change to one needs the same change in the other, or lists and widgets will differ.
    cell.runs.push_back(CellRun::label(QStringLiteral("~%1").arg(estimate.value),
                                       Typeface::numeral(15), Palette::ink));
    cell.runs.push_back(CellRun::label(QStringLiteral(" · ") + toQString(Strings::Estimate::word()),
                                       Typeface::system(kEstimateWordSize), Palette::graphite));
    cell.help = toQString(Strings::Estimate::explanation(estimate, phrase, store));
    return cell;
}

QString PopularityShown::text() const
{
    // The constructor sets exactly one of the three pointers, so with neither an estimate nor a
    // cell, m_plain is not null.
    if (m_estimate) return m_estimate->labelText();
    return m_apple ? m_apple->cell().text() : m_plain->text();
}

} // namespace tallisk
