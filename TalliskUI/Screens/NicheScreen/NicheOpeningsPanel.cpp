/*
 * Shows the niche model's openings as a card of rows, rebuilt whole by refresh when the result,
 * running state, selection or chosen set changes. Row clicks, ticks and arrow keys write to the
 * model, and its changed signal brings the new state back here. Between two builds only the old
 * rows' ids, tops and selection are carried over, which is enough for glide to ease rows that
 * moved and for NicheMotion to fade in what is new. An order captured when the pointer enters the
 * list is handed to NicheList::order until the pointer leaves. NicheRowColumn keeps the temporary
 * shifts, so a layout pass in the middle of a glide does not undo them.
 */
#include "NicheScreen/NicheOpeningsPanel.h"

#include "Controls/InkButton.h"
#include "Glyphs/Ph.h"
#include "Glyphs/PhIcon.h"
#include "Icons/IconImages.h"
#include "Layouts/ItemListLayout.h"
#include "Motion/Motion.h"
#include "NicheScreen/NicheHeader.h"
#include "NicheScreen/NicheMotion.h"
#include "Pages/Niche/NicheModel.h"
#include "Strings/NicheScreen.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/PointingHand.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace tallisk {

namespace {

// A label in a tone of the palette, re-resolved when the appearance changes.
ToneLabel* toneLabel(const std::string& text, Tone tone, const QFont& font, int width,
                     Qt::Alignment alignment)
{
    auto* label = new ToneLabel(toQString(text), tone);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // A fixed width lines the figures up in columns from row to row; 0 leaves the label its
    // natural width, as the footer's count needs.
    if (width > 0) label->setFixedWidth(width);
    return label;
}

// A search's term on one line, cut at its tail with an ellipsis when the row is too narrow.
class TermText final : public QWidget {
public:
    explicit TermText(QString text) : m_text(std::move(text))
    {
        setFont(Typeface::system(13, QFont::DemiBold));
        // Ignored lets the layout squeeze the term below its size hint, so a long search is elided
        // instead of pushing the figures out of the row.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFixedHeight(int(std::ceil(QFontMetricsF(font()).height())));
    }
    QSize sizeHint() const override
    {
        return {int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_text))), height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(resolve(Palette::ink, *this));
        const QFontMetricsF metrics(font());
        // Drawing at a point places the baseline, hence the ascent as y; text that fits the width
        // comes back from elidedText uncut.
        painter.drawText(QPointF(0, metrics.ascent()),
                         metrics.elidedText(m_text, Qt::ElideRight, width()));
    }

private:
    QString m_text;
};

constexpr int kHoverMilliseconds = 120;

} // namespace

// The list's rows, one under the other at its full width. A row may be drawn some points off its
// place while it glides there: a row that moves is first put back where it was, then eased home.
class NicheRowColumn final : public ItemListLayout {
public:
    explicit NicheRowColumn(QWidget* parent) : ItemListLayout(parent) {}

    // How far below its place (above, when negative) `widget` is drawn.
    void setOffset(const QWidget* widget, double offset)
    {
        // The map holds only rows that are off their place, since place() reads a missing entry as
        // 0. Placing again at once, over the geometry kept from the last setGeometry, moves the
        // row without asking for a new layout.
        if (offset == 0)
            m_offsets.erase(widget);
        else
            m_offsets[widget] = offset;
        place(geometry());
    }
    // The keys are the addresses of row widgets, and refresh replaces those widgets, so it clears
    // the map before adding new rows: a shift must not outlive its row. Nothing moves until the
    // next place().
    void clearOffsets() { m_offsets.clear(); }

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    // Sums the rows' heights without their shifts, so the list keeps its height while rows glide.
    int heightForWidth(int width) const override
    {
        int height = 0;
        for (const QLayoutItem* item : items())
            height += heightOf(*item, width);
        return height;
    }
    QSize sizeHint() const override
    {
        int width = 0;
        for (const QLayoutItem* item : items())
            width = std::max(width, item->sizeHint().width());
        return {width, heightForWidth(width)};
    }
    QSize minimumSize() const override
    {
        int width = 0;
        for (const QLayoutItem* item : items())
            width = std::max(width, item->minimumSize().width());
        // Only the width is a hard minimum; the height depends on the width and is answered by
        // heightForWidth.
        return {width, 0};
    }
    void setGeometry(const QRect& rect) override
    {
        // The base class stores the rectangle that setOffset later reads back through geometry().
        QLayout::setGeometry(rect);
        place(rect);
    }

private:
    static int heightOf(const QLayoutItem& item, int width)
    {
        // An item whose widget is hidden counts as empty and takes no room.
        if (item.isEmpty()) return 0;
        return item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
    }

    void place(const QRect& rect)
    {
        int y = rect.top();
        for (QLayoutItem* item : items()) {
            const int height = heightOf(*item, rect.width());
            const auto offset = m_offsets.find(item->widget());
            // The shift goes into this row's drawn position but not into y, so the rows below stay
            // put. With three rows of 40 from top 0 and an offset of 40 on the second, that one is
            // drawn at 80 and the third also at 80.
            const int shift = offset == m_offsets.end() ? 0 : int(std::lround(offset->second));
            item->setGeometry(QRect(rect.left(), y + shift, rect.width(), height));
            y += height;
        }
    }

    std::map<const QWidget*, double> m_offsets;
};

NicheCheck::NicheCheck(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFixedSize(20, 20);
    setCursor(Qt::PointingHandCursor);
}

void NicheCheck::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centres the 15-point square in the 20-point widget: (20 - 15) / 2 = 2.5 on each side.
    const QRectF square(2.5, 2.5, 15, 15);
    const bool on = isChecked();
    const QColor border =
        on ? resolve(Palette::ink, *this) : faded(resolve(Palette::graphite, *this), 0.7);
    painter.setPen(QPen(border, 1.2));
    painter.setBrush(on ? resolve(Palette::ink, *this) : resolve(Palette::surface, *this));
    // Pulled in by half the 1.2 pen width, so the outer edge of the stroke falls on the 15-point
    // square.
    painter.drawRoundedRect(square.adjusted(0.6, 0.6, -0.6, -0.6), 3.4, 3.4);
    if (on) {
        // The check mark, drawn rather than set as a glyph so it stays crisp at 10 points.
        QPainterPath mark;
        mark.moveTo(6.5, 10.2);
        mark.lineTo(8.9, 12.6);
        mark.lineTo(13.6, 7.6);
        painter.setPen(
            QPen(resolve(Palette::paper, *this), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(mark);
    }
}

NicheTileView::NicheTileView(NicheList::Tile tile, std::optional<QString> iconPath, QWidget* parent)
    : QWidget(parent), m_tile(std::move(tile))
{
    setFixedSize(16, 16);
    setToolTip(plainToolTip(toQString(m_tile.help)));
    if (iconPath) {
        // An image already held is used at once; otherwise the tile paints without an icon until
        // the request answers, then repaints. An empty answer leaves it in its iconless look.
        m_icon = IconImages::shared().image(*iconPath);
        if (!m_icon)
            IconImages::shared().request(*iconPath, 0, this, [this](std::optional<QImage> image) {
                m_icon = std::move(image);
                update();
            });
    }
}

void NicheTileView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF square(0, 0, 16, 16);
    QPainterPath clip;
    clip.addRoundedRect(square, 4, 4);
    painter.setClipPath(clip);
    if (m_icon) {
        // The opacity applies to the icon alone and is put back to 1, so the dashed frame is drawn
        // at full strength. A place within reach without an icon gets just the frame.
        painter.setOpacity(m_tile.withinReach ? 0.35 : 1);
        painter.drawImage(square, *m_icon);
        painter.setOpacity(1);
    } else if (!m_tile.withinReach) {
        painter.fillRect(square, resolve(Palette::rule, *this));
    }
    if (m_tile.withinReach) {
        QPen pen(resolve(Palette::graphite, *this), 1.5, Qt::CustomDashLine);
        // Qt counts dashes in line widths.
        pen.setDashPattern({2.6 / 1.5, 2 / 1.5});
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(square.adjusted(0.75, 0.75, -0.75, -0.75), 3.25, 3.25);
    }
}

// Builds the row once from its data; there is no setter, so a change of selection, tick or figures
// means a new row from refresh. The detail part exists only when the row data carries one.
NicheOpeningRow::NicheOpeningRow(
    const NicheList::Row& row, bool rule, std::function<void()> select,
    std::function<void()> toggle,
    const std::function<std::optional<QString>(const std::string&)>& iconPath, QWidget* parent)
    : QWidget(parent), m_row(row), m_rule(rule), m_select(std::move(select)),
      m_check(new NicheCheck)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(toQString(row.label));
    m_check->setChecked(row.chosen);
    m_check->setAccessibleName(toQString(Strings::NicheScreen::choose(row.term)));
    // The button accepts a left press and release itself, so a tick does not travel up to the
    // row's mouseReleaseEvent. The clicked signal is not sent by setChecked above, so setting the
    // initial state does not toggle the model.
    connect(m_check, &QAbstractButton::clicked, this, [toggle = std::move(toggle)] { toggle(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 8, 6, 8);
    column->setSpacing(6);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(m_check);
    line->addWidget(new TermText(toQString(row.term)), 1);
    line->addWidget(
        toneLabel(row.popularity, Palette::ink, Typeface::numeral(15), 38, Qt::AlignRight));
    line->addWidget(
        toneLabel(row.difficulty, Palette::ink, Typeface::numeral(15), 38, Qt::AlignRight));
    line->addWidget(
        toneLabel(row.withinReach, Palette::graphite, Typeface::system(12), 70, Qt::AlignRight));
    column->addLayout(line);

    if (row.detail) {
        m_detail = new QWidget;
        auto* detail = new QVBoxLayout(m_detail);
        // The indent of 28 is the 20-point tick box plus the 8-point spacing of the line above,
        // which puts the detail under the term.
        detail->setContentsMargins(28, 0, 0, 0);
        detail->setSpacing(6);
        auto* tiles = new QHBoxLayout;
        tiles->setSpacing(3);
        for (const auto& tile : row.detail->tiles) {
            std::optional<QString> path;
            // A path needs both an app ID and a lookup; without one the tile never asks for an
            // image.
            if (tile.appID && iconPath) path = iconPath(*tile.appID);
            tiles->addWidget(new NicheTileView(tile, path));
        }
        tiles->addStretch(1);
        detail->addLayout(tiles);
        std::string lines;
        // Joins the facts with single spaces so they wrap as one paragraph: "A" and "B" become "A
        // B".
        for (const auto& text : row.detail->lines)
            lines += (lines.empty() ? "" : " ") + text;
        detail->addWidget(
            new WrappedText(toQString(lines), Typeface::system(12), Palette::graphite));
        column->addWidget(m_detail);
    }
}

void NicheOpeningRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (m_row.selected)
        painter.setBrush(resolve(Palette::signalWash, *this));
    else
        painter.setBrush(faded(resolve(Palette::ink, *this), 0.04 * m_hoverLevel));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    if (m_rule && !m_row.selected)
        painter.fillRect(QRectF(6, 0, width() - 12, 1), resolve(Palette::rule, *this));
}

void NicheOpeningRow::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Letting go outside the row cancels the click. The callback stays last because selecting can
    // run refresh, which detaches this very row and schedules its deletion.
    if (rect().contains(event->position().toPoint()) && m_select) m_select();
}

void NicheOpeningRow::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovering(true);
}

void NicheOpeningRow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovering(false);
}

// Eases the wash from the level now drawn, not from an end point, so a quick pass does not jump:
// leaving at 0.6 runs from 0.6 to 0 and stands at 0.3 at half progress. The earlier animation is
// stopped first, since both would write m_hoverLevel.
void NicheOpeningRow::setHovering(bool hovering)
{
    if (m_hovering == hovering) return;
    m_hovering = hovering;
    if (m_hoverMotion) m_hoverMotion->stop();
    const double from = m_hoverLevel;
    const double to = hovering ? 1 : 0;
    m_hoverMotion = Motion::animate(
        *this, 0, kHoverMilliseconds,
        [this, from, to](double progress) {
            m_hoverLevel = from + (to - from) * progress;
            update();
        },
        Motion::easeOut());
}

NicheOpeningsPanel::NicheOpeningsPanel(NicheModel& model, std::function<void()> plan,
                                       std::optional<IconCache> icons, QWidget* parent)
    : QWidget(parent), m_model(model), m_planAction(std::move(plan)), m_icons(std::move(icons)),
      m_header(new NicheHeader(Strings::NicheScreen::bestOpenings())), m_list(new QWidget),
      m_footer(new QWidget),
      m_count(toneLabel("", Palette::graphite, Typeface::system(12.5), 0, Qt::AlignLeft)),
      m_plan(new InkButton(toQString(Strings::NicheScreen::planWithThese()), false))
{
    m_header->setNote(toQString(Strings::NicheScreen::bestOpeningsNote()));
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->setAccessibleName(toQString(Strings::NicheScreen::bestOpenings()));
    // The list is a plain QWidget, so the panel watches its enter, leave and key events from
    // eventFilter. Strong focus lets it take the keys by Tab or by click.
    m_list->installEventFilter(this);
    m_rowColumn = new NicheRowColumn(m_list);

    auto* footer = new QHBoxLayout(m_footer);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(12);
    footer->addWidget(m_count);
    footer->addStretch(1);
    footer->addWidget(m_plan);
    connect(m_plan, &QAbstractButton::clicked, this, [this] {
        if (m_planAction) m_planAction();
    });

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addSpacing(10);
    // A layout of its own for the list, so that refresh can put the empty note in the same spot,
    // above the footer.
    m_body = new QVBoxLayout;
    m_body->setSpacing(0);
    m_body->addWidget(m_list);
    column->addLayout(m_body);
    column->addSpacing(12);
    column->addStretch(1);
    column->addWidget(m_footer);

    auto* card = new Panel(20);
    card->setContent(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);

    connect(&m_model, &NicheModel::changed, this, [this](NicheModel::Field field) {
        using F = NicheModel::Field;
        if (field == F::result || field == F::running || field == F::selected || field == F::chosen)
            refresh();
    });
    // Fills the card before any signal arrives; with no earlier rows, nothing fades or glides.
    refresh();
}

// Says that there is no opening only once the run has finished and at least one phrase has a
// popularity. A model that is running, a missing result or an empty phrase list gives the waiting
// sentence.
std::string NicheOpeningsPanel::emptyText(const std::vector<NicheFinder::Phrase>& phrases) const
{
    if (m_model.isRunning()) return std::string(Strings::NicheScreen::listWaiting());
    const auto& result = m_model.result();
    const bool measured = std::any_of(phrases.begin(), phrases.end(),
                                      [](const auto& phrase) { return phrase.popularity; });
    if (result && result->run.finished() && measured)
        return std::string(Strings::NicheScreen::noOpening());
    return std::string(Strings::NicheScreen::listWaiting());
}

// The order the rows are shown in. Refresh and the arrow keys both ask here, so a key press steps
// through the same sequence the user sees, frozen or not.
std::vector<int> NicheOpeningsPanel::order() const
{
    const auto& result = m_model.result();
    const auto ranked =
        NicheList::ranked(result ? result->phrases : std::vector<NicheFinder::Phrase>{});
    return NicheList::order(ranked, m_frozen, m_model.selected());
}

std::vector<NicheOpeningRow*> NicheOpeningsPanel::rowViews() const
{
    std::vector<NicheOpeningRow*> views;
    // The layout is a child of the list too, hence the cast. Children come in the order they were
    // added, which is the order of m_rows.
    for (QObject* child : m_list->children())
        if (auto* row = dynamic_cast<NicheOpeningRow*>(child)) views.push_back(row);
    return views;
}

std::optional<QString> NicheOpeningsPanel::emptyNote() const
{
    if (!m_empty) return std::nullopt;
    // The cast holds because refresh is the one place that fills m_empty, and it puts an EmptyNote
    // there.
    return static_cast<EmptyNote*>(m_empty)->text().text();
}

// Rebuilds the card in an order that matters: the new row data first, then the old rows' ids and
// tops while those widgets still stand in the list, then their removal, the new rows, the glide,
// and last the empty note and footer.
void NicheOpeningsPanel::refresh()
{
    const auto& result = m_model.result();
    const std::vector<NicheFinder::Phrase> phrases =
        result ? result->phrases : std::vector<NicheFinder::Phrase>{};
    std::optional<int> apps;
    if (result) apps = result->run.apps;
    m_rows = NicheList::rows(phrases, apps, order(), m_model.selected(), m_model.chosen());

    std::vector<int> shownBefore;
    std::map<int, int> topsBefore;
    std::optional<int> selectedBefore;
    // A row may be the one whose click brought us here: it goes once the event is over.
    for (auto* view : rowViews()) {
        shownBefore.push_back(view->row().id);
        // This is the top as drawn, including any shift of a running glide, so a row interrupted
        // on its way goes on from where it is seen.
        topsBefore[view->row().id] = view->geometry().top();
        if (view->row().selected) selectedBefore = view->row().id;
        view->hide();
        // Detached at once, so rowViews no longer finds the old row although its deletion waits
        // for the event loop.
        view->setParent(nullptr);
        view->deleteLater();
    }
    discard(m_empty);
    m_empty = nullptr;

    const auto iconPath = [this](const std::string& appID) -> std::optional<QString> {
        if (!m_icons) return std::nullopt;
        return QString::fromStdString(m_icons->file(Store::appStore, appID).string());
    };
    m_rowColumn->clearOffsets();
    std::vector<NicheOpeningRow*> views;
    for (const auto& row : m_rows) {
        const int id = row.id;
        const bool selected = row.selected;
        auto* view = new NicheOpeningRow(
            row, id != m_rows.front().id,
            [this, id, selected] {
                // A click on the selected row clears the selection. The id and state are copied
                // because m_rows is replaced by the refresh this may cause; focusing the list then
                // lets the arrow keys carry on from here.
                m_model.select(selected ? std::nullopt : std::optional<int>(id));
                m_list->setFocus(Qt::MouseFocusReason);
            },
            [this, id] { m_model.toggleChosen(id); }, iconPath);
        m_rowColumn->addWidget(view);
        // Shown now rather than when the layout gets round to it: the glide measures the rows.
        view->show();
        views.push_back(view);
        // A search measured while the list shows comes in; the rows already there glide, and
        // a detail opened by a new selection fades in.
        if (!shownBefore.empty()) {
            if (std::find(shownBefore.begin(), shownBefore.end(), id) == shownBefore.end())
                NicheMotion::enter(*view);
            else if (selected && selectedBefore != id && view->detail() != nullptr)
                NicheMotion::enter(*view->detail());
        }
    }
    // Comes before the glide, which gives up when the list is not visible.
    m_list->setVisible(!m_rows.empty());
    glide(views, topsBefore);
    if (m_rows.empty()) {
        m_empty = new EmptyNote(Ph::listMagnifyingGlass, toQString(emptyText(phrases)));
        m_body->addWidget(m_empty);
    }

    // Counts the model's whole chosen set, whether or not each search has a row here. At 0 the
    // plan button is off and its tooltip asks for a choice.
    const auto chosen = std::int64_t(m_model.chosen().size());
    m_footer->setVisible(!m_rows.empty());
    m_count->setText(toQString(Strings::NicheScreen::chosen(chosen)));
    m_plan->setEnabled(chosen > 0);
    m_plan->setToolTip(plainToolTip(toQString(chosen > 0 ? Strings::NicheScreen::planWithTheseHelp()
                                                         : Strings::NicheScreen::chooseSome())));
}

// Puts each surviving row back at its old top and lets the shift shrink to nothing. A row that was
// at 80 and now belongs at 0 gets a shift of 80, is drawn at 40 at half progress and ends on 0.
void NicheOpeningsPanel::glide(const std::vector<NicheOpeningRow*>& views,
                               const std::map<int, int>& topsBefore)
{
    if (topsBefore.empty() || !m_list->isVisible()) return;
    // The rows' new places, at the list's width now: a list that grows gets its height later.
    m_rowColumn->setGeometry(m_list->rect());
    const auto motion = NicheMotion::choose(NicheMotion::spring(), Motion::reduceMotion());
    for (NicheOpeningRow* view : views) {
        const auto before = topsBefore.find(view->row().id);
        // A row that was not shown before has no place to come from; refresh fades it in instead.
        if (before == topsBefore.end()) continue;
        const double shift = before->second - view->geometry().top();
        if (shift == 0) continue;
        // Applied before the animation starts, so the row is not seen at its new place first. Each
        // shift touches its own row only, so the tops measured for later rows in this loop stay
        // true.
        m_rowColumn->setOffset(view, shift);
        auto* move = Motion::animate(
            *view, {m_rowColumn}, 0, motion.milliseconds,
            [column = m_rowColumn, view, shift](double progress) {
                column->setOffset(view, shift * (1 - progress));
            },
            motion.curve);
        // A spring's curve need not land on exactly 1: the row ends on its place.
        connect(move, &QAbstractAnimation::finished, view,
                [column = m_rowColumn, view] { column->setOffset(view, 0); });
    }
}

bool NicheOpeningsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list) {
        switch (event->type()) {
        case QEvent::Enter:
            // Moving between rows stays inside the list and sends it no Leave, so one captured
            // order lasts for the whole visit.
            m_frozen = order();
            break;
        case QEvent::Leave:
            // The reset has to precede refresh, which calls order() and would otherwise get the
            // frozen sequence again.
            m_frozen.reset();
            refresh();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                m_model.select(
                    NicheList::move(m_model.selected(), key == Qt::Key_Up ? -1 : 1, order()));
                // The key is used up here, so a surrounding scroll area does not scroll on it as
                // well.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tallisk
