/*
 * Shows a row of count meters, one for each entry of the legend that a search depth calls for,
 * above a thin bar drawn from the same counts. setBands is the way in for new data: it pairs
 * meters with legend entries by position, reuses, adds or discards meters, then repaints the bar,
 * which reads the stored counts when it paints. A meter holds both its target value and the number
 * on display, and settle moves the second towards the first through display. Nothing counts until
 * the meter's first show; values set before then are only stored.
 */
#include "Instruments/ReadingStrip.h"

#include "Icons/BandBar.h"
#include "Motion/DrawProgress.h"
#include "Motion/Motion.h"
#include "Strings/Today.h"
#include "Theme/Discard.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

struct MeterLook {
    Tone tint;
    double opacity = 1;
    std::string explanation;
};

// The cap goes into the help texts. For the top 50 it is limited to 50, so a cap of 30 explains 30
// and a cap of 250 explains 50. The corrected kind leaves the switch and takes the amber look at
// the end.
MeterLook lookOf(Bands::Kind kind, std::int64_t cap)
{
    switch (kind) {
    case Bands::Kind::top10:
        return {Palette::signal, 1, std::string(Strings::Today::top10Help())};
    case Bands::Kind::top50:
        return {Palette::ink, 1, Strings::Today::top50Help(std::min<std::int64_t>(cap, 50))};
    case Bands::Kind::beyond:
        return {Palette::graphite, 1, Strings::Today::beyondHelp(cap)};
    case Bands::Kind::absent:
        return {Palette::graphite, 0.7, Strings::Today::absentHelp(cap)};
    case Bands::Kind::corrected:
        break;
    }
    return {Palette::amber, 1, std::string(Strings::Today::correctedHelp())};
}

} // namespace

// The figure: a number in a tone at an opacity, following the appearance. A count-up changes
// its text every frame, so it only repaints: its size follows the widest number it is told to
// make room for, so that no frame of the count lays the page out again.
class Dorrel::Figure final : public QWidget {
public:
    Figure(Tone tone, double opacity, QWidget* parent)
        : QWidget(parent), m_tone(tone), m_opacity(opacity)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QString text() const { return m_text; }
    // Repaints without touching the geometry; the room is set apart, by makeRoomFor, so a new text
    // alone never makes the layout run again.
    void setText(const QString& text)
    {
        if (text == m_text) return;
        m_text = text;
        update();
    }
    // The number the figure keeps room for.
    void makeRoomFor(const QString& widest)
    {
        if (widest == m_room) return;
        m_room = widest;
        updateGeometry();
    }

    void setTint(Tone tone, double opacity)
    {
        m_tone = tone;
        m_opacity = opacity;
        update();
    }

    // The width comes from the reserved number, not from the text on display. With "128" reserved
    // it is three times the widest digit, the same as for "111"; a minus sign adds its own
    // advance.
    QSize sizeHint() const override
    {
        // Every digit as wide as the widest, so that no number of as many digits is cut.
        const QFontMetrics metrics(font());
        int digit = 0;
        for (char c = '0'; c <= '9'; ++c)
            digit = std::max(digit, metrics.horizontalAdvance(QChar(c)));
        int width = 0;
        for (const QChar c : m_room)
            width += c.isDigit() ? digit : metrics.horizontalAdvance(c);
        return {width, metrics.height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.setFont(font());
        painter.setPen(resolve(m_tone, *this));
        painter.drawText(rect(), int(Qt::AlignLeft | Qt::AlignVCenter), m_text);
    }

private:
    Tone m_tone;
    double m_opacity;
    QString m_text;
    QString m_room;
};

Dorrel::Dorrel(std::int64_t value, const QString& label, Tone tint, double tintOpacity,
               const QString& explanation, QWidget* parent)
    : QWidget(parent), m_value(value)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new Panel(0, this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(4);
    m_figure = new Figure(tint, tintOpacity, content);
    m_figure->setFont(Typeface::numeral(kFigureSize));
    column->addWidget(m_figure);
    m_label = new ToneLabel(label, Palette::graphite, content);
    m_label->setFont(Typeface::system(kLabelSize));
    m_label->setWordWrap(true);
    // Two lines at most: the label wraps onto a second line and is cut after it.
    m_label->setMaximumHeight(int(std::ceil(2 * QFontMetricsF(m_label->font()).lineSpacing())));
    column->addWidget(m_label);
    column->addStretch();
    panel->setContent(content);
    outer->addWidget(panel);
    setToolTip(plainToolTip(explanation));
    // Starts the figure at 0 whatever the value, so that the first show has a number to count up
    // from.
    display(0);
}

QString Dorrel::figureText() const
{
    return m_figure->text();
}

QString Dorrel::labelText() const
{
    return m_label->text();
}

// The label changes even when the number stays the same, since the label may belong to another
// band now. Before the first show the value is only stored, and showEvent starts the count to the
// latest one.
void Dorrel::setValue(std::int64_t value, const QString& label)
{
    m_label->setText(label);
    if (value == m_value) return;
    m_value = value;
    if (m_settledOnce) settle();
}

void Dorrel::setLook(Tone tint, double tintOpacity, const QString& explanation)
{
    m_figure->setTint(tint, tintOpacity);
    setToolTip(plainToolTip(explanation));
}

void Dorrel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show counts up; hiding the card and showing it again leaves the figure as it
    // stands.
    if (!m_settledOnce) {
        m_settledOnce = true;
        settle();
    }
}

// Stopping the old roll first keeps two animations from writing the same figure. The new roll
// starts from the number on display, so a change halfway through a roll goes on from there without
// a jump.
void Dorrel::settle()
{
    if (m_roll) m_roll->stop();
    if (Motion::reduceMotion() || Motion::revealsAtOnce(*this)) {
        display(m_value);
        return;
    }
    const std::int64_t from = m_shown;
    const std::int64_t to = m_value;
    // Room for both ends of the roll, given once: the numbers between are no wider than the
    // wider end with as many digits.
    m_figure->makeRoomFor(QString::number(std::abs(from) > std::abs(to) ? from : to));
    m_roll = Motion::animate(*this, kSettleDelay, kSettleMilliseconds, [this, from, to](double p) {
        // From 120 to 7, halfway gives 120 + llround(-56.5) = 63. At progress 1 the sum is exactly
        // the target.
        display(from + std::llround(double(to - from) * p));
    });
}

void Dorrel::display(std::int64_t number)
{
    m_shown = number;
    m_figure->setText(QString::number(number));
    // While a roll runs, the room that settle reserved stays. Fitting it to each frame's number
    // would lay the page out again whenever the count of digits changed, as from 99 to 100.
    if (!m_roll || m_roll->state() != QAbstractAnimation::Running)
        m_figure->makeRoomFor(m_figure->text());
}

ReadingStrip::ReadingStrip(Bands bands, std::int64_t cap, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_row = new QHBoxLayout;
    m_row->setSpacing(12);
    column->addLayout(m_row);
    // The callback reads m_bands at each paint, so setBands only has to store new counts and ask
    // for an update.
    m_bar = new DrawProgress(
        1.0, 0.3,
        [this](QPainter& painter, const QRectF& bounds, double progress) {
            BandBar::draw(painter, bounds, m_bands, progress, *this);
        },
        this);
    m_bar->setFixedHeight(kBarHeight);
    column->addWidget(m_bar);
    // The strip keeps its ideal height: the meters share the width, not any spare height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Comes last because setBands adds meters to the row and updates the bar, so both must exist
    // by now.
    setBands(bands, cap);
}

void ReadingStrip::setBands(Bands bands, std::int64_t cap)
{
    m_bands = bands;
    const auto legend = Bands::shown(cap);
    // Surplus meters go from the end of the row, so those that stay keep their index and the
    // number they roll from.
    while (m_meters.size() > legend.size()) {
        discard(m_meters.back());
        m_meters.pop_back();
    }
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const auto& shown = legend[i];
        const std::int64_t value = bands.count(shown.kind);
        const MeterLook look = lookOf(shown.kind, cap);
        const QString label = toQString(shown.label(value));
        if (i < m_meters.size()) {
            m_meters[i]->setLook(look.tint, look.opacity, toQString(look.explanation));
            m_meters[i]->setValue(value, label);
            continue;
        }
        auto* meter =
            new Dorrel(value, label, look.tint, look.opacity, toQString(look.explanation), this);
        // Equal stretch factors share the row's spare width evenly among the meters.
        m_row->addWidget(meter, 1);
        m_meters.push_back(meter);
        // A child added to a visible parent is not shown by its creation alone. Showing it here
        // also starts its count from 0; while the strip is still hidden, its meters appear
        // together with it.
        if (isVisible()) meter->show();
    }
    m_bar->update();
}

} // namespace tallisk
