/*
 * Keeps a table that pairs page names with the functions that build them, and lets a caller list
 * the names or build one page by its name. A page is made on request: its function creates a
 * GalleryKit page under the parent, fills panels with controls in fixed states and returns it.
 * Small widgets and helpers paint the swatches, ranks and curves these pages need. The screen
 * modules supply a second list, which both public functions walk after the table. States that
 * would need a pointer, a click or running work are set by hand.
 */
#include "ViewGallery.h"

#include "Controls/CharterField.h"
#include "Controls/ChoiceChip.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Figures/GraduatedRule.h"
#include "Figures/Hatching.h"
#include "Figures/Readout.h"
#include "GalleryKit.h"
#include "InstrumentsGallery.h"
#include "KeywordBlocksGallery.h"
#include "PagesGallery.h"
#include "PanelViewsGallery.h"
#include "ChartsGallery.h"
#include "GridGallery.h"
#include "TrendsGallery.h"
#include "SidebarGallery.h"
#include "Pages/ScreenModules.h"
#include "WindowGallery.h"
#include "Glyphs/PhIcon.h"
#include "Layouts/FlowLayout.h"
#include "Icons/AppIconView.h"
#include "Icons/BandBar.h"
#include "Motion/AppSwitchFade.h"
#include "Working/WaitingSpinner.h"
#include "ReadModels/Seal.h"
#include "Records/Calendar.h"
#include "Controls/FollowButton.h"
#include "Rows/HelpMark.h"
#include "Rows/OpenRow.h"
#include "Seals/CountryChip.h"
#include "Seals/MeasuringRing.h"
#include "Seals/SealView.h"
#include "Switches/AppearanceSwitch.h"
#include "Mark/AppIcon.h"
#include "Mark/MarkView.h"
#include "Motion/DrawProgress.h"
#include "Motion/HoverWash.h"
#include "Motion/Motion.h"
#include "Motion/Reveal.h"
#include "Records/Day.h"
#include "Strings/Competitors.h"
#include "Strings/Keyword.h"
#include "Strings/Move.h"
#include "Strings/Overview.h"
#include "Strings/Notes.h"
#include "Strings/Sidebar.h"
#include "Strings/Notice.h"
#include "Strings/Onboarding.h"
#include "Strings/TextHelpers.h"
#include "Strings/Toolbar.h"
#include "Strings/Today.h"
#include "Strings/Work.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/OutcomeLine.h"
#include "Working/PointingHand.h"
#include "Working/Spinner.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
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

using GalleryKit::eyebrow;
// Not `Page`: the window model names its pages so, and the two meet in one unit in unity builds.
using GalleryPage = GalleryKit::Page;
using GalleryKit::panelColumn;
using GalleryKit::rowIn;
using GalleryKit::showHovered;
using GalleryKit::ToneText;

// Turns UTF-8 text into a QString. The length is passed along because a string_view need not end
// in a null byte; without it Qt would read on until it met one.
QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Writes a colour value as at least six upper-case digits, padded with zeros so that the values
// line up: 0x1A2B gives 001A2B. The cast makes the argument the type that %X expects.
QString hex(std::uint32_t value)
{
    return QString::asprintf("%06X", static_cast<unsigned>(value));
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
        // The tone is resolved against this widget at each paint and no colour is kept, so a
        // repaint picks up whatever the tone resolves to by then.
        painter.setBrush(resolve(m_tone, *this));
        // A pen one pixel wide is centred on its path, so the path is moved in by half a pixel:
        // the 44 by 30 swatch is outlined from 0.5 to 43.5 across. On the bare rectangle, half of
        // the border would fall outside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }

private:
    Tone m_tone;
};

struct NamedTone {
    const char* name;
    Tone tone;
};

// The order here is the order on the page. The names are typed by hand and later read as Latin-1,
// so they have to stay plain ASCII, and each must be kept in step with its tone.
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
    auto* page = new GalleryPage(parent);
    auto* panel = new Panel(20, page);
    auto* grid = new QWidget(panel);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(18);
    layout->setVerticalSpacing(12);
    for (std::size_t i = 0; i < kTones.size(); ++i) {
        // The grid fills downwards, seven tones to a column, and each tone takes two grid columns,
        // one for the swatch and one for its text. The tenth tone, i = 9, lands in row 2 and
        // column 2, with its name in column 3.
        const int row = static_cast<int>(i % 7);
        const int column = static_cast<int>(i / 7) * 2;
        layout->addWidget(new Swatch(kTones[i].tone, grid), row, column);
        auto* name = new QWidget(grid);
        auto* lines = new QVBoxLayout(name);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(1);
        lines->addWidget(new ToneText(QString::fromLatin1(kTones[i].name),
                                      Typeface::system(13, QFont::Medium), Palette::ink, name));
        // The light value comes first and the dark one second.
        lines->addWidget(new ToneText(hex(kTones[i].tone.light) + QStringLiteral(" · ") +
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
    // One word for each hue, in the hue's own tone; a hue added to kAllHues shows up here without
    // a change to this page.
    for (const Hue hue : kAllHues) {
        row->addWidget(new ToneText(q(rawValue(hue)), Typeface::title(15), toneOf(hue), strip));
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
        // English endings are the hard part: 1, 2 and 3 take st, nd and rd, and so do 21, 22 and
        // 23, but 11 and 111 take th. These ranks put both kinds side by side.
        for (const int rank : {1, 2, 3, 11, 21, 22, 23, 111}) {
            const OrdinalText text = Typeface::ordinal(rank, 20);
            text.draw(painter, QPointF(x, 30));
            // Each rank starts 22 pixels after the end of the one before it. The step has to come
            // from the measured width, since the ranks have from one to three digits.
            x += text.width() + 22;
        }
    }
};

QWidget* typefacesPage(QWidget* parent)
{
    auto* page = new GalleryPage(parent);
    auto* panel = new Panel(20, page);
    auto* body = new QWidget(panel);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    const QString sample = q(Strings::Overview::sameAsLastWeek());
    auto* engraved = new ToneText(q(Strings::Overview::whatToDo()).toUpper(), Typeface::engraved(9),
                                  Palette::graphite, body);
    // The spacing is set on a copy of the label's font, so it has no effect until setFont hands
    // the copy back. AbsoluteSpacing counts in pixels, so the 0.9 would not grow with a larger
    // font.
    QFont tracked = engraved->font();
    tracked.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    engraved->setFont(tracked);
    column->addWidget(eyebrow(QStringLiteral("engraved 9 · 10"), body));
    column->addWidget(engraved);
    column->addWidget(eyebrow(QStringLiteral("title 22"), body));
    column->addWidget(new ToneText(q(Strings::Overview::goingUp()) + QStringLiteral(" · ") +
                                       q(Strings::Overview::goingDown()),
                                   Typeface::title(22), Palette::ink, body));
    column->addWidget(eyebrow(QStringLiteral("numeral 28"), body));
    // The runs of 1 and of 8 have four digits each, so a font whose digits are not equally wide
    // shows it at once.
    column->addWidget(new ToneText(QStringLiteral("0123456789 · 1111 · 8888"),
                                   Typeface::numeral(28), Palette::ink, body));
    column->addWidget(new ToneText(q(Strings::grouped(1234567)) + QStringLiteral(" · ") +
                                       q(Strings::compactCount(48200)),
                                   Typeface::numeral(20), Palette::signal, body));
    column->addWidget(eyebrow(QStringLiteral("ordinal 20"), body));
    column->addWidget(new OrdinalRow(body));
    column->addWidget(eyebrow(QStringLiteral("Inter 13 · 15"), body));
    column->addWidget(
        new ToneText(sample + QStringLiteral(" · ") + q(Strings::longDay(Day{2026, 3, 5})),
                     Typeface::system(13), Palette::ink, body));
    column->addWidget(new ToneText(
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

// A list line with its text at the left and a figure pushed to the right edge by the stretch
// between them. Several pages below have a local variable called row, which hides this function
// there; a call to it inside them would not compile.
QWidget* row(const QString& left, const QString& right, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(new ToneText(left, Typeface::system(13, QFont::Medium), Palette::ink, line));
    layout->addStretch();
    layout->addWidget(new ToneText(right, Typeface::numeral(15), Palette::gain, line));
    return line;
}

QWidget* panelsPage(QWidget* parent)
{
    auto* page = new GalleryPage(parent);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(20);
    const std::array titles{Strings::Keyword::bestRank(), Strings::Keyword::rankOverTime(),
                            Strings::Keyword::topTen()};
    const std::array paddings{20, 24, 0};
    // Titles and paddings are read by the same index, and the loop runs to the size of paddings,
    // so each padding needs a title at the same place.
    for (std::size_t i = 0; i < paddings.size(); ++i) {
        const int padding = paddings[i];
        auto* panel = new Panel(padding, page);
        auto* body = new QWidget(panel);
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        column->addWidget(eyebrow(QStringLiteral("padding %1").arg(padding), body));
        column->addWidget(new ToneText(q(titles[i]), Typeface::title(17), Palette::ink, body));
        column->addWidget(new ToneText(q(Strings::Overview::thirtyDays()), Typeface::system(12),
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
        // The index gives sample ranks that differ from line to line: 0, 1 and 2 become 3, 7 and
        // 11.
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
    auto* page = new GalleryPage(parent);
    auto* panel = new Panel(20, page);
    auto* body = new QWidget(panel);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(14);
    // Makes the enabled and the disabled button from the same content, so that they differ in
    // their state alone. The label starts without a parent because setLabel hands it to the button
    // once its text is in place.
    const auto plain = [body](bool enabled) {
        auto* button = new PlainHandButton(body);
        auto* label = new QWidget;
        auto* layout = new QHBoxLayout(label);
        layout->setContentsMargins(10, 6, 10, 6);
        layout->addWidget(new ToneText(q(Strings::Overview::whatToDo()),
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
    // The widgets sit in columns 0 to 2. The empty column 3 has the only stretch, so it takes the
    // spare width and the buttons stay close to their captions.
    grid->setColumnStretch(3, 1);
    panel->setContent(body);
    page->column()->addWidget(panel);
    page->column()->addStretch();
    return page;
}

// Draws two axes and the part of the curve reached so far. The curve takes a position from 0 to 1
// and gives a height, where 1 is the top of the plot; progress, also from 0 to 1, says how much of
// the width to draw. The widget is needed only to resolve the tones.
void drawCurve(QPainter& painter, const QRectF& bounds, double progress,
               const std::function<double(double)>& curve, Tone tone, const QWidget& widget)
{
    // The inset leaves room for values above 1. With bounds 150 high the plot is 134 high, so a
    // value of 1.05 rises 6.7 pixels past its top and still falls within the 8-pixel margin.
    const QRectF plot = bounds.adjusted(8, 8, -8, -8);
    painter.setPen(QPen(resolve(Palette::rule, widget), 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    // The path starts at the origin without asking the curve, so a curve passed in is expected to
    // give 0 at 0; otherwise the first segment would be a jump.
    QPainterPath path(plot.bottomLeft());
    const int steps = 120;
    // Progress cuts the number of steps and leaves the shape alone: at 0.5 the loop ends at step
    // 60, halfway across, on the same points as in the full curve. The product is rounded down, so
    // below 1/120 no segment is drawn at all.
    for (int i = 1; i <= static_cast<int>(steps * progress); ++i) {
        const double t = double(i) / steps;
        // Qt's y grows downwards, so the height is taken away from the bottom edge; added to the
        // top edge, the curve would come out upside down.
        path.lineTo(plot.left() + t * plot.width(), plot.bottom() - curve(t) * plot.height());
    }
    painter.setPen(QPen(resolve(tone, widget), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(path);
}

QWidget* motionPage(QWidget* parent)
{
    auto* page = new GalleryPage(parent);
    auto* curves = new QHBoxLayout;
    curves->setSpacing(20);
    const QEasingCurve easing = Motion::easing();
    const QEasingCurve spring = Motion::springCurve();
    // Both easing curves are copied into their lambdas, because these go on being called by the
    // drawing widgets after this function has returned and its locals are gone.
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
        // Copied out of shapes, which no longer exists when the widget paints; a reference into
        // the array would dangle. The body can be captured as a plain pointer, since it is the
        // drawing widget's parent and outlives it.
        const auto curve = shapes[i].second;
        const Tone tone = i == 0 ? Palette::signal : Palette::gain;
        auto* draw = new DrawProgress(
            1.0, 0.2 * double(i),
            [curve, tone, body](QPainter& painter, const QRectF& bounds, double progress) {
                // The paint function works from the progress it is given and keeps nothing from
                // one frame to the next, so a single frame can be drawn without those before it.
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
        // The shares are 1, 0.8, 0.6 and 0.4. Share and progress are multiplied below, so the bars
        // grow together but end at different lengths: the third fills 0.3 of its bounds when
        // progress is 0.5.
        const double share = 1.0 - 0.2 * double(i);
        auto* bar = new DrawProgress(
            1.0, 0.3,
            [tone, share, body](QPainter& painter, const QRectF& bounds, double progress) {
                // Without this the painter's current pen would outline the bar, and the line would
                // reach beyond the filled width.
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

// One fixed set, repeated for each weight in a single row that does not wrap, so a glyph added
// here makes each of those rows wider.
constexpr std::array kGalleryGlyphs{
    Ph::alarm,           Ph::appStoreLogo,   Ph::arrowsClockwise, Ph::bellRinging,
    Ph::binoculars,      Ph::chartLineUp,    Ph::checkCircle,     Ph::compass,
    Ph::gearSix,         Ph::googlePlayLogo, Ph::hourglass,       Ph::lightbulb,
    Ph::magnifyingGlass, Ph::moonStars,      Ph::plugsConnected,  Ph::ranking,
    Ph::sealCheck,       Ph::star,           Ph::target,          Ph::translate,
    Ph::trendUp,         Ph::trophy,         Ph::warningCircle,   Ph::webhooksLogo};

QWidget* glyphsPage(QWidget* parent)
{
    auto* page = new GalleryPage(parent);
    // The result holds a panel, the body that parents the widgets and the column that places them.
    // The panel still has to be added to the page's own column, which each block does after
    // filling it; the order of those calls is the order on the page.
    const auto weights = panelColumn(page);
    for (const PhWeight weight : kAllPhWeights) {
        weights.column->addWidget(eyebrow(Glyphs::family(weight), weights.body));
        QHBoxLayout* row = rowIn(weights.column, 12);
        for (const Ph glyph : kGalleryGlyphs)
            row->addWidget(new PhIcon(glyph, 22, weight, weights.body));
        row->addStretch();
    }
    page->column()->addWidget(weights.panel);

    const auto labels = panelColumn(page);
    labels.column->addWidget(eyebrow(QStringLiteral("label · turning"), labels.body));
    QHBoxLayout* row = rowIn(labels.column, 24);
    row->addWidget(new PhLabel(q(Strings::Toolbar::measureNow()), Ph::arrowsClockwise, 15,
                               PhWeight::bold, labels.body));
    auto* gain = new PhLabel(q(Strings::Overview::goingUp()), Ph::trendUp, 13, PhWeight::regular,
                             labels.body);
    // The tone is set on the icon alone, reached through icon(); the words keep the tone PhLabel
    // gave them.
    gain->icon().setTone(Palette::gain);
    row->addWidget(gain);
    auto* loss = new PhLabel(q(Strings::Overview::goingDown()), Ph::trendDown, 13,
                             PhWeight::regular, labels.body);
    loss->icon().setTone(Palette::loss);
    row->addWidget(loss);
    // The same glyph at the same size is shown twice, once with the flag on and once with it off,
    // so the turning and the resting icon can be compared.
    auto* turning = new TurningIcon(Ph::arrowsClockwise, 18, true, labels.body);
    turning->setTone(Palette::signal);
    row->addWidget(turning);
    row->addWidget(new TurningIcon(Ph::arrowsClockwise, 18, false, labels.body));
    row->addStretch();
    page->column()->addWidget(labels.panel);
    page->column()->addStretch();
    return page;
}

QWidget* controlsPage(QWidget* parent)
{
    auto* page = new GalleryPage(parent);
    const auto buttons = panelColumn(page);
    // Three buttons a row: five French labels side by side outgrow the page.
    buttons.column->addWidget(eyebrow(QStringLiteral("rest · hover · pressed"), buttons.body));
    // This pointer is used again for each line of the panel and stands for the line being filled,
    // so a line's widgets and its closing stretch must be added before it moves on. The stretch
    // keeps the buttons at the left at their own width.
    QHBoxLayout* row = rowIn(buttons.column);
    const QString measure = q(Strings::Toolbar::measureNow());
    row->addWidget(new InkButton(measure, false, buttons.body));
    auto* hovered = new InkButton(measure, false, buttons.body);
    // No pointer takes part in a still page, so hover is put on through showHovered and the
    // pressed look, below, through setDown.
    showHovered(*hovered);
    row->addWidget(hovered);
    auto* pressed = new InkButton(measure, false, buttons.body);
    pressed->setDown(true);
    row->addWidget(pressed);
    row->addStretch();
    buttons.column->addWidget(eyebrow(QStringLiteral("disabled · working"), buttons.body));
    row = rowIn(buttons.column);
    auto* disabled = new InkButton(measure, false, buttons.body);
    disabled->setEnabled(false);
    row->addWidget(disabled);
    // The working mark goes on a box that holds this one button. Set on buttons.body, it would be
    // put on the parent of the resting, hovered and pressed examples too.
    auto* workingBox = new QWidget(buttons.body);
    auto* workingRow = new QHBoxLayout(workingBox);
    workingRow->setContentsMargins(0, 0, 0, 0);
    auto* working = new InkButton(measure, false, workingBox);
    // The label is made with a null parent and then handed to the button, where it takes the place
    // of the plain text given to the constructor.
    working->setLabel(new WorkLabel(measure, Ph::arrowsClockwise, true,
                                    q(Strings::Toolbar::measuring()), nullptr));
    working->setEnabled(false);
    setWorking(*workingBox, true);
    workingRow->addWidget(working);
    row->addWidget(workingBox);
    row->addStretch();

    buttons.column->addWidget(eyebrow(QStringLiteral("compact"), buttons.body));
    row = rowIn(buttons.column);
    auto* follow = new InkButton(q(Strings::Competitors::addByLink()), true, buttons.body);
    follow->setLabel(new WorkLabel(q(Strings::Competitors::addByLink()), Ph::plus, false,
                                   q(Strings::Work::adding()), nullptr));
    row->addWidget(follow);
    auto* compactDisabled = new InkButton(q(Strings::Notice::tryAgain()), true, buttons.body);
    compactDisabled->setEnabled(false);
    row->addWidget(compactDisabled);
    row->addStretch();

    buttons.column->addWidget(
        eyebrow(QStringLiteral("secondary · hover · pressed · disabled"), buttons.body));
    row = rowIn(buttons.column);
    row->addWidget(new OutlineButton(q(Strings::Sidebar::addApp()), false, buttons.body));
    auto* hoveredSecondary = new OutlineButton(q(Strings::Move::notNow()), false, buttons.body);
    showHovered(*hoveredSecondary);
    row->addWidget(hoveredSecondary);
    auto* pressedSecondary = new OutlineButton(q(Strings::Move::notNow()), false, buttons.body);
    pressedSecondary->setDown(true);
    row->addWidget(pressedSecondary);
    auto* disabledSecondary = new OutlineButton(q(Strings::Sidebar::addApp()), false, buttons.body);
    disabledSecondary->setEnabled(false);
    row->addWidget(disabledSecondary);
    row->addStretch();

    buttons.column->addWidget(eyebrow(QStringLiteral("link"), buttons.body));
    row = rowIn(buttons.column, 22);
    const QString copy = q(Strings::Toolbar::copyTable());
    row->addWidget(new TextLinkButton(copy, buttons.body));
    auto* hoveredLink = new TextLinkButton(copy, buttons.body);
    showHovered(*hoveredLink);
    row->addWidget(hoveredLink);
    auto* pressedLink = new TextLinkButton(copy, buttons.body);
    pressedLink->setDown(true);
    row->addWidget(pressedLink);
    auto* disabledLink = new TextLinkButton(copy, buttons.body);
    disabledLink->setEnabled(false);
    row->addWidget(disabledLink);
    row->addStretch();
    page->column()->addWidget(buttons.panel);

    const auto chips = panelColumn(page);
    chips.column->addWidget(
        eyebrow(QStringLiteral("chips: chosen · rest · hover · glyph · detail · off · working"),
                chips.body));
    // The chips need a box of their own: chips.body already has a column as its layout, and a Qt
    // widget can hold just one.
    auto* flowBox = new QWidget(chips.body);
    auto* flow = new FlowLayout(8, std::nullopt, flowBox);
    // Sets the title, lets adjust change the other values, and only then makes the chip from them,
    // so a chip is created in its final state. It returns the chip for callers with more to do,
    // such as the hovered one. The captures are references, which is fine as the lambda is used
    // only within this function.
    const auto addChip = [&](const QString& title, auto&& adjust) {
        ChoiceChip::Values values;
        values.title = title;
        adjust(values);
        auto* chip = new ChoiceChip(values, flowBox);
        flow->addWidget(chip);
        return chip;
    };
    addChip(q(Strings::Notes::allTags()), [](ChoiceChip::Values& v) { v.chosen = true; });
    addChip(QStringLiteral("Quick Win"), [](ChoiceChip::Values&) {});
    showHovered(*addChip(QStringLiteral("Calendar"), [](ChoiceChip::Values&) {}));
    // This chip is given two titles, one for rest and one for when it is chosen. As chosen is set,
    // it stands for the second state; the last chip has the same first title with working set
    // instead.
    addChip(q(Strings::Onboarding::follow()), [](ChoiceChip::Values& v) {
        v.glyph = Ph::plus;
        v.chosenTitle = q(Strings::Onboarding::following());
        v.chosen = true;
    });
    addChip(QStringLiteral("planner"),
            [](ChoiceChip::Values& v) { v.detail = QStringLiteral("62"); });
    addChip(QStringLiteral("todo"), [](ChoiceChip::Values& v) { v.enabled = false; });
    addChip(q(Strings::Onboarding::follow()), [](ChoiceChip::Values& v) { v.working = true; });
    chips.column->addWidget(flowBox);
    page->column()->addWidget(chips.panel);

    const auto fields = panelColumn(page);
    fields.column->addWidget(eyebrow(QStringLiteral("field · focus · secure"), fields.body));
    auto* empty = new CharterField(fields.body);
    empty->setPlaceholderText(q(Strings::Notice::pasteALink()));
    fields.column->addWidget(empty);
    auto* focused = new CharterField(fields.body);
    focused->setText(QStringLiteral("https://apps.apple.com/app/id284882215"));
    fields.column->addWidget(focused);
    // The picture's window may never become active: the field is told it has the focus.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    // sendEvent delivers the event before it returns, so the event may live on the stack.
    // postEvent would take ownership and need one made with new.
    QApplication::sendEvent(focused, &focusIn);
    auto* secure = new CharterField(fields.body);
    // The echo mode changes how the text is drawn and not what the field holds, so the sample text
    // is set just as in the other field.
    secure->setEchoMode(QLineEdit::Password);
    secure->setText(QStringLiteral("key-0123456789"));
    fields.column->addWidget(secure);
    page->column()->addWidget(fields.panel);
    page->column()->addStretch();
    return page;
}

QWidget* workingPage(QWidget* parent)
{
    auto* page = new GalleryPage(parent);
    const auto spinners = panelColumn(page);
    spinners.column->addWidget(eyebrow(QStringLiteral("spinner 10 · 16 · 28"), spinners.body));
    QHBoxLayout* row = rowIn(spinners.column, 24);
    // The sizes differ, so each spinner is centred on the height of the row instead of being
    // stretched to fill it.
    for (const double size : {10.0, 16.0, 28.0})
        row->addWidget(new Spinner(size, spinners.body), 0, Qt::AlignVCenter);
    // The two labels get the same texts and glyph and differ in the third argument alone, so the
    // working and the resting look stand side by side.
    row->addWidget(new WorkLabel(q(Strings::Toolbar::measureNow()), Ph::arrowsClockwise, true,
                                 q(Strings::Toolbar::measuring()), spinners.body));
    row->addWidget(new WorkLabel(q(Strings::Toolbar::measureNow()), Ph::arrowsClockwise, false,
                                 q(Strings::Toolbar::measuring()), spinners.body));
    row->addStretch();
    page->column()->addWidget(spinners.panel);

    const auto outcomes = panelColumn(page);
    outcomes.column->addWidget(eyebrow(QStringLiteral("outcome"), outcomes.body));
    // The first outcome is passed true and the next two false. The last joins two texts with a
    // space, which gives a longer line to fit into the panel.
    outcomes.column->addWidget(
        new OutcomeLine(q(Strings::Notice::copied(12)), true, outcomes.body));
    outcomes.column->addWidget(
        new OutcomeLine(q(Strings::Notice::noDatabase()), false, outcomes.body));
    outcomes.column->addWidget(new OutcomeLine(q(Strings::Notice::openFromApplications()) +
                                                   QStringLiteral(" ") +
                                                   q(Strings::Notice::opensAsIs()),
                                               false, outcomes.body));
    page->column()->addWidget(outcomes.panel);
    page->column()->addStretch();
    return page;
}

QWidget* markPage(QWidget* parent)
{
    auto* page = new GalleryPage(parent);
    const auto marks = panelColumn(page);
    marks.column->addWidget(
        eyebrow(QStringLiteral("small 24 · 32 · medium 64 · display 120"), marks.body));
    QHBoxLayout* row = rowIn(marks.column, 28);
    for (const int side : {24, 32, 64, 120}) {
        // These marks leave the cut open and are told only their size. The one after the loop
        // names MarkCut::display at a side of 64, so it can be held against the open mark of the
        // same size.
        auto* mark = new MarkView(std::nullopt, Palette::ink, Palette::signal, marks.body);
        mark->setFixedSize(side, side);
        // Aligned at the bottom, marks from 24 to 120 high stand on one line; by default Qt would
        // centre the smaller ones in the row.
        row->addWidget(mark, 0, Qt::AlignBottom);
    }
    auto* graphite = new MarkView(MarkCut::display, Palette::graphite, Palette::gain, marks.body);
    graphite->setFixedSize(64, 64);
    row->addWidget(graphite, 0, Qt::AlignBottom);
    row->addStretch();
    page->column()->addWidget(marks.panel);

    const auto icons = panelColumn(page);
    icons.column->addWidget(eyebrow(QStringLiteral("icon 32 · 64 · 128 · 256"), icons.body));
    row = rowIn(icons.column, 20);
    for (const int side : {32, 64, 128, 256}) {
        auto* icon = new AppIcon(icons.body);
        icon->setFixedSize(side, side);
        row->addWidget(icon, 0, Qt::AlignBottom);
    }
    row->addStretch();
    page->column()->addWidget(icons.panel);
    page->column()->addStretch();
    return page;
}

QWidget* figuresPage(QWidget* parent)
{
    auto* page = new GalleryPage(parent);
    const auto readouts = panelColumn(page);
    readouts.column->addWidget(eyebrow(QStringLiteral("readout · rule"), readouts.body));
    QHBoxLayout* row = rowIn(readouts.column, 40);
    // Number and text are both optional. The first two readouts have a number only, the third has
    // neither, which is the empty case, and the fourth has a text only, at a smaller size.
    row->addWidget(new Readout(3, std::nullopt, 44, Palette::signal, readouts.body));
    row->addWidget(new Readout(21, std::nullopt, 44, Palette::ink, readouts.body));
    row->addWidget(new Readout(std::nullopt, std::nullopt, 44, Palette::graphite, readouts.body));
    row->addWidget(new Readout(std::nullopt, q(Strings::Overview::sevenDays()), 28, Palette::ink,
                               readouts.body));
    row->addStretch();
    // Both limits of progress, 0 and 1, with a value between them, so the empty and the full rule
    // are on show too.
    for (const double progress : {0.0, 0.45, 1.0}) {
        auto* rule =
            new GraduatedRule(progress, Palette::graphite, Palette::signal, 1, readouts.body);
        rule->setFixedWidth(240);
        readouts.column->addWidget(rule);
    }
    page->column()->addWidget(readouts.panel);

    const auto hatching = panelColumn(page);
    hatching.column->addWidget(eyebrow(QStringLiteral("hatch · bands"), hatching.body));
    row = rowIn(hatching.column, 20);
    for (const QSize size : {QSize(34, 18), QSize(120, 18), QSize(60, 40)}) {
        auto* block = new HatchBlock(hatching.body);
        block->setFixedSize(size);
        row->addWidget(block, 0, Qt::AlignBottom);
    }
    row->addStretch();
    // Each of the six bands has a count above zero, 25 in all, so none of them is empty in the
    // sample. The two bars below get the same bands and differ in progress alone.
    Bands bands;
    bands.top10 = 4;
    bands.top50 = 9;
    bands.beyond = 6;
    bands.absent = 3;
    bands.corrected = 1;
    bands.noMeasure = 2;
    for (const double progress : {1.0, 0.5}) {
        auto* bar = new BandBar(bands, progress, hatching.body);
        bar->setFixedSize(320, 8);
        hatching.column->addWidget(bar);
    }
    page->column()->addWidget(hatching.panel);
    page->column()->addStretch();
    return page;
}

QWidget* sealsPage(QWidget* parent)
{
    auto* page = new GalleryPage(parent);
    const auto seals = panelColumn(page);
    seals.column->addWidget(eyebrow(QStringLiteral("seal"), seals.body));
    // A UTC calendar keeps the words of the seals independent of the computer's time zone; with a
    // local one, the hour in them could change from one machine to another.
    const Calendar calendar = Calendar::utc();
    // sys_days counts whole days in UTC, and adding hours and minutes turns it into a time point
    // exact to the minute: 5 March 2026, 09:41 UTC.
    const auto moment = std::chrono::sys_days{std::chrono::year_month_day{
                            std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}}} +
                        std::chrono::hours{9} + std::chrono::minutes{41};
    // Each state is wrapped in SealState because std::array deduces its element type from the list
    // and needs one type throughout. Complete and Partial come twice, with 0 and then a higher
    // number in the last place, and the closing SealState{} is the default state.
    const std::array states{
        SealState{SealState::Complete{120, moment, 4, 0}},
        SealState{SealState::Complete{120, moment, 4, 1}},
        SealState{SealState::Partial{5, 0}},
        SealState{SealState::Partial{5, 2}},
        SealState{SealState::Suspect{{"ios:us", "ios:fr"}}},
        SealState{SealState::Interrupted{Store::appStore, FailureReason::runFailed,
                                         std::string("The network is unreachable.")}},
        SealState{}};
    for (const SealState& state : states) {
        auto* line = new QHBoxLayout;
        // The view takes the state and its words separately. Both come from the same loop
        // variable, so what is drawn and what is written cannot disagree.
        line->addWidget(new SealView(state, q(Seal::text(state, calendar)), seals.body));
        line->addStretch();
        seals.column->addLayout(line);
    }
    page->column()->addWidget(seals.panel);

    const auto small = panelColumn(page);
    small.column->addWidget(eyebrow(QStringLiteral("ring · chip · delta"), small.body));
    QHBoxLayout* row = rowIn(small.column, 18);
    for (const Tone tone : {Palette::graphite, Palette::amber, Palette::signal}) {
        auto* ring = new MeasuringRing(tone, small.body);
        ring->setFixedSize(18, 18);
        row->addWidget(ring);
    }
    for (const char* country : {"fr", "us", "jp"})
        row->addWidget(new CountryChip(QString::fromLatin1(country), small.body));
    // A positive, a negative and a zero delta, one for each sign the label can be given.
    for (const int delta : {4, -3, 0})
        row->addWidget(new DeltaLabel(delta, small.body));
    row->addStretch();
    page->column()->addWidget(small.panel);
    page->column()->addStretch();
    return page;
}

QWidget* rowsPage(QWidget* parent)
{
    auto* page = new GalleryPage(parent);
    const auto rows = panelColumn(page, 8);
    // The index decides the words, the change and the state of a row: row 0 is hovered and shows
    // 2, row 1 is at rest with -3, and row 2 is disabled with 0.
    for (int i = 0; i < 3; ++i) {
        auto* openRow = new OpenRow(true, rows.body);
        // Made without a parent, since setContent passes it to the row once it has been filled.
        auto* content = new QWidget;
        auto* line = new QHBoxLayout(content);
        line->setContentsMargins(0, 0, 0, 0);
        const std::array words{Strings::Overview::goingUp(), Strings::Overview::goingDown(),
                               Strings::Overview::sevenDays()};
        line->addWidget(new ToneText(q(words[static_cast<std::size_t>(i)]),
                                     Typeface::system(13, QFont::Medium), Palette::ink, content));
        line->addStretch();
        // Each arm is written out as an optional, the type ChangeLabel is given elsewhere as
        // nullopt, so the nested conditional has a single type.
        line->addWidget(new ChangeLabel(
            i == 0 ? std::optional<std::int64_t>(2)
                   : (i == 1 ? std::optional<std::int64_t>(-3) : std::optional<std::int64_t>(0)),
            true, {}, content));
        openRow->setContent(content);
        if (i == 0) showHovered(*openRow);
        if (i == 2) openRow->setEnabled(false);
        rows.column->addWidget(openRow);
    }
    page->column()->addWidget(rows.panel);

    const auto marks = panelColumn(page);
    marks.column->addWidget(eyebrow(QStringLiteral("change · help · follow"), marks.body));
    QHBoxLayout* row = rowIn(marks.column, 18);
    row->addWidget(new ChangeLabel(1, false, {}, marks.body));
    // Here there is no change at all, which is not the 0 of the third row above: nullopt stands
    // for a missing value, 0 for a known one.
    row->addWidget(
        new ChangeLabel(std::nullopt, true, q(Strings::Overview::thirtyDays()), marks.body));
    row->addWidget(new HelpMark(q(Strings::Today::sealHelp()), marks.body));
    row->addStretch();
    row = rowIn(marks.column, 12);
    const QString rival = QStringLiteral("Notes Pro");
    // None of the five buttons has more than one of its three flags set: the first two have none,
    // the second of them being hovered, and then the second, the third and the first flag are set
    // in turn.
    row->addWidget(new FollowButton(false, false, false, rival, {}, marks.body));
    auto* hovered = new FollowButton(false, false, false, rival, {}, marks.body);
    showHovered(*hovered);
    row->addWidget(hovered);
    row->addWidget(new FollowButton(false, true, false, rival, {}, marks.body));
    row->addWidget(new FollowButton(false, false, true, rival, {}, marks.body));
    row->addWidget(new FollowButton(true, false, false, rival, {}, marks.body));
    row->addStretch();
    page->column()->addWidget(marks.panel);
    page->column()->addStretch();
    return page;
}

QWidget* switchesPage(QWidget* parent)
{
    auto* page = new GalleryPage(parent);
    const auto switches = panelColumn(page);
    switches.column->addWidget(eyebrow(QStringLiteral("appearance · waiting"), switches.body));
    QHBoxLayout* row = rowIn(switches.column, 24);
    // One switch for each choice, as a single one could show just one of them; a choice added to
    // the list appears here by itself.
    for (const AppearanceChoice choice : kAllAppearanceChoices)
        row->addWidget(new AppearanceSwitch(choice, switches.body));
    auto* waiting = new WaitingSpinner(18, switches.body);
    // The constructor takes no tone, only a size and a parent, so the colour is set from outside
    // once the spinner exists.
    setForegroundTone(*waiting, Palette::graphite);
    row->addWidget(waiting);
    row->addStretch();
    page->column()->addWidget(switches.panel);

    const auto icons = panelColumn(page);
    icons.column->addWidget(eyebrow(QStringLiteral("app icon · ring"), icons.body));
    row = rowIn(icons.column, 16);
    const std::array names{QStringLiteral("Notes Pro"), QStringLiteral("écrire"),
                           QStringLiteral("Ranquill")};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The index doubles as a made-up app id, giving 0, 1 and 2. The first icon has size 56 and
        // the others 32, and the third alone gets a ring tone; its optional is spelled out because
        // a Tone and nullopt share no type for the conditional.
        row->addWidget(new AppIconView(Store::appStore, std::to_string(i), names[i],
                                       i == 0 ? 56 : 32,
                                       i == 2 ? std::optional<Tone>(Palette::signal) : std::nullopt,
                                       icons.body),
                       0, Qt::AlignVCenter);
    }
    row->addStretch();
    page->column()->addWidget(icons.panel);
    page->column()->addStretch();
    return page;
}

// Pairs a page's name with its builder. A plain function pointer lets the table be constexpr, so a
// builder added to it has to be a function taking just the parent, and can carry no state of its
// own.
struct Entry {
    const char* name;
    QWidget* (*make)(QWidget*);
};

// The gallery's own pages, of the design system and the shell; the screens' follow, from the
// module list.
constexpr std::array kEntries{Entry{"palette", &palettePage},
                              Entry{"typefaces", &typefacesPage},
                              Entry{"panels", &panelsPage},
                              Entry{"buttons", &buttonsPage},
                              Entry{"motion", &motionPage},
                              Entry{"glyphs", &glyphsPage},
                              Entry{"controls", &controlsPage},
                              Entry{"working", &workingPage},
                              Entry{"mark", &markPage},
                              Entry{"figures", &figuresPage},
                              Entry{"seals", &sealsPage},
                              Entry{"rows", &rowsPage},
                              Entry{"switches", &switchesPage},
                              Entry{"scales", &scalesPage},
                              Entry{"readings", &readingsPage},
                              Entry{"trends", &trendsPage},
                              Entry{"keywordCells", &keywordCellsPage},
                              Entry{"keywordFilters", &keywordFiltersPage},
                              Entry{"sidebar", &sidebarGalleryPage},
                              Entry{"switcher", &switcherGalleryPage},
                              Entry{"pages", &pagesGalleryPage},
                              Entry{"panelViews", &panelViewsPage},
                              Entry{"skeleton", &skeletonPage},
                              Entry{"toWatch", &toWatchPage},
                              Entry{"rankChart", &rankChartPage},
                              Entry{"grid", &gridPage},
                              Entry{"gridPlay", &gridPlayPage},
                              Entry{"window", &windowGalleryPage}};

} // namespace

namespace ViewGallery {

// Lists the table's names first and then those of the screen modules, each in its own order.
// Nothing removes duplicates, so a name present in both would appear twice.
QStringList names()
{
    QStringList list;
    for (const Entry& entry : kEntries)
        list.append(QString::fromLatin1(entry.name));
    for (const GalleryEntry& entry : ScreenModules::gallery())
        list.append(QString::fromLatin1(entry.name));
    return list;
}

// Builds the first page whose name matches and returns null when there is none, so the caller has
// to check. The match is exact, case included: trends is in the table, Trends is not. As the table
// is searched first, a module entry with the same name as one of its pages would not be reached.
QWidget* make(const QString& name, QWidget* parent)
{
    for (const Entry& entry : kEntries) {
        // Only the matching builder is run, so the widgets of the other pages are not created.
        if (name == QLatin1String(entry.name)) return entry.make(parent);
    }
    for (const GalleryEntry& entry : ScreenModules::gallery()) {
        if (name == QLatin1String(entry.name)) return entry.make(parent);
    }
    return nullptr;
}

} // namespace ViewGallery

} // namespace tallisk
