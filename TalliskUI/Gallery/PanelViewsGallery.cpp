/*
 * Builds three gallery pages from fixed sample values, so they look the same whatever data the
 * program holds. Small helpers each return one panel already parented to the page, and the page
 * functions set those panels in rows or weighted columns. The to-watch page draws one sample day
 * twice, folded and unfolded, through a helper that differs only in that switch. The callbacks
 * handed to the views do nothing, so pressing a toggle or a row leaves the page as it is.
 */
#include "PanelViewsGallery.h"

#include "GalleryKit.h"

#include "Attention/AttentionPanel.h"
#include "Figures/ProgressBar.h"
#include "Glyphs/PhIcon.h"
#include "Layouts/WeightedColumns.h"
#include "ReadModels/Today.h"
#include "Seals/NewTag.h"
#include "Seals/StatusPill.h"
#include "Strings/Lists.h"
#include "Strings/Overview.h"
#include "Strings/Setup.h"
#include "Strings/Today.h"
#include "Strings/ToWatch.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/Hairline.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "PanelRows/WatchRow.h"
#include "Working/OverviewSkeleton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallisk {

namespace {

using GalleryKit::panelColumn;

QWidget* titles(QWidget* page)
{
    // The column adds 6 points between titles; each title takes the panel's body as its parent, so
    // the panel owns them all.
    const auto titles = panelColumn(page, 20, 6);
    titles.column->addWidget(
        new PanelTitle(toQString(Strings::Today::toWatch()), QStringLiteral("3"), titles.body));
    // No detail text here, only a toggle with an empty action: its label reads as for seven hidden
    // rows, but pressing it changes nothing.
    titles.column->addWidget(
        new PanelTitle(toQString(Strings::Today::toWatch()), std::nullopt, false,
                       PanelToggle{toQString(Strings::Lists::showAll(7)), std::nullopt, [] {}},
                       std::nullopt, titles.body));
    titles.column->addWidget(new PanelTitle(toQString(Strings::Overview::whatToDo()),
                                            toQString(Strings::Overview::fromYourMeasures()), true,
                                            std::nullopt, Ph::lightbulb, titles.body));
    // Too long for one line beside its toggle in the narrow column: the detail goes under.
    auto* narrow = new PanelTitle(
        toQString(Strings::Today::whoIsAhead()), toQString(Strings::Today::whoIsAheadDetail()),
        false, PanelToggle{toQString(Strings::Lists::showLess()), std::nullopt, [] {}}, Ph::trophy,
        titles.body);
    // The cap is what brings the stacked form out: at the panel's full width the detail could fit
    // beside the toggle.
    narrow->setMaximumWidth(300);
    titles.column->addWidget(narrow);
    return titles.panel;
}

QWidget* notes(QWidget* page)
{
    // Zero spacing lets the rows touch, so the hairline is the only thing between the first two;
    // any spacing would open a gap around it.
    const auto notes = panelColumn(page, 20, 0);
    notes.column->addWidget(new WatchRow(Ph::sealCheck, Palette::gain,
                                         toQString(Strings::Today::nothingToReport()),
                                         toQString(Strings::Today::quiet()), notes.body));
    auto* second = new WatchRow(Ph::warningOctagon, Palette::loss,
                                toQString(Strings::Today::failedYesterday(3)),
                                toQString(Strings::Today::reasonOnHover()), notes.body);
    // Set on the second row only, so that no line appears above the first.
    Hairline::over(*second);
    notes.column->addWidget(second);
    notes.column->addWidget(
        new EmptyNote(Ph::trophy, toQString(Strings::Today::noOneAheadDetail()), notes.body));
    // Takes up the spare height when the neighbouring panel is taller, which would otherwise be
    // spread between the rows.
    notes.column->addStretch(1);
    return notes.panel;
}

QWidget* smallViews(QWidget* page)
{
    const auto small = panelColumn(page, 20, 14);
    // The left alignment keeps the pill at its own width; without it the column would stretch the
    // capsule across the panel.
    small.column->addWidget(new StatusPill(Ph::sealCheck, Palette::gain,
                                           toQString(Strings::Overview::measuredAt("07:05")),
                                           small.body),
                            0, Qt::AlignLeft);
    small.column->addWidget(new StatusPill(Ph::hourglassMedium, Palette::graphite,
                                           toQString(Strings::Overview::notMeasuredToday()),
                                           small.body),
                            0, Qt::AlignLeft);
    // Narrower than its text: the text wraps inside the capsule.
    auto* narrow = new StatusPill(Ph::warningCircle, Palette::amber,
                                  toQString(Strings::Overview::figuresWaiting()), small.body);
    // Must stay below the width of the text on one line, or the wrapped form no longer shows.
    narrow->setMaximumWidth(240);
    small.column->addWidget(narrow, 0, Qt::AlignLeft);
    // Both ends and a value between them: the empty and the full bar are where rounded ends or a
    // missing fill would show.
    for (const double value : {0.0, 0.4, 1.0}) {
        auto* bar = new ProgressBar(value, small.body);
        bar->setMaximumWidth(300);
        small.column->addWidget(bar);
    }
    auto* tags = new QHBoxLayout;
    tags->setSpacing(16);
    tags->addWidget(new NewTag(small.body));
    tags->addWidget(new TrailingIconLabel(toQString(Strings::Overview::seeAllKeywords(12)),
                                          Ph::arrowRight, 13, PhWeight::bold, small.body));
    tags->addStretch(1);
    small.column->addLayout(tags);
    small.column->addStretch(1);
    return small.panel;
}

// Shared by the model and its alerts so that they agree on the day, and fixed so that the page
// does not change with the date.
const Day kToWatchDay{2026, 3, 5};

// Fills in what the sample alerts have in common, the day and the subject, and leaves the id, the
// kind and the text to the caller.
Alert toWatchAlert(std::int64_t id, AlertKind kind, std::string message)
{
    Alert alert;
    alert.id = id;
    alert.day = kToWatchDay;
    alert.kind = kind;
    alert.subject = "ios:fr";
    alert.message = std::move(message);
    return alert;
}

// Seven items in all: three alerts, two overtakes, one correction, and one item for the failures
// however many they are (here 2). Changing the lists changes how many rows the fold to three
// hides, now four.
TodayModel toWatchDay()
{
    TodayModel model;
    model.app = TrackedApp{1, Store::appStore, "1001", "Habits", true, std::nullopt};
    model.day = kToWatchDay;
    model.alerts = {
        toWatchAlert(1, AlertKind::bigMove, "“habit tracker” fell 12 places in FR"),
        toWatchAlert(2, AlertKind::formatChanged, "The App Store's answers could not be read"),
        toWatchAlert(3, AlertKind::overtaken, "Streaks passed you on “routine”")};
    // The two overtakes differ on purpose: the first has a second number and no closing text, the
    // second has the text and no second number, so both optional parts are seen present and
    // absent.
    model.overtakes = {Overtake{"Streaks", "habit tracker", "fr", 5, 7, std::nullopt},
                       Overtake{"Routinery", "routine", "us", 3, std::nullopt,
                                std::string("Daily routine planner")}};
    model.corrections = {Correction{"habbit", "habit", {"fr", "us"}, true}};
    model.failedYesterday = 2;
    return model;
}

// Each call makes its own model and list, so two panels on a page share no state.
QWidget* toWatchPanel(QWidget* page, std::optional<int> limit, bool expanded)
{
    auto* panel = new Panel(20, page);
    panel->setBleed(ToWatchRow::kBleed);
    // The lookup knows one phrase: “habit tracker” gives 7 and “routine” gives nothing, so the
    // list has to draw phrases with and without an id.
    auto* list = new AttentionPanel(
        toWatchDay(),
        [](std::string_view phrase, std::string_view) -> std::optional<std::int64_t> {
            return phrase == "habit tracker" ? std::optional<std::int64_t>(7) : std::nullopt;
        },
        [](std::int64_t) {}, [](const std::string&) {}, limit);
    list->setShowsAll(expanded);
    panel->setContent(list);
    // A maximum vertical policy stops the panel growing past its size hint, so it ends under its
    // last row instead of filling the page.
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return panel;
}

} // namespace

QWidget* toWatchPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 20, Qt::Horizontal);
    // The stretches 3 and 2 divide the width: of 1000 points left after margins and spacing, about
    // 600 go to the folded list and 400 to the unfolded one.
    page->row()->addWidget(toWatchPanel(page, 3, false), 3, Qt::AlignTop);
    QWidget* open = toWatchPanel(page, 3, true);
    page->row()->addWidget(open, 2, Qt::AlignTop);
    return page;
}

QWidget* panelViewsPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    page->column()->addWidget(titles(page));
    // The layout starts without a parent and gets one from addLayout below; its panels already
    // belong to the page.
    auto* lower = new WeightedColumns({3, 2}, 20);
    lower->addWidget(notes(page));
    lower->addWidget(smallViews(page));
    page->column()->addLayout(lower);
    page->column()->addStretch();
    return page;
}

QWidget* skeletonPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 20);
    auto* columns = new WeightedColumns({3, 2}, 20);
    columns->addWidget(OverviewSkeleton::panel(90, page));
    columns->addWidget(OverviewSkeleton::panel(60, page));
    page->column()->addLayout(columns);
    auto* skeleton = new OverviewSkeleton(page);
    // Keeps the skeleton tall enough to show its blocks when the window is short; the stretch of 1
    // gives it any height beyond that.
    skeleton->setMinimumHeight(820);
    page->column()->addWidget(skeleton, 1);
    return page;
}

} // namespace tallisk
