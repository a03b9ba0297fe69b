/*
 * Builds a fixed demonstration card and plays its one-time entrance. The constructor stacks three
 * blocks in a panel: the dial with its readout, the day's searches and the week strip, the last
 * two fading in by staggered Reveal times. The dial and readout are made while the first block is
 * built, and settle() and the readout getters rely on them from then on. The first show event
 * calls settle(), which either sets the final state directly or starts two independent animations
 * with a common delay, one for the needle and one for the figure and its colour.
 */
#include "OnboardingWindow/ExampleReading.h"

#include "Figures/Hatching.h"
#include "Instruments/Eyebrow.h"
#include "Instruments/InstrumentText.h"
#include "Instruments/StatusValue.h"
#include "Motion/Motion.h"
#include "Motion/OnboardingStill.h"
#include "Motion/Reveal.h"
#include "OnboardingWindow/RankDial.h"
#include "Strings/Language.h"
#include "Strings/Onboarding.h"
#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"
#include "Theme/Hairline.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/RuleLine.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tallisk {

namespace {

constexpr double kExampleReadoutSize = 52;
constexpr double kExampleSuffixSize = 21;
constexpr double kExampleSuffixOpacity = 0.85;
constexpr int kExampleDialSide = 112;
constexpr int kExampleRowHeight = 30;
constexpr int kExampleSearchLabelWidth = 104;
constexpr int kExampleDayBoxHeight = 34;

// Both the curve below and the length of the needle's animation derive from this one spring, so
// response and damping are to be changed in the class constants, not here.
constexpr Motion::Spring kExampleNeedleSpring{ExampleReading::kSpringResponse,
                                              ExampleReading::kSpringDamping};

// The needle's spring as a curve over its settle time: it swings past its end and back.
qreal exampleNeedleSpring(qreal progress)
{
    // The spring takes seconds while an easing curve hands over progress from 0 to 1, so the
    // progress is stretched over the settle time. QEasingCurve accepts only a plain function
    // without captures, which is why the spring is a constant of the file.
    return kExampleNeedleSpring.value(progress * kExampleNeedleSpring.settleSeconds());
}

// Blends each channel in a straight line: level 0 gives `from`, 1 gives `to`, and a channel going
// from 0.2 to 0.6 stands at 0.3 for level 0.25. The alpha of both colours is dropped and the
// result is opaque. Levels outside 0 to 1 would extrapolate, so the caller clamps first.
QColor exampleMix(const QColor& from, const QColor& to, double level)
{
    const auto mix = [level](float a, float b) { return a + (b - a) * static_cast<float>(level); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

// Wraps the content in a holder whose bottom margin makes the gap to the next block. The content
// is moved under the holder whatever parent it had, so it may be passed in without one.
QWidget* examplePadded(QWidget* content, int bottom, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, bottom);
    column->setSpacing(0);
    content->setParent(holder);
    column->addWidget(content);
    return holder;
}

// A rank with its raised suffix in the numeral face, in one tone.
class ExampleOrdinal final : public QWidget {
public:
    ExampleOrdinal(std::int64_t rank, double size, Tone tone, QWidget* parent)
        : QWidget(parent), m_text(Typeface::ordinal(rank, size)), m_tone(tone)
    {
        const QFontMetricsF metrics(m_text.numberFont);
        // Rounded up to whole pixels, since cutting off the fraction could clip the last stroke of
        // the suffix.
        setFixedSize(int(std::ceil(m_text.width())), int(std::ceil(metrics.height())));
        // The text is painted rather than held in a label, so assistive technology needs it given
        // as a name.
        setAccessibleName(m_text.number + m_text.suffix);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(resolve(m_tone, *this));
        // The y is the number font's ascent, which puts the baseline where the full height
        // reserved in the constructor has room for it.
        m_text.draw(painter, QPointF(0, QFontMetricsF(m_text.numberFont).ascent()));
    }

private:
    OrdinalText m_text;
    Tone m_tone;
};

// A box of the week strip: the day's rank, or hatching for a day without one.
class ExampleDayBox final : public QWidget {
public:
    ExampleDayBox(std::optional<std::int64_t> rank, QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(kExampleDayBoxHeight);
        // The box takes whatever width its cell has; only its height is set, so the boxes of the
        // strip stay level whether they hold a rank or hatching.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* centre = new QHBoxLayout(this);
        centre->setContentsMargins(0, 0, 0, 0);
        if (rank) {
            centre->addWidget(
                new StatusValue(ObservationStatus::measured(*rank), 250, 17, false, this), 0,
                Qt::AlignCenter);
        } else {
            auto* hatch = new HatchBlock(this);
            hatch->setFixedSize(30, 16);
            centre->addWidget(hatch, 0, Qt::AlignCenter);
        }
    }

protected:
    // Paints only the rounded ground. Qt draws child widgets after their parent, so the rank or
    // the hatching lands on top of it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(resolve(Palette::paper, *this));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
};

} // namespace

// The large figure: the rank in the numeral face at 52 points with its suffix at 21 raised beside
// it, in graphite beyond the top ten and in signal within it; while the example settles it rolls
// from 250 to 5 and its colour passes to signal.
class ExampleReading::Readout final : public QWidget {
public:
    explicit Readout(QWidget* parent) : QWidget(parent)
    {
        const QFontMetricsF metrics(Typeface::numeral(kExampleReadoutSize));
        setFixedHeight(static_cast<int>(std::ceil(metrics.height())));
        // Measured from the widest state of the roll, its starting figure, so the column beside
        // the dial need not change width as three digits shrink to one. The 1 is the same gap that
        // painting leaves before the suffix; the 4 is spare room.
        setMinimumWidth(
            static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("250")) + 1 +
                                       QFontMetricsF(Typeface::numeral(kExampleSuffixSize))
                                           .horizontalAdvance(QStringLiteral("th")) +
                                       4)));
    }

    // 0: 250 in graphite; 1: 5 in signal.
    void setProgress(double progress)
    {
        // Kept as given, without clamping; the figure, the colour and readoutSignal() each clamp
        // it when they read it.
        m_progress = progress;
        update();
    }
    double progress() const { return m_progress; }
    std::int64_t value() const
    {
        // Runs from 250 down to 5 and rounds to the nearest rank: progress 0.5 gives 250 - 122.5 =
        // 127.5, shown as 128, since lround takes halves away from zero. The clamp keeps the
        // figure from passing either end.
        return static_cast<std::int64_t>(std::lround(
            double(kStartRank) + double(kRank - kStartRank) * std::clamp(m_progress, 0.0, 1.0)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const std::int64_t rank = value();
        // The colour depends on the progress alone, not on the rank, so it shifts gradually
        // through the whole roll and is pure signal only at progress 1.
        const QColor colour =
            exampleMix(resolve(Palette::graphite, *this), resolve(Palette::signal, *this),
                       std::clamp(m_progress, 0.0, 1.0));
        const QFont number = Typeface::numeral(kExampleReadoutSize);
        const QFont suffix = Typeface::numeral(kExampleSuffixSize);
        const QFontMetricsF metrics(number);
        const double baseline = metrics.ascent();
        const QString figure = QString::number(rank);
        painter.setFont(number);
        painter.setPen(colour);
        painter.drawText(QPointF(0, baseline), figure);
        QColor faded = colour;
        faded.setAlphaF(static_cast<float>(kExampleSuffixOpacity));
        painter.setFont(suffix);
        painter.setPen(faded);
        // Comes to 52 * 0.686 - 21 * 0.526 = 35.672 - 11.046 = 24.626. It is taken from the
        // baseline below because y grows downwards in a painter.
        const double raise = kExampleReadoutSize * 0.686 - kExampleSuffixSize * 0.526;
        // Placed by the width of the current figure, so the suffix closes up to the number as
        // digits drop away.
        painter.drawText(QPointF(metrics.horizontalAdvance(figure) + 1, baseline - raise),
                         toQString(Strings::ordinalSuffix(rank)));
    }

private:
    double m_progress = 0;
};

QStringList ExampleReading::weekdays()
{
    const QLocale locale(toQString(Strings::locale()));
    QStringList days;
    // Qt numbers the days from Monday, 1, to Sunday, 7, so the order holds even for a locale whose
    // week starts on Sunday.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        days << locale.dayName(day, QLocale::NarrowFormat);
    return days;
}

ExampleReading::ExampleReading(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(kWidth);
    const std::string country = Strings::countryName(kCountry);
    // Gives the whole example as one spoken sentence. It names the final rank from the start,
    // whatever the readout shows while it rolls.
    setAccessibleName(
        toQString(Strings::Onboarding::exampleSpoken(kKeyword, country, Strings::ordinal(kRank))));

    auto* panel = new Panel(24, this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        examplePadded(makeEyebrow(Strings::Onboarding::exampleLegend(country)), 16, content));
    // Must stay in the constructor: dialRow() is what sets m_dial and m_readout, which settle()
    // and the getters use without a null check.
    column->addWidget(examplePadded(dialRow(), 16, content));
    column->addWidget(searchRows());
    column->addSpacing(16);
    column->addWidget(new RuleLine(content));
    column->addSpacing(16);
    column->addWidget(weekStrip());
    panel->setContent(content);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(panel);
}

QWidget* ExampleReading::dialRow()
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(20);
    // Starts at fraction 1, the far end of the scale, to match the readout's opening 250. Without
    // settle() both would stay there.
    m_dial = new RankDial(1, row);
    m_dial->setFixedSize(kExampleDialSide, kExampleDialSide);
    line->addWidget(m_dial, 0, Qt::AlignVCenter);

    auto* texts = new QWidget(row);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* keyword = new ToneLabel(toQString(Strings::quoted(kKeyword)), Palette::ink, texts);
    keyword->setFont(Typeface::system(14, QFont::DemiBold));
    m_readout = new Readout(texts);
    auto* middle =
        new ToneLabel(toQString(Strings::Onboarding::exampleMiddle()), Palette::graphite, texts);
    middle->setFont(Typeface::system(12));
    middle->setWordWrap(true);
    column->addWidget(keyword);
    column->addWidget(m_readout);
    column->addWidget(middle);
    // The dial has a fixed size, so the stretch gives the texts the remaining width, in which the
    // last line can wrap.
    line->addWidget(texts, 1, Qt::AlignVCenter);
    return row;
}

QWidget* ExampleReading::searchRows()
{
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (std::size_t i = 0; i < searches.size(); ++i) {
        auto* row = new QWidget(rows);
        row->setFixedHeight(kExampleRowHeight);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        auto* label =
            new ToneLabel(upperInLanguage(Strings::Onboarding::exampleSearch(std::int64_t(i) + 1)),
                          Palette::graphite, row);
        label->setFont(trackedEngraved(9.5, 0.9));
        // One width for every label, so the times beside them line up from row to row.
        label->setFixedWidth(kExampleSearchLabelWidth);
        auto* time = new ToneLabel(QString::fromLatin1(searches[i].time), Palette::graphite, row);
        time->setFont(Typeface::numeral(13));
        line->addWidget(label, 0, Qt::AlignVCenter);
        line->addWidget(time, 0, Qt::AlignVCenter);
        // A box layout sets no spacing beside a spacer: the least gap is the spacer's own.
        line->addItem(new QSpacerItem(8, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        line->addWidget(new ExampleOrdinal(searches[i].rank, 17, Palette::signal, row), 0,
                        Qt::AlignVCenter);
        // A line is drawn above each row but the first, which leaves lines only between rows.
        if (i > 0) Hairline::over(*row);
        column->addWidget(row);
        // The rows follow one another at 0.55, 0.85 and 1.15, ahead of the week strip, which
        // begins at 1.5.
        Reveal::apply(*row, 0.55 + 0.3 * double(i));
    }
    return rows;
}

QWidget* ExampleReading::weekStrip()
{
    auto* strip = new QWidget;
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(makeEyebrow(Strings::Onboarding::exampleWeek(), strip));

    auto* days = new QWidget(strip);
    auto* line = new QHBoxLayout(days);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    const QStringList letters = weekdays();
    // Letters and ranks are paired by index, so the first entry of the week falls on Monday and
    // the empty fourth one on Thursday. Changing the length or the first day of either list means
    // changing the other.
    for (std::size_t i = 0; i < week.size(); ++i) {
        auto* cell = new QWidget(days);
        auto* stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(5);
        auto* letter = new ToneLabel(letters.value(int(i)), Palette::graphite, cell);
        letter->setFont(Typeface::engraved(9));
        letter->setAlignment(Qt::AlignHCenter);
        stack->addWidget(letter);
        stack->addWidget(new ExampleDayBox(week[i], cell));
        line->addWidget(cell, 1);
        // The seven cells run from 1.5 to 1.86, so the legend at 2.05 comes after the last of
        // them.
        Reveal::apply(*cell, 1.5 + 0.06 * double(i));
    }
    column->addWidget(days);

    auto* legend = new QWidget(strip);
    auto* legendLine = new QHBoxLayout(legend);
    legendLine->setContentsMargins(0, 0, 0, 0);
    legendLine->setSpacing(6);
    auto* hatch = new HatchBlock(legend);
    // A smaller sample of the hatching used in the day boxes, so that the text beside it explains
    // the day without a rank.
    hatch->setFixedSize(16, 9);
    auto* text =
        new ToneLabel(toQString(Strings::Onboarding::exampleMacOff()), Palette::graphite, legend);
    text->setFont(Typeface::system(11.5));
    legendLine->addWidget(hatch, 0, Qt::AlignVCenter);
    legendLine->addWidget(text, 0, Qt::AlignVCenter);
    legendLine->addStretch(1);
    column->addWidget(legend);
    Reveal::apply(*legend, 2.05);
    return strip;
}

std::int64_t ExampleReading::readoutValue() const
{
    return m_readout->value();
}

double ExampleReading::readoutSignal() const
{
    return std::clamp(m_readout->progress(), 0.0, 1.0);
}

void ExampleReading::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again, for instance on coming back to
    // the page; the flag lets only the first one start the motion.
    if (!m_settled) settle();
}

void ExampleReading::settle()
{
    // Set before the branch, so that the still path counts as settled too and is not repeated at
    // the next show.
    m_settled = true;
    if (Motion::reduceMotion() || Motion::onboardingStill(*this)) {
        // The resting fraction is 4/249, about 0.016: rank 5 lies 4 steps from rank 1 on a scale
        // with 249 steps up to 250.
        m_dial->setFraction(kSettledFraction);
        m_readout->setProgress(1);
        return;
    }
    QEasingCurve spring;
    spring.setCustomType(&exampleNeedleSpring);
    // The callback holds a QPointer, which turns null when the dial is destroyed, so a late tick
    // does nothing instead of touching a deleted widget.
    const QPointer<RankDial> dial(m_dial);
    // The duration is the settle time in milliseconds, the same time the curve is stretched over.
    // If the two differed, the swing would play too fast or too slow.
    Motion::animate(
        *m_dial, kMotionDelay,
        static_cast<int>(std::lround(kExampleNeedleSpring.settleSeconds() * 1000)),
        [dial](double progress) {
            // Progress 0 gives 1 and progress 1 gives 4/249. The spring passes 1 on its way, and
            // the fraction then drops below its resting place: 1.01 gives about 0.006.
            if (dial) dial->setFraction(1 + (kSettledFraction - 1) * progress);
        },
        spring);
    const QPointer<Readout> readout(m_readout);
    // Started with the needle's delay but with its own length and without the spring, so the
    // number does not take part in the needle's swing.
    Motion::animate(*m_readout, kMotionDelay, kReadoutMilliseconds, [readout](double progress) {
        if (readout) readout->setProgress(progress);
    });
}

} // namespace tallisk
