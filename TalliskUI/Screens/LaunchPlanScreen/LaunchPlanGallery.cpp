#include "LaunchPlanScreen/LaunchPlanGallery.h"

#include "GalleryKit.h"
#include "Controls/TextLinkButton.h"
#include "LaunchPlanScreen/LaunchPlanCells.h"
#include "LaunchPlanScreen/LaunchPlanEditors.h"
#include "LaunchPlanScreen/LaunchPlanScreen.h"
#include "Motion/Motion.h"
#include "PlanAppSheet/PlanAppSheet.h"
#include "Pages/PlanApp/PlanAppForm.h"
#include "Theme/Panel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <optional>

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

LaunchPlanModel samplePlan(bool withKeywords)
{
    LaunchPlanModel model;
    model.app = TrackedApp{3, Store::googlePlay, "draft-5f3a9c1e", "Fit Life", true, std::nullopt};
    model.day = Day{2026, 12, 18};
    model.brief = AppBrief{3,
                           "A habit tracker for people who sleep badly: small evening routines, "
                           "one reminder, and a weekly look back.",
                           {}};
    if (!withKeywords) return model;
    model.keywords = 7;
    model.countries = {"us", "fr"};
    model.listings = {{ProposalLanguage("us", "en-US"), true},
                      {ProposalLanguage("fr", "fr-FR"), false}};
    using Level = Competition::Level;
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
    actions.saveBrief = [](std::string) -> QCoro::Task<ActionOutcome> {
        co_return ActionOutcome{};
    };
    actions.link = [](std::string) -> QCoro::Task<ActionOutcome> { co_return ActionOutcome{}; };
    return actions;
}

// Pages in cards side by side, settled as a picture shows them; `width` holds each card to it.
QWidget* cardsOf(QWidget* parent, std::vector<std::pair<QString, QWidget*>> pages,
                 std::optional<int> width = std::nullopt)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    auto* cards = new QWidget;
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    for (auto& [title, view] : pages) {
        const auto card = GalleryKit::panelColumn(cards, 16, 10);
        card.column->addWidget(GalleryKit::eyebrow(title, card.body));
        view->setParent(card.body);
        Motion::setRevealsAtOnce(*view, true);
        card.column->addWidget(view);
        if (width) card.panel->setFixedWidth(*width);
        row->addWidget(card.panel, width ? 0 : 1, Qt::AlignTop);
    }
    if (width) row->addStretch(1);
    scroll->setWidget(cards);
    return page;
}

// Once the page is laid out, scrolls it down until `target` stands `above` points below the top.
void scrollDownTo(QWidget* page, const QWidget* target, int above = 40)
{
    auto* scroll = page->findChild<QScrollArea*>();
    QTimer::singleShot(0, scroll, [scroll, target, above] {
        const QPoint at = target->mapTo(scroll->widget(), QPoint(0, 0));
        scroll->verticalScrollBar()->setValue(at.y() - above);
    });
}

ActionOutcome failedWith(std::string message)
{
    return ActionOutcome{std::move(message), false};
}

PlanAppSheet* sampleSheet()
{
    auto form = std::make_shared<PlanAppForm>(
        PlanPrefill{"Fit Life", {"habit tracker", "sleep routine"}, Store::googlePlay, "fr"},
        std::string("US"));
    std::string brief;
    for (int i = 0; i < 11; ++i)
        brief += "Small evening routines for people who sleep badly, one gentle reminder. ";
    form->setBrief(brief);
    form->toggle("cn");
    form->setRefused(std::string("Couldn’t add it: the database is locked."));
    auto* sheet = new PlanAppSheet(
        form, []() -> QCoro::Task<ActionOutcome> { co_return ActionOutcome{}; }, [] {});
    sheet->setWindowFlags(Qt::Widget);
    return sheet;
}

} // namespace

QWidget* launchPlanGalleryPage(QWidget* parent)
{
    return cardsOf(parent, {{QStringLiteral("Launch plan"),
                             new LaunchPlanScreen(samplePlan(true), sampleActions(), false)}});
}

QWidget* launchPlanEmptyGalleryPage(QWidget* parent)
{
    auto* skeleton = new LaunchPlanSkeleton;
    skeleton->setMinimumSize(520, 420);
    return cardsOf(parent, {{QStringLiteral("No keywords yet"),
                             new LaunchPlanScreen(samplePlan(false), sampleActions(), false)},
                            {QStringLiteral("Placeholder"), skeleton}});
}

QWidget* launchPlanLowerGalleryPage(QWidget* parent)
{
    // The keyword table alone, every row shown, in a card wide enough for its wide grid.
    const auto plan = samplePlan(true);
    auto* table = new LaunchKeywordTable(LaunchPlanLines::keywords(plan), plan.app.store);
    table->setShowsAll(true);
    return cardsOf(parent, {{QStringLiteral("Keywords before launch, every row"), table}});
}

QWidget* launchPlanNarrowGalleryPage(QWidget* parent)
{
    auto* screen = new LaunchPlanScreen(samplePlan(true), sampleActions(), false);
    auto* page = cardsOf(parent, {{QStringLiteral("Launch plan, narrow"), screen}}, 620);
    scrollDownTo(page, screen->table());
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
    brief->save();
    auto* link = new LinkField(
        [](std::string) -> QCoro::Task<ActionOutcome> {
            co_return failedWith("Paste an App Store or Google Play link, an App Store ID or a "
                                 "package name.");
        },
        [] {});
    link->field().setText(QStringLiteral("fitlife"));
    link->run();
    return cardsOf(parent,
                   {{QStringLiteral("Brief editor"), brief}, {QStringLiteral("Link field"), link}});
}

QWidget* planSheetGalleryPage(QWidget* parent)
{
    return cardsOf(parent, {{QStringLiteral("Plan an app"), sampleSheet()}});
}

QWidget* planSheetFooterGalleryPage(QWidget* parent)
{
    auto* sheet = sampleSheet();
    auto* page = cardsOf(parent, {{QStringLiteral("Plan an app, its footer"), sheet}});
    scrollDownTo(page, &sheet->addCountry());
    return page;
}

} // namespace tallisk
