/*
 * Shows a catalogue model as a dialog with a filter, scrolling lists and a footer. Each press or
 * typed letter changes the model first and then calls refresh, which builds the lists, the outcome
 * line and the main button's label anew from the model, so the widgets hold no selection of their
 * own. A commit marks the model as working, waits for the caller's answer in a coroutine, and then
 * either closes the dialog or refreshes it with the answer. List heads are moved by hand to follow
 * the scroll position.
 */
#include "CatalogueSheet/CatalogueSheet.h"

#include "AppsViews/AppsViews.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Motion/HoverWash.h"
#include "PanelRows/BaselineRow.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/FieldFrame.h"
#include "Theme/FocusInView.h"
#include "Theme/WrappedText.h"
#include "Glyphs/PhIcon.h"
#include "Icons/AppIconView.h"
#include "Seals/MeasuringRing.h"
#include "Strings/Catalogue.h"
#include "Strings/TextHelpers.h"
#include "Strings/Work.h"
#include "Theme/PageTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/OutcomeLine.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPainterPath>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace tallisk {

namespace {

using AppsViews::text;

constexpr QSize kCatalogueSheetSize{660, 640};

// A band on the sheet's paper.
class PaperBand final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
    }
};

// One app's row: pressing anywhere on it ticks or unticks the app.
class CatalogueRow final : public QWidget {
public:
    CatalogueRow(std::function<void()> toggle, bool present, QWidget* parent)
        : QWidget(parent), m_toggle(std::move(toggle)), m_present(present)
    {
        if (!present) setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release must fall inside the row, so a press dragged off it changes nothing. The
        // toggle leads to a refresh that discards this very row, so nothing may use the row's
        // members after the call.
        if (event->button() == Qt::LeftButton && !m_present && rect().contains(event->pos()))
            m_toggle();
    }

private:
    std::function<void()> m_toggle;
    bool m_present;
};

} // namespace

// Builds the parts that last as long as the dialog: head, filter field, scroll area and footer.
// What depends on the model's state is left to refresh, which is called last because it uses the
// filter field, both inner columns and the main button.
CatalogueSheet::CatalogueSheet(std::shared_ptr<CatalogueModel> model, Commit onCommit,
                               const IconSource* icons, QWidget* parent)
    : QDialog(parent), m_model(std::move(model)), m_commit(std::move(onCommit)), m_icons(icons)
{
    setWindowTitle(toQString(Strings::Catalogue::title()));
    setFixedSize(kCatalogueSheetSize);
    auto* column = AppsViews::column(this, 0);

    auto* head = new QWidget(this);
    auto* headColumn = AppsViews::column(head, 8);
    headColumn->setContentsMargins(16, 16, 16, 16);
    auto* title = new ToneLabel(toQString(Strings::Catalogue::title()), Palette::ink, head);
    title->setFont(pageTitleFont(22));
    headColumn->addWidget(title);
    headColumn->addWidget(text(toQString(m_model->keepsForLater() ? Strings::Catalogue::othersNote()
                                                                  : Strings::Catalogue::openHelp()),
                               Palette::graphite, Typeface::system(12.5), head, true));
    auto* filterBox = new FieldFrame(Palette::surface, 8, head);
    filterBox->setFixedHeight(30);
    auto* filterRow = AppsViews::row(filterBox, 6);
    filterRow->setContentsMargins(10, 0, 10, 0);
    auto* glass = new PhIcon(Ph::magnifyingGlass, 14, PhWeight::regular, filterBox);
    glass->setTone(Palette::graphite);
    filterRow->addWidget(glass);
    m_filter = new QLineEdit(filterBox);
    m_filter->setFrame(false);
    QPalette clearBase;
    clearBase.setColor(QPalette::Base, Qt::transparent);
    // With a transparent base the field shows the surface of the frame around it instead of
    // painting its own.
    m_filter->setPalette(clearBase);
    m_filter->setPlaceholderText(toQString(Strings::Catalogue::filter()));
    m_filter->setFont(Typeface::system(13));
    // The field lies outside the content that refresh rebuilds, so typing goes on undisturbed
    // while the lists change with every letter.
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& typed) {
        m_model->filter = typed.toStdString();
        refresh();
    });
    filterRow->addWidget(m_filter, 1);
    headColumn->addSpacing(8);
    headColumn->addWidget(filterBox);
    column->addWidget(head);
    column->addWidget(AppsViews::divider(this));

    auto* scroll = new QScrollArea(this);
    FocusInView::follow(*scroll);
    m_scroll = scroll;
    // Each scroll step moves the list heads again, since the layout alone would let them scroll
    // away.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { pinHeaders(); });
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* area = new QWidget;
    // The cast is unchecked and relies on the column helper returning a vertical box layout, which
    // insertWidget in refresh needs.
    m_contentColumn = static_cast<QVBoxLayout*>(AppsViews::column(area, 0));
    // This stretch stays last, because refresh inserts the content before it at index 0. It takes
    // the spare height, so short lists stay at the top.
    m_contentColumn->addStretch(1);
    scroll->setWidget(area);
    // The lists lie on the sheet's paper, as their pinned heads do.
    area->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    column->addWidget(AppsViews::divider(this));

    auto* footer = new QWidget(this);
    auto* footerRow = AppsViews::row(footer, 12);
    footerRow->setContentsMargins(16, 16, 16, 16);
    auto* outcome = new QWidget(footer);
    m_footerOutcome = static_cast<QVBoxLayout*>(AppsViews::column(outcome, 0));
    footerRow->addWidget(outcome, 1);
    auto* cancel = new OutlineButton(toQString(Strings::Catalogue::cancel()), false, footer);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    footerRow->addWidget(cancel);
    // The button is made without words, as refresh gives it a label with the current count.
    m_main = new InkButton(QString(), true, footer);
    connect(m_main, &QAbstractButton::clicked, this, [this] { commit(); });
    footerRow->addWidget(m_main);
    column->addWidget(footer);
    refresh();
}

// Both keys are used up here even when the button is disabled. Passed on, they would reach
// QDialog's own handling, which presses the dialog's default button.
void CatalogueSheet::keyPressEvent(QKeyEvent* event)
{
    // Return is the main button's, as long as it may be pressed; Escape cancels (the dialog's).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_main->isEnabled()) commit();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CatalogueSheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

// Brings every changing part in line with the model. It must run after any change to the model,
// since the model does not tell the dialog of changes itself.
void CatalogueSheet::refresh()
{
    // There is no content on the first call. Later the old content leaves the layout before it is
    // discarded, and as the call often comes from a button or row inside it, it goes through
    // discard rather than a plain delete.
    if (m_content) m_contentColumn->removeWidget(m_content);
    AppsViews::discard(m_content);
    // Emptied before the content is built, because listView adds each new list's pair of buttons.
    // Otherwise listButtons would still hand out the discarded ones.
    m_ticks.clear();
    m_content = content();
    m_contentColumn->insertWidget(0, m_content);
    // Once the new lists are laid out, their heads go where the scroll position wants them.
    QTimer::singleShot(0, this, [this] { pinHeaders(); });
    // There is something to filter only once a read has brought apps.
    m_filter->setEnabled(m_model->state == CatalogueModel::State::read);

    if (m_outcome) m_footerOutcome->removeWidget(m_outcome);
    AppsViews::discard(m_outcome);
    // A new line is made only when the model has an outcome. Without this reset the next refresh
    // would take a discarded widget for the current one.
    m_outcome = nullptr;
    if (const auto& outcome = m_model->outcome) {
        m_outcome = new OutcomeLine(toQString(outcome->message), outcome->succeeded,
                                    m_footerOutcome->parentWidget());
        m_footerOutcome->addWidget(m_outcome);
    }
    // The count comes from chosenApps, so it includes ticked apps that the filter hides and leaves
    // out those already here. It is the same set that a commit hands over.
    const auto count = static_cast<std::int64_t>(m_model->chosenApps().size());
    const auto title =
        m_model->keepsForLater() ? Strings::Catalogue::keep(count) : Strings::Catalogue::add(count);
    m_mainLabel = new WorkLabel(toQString(title), std::nullopt, m_model->working,
                                toQString(Strings::Work::adding()));
    m_main->setLabel(m_mainLabel);
    setWorking(*m_main, m_model->working);
    m_main->setEnabled(count > 0 && !m_model->working);
}

// Builds the widget for the model's state: a waiting line, a note that nothing was found, or one
// view per list. It has no parent yet and gets one when refresh inserts it into the column.
QWidget* CatalogueSheet::content()
{
    auto* content = new QWidget;
    auto* column = AppsViews::column(content, 0);
    switch (m_model->state) {
    case CatalogueModel::State::reading: {
        auto* line = new QWidget(content);
        auto* row = AppsViews::row(line, 10);
        row->setContentsMargins(16, 16, 16, 16);
        auto* ring = new MeasuringRing(Palette::graphite, line);
        ring->setFixedSize(16, 16);
        row->addWidget(ring);
        row->addWidget(text(toQString(Strings::Catalogue::reading()), Palette::graphite,
                            Typeface::system(12.5), line));
        row->addStretch(1);
        column->addWidget(line);
        break;
    }
    case CatalogueModel::State::nothing: {
        auto* note = new EmptyNote(Ph::info, toQString(Strings::Catalogue::nothing()), content);
        note->setMargins(QMargins(16, 16, 16, 16));
        column->addWidget(note);
        break;
    }
    case CatalogueModel::State::read:
        // Each list view is a direct child of the content, which is where pinHeaders looks for
        // them.
        for (const auto& list : m_model->lists)
            column->addWidget(listView(list, content));
        break;
    }
    return content;
}

// Builds one list: a head with the store, the two bulk buttons, the source and perhaps a note,
// followed by the rows that pass the filter.
QWidget* CatalogueSheet::listView(const CatalogueList& list, QWidget* parent)
{
    auto* view = new QWidget(parent);
    auto* column = AppsViews::column(view, 0);
    column->setContentsMargins(16, 0, 16, 0);
    // The list's head on paper, so that rows scrolling under it while it is pinned stay hidden.
    auto* header = new PaperBand(view);
    // pinHeaders finds the head by this name, so the two must be changed together.
    header->setObjectName(QStringLiteral("listHeader"));
    auto* headColumn = AppsViews::column(header, 4);
    headColumn->setContentsMargins(0, 16, 0, 8);
    auto* line = new QWidget(header);
    auto* headerRow = AppsViews::row(line, 8);
    auto* store = AppsViews::storeLabel(list.store, 15, Typeface::system(13.5, QFont::DemiBold),
                                        Palette::ink, line);
    headerRow->addWidget(store);
    headerRow->addStretch(1);
    auto* all = new TextLinkButton(toQString(Strings::Catalogue::selectAll()), line);
    auto* none = new TextLinkButton(toQString(Strings::Catalogue::selectNone()), line);
    all->setFont(Typeface::system(11.5));
    none->setFont(Typeface::system(11.5));
    // The list is captured by copy, because the model's own lists can be replaced while the button
    // exists. The filter is read at the time of the press, so only the apps shown then are ticked.
    connect(all, &QAbstractButton::clicked, this, [this, list] {
        m_model->choose(true, list);
        refresh();
    });
    connect(none, &QAbstractButton::clicked, this, [this, list] {
        m_model->choose(false, list);
        refresh();
    });
    m_ticks.emplace_back(all, none);
    headerRow->addWidget(all);
    headerRow->addWidget(none);
    headColumn->addWidget(line);

    // This counts the whole list, so the number in the head does not shrink while a filter is
    // typed.
    const auto count = static_cast<std::int64_t>(list.apps.size());
    // The pointer is null when the list does not come from a developer page, and the head then
    // uses the account wording.
    const auto* page = std::get_if<CatalogueList::DeveloperPage>(&list.source);
    headColumn->addWidget(
        text(toQString(page ? Strings::Catalogue::fromPage(list.store, page->developer, count)
                            : Strings::Catalogue::fromAccount(list.store, count)),
             Palette::graphite, Typeface::system(12), header, true));
    // A complete Google Play page needs no note. A complete page of another store gets one in
    // graphite, and an incomplete page of any store gets one in amber. Lists from an account never
    // get one.
    if (page && !(page->complete && list.store == Store::googlePlay)) {
        auto* note = new BaselineRow(6, header);
        const Tone tone = page->complete ? Palette::graphite : Palette::amberInk;
        auto* info = new PhIcon(Ph::info, 13, PhWeight::regular);
        info->setTone(tone);
        note->addGlyph(info, 13, 3);
        note->addText(new WrappedText(toQString(Strings::Catalogue::partial(list.store)),
                                      Typeface::system(11.5), tone),
                      true);
        note->setObjectName(QStringLiteral("pageLimit"));
        headColumn->addWidget(note);
    }
    column->addWidget(header);
    for (const auto& app : m_model->shown(list))
        column->addWidget(row(app, view));
    return view;
}

void CatalogueSheet::pinHeaders()
{
    // The delayed call from refresh and the scroll bar's signal both end here, so the parts are
    // checked before use.
    if (!m_scroll || !m_content) return;
    const int top = m_scroll->verticalScrollBar()->value();
    for (auto* section : m_content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* header =
            section->findChild<QWidget*>(QStringLiteral("listHeader"), Qt::FindDirectChildrenOnly);
        // The waiting line and the empty note have no such head and are passed over.
        if (!header) continue;
        // The head keeps to the top of the view while its list passes under it, and leaves with
        // the list's end.
        const int sectionTop = section->mapTo(m_scroll->widget(), QPoint(0, 0)).y();
        const int room = section->height() - header->height();
        // Take a section at 300, 500 high, with a head of 80, so a room of 420. Scrolled to 100
        // the difference is -200 and the head stays at 0. At 350 it moves down by 50, and at 900
        // it stops at 420, the list's end. The inner max keeps the upper bound from falling below
        // 0, which std::clamp requires.
        const int offset = std::clamp(top - sectionTop, 0, std::max(0, room));
        // The head is moved without the layout knowing, so a new layout pass puts it back at the
        // section's top until this runs again.
        header->move(header->x(), offset);
        // The rows are later siblings and would otherwise be painted over the head.
        header->raise();
    }
}

QWidget* CatalogueSheet::row(const CatalogueApp& app, QWidget* parent)
{
    const auto id = app.id();
    const bool present = m_model->here().contains(id);
    // Apps already here show as ticked without being in the chosen set.
    const bool ticked = present || m_model->chosen.contains(id);
    auto* row = new CatalogueRow(
        [this, app] {
            m_model->toggle(app);
            refresh();
        },
        present, parent);
    auto* line = AppsViews::row(row, 12);
    line->setContentsMargins(0, 6, 0, 6);
    if (present) {
        // An app already here is shown faded and cannot be pressed.
        auto* faded = new QGraphicsOpacityEffect(row);
        faded->setOpacity(0.65);
        row->setGraphicsEffect(faded);
        // A disabled widget gets no mouse events, and the row's own check on present apps holds as
        // well.
        row->setEnabled(false);
    } else {
        HoverWash::apply(*row, 6);
    }
    auto* tick = new PhIcon(ticked ? Ph::checkSquare : Ph::square, 17,
                            ticked ? PhWeight::fill : PhWeight::regular, row);
    tick->setTone(ticked && !present ? Palette::ink : Palette::graphite);
    if (present) tick->setOpacity(0.5);
    line->addWidget(tick);
    line->addWidget(new AppIconView(m_icons, app.store, app.storeID, toQString(app.name), 28,
                                    std::nullopt, row));
    auto* names = new QWidget(row);
    auto* nameColumn = AppsViews::column(names, 1);
    auto* nameLine = new QWidget(names);
    auto* nameRow = AppsViews::row(nameLine, 8);
    nameRow->addWidget(
        text(toQString(app.name), Palette::ink, Typeface::system(13, QFont::DemiBold), nameLine));
    if (app.unreleased) nameRow->addWidget(new NotOutBadge(nameLine));
    nameRow->addStretch(1);
    nameColumn->addWidget(nameLine);
    nameColumn->addWidget(
        text(toQString(std::string(Strings::device(app.store)) + " · " + app.storeID),
             Palette::graphite, Typeface::system(11.5), names));
    line->addWidget(names, 1);
    if (present) {
        line->addWidget(text(toQString(Strings::Catalogue::tracked()), Palette::graphite,
                             Typeface::system(11.5, QFont::Medium), row));
    }
    return row;
}

void CatalogueSheet::commit()
{
    // This check is needed besides the disabled button, because commit is public and can be called
    // at any time. It keeps a second commit from starting while one runs.
    if (m_model->working || m_model->chosenApps().empty()) return;
    // Set before the refresh, so that the label shows the work and the button is disabled before
    // the caller's work begins.
    m_model->working = true;
    refresh();
    // The task is dropped on purpose. A QCoro task starts at once and its coroutine runs on to its
    // end without the task object.
    static_cast<void>(runCommit(m_model->chosenApps()));
}

// Waits for the caller's answer and applies it. The apps are taken by value, so they live in the
// coroutine and not in the sheet.
QCoro::Task<> CatalogueSheet::runCommit(std::vector<CatalogueApp> apps)
{
    const QPointer<CatalogueSheet> guard(this);
    // The sheet may be destroyed during the wait. This second owner keeps the model alive, so its
    // working mark can be cleared even then.
    const auto model = m_model;
    const auto outcome = co_await m_commit(std::move(apps));
    model->working = false;
    if (outcome) model->outcome = *outcome;
    // The guard turns null once the sheet is destroyed. From here on the code uses the sheet
    // itself, so it has to stop first.
    if (!guard) co_return;
    // No answer means the work is done.
    if (!outcome) {
        accept();
        co_return;
    }
    // Shows the answer in the footer and enables the button again if any app is still ticked.
    refresh();
}

} // namespace tallisk
