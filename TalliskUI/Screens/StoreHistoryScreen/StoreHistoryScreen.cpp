/*
 * Lays out the traffic page of one app from a StoreHistoryModel. The constructor builds everything
 * in one pass: a header, a panel for the App Store or Google Play if there is traffic, and the
 * archive panel. Each panel opens with a state line whose dot, sentence and guide link all follow
 * from the source's status. Nothing here updates those widgets later, so new data needs a new
 * screen. The button handlers reach the archive controls through the m_archive member when
 * pressed, and the guide sheet is opened only on demand.
 */
#include "StoreHistoryScreen/StoreHistoryScreen.h"
#include "Theme/Discard.h"
#include "Theme/PageColumn.h"

#include "Layouts/BareLayout.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Instruments/Eyebrow.h"
#include "Motion/HoverWash.h"
#include "Motion/Reveal.h"
#include "ConnectionsGuide/ConnectionsGuideView.h"
#include "StoreHistoryScreen/TrafficViews.h"
#include "Strings/Guide.h"
#include "Strings/Nav.h"
#include "Strings/StoreHistory.h"
#include "Strings/Work.h"
#include "Theme/PageTitle.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/OutcomeLine.h"
#include "Working/Spinner.h"
#include "Theme/PageScroll.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tallisk {

namespace {

constexpr int kLeadWidth = 760;

// The state dot: 6 points across, in the state's colour.
class StateDot final : public QWidget {
public:
    StateDot(Tone tone, QWidget* parent) : QWidget(parent), m_tone(tone) { setFixedSize(6, 6); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The tone is resolved at each paint and against this widget, not stored as a fixed colour
        // in the constructor.
        painter.setBrush(resolve(m_tone, *this));
        painter.drawEllipse(QRectF(rect()));
    }

private:
    Tone m_tone;
};

// The guide that sets a source up, when its state asks the user to connect or grant something;
// the web archive needs nothing of the user.
std::optional<ConnectionGuide::Service> guideFor(const std::optional<HistoryStatus>& status,
                                                 HistorySource source)
{
    if (!status) return std::nullopt;
    switch (status->statusCase) {
    case HistoryStatus::Case::notConnected:
    case HistoryStatus::Case::roleMissing:
    case HistoryStatus::Case::permissionMissing:
        break;
    default:
        return std::nullopt;
    }
    // Only the three cases that need the user get this far: roleMissing on appStoreSearch leads to
    // the App Store Connect guide, while a failed status has already returned without one.
    switch (source) {
    case HistorySource::appStoreSearch:
        return ConnectionGuide::Service::appStoreConnect;
    case HistorySource::playListing:
        return ConnectionGuide::Service::googlePlay;
    case HistorySource::archive:
        break;
    }
    return std::nullopt;
}

ToneLabel* textLabel(const QString& text, Tone tone, double size, QWidget* parent)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(Typeface::system(size));
    label->setWordWrap(true);
    return label;
}

// A panel of the page whose items stand 16 points apart, entering after `delay` seconds.
std::pair<Panel*, QVBoxLayout*> pagePanel(QWidget* parent, double delay)
{
    auto* panel = new Panel(20, parent);
    auto* body = new QWidget;
    auto* column = BareLayout::column(body, 16);
    // The callers fetch this body back through content() and use it as the parent of the items
    // they add to the column.
    panel->setContent(body);
    Reveal::apply(*panel, delay);
    return {panel, column};
}

} // namespace

StoreHistoryScreen::StoreHistoryScreen(StoreHistoryModel model, bool scrolls,
                                       std::optional<ArchiveControls> archive, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)), m_archive(std::move(archive))
{
    auto* column = BareLayout::column(this, 0);
    // page() reads m_model and m_archive, so both must be in place before this call; the arguments
    // have been moved from by now and must not be used here.
    QWidget* content = page();
    placePage(*column, content, scrolls);
}

// The sheet belongs to the window, not to the page: it goes with the page all the same.
StoreHistoryScreen::~StoreHistoryScreen()
{
    delete m_guide;
}

// Amber marks the states that failed or wait for the user, the gain tone marks a ready source, and
// graphite covers work in progress, no captures and no status at all.
Tone StoreHistoryScreen::stateTone(const std::optional<HistoryStatus>& status)
{
    if (!status) return Palette::graphite;
    using Case = HistoryStatus::Case;
    switch (status->statusCase) {
    case Case::ready:
        return Palette::gain;
    case Case::failed:
    case Case::notConnected:
    case Case::roleMissing:
    case Case::permissionMissing:
        return Palette::amber;
    // Named one by one instead of through a default, so a compiler that warns about unhandled enum
    // values points here when a case is added.
    case Case::preparing:
    case Case::reading:
    case Case::noCaptures:
        break;
    }
    return Palette::graphite;
}

// Unread pages come first: with a total of 40 and some left, the detail speaks of 40 pages even if
// a first capture is known. Only without any left does it give the captures and the first date,
// and without a first date there is no detail.
std::optional<std::string> StoreHistoryScreen::archiveDetail(const ArchiveSummary& archive)
{
    if (archive.left() > 0) return Strings::StoreHistory::pagesKept(archive.total.value_or(0));
    if (archive.first) {
        return Strings::StoreHistory::archiveDetail(archive.captures,
                                                    Strings::StoreHistory::date(*archive.first));
    }
    return std::nullopt;
}

// A plain QWidget subclass paints no background of its own, so the paper is filled in here, again
// resolving the tone at each paint.
void StoreHistoryScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

QWidget* StoreHistoryScreen::page()
{
    // The column of the page, at most 1320 points wide and centred in a wider window.
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(32, 32, 32, 48);
    row->setSpacing(0);
    auto* body = new QWidget(page);
    // The 64 is the two side margins of 32, so the body and its margins together come to the
    // page's maximum width.
    body->setMaximumWidth(kPageMaxWidth - 64);
    auto* column = BareLayout::column(body, 24);
    column->addWidget(header(body));
    // An app without traffic, such as a competitor, goes from the header straight to the archive
    // panel.
    if (m_model.traffic) {
        if (const auto* apple = std::get_if<AppStoreTraffic>(&*m_model.traffic)) {
            column->addWidget(appStorePanel(*apple, body));
        } else {
            // Whatever is not AppStoreTraffic must be GooglePlayTraffic, as std::get throws on any
            // other alternative.
            column->addWidget(playPanel(std::get<GooglePlayTraffic>(*m_model.traffic), body));
        }
    }
    column->addWidget(archivePanel(body));
    // The stretch takes up spare height, so the panels stay at the top instead of being pulled
    // apart.
    column->addStretch(1);
    // The body is the only item in the row; beyond its maximum width the layout shares the spare
    // room between both sides, which centres it.
    row->addWidget(body, 1);
    return page;
}

QWidget* StoreHistoryScreen::header(QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* column = BareLayout::column(header, 12);
    const TrackedApp& app = m_model.app;
    auto* eyebrow = makeEyebrow(
        (toQString(displayName(app.store)) + QStringLiteral(" · ") + toQString(app.displayName()))
            .toStdString(),
        header);
    // The delays grow down the page, from 0 here through 0.04 and 0.06 in the header to 0.12 for
    // the store panel and 0.18 for the archive, so the entrances run from top to bottom.
    Reveal::apply(*eyebrow, 0);
    column->addWidget(eyebrow);
    auto* title = new ToneLabel(toQString(Strings::Nav::traffic()), Palette::ink, header);
    title->setFont(pageTitleFont(30));
    Reveal::apply(*title, 0.04);
    column->addWidget(title);
    auto* lead = textLabel(toQString(app.isMine ? Strings::StoreHistory::lead()
                                                : Strings::StoreHistory::competitorLead()),
                           Palette::graphite, 13.5, header);
    lead->setMaximumWidth(kLeadWidth);
    Reveal::apply(*lead, 0.06);
    column->addWidget(lead);
    return header;
}

QWidget* StoreHistoryScreen::appStorePanel(const AppStoreTraffic& traffic, QWidget* parent)
{
    namespace Texts = Strings::StoreHistory;
    const auto [panel, column] = pagePanel(parent, 0.12);
    QWidget* body = panel->content();
    column->addWidget(new PanelTitle(toQString(Texts::appStoreSearch()),
                                     toQString(Texts::appStoreSearchDetail()), body));
    column->addWidget(stateLine(traffic.state, HistorySource::appStoreSearch, body));
    // Without days the panel is only its title and state line, so no empty chart or table appears
    // beside a source that is not connected.
    if (!traffic.days.empty()) {
        std::vector<DailyChart::Point> points;
        // The chart plots impressions alone; page views and first downloads appear only in the
        // month table.
        for (const auto& day : traffic.days)
            points.push_back({day.day, day.impressions});
        column->addWidget(
            new DailyChart(std::move(points), toQString(Texts::searchImpressions()), body));
        std::vector<MonthTable::Row> rows;
        // Values and headings are matched by position: impressions, page views, first downloads. A
        // column added or moved here must change in the heading list below as well.
        for (const auto& month : traffic.months)
            rows.push_back(
                {month.month, {month.impressions, month.pageViews, month.firstDownloads}});
        column->addWidget(
            new MonthTable({std::string(Texts::searchImpressions()),
                            std::string(Texts::pageViews()), std::string(Texts::firstDownloads())},
                           rows, body));
        column->addWidget(
            textLabel(toQString(Texts::noKeywordsFromApple()), Palette::graphite, 12, body));
    }
    return panel;
}

QWidget* StoreHistoryScreen::playPanel(const GooglePlayTraffic& traffic, QWidget* parent)
{
    namespace Texts = Strings::StoreHistory;
    const auto [panel, column] = pagePanel(parent, 0.12);
    QWidget* body = panel->content();
    column->addWidget(new PanelTitle(toQString(Texts::playListing()),
                                     toQString(Texts::playListingDetail()), body));
    column->addWidget(stateLine(traffic.state, HistorySource::playListing, body));
    if (!traffic.days.empty()) {
        std::vector<DailyChart::Point> points;
        // Visitors alone are plotted; acquisitions are left to the month table.
        for (const auto& day : traffic.days)
            points.push_back({day.day, day.visitors});
        column->addWidget(new DailyChart(std::move(points), toQString(Texts::visitors()), body));
        std::vector<MonthTable::Row> rows;
        // As in the App Store panel, the order of the values, visitors and then acquisitions, must
        // match the headings.
        for (const auto& month : traffic.months)
            rows.push_back({month.month, {month.visitors, month.acquisitions}});
        column->addWidget(new MonthTable(
            {std::string(Texts::visitors()), std::string(Texts::acquisitions())}, rows, body));
        column->addSpacing(8);
        column->addWidget(makeEyebrow(Texts::searchTerms(), body));
        // The heading stays in both cases, and a sentence takes the table's place when there are
        // no terms. All of this lies inside the check for days, so terms without any days are not
        // shown.
        if (traffic.terms.empty()) {
            column->addWidget(
                textLabel(toQString(Texts::termsGrouped()), Palette::graphite, 12.5, body));
        } else {
            column->addWidget(new TermTable(traffic.terms, body));
        }
    }
    return panel;
}

QWidget* StoreHistoryScreen::archivePanel(QWidget* parent)
{
    namespace Texts = Strings::StoreHistory;
    const ArchiveSummary& archive = m_model.archive;
    const auto [panel, column] = pagePanel(parent, 0.18);
    QWidget* body = panel->content();
    const auto detail = archiveDetail(archive);
    column->addWidget(new PanelTitle(toQString(Texts::listingChanges()),
                                     detail ? std::optional(toQString(*detail)) : std::nullopt,
                                     body));
    column->addWidget(stateLine(archive.state, HistorySource::archive, body));
    addArchiveProgress(column, body);
    // At least one capture is required, since without any there is nothing to say that the listing
    // stayed the same.
    if (archive.captures >= 1 && archive.changes.empty()) {
        // While pages are left the note speaks only for the captures read so far; the plain
        // statement waits until none are left.
        const QString note = archive.left() > 0 ? toQString(Texts::noChangeSoFar(archive.captures))
                                                : toQString(Texts::noChange());
        column->addWidget(textLabel(note, Palette::graphite, 12.5, body));
    }
    if (!archive.changes.empty()) {
        // Newest change on top; the wash of a hovered row reaches 12 points past the panel's text.
        auto* list = new QWidget(body);
        auto* rows = BareLayout::column(list, 0);
        // The list reaches 12 points past the panel's text on both sides and each row moves its
        // content back in by 12, so the text stays aligned with the rest of the panel.
        rows->setContentsMargins(-12, 0, -12, 0);
        // The changes are stored oldest first, so they are walked backwards: entries of 1
        // November, 12 January and 14 February appear with 14 February on top.
        for (auto change = archive.changes.rbegin(); change != archive.changes.rend(); ++change) {
            auto* row = new QWidget(list);
            auto* inside = new QVBoxLayout(row);
            inside->setContentsMargins(12, 0, 12, 0);
            inside->addWidget(new ChangeRow(*change, row));
            HoverWash::apply(*row, 8);
            rows->addWidget(row);
        }
        column->addWidget(list);
    }
    return panel;
}

// Adds at most one progress row and, below it, the last outcome. A running read takes precedence
// over the count of pages left, so the button that starts a read is not offered while one runs.
// With nothing running, nothing left and no outcome, nothing is added.
void StoreHistoryScreen::addArchiveProgress(QVBoxLayout* column, QWidget* parent)
{
    namespace Texts = Strings::StoreHistory;
    const ArchiveSummary& archive = m_model.archive;
    if (m_archive && m_archive->reading) {
        auto* row = new QWidget(parent);
        auto* items = new QHBoxLayout(row);
        items->setContentsMargins(0, 0, 0, 0);
        items->setSpacing(8);
        auto* spinner = new Spinner(11, row);
        setForegroundTone(*spinner, Palette::graphite);
        items->addWidget(spinner, 0, Qt::AlignVCenter);
        auto* counts = new ToneLabel(
            toQString(Texts::readingPages(m_archive->reading->done, m_archive->reading->total)),
            Palette::ink, row);
        counts->setFont(Typeface::numeral(12.5));
        items->addWidget(counts, 0, Qt::AlignVCenter);
        // The button appears only if a stop function was given, since calling an empty
        // std::function throws.
        if (m_archive->stop) {
            auto* stop = new OutlineButton(toQString(Strings::Work::stop()), true, row);
            // The handler goes through this to the stored controls; they live as long as the
            // screen, which is also the context object that ends the connection.
            connect(stop, &OutlineButton::clicked, this, [this] { m_archive->stop(); });
            items->addWidget(stop, 0, Qt::AlignVCenter);
        }
        items->addStretch(1);
        // This branch also runs without archive controls: the gallery's sample then shows its 10
        // of 40 pages but no button.
        column->addWidget(row);
    } else if (archive.left() > 0) {
        auto* row = new QWidget(parent);
        auto* items = new QHBoxLayout(row);
        items->setContentsMargins(0, 0, 0, 0);
        items->setSpacing(12);
        items->addWidget(
            textLabel(toQString(Texts::pagesLeft(archive.examined, archive.total.value_or(0))),
                      Palette::graphite, 12.5, row),
            0, Qt::AlignVCenter);
        // Both checks are needed: the controls may be absent, or present without a read function.
        if (m_archive && m_archive->read) {
            auto* read = new OutlineButton(toQString(Texts::readTheRest()), true, row);
            read->setToolTip(plainToolTip(toQString(Texts::readTheRestHelp(archive.left()))));
            connect(read, &OutlineButton::clicked, this, [this] { m_archive->read(); });
            items->addWidget(read, 0, Qt::AlignVCenter);
        }
        items->addStretch(1);
        column->addWidget(row);
    }
    // Tested apart from the branches above, so the result of a read that ended early can stand
    // below the pages still left.
    if (m_archive && m_archive->outcome) {
        column->addWidget(new OutcomeLine(toQString(m_archive->outcome->message),
                                          m_archive->outcome->succeeded, parent));
    }
}

QWidget* StoreHistoryScreen::stateLine(const std::optional<HistoryStatus>& status,
                                       HistorySource source, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* items = new QHBoxLayout(line);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(8);
    auto* dot = new StateDot(stateTone(status), line);
    items->addWidget(dot, 0, Qt::AlignVCenter);
    // The stretch of 1 gives the sentence all the width the dot and the link leave, and it wraps
    // within that.
    items->addWidget(textLabel(toQString(Strings::StoreHistory::state(status, source)),
                               Palette::ink, 12.5, line),
                     1, Qt::AlignVCenter);
    if (const auto service = guideFor(status, source)) {
        auto* link = new TextLinkButton(toQString(Strings::Guide::howToConnect()), line);
        link->setFont(Typeface::system(12.5));
        // The service is copied into the handler because the local optional is gone by the time
        // the link is pressed.
        connect(link, &QAbstractButton::clicked, this, [this, service = *service] {
            // The store and archive panels share m_guide, so an earlier sheet is discarded before
            // a new one opens and a second press does not stack two.
            discard(m_guide);
            m_guide = ConnectionsGuideView::openSheet(service, *this);
        });
        // On the first line of a wrapped sentence, as it reads.
        items->addWidget(link, 0, Qt::AlignTop);
    }
    return line;
}

} // namespace tallisk
