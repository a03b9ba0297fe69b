/*
 * Draws one search result as a card, and the row of country chips that picks a chart. The card
 * builds its contents once, then on each resize chooses between its long and short tag and sets
 * that one across its top edge. The picker paints its chips itself, and sizing, hit testing,
 * painting and the capsule's target all read the same geometry from chips(). With a callback
 * given, a click only reports the id; the capsule moves when setChosen() is called, sliding from
 * wherever it is at that moment.
 */
#include "NameWatchScreen/ResultCard.h"

#include "Icons/AppIconView.h"
#include "Layouts/BareLayout.h"
#include "Motion/Motion.h"
#include "Strings/ToWatch.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

// How far the tag rises above the card's edge: the card is drawn that much below the widget's top.
constexpr int kCardTagRise = 6;
// The space between the tag's right end and the card's right edge.
constexpr int kCardTagTrailing = 8;
constexpr double kCardTagPadding = 5;

// A name on at most two lines, the second ending in an ellipsis when the name goes on.
class TwoLineName final : public QWidget {
public:
    TwoLineName(const QString& text, QWidget* parent) : QWidget(parent), m_text(text)
    {
        setFont(Typeface::system(13, QFont::DemiBold));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))),
                static_cast<int>(std::ceil(2 * metrics.lineSpacing()))};
    }
    // Room for two lines whatever the name, so the cards of a row line up.
    QSize minimumSizeHint() const override
    {
        return {0, static_cast<int>(std::ceil(2 * QFontMetricsF(font()).lineSpacing()))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(resolve(Palette::ink, *this));
        const QFontMetricsF metrics(font());
        // Text is drawn from its baseline, so the first line starts one ascent down.
        double y = metrics.ascent();
        for (const QString& line : lines(width())) {
            painter.drawText(QPointF(0, y), line);
            y += metrics.lineSpacing();
        }
    }

private:
    // Wraps the text for the width and returns one or two lines. The first is what the wrap put
    // there; the second is everything after it, elided. If "Weather Radar and Maps" breaks after
    // "Radar", the second line is "and Maps", shortened only when that is too wide itself.
    std::vector<QString> lines(int width) const
    {
        QTextLayout layout(m_text, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<QString> shown;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Keeps the width positive while the widget has none yet.
            line.setLineWidth(std::max(1, width));
            if (shown.size() == 1) {
                // Takes the text to its very end, not just the second wrapped line. Otherwise
                // elidedText would get a piece that fits and would add no ellipsis.
                const QString rest = m_text.mid(line.textStart()).trimmed();
                shown.push_back(
                    QFontMetricsF(font()).elidedText(rest, Qt::ElideRight, std::max(1, width)));
                break;
            }
            shown.push_back(m_text.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        // Callers get at least one line, if only an empty one.
        if (shown.empty()) shown.emplace_back();
        return shown;
    }

    QString m_text;
};

// The card's small tag: engraved upper-case letters on the surface colour, masking the border
// under it; always at its own size.
class CardTag final : public QWidget {
public:
    // The letters are raised to upper case once, so measuring, painting and text() all use the
    // same string.
    CardTag(const QString& text, Tone tone, const QString& help, QWidget* parent)
        : QWidget(parent), m_text(text.toUpper()), m_tone(tone)
    {
        QFont font = Typeface::engraved(9);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
        setFont(font);
        setToolTip(plainToolTip(help));
        // Has to follow setFont(), because sizeHint() measures with the widget's font and its
        // letter spacing.
        setFixedSize(sizeHint());
    }
    QString text() const { return m_text; }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        return {
            static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text) + 2 * kCardTagPadding)),
            static_cast<int>(std::ceil(metrics.height()))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), resolve(Palette::surface, *this));
        painter.setPen(resolve(m_tone, *this));
        const QFontMetricsF metrics(font());
        painter.drawText(QPointF(kCardTagPadding, metrics.ascent()), m_text);
    }

private:
    QString m_text;
    Tone m_tone;
};

QString pickerChipTitle(const NameWatchPage::Chart& chart)
{
    return toQString(chart.countryName);
}

QFont pickerChipFont(bool chosen)
{
    return Typeface::system(12, chosen ? QFont::DemiBold : QFont::Medium);
}

} // namespace

ResultCard::ResultCard(NameWatchPage::Card card, Store store, const IconSource* icons,
                       QWidget* parent)
    : QWidget(parent), m_card(std::move(card))
{
    const QString name = toQString(m_card.name);
    auto* column = BareLayout::column(this, 6);
    // The top margin also takes in the rise, since the card is painted that far below the widget's
    // top.
    column->setContentsMargins(kPadding, kPadding + kCardTagRise, kPadding, kPadding);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* rank = new ToneLabel(QString::number(m_card.rank),
                               m_card.isYou ? Palette::signal : Palette::ink, this);
    rank->setFont(Typeface::numeral(22));
    top->addWidget(rank, 0, Qt::AlignVCenter);
    top->addWidget(new AppIconView(icons, store, m_card.storeID, name, 34, std::nullopt, this), 0,
                   Qt::AlignVCenter);
    top->addStretch(1);
    column->addLayout(top);
    column->addWidget(new TwoLineName(name, this));
    auto* ratings = new ToneLabel(toQString(m_card.ratings), Palette::graphite, this);
    ratings->setFont(Typeface::system(12));
    ratings->setMinimumWidth(0);
    // Ignoring the preferred width keeps a long ratings text from widening the card.
    ratings->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(ratings);
    column->addStretch(1);

    // The tags are children outside the column, so placeTag() has to position them. A short form
    // exists only for a tagged newcomer that is not the user's own app, and it keeps the full text
    // as its tool tip.
    if (m_card.tag) {
        const QString help = toQString(*m_card.tag);
        const Tone tone = m_card.isYou ? Palette::signal : Palette::ink;
        m_tag = new CardTag(help, tone, help, this);
        if (!m_card.isYou && m_card.isNewcomer)
            m_shortTag = new CardTag(toQString(Strings::ToWatch::newTag()), tone, help, this);
    }
    setToolTip(plainToolTip(name));
    // Rank, name, tag if there is one, and ratings are read out in this order as one phrase for
    // the whole card.
    QStringList spoken{QString::number(m_card.rank), name};
    if (m_card.tag) spoken.append(toQString(*m_card.tag));
    spoken.append(toQString(m_card.ratings));
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    // The width comes from the row the card is in, not from the length of its name.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QWidget* ResultCard::fittingTag() const
{
    if (m_tag == nullptr) return nullptr;
    // The tag must clear the trailing gap on the right and the rounded corner on the left. With a
    // corner radius of 10, a card 80 wide would leave 62, so a tag 70 wide gives way to the short
    // one. Without a short one the long tag stays, however narrow the card.
    const int room = width() - kCardTagTrailing - static_cast<int>(kCornerRadius);
    return m_shortTag != nullptr && m_tag->width() > room ? m_shortTag : m_tag;
}

std::optional<QString> ResultCard::shownTag() const
{
    QWidget* tag = fittingTag();
    if (tag == nullptr) return std::nullopt;
    // The cast holds because the constructor puts nothing but CardTag objects in either tag
    // member.
    return static_cast<CardTag*>(tag)->text();
}

Tone ResultCard::borderTone() const
{
    // The user's own app is tested first here and in borderWidth(), so a card that is also a
    // newcomer gets the colour and the width of the same case.
    if (m_card.isYou) return Palette::signal;
    return m_card.isNewcomer ? Palette::ink : Palette::rule;
}

double ResultCard::borderWidth() const
{
    if (m_card.isYou) return 2;
    return m_card.isNewcomer ? 1.5 : 1;
}

QSize ResultCard::minimumSizeHint() const
{
    // Replaces the layout's minimum width with a fixed 60 and keeps its height, so the contents do
    // not limit how narrow a row can get.
    return {60, QWidget::minimumSizeHint().height()};
}

void ResultCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTag();
}

// Runs from resizeEvent(), since both the choice of tag and its place depend on the width. A tag
// 12 high lands at y 0, with its middle at 6.
void ResultCard::placeTag()
{
    QWidget* shown = fittingTag();
    if (shown == nullptr) return;
    // Hides the form not in use, so the two never overlap. The short entry is null on cards
    // without one.
    for (QWidget* tag : {m_tag, m_shortTag}) {
        if (tag != nullptr) tag->setVisible(tag == shown);
    }
    // The tag's middle sits on the card's top edge.
    shown->move(width() - kCardTagTrailing - shown->width(), kCardTagRise - shown->height() / 2);
}

void ResultCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0, kCardTagRise, 0, 0);
    QPainterPath shape;
    shape.addRoundedRect(card, kCornerRadius, kCornerRadius);
    painter.fillPath(shape, resolve(Palette::surface, *this));
    const double line = borderWidth();
    const QRectF inner = card.adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter.setPen(QPen(resolve(borderTone(), *this), line));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner, kCornerRadius - line / 2, kCornerRadius - line / 2);
}

CountryPicker::CountryPicker(std::vector<NameWatchPage::Chart> charts,
                             std::optional<std::string> chosen,
                             std::function<void(const std::string&)> choose, QWidget* parent)
    : QWidget(parent), m_charts(std::move(charts)), m_chosen(std::move(chosen)),
      m_choose(std::move(choose))
{
    // Without tracking, moves arrive only while a button is held and the hand would not appear on
    // hover.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Set directly, so the first paint shows the capsule in place instead of sliding in.
    m_capsule = targetCapsule();
}

// No pick means the first chart. A picked id that matches no chart gives no index, and so no
// capsule, rather than falling back to the first.
std::optional<std::size_t> CountryPicker::chosenIndex() const
{
    if (m_charts.empty()) return std::nullopt;
    if (!m_chosen) return 0;
    for (std::size_t i = 0; i < m_charts.size(); ++i) {
        if (m_charts[i].id == *m_chosen) return i;
    }
    return std::nullopt;
}

// Lays the chips out from left to right, one per chart and in the same order, so an index into one
// list fits the other. A title 41.2 wide gives a chip of 42 + 20 = 62, and the next one starts 64
// further on.
std::vector<QRectF> CountryPicker::chips() const
{
    std::vector<QRectF> chips;
    double x = kInset;
    for (std::size_t i = 0; i < m_charts.size(); ++i) {
        // Every chip is as wide as its semibold title, so the row does not shift as the choice
        // moves.
        const double width = std::ceil(QFontMetricsF(pickerChipFont(true))
                                           .horizontalAdvance(pickerChipTitle(m_charts[i]))) +
                             20;
        chips.emplace_back(x, kInset, width, kChipHeight);
        x += width + 2;
    }
    return chips;
}

QRectF CountryPicker::targetCapsule() const
{
    const auto chosen = chosenIndex();
    if (!chosen) return {};
    return chips()[*chosen];
}

QSize CountryPicker::sizeHint() const
{
    const auto all = chips();
    // Measured from the last chip's right edge, which leaves out the gap of 2 added after it.
    // Without charts only the two insets remain.
    const double right = all.empty() ? kInset : all.back().right();
    return {static_cast<int>(std::ceil(right + kInset)), kChipHeight + 2 * kInset};
}

void CountryPicker::setChosen(std::optional<std::string> chosen)
{
    // The capsule may be in the middle of a slide, so its present rectangle is the start. Taking
    // the old choice's chip instead would make it jump.
    const QRectF from = m_capsule;
    // Stored before targetCapsule() is called, because that reads the choice.
    m_chosen = std::move(chosen);
    const QRectF to = targetCapsule();
    // A slide still running would go on writing m_capsule against the new one.
    if (m_slide != nullptr) m_slide->stop();
    // An empty rectangle means there was or will be no chosen chip, so there is nothing to slide
    // between and the capsule changes at once.
    if (from.isEmpty() || to.isEmpty() || Motion::revealsAtOnce(*this)) {
        m_capsule = to;
        update();
        return;
    }
    const bool quick = Motion::reduceMotion();
    const int milliseconds = quick ? 150 : Motion::springMilliseconds();
    m_slide = Motion::animate(
        *this, 0, milliseconds,
        [this, from, to](double t) {
            // Position and size move together, since chips differ in width. Going from x 4 to x
            // 68, the capsule is at 36 when t is 0.5.
            m_capsule = QRectF(from.topLeft() + (to.topLeft() - from.topLeft()) * t,
                               from.size() + (to.size() - from.size()) * t);
            update();
        },
        quick ? Motion::easeOut() : Motion::springCurve());
}

std::optional<std::size_t> CountryPicker::chipAt(QPointF point) const
{
    const auto all = chips();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Tests the rounded shape rather than its rectangle, so the corners outside the curve and
        // the gaps between chips hit nothing.
        QPainterPath capsule;
        capsule.addRoundedRect(all[i], kChipHeight / 2.0, kChipHeight / 2.0);
        if (capsule.contains(point)) return i;
    }
    return std::nullopt;
}

void CountryPicker::mouseMoveEvent(QMouseEvent* event)
{
    const auto chip = chipAt(event->position());
    // The chip already chosen gets no hand, as picking it would change nothing.
    PointingHand::apply(*this, chip.has_value() && chip != chosenIndex());
}

void CountryPicker::leaveEvent(QEvent* event)
{
    PointingHand::apply(*this, false);
    QWidget::leaveEvent(event);
}

void CountryPicker::mousePressEvent(QMouseEvent* event)
{
    // A press with another button, or beside the chips, clears what an earlier press left.
    m_pressed = event->button() == Qt::LeftButton ? chipAt(event->position()) : std::nullopt;
}

void CountryPicker::mouseReleaseEvent(QMouseEvent* event)
{
    const auto chip = chipAt(event->position());
    // Counts as a click only when press and release hit the same chip, so dragging away cancels
    // it. m_pressed is tested first because two empty values compare equal, and `*chip` would then
    // have no value to read.
    if (m_pressed && chip == m_pressed) {
        const std::string id = m_charts[*chip].id;
        // The page owns the choice and tells the picker; alone, the picker keeps it itself.
        if (m_choose)
            m_choose(id);
        else
            setChosen(id);
    }
    m_pressed.reset();
}

void CountryPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(resolve(Palette::rule, *this), 1));
    painter.drawRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
    // Painted before the titles, so that the chosen one lies on top of it; empty when no chart
    // matches the choice.
    if (!m_capsule.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(resolve(Palette::ink, *this));
        painter.drawRoundedRect(m_capsule, m_capsule.height() / 2, m_capsule.height() / 2);
    }
    const auto chosen = chosenIndex();
    const auto all = chips();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // False for every chip when there is no chosen index. The title changes weight and colour
        // at once, while the capsule may still be on its way.
        const bool isChosen = chosen == i;
        painter.setFont(pickerChipFont(isChosen));
        painter.setPen(resolve(isChosen ? Palette::paper : Palette::ink, *this));
        painter.drawText(all[i], Qt::AlignCenter, pickerChipTitle(m_charts[i]));
    }
}

} // namespace tallisk
