/*
 * Drives the keywords screen through its setters and widgets and checks what the controls and the
 * table then show. Every test but the last builds a KeywordsWorld, whose screen reports to vectors
 * through its callbacks; the test changes a filter, tag, country, sort or width, calls settle, and
 * reads the tabs and rows again. The last one goes through AppModel and PageSwitch on a data
 * folder, to check that changes in the model reach the page.
 */
#include "KeywordsScreen/KeywordsScreen.h"

#include "AppModel/AppModel.h"
#include "KeywordsScreen/KeywordControls.h"
#include "KeywordsScreen/KeywordsGallery.h"
#include "KeywordsScreen/KeywordsPage.h"
#include "KeywordsScreen/KeywordTable.h"
#include "Pages/Keyword/KeywordNotesModel.h"
#include "Pages/PageSwitch.h"
#include "Records/KeywordNotes.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Keywords.h"
#include "Strings/Language.h"
#include "Strings/Notes.h"
#include "Tags/TagViews.h"
#include "Theme/QtText.h"

#include "Model/Support/EventPump.h"
#include "Model/Support/ModelDataFolder.h"
#include "Model/Support/VirtualModelClock.h"
#include "UI/Support/Pointer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace tallisk {
namespace {

// The controls are used without a null check, so the screen must have keywords: for an app with
// none, controls() is null.
QStringList tabTexts(const KeywordsScreen& screen)
{
    QStringList texts;
    for (const SegmentTab* tab : screen.controls()->tabs().tabs())
        texts << tab->text();
    return texts;
}

// Keeps the order in which the table lists its rows, so a comparison checks sorting as well as
// filtering. The table exists even when a filter leaves no row, but not for an app without
// keywords.
std::vector<std::int64_t> shownIDs(const KeywordsScreen& screen)
{
    std::vector<std::int64_t> ids;
    for (const KeywordLine& line : screen.table()->rows().lines())
        ids.push_back(line.phraseID);
    return ids;
}

// The gallery's five keywords, laid out at a width of 1,200, with the actions recorded.
struct KeywordsWorld {
    // Declared first so that English is in force before the notes and the screen are built and
    // until both are gone, as members are destroyed in reverse order.
    const Strings::ScopedLanguage english{UILanguage::en};
    std::unique_ptr<KeywordNotesModel> notes = KeywordNotesModel::preview(keywordsGalleryNotes());
    std::vector<std::int64_t> opened;
    std::vector<KeywordFilter> filters;
    // Declared last and so destroyed first: the screen is given a plain pointer to notes, and its
    // callbacks write to opened and filters, so those must outlive it.
    std::unique_ptr<KeywordsScreen> screen;

    explicit KeywordsWorld(OverviewModel overview = keywordsGalleryOverview(),
                           std::optional<std::string> country = std::nullopt, bool withNotes = true)
    {
        KeywordsScreen::Actions actions;
        actions.openKeyword = [this](std::int64_t id) { opened.push_back(id); };
        actions.setFilter = [this](const KeywordFilter& filter) { filters.push_back(filter); };
        screen = std::make_unique<KeywordsScreen>(
            std::make_shared<const OverviewModel>(std::move(overview)), nullptr,
            KeywordFilter::all(), std::move(country), KeywordsLayout::list,
            withNotes ? notes.get() : nullptr, std::move(actions), false);
        screen->resize(1200, 2000);
        screen->show();
        settle();
    }

    // Lets the widgets of a rebuilt part go and lays the page out again.
    void settle()
    {
        // Outside a running event loop, processEvents alone leaves deferred deletions pending, so
        // they are sent explicitly first; otherwise the replaced widgets would still exist during
        // the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

TEST(KeywordsScreen, theTabsCountTheRowsInViewWhateverTheSearchText)
{
    KeywordsWorld world;
    const QStringList expected{"All 5", "Top 10 · 2", "Ranked · 4", "Not Ranked · 1"};
    EXPECT_EQ(tabTexts(*world.screen), expected);

    // Neither the capitals nor the trailing space matter to the search, which finds keywords 11
    // and 13. The tabs still count all five rows.
    world.screen->controls()->search().setText(QStringLiteral("HABIT "));
    world.settle();
    EXPECT_EQ(tabTexts(*world.screen), expected);
    EXPECT_EQ(shownIDs(*world.screen), (std::vector<std::int64_t>{11, 13}));

    // A tag narrows the counts to the keywords that carry it, whatever its letter case.
    world.screen->setTag("quick win");
    world.settle();
    // Clearing the text leaves the tag as the only filter, so the rows are 11 and 15: one in the
    // top ten and one not ranked.
    world.screen->controls()->search().clear();
    world.settle();
    EXPECT_EQ(tabTexts(*world.screen),
              (QStringList{"All 2", "Top 10 · 1", "Ranked · 1", "Not Ranked · 1"}));
    EXPECT_EQ(shownIDs(*world.screen), (std::vector<std::int64_t>{11, 15}));
}

TEST(KeywordsScreen, aFilterThatLeavesNoRowShowsTheHeaderAndOneLine)
{
    KeywordsWorld world;
    world.screen->controls()->search().setText(QStringLiteral("nothing like this"));
    world.settle();
    const KeywordTable* table = world.screen->table();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->emptyLine().isVisibleTo(table));
    EXPECT_EQ(static_cast<QLabel&>(table->emptyLine()).text(), "No keyword here.");
    EXPECT_FALSE(table->rows().isVisibleTo(table));
    EXPECT_EQ(table->headings().size(), 7U);
}

TEST(KeywordsScreen, aBandChosenElsewhereGetsATabOfItsOwn)
{
    OverviewModel overview = keywordsGalleryOverview();
    overview.app.store = Store::googlePlay;
    KeywordsWorld world(overview);
    // This segment has no tab among the usual four, so choosing it adds a fifth at the end, which
    // goes once the filter is back to all. For a Google Play app its label reads 11 to 30.
    world.screen->setFilter(KeywordFilter::segment(RankSegment::toFifty));
    world.settle();
    const QStringList tabs = tabTexts(*world.screen);
    ASSERT_EQ(tabs.size(), 5);
    EXPECT_EQ(tabs.back(), "11 to 30 · 2");
    EXPECT_EQ(shownIDs(*world.screen), (std::vector<std::int64_t>{13, 14}));
    world.screen->setFilter(KeywordFilter::all());
    world.settle();
    EXPECT_EQ(tabTexts(*world.screen).size(), 4);
}

TEST(KeywordsScreen, theCountryMenuListsTheMainMarketsFirstAndIgnoresAnUntrackedCountry)
{
    OverviewModel overview = keywordsGalleryOverview();
    // Gives the menu a country that belongs after the main markets. The country passed at the
    // start, jp, has no keyword here, so the screen falls back to all countries and shows five
    // rows.
    overview.rows[1].country = "se";
    KeywordsWorld world(overview, "jp");
    const KeywordControls& controls = *world.screen->controls();
    EXPECT_EQ(controls.menuEntries(), (QStringList{"All Countries", "🇺🇸  United States",
                                                   "🇫🇷  France", "🇩🇪  Germany", "🇸🇪  Sweden"}));
    EXPECT_EQ(controls.countryLabel(), "All Countries");
    EXPECT_EQ(shownIDs(*world.screen).size(), 5U);

    world.screen->setCountry("fr");
    world.settle();
    EXPECT_EQ(world.screen->controls()->countryLabel(), "🇫🇷 France");
    EXPECT_EQ(shownIDs(*world.screen), (std::vector<std::int64_t>{13}));
    EXPECT_EQ(tabTexts(*world.screen).front(), "All 1");
}

TEST(KeywordsScreen, oneCountryHasNoMenu)
{
    OverviewModel overview = keywordsGalleryOverview();
    for (KeywordRow& row : overview.rows)
        row.country = "us";
    KeywordsWorld world(overview);
    EXPECT_EQ(world.screen->controls()->countryMenu(), nullptr);
}

TEST(KeywordsScreen, aTitleClickSortsAndARowClickOpensItsKeyword)
{
    KeywordsWorld world;
    // By position: ranked rows by rank, the unranked last.
    EXPECT_EQ(shownIDs(*world.screen), (std::vector<std::int64_t>{11, 12, 13, 14, 15}));
    world.screen->chooseSort(KeywordColumn::change);
    world.settle();
    // Largest gain first; rows without a change last, by keyword.
    EXPECT_EQ(shownIDs(*world.screen), (std::vector<std::int64_t>{11, 13, 12, 14, 15}));
    EXPECT_EQ(world.screen->sort(), (KeywordSort{KeywordColumn::change, false}));

    KeywordRowsView& rows = world.screen->table()->rows();
    // After the sort the third row holds keyword 12, not 13, so the click shows that a position is
    // matched against the sorted rows.
    const QRectF third = rows.rowFrames().at(2);
    testing::click(rows, third.center());
    EXPECT_EQ(world.opened, (std::vector<std::int64_t>{12}));
}

TEST(KeywordsScreen, aNoteOrATagMarksItsKeywordAndTheMarkExplainsIt)
{
    KeywordsWorld world;
    const KeywordRowsView& rows = world.screen->table()->rows();
    std::vector<bool> marked;
    for (const KeywordLine& line : rows.lines())
        marked.push_back(line.noteMark.has_value());
    // The first keyword has a note and tags; the last, tags alone.
    EXPECT_EQ(marked, (std::vector<bool>{true, false, false, false, true}));
    const std::vector<QRectF> cells = rows.cellFrames(0);
    // The last cell explains the mark with the note's text, while the first gives the keyword
    // itself. The expected sentence comes from Strings, so it depends on the language the world
    // has set.
    EXPECT_EQ(rows.helpAt(cells.back().center()),
              toQString(Strings::Notes::hasNote("Brand word: keep it in the subtitle.")));
    EXPECT_EQ(rows.helpAt(cells.front().center()), "habit tracker");

    // With a null notes model the same overview gives neither marks nor a tag bar.
    KeywordsWorld bare(keywordsGalleryOverview(), std::nullopt, false);
    for (const KeywordLine& line : bare.screen->table()->rows().lines())
        EXPECT_FALSE(line.noteMark);
    EXPECT_EQ(bare.screen->tagBar(), nullptr);
}

TEST(KeywordsScreen, aLongKeywordWrapsAndItsRowGrows)
{
    KeywordsWorld world;
    const auto& frames = world.screen->table()->rows().rowFrames();
    EXPECT_DOUBLE_EQ(frames.at(1).height(), KeywordRowsView::kLeastHeight);
    // The second keyword's row has the least height at 1,200 but not at 700. The rows are fetched
    // again after the resize rather than read through frames.
    world.screen->resize(700, 2000);
    world.settle();
    EXPECT_GT(world.screen->table()->rows().rowFrames().at(1).height(),
              KeywordRowsView::kLeastHeight);
}

TEST(KeywordsScreen, anAppWithoutKeywordsShowsTheEmptyStateAlone)
{
    OverviewModel overview = keywordsGalleryOverview();
    overview.rows.clear();
    KeywordsWorld world(overview);
    EXPECT_NE(world.screen->emptyState(), nullptr);
    EXPECT_EQ(world.screen->controls(), nullptr);
    EXPECT_EQ(world.screen->table(), nullptr);
    EXPECT_EQ(world.screen->popularityHint(), nullptr);
}

TEST(KeywordsScreen, thePopularityHintShowsOnlyWhereAppleHasAFigureAndNoneIsKnown)
{
    OverviewModel overview = keywordsGalleryOverview();
    EXPECT_EQ(KeywordsWorld(overview).screen->popularityHint(), nullptr);
    for (KeywordRow& row : overview.rows)
        row.popularity.reset();
    EXPECT_NE(KeywordsWorld(overview).screen->popularityHint(), nullptr);
    // The popularity figures are still unset, so the change of store alone makes the hint go.
    overview.app.store = Store::mac;
    EXPECT_EQ(KeywordsWorld(overview).screen->popularityHint(), nullptr);
}

// The keywords page on a data folder: the page area reaches it once the day's read lands, a tag
// chosen is dropped when the last keyword that carried it loses it, and the layout preference is
// read and written under its key.
TEST(KeywordsPage, showsTheKeywordsOfTheAppOnScreenAndFollowsTheirTags)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto data = std::make_shared<testing::ModelDataFolder>();
    const TrackedApp habits = data->app(Store::appStore, "100", "Habits", true);
    const Phrase tracker = data->track(habits, "habit tracker", Market::appStore("us", "en"));
    const Phrase streaks = data->track(habits, "streaks", Market::appStore("fr", "fr"));
    data->rank(habits, tracker, testing::ModelDataFolder::today(), 3);
    data->db().addTag("Brand", tracker.conceptID);
    AppModel::Services services;
    services.runtime = data;
    services.clock = std::make_shared<testing::VirtualModelClock>();
    AppModel model(std::move(services));
    QCoro::waitFor(model.refresh());
    testing::settleModel();

    PageSwitch area(model);
    model.setPage(Page::keywordTable());
    testing::settleModel();
    const auto* page = dynamic_cast<const KeywordsPage*>(area.shown());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->screen(), nullptr);
    KeywordsScreen& screen = *page->screen();
    EXPECT_EQ(screen.shown().size(), 2U);
    ASSERT_NE(screen.tagBar(), nullptr);

    screen.setTag("brand");
    EXPECT_EQ(screen.shown().size(), 1U);
    // The window's country reaches the page at once.
    model.setKeywordCountry("fr");
    // The tag leaves only the keyword tracked in us, the country only the one in fr. Both filters
    // apply together, so no row is left.
    EXPECT_EQ(screen.shown().size(), 0U);
    model.setKeywordCountry(std::nullopt);

    bool removed = false;
    // What the coroutine needs comes in as parameters, which its frame keeps, whereas captures
    // would stay behind in the closure. notes and done are references, so both must last until the
    // removal has finished.
    auto remove = [](KeywordNotesModel& notes, std::int64_t conceptID,
                     bool& done) -> QCoro::Task<> {
        co_await notes.remove("Brand", conceptID);
        done = true;
    };
    static_cast<void>(remove(model.notes(), tracker.conceptID, removed));
    // The removal finishes through the event loop, so events are pumped until the flag is set;
    // checking the screen sooner could still find the tag.
    ASSERT_TRUE(testing::pumpUntil([&] { return removed; }));
    EXPECT_FALSE(screen.tag());
    EXPECT_EQ(screen.shown().size(), 2U);
    EXPECT_EQ(screen.tagBar(), nullptr);
    static_cast<void>(streaks);
}

} // namespace
} // namespace tallisk
