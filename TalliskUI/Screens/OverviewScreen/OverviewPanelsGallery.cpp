/*
 * Builds two gallery pages from fixed, made-up values. The helpers at the top make rivals, chart
 * lines and keyword rows, and galleryOverview() joins them into one set of inputs. One page puts
 * that set through the real overview screen; the other sets single panels in two columns. The
 * values have to agree with each other, since the panels show the same keywords, ranks and
 * countries from different sides.
 */
#include "OverviewScreen/OverviewPanelsGallery.h"

#include "GalleryKit.h"
#include "Links/UrlOpener.h"
#include "ReadModels/Movers.h"
#include "Theme/Panel.h"
#include "OverviewScreen/CategoryChartsPanel.h"
#include "DayPanels/CountryLadder.h"
#include "OverviewScreen/OverviewScreen.h"
#include "DayPanels/RivalsPanel.h"
#include "OverviewScreen/SetupPanel.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace tallisk {

namespace {

// The day the made-up dates count from. Being fixed, it gives the same pictures whatever day they
// are drawn on.
constexpr Day kPanelsDay{2026, 6, 10};

// The last two entries are the edge cases: one has no face at all, the other has a face with zero
// figures and no country. The ids matter to the callers, which mark 2002 as followed and 2003 as
// being added.
std::vector<Rival> galleryRivals()
{
    return {
        {"2001", "Streaks – Habit Coach", AppFace{std::nullopt, 4.8, 41230}, 6, 1, {"us", "gb"}},
        {"2002", "Routinery: Daily Routines", AppFace{std::nullopt, 4.6, 18904}, 4, 2, {"fr"}},
        {"2003", "Habitify", AppFace{std::nullopt, 4.7, 9821}, 3, 3, {"de"}},
        {"2004", "Loop – Habit Tracker", std::nullopt, 1, 5, {"us"}},
        {"2005", "Done: A Simple Habit Tracker", AppFace{std::nullopt, 0.0, 0}, 1, 8, {}}};
}

// Makes a 28-day trace, oldest day first, that runs from start to rank in whole numbers with a
// small ripple from i % 3. With start 38 and rank 14, day 0 gives 38, day 13 gives 38 - 11 + 1 =
// 28 and day 27 gives 14. Without a rank, the days read as not ranked and start has no effect. The
// week's change is stored as passed in, not worked out from the trace.
ChartLine galleryLine(std::string country, ChartKind chart, std::optional<std::int64_t> rank,
                      std::optional<std::int64_t> change, std::int64_t start)
{
    ChartLine line;
    line.country = std::move(country);
    line.chart = chart;
    line.rank = rank;
    line.listed = 100;
    line.day = kPanelsDay;
    line.change = change;
    for (std::int64_t i = 0; i < 28; ++i) {
        std::optional<ObservationStatus> status;
        if (i == 9 || i == 10)
            status = std::nullopt;
        else if (rank)
            status = ObservationStatus::measured(start - (start - *rank) * i / 27 + i % 3);
        else
            status = ObservationStatus::notRanked(100);
        // The offset i - 27 puts the last entry on the panels' day. The two entries without a
        // status, 9 and 10, fall 18 and 17 days before it, on 23 and 24 May.
        line.trace.push_back({kPanelsDay.adding(i - 27), status});
    }
    return line;
}

CategoryChartsCard galleryCharts()
{
    CategoryChartsCard card;
    card.appID = 1;
    card.state = CategoryChartsCard::State::read;
    card.genre = 6013;
    // The same line serves as the best one and as the first table entry, so the featured chart and
    // the table show one rank. The us entry covers the other readings: a chart without a rank and
    // a chart without a line.
    const ChartLine best = galleryLine("fr", ChartKind::topFree, 14, 5, 38);
    card.best = best;
    card.countries.push_back({"fr", best, galleryLine("fr", ChartKind::topGrossing, 61, -3, 70)});
    card.countries.push_back(
        {"us", galleryLine("us", ChartKind::topFree, std::nullopt, std::nullopt, 0), std::nullopt});
    return card;
}

// The status and the rank come from the same optional, so the two cannot disagree within a row.
KeywordRow overviewGalleryRow(std::int64_t phrase, std::string keyword, std::string country,
                              std::optional<std::int64_t> rank)
{
    KeywordRow row;
    row.phraseID = phrase;
    row.keyword = std::move(keyword);
    row.country = std::move(country);
    row.status = rank ? ObservationStatus::measured(*rank) : ObservationStatus::notRanked(250);
    row.rank = rank;
    return row;
}

// The trends stay unset, which makes the screen draw its skeleton panels in their place.
OverviewInputs galleryOverview()
{
    OverviewInputs inputs;
    const TrackedApp app{1, Store::appStore, "100", "Habits: Daily Tracker", true, std::nullopt};
    inputs.today.app = app;
    inputs.today.day = kPanelsDay;
    inputs.today.seal.value =
        SealState::Complete{40,
                            std::chrono::sys_days{std::chrono::year{2026} / 6 / 10} +
                                std::chrono::hours{7} + std::chrono::minutes{5},
                            2, 0};
    inputs.today.rivals = galleryRivals();
    inputs.today.followed = {"2002"};
    // The figures of each country add up to its rows below: three for us, two for fr. Two
    // countries are also the fewest for which the screen shows its ladder.
    inputs.today.countries = {{"us", GalleryKit::bands(1, 0, 1, 1, 0, 0)},
                              {"fr", GalleryKit::bands(1, 1, 0, 0, 0, 0)}};
    inputs.overview.app = app;
    inputs.overview.day = kPanelsDay;
    inputs.overview.keywords = 5;
    inputs.overview.countries = 2;
    inputs.overview.firstDay = kPanelsDay.adding(-40);
    inputs.overview.downloads = StoreDownloads{1234, 980, kPanelsDay.adding(-2)};
    inputs.overview.rows = {overviewGalleryRow(1, "habit tracker", "us", 2),
                            overviewGalleryRow(2, "daily routine", "fr", 7),
                            overviewGalleryRow(3, "habits", "fr", 30),
                            overviewGalleryRow(4, "streaks", "us", 120),
                            overviewGalleryRow(5, "goal planner", "us", std::nullopt)};
    // Each move ends on the rank its keyword has in the rows above: phrase 1 goes from 9 to 2, and
    // its row stands at 2. The phrase id is what ties the two together.
    inputs.overview.ups = {{1, "habit tracker", "us", Store::appStore, 9, 2},
                           {2, "daily routine", "fr", Store::appStore, 12, 7}};
    inputs.overview.downs = {{4, "streaks", "us", Store::appStore, 96, 120}};
    // Has to be filled before the headline, which takes the first of these moves, and after the
    // seal, which the headline also reads.
    inputs.today.moves = {{{1, "habit tracker", "us", Store::appStore, 9, 2}, {}}};
    // The day's sentence as the catalogue writes it in the language of the picture.
    inputs.today.headline = Headline::sentence({inputs.today.moves.front().move}, {},
                                               inputs.today.seal, false, app.store);
    inputs.competitors = 1;
    inputs.accountSaved = true;
    inputs.stores = {Store::appStore, Store::googlePlay};
    inputs.charts = galleryCharts();
    // Four steps: the panel lists three and offers the rest on the to-do page.
    using Kind = NextStep::Kind;
    for (const auto& [kind, word] : {std::pair{Kind::betterKeyword, "habit journal"},
                                     std::pair{Kind::competitorWord, "streak"},
                                     std::pair{Kind::competitorWord, "routine planner"},
                                     std::pair{Kind::betterKeyword, "daily goals"}})
        inputs.steps.emplace_back(std::string(word), kind, app, std::string(word),
                                  std::vector<std::string>{"us"});
    return inputs;
}

} // namespace

QWidget* overviewGalleryPage(QWidget* parent)
{
    // The screen draws its store switch only when this action is set, so an empty function is
    // enough to have it in the picture. The remaining actions stay unset, and the screen tests
    // them before its own calls.
    OverviewActions actions;
    actions.chooseStore = [](Store) {};
    // The screen framed in a card, so the picture shows where the page begins and ends.
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 0), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    auto* card = new Panel(20);
    // No preferences, no scrolling of its own and no motion: the gallery's scroll area frames the
    // card, and the app is not recorded as already seen.
    card->setContent(new OverviewScreen(galleryOverview(), std::move(actions), Calendar::utc(),
                                        "07:00", nullptr, UrlOpener::desktop(), false, false));
    scroll->setWidget(card);
    return page;
}

QWidget* overviewPanelsGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(20);
    auto* left = new QVBoxLayout;
    left->setSpacing(20);
    auto* right = new QVBoxLayout;
    right->setSpacing(20);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // A checklist part way through: three keywords, no competitor, store figures not connected,
    // popularity unknown and a first measure ten days back.
    left->addWidget(
        new SetupPanel("100", Store::appStore,
                       SetupChecklist::steps(Store::appStore, 3, 0, StoreFigures::notConnected,
                                             false, kPanelsDay.adding(-10), kPanelsDay),
                       {}, nullptr, content));
    left->addWidget(new CountryLadder({{"us", GalleryKit::bands(3, 4, 2, 2, 0, 1)},
                                       {"fr", GalleryKit::bands(5, 2, 1, 0, 1, 0)},
                                       {"de", GalleryKit::bands(0, 3, 4, 3, 0, 2)},
                                       {"gb", GalleryKit::bands(2, 2, 2, 2, 0, 0)},
                                       {"jp", GalleryKit::bands(0, 0, 1, 6, 0, 1)}},
                                      {}, content));
    left->addStretch(1);
    FollowState following;
    // Together with 2002, already followed, this puts three states of a rival in one picture:
    // followed, being added and neither.
    following.adding = {"2003"};
    right->addWidget(new RivalsPanel(galleryRivals(), Store::appStore, {"2002"}, following, {},
                                     nullptr, UrlOpener::desktop(), nullptr, content));
    auto* charts = new CategoryChartsPanel(galleryCharts(), nullptr, content);
    // Opened explicitly, so the table is in the picture whatever state the card starts in.
    charts->setOpen(true);
    right->addWidget(charts);
    right->addStretch(1);
    scroll->setWidget(content);
    return page;
}

} // namespace tallisk
