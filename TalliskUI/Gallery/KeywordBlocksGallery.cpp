/*
 * Builds two pages of the keyword screen's parts from fixed samples. On the cells page, values
 * such as PositionCell or ChangeCell are turned by drawn() into a DrawnCell, which a CellView then
 * shows, alone in a row, lined up in the table's columns or inside a Dial. The filters page sets
 * filter tabs, layout switches and tags in the states they can be seen in. Panels are filled
 * through the column that panelColumn returns, and a closing stretch keeps each page's content at
 * the top.
 */
#include "KeywordBlocksGallery.h"

#include "GalleryKit.h"

#include "KeywordCells/KeywordCells.h"
#include "KeywordCells/KeywordPanels.h"
#include "KeywordSwitches/KeywordSwitches.h"
#include "KeywordsScreen/KeywordTableColumns.h"
#include "Records/FailureReason.h"
#include "Strings/Keyword.h"
#include "Strings/Keywords.h"
#include "Strings/TextHelpers.h"
#include "Tags/TagViews.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallisk {

namespace {

using GalleryKit::eyebrow;
using GalleryKit::panelColumn;
using GalleryKit::rowIn;

// The cells keep their own width and centre on one line; the stretch at the end packs them to the
// left.
void addCells(QHBoxLayout* row, QWidget* parent, std::initializer_list<DrawnCell> cells)
{
    for (const DrawnCell& cell : cells)
        row->addWidget(new CellView(cell, parent), 0, Qt::AlignVCenter);
    row->addStretch();
}

// A header and a row of cells through the table's columns, as the table lines them up.
QWidget* columnsSample(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* header = new QWidget(box);
    // Header and line each get a KeywordColumnsLayout of their own, so they line up through the
    // layout's rules and not through a shared grid.
    auto* titles = new KeywordColumnsLayout(header);
    namespace Texts = Strings::Keywords;
    for (const std::string_view title :
         {Texts::keyword(), Texts::country(), Texts::position(), Texts::change(), Texts::best(),
          Texts::popularity(), Texts::difficulty()}) {
        auto* label = new ToneLabel(toQString(title), Palette::graphite, header);
        label->setFont(Typeface::system(11.5, QFont::DemiBold));
        titles->addWidget(label);
    }
    titles->addWidget(new QWidget(header));
    column->addWidget(header);
    auto* line = new QWidget(box);
    // Nothing but the order ties a cell to its title: the third item added here is the position
    // because the third title is. Add, drop or move a column in both places.
    auto* cells = new KeywordColumnsLayout(line);
    auto* keyword = new ToneLabel(QStringLiteral("habit tracker"), Palette::ink, line);
    keyword->setFont(Typeface::system(13.5, QFont::Medium));
    cells->addWidget(keyword);
    cells->addWidget(new ToneLabel(toQString(Strings::flag("fr")), Palette::graphite, line));
    cells->addWidget(new CellView(PositionCell{ObservationStatus::measured(4), 250}.drawn(), line));
    cells->addWidget(new CellView(ChangeCell{3}.drawn(), line));
    // The best rank is a plain label in the numeral font, while position, change, popularity and
    // difficulty go through a drawn cell.
    auto* best = new ToneLabel(QStringLiteral("#2"), Palette::ink, line);
    best->setFont(Typeface::numeral(15));
    cells->addWidget(best);
    cells->addWidget(new CellView(PopularityCell{62}.drawn(), line));
    cells->addWidget(new CellView(
        DifficultyCell{Competition{640, 10, Competition::Level::medium}}.drawn(), line));
    column->addWidget(line);
    return box;
}

} // namespace

QWidget* keywordCellsPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    const auto cells = panelColumn(page, 20, 12);
    cells.column->addWidget(eyebrow(QStringLiteral("position"), cells.body));
    // One cell for each kind of outcome: two measured ranks, one of a single digit and one of two,
    // then not ranked, corrected, suspect and failed.
    addCells(rowIn(cells.column, 22), cells.body,
             {PositionCell{ObservationStatus::measured(1), 250}.drawn(),
              PositionCell{ObservationStatus::measured(11), 250}.drawn(),
              PositionCell{ObservationStatus::notRanked(250), 250}.drawn(),
              PositionCell{ObservationStatus::corrected("habit traker", 3), 250}.drawn(),
              PositionCell{ObservationStatus::suspect("canary", 5), 250}.drawn(),
              PositionCell{ObservationStatus::failed(FailureReason::offline), 250}.drawn()});
    cells.column->addWidget(
        eyebrow(QStringLiteral("change · popularity · difficulty · note"), cells.body));
    // An empty value stands beside a zero for both change and popularity, so the picture tells no
    // data from a real 0. Change also appears in both directions, 4 and -4.
    addCells(rowIn(cells.column, 22), cells.body,
             {ChangeCell{std::nullopt}.drawn(), ChangeCell{0}.drawn(), ChangeCell{4}.drawn(),
              ChangeCell{-4}.drawn(), PopularityCell{std::nullopt}.drawn(),
              PopularityCell{0}.drawn(), PopularityCell{50}.drawn(), PopularityCell{120}.drawn()});
    // The level is given by hand next to the figures and is not worked out from them here, so a
    // changed figure leaves the level as it was. The four cells run through the levels from low to
    // veryHigh.
    addCells(rowIn(cells.column, 22), cells.body,
             {DifficultyCell{Competition{40, 10, Competition::Level::low}}.drawn(),
              DifficultyCell{Competition{640, 10, Competition::Level::medium}}.drawn(),
              DifficultyCell{Competition{4200, 9, Competition::Level::high}}.drawn(),
              DifficultyCell{Competition{56000, 10, Competition::Level::veryHigh}}.drawn(),
              NoteMark{"why: brand"}.drawn()});
    page->column()->addWidget(cells.panel);

    const auto columns = panelColumn(page, 20, 10);
    columns.column->addWidget(eyebrow(QStringLiteral("columns"), columns.body));
    columns.column->addWidget(columnsSample(columns.body));
    page->column()->addWidget(columns.panel);

    // The dials stand straight on the page without a panel, so a plain widget carries their row.
    auto* dials = new QWidget(page);
    auto* dialRow = new QHBoxLayout(dials);
    dialRow->setContentsMargins(0, 0, 0, 0);
    dialRow->setSpacing(12);
    // The same cells as in the table serve as the content of a dial; here they are built without a
    // parent and passed to the Dial.
    dialRow->addWidget(new Dial(toQString(Strings::Keywords::change()),
                                new CellView(ChangeCell{4}.drawn()), dials));
    dialRow->addWidget(new Dial(
        toQString(Strings::Keyword::competition()),
        new CellView(DifficultyCell{Competition{4200, 9, Competition::Level::high}}.drawn()),
        dials));
    dialRow->addWidget(new Dial(toQString(Strings::Keywords::popularity()),
                                new CellView(PopularityCell{62}.drawn()), dials));
    page->column()->addWidget(dials);
    page->column()->addWidget(
        new PopularityHint(toQString(Strings::Keywords::popularityHint()), page));
    page->column()->addStretch();
    return page;
}

QWidget* keywordFiltersPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    const auto tabs = panelColumn(page, 20, 12);
    tabs.column->addWidget(eyebrow(QStringLiteral("filter tabs · layout"), tabs.body));
    QHBoxLayout* row = rowIn(tabs.column, 16);
    // The counts are written to agree with one another: 4 ranked and 1 not ranked make the 5 of
    // all, and the 2 of the top ten are part of the ranked ones.
    const FilterTabs::Counts counts{{KeywordFilter::all(), 5},
                                    {KeywordFilter::topTen(), 2},
                                    {KeywordFilter::ranked(), 4},
                                    {KeywordFilter::notRanked(), 1}};
    row->addWidget(new FilterTabs(KeywordFilter::all(), counts, std::nullopt, nullptr, tabs.body));
    row->addWidget(new LayoutSwitch(KeywordsLayout::list, nullptr, tabs.body));
    row->addStretch();
    // Only the pointer moves on to a new row; the first row stays in the panel's column.
    row = rowIn(tabs.column, 16);
    // The chosen filter is a rank segment, which has no entry in counts. The pair beside it
    // therefore names the same segment and brings its label ready made, with the number in it.
    row->addWidget(new FilterTabs(
        KeywordFilter::segment(RankSegment::topThree), counts,
        std::make_pair(KeywordFilter::segment(RankSegment::topThree), QStringLiteral("Top 3 · 2")),
        nullptr, tabs.body));
    row->addWidget(new LayoutSwitch(KeywordsLayout::grid, nullptr, tabs.body));
    row->addStretch();
    page->column()->addWidget(tabs.panel);

    const auto tags = panelColumn(page, 20, 12);
    tags.column->addWidget(eyebrow(QStringLiteral("tag filter"), tags.body));
    // Thirteen names make a long bar, and they include a capital, an accent and a space to show
    // how such tags are set.
    std::vector<std::string> names{"Quick Win", "brand",    "calendar",  "competitor", "été",
                                   "focus",     "habits",   "long tail", "planner",    "seasonal",
                                   "test",      "to watch", "widgets"};
    // The chosen tag is in lower case while the list has Quick Win, so the sample also depends on
    // how the bar compares the two spellings.
    tags.column->addWidget(new TagFilterBar(names, std::string("quick win"), nullptr, tags.body));
    tags.column->addWidget(eyebrow(QStringLiteral("tag · busy · removing · suggested"), tags.body));
    row = rowIn(tags.column, 8);
    // The three chips follow the heading: both flags off for the plain tag, the first on for the
    // busy one, both on for the one being removed.
    row->addWidget(new TagChip("Quick Win", false, false, nullptr, tags.body));
    row->addWidget(new TagChip("brand", true, false, nullptr, tags.body));
    row->addWidget(new TagChip("calendar", true, true, nullptr, tags.body));
    row->addWidget(new SuggestedTag("seasonal", false, tags.body));
    // This one needs a variable because the enter event has to be sent to the finished widget; its
    // neighbour without the event shows the resting look for comparison.
    auto* hovered = new SuggestedTag("focus", false, tags.body);
    GalleryKit::showHovered(*hovered);
    row->addWidget(hovered);
    row->addStretch();
    page->column()->addWidget(tags.panel);
    page->column()->addStretch();
    return page;
}

} // namespace tallisk
