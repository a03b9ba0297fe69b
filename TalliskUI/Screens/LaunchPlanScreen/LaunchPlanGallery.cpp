/*
 * Builds the launch plan's gallery pages from a fixed sample plan and stand-alone actions, so a
 * page draws without an AppModel. Each page function creates real widgets, puts them into a state
 * worth showing and returns what GalleryKit::cardsOf makes of them. The screens, the table and the
 * editors are the classes the window uses; what differs is the data and the callbacks. The
 * editors' page runs its two editors once against actions that fail, so their error texts are on
 * view.
 */
#include "LaunchPlanScreen/LaunchPlanGallery.h"

#include "GalleryKit.h"
#include "Controls/TextLinkButton.h"
#include "LaunchPlanScreen/LaunchPlanCells.h"
#include "LaunchPlanScreen/LaunchPlanEditors.h"
#include "LaunchPlanScreen/LaunchPlanScreen.h"
#include "Theme/Panel.h"

#include <QLineEdit>
#include <QToolButton>

namespace tallisk {

namespace {

PopularityFigure sampleEstimate(std::int64_t value)
{
    PopularityFigure figure;
    figure.kind = PopularityFigure::Kind::estimate;
    figure.estimateValue.value = value;
    return figure;
}

Competition sampleCompetition(std::int64_t median, Competition::Level level)
{
    Competition competition;
    competition.medianReviews = median;
    competition.known = 9;
    competition.level = level;
    return competition;
}

// The rows are chosen to reach the table's different states: both languages, missing values, and
// one row more than the table shows at first.
LaunchPlanModel samplePlan(bool withKeywords)
{
    LaunchPlanModel model;
    model.app = TrackedApp{3, Store::googlePlay, "draft-5f3a9c1e", "Fit Life", true, std::nullopt};
    model.day = Day{2026, 12, 18};
    model.brief = AppBrief{3,
                           "A habit tracker for people who sleep badly: small evening routines, "
                           "one reminder, and a weekly look back.",
                           {}};
    // Stops with the app, day and brief filled in. The rows stay empty, which is what makes the
    // screen draw its empty note in place of the table.
    if (!withKeywords) return model;
    // Set by hand to match the seven rows below; nothing here counts them, so adding a row means
    // changing this too.
    model.keywords = 7;
    model.countries = {"us", "fr"};
    model.listings = {{ProposalLanguage("us", "en-US"), true},
                      {ProposalLanguage("fr", "fr-FR"), false}};
    using Level = Competition::Level;
    // Seven rows against LaunchPlanScreen::kFirstRows of 6, so the screen hides one and offers its
    // toggle. Row 4 has no competition and row 5 no popularity estimate, which shows how the cells
    // draw a missing value.
    model.rows = {
        {1,
         "habit tracker",
         "us",
         sampleEstimate(71),
         sampleCompetition(12400, Level::veryHigh),
         1,
         10,
         {"com.example.one"}},
        {2,
         "sleep routine",
         "us",
         sampleEstimate(48),
         sampleCompetition(640, Level::medium),
         4,
         9,
         {"com.example.two", "com.example.three", "com.example.four", "com.example.five"}},
        {3,
         "suivi d'habitudes",
         "fr",
         sampleEstimate(35),
         sampleCompetition(88, Level::low),
         6,
         8,
         {"com.example.six", "com.example.seven"}},
        {4, "evening routine", "us", sampleEstimate(22), std::nullopt, std::nullopt, 0, {}},
        {5, "routine du soir", "fr", std::nullopt, sampleCompetition(1500, Level::high), 0, 10, {}},
        {6, "habit streaks", "us", sampleEstimate(5), sampleCompetition(1, Level::low), 2, 4, {}},
        {7,
         "sommeil",
         "fr",
         sampleEstimate(60),
         sampleCompetition(30000, Level::veryHigh),
         0,
         10,
         {}},
    };
    return model;
}

LaunchPlanActions sampleActions()
{
    LaunchPlanActions actions;
    actions.perform = [](LaunchStepLine::Action) {};
    // Finishes at once with a default outcome and without waiting on anything, so no event loop
    // work is needed for the gallery.
    actions.saveBrief = [](std::string) -> QCoro::Task<ActionOutcome> {
        co_return ActionOutcome{};
    };
    actions.link = [](std::string) -> QCoro::Task<ActionOutcome> { co_return ActionOutcome{}; };
    return actions;
}

// The false marks the outcome as a failure, and the message is the text that goes with it.
ActionOutcome failedWith(std::string message)
{
    return ActionOutcome{std::move(message), false};
}

} // namespace

QWidget* launchPlanGalleryPage(QWidget* parent)
{
    // The last argument turns scrolling off, so the page is laid out directly in its card without
    // a scroll area around it.
    return GalleryKit::cardsOf(parent,
                               {{QStringLiteral("Launch plan"),
                                 new LaunchPlanScreen(samplePlan(true), sampleActions(), false)}});
}

QWidget* launchPlanEmptyGalleryPage(QWidget* parent)
{
    auto* skeleton = new LaunchPlanSkeleton;
    skeleton->setMinimumSize(520, 420);
    return GalleryKit::cardsOf(parent,
                               {{QStringLiteral("No keywords yet"),
                                 new LaunchPlanScreen(samplePlan(false), sampleActions(), false)},
                                {QStringLiteral("Placeholder"), skeleton}});
}

QWidget* launchPlanLowerGalleryPage(QWidget* parent)
{
    // The keyword table alone, every row shown, in a card wide enough for its wide grid.
    const auto plan = samplePlan(true);
    // Built without an icon source, and directly rather than through a screen, so no toggle exists
    // to reveal the seventh row. The setShowsAll call below does that.
    auto* table = new LaunchKeywordTable(LaunchPlanLines::keywords(plan), plan.app.store);
    table->setShowsAll(true);
    return GalleryKit::cardsOf(parent,
                               {{QStringLiteral("Keywords before launch, every row"), table}});
}

QWidget* launchPlanNarrowGalleryPage(QWidget* parent)
{
    auto* screen = new LaunchPlanScreen(samplePlan(true), sampleActions(), false);
    auto* page =
        GalleryKit::cardsOf(parent, {{QStringLiteral("Launch plan, narrow"), screen}}, 620);
    // table() is null for a plan without keywords, so this page depends on samplePlan(true).
    GalleryKit::scrollDownTo(page, screen->table());
    return page;
}

QWidget* launchPlanEditorsGalleryPage(QWidget* parent)
{
    auto* brief = new BriefEditor(
        "A habit tracker for people who sleep badly.",
        [](std::string) -> QCoro::Task<ActionOutcome> {
            co_return failedWith("Couldn’t save: the database is locked.");
        },
        [] {});
    // A QCoro task starts running when it is called, and this one never suspends, so the failure
    // is already there when the page is returned. The empty closing callback leaves the editor in
    // its card.
    brief->save();
    auto* link = new LinkField(
        [](std::string) -> QCoro::Task<ActionOutcome> {
            co_return failedWith("Paste an App Store or Google Play link, an App Store ID or a "
                                 "package name.");
        },
        [] {});
    // The text has to be in the field before run(), which submits the link.
    link->field().setText(QStringLiteral("fitlife"));
    link->run();
    return GalleryKit::cardsOf(
        parent, {{QStringLiteral("Brief editor"), brief}, {QStringLiteral("Link field"), link}});
}

} // namespace tallisk
