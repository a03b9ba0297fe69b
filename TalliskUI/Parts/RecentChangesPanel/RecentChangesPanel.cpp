/*
 * Lists recent changes in the followed apps, with a grid of chips below that leads to each app's
 * history. Everything visible hangs from m_body, which a toggle discards and builds again from the
 * same m_changes and the two stored switches. A click on a row or chip goes through open, which
 * takes the timeline from m_changes or waits for the history reader, and then present shows the
 * sheet. m_opening marks a pending reading and m_sheet a sheet on show; together they hold the
 * panel to one at a time.
 */
#include "RecentChangesPanel/RecentChangesPanel.h"

#include "PanelRows/EmptyNote.h"
#include "Theme/Hairline.h"
#include "PanelRows/PanelTitle.h"
#include "Layouts/BareLayout.h"
#include "Glyphs/PhIcon.h"
#include "Icons/AppIconView.h"
#include "Instruments/Eyebrow.h"
#include "RecentChangesPanel/ElidedLine.h"
#include "RecentChangesPanel/RivalChangeRow.h"
#include "RecentChangesPanel/RivalHistorySheet.h"
#include "RecentChangesPanel/SettleIn.h"
#include "Rows/OpenRow.h"
#include "Strings/Lists.h"
#include "Strings/RivalChanges.h"
#include "Controls/TextLinkButton.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace tallisk {

namespace {

constexpr int kChangesToggleMilliseconds = 250;

// Takes the list by value and trims that copy: 12 items with a count of 5 give the first 5, or all
// 12 when showsAll is set. A shorter list comes back whole. resize needs T to be default
// constructible even though it only shrinks here.
template <typename T>
std::vector<T> firstOfList(std::vector<T> all, std::size_t count, bool showsAll)
{
    if (!showsAll && all.size() > count) all.resize(count);
    return all;
}

// Two apps are one when their row ids are, as RivalChanges::timeline counts them.
bool sameRival(const TrackedApp& a, const TrackedApp& b)
{
    return a.id == b.id;
}

} // namespace

HistoryChip::HistoryChip(const TrackedApp& app, std::int64_t count, const IconSource* icons,
                         QWidget* parent)
    : ButtonBase(parent), m_app(app)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QString name = toQString(app.displayName());
    setToolTip(plainToolTip(toQString(Strings::RivalChanges::openHelp(app.displayName()))));
    setAccessibleName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 7, 10, 7);
    row->setSpacing(8);
    auto* icon = new AppIconView(icons, app.store, app.storeID, name, 24, std::nullopt, this);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    lines->addWidget(
        new ElidedLine(name, Palette::ink, Typeface::system(12.5, QFont::DemiBold), this));
    lines->addWidget(new ElidedLine(toQString(Strings::RivalChanges::count(count)),
                                    Palette::graphite, Typeface::system(11), this));
    // The stretch gives the two lines all spare width, and they are what shortens in a narrow chip
    // while icon and caret keep their size.
    row->addLayout(lines, 1);
    row->addSpacing(4);
    m_caret = new PhIcon(Ph::caretRight, 11, PhWeight::bold, this);
    m_caret->setTone(Palette::graphite);
    row->addWidget(m_caret, 0, Qt::AlignVCenter);
    // Clicks and hover have to reach the chip itself, not the widgets lying on it. This runs after
    // the last child is made, because findChildren sees only those that exist by then.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    refreshPointing();
}

QSize HistoryChip::sizeHint() const
{
    return layout()->sizeHint();
}

void HistoryChip::paintEvent(QPaintEvent*)
{
    const double hover = hoverLevel();
    // The caret goes from 0.55 at a hover level of 0 to full at 1; halfway it is at 0.775.
    m_caret->setOpacity(0.55 + 0.45 * hover);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(frame, 9, 9);
    QColor wash = resolve(Palette::ink, *this);
    wash.setAlphaF(static_cast<float>(0.04 * hover));
    painter.fillPath(path, wash);
    const QColor rule = resolve(Palette::rule, *this);
    QColor ink = resolve(Palette::ink, *this);
    // This alpha serves only as the weight of the mix below; the border itself is opaque. With a
    // rule red of 0.9 and an ink red of 0.1, full hover gives 0.9 - 0.8 × 0.4 = 0.58.
    ink.setAlphaF(0.4f);
    // The border eases from the rule colour to ink at 40 % with the hover.
    const QColor border = QColor::fromRgbF(
        static_cast<float>(rule.redF() + (ink.redF() - rule.redF()) * ink.alphaF() * hover),
        static_cast<float>(rule.greenF() + (ink.greenF() - rule.greenF()) * ink.alphaF() * hover),
        static_cast<float>(rule.blueF() + (ink.blueF() - rule.blueF()) * ink.alphaF() * hover));
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
}

RecentChangesPanel::RecentChangesPanel(RivalChanges changes, Preferences* preferences,
                                       HistoryReader readHistory, const IconSource* icons,
                                       QWidget* parent)
    : QWidget(parent), m_changes(std::move(changes)), m_showsAll(preferences, kShowsAllKey),
      m_historiesShowAll(preferences, kHistoriesShowAllKey), m_readHistory(std::move(readHistory)),
      m_icons(icons)
{
    // Installs the panel's own layout, to which build adds each new body, so it has to come before
    // build.
    BareLayout::column(this, 0);
    build();
}

// Without an open sheet the pointer is null and the delete does nothing.
RecentChangesPanel::~RecentChangesPanel()
{
    // The sheet belongs to the window, not to the panel's tree: it goes with the panel.
    delete m_sheet.data();
}

std::vector<RivalChange> RecentChangesPanel::rows() const
{
    return firstOfList(m_changes.recent(), kShownRows, m_showsAll.on());
}

std::vector<TrackedApp> RecentChangesPanel::apps() const
{
    return firstOfList(m_changes.followed, kShownApps, m_historiesShowAll.on());
}

void RecentChangesPanel::setShowsAll(bool on)
{
    // Stored before the rebuild, which reads the switch to choose the rows and the toggle's label.
    m_showsAll.set(on);
    rebuildSoon();
}

void RecentChangesPanel::setHistoriesShowAll(bool on)
{
    m_historiesShowAll.set(on);
    rebuildSoon();
}

void RecentChangesPanel::rebuildSoon()
{
    // The toggle that asked is part of what is rebuilt: it goes once its click is over.
    if (m_body != nullptr) {
        // deleteLater waits for the event loop, so without hiding it the old body would take up
        // room beside the new one until then.
        m_body->hide();
        m_body->deleteLater();
        m_body = nullptr;
    }
    build();
    if (m_body != nullptr) settleIn(*m_body, kChangesToggleMilliseconds);
}

void RecentChangesPanel::build()
{
    namespace Texts = Strings::RivalChanges;
    m_body = new QWidget(this);
    layout()->addWidget(m_body);
    auto* column = BareLayout::column(m_body, 0);
    const auto recent = m_changes.recent();
    const auto followed = static_cast<std::int64_t>(m_changes.followed.size());

    std::optional<PanelToggle> toggle;
    // Tested against the full list, not the trimmed one from rows(). With exactly kShownRows
    // changes nothing is hidden, so there is no toggle.
    if (recent.size() > kShownRows) {
        // The handler can keep this value because setShowsAll rebuilds the panel, and the toggle
        // with it, whenever the switch changes.
        const bool on = m_showsAll.on();
        toggle = PanelToggle{
            toQString(on ? std::string(Strings::Lists::showLess())
                         : Strings::Lists::showAll(static_cast<std::int64_t>(recent.size()))),
            std::nullopt, [this, on] { setShowsAll(!on); }};
    }
    column->addWidget(new PanelTitle(toQString(Texts::title()),
                                     followed > 0 ? std::optional(toQString(Texts::span(followed)))
                                                  : std::nullopt,
                                     false, toggle, std::nullopt, m_body));

    // With no app followed there is nothing to list or to open, so the panel ends at the note.
    if (followed == 0) {
        column->addWidget(new EmptyNote(Ph::binoculars, toQString(Texts::noneFollowed()), m_body));
        return;
    }
    // No return here: the followed apps still get their chips, since their older history can be
    // opened.
    if (recent.empty()) {
        column->addWidget(
            new EmptyNote(Ph::checkCircle, toQString(Texts::quiet(followed)), m_body));
    }
    // The rows' wash reaches 12 points past the panel's text on either side.
    auto* list = new QWidget(m_body);
    auto* rows = BareLayout::column(list, 0);
    rows->setContentsMargins(-OpenRow::kHorizontalPadding, 0, -OpenRow::kHorizontalPadding, 0);
    bool first = true;
    // `this->` is needed because the local layout `rows` hides the method.
    for (const auto& change : this->rows()) {
        // A rule goes before each row but the first, so 4 rows have 3 rules. Its wrapper gives
        // back the padding that the negative margins took, which lines the rule up with the text.
        if (!first) {
            auto* rule = new Hairline(list);
            auto* ruled = new QWidget(list);
            auto* inset = BareLayout::column(ruled, 0);
            inset->setContentsMargins(OpenRow::kHorizontalPadding, 0, OpenRow::kHorizontalPadding,
                                      0);
            inset->addWidget(rule);
            rows->addWidget(ruled);
        }
        first = false;
        auto* button = new OpenRow(true, list);
        button->setContent(new RivalChangeRow(change, true, m_icons));
        button->setToolTip(plainToolTip(toQString(Texts::openHelp(change.app.displayName()))));
        // The app is copied into the handler, since the list being looped over ends with the loop.
        connect(button, &QAbstractButton::clicked, this, [this, app = change.app] { open(app); });
        rows->addWidget(button);
    }
    column->addWidget(list);
    column->addSpacing(16);
    column->addWidget(histories(m_body));
}

QWidget* RecentChangesPanel::histories(QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* column = BareLayout::column(block, 8);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(makeEyebrow(Strings::RivalChanges::byApp(), block), 0, Qt::AlignBottom);
    heading->addStretch(1);
    if (m_changes.followed.size() > kShownApps) {
        const bool on = m_historiesShowAll.on();
        auto* link = new TextLinkButton(
            toQString(
                on ? std::string(Strings::Lists::showLess())
                   : Strings::Lists::showAll(static_cast<std::int64_t>(m_changes.followed.size()))),
            block);
        link->setFont(Typeface::system(11.5));
        connect(link, &QAbstractButton::clicked, this, [this, on] { setHistoriesShowAll(!on); });
        heading->addWidget(link, 0, Qt::AlignBottom);
    }
    column->addLayout(heading);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    const auto shown = apps();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto* chip = new HistoryChip(shown[i], m_changes.recentCount(shown[i]), m_icons, block);
        connect(chip, &QAbstractButton::clicked, this, [this, app = shown[i]] { open(app); });
        grid->addWidget(chip, static_cast<int>(i) / kChipsPerLine,
                        static_cast<int>(i) % kChipsPerLine);
    }
    // Columns without a chip get their share too, so the chips of a short line are no wider than
    // the others.
    for (int c = 0; c < kChipsPerLine; ++c)
        grid->setColumnStretch(c, 1);
    column->addLayout(grid);
    return block;
}

void RecentChangesPanel::open(const TrackedApp& app)
{
    // Further clicks are dropped, not queued, while a sheet is on show or a reading is pending.
    if (m_sheet || m_opening) return;
    if (!m_readHistory) {
        present(app, m_changes.timeline(app));
        return;
    }
    // Set before the reader is called, so an answer that arrives within the call itself still
    // finds its app here.
    m_opening = app;
    const QPointer<RecentChangesPanel> guard(this);
    // The reader has to call back even when it fails, passing none, because its answer is what
    // clears m_opening and lets the next click through.
    m_readHistory(app, [guard, app](std::optional<std::vector<RivalChange>> timeline) {
        // The answer may come after the panel is gone, hence the guard, and it counts only for the
        // app still awaited.
        if (!guard || !guard->m_opening || !sameRival(*guard->m_opening, app)) return;
        guard->m_opening.reset();
        // None from the reader falls back on the changes the panel already holds.
        guard->present(app, timeline ? std::move(*timeline) : guard->m_changes.timeline(app));
    });
}

// None while a reading is still pending; an app counts as opened once its sheet exists.
std::optional<TrackedApp> RecentChangesPanel::opened() const
{
    if (m_sheet) return m_sheet->sheet().app();
    return std::nullopt;
}

void RecentChangesPanel::present(const TrackedApp& app, std::vector<RivalChange> timeline)
{
    // Stays none for an app without an id or without an entry in the readings.
    std::optional<ListingReading> reading;
    if (app.id) {
        if (const auto found = m_changes.reading.find(*app.id); found != m_changes.reading.end())
            reading = found->second;
    }
    const QPointer<RecentChangesPanel> guard(this);
    m_sheet = new RivalHistoryDialog(
        app, std::move(timeline), std::move(reading),
        [guard] {
            // The sheet may already be gone when this runs. Deletion is deferred because the call
            // can come from the sheet itself, and the pointer is cleared at once so that open
            // accepts the next click without waiting for it.
            if (!guard || !guard->m_sheet) return;
            guard->m_sheet->deleteLater();
            guard->m_sheet = nullptr;
        },
        m_icons, window());
    m_sheet->open();
}

} // namespace tallisk
