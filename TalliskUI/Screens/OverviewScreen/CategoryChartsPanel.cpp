/*
 * Shows an app's standing in its store category: a header, the best rank with its recent move, a
 * drawn line of ranks over time, and a table by country that opens on demand. The card given to
 * the constructor is kept and its layout derived once; rebuild() then makes all the contents from
 * these two and the stored open flag. The toggle in the header calls setOpen(), which stores the
 * flag and rebuilds, so no widget is updated in place. The header alone rearranges without a
 * rebuild, when an event filter sees its width change.
 */
#include "OverviewScreen/CategoryChartsPanel.h"

#include "Controls/TextLinkButton.h"
#include "Figures/Hatching.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Instruments/Trace.h"
#include "Layouts/BareLayout.h"
#include "RecentChangesPanel/SettleIn.h"
#include "Rows/HelpMark.h"
#include "Seals/CountryChip.h"
#include "Strings/Charts.h"
#include "Strings/Lists.h"
#include "Strings/OverviewScale.h"
#include "Strings/TextHelpers.h"
#include "Theme/Hairline.h"
#include "Theme/OrdinalFigure.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tallisk {

namespace {

constexpr int kChartsPadding = 20;
constexpr int kChartsSpacing = 8;
constexpr int kChartsHeaderSpacing = 4;
constexpr int kChartsHeaderGap = 12;
// Extra room counted before the toggle when fitHeader() decides whether the header still fits on
// one line.
constexpr int kChartsToggleLead = 8;
constexpr int kChartsTableMilliseconds = 250;
constexpr double kChartsHatchSpacing = 5;
constexpr double kChartsHatchWidth = 1.2;
constexpr double kChartsLineWidth = 2;
// Both dot sizes are diameters; the drawing code halves them because drawEllipse takes radii.
constexpr double kChartsPointDot = 5;
constexpr double kChartsLatestDot = 6;
constexpr int kChartsChartNameWidth = 92;
// A fixed width for the rank, note or dash, so the traces start at the same x in every row of the
// table.
constexpr int kChartsReadingWidth = 128;

ToneLabel* chartsText(const QString& text, const QFont& font, Tone tone, QWidget* parent)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(font);
    return label;
}

} // namespace

// Turns a point in fractions of the plot into widget pixels: x 0 falls on kLeft and x 1 on width -
// kRight, y 0 on the top rule and y 1 on the bottom one. The width is held to at least 1 so a
// widget narrower than its margins does not mirror the line.
QPointF CategoryCanvas::map(const CategoryChartLayout::Point& point, double width, double height)
{
    const double w = std::max(1.0, width - kLeft - kRight);
    const double h = height - 2 * kTop;
    return {point.x * w + kLeft, point.y * h + kTop};
}

// The body reads the summary from m_layout because the parameter has been moved from by then.
CategoryCanvas::CategoryCanvas(CategoryChartLayout layout, QWidget* parent)
    : QWidget(parent), m_layout(std::move(layout))
{
    setFixedHeight(kHeight);
    setToolTip(plainToolTip(toQString(Strings::Charts::lastDays())));
    setAccessibleName(toQString(m_layout.summary));
}

// Paints from back to front: the two rules with their labels, the hatched gaps, the line, then the
// latest point. Colours are resolved at each paint against this widget, so none is kept from an
// earlier paint.
void CategoryCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = this->width();
    const double h = height() - 2 * kTop;
    // The same plot width and height as in map(). The rules and gaps use them directly while the
    // line goes through map(), so a change to one must be made in the other or they drift apart.
    const double w = std::max(1.0, width - kLeft - kRight);

    // The scale: a rule at the best rank (top) and one at the worst (bottom), labelled on the left.
    painter.setFont(Typeface::numeral(11));
    const QFontMetricsF metrics(painter.font());
    for (const auto& [fraction, rank] : {std::pair{0.0, m_layout.best}, {1.0, m_layout.worst}}) {
        const double y = fraction * h + kTop;
        painter.setPen(QPen(resolve(Palette::rule, *this), 1));
        painter.drawLine(QPointF(kLeft, y), QPointF(width - kRight, y));
        const QString label = QString::number(rank);
        painter.setPen(resolve(Palette::graphite, *this));
        const double textWidth = metrics.horizontalAdvance(label);
        // Labels end at x 22 whatever their number of digits. The baseline is moved down by half
        // of ascent less descent to centre the figures on the rule: with an ascent of 10 and a
        // descent of 3 it sits 3.5 below it.
        painter.drawText(QPointF(22 - textWidth, y + (metrics.ascent() - metrics.descent()) / 2),
                         label);
    }

    for (const auto& [lower, upper] : m_layout.gaps) {
        const double x0 = lower * w + kLeft;
        const double x1 = upper * w + kLeft;
        // At least 2 pixels wide, so a very short gap still shows.
        const QRectF slot(x0, kTop, std::max(2.0, x1 - x0), h);
        // The clip keeps the hatching strokes inside the slot. It must be undone before the next
        // gap and the line are drawn, hence the save and restore around it.
        painter.save();
        painter.setClipRect(slot);
        painter.setPen(QPen(resolve(Palette::hatch, *this), kChartsHatchWidth));
        painter.drawPath(hatchPath(slot, kChartsHatchSpacing));
        painter.restore();
    }

    const QColor signal = resolve(Palette::signal, *this);
    for (const auto& segment : m_layout.line) {
        // A path holding a single moveTo draws nothing, so a reading alone between two gaps is
        // drawn as a dot.
        if (segment.size() == 1) {
            const QPointF at = map(segment.front(), width, height());
            painter.setPen(Qt::NoPen);
            painter.setBrush(signal);
            painter.drawEllipse(at, kChartsPointDot / 2, kChartsPointDot / 2);
            continue;
        }
        // Each segment gets a path of its own, so no stroke bridges the gap between two segments.
        QPainterPath path;
        path.moveTo(map(segment.front(), width, height()));
        for (std::size_t i = 1; i < segment.size(); ++i)
            path.lineTo(map(segment[i], width, height()));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(signal, kChartsLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
    // Marks the last point of the last segment. Drawn after the line, it covers the line's end,
    // and also the smaller dot when that segment is a single point.
    if (!m_layout.line.empty() && !m_layout.line.back().empty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(signal);
        painter.drawEllipse(map(m_layout.line.back().back(), width, height()), kChartsLatestDot / 2,
                            kChartsLatestDot / 2);
    }
}

// Picks one of three readings. A rank wins: 10 gives "#10" in the signal colour, 11 gives "#11" in
// ink, with the change beside it if there is one. Without a rank, a positive `listed` gives the
// "not in" text for that count. Anything else gives a dash.
ChartCell::ChartCell(const std::optional<ChartLine>& line, QWidget* parent) : QWidget(parent)
{
    auto* row = BareLayout::row(this, 8);
    auto* reading = new QWidget(this);
    reading->setFixedWidth(kChartsReadingWidth);
    auto* inside = BareLayout::row(reading, 6);
    if (line && line->rank) {
        m_reading = QStringLiteral("#") + QString::number(*line->rank);
        inside->addWidget(chartsText(m_reading, Typeface::numeral(16),
                                     *line->rank <= 10 ? Palette::signal : Palette::ink, reading),
                          0, Qt::AlignVCenter);
        if (line->change)
            inside->addWidget(new DeltaLabel(*line->change, reading), 0, Qt::AlignVCenter);
    } else if (line && line->listed > 0) {
        m_reading = toQString(Strings::Charts::notIn(line->listed));
        inside->addWidget(chartsText(m_reading, Typeface::system(12), Palette::graphite, reading),
                          0, Qt::AlignVCenter);
    } else {
        m_reading = QStringLiteral("—");
        auto* dash = chartsText(m_reading, Typeface::system(13), Palette::graphite, reading);
        // Only a line that exists but lists nothing is explained as an empty chart; with no line
        // at all the dash stands without a tooltip.
        if (line) dash->setToolTip(plainToolTip(toQString(Strings::Charts::emptyChart())));
        inside->addWidget(dash, 0, Qt::AlignVCenter);
    }
    inside->addStretch(1);
    row->addWidget(reading, 0, Qt::AlignVCenter);
    // Follows the line and not the rank: an app now out of the chart still gets its trace.
    if (line) {
        auto* trace = new Trace(line->trace, Palette::signal, 1.0, this);
        trace->setFixedSize(112, 22);
        trace->setToolTip(plainToolTip(toQString(Strings::Charts::lastDays())));
        row->addWidget(trace, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
}

QuietLine::QuietLine(Ph glyph, const QString& text, QWidget* parent) : BaselineRow(8, parent)
{
    setMargins(QMargins(0, 4, 0, 4));
    auto* icon = new PhIcon(glyph, 15, PhWeight::regular);
    icon->setTone(Palette::graphite);
    icon->setOpacity(0.85);
    addGlyph(icon, 16, 3);
    addText(new WrappedText(text, Typeface::system(12.5), Palette::graphite), true);
}

// Takes the kind from the first country that has a main line, and topFree when none has.
// makeTable() names the main row of every country by it, so the card is taken to hold one main
// kind throughout.
ChartKind CategoryChartsPanel::mainChart(const CategoryChartsCard& card)
{
    for (const CountryCharts& country : card.countries)
        if (country.main) return country.main->chart;
    return ChartKind::topFree;
}

// Empty unless the card has been read and has a best line. rebuild() takes an empty layout in the
// read state to mean that the app is in none of the charts. A missing genre is passed on as 0
// together with the genre name.
std::optional<CategoryChartLayout> CategoryChartsPanel::layout(const CategoryChartsCard& card)
{
    if (card.state != CategoryChartsCard::State::read || !card.best) return std::nullopt;
    return CategoryChartLayout(*card.best,
                               Strings::Charts::category(card.genre.value_or(0), card.genreName));
}

// m_layout is computed from m_card, not from the moved-from parameter, so m_card must be declared
// before it in the class: members are initialised in declaration order. m_body needs its column
// layout before rebuild() runs, since rebuild() fills that layout.
CategoryChartsPanel::CategoryChartsPanel(CategoryChartsCard card, Preferences* preferences,
                                         QWidget* parent)
    : QWidget(parent), m_card(std::move(card)), m_layout(layout(m_card)),
      m_open(preferences, std::string(kOpenKey))
{
    auto* frame = BareLayout::column(this, 0);
    auto* panel = new Panel(kChartsPadding, this);
    frame->addWidget(panel);
    m_body = new QWidget(panel);
    BareLayout::column(m_body, kChartsSpacing);
    panel->setContent(m_body);
    rebuild();
}

// The flag is stored first because rebuild() reads it for both the toggle's title and the table.
// Afterwards m_table is set only if a table was made, and only then is there something to settle
// in.
void CategoryChartsPanel::setOpen(bool open)
{
    m_open.set(open);
    rebuild();
    if (m_table) settleIn(*m_table, kChartsTableMilliseconds);
}

QString CategoryChartsPanel::titleText() const
{
    return m_titleText;
}

std::optional<QString> CategoryChartsPanel::scopeText() const
{
    if (!m_layout) return std::nullopt;
    return toQString(m_layout->scope);
}

// Empties the body and fills it again from m_card, m_layout and m_open. It runs from the
// constructor and from setOpen(), and does not derive the layout again.
void CategoryChartsPanel::rebuild()
{
    // The cast is unchecked: it holds as long as m_body has the vertical layout given to it in the
    // constructor.
    auto* column = static_cast<QVBoxLayout*>(m_body->layout());
    // The toggle that asked for this may still be on the stack: old widgets go once it returns.
    while (QLayoutItem* item = column->takeAt(0)) {
        // Deleting a layout item does not delete its widget. The widget stays a child of m_body
        // until its deferred deletion, so it is hidden to keep it from showing among the new
        // contents.
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    // Cleared before the early returns below, so a state without a canvas or table leaves null
    // pointers and not ones to widgets about to be deleted.
    m_table = nullptr;
    m_canvas = nullptr;
    m_hatchNote = false;
    m_quiet.clear();

    column->addWidget(header(m_body));
    // Keeps the shown text in m_quiet as it builds the line, so the member always matches what is
    // on screen.
    const auto quiet = [&](Ph glyph, const QString& text) {
        m_quiet = text;
        return new QuietLine(glyph, text, m_body);
    };
    // Waiting and googlePlay end here with their one quiet line, even if the stored flag says
    // open; only a read card goes on to the figure, the canvas and the table.
    switch (m_card.state) {
    case CategoryChartsCard::State::waiting:
        column->addWidget(quiet(Ph::hourglassMedium, toQString(Strings::Charts::waiting())));
        return;
    case CategoryChartsCard::State::googlePlay:
        column->addWidget(quiet(Ph::info, toQString(Strings::Charts::noCharts(m_card.store))));
        return;
    case CategoryChartsCard::State::read:
        break;
    }
    if (m_layout) {
        column->addWidget(figure(*m_layout, m_body));
        m_canvas = new CategoryCanvas(*m_layout, m_body);
        column->addWidget(m_canvas);
        if (!m_layout->gaps.empty()) {
            // The note explaining the hatching appears only when the canvas has gaps to hatch.
            m_hatchNote = true;
            column->addWidget(chartsText(toQString(Strings::OverviewScale::hatched()),
                                         Typeface::system(11.5), Palette::graphite, m_body));
        }
    } else {
        auto* row = new QWidget(m_body);
        auto* line = BareLayout::row(row, 4);
        const std::string category =
            Strings::Charts::category(m_card.genre.value_or(0), m_card.genreName);
        // The quiet line is made as a child of m_body, then passes to `row` when it is added to
        // that widget's layout.
        line->addWidget(quiet(Ph::ranking, toQString(Strings::Charts::notInCharts(
                                               category, std::int64_t(m_card.countries.size())))),
                        0, Qt::AlignVCenter);
        line->addWidget(new HelpMark(toQString(Strings::Charts::notInChartsHelp()), row), 0,
                        Qt::AlignVCenter);
        line->addStretch(1);
        column->addWidget(row);
    }
    // Stands outside the branch above, so the table can also open under the line saying the app is
    // in no chart.
    if (m_open.on()) {
        m_table = makeTable(m_body);
        column->addWidget(m_table);
    }
}

// Makes a grid of four columns: title, stretching gap, scope, toggle. The widgets are made once
// here and arrangeHeader() gives them their cells, so the header can change shape later without
// being rebuilt.
QWidget* CategoryChartsPanel::header(QWidget* parent)
{
    m_header = new QWidget(parent);
    m_headerGrid = new QGridLayout(m_header);
    m_headerGrid->setContentsMargins(0, 0, 0, 0);
    m_headerGrid->setHorizontalSpacing(kChartsHeaderSpacing);
    m_headerGrid->setVerticalSpacing(kChartsHeaderSpacing);
    // The gap column takes all spare width, which pushes the scope and toggle to the right, and
    // never shrinks under kChartsHeaderGap.
    m_headerGrid->setColumnStretch(1, 1);
    m_headerGrid->setColumnMinimumWidth(1, kChartsHeaderGap);

    m_title = new QWidget(m_header);
    auto* titleRow = BareLayout::row(m_title, 4);
    m_titleText = m_layout ? toQString(m_layout->title) : toQString(Strings::Charts::title());
    titleRow->addWidget(makeEyebrow(m_titleText.toStdString(), m_title), 0, Qt::AlignVCenter);
    titleRow->addWidget(new HelpMark(toQString(Strings::Charts::help()), m_title), 0,
                        Qt::AlignVCenter);
    // The title keeps its ideal size: the header stacks rather than cut it.
    m_title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_scope = m_layout ? chartsText(toQString(m_layout->scope), Typeface::system(12),
                                    Palette::graphite, m_header)
                       : nullptr;
    m_toggle = nullptr;
    // No toggle without countries to list. Its title tells what a press will do: with 12
    // countries, the text for showing all 12 while closed, and the one for showing less while
    // open.
    if (m_card.state == CategoryChartsCard::State::read && !m_card.countries.empty()) {
        const QString title =
            m_open.on() ? toQString(Strings::Lists::showLess())
                        : toQString(Strings::Lists::showAll(std::int64_t(m_card.countries.size())));
        m_toggle = new TextLinkButton(title, m_header);
        m_toggle->setFont(Typeface::system(11.5));
        // The press leads to a rebuild that replaces this very button, so nothing here may use
        // m_toggle after setOpen() expecting the old one.
        connect(m_toggle, &QAbstractButton::clicked, this, [this] { setOpen(!m_open.on()); });
    }
    // Starts on one line, since the final width is not known yet; the filter then catches the
    // resize and lets fitHeader() correct it. m_stacked must agree with the arrangement in place,
    // because fitHeader() compares against it.
    m_stacked = false;
    arrangeHeader(false);
    m_header->installEventFilter(this);
    return m_header;
}

void CategoryChartsPanel::arrangeHeader(bool stacked)
{
    m_stacked = stacked;
    // Takes each widget out of its old cell first, so that none is held by the grid twice. It
    // remains a child of m_header throughout. The scope and the toggle may be null.
    for (QWidget* widget : {m_title, m_scope, static_cast<QWidget*>(m_toggle)})
        if (widget) m_headerGrid->removeWidget(widget);
    m_headerGrid->addWidget(m_title, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    if (m_toggle) m_headerGrid->addWidget(m_toggle, 0, 3, Qt::AlignRight | Qt::AlignVCenter);
    if (!m_scope) return;
    // Stacked, the scope has the second row to itself across all four columns; otherwise it sits
    // between the gap and the toggle.
    if (stacked)
        m_headerGrid->addWidget(m_scope, 1, 0, 1, 4, Qt::AlignLeft | Qt::AlignVCenter);
    else
        m_headerGrid->addWidget(m_scope, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
}

// Adds up what one line needs and stacks the scope if the header is narrower. With a title of 150,
// a scope of 120 and a toggle of 70: 150 + 12, plus 4 + 120, plus 4 + 8 + 70, makes 368, so a
// width of 360 stacks and 368 does not. The sum uses size hints, which do not depend on the
// present arrangement, so the two forms do not alternate at one width.
void CategoryChartsPanel::fitHeader()
{
    const int wide =
        m_title->sizeHint().width() + kChartsHeaderGap +
        (m_scope ? kChartsHeaderSpacing + m_scope->sizeHint().width() : 0) +
        (m_toggle ? kChartsHeaderSpacing + kChartsToggleLead + m_toggle->sizeHint().width() : 0);
    const bool stacked = m_scope != nullptr && wide > m_header->width();
    // Most resizes end here; rearranging only on a change also stops the resize it may cause from
    // starting another round.
    if (stacked == m_stacked) return;
    arrangeHeader(stacked);
    // Applies the new cells at once instead of waiting for the next layout pass.
    m_headerGrid->activate();
    // A stacked header is a line taller: the row that holds the card makes room for it.
    updateGeometry();
}

// Compares with the current m_header, so a late resize of a replaced header is ignored. The event
// is only observed: the base class result is returned and the header still handles it.
bool CategoryChartsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && event->type() == QEvent::Resize) fitHeader();
    return QWidget::eventFilter(watched, event);
}

// The rank and its move are each optional. The row gives the figure's own baseline to addFixed so
// that the small move text can line up with the much larger numeral.
QWidget* CategoryChartsPanel::figure(const CategoryChartLayout& layout, QWidget* parent)
{
    auto* row = new BaselineRow(8, parent);
    if (layout.rank) {
        auto* rank = new OrdinalFigure(Typeface::ordinal(*layout.rank, 30), Palette::signal, row);
        row->addFixed(rank, rank->baseline());
    }
    if (layout.move)
        row->addLabel(chartsText(toQString(layout.move->text),
                                 Typeface::system(12.5, QFont::Medium), toneOf(layout.move->hue),
                                 row));
    row->addSpacer(0);
    return row;
}

// One block per country in the card's order, each with a flag and name over two rows: the main
// chart and the top grossing one.
QWidget* CategoryChartsPanel::makeTable(QWidget* parent)
{
    auto* table = new QWidget(parent);
    auto* column = BareLayout::column(table, 0);
    column->setContentsMargins(0, 4, 0, 0);
    // Found once for the whole card, so a country without a main line still has a named row, with
    // a dash in it.
    const ChartKind main = mainChart(m_card);
    for (const CountryCharts& country : m_card.countries) {
        auto* block = new QWidget(table);
        auto* rows = BareLayout::column(block, 4);
        rows->setContentsMargins(0, 8, 0, 8);
        rows->addWidget(chartsText(toQString(Strings::flag(country.country)) +
                                       QStringLiteral("  ") +
                                       toQString(Strings::countryName(country.country)),
                                   Typeface::system(13, QFont::Medium), Palette::ink, block));
        rows->addWidget(chartRow(Strings::Charts::chart(main), country.main, block));
        rows->addWidget(
            chartRow(Strings::Charts::chart(ChartKind::topGrossing), country.grossing, block));
        Hairline::over(*block);
        column->addWidget(block);
    }
    return table;
}

// The name has a fixed width, so the cells of all rows line up under each other across the country
// blocks. An empty `line` is passed on as it is, and ChartCell shows it as a dash.
QWidget* CategoryChartsPanel::chartRow(std::string_view chart, const std::optional<ChartLine>& line,
                                       QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = BareLayout::row(row, 8);
    auto* name = chartsText(toQString(chart), Typeface::system(11.5), Palette::graphite, row);
    name->setFixedWidth(kChartsChartNameWidth);
    layout->addWidget(name, 0, Qt::AlignVCenter);
    layout->addWidget(new ChartCell(line, row), 1, Qt::AlignVCenter);
    return row;
}

} // namespace tallisk
