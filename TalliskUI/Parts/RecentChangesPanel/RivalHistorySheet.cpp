/*
 * Stacks the history sheet's header, reading line and day blocks, and wraps the sheet in a dialog
 * that reports its closing. timeline() takes its order from days() and fills the blocks from
 * m_changes; whether m_reading is set picks the wording of the line above and of an empty
 * timeline. The Done button, which Return clicks too, calls the callback given to the sheet; in
 * the dialog that accepts and hides it, and hideEvent() runs `closed`. Escape reaches the same
 * hide through QDialog.
 */
#include "RecentChangesPanel/RivalHistorySheet.h"

#include "PanelRows/EmptyNote.h"
#include "Theme/FocusInView.h"
#include "Theme/Hairline.h"
#include "PanelRows/PanelTitle.h"
#include "Controls/InkButton.h"
#include "Icons/AppIconView.h"
#include "Instruments/Eyebrow.h"
#include "RecentChangesPanel/ElidedLine.h"
#include "RecentChangesPanel/RivalChangeRow.h"
#include "Strings/Guide.h"
#include "Strings/RivalChanges.h"
#include "Strings/TextHelpers.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tallisk {

RivalHistorySheet::RivalHistorySheet(TrackedApp app, std::vector<RivalChange> changes,
                                     std::optional<ListingReading> reading,
                                     std::function<void()> close, bool scrolls,
                                     const IconSource* icons, QWidget* parent)
    : QWidget(parent), m_app(std::move(app)), m_changes(std::move(changes)),
      m_reading(std::move(reading)), m_icons(icons)
{
    setFixedSize(kWidth, kHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    // Read from the member: the constructor's `app` has been moved from by now.
    const QString name = toQString(m_app.displayName());
    header->addWidget(
        new AppIconView(m_icons, m_app.store, m_app.storeID, name, 44, std::nullopt, this), 0,
        Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(makeEyebrow(Strings::RivalChanges::historyEyebrow(m_app.store), this));
    titles->addWidget(new ElidedLine(name, Palette::ink, pageTitleFont(22), this));
    header->addLayout(titles, 1);
    header->addSpacing(12);
    auto* done = new InkButton(toQString(Strings::Guide::done()), true, this);
    // `close` may be empty; the button then does nothing.
    connect(done, &QAbstractButton::clicked, this, [close = std::move(close)] {
        if (close) close();
    });
    m_done = done;
    header->addWidget(done, 0, Qt::AlignVCenter);
    column->addLayout(header);

    auto* line = new ToneLabel(
        toQString(m_reading ? Strings::RivalChanges::reading(m_reading->since, m_reading->countries)
                            : std::string(Strings::RivalChanges::notReadYet())),
        Palette::graphite, this);
    line->setFont(Typeface::system(12.5));
    line->setWordWrap(true);
    column->addWidget(line);

    if (scrolls) {
        auto* scroll = new QScrollArea(this);
        FocusInView::follow(*scroll);
        scroll->setFrameShape(QFrame::NoFrame);
        // The content takes the viewport's width, so long values wrap and no sideways scrolling is
        // needed.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        auto* inside = new QWidget;
        auto* insideColumn = new QVBoxLayout(inside);
        // Room for the panel's shadow, which falls outside it.
        insideColumn->setContentsMargins(0, 0, 0, 4);
        insideColumn->addWidget(timeline(inside));
        insideColumn->addStretch(1);
        // The layout has to be in place before setWidget(), which also takes ownership of
        // `inside`, created without a parent.
        scroll->setWidget(inside);
        column->addWidget(scroll, 1);
    } else {
        column->addWidget(timeline(this), 0, Qt::AlignTop);
        column->addStretch(1);
    }
}

std::vector<Day> RivalHistorySheet::days(const std::vector<RivalChange>& changes)
{
    std::vector<Day> days;
    for (const auto& change : changes)
        days.push_back(change.day);
    // unique() drops only equal neighbours, so the sort must come first: the days 3, 5, 3 become
    // 5, 3, 3 and then 5, 3. The input may be in any order.
    std::sort(days.begin(), days.end(), [](const Day& a, const Day& b) { return b < a; });
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

QWidget* RivalHistorySheet::timeline(QWidget* parent)
{
    auto* panel = new Panel(20, parent);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    panel->setContent(body);
    // Without changes a note takes the place of the day blocks; it is given the start of the
    // reading when there is one.
    if (m_changes.empty()) {
        const QString note =
            toQString(m_reading ? Strings::RivalChanges::nothingSince(m_reading->since)
                                : std::string(Strings::RivalChanges::nothingYet()));
        column->addWidget(new EmptyNote(Ph::clockCounterClockwise, note, body));
        return panel;
    }
    bool first = true;
    for (const Day& day : days(m_changes)) {
        auto* block = new QWidget(body);
        auto* blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 0, 0, 8);
        blockColumn->setSpacing(4);
        // The rule divides a block from the one above, so the first has none.
        if (!first) {
            blockColumn->addWidget(new Hairline(block));
            blockColumn->addSpacing(12);
        }
        blockColumn->addWidget(makeEyebrow(Strings::longDay(day), block));
        // Goes through all changes for each day, so those of one day keep their order in m_changes
        // and need not stand together there.
        for (const auto& change : m_changes) {
            if (change.day == day)
                blockColumn->addWidget(new RivalChangeRow(change, false, m_icons, block));
        }
        column->addWidget(block);
        first = false;
    }
    return panel;
}

void RivalHistorySheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

RivalHistoryDialog::RivalHistoryDialog(TrackedApp app, std::vector<RivalChange> changes,
                                       std::optional<ListingReading> reading,
                                       std::function<void()> closed, const IconSource* icons,
                                       QWidget* parent)
    : QDialog(parent), m_closed(std::move(closed))
{
    setWindowModality(Qt::WindowModal);
    // Has to come before `app` is moved into the sheet below.
    setWindowTitle(toQString(app.displayName()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_sheet = new RivalHistorySheet(
        std::move(app), std::move(changes), std::move(reading), [this] { accept(); }, true, icons,
        this);
    column->addWidget(m_sheet);
    // Matches the sheet's own fixed size, as the layout adds no margins around it.
    setFixedSize(RivalHistorySheet::kWidth, RivalHistorySheet::kHeight);
}

void RivalHistoryDialog::keyPressEvent(QKeyEvent* event)
{
    // Done is the sheet's default action.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_sheet->doneButton().click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RivalHistoryDialog::hideEvent(QHideEvent* event)
{
    // Emptying m_closed before the call makes it run once, even if the dialog is hidden again
    // later or the callback itself hides it. The dialog must outlive the call, since
    // QDialog::hideEvent() follows.
    if (auto closed = std::exchange(m_closed, nullptr)) closed();
    QDialog::hideEvent(event);
}

} // namespace tallisk
