#include "Gallery/ViewGallery.h"

#include "Motion/DrawProgress.h"
#include "Motion/HoverWash.h"
#include "Motion/Motion.h"
#include "Motion/Reveal.h"
#include "Records/Day.h"
#include "Strings/Competitors.h"
#include "Strings/Keyword.h"
#include "Strings/Overview.h"
#include "Strings/TextHelpers.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <array>
#include <functional>

namespace tallisk {

namespace {

QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString hex(std::uint32_t value)
{
    return QString::asprintf("%06X", static_cast<unsigned>(value));
}

// A label whose colour follows the appearance: palette tones resolve at paint time.
class ToneLabel final : public QLabel {
public:
    ToneLabel(const QString& text, const QFont& font, Tone tone, QWidget* parent = nullptr)
        : QLabel(parent), m_tone(tone)
    {
        setTextFormat(Qt::PlainText);
        setText(text);
        setFont(font);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(resolve(m_tone, *this));
        painter.drawText(contentsRect(), int(alignment()), text());
    }

private:
    Tone m_tone;
};

// A page on the paper colour with a margin, laid out top to bottom.
class Page final : public QWidget {
public:
    explicit Page(QWidget* parent) : QWidget(parent)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(32, 28, 32, 28);
        layout->setSpacing(20);
    }

    QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(layout()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), resolve(Palette::paper, *this));
    }
};

QLabel* eyebrow(const QString& text, QWidget* parent = nullptr)
{
    auto* label = new ToneLabel(text.toUpper(), Typeface::engraved(10), Palette::graphite, parent);
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    label->setFont(font);
    return label;
}

class Swatch final : public QWidget {
public:
    Swatch(Tone tone, QWidget* parent) : QWidget(parent), m_tone(tone) { setFixedSize(44, 30); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor border = resolve(Palette::rule, *this);
        painter.setPen(QPen(border, 1));
        painter.setBrush(resolve(m_tone, *this));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }

private:
    Tone m_tone;
};

struct NamedTone {
    const char* name;
    Tone tone;
};

constexpr std::array kTones{
    NamedTone{"paper", Palette::paper},         NamedTone{"surface", Palette::surface},
    NamedTone{"sidebar", Palette::sidebar},     NamedTone{"ink", Palette::ink},
    NamedTone{"graphite", Palette::graphite},   NamedTone{"rule", Palette::rule},
    NamedTone{"signal", Palette::signal},       NamedTone{"signalWash", Palette::signalWash},
    NamedTone{"gain", Palette::gain},           NamedTone{"loss", Palette::loss},
    NamedTone{"amber", Palette::amber},         NamedTone{"amberInk", Palette::amberInk},
    NamedTone{"amberWash", Palette::amberWash}, NamedTone{"hatch", Palette::hatch}};

QWidget* palettePage(QWidget* parent)
{
    auto* page = new Page(parent);
    auto* panel = new Panel(20, page);
    auto* grid = new QWidget(panel);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(18);
    layout->setVerticalSpacing(12);
    for (std::size_t i = 0; i < kTones.size(); ++i) {
        const int row = static_cast<int>(i % 7);
        const int column = static_cast<int>(i / 7) * 2;
        layout->addWidget(new Swatch(kTones[i].tone, grid), row, column);
        auto* name = new QWidget(grid);
        auto* lines = new QVBoxLayout(name);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(1);
        lines->addWidget(new ToneLabel(QString::fromLatin1(kTones[i].name),
                                       Typeface::system(13, QFont::Medium), Palette::ink, name));
        lines->addWidget(new ToneLabel(hex(kTones[i].tone.light) + QStringLiteral(" · ") +
                                           hex(kTones[i].tone.dark),
                                       Typeface::numeral(11), Palette::graphite, name));
        layout->addWidget(name, row, column + 1);
    }
    panel->setContent(grid);
    page->column()->addWidget(panel);

    auto* hues = new Panel(20, page);
    auto* strip = new QWidget(hues);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    for (const Hue hue : kAllHues) {
        row->addWidget(new ToneLabel(q(rawValue(hue)), Typeface::title(15), toneOf(hue), strip));
    }
    row->addStretch();
    hues->setContent(strip);
    page->column()->addWidget(hues);
    page->column()->addStretch();
    return page;
}

// Ranks with their raised suffixes, drawn as the instruments draw them.
class OrdinalRow final : public QWidget {
public:
    explicit OrdinalRow(QWidget* parent) : QWidget(parent) { setMinimumHeight(40); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(resolve(Palette::ink, *this));
        double x = 0;
        for (const int rank : {1, 2, 3, 11, 21, 22, 23, 111}) {
            const OrdinalText text = Typeface::ordinal(rank, 20);
            text.draw(painter, QPointF(x, 30));
            x += text.width() + 22;
        }
    }
};

QWidget* typefacesPage(QWidget* parent)
{
    auto* page = new Page(parent);
    auto* panel = new Panel(20, page);
    auto* body = new QWidget(panel);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    const QString sample = q(Strings::Overview::sameAsLastWeek());
    auto* engraved = new ToneLabel(q(Strings::Overview::whatToDo()).toUpper(),
                                   Typeface::engraved(9), Palette::graphite, body);
    QFont tracked = engraved->font();
    tracked.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    engraved->setFont(tracked);
    column->addWidget(eyebrow(QStringLiteral("engraved 9 · 10"), body));
    column->addWidget(engraved);
    column->addWidget(eyebrow(QStringLiteral("title 22"), body));
    column->addWidget(new ToneLabel(q(Strings::Overview::goingUp()) + QStringLiteral(" · ") +
                                        q(Strings::Overview::goingDown()),
                                    Typeface::title(22), Palette::ink, body));
    column->addWidget(eyebrow(QStringLiteral("numeral 28"), body));
    column->addWidget(new ToneLabel(QStringLiteral("0123456789 · 1111 · 8888"),
                                    Typeface::numeral(28), Palette::ink, body));
    column->addWidget(new ToneLabel(q(Strings::grouped(1234567)) + QStringLiteral(" · ") +
                                        q(Strings::compactCount(48200)),
                                    Typeface::numeral(20), Palette::signal, body));
    column->addWidget(eyebrow(QStringLiteral("ordinal 20"), body));
    column->addWidget(new OrdinalRow(body));
    column->addWidget(eyebrow(QStringLiteral("Inter 13 · 15"), body));
    column->addWidget(
        new ToneLabel(sample + QStringLiteral(" · ") + q(Strings::longDay(Day{2026, 3, 5})),
                      Typeface::system(13), Palette::ink, body));
    column->addWidget(new ToneLabel(
        q(Strings::flag("fr")) + QStringLiteral(" ") + q(Strings::countryName("fr")) +
            QStringLiteral("  ") + q(Strings::flag("jp")) + QStringLiteral(" ") +
            q(Strings::countryName("jp")) + QStringLiteral("  ") + q(Strings::flag("br")) +
            QStringLiteral(" ") + q(Strings::countryName("br")),
        Typeface::system(15, QFont::Medium), Palette::ink, body));
    panel->setContent(body);
    page->column()->addWidget(panel);
    page->column()->addStretch();
    return page;
}

class Bar final : public QWidget {
public:
    Bar(Tone tone, QWidget* parent) : QWidget(parent), m_tone(tone) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(resolve(m_tone, *this));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }

private:
    Tone m_tone;
};

QWidget* row(const QString& left, const QString& right, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(new ToneLabel(left, Typeface::system(13, QFont::Medium), Palette::ink, line));
    layout->addStretch();
    layout->addWidget(new ToneLabel(right, Typeface::numeral(15), Palette::gain, line));
    return line;
}

QWidget* panelsPage(QWidget* parent)
{
    auto* page = new Page(parent);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(20);
    const std::array titles{Strings::Keyword::bestRank(), Strings::Keyword::rankOverTime(),
                            Strings::Keyword::topTen()};
    const std::array paddings{20, 24, 0};
    for (std::size_t i = 0; i < paddings.size(); ++i) {
        const int padding = paddings[i];
        auto* panel = new Panel(padding, page);
        auto* body = new QWidget(panel);
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        column->addWidget(eyebrow(QStringLiteral("padding %1").arg(padding), body));
        column->addWidget(new ToneLabel(q(titles[i]), Typeface::title(17), Palette::ink, body));
        column->addWidget(new ToneLabel(q(Strings::Overview::thirtyDays()), Typeface::system(12),
                                        Palette::graphite, body));
        panel->setContent(body);
        cards->addWidget(panel);
    }
    page->column()->addLayout(cards);

    auto* list = new Panel(12, page);
    auto* rows = new QWidget(list);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    const std::array words{Strings::Overview::goingUp(), Strings::Overview::goingDown(),
                           Strings::Overview::sevenDays()};
    for (std::size_t i = 0; i < words.size(); ++i) {
        QWidget* line = row(q(words[i]), q(Strings::ordinal(static_cast<int>(i) * 4 + 3)), rows);
        HoverWash::apply(*line, 8);
        column->addWidget(line);
    }
    list->setContent(rows);
    page->column()->addWidget(list);
    page->column()->addStretch();
    return page;
}

QWidget* buttonsPage(QWidget* parent)
{
    auto* page = new Page(parent);
    auto* panel = new Panel(20, page);
    auto* body = new QWidget(panel);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(14);
    const auto plain = [body](bool enabled) {
        auto* button = new PlainHandButton(body);
        auto* label = new QWidget;
        auto* layout = new QHBoxLayout(label);
        layout->setContentsMargins(10, 6, 10, 6);
        layout->addWidget(new ToneLabel(q(Strings::Overview::whatToDo()),
                                        Typeface::system(13, QFont::DemiBold), Palette::signal,
                                        label));
        button->setLabel(label);
        button->setEnabled(enabled);
        return button;
    };
    grid->addWidget(eyebrow(QStringLiteral("plain"), body), 0, 0);
    grid->addWidget(plain(true), 0, 1);
    grid->addWidget(plain(false), 0, 2);
    grid->addWidget(eyebrow(QStringLiteral("standard"), body), 1, 0);
    grid->addWidget(new HandButton(q(Strings::Competitors::addByLink()), body), 1, 1);
    auto* disabled = new HandButton(q(Strings::Competitors::addByLink()), body);
    disabled->setEnabled(false);
    grid->addWidget(disabled, 1, 2);
    grid->setColumnStretch(3, 1);
    panel->setContent(body);
    page->column()->addWidget(panel);
    page->column()->addStretch();
    return page;
}

void drawCurve(QPainter& painter, const QRectF& bounds, double progress,
               const std::function<double(double)>& curve, Tone tone, const QWidget& widget)
{
    const QRectF plot = bounds.adjusted(8, 8, -8, -8);
    painter.setPen(QPen(resolve(Palette::rule, widget), 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    QPainterPath path(plot.bottomLeft());
    const int steps = 120;
    for (int i = 1; i <= static_cast<int>(steps * progress); ++i) {
        const double t = double(i) / steps;
        path.lineTo(plot.left() + t * plot.width(), plot.bottom() - curve(t) * plot.height());
    }
    painter.setPen(QPen(resolve(tone, widget), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(path);
}

QWidget* motionPage(QWidget* parent)
{
    auto* page = new Page(parent);
    auto* curves = new QHBoxLayout;
    curves->setSpacing(20);
    const QEasingCurve easing = Motion::easing();
    const QEasingCurve spring = Motion::springCurve();
    const std::array<std::pair<QString, std::function<double(double)>>, 2> shapes{
        std::pair<QString, std::function<double(double)>>{
            QStringLiteral("easing 0.23 1 0.32 1"),
            [easing](double t) { return easing.valueForProgress(t); }},
        std::pair<QString, std::function<double(double)>>{
            QStringLiteral("spring 0.35 s"),
            [spring](double t) { return spring.valueForProgress(t); }}};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        auto* panel = new Panel(20, page);
        auto* body = new QWidget(panel);
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(eyebrow(shapes[i].first, body));
        const auto curve = shapes[i].second;
        const Tone tone = i == 0 ? Palette::signal : Palette::gain;
        auto* draw = new DrawProgress(
            1.0, 0.2 * double(i),
            [curve, tone, body](QPainter& painter, const QRectF& bounds, double progress) {
                drawCurve(painter, bounds, progress, curve, tone, *body);
            },
            body);
        draw->setMinimumSize(220, 150);
        column->addWidget(draw);
        panel->setContent(body);
        Reveal::apply(*panel, 0.1 * double(i));
        curves->addWidget(panel);
    }
    page->column()->addLayout(curves);

    auto* bars = new Panel(20, page);
    auto* body = new QWidget(bars);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(eyebrow(q(Strings::Overview::sevenDays()), body));
    const std::array tones{Palette::signal, Palette::ink, Palette::graphite, Palette::amber};
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const Tone tone = tones[i];
        const double share = 1.0 - 0.2 * double(i);
        auto* bar = new DrawProgress(
            1.0, 0.3,
            [tone, share, body](QPainter& painter, const QRectF& bounds, double progress) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(resolve(tone, *body));
                QRectF filled = bounds;
                filled.setWidth(bounds.width() * share * progress);
                painter.drawRoundedRect(filled, 4, 4);
            },
            body);
        bar->setFixedHeight(14);
        column->addWidget(bar);
    }
    bars->setContent(body);
    Reveal::apply(*bars, 0.2);
    page->column()->addWidget(bars);
    page->column()->addStretch();
    return page;
}

struct Entry {
    const char* name;
    QWidget* (*make)(QWidget*);
};

constexpr std::array kEntries{Entry{"palette", &palettePage}, Entry{"typefaces", &typefacesPage},
                              Entry{"panels", &panelsPage}, Entry{"buttons", &buttonsPage},
                              Entry{"motion", &motionPage}};

} // namespace

namespace ViewGallery {

QStringList names()
{
    QStringList list;
    for (const Entry& entry : kEntries)
        list.append(QString::fromLatin1(entry.name));
    return list;
}

QWidget* make(const QString& name, QWidget* parent)
{
    for (const Entry& entry : kEntries) {
        if (name == QLatin1String(entry.name)) return entry.make(parent);
    }
    return nullptr;
}

} // namespace ViewGallery

} // namespace tallisk
