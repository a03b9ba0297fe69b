/*
 * Builds the content of the competitor keywords sheet and rebuilds parts of it as the model
 * changes. The header is made once and holds a slot whose action row refreshActions() replaces,
 * while refreshList() replaces the whole body of the scroll area. The search, stop and track
 * buttons call the model, and a change it signals leads to a rebuild from its current state
 * instead of a patch to single widgets. m_actions, m_listTitle and m_lines therefore point at
 * widgets that last only until the next rebuild.
 */
#include "TheirKeywordsSheet/TheirKeywordsPanel.h"

#include "AppModel/AppModel.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Glyphs/PhIcon.h"
#include "Icons/AppIconView.h"
#include "Instruments/Eyebrow.h"
#include "KeywordCells/DrawnCell.h"
#include "KeywordCells/KeywordCells.h"
#include "Layouts/BareLayout.h"
#include "Pages/TheirKeywords/TheirKeywordsModel.h"
#include "Popularity/PopularityShown.h"
#include "Rows/HelpMark.h"
#include "Strings/Coherence.h"
#include "Strings/Estimate.h"
#include "Strings/Ideas.h"
#include "Strings/Keywords.h"
#include "Strings/Lists.h"
#include "Strings/TextHelpers.h"
#include "Strings/TheirKeywords.h"
#include "Strings/Work.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/FocusInView.h"
#include "Theme/Hairline.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/OutcomeLine.h"
#include "Working/Spinner.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace tallisk {

namespace {

namespace Texts = Strings::TheirKeywords;

constexpr int kTheirLeadWidth = 760;
// Used twice: as the fixed width of trackCell() and as the empty space columns() leaves at the end
// of the headings. With the four columns below it takes 112 + 120 + 130 + 120 + 96 = 578 of a
// line's width, before spacing; the keyword gets the rest.
constexpr int kTheirTrackWidth = 96;
constexpr int kTheirLineHeight = 50;
// The fixed columns after the keyword, with their widths.
constexpr std::array kTheirColumnWidths{112, 120, 130, 120};

ToneLabel* theirText(const QString& text, Tone tone, const QFont& font, QWidget* parent)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(font);
    return label;
}

// A check and a text in graphite: what stands where nothing is left to press.
QWidget* theirDoneMark(const QString& text, double size, QWidget* parent)
{
    auto* mark = new QWidget(parent);
    auto* row = BareLayout::row(mark, 6);
    auto* check = new PhIcon(Ph::check, 13, PhWeight::bold, mark);
    check->setTone(Palette::graphite);
    row->addWidget(check, 0, Qt::AlignVCenter);
    row->addWidget(theirText(text, Palette::graphite, Typeface::system(size, QFont::Medium), mark),
                   0, Qt::AlignVCenter);
    return mark;
}

// The cell of a fixed column: `content` at the column's leading edge, the width fixed.
QWidget* theirCell(int width, QWidget* content, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    cell->setFixedWidth(width);
    auto* row = BareLayout::row(cell, 0);
    // Some contents come without a parent, such as the CellView objects made in line(); from here
    // on the cell owns them.
    content->setParent(cell);
    row->addWidget(content, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return cell;
}

// What the busy action button reads while a search runs.
QString theirWorkingText(const std::optional<TheirKeywords::Progress>& progress)
{
    if (!progress || progress->phase == TheirKeywords::Phase::reading)
        return toQString(Texts::reading());
    // The step under way is done + 1, kept within the total: 3 of 10 done reads 4, and 10 of 10
    // done stays at 10. The inner minimum of 1 keeps a total of 0 from giving step 0.
    const auto n = std::min(progress->done + 1, std::max<std::int64_t>(progress->total, 1));
    return toQString(progress->phase == TheirKeywords::Phase::searching
                         ? Texts::searching(n, progress->total)
                         : Texts::estimating(n, progress->total));
}

} // namespace

// The scroll area has to exist before refreshList() fills it. The signal is connected only after
// header and list are built, as its handler reaches into m_picker, m_actionSlot and m_scroll. The
// panel keeps a reference to the model, which must outlive it.
TheirKeywordsPanel::TheirKeywordsPanel(TheirKeywordsModel& model, AppModel* owner,
                                       std::function<void()> close, const IconSource* icons,
                                       QWidget* parent)
    : QWidget(parent), m_model(model), m_owner(owner), m_close(std::move(close)), m_icons(icons)
{
    auto* column = BareLayout::column(this, 0);
    column->addWidget(header());
    column->addWidget(new Hairline(this));
    m_scroll = new QScrollArea(this);
    FocusInView::follow(*m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);
    refreshList();

    connect(&m_model, &TheirKeywordsModel::changed, this, [this](TheirKeywordsModel::Field field) {
        using F = TheirKeywordsModel::Field;
        // Each change rebuilds the action row. Progress, the ending and the notice show only
        // there, so the list is left alone for them; a search that reports many steps would
        // otherwise replace every line at each one.
        refreshActions();
        if (field != F::progress && field != F::ending && field != F::notice) refreshList();
    });
}

void TheirKeywordsPanel::setShowsAll(bool on)
{
    m_showsAll = on;
    refreshList();
}

// Runs once, from the constructor, and sets m_picker and m_actionSlot before its closing call to
// refreshActions(), which uses both.
QWidget* TheirKeywordsPanel::header()
{
    const auto& target = m_model.target();
    auto* header = new QWidget(this);
    auto* column = BareLayout::column(header, 12);
    column->setContentsMargins(24, 24, 24, 16);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    const QString name = toQString(target.name);
    titleRow->addWidget(
        new AppIconView(m_icons, target.store, target.storeID, name, 40, std::nullopt, header), 0,
        Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    titles->addWidget(makeEyebrow(
        std::string(Texts::title()) + " · " +
            Strings::Coherence::positionsFor(m_model.yours().displayName(), target.store),
        header));
    auto* title = theirText(name, Palette::ink, Typeface::title(22), header);
    title->setFont([&] {
        QFont font = Typeface::title(22);
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.528);
        return font;
    }());
    titles->addWidget(title);
    titleRow->addLayout(titles, 1);
    titleRow->addSpacing(16);
    auto* done = new OutlineButton(toQString(Texts::done()), true, header);
    // Escape presses this button, so the key and the mouse leave by the same route, m_close; with
    // an empty m_close the button does nothing.
    done->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(done, &QAbstractButton::clicked, this, [this] {
        if (m_close) m_close();
    });
    titleRow->addWidget(done, 0, Qt::AlignVCenter);
    column->addLayout(titleRow);

    auto* lead =
        new WrappedText(toQString(Texts::lead(target.name, target.store, m_model.country())),
                        Typeface::system(13), Palette::graphite, 2, header);
    lead->setObjectName("lead");
    lead->setMaximumWidth(kTheirLeadWidth);
    column->addWidget(lead);
    connect(&m_model, &TheirKeywordsModel::changed, lead,
            [this, lead](TheirKeywordsModel::Field field) {
                if (field != TheirKeywordsModel::Field::country) return;
                const auto& shown = m_model.target();
                auto* again = new WrappedText(
                    toQString(Texts::lead(shown.name, shown.store, m_model.country())),
                    Typeface::system(13), Palette::graphite, 2, lead->parentWidget());
                again->setObjectName("lead");
                again->setMaximumWidth(kTheirLeadWidth);
                // The layout hands back the item that held the old text, which is ours to free.
                delete lead->parentWidget()->layout()->replaceWidget(lead, again);
                lead->hide();
                lead->deleteLater();
            });

    auto* actionRow = new QHBoxLayout;
    actionRow->setSpacing(12);
    m_picker = new QComboBox(header);
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_picker->setAccessibleName(toQString(Strings::Ideas::country()));
    for (const auto& code : m_model.countries()) {
        m_picker->addItem(toQString(Strings::flag(code) + "  " + Strings::countryName(code)),
                          toQString(code));
    }
    m_picker->setCurrentIndex(m_picker->findData(toQString(m_model.country())));
    // The box sizes itself for its longest entry, but the style's label field is narrower than the
    // room it asks for, so the longest country name was cut: widen it until the field holds it.
    int widest = 0;
    // Each entry is laid out as a single line, with a width of 1e6 so that it does not wrap, and
    // measured in the box's own font; ceil() rounds up so that part of a pixel is not lost.
    for (int index = 0; index < m_picker->count(); ++index) {
        QTextLayout layout(m_picker->itemText(index), m_picker->font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        layout.endLayout();
        widest = std::max(widest, static_cast<int>(std::ceil(line.naturalTextWidth())));
    }
    QStyleOptionComboBox option;
    option.initFrom(m_picker);
    // subControlRect() works out the field from option.rect; the size hint stands in for the real
    // size, since the box has not been laid out yet.
    option.rect = QRect(QPoint(0, 0), m_picker->sizeHint());
    const int field =
        m_picker->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_picker)
            .width();
    constexpr int kLabelInset = 4;
    // Only the missing width is added. With a hint of 200, a field of 160 and a widest name of
    // 170, 170 + 4 - 160 = 14 is missing and the minimum becomes 214; a widest name of 150 fits,
    // so the minimum stays 200.
    m_picker->setMinimumWidth(m_picker->sizeHint().width() +
                              std::max(0, widest + kLabelInset - field));
    // activated fires only on a choice by the user, so the setCurrentIndex() in refreshActions()
    // does not come back here as a new choice.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        m_model.setCountry(m_picker->itemData(index).toString().toStdString());
    });
    actionRow->addWidget(m_picker, 0, Qt::AlignVCenter);
    m_actionSlot = new QWidget(header);
    BareLayout::column(m_actionSlot, 0);
    actionRow->addWidget(m_actionSlot, 1);
    column->addLayout(actionRow);
    refreshActions();
    return header;
}

// Reads the text from the widgets, buttons first and labels second. The action's button is created
// before the stop button, so it is the one found while a search runs. The mark for a search
// already done is no button, and its label comes ahead of those of the ending and the notice.
QString TheirKeywordsPanel::actionText() const
{
    for (auto* button : m_actions->findChildren<QAbstractButton*>()) {
        // Visibility is asked relative to m_actions, so the answer holds even while the sheet
        // itself is not shown.
        if (button->isVisibleTo(m_actions)) return button->text();
    }
    for (auto* label : m_actions->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) return label->text();
    }
    return {};
}

// The action, the stop button, the ending and the outcome: all that changes in the header.
void TheirKeywordsPanel::refreshActions()
{
    m_picker->setEnabled(!m_model.runningCountry());
    const int index = m_picker->findData(toQString(m_model.country()));
    if (index != m_picker->currentIndex()) m_picker->setCurrentIndex(index);
    if (m_actions != nullptr) {
        // The button that asked may be inside: it goes once its click is over.
        m_actions->hide();
        m_actions->deleteLater();
    }
    // Until the event loop deletes the old row, both are children of the slot; being hidden, the
    // old one takes no room in its layout.
    m_actions = new QWidget(m_actionSlot);
    auto* column = BareLayout::column(m_actions, 12);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(action(m_actions), 0, Qt::AlignVCenter);
    if (m_model.runningCountry()) {
        auto* stop = new OutlineButton(toQString(Strings::Work::stop()), false, m_actions);
        connect(stop, &QAbstractButton::clicked, this, [this] { m_model.stop(); });
        row->addWidget(stop, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    column->addLayout(row);
    if (const auto& ending = m_model.ending()) {
        auto* line = new QWidget(m_actions);
        auto* items = BareLayout::row(line, 6);
        auto* warning = new PhIcon(Ph::warningCircle, 15, PhWeight::fill, line);
        warning->setTone(Palette::amber);
        items->addWidget(warning, 0, Qt::AlignVCenter);
        items->addWidget(theirText(toQString(*ending), Palette::ink, Typeface::system(12), line), 1,
                         Qt::AlignVCenter);
        column->addWidget(line);
    }
    if (const auto& notice = m_model.notice())
        column->addWidget(
            new OutcomeLine(toQString(notice->message), notice->succeeded, m_actions));
    m_actionSlot->layout()->addWidget(m_actions);
}

// Picks one of three forms: a disabled busy button while a search runs, a mark when canRun() says
// no, or the button that starts a search. The running case comes first, so a run is shown as such
// whatever result is stored.
QWidget* TheirKeywordsPanel::action(QWidget* parent)
{
    if (m_model.runningCountry()) {
        auto* busy = new InkButton(QString(), false, parent);
        busy->setLabel(
            new WorkLabel(QString(), std::nullopt, true, theirWorkingText(m_model.progress())));
        // The text goes on the button as well as into its label, since actionText() reads the
        // button's own text().
        busy->setText(theirWorkingText(m_model.progress()));
        setWorking(*busy, true);
        busy->setEnabled(false);
        return busy;
    }
    const auto& result = m_model.result();
    const auto today = m_model.today();
    if (result && !TheirKeywords::canRun(result, today)) {
        auto* mark = theirDoneMark(toQString(Texts::searchedToday()), 13, parent);
        mark->layout()->setContentsMargins(0, 7, 0, 7);
        mark->setToolTip(plainToolTip(toQString(Texts::searchedTodayHelp())));
        return mark;
    }
    // No result gives find(). A result from today that canRun() still lets through gives goOn(),
    // and one from an earlier day gives again(): dated yesterday, day < today holds; dated today,
    // it does not.
    const auto title = !result                  ? Texts::find()
                       : !(result->day < today) ? Texts::goOn()
                                                : Texts::again();
    auto* find = new InkButton(toQString(title), false, parent);
    find->setLabel(new WorkLabel(toQString(title), Ph::magnifyingGlass, false, QString()));
    find->setEnabled(m_model.market().has_value());
    find->setToolTip(plainToolTip(toQString(Texts::openHelp(m_model.target().name))));
    connect(find, &QAbstractButton::clicked, this, [this] { m_model.start(); });
    return find;
}

void TheirKeywordsPanel::refreshList()
{
    // Read before the swap, since setWidget() puts the bar back to the top.
    const int scrolled =
        m_scroll->verticalScrollBar() != nullptr ? m_scroll->verticalScrollBar()->value() : 0;
    // Both refer to widgets of the old body, so pointers got earlier from listTitle() or lines()
    // go stale here. list() fills them again, or leaves them empty when there is no result.
    m_listTitle = nullptr;
    m_lines.clear();
    auto* body = new QWidget;
    auto* column = BareLayout::column(body, 0);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(list(body));
    column->addStretch(1);
    // The toggle or track button that asked may be inside: it goes once its click is over.
    if (QWidget* before = m_scroll->takeWidget()) {
        before->hide();
        before->deleteLater();
    }
    // takeWidget() comes first because setWidget() deletes at once the widget it replaces, and
    // with it a button still handling its click.
    m_scroll->setWidget(body);
    m_listBody = body;
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Goes from least to most known: a spinner until the stored run has been read, a note when there
// is no result, a title with a note when the result has no rows, and otherwise title, headings and
// lines. m_listTitle is set only in the last two cases.
QWidget* TheirKeywordsPanel::list(QWidget* parent)
{
    const auto& result = m_model.result();
    if (!result && !m_model.loaded()) {
        auto* holder = new QWidget(parent);
        auto* row = BareLayout::row(holder, 0);
        auto* spinner = new Spinner(16, holder);
        setForegroundTone(*spinner, Palette::graphite);
        row->addWidget(spinner, 0, Qt::AlignHCenter);
        return holder;
    }
    auto* panel = new Panel(20, parent);
    auto* content = new QWidget;
    auto* column = BareLayout::column(content, 0);
    panel->setContent(content);
    if (!result) {
        column->addWidget(
            new EmptyNote(Ph::listMagnifyingGlass, toQString(Texts::nothingYet()), content));
        return panel;
    }
    const auto count = static_cast<std::int64_t>(result->rows.size());
    std::optional<PanelToggle> toggle;
    // Ten rows or fewer need no toggle; with eleven, the first ten show and the toggle offers all
    // 11.
    if (result->rows.size() > kShownRows) {
        toggle = PanelToggle{toQString(m_showsAll ? std::string(Strings::Lists::showLess())
                                                  : Strings::Lists::showAll(count)),
                             std::nullopt, [this] { setShowsAll(!m_showsAll); }};
    }
    m_listTitle = new PanelTitle(toQString(Texts::whereTheyShow()),
                                 toQString(Texts::found(count, result->searched, result->day)),
                                 false, toggle, std::nullopt, content);
    column->addWidget(m_listTitle);
    if (count == 0) {
        // runningCountry() is empty when no search runs and then equals no country, so the note
        // says that none was found; a search running for another country gives the same note.
        const bool searchingHere = m_model.runningCountry() == m_model.country();
        column->addWidget(new EmptyNote(
            Ph::magnifyingGlass,
            toQString(searchingHere ? std::string(Texts::reading())
                                    : Texts::noneFound(m_model.target().name, result->searched)),
            content));
        return panel;
    }
    column->addWidget(columns(content));
    column->addWidget(new Hairline(content));
    column->addSpacing(4);
    const std::size_t shown =
        m_showsAll ? result->rows.size() : std::min(result->rows.size(), kShownRows);
    for (std::size_t i = 0; i < shown; ++i) {
        // The first line goes without a hairline, as one already closes the headings above it.
        m_lines.push_back(line(result->rows[i], i == 0, content));
        column->addWidget(m_lines.back());
    }
    return panel;
}

// Headings and widths are matched by index, and line() fills its cells with the same indexes, 0 to
// 3: a new or moved column has to change in all three places.
QWidget* TheirKeywordsPanel::columns(QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* row = BareLayout::row(header, 12);
    row->setContentsMargins(0, 0, 0, 8);
    const QFont font = Typeface::system(11.5, QFont::DemiBold);
    row->addWidget(
        theirText(toQString(Strings::Keywords::keyword()), Palette::graphite, font, header), 1,
        Qt::AlignVCenter);
    const Store store = m_model.target().store;
    const std::array<std::pair<std::string, std::string>, 4> headings{{
        {std::string(Texts::theirPosition()), std::string(Texts::theirPositionHelp())},
        {std::string(Texts::yourPosition()), std::string(Texts::yourPositionHelp())},
        {std::string(Strings::Keywords::popularity()),
         std::string(Strings::Estimate::columnHelp(store))},
        {std::string(Strings::Keywords::difficulty()),
         std::string(Strings::Keywords::difficultyHelp())},
    }};
    for (std::size_t i = 0; i < headings.size(); ++i) {
        auto* heading = new QWidget;
        auto* items = BareLayout::row(heading, 4);
        items->addWidget(theirText(toQString(headings[i].first), Palette::graphite, font, heading),
                         0, Qt::AlignVCenter);
        items->addWidget(new HelpMark(toQString(headings[i].second), heading), 0, Qt::AlignVCenter);
        row->addWidget(theirCell(kTheirColumnWidths[i], heading, header), 0, Qt::AlignVCenter);
    }
    row->addSpacing(kTheirTrackWidth);
    return header;
}

QWidget* TheirKeywordsPanel::line(const TheirKeywords::Row& found, bool first, QWidget* parent)
{
    const Store store = m_model.target().store;
    const auto depth = static_cast<std::int64_t>(searchCap(store));
    auto* line = new QWidget(parent);
    line->setMinimumHeight(kTheirLineHeight);
    auto* row = BareLayout::row(line, 12);
    if (!first) Hairline::over(*line);

    auto* keyword = new QWidget(line);
    auto* words = BareLayout::column(keyword, 2);
    words->addWidget(theirText(toQString(found.term), Palette::ink,
                               Typeface::system(13.5, QFont::DemiBold), keyword));
    words->addWidget(theirText(toQString(Texts::source(found.source, store)), Palette::graphite,
                               Typeface::system(11.5), keyword));
    row->addWidget(keyword, 1, Qt::AlignVCenter);

    row->addWidget(
        theirCell(
            kTheirColumnWidths[0],
            new CellView(PositionCell{ObservationStatus::measured(found.theirRank), depth}.drawn()),
            line),
        0, Qt::AlignVCenter);
    // An empty yourRank becomes a not-ranked status that carries the store's search depth instead
    // of a number. Their rank needs no such case, since it is passed on as measured for each row.
    const auto yours = found.yourRank ? ObservationStatus::measured(*found.yourRank)
                                      : ObservationStatus::notRanked(depth);
    row->addWidget(
        theirCell(kTheirColumnWidths[1], new CellView(PositionCell{yours, depth}.drawn()), line), 0,
        Qt::AlignVCenter);
    row->addWidget(theirCell(kTheirColumnWidths[2],
                             new PopularityShown(found.popularity, found.term, store, true), line),
                   0, Qt::AlignVCenter);
    // Unknown competition gets a dash with a tooltip that says so, which keeps it apart from a low
    // value.
    QWidget* difficulty = nullptr;
    if (found.competition) {
        difficulty = new CellView(DifficultyCell{*found.competition}.drawn());
    } else {
        difficulty = theirText(QStringLiteral("—"), Palette::graphite, Typeface::system(13), line);
        difficulty->setToolTip(plainToolTip(toQString(Strings::Keywords::difficultyUnknown())));
    }
    row->addWidget(theirCell(kTheirColumnWidths[3], difficulty, line), 0, Qt::AlignVCenter);
    row->addWidget(trackCell(found, line), 0, Qt::AlignVCenter);
    return line;
}

// The states are tested in order: a tracked row gets a mark and no button, an id in tracking() a
// disabled button that reads as adding, and the rest a button to press. So a tracked row shows the
// mark even if its id is still in tracking().
QWidget* TheirKeywordsPanel::trackCell(const TheirKeywords::Row& found, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    cell->setFixedWidth(kTheirTrackWidth);
    auto* row = BareLayout::row(cell, 0);
    // The stretch comes first here, which pushes the mark or button to the trailing edge, unlike
    // in theirCell().
    row->addStretch(1);
    if (found.tracked) {
        row->addWidget(theirDoneMark(toQString(Strings::Ideas::tracked()), 12, cell), 0,
                       Qt::AlignVCenter);
        cell->setToolTip(plainToolTip(toQString(Strings::Ideas::alreadyInDaily())));
        return cell;
    }
    const bool busy = m_model.tracking().contains(found.id());
    const QString title = toQString(Strings::Ideas::track());
    const QString adding = toQString(Strings::Work::adding());
    auto* track = new OutlineButton(busy ? adding : title, true, cell);
    track->setLabel(new WorkLabel(title, Ph::plus, busy, adding));
    track->setEnabled(!busy);
    setWorking(*track, busy);
    // The row is captured as a copy: the click comes after this call has returned, when the result
    // that held the row may have been replaced.
    connect(track, &QAbstractButton::clicked, this, [this, found] {
        if (m_owner != nullptr) static_cast<void>(m_model.track(found, *m_owner));
    });
    row->addWidget(track, 0, Qt::AlignVCenter);
    cell->setToolTip(plainToolTip(toQString(Strings::Ideas::addsToDaily(found.term))));
    return cell;
}

} // namespace tallisk
