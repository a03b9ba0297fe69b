/*
 * Turns keyword rows into finished cells and draws them as a table under a header of sort titles.
 * KeywordLine::of prepares the cells of one row, KeywordTable builds the header and hands the
 * lines to KeywordRowsView, which paints them itself instead of making a widget per cell.
 * Painting, pointer hits and tooltips share one list of row frames, which has to match the current
 * lines and width, so new lines and a new width both rebuild it. Clicks leave through two
 * callbacks, one opening a keyword and one choosing a sort column; the lines are shown in the
 * order they arrive.
 */
#include "KeywordsScreen/KeywordTable.h"

#include "Glyphs/PhIcon.h"
#include "KeywordCells/KeywordCells.h"
#include "KeywordsScreen/KeywordTableColumns.h"
#include "Layouts/BareLayout.h"
#include "Popularity/PopularityShown.h"
#include "Records/KeywordNotes.h"
#include "Records/PopularityFigure.h"
#include "Rows/HelpMark.h"
#include "Strings/Estimate.h"
#include "Strings/Keywords.h"
#include "Strings/Text.h"
#include "Strings/TextHelpers.h"
#include "Theme/Hairline.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/RuleLine.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

// Taken off the keyword's width in both framesAt and placed; if the two differed, a keyword could
// wrap to more lines than its row has height for.
constexpr double kMarkGap = 6;
constexpr double kChevronSize = 12;
constexpr double kChevronOpacity = 0.6;
constexpr int kHeaderHeight = 40;
const QString kDash = QStringLiteral("\u2014");

DrawnCell dash(double size, QString help = {})
{
    DrawnCell cell;
    cell.runs.push_back(CellRun::label(kDash, Typeface::system(size), Palette::graphite));
    cell.help = std::move(help);
    return cell;
}

QString countryName(const std::string& code)
{
    return toQString(Strings::countryName(code));
}

} // namespace

// Settles texts, fonts and tooltips once per row, so painting and measuring work on ready cells. A
// missing best rank or competition becomes a dash rather than an empty cell. `notes` may be null,
// and then no keyword carries a mark.
KeywordLine KeywordLine::of(const KeywordRow& row, Store store, const KeywordNotes* notes)
{
    KeywordLine line;
    line.phraseID = row.phraseID;
    CellRun keyword =
        CellRun::label(toQString(row.keyword), Typeface::system(13.5, QFont::Medium), Palette::ink);
    keyword.maxLines = 3;
    line.keyword.runs.push_back(std::move(keyword));
    // The tooltip holds the whole keyword, for when three lines are not enough to show it.
    line.keyword.help = toQString(row.keyword);
    if (notes != nullptr) {
        // Tags alone mark a keyword too: the mark says there is something to read on its page.
        const KeywordNote note = notes->phraseNote(row.phraseID);
        if (note.hasNote() || !note.tags.empty()) line.noteMark = NoteMark{note.note}.drawn();
    }
    const QString flag = toQString(Strings::flag(row.country));
    // The country is prepared twice, as flag with name and as flag alone with the name in its
    // tooltip. The width of the column decides later which of the two is drawn.
    line.country.spacing = 6;
    line.country.runs.push_back(CellRun::label(flag, Typeface::system(13), Palette::ink));
    line.country.runs.push_back(
        CellRun::label(countryName(row.country), Typeface::system(12.5), Palette::graphite));
    line.flag.runs.push_back(CellRun::label(flag, Typeface::system(13), Palette::ink));
    line.flag.help = countryName(row.country);
    line.position = PositionCell{row.status, searchCap(store)}.drawn();
    line.change = ChangeCell{row.change}.drawn();
    if (row.best) {
        line.best.runs.push_back(
            CellRun::label(QStringLiteral("#") + toQString(Strings::digits(*row.best)),
                           Typeface::numeral(15), Palette::ink));
    } else {
        line.best.runs.push_back(CellRun::label(kDash, Typeface::numeral(15), Palette::graphite));
    }
    line.popularity = PopularityShown::drawn(PopularityFigure::of(row.popularity, row.estimate),
                                             row.keyword, store);
    line.difficulty = row.competition ? DifficultyCell{*row.competition}.drawn()
                                      : dash(13, toQString(Strings::Keywords::difficultyUnknown()));
    return line;
}

// -- Rows

KeywordRowsView::KeywordRowsView(KeywordTable::Open open, QWidget* parent)
    : QWidget(parent), m_open(std::move(open))
{
    // Without tracking, Qt reports mouse moves only while a button is down, and rows would not
    // light up under a passing pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // sizePolicy() returns a copy, so the flag counts only once the policy is set again. It tells
    // layouts that the height depends on the width, as keywords wrap.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The hovered and pressed rows are kept as indices. Against new lines they could name another
// keyword or lie past the end, so both are dropped before the frames are rebuilt.
void KeywordRowsView::setLines(std::vector<KeywordLine> lines)
{
    m_lines = std::move(lines);
    m_hovered.reset();
    m_pressed.reset();
    relayout();
}

// Lays out one row inside its frame: seven cells in column order, then the note mark if there is
// one. helpAt relies on the mark being last. The results point into m_lines and are valid only
// until the lines are replaced.
std::vector<KeywordRowsView::Placed> KeywordRowsView::placed(std::size_t row,
                                                             const QRectF& frame) const
{
    const KeywordLine& line = m_lines[row];
    const QRectF inner = frame.adjusted(kInset, kVerticalPadding, -kInset, -kVerticalPadding);
    const KeywordTableColumns::Widths columns = KeywordTableColumns::widths(inner.width());
    const auto widths = columns.all();
    // The mark's room comes out of the keyword's column: a mark 14 wide in a column of 200 leaves
    // 200 - (14 + 6) = 180 for the text. The floor of 0 covers a column narrower than the mark.
    const double markWidth = line.noteMark ? line.noteMark->size().width() + kMarkGap : 0;
    const double keywordWidth = std::max(0.0, widths[0] - markWidth);
    // Flag and name are used when their natural width fits the column, otherwise the flag alone.
    // framesAt makes the same choice, and the two must stay alike for heights to suit what is
    // drawn.
    const DrawnCell* country =
        line.country.size().width() <= widths[1] ? &line.country : &line.flag;
    const std::array<const DrawnCell*, 7> cells{&line.keyword,   country,    &line.position,
                                                &line.change,    &line.best, &line.popularity,
                                                &line.difficulty};
    std::vector<double> heights;
    for (std::size_t i = 0; i < cells.size(); ++i)
        heights.push_back(cells[i]->size(i == 0 ? keywordWidth : widths[i]).height());
    const std::vector<QRectF> frames = KeywordTableColumns::frames(inner, heights);
    std::vector<Placed> out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        QRectF cellFrame = frames[i];
        // The column's frame spans its full width; it is cut to the width the text was measured
        // with, which leaves the mark its room.
        if (i == 0) cellFrame.setWidth(keywordWidth);
        out.push_back({cellFrame, cells[i]});
    }
    // The mark follows the end of the text as laid out, not the edge of the column, and is centred
    // on the keyword's height. Its rectangle is complete before push_back runs, so the reference
    // into `out` is no longer needed if the vector moves its storage.
    if (line.noteMark) {
        const QSizeF mark = line.noteMark->size();
        const double textWidth = line.keyword.size(keywordWidth).width();
        const QRectF& keyword = out.front().frame;
        out.push_back(
            {QRectF(keyword.left() + textWidth + kMarkGap, keyword.center().y() - mark.height() / 2,
                    mark.width(), mark.height()),
             &*line.noteMark});
    }
    return out;
}

// Stacks the rows for any width without changing the view, so heightForWidth can ask about widths
// not in use. Rows touch without gaps and run downwards, which the binary searches in rowAt and
// paintEvent depend on.
std::vector<QRectF> KeywordRowsView::framesAt(double width) const
{
    std::vector<QRectF> frames;
    frames.reserve(m_lines.size());
    const double inner = width - 2 * kInset;
    const auto widths = KeywordTableColumns::widths(inner).all();
    double top = 0;
    for (const KeywordLine& line : m_lines) {
        const double markWidth = line.noteMark ? line.noteMark->size().width() + kMarkGap : 0;
        double tallest = line.keyword.size(std::max(0.0, widths[0] - markWidth)).height();
        const DrawnCell& country =
            line.country.size().width() <= widths[1] ? line.country : line.flag;
        const DrawnCell* others[] = {&country,   &line.position,   &line.change,
                                     &line.best, &line.popularity, &line.difficulty};
        // This list starts at the second column, hence the shift by one into the widths.
        for (std::size_t i = 0; i < std::size(others); ++i)
            tallest = std::max(tallest, others[i]->size(widths[i + 1]).height());
        // The tallest cell sets the height, rounded up before the padding is added: 40.2 counts as
        // 41 plus the padding above and below. Short rows are raised to kLeastHeight.
        const double height = std::max(kLeastHeight, std::ceil(tallest) + 2 * kVerticalPadding);
        frames.emplace_back(0, top, width, height);
        top += height;
    }
    return frames;
}

// For changed lines. The remembered height belongs to the old ones and must go before
// updateGeometry() makes the parent layout ask again.
void KeywordRowsView::relayout()
{
    m_frames = framesAt(width());
    m_framesWidth = width();
    m_heightFor.reset();
    updateGeometry();
    update();
}

int KeywordRowsView::heightForWidth(int width) const
{
    // Layouts ask again and again for the same widths while a page settles: each answer is kept
    // until the width or the rows change.
    const auto bottom = [](const std::vector<QRectF>& frames) {
        // No rows give a height of 0. QRectF's bottom is top plus height, so a single row from 0
        // to 52 gives 52; rounding up keeps the last row from being cut.
        return frames.empty() ? 0 : static_cast<int>(std::ceil(frames.back().bottom()));
    };
    // The width in use is answered from the frames at hand. Beyond that a single other width is
    // remembered, so asking for two others in turn measures the rows each time.
    if (width == m_framesWidth) return bottom(m_frames);
    if (!m_heightFor || m_heightFor->first != width)
        m_heightFor = std::pair{width, bottom(framesAt(width))};
    return m_heightFor->second;
}

QSize KeywordRowsView::sizeHint() const
{
    const int width = static_cast<int>(KeywordTableColumns::openWidth + 2 * kInset);
    return {width, heightForWidth(width)};
}

// A change of height alone leaves the frames as they are. The height kept in m_heightFor survives
// a new width, since it depends on the lines and on its own width.
void KeywordRowsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() == m_framesWidth) return;
    m_frames = framesAt(width());
    m_framesWidth = width();
}

// Finds the first row whose bottom lies below the point. With rows at 0 to 52 and 52 to 104, y =
// 52 falls in the second. The contains() test then turns away points above the first row or beside
// the rows; below the last one the search already ends empty.
std::optional<std::size_t> KeywordRowsView::rowAt(const QPointF& point) const
{
    const auto found =
        std::upper_bound(m_frames.begin(), m_frames.end(), point.y(),
                         [](double y, const QRectF& frame) { return y < frame.bottom(); });
    if (found == m_frames.end() || !found->contains(point)) return std::nullopt;
    return static_cast<std::size_t>(found - m_frames.begin());
}

// Gives the frames in the order of placed(), so a row with a note mark yields eight instead of
// seven. A row past the end yields none.
std::vector<QRectF> KeywordRowsView::cellFrames(std::size_t row) const
{
    std::vector<QRectF> frames;
    if (row >= m_frames.size()) return frames;
    for (const Placed& cell : placed(row, m_frames[row]))
        frames.push_back(cell.frame);
    return frames;
}

// The first cell found under the point answers, even if it has no help. An empty text therefore
// means either no cell there or a cell with nothing to explain.
QString KeywordRowsView::helpAt(const QPointF& point) const
{
    const auto row = rowAt(point);
    if (!row) return {};
    const auto cells = placed(*row, m_frames[*row]);
    // The note mark lies over the keyword's column: it is asked first.
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
        if (cell->frame.contains(point)) return cell->cell->help;
    }
    return {};
}

bool KeywordRowsView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = helpAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            // An ignored tooltip event is offered to the parent widget, although true is returned
            // here.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), plainToolTip(text), this);
        }
        return true;
    }
    return QWidget::event(event);
}

void KeywordRowsView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = appearanceOf(*this);
    const QRectF exposed(event->rect());
    QColor rule = Palette::rule.resolve(appearance);
    rule.setAlphaF(static_cast<float>(Hairline::kOpacity));
    const QColor ink = Palette::ink.resolve(appearance);
    // Only the rows in view are drawn: the frames are sorted, so the first one is found by halves.
    auto first = std::upper_bound(m_frames.begin(), m_frames.end(), exposed.top(),
                                  [](double y, const QRectF& frame) { return y < frame.bottom(); });
    // Stops at the first row starting at or below the exposed area. With rows 52 high and 100 to
    // 200 exposed, rows 1 to 3 are drawn, as row 4 starts at 208.
    for (auto frame = first; frame != m_frames.end() && frame->top() < exposed.bottom(); ++frame) {
        const auto row = static_cast<std::size_t>(frame - m_frames.begin());
        // The pressed tint needs the pointer still on the pressed row, so dragging away removes it
        // and coming back restores it. An empty optional equals no index, not even 0.
        const double tint =
            TableRowStyle::tint(m_pressed == row && m_hovered == row, m_hovered == row);
        if (tint > 0) {
            QColor wash = ink;
            wash.setAlphaF(static_cast<float>(tint));
            painter.fillRect(*frame, wash);
        }
        // The first row has no rule of its own because the table puts a RuleLine right above the
        // rows. The rule is painted over the wash, so a tinted row does not hide it.
        if (row > 0) painter.fillRect(QRectF(kInset, frame->top(), width() - 2 * kInset, 1), rule);
        for (const Placed& cell : placed(row, *frame))
            cell.cell->paint(painter, cell.frame, appearance);
        const double chevronLeft = width() - kInset - kChevronSize;
        // Saving and restoring keeps the chevron's opacity and pen away from the cells of the next
        // row.
        painter.save();
        painter.setOpacity(kChevronOpacity);
        painter.setPen(Palette::graphite.resolve(appearance));
        Glyphs::draw(painter, Ph::caretRight,
                     QPointF(chevronLeft, frame->center().y() - kChevronSize / 2), kChevronSize,
                     PhWeight::bold);
        painter.restore();
    }
}

void KeywordRowsView::setHovered(std::optional<std::size_t> row)
{
    // Moves within one row end here, which spares a repaint for every mouse event.
    if (row == m_hovered) return;
    m_hovered = row;
    setCursor(row ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void KeywordRowsView::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(rowAt(event->position()));
}

void KeywordRowsView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(std::nullopt);
}

void KeywordRowsView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    m_pressed = rowAt(event->position());
    update();
}

void KeywordRowsView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    // The press is copied and cleared before the callback runs, and the callback comes last, so
    // nothing here touches the view after it. The index is still good: setLines clears m_pressed,
    // so a release after new lines opens nothing.
    const auto pressed = m_pressed;
    m_pressed.reset();
    update();
    // A row opens when the press and the release are on it, as a button would.
    if (pressed && rowAt(event->position()) == pressed && m_open)
        m_open(m_lines[*pressed].phraseID);
}

// -- Header

namespace {

// The clickable title of a column: the title and, for the sorted column, a caret.
PlainHandButton* sortButton(const QString& title, const QString& help, const KeywordSort& sort,
                            KeywordColumn column, const std::function<void()>& choose,
                            QWidget* parent)
{
    auto* button = new PlainHandButton(parent);
    auto* label = new QWidget(button);
    auto* row = BareLayout::row(label, 3);
    const bool active = sort.column == column;
    auto* text = new ToneLabel(title, active ? Palette::ink : Palette::graphite, label);
    text->setFont(Typeface::system(11.5, QFont::DemiBold));
    row->addWidget(text, 0, Qt::AlignVCenter);
    if (active) {
        auto* caret =
            new PhIcon(sort.ascending ? Ph::caretUp : Ph::caretDown, 10, PhWeight::bold, label);
        caret->setTone(Palette::ink);
        row->addWidget(caret, 0, Qt::AlignVCenter);
    }
    button->setLabel(label);
    // The tooltip names the sort first and puts the help, if any, on a line below.
    QString tip = toQString(Strings::Keywords::sortBy(title.toStdString()));
    if (!help.isEmpty()) tip += QStringLiteral("\n") + help;
    button->setToolTip(plainToolTip(tip));
    button->setAccessibleName(title);
    // `choose` is captured by value, so the button keeps its own copy after the caller's is gone.
    QObject::connect(button, &QAbstractButton::clicked, button, [choose] {
        if (choose) choose();
    });
    return button;
}

} // namespace

// Builds the heading's forms from widest to narrowest: title with help mark, title alone and, for
// the country, a globe. resizeEvent relies on this order and shows one of them.
KeywordHeading::KeywordHeading(KeywordColumn column, const QString& title, const QString& help,
                               const KeywordSort& sort, std::function<void()> choose,
                               QWidget* parent)
    : QWidget(parent), m_column(column)
{
    // The column sets the width and the heading adapts to it; a long title must not widen its
    // column.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The title with its help mark; the help then stays out of the button's tooltip.
    auto* marked = new QWidget(this);
    auto* row = BareLayout::row(marked, 4);
    row->addWidget(sortButton(title, {}, sort, column, choose, marked), 0, Qt::AlignVCenter);
    if (!help.isEmpty()) row->addWidget(new HelpMark(help, marked), 0, Qt::AlignVCenter);
    m_forms.push_back(marked);
    // With no mark in this form, the help moves into the button's tooltip.
    m_forms.push_back(sortButton(title, help, sort, column, choose, this));
    if (column == KeywordColumn::country) {
        auto* globe = new PhIcon(Ph::globeHemisphereWest, 14, PhWeight::regular, this);
        globe->setTone(Palette::graphite);
        // No title is written beside the globe, so the tooltip and the accessible name carry it.
        globe->setToolTip(plainToolTip(title));
        globe->setAccessibleName(title);
        m_forms.push_back(globe);
    }
    // An explicit hide() keeps a form hidden when its parent is shown. The widest one stands in
    // until the first resize.
    for (QWidget* form : m_forms)
        form->hide();
    m_forms.front()->show();
}

int KeywordHeading::shownForm() const
{
    for (std::size_t i = 0; i < m_forms.size(); ++i) {
        // Visibility is asked relative to the heading, so the answer holds even while the heading
        // itself is not on screen.
        if (m_forms[i]->isVisibleTo(this)) return static_cast<int>(i);
    }
    return 0;
}

// The hint is that of the widest form whichever one shows, so it does not shift as the column
// narrows.
QSize KeywordHeading::sizeHint() const
{
    return m_forms.front()->sizeHint();
}

void KeywordHeading::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The first form whose natural width fits the column shows; the last when none does.
    std::size_t chosen = m_forms.size() - 1;
    for (std::size_t i = 0; i < m_forms.size(); ++i) {
        // With forms 90 and 70 wide, a column of 80 skips the first and shows the second. If the
        // last is chosen without fitting, it keeps its natural width and is clipped at the
        // heading's edge.
        if (m_forms[i]->sizeHint().width() <= width()) {
            chosen = i;
            break;
        }
    }
    for (std::size_t i = 0; i < m_forms.size(); ++i) {
        QWidget* form = m_forms[i];
        const QSize natural = form->sizeHint();
        form->setGeometry(0, (height() - natural.height()) / 2, natural.width(), natural.height());
        form->setVisible(i == chosen);
    }
}

// -- Table

KeywordTable::KeywordTable(std::vector<KeywordLine> lines, KeywordSort sort, Store store, Open open,
                           ChooseSort choose, QWidget* parent)
    : QWidget(parent)
{
    namespace Texts = Strings::Keywords;
    auto* column = BareLayout::column(this, 0);
    auto* header = new QWidget(this);
    header->setFixedHeight(kHeaderHeight);
    auto* columns = new KeywordColumnsLayout(header);
    // The same inset as the rows use, so titles and cells start from the same left edge.
    columns->setContentsMargins(static_cast<int>(KeywordRowsView::kInset), 0,
                                static_cast<int>(KeywordRowsView::kInset), 0);
    // The order here has to be that of the cells in KeywordRowsView::placed, because titles and
    // cells are matched by position alone. Titles without help get no mark.
    const std::tuple<KeywordColumn, std::string_view, std::string> titles[] = {
        {KeywordColumn::keyword, Texts::keyword(), {}},
        {KeywordColumn::country, Texts::country(), {}},
        {KeywordColumn::position, Texts::position(), std::string(Texts::positionHelp())},
        {KeywordColumn::change, Texts::change(), std::string(Texts::changeHelp())},
        {KeywordColumn::best, Texts::best(), std::string(Texts::bestHelp())},
        {KeywordColumn::popularity, Texts::popularity(),
         std::string(Strings::Estimate::columnHelp(store))},
        {KeywordColumn::difficulty, Texts::difficulty(), std::string(Texts::difficultyHelp())}};
    // `sort` only decides which title is highlighted and which way its caret points; the lines
    // must already be in that order. `key = key` gives the callback its own copy, as the array
    // ends with the constructor.
    for (const auto& [key, title, help] : titles) {
        auto* heading = new KeywordHeading(
            key, toQString(title), toQString(help), sort, [choose, key = key] { choose(key); },
            header);
        m_headings.push_back(heading);
        columns->addWidget(heading);
    }
    // Takes the place of the rows' chevron, which is also 12 wide.
    auto* spacer = new QWidget(header);
    spacer->setFixedSize(12, 1);
    columns->addWidget(spacer);
    column->addWidget(header);
    column->addWidget(new RuleLine(this));
    auto* empty = new ToneLabel(toQString(Texts::noneInFilter()), Palette::graphite, this);
    empty->setFont(Typeface::system(13));
    empty->setContentsMargins(20, 20, 20, 20);
    m_empty = empty;
    column->addWidget(m_empty);
    // The message and the rows exclude each other. Both tests have to come before `lines` is moved
    // into the view, after which its content can no longer be relied on.
    m_empty->setVisible(lines.empty());
    m_rows = new KeywordRowsView(std::move(open), this);
    m_rows->setVisible(!lines.empty());
    m_rows->setLines(std::move(lines));
    column->addWidget(m_rows);
}

} // namespace tallisk
