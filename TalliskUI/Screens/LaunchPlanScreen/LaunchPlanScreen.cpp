/*
 * Lays out the launch plan as a header, a track of steps and a keyword table. LaunchPlanScreen
 * builds these once in its constructor through page(), turning the model into display lines with
 * LaunchPlanLines. Each LaunchStepView paints its own badge and connector and, when its button is
 * pressed, opens an editor popover or passes the action on; the views share one actions object.
 * LaunchKeywordTable swaps between a wide and a compact grid as its width changes, and the
 * screen's toggle tells it how many rows to show.
 */
#include "LaunchPlanScreen/LaunchPlanScreen.h"

#include "AppsViews/AppsViews.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Icons/AppIconView.h"
#include "Instruments/InstrumentText.h"
#include "LaunchPlanScreen/LaunchPlanCells.h"
#include "LaunchPlanScreen/LaunchPlanEditors.h"
#include "Motion/Reveal.h"
#include "DashedChip/DashedChip.h"
#include "Strings/Apps.h"
#include "Strings/Lists.h"
#include "Strings/Plan.h"
#include "Strings/SideNav.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/Discard.h"
#include "Theme/FocusInView.h"
#include "Theme/Hairline.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/PopoverPlacement.h"
#include "Theme/QtText.h"
#include "Theme/SelectableText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>

namespace tallisk {

namespace {

using AppsViews::text;

// Above and below each keyword row.
constexpr int kRowPadding = 9;
// Between a popover and the button it comes from.
constexpr int kPopoverGap = 4;

// The badge's colours by state: number, fill and border.
struct BadgeTones {
    Tone number;
    Tone fill;
    // Empty means no outline, and paintEvent then skips the second ellipse.
    std::optional<Tone> border;
};

BadgeTones badgeTones(LaunchStep::State state)
{
    switch (state) {
    case LaunchStep::State::done:
        return {Palette::paper, Palette::ink, std::nullopt};
    case LaunchStep::State::partly:
        return {Palette::ink, Palette::surface, Palette::ink};
    case LaunchStep::State::toDo:
        return {Palette::graphite, Palette::surface, Palette::graphite};
    }
    // Reached for a value outside the enumerators. Leaving out a default case lets the compiler
    // warn when a new state is added to the enum.
    return {Palette::graphite, Palette::surface, Palette::graphite};
}

// A label kept to `count` lines at most, wrapping at its width. Set at the top, so a longer text
// loses its last lines rather than half of its first.
ToneLabel* lines(const QString& words, Tone tone, const QFont& font, int count, QWidget* parent)
{
    auto* label = text(words, tone, font, parent, true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With a line spacing of 16 and a count of 2 the cap is 33 points: two lines and one point to
    // spare.
    label->setMaximumHeight(QFontMetrics(font).lineSpacing() * count + 1);
    return label;
}

} // namespace

// The parameters are moved into the members first, so the body has to read m_step and not the
// emptied step.
LaunchStepView::LaunchStepView(LaunchStepLine step, std::string brief, bool linked,
                               std::shared_ptr<const LaunchPlanActions> actions, QWidget* parent)
    : QWidget(parent), m_step(std::move(step)), m_brief(std::move(brief)), m_linked(linked),
      m_actions(std::move(actions))
{
    auto* column = AppsViews::column(this, 6);
    column->setContentsMargins(0, 0, kTrailingPadding, 0);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Reserves the top 22 points, where no child widget sits, for the badge and connector that
    // paintEvent draws.
    column->addSpacing(kTrackHeight);
    auto* title =
        text(toQString(m_step.title), Palette::ink, Typeface::system(14, QFont::DemiBold), this);
    title->setContentsMargins(0, 4, 0, 0);
    column->addWidget(title);
    // At most four lines, the last one cut with "…" when the brief runs on.
    m_detail = new SelectableText(toQString(m_step.detail), Typeface::system(12.5),
                                  Palette::graphite, {}, this);
    m_detail->setTextInteractionFlags(Qt::NoTextInteraction);
    m_detail->viewport()->setCursor(Qt::ArrowCursor);
    m_detail->setMaxLines(kDetailLines);
    column->addWidget(m_detail);
    column->addSpacing(4);
    // A linked app has nothing left to link, so the step gets no button and m_button stays null.
    // Code that uses button() has to allow for that.
    if (!(m_step.action == LaunchStepLine::Action::linkIt && m_linked)) {
        const auto title = toQString(m_step.actionTitle);
        // The two button classes are different types, so one branch is cast to their common base
        // for the conditional to have a type.
        m_button = m_step.primary ? static_cast<QAbstractButton*>(new InkButton(title, true, this))
                                  : new OutlineButton(title, true, this);
        connect(m_button, &QAbstractButton::clicked, this, [this] { press(); });
        column->addWidget(m_button, 0, Qt::AlignLeft);
    }
    column->addStretch(1);
    // The badge is painted and not a widget, so its number and the step's state reach assistive
    // technology through this name.
    setAccessibleName(QString::number(m_step.number) + ". " + toQString(m_step.title) + ", " +
                      toQString(m_step.stateWord));
    setToolTip(QString());
}

QRect LaunchStepView::connectorRect() const
{
    // Centred in the track: 22 / 2 - 1 puts the 2-point band at y 10 to 12. A step 200 wide gets a
    // connector of 184, leaving the trailing 16 free; the max keeps the width from going negative
    // in a very narrow step.
    return {0, kTrackHeight / 2 - 1, std::max(0, width() - kTrailingPadding), 2};
}

QRect LaunchStepView::badgeRect() const
{
    // (22 - 20) / 2 leaves 1 point above and below, so the badge and the connector share the
    // centre line y = 11.
    return {0, (kTrackHeight - kBadgeSize) / 2, kBadgeSize, kBadgeSize};
}

// The connector is drawn first, because the badge lies over its left end, and the number last, on
// top of the fill.
void LaunchStepView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto band = QRectF(connectorRect());
    if (m_step.state == LaunchStep::State::toDo) {
        // Flat caps keep the dashes at their set length. Square caps would add 1 point at each
        // end, turning 5 on and 4 off into 7 on and 2 off.
        QPen dashed(resolve(Palette::rule, *this), 2, Qt::CustomDashLine, Qt::FlatCap,
                    Qt::MiterJoin);
        // Qt measures dashes in pen widths: 5 on and 4 off points at width 2.
        dashed.setDashPattern({2.5, 2});
        dashed.setMiterLimit(10);
        painter.setPen(dashed);
        // The line runs through the middle of the band, so a pen 2 wide covers the same y 10 to 12
        // that fillRect covers for the solid connector.
        const double y = band.center().y();
        painter.drawLine(QPointF(band.left(), y), QPointF(band.right(), y));
    } else {
        painter.fillRect(band, resolve(Palette::ink, *this));
    }
    const auto tones = badgeTones(m_step.state);
    const QRectF badge(badgeRect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(resolve(tones.fill, *this));
    painter.drawEllipse(badge);
    if (tones.border) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(resolve(*tones.border, *this), 1.5));
        // Moves the outline in by half its 1.5-point pen, so its outer edge meets the 20-point
        // badge: 18.5 + 1.5 = 20.
        painter.drawEllipse(badge.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    painter.setFont(Typeface::system(11, QFont::Bold));
    painter.setPen(resolve(tones.number, *this));
    painter.drawText(badge, Qt::AlignCenter, QString::number(m_step.number));
}

// Editing and linking stay within this view, while the two actions that lead to another page go
// out through perform. A second press while a popover is open does nothing.
void LaunchStepView::press()
{
    switch (m_step.action) {
    case LaunchStepLine::Action::edit:
        if (m_editing) return;
        // The editor starts from the brief this view was built with. openPopover makes it a child
        // of the view, so it is destroyed along with the view its callback points to.
        m_editing = openPopover(
            new BriefEditor(m_brief, m_actions->saveBrief, [this] { closePopover(m_editing); }));
        return;
    case LaunchStepLine::Action::linkIt:
        if (m_linking) return;
        m_linking =
            openPopover(new LinkField(m_actions->link, [this] { closePopover(m_linking); }));
        return;
    case LaunchStepLine::Action::findMore:
    case LaunchStepLine::Action::writeListing:
        // perform may be left unset, and calling an empty std::function would throw.
        if (m_actions->perform) m_actions->perform(m_step.action);
        return;
    }
}

// The popover opens above the button from its leading edge, its bottom edge pointing at it (below
// only when the screen has no room above), and slides left where the screen ends; dismissing it (a
// click outside, Escape) deletes it, which clears the flag that held it.
QWidget* LaunchStepView::openPopover(QWidget* content)
{
    // Frameless, so that the window it is placed by is the popover itself.
    content->setParent(this, Qt::Popup | Qt::FramelessWindowHint);
    content->setAttribute(Qt::WA_DeleteOnClose);
    // The size has to be settled before placing, since opening above the button means subtracting
    // the popover's height.
    content->adjustSize();
    content->move(PopoverPlacement::place(*m_button, content->size(), PopoverPlacement::Side::above,
                                          PopoverPlacement::Align::leading, kPopoverGap));
    // setParent hides a widget, so the popover needs an explicit show even if it was visible
    // before.
    content->show();
    return content;
}

// close() deletes the popover later, from the event loop. Clearing the pointer here makes
// editing() or linking() false at once, so the button can open a new popover without waiting for
// that.
void LaunchStepView::closePopover(QPointer<QWidget>& popover)
{
    if (popover) popover->close();
    popover = nullptr;
}

QString LaunchStepView::shownDetail() const
{
    return m_detail->shownText();
}

// Null while no brief popover is open, because the guarded pointer is then empty.
BriefEditor* LaunchStepView::briefEditor() const
{
    return dynamic_cast<BriefEditor*>(m_editing.data());
}

LinkField* LaunchStepView::linkField() const
{
    return dynamic_cast<LinkField*>(m_linking.data());
}

LaunchKeywordTable::LaunchKeywordTable(std::vector<LaunchKeywordLine> lines, Store store,
                                       const IconSource* icons, QWidget* parent)
    : QWidget(parent), m_lines(std::move(lines)), m_store(store), m_icons(icons)
{
    // rebuild() adds its grid to this layout, so it has to exist before the first call.
    auto* column = AppsViews::column(this, 0);
    static_cast<void>(column);
    // Starts with the wide grid, as no real width is known yet; the first resizeEvent changes to
    // the compact one if needed.
    rebuild(false);
}

void LaunchKeywordTable::setShowsAll(bool showsAll)
{
    if (m_showsAll == showsAll) return;
    m_showsAll = showsAll;
    // Keeps the current grid form and changes the number of rows; rebuild() also measures the wide
    // width again, as the added rows may be wider.
    rebuild(m_compact);
}

// Returns a new grid without a parent and changes no member, so rebuild() can make one just to
// measure it. Row 0 holds the headings, columns 0 to 4 the cells and column 5 the spare width.
QWidget* LaunchKeywordTable::build(bool compact) const
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(0);
    const std::array headings{Strings::Plan::keyword(), Strings::Apps::country(),
                              Strings::Plan::popularity(), Strings::Plan::difficulty(),
                              Strings::Plan::itsTopTen()};
    for (int c = 0; c < int(headings.size()); ++c) {
        auto* heading = eyebrowLabel(toQString(headings[c]), grid);
        heading->setContentsMargins(0, 0, 0, 8);
        layout->addWidget(heading, 0, c, Qt::AlignLeft | Qt::AlignBottom);
    }
    // Seven lines give 6 rows until everything is shown, while five lines give 5 either way.
    // rebuild() repeats this rule for m_shown, so the two have to change together.
    const int count = (!m_showsAll && int(m_lines.size()) > LaunchPlanScreen::kFirstRows)
                          ? LaunchPlanScreen::kFirstRows
                          : int(m_lines.size());
    for (int i = 0; i < count; ++i) {
        const auto& line = m_lines[i];
        const int r = i + 1;
        // The rule spans the grid's width and pads each row 9 points above and below.
        auto* band = new QWidget(grid);
        band->setMinimumHeight(1);
        layout->addWidget(band, r, 0, 1, 5);
        Hairline::over(*band);
        auto* keyword = lines(toQString(line.keyword), Palette::ink,
                              Typeface::system(13, QFont::DemiBold), 2, grid);
        // The label is cut after two lines, so the tooltip carries the whole keyword.
        keyword->setToolTip(plainToolTip(toQString(line.keyword)));
        const auto cell = [&](QWidget* widget, int c) {
            widget->setContentsMargins(0, kRowPadding, 0, kRowPadding);
            // A label's line cap leaves room for the row's padding.
            if (widget->maximumHeight() < QWIDGETSIZE_MAX)
                widget->setMaximumHeight(widget->maximumHeight() + 2 * kRowPadding);
            layout->addWidget(widget, r, c, Qt::AlignVCenter);
        };
        cell(keyword, 0);
        cell(lines(toQString(line.country), Palette::graphite, Typeface::system(12.5), 2, grid), 1);
        cell(new DorrelCell(line.popularity, compact, grid), 2);
        cell(new DorrelCell(line.difficulty, compact, grid), 3);
        cell(new SmallAppsCell(line, m_store, compact, m_icons, grid), 4);
    }
    // The empty sixth column takes the spare width, which keeps the five real columns together on
    // the left.
    layout->setColumnStretch(5, 1);
    return grid;
}

// Replaces the grid and brings m_compact, m_shown and m_wideWidth up to date with it. The
// constructor, setShowsAll() and resizeEvent() go through here.
void LaunchKeywordTable::rebuild(bool compact)
{
    // The wide grid is built even when the compact one is wanted, because its size hint is the
    // width that resizeEvent compares against. For a compact table it is then discarded.
    auto* wide = build(false);
    m_wideWidth = wide->sizeHint().width();
    QWidget* chosen = wide;
    if (compact) {
        discard(wide);
        chosen = build(true);
    }
    if (m_grid) {
        // The old grid leaves the layout first, so it takes up no room beside its replacement
        // while it waits to be deleted.
        layout()->removeWidget(m_grid);
        AppsViews::discard(m_grid);
    }
    m_grid = chosen;
    m_grid->setParent(this);
    layout()->addWidget(m_grid);
    m_compact = compact;
    m_shown = (!m_showsAll && int(m_lines.size()) > LaunchPlanScreen::kFirstRows)
                  ? LaunchPlanScreen::kFirstRows
                  : int(m_lines.size());
    // setParent leaves the grid hidden, so after a swap in a visible table it has to be shown
    // again.
    m_grid->show();
    // The new grid may have another height, and the layout around the table has to ask for its
    // hints again.
    updateGeometry();
}

int LaunchKeywordTable::heightForWidth(int width) const
{
    return m_grid ? m_grid->heightForWidth(width) : 0;
}

QSize LaunchKeywordTable::sizeHint() const
{
    return m_grid ? m_grid->sizeHint() : QSize();
}

QSize LaunchKeywordTable::minimumSizeHint() const
{
    // A minimum width of 0 lets the surrounding layout make the table narrower than its wide grid.
    // With the grid's own minimum the table might never get narrow enough to turn compact.
    return {0, m_grid ? m_grid->minimumSizeHint().height() : 0};
}

void LaunchKeywordTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With a wide width of 700, 699 is compact and 700 is wide. The limit comes from the wide grid
    // even while the compact one shows, so the switch does not move with the grid on display.
    const bool compact = event->size().width() < m_wideWidth;
    // Rebuilds when the form changes and not on every resize, since a rebuild creates each cell
    // anew.
    if (compact != m_compact) rebuild(compact);
}

LaunchPlanScreen::LaunchPlanScreen(LaunchPlanModel model, LaunchPlanActions actions, bool scrolls,
                                   const IconSource* icons, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)),
      m_actions(std::make_shared<const LaunchPlanActions>(std::move(actions))), m_icons(icons)
{
    auto* outer = AppsViews::column(this, 0);
    // Built the same way with or without scrolling; the flag decides just what the content is put
    // into.
    auto* content = page();
    if (!scrolls) {
        outer->addWidget(content, 1);
        return;
    }
    auto* scroll = new QScrollArea(this);
    FocusInView::follow(*scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the content follow the viewport's width, which is how a narrow window reaches the
    // table and turns it compact.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
}

void LaunchPlanScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

// The holder takes the full width while the column inside stops at kMaxWidth: a window 1400 wide
// leaves 220 points beside the 1180 of content.
QWidget* LaunchPlanScreen::page()
{
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* row = AppsViews::row(holder, 0);
    auto* column_ = new QWidget(holder);
    column_->setMaximumWidth(kMaxWidth);
    auto* column = AppsViews::column(column_, 18);
    column->setContentsMargins(32, 26, 32, 40);
    column->setAlignment(Qt::AlignTop);
    auto* head = header(column_);
    auto* steps = track(column_);
    auto* words = keywords(column_);
    column->addWidget(head);
    column->addWidget(steps);
    column->addWidget(words);
    column->addStretch(1);
    Reveal::apply(*head, 0);
    Reveal::apply(*steps, 0.05);
    Reveal::apply(*words, 0.1);
    row->addWidget(column_, 1);
    return holder;
}

QWidget* LaunchPlanScreen::header(QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* row = AppsViews::row(header, 14);
    const auto name = toQString(m_model.app.displayName());
    row->addWidget(new AppIconView(m_icons, m_model.app.store, m_model.app.storeID, name, 44,
                                   std::nullopt, header));
    auto* names = new QWidget(header);
    auto* column = AppsViews::column(names, 2);
    auto* line = new QWidget(names);
    auto* nameRow = AppsViews::row(line, 10);
    auto* title = text(name, Palette::ink, pageTitleFont(28), line);
    nameRow->addWidget(title);
    nameRow->addWidget(new DashedChip(toQString(Strings::SideNav::notOutChip()), 12, line));
    nameRow->addStretch(1);
    column->addWidget(line);
    column->addWidget(text(toQString(LaunchPlanLines::header(m_model)), Palette::graphite,
                           Typeface::system(13), names, true));
    // The stretch gives the names the width left over by the icon, so the summary line has room
    // before it wraps.
    row->addWidget(names, 1);
    header->setAccessibleName(name);
    return header;
}

QWidget* LaunchPlanScreen::track(QWidget* parent)
{
    auto* panel = new Panel(20, parent);
    auto* body = new QWidget;
    auto* column = AppsViews::column(body, 12);
    auto* heading = new QWidget(body);
    auto* headingRow = AppsViews::row(heading, 6);
    headingRow->setContentsMargins(0, 0, 0, 8);
    headingRow->addWidget(eyebrowLabel(toQString(Strings::Plan::launchPlan()), heading));
    headingRow->addStretch(1);
    const auto steps = m_model.steps();
    headingRow->addWidget(
        text(toQString(Strings::Plan::done(LaunchPlan::done(steps), std::int64_t(steps.size()))),
             Palette::graphite, Typeface::system(12.5), heading));
    column->addWidget(heading);
    auto* stepsRow = new QWidget(body);
    auto* line = AppsViews::row(stepsRow, 0);
    line->setAlignment(Qt::AlignTop);
    // A plan without a brief opens the editor with empty text.
    const auto brief = m_model.brief ? m_model.brief->text : std::string();
    for (auto& step : LaunchPlanLines::steps(m_model)) {
        auto* view =
            new LaunchStepView(std::move(step), brief, m_model.linked(), m_actions, stepsRow);
        // m_steps just points at the views; stepsRow is their parent and owns them.
        m_steps.push_back(view);
        // An equal stretch for each step shares out the row's width, so the connectors read as one
        // track.
        line->addWidget(view, 1, Qt::AlignTop);
    }
    column->addWidget(stepsRow);
    panel->setContent(body);
    return panel;
}

// Sets either m_empty or m_table and leaves the other null. m_toggle exists only beside a table
// with more than kFirstRows lines, so users of these accessors have to expect null.
QWidget* LaunchPlanScreen::keywords(QWidget* parent)
{
    auto* panel = new Panel(20, parent);
    auto* body = new QWidget;
    auto* column = AppsViews::column(body, 12);
    auto* heading = new QWidget(body);
    auto* headingRow = AppsViews::row(heading, 12);
    headingRow->addWidget(eyebrowLabel(toQString(Strings::Plan::keywordsBeforeLaunch()), heading));
    // On a narrow page the note wraps rather than run over the heading.
    auto* note = text(toQString(Strings::Plan::keywordsBeforeLaunchNote()), Palette::graphite,
                      Typeface::system(12), heading, true);
    note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    headingRow->addWidget(note, 1);
    column->addWidget(heading);
    auto lines = LaunchPlanLines::keywords(m_model);
    if (lines.empty()) {
        m_empty =
            new EmptyNote(Ph::magnifyingGlass, toQString(Strings::Plan::noKeywordsYet()), body);
        column->addWidget(m_empty);
        panel->setContent(body);
        return panel;
    }
    // Counted before the next line moves the lines into the table, after which their size could no
    // longer be relied on.
    const auto total = std::int64_t(lines.size());
    m_table = new LaunchKeywordTable(std::move(lines), m_model.app.store, m_icons, body);
    column->addWidget(m_table);
    // Six lines fit without a toggle; the seventh brings it in, labelled with the total of 7.
    if (total > kFirstRows) {
        m_toggle = new TextLinkButton(toQString(Strings::Lists::showAll(total)), body);
        m_toggle->setFont(Typeface::system(12.5));
        connect(m_toggle, &QAbstractButton::clicked, this, [this] { flip(); });
        column->addWidget(m_toggle, 0, Qt::AlignLeft);
    }
    panel->setContent(body);
    return panel;
}

// Runs from the toggle's click, so both the table and the toggle exist here. The total is worked
// out again from the model because the lines themselves were moved into the table.
void LaunchPlanScreen::flip()
{
    m_showsAll = !m_showsAll;
    m_table->setShowsAll(m_showsAll);
    m_toggle->setText(m_showsAll ? toQString(Strings::Lists::showLess())
                                 : toQString(Strings::Lists::showAll(
                                       std::int64_t(LaunchPlanLines::keywords(m_model).size()))));
}

} // namespace tallisk
