/*
 * Drives the sidebar at two levels. The content tests hand a values struct straight to the widget
 * and check rows, headings, figures, geometry and the sliding tab, with pixels sampled where
 * colour matters. The binding tests put products, counts and a page into a real model, then read
 * what the sidebar derives from it or click its rows and see what comes back through the model and
 * the hooks. A fixture shares that model, a preferences file in a temporary folder and the
 * recorded hook calls. Expected wording is in English unless a scoped language says otherwise.
 */
#include "Sidebar/AppCard.h"
#include "Sidebar/Sidebar.h"
#include "Sidebar/SidebarContent.h"
#include "Sidebar/SidebarRow.h"

#include "Platform/FilePreferences.h"
#include "Strings/BugReport.h"
#include "Strings/Language.h"
#include "Theme/QtText.h"
#include "Support/TemporaryFolder.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"
#include "Work/ModelClock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Item = SidebarLayout::Item;

// The store ID is built from the numeric one, so app 3 gets "s3". An app without an ID gets "s0",
// which is fine as long as no test tells two such apps apart by it.
TrackedApp sidebarViewApp(std::optional<std::int64_t> id, Store store, bool isMine)
{
    TrackedApp app;
    app.id = id;
    app.store = store;
    app.storeID = "s" + std::to_string(id.value_or(0));
    app.name = "App";
    app.isMine = isMine;
    return app;
}

// Builds the product ID from the ownership prefix and the name: "Habits" of one's own becomes
// "mine|Habits", a watched "Bloom" becomes "watched|Bloom". Tests spell these IDs out literally,
// so a change of prefix here breaks their expectations.
Product sidebarViewProduct(std::string name, bool isMine, std::vector<TrackedApp> apps)
{
    Product product;
    // This has to come before the name is moved from on the next line, or the ID would be built
    // from a moved-from string.
    product.id = (isMine ? "mine|" : "watched|") + name;
    product.name = std::move(name);
    product.isMine = isMine;
    for (auto& app : apps)
        product.app(app.store) = app;
    return product;
}

// Walks the items in the order of kAllItems, not by position on screen, and skips an item whose
// row is null. The result therefore proves which rows exist and what they say, but not where they
// are laid out.
QStringList rowTitles(const SidebarContent& content)
{
    QStringList titles;
    for (const Item item : SidebarLayout::kAllItems)
        if (content.row(item) != nullptr) titles.append(content.row(item)->text());
    return titles;
}

// One content object goes through both states, so this also checks that new values take rows away.
// Of the twelve titles, Reviews, Traffic and To Do disappear and Overview turns into Launch Plan,
// which leaves nine.
TEST(SidebarContent, showsTheRunsOfAReleasedProductOrOfOneNotOut)
{
    SidebarContent content({});
    EXPECT_EQ(rowTitles(content),
              (QStringList{"Overview", "Keywords", "Competitors", "Reviews", "Traffic", "To Do",
                           "Write Your Listing", "Find Keywords", "Find a Niche", "Plan an App",
                           "Apps", "Settings"}));
    EXPECT_EQ(content.headings(), (QStringList{"IMPROVE", "NEW APP"}));
    EXPECT_EQ(content.notOutNote(), nullptr);

    SidebarContent::Values values;
    values.layout.notOut = true;
    content.setValues(values);
    EXPECT_EQ(rowTitles(content),
              (QStringList{"Launch Plan", "Keywords", "Competitors", "Write Your Listing",
                           "Find Keywords", "Find a Niche", "Plan an App", "Apps", "Settings"}));
    // The note about the pages still closed is reported among the headings, between the two real
    // ones, so its place in the list is checked along with its wording.
    EXPECT_EQ(content.headings(),
              (QStringList{"IMPROVE", "Reviews and Traffic open once the app is out.", "NEW APP"}));
}

// Default values come first, to pin down that a count of zero shows as no figure at all instead of
// "0". The same rows then get 1 and 12, which covers both the singular and the plural help.
TEST(SidebarContent, showsCountsOnlyFromOneWithTheirHelp)
{
    SidebarContent content({});
    content.resize(SidebarContent::kWidth, 640);
    SidebarContent::Values values;
    content.setValues(values);
    EXPECT_TRUE(content.row(Item::toDo)->figureText().isEmpty());
    EXPECT_TRUE(content.row(Item::keywords)->figureText().isEmpty());

    values.toDoCount = 1;
    values.keywordCount = 12;
    content.setValues(values);
    EXPECT_EQ(content.row(Item::toDo)->figureText(), QStringLiteral("1"));
    EXPECT_EQ(content.row(Item::keywords)->figureText(), QStringLiteral("12"));
    EXPECT_EQ(content.row(Item::toDo)->toolTip(),
              plainToolTip(QStringLiteral("1 change suggested by your measurements")));
    EXPECT_EQ(content.row(Item::keywords)->toolTip(),
              plainToolTip(QStringLiteral("12 keywords tracked")));

    // The to-do count sits on an ink capsule; the keyword count is bare graphite digits.
    SidebarRow& toDo = *content.row(Item::toDo);
    const QImage capsule = testing::render(toDo, QSize(216, 32), Appearance::light);
    const QRectF figure = toDo.figureRect();
    // The sample lies 2 pixels inside the left edge of the figure's rectangle, at half the row's
    // height of 32, where the capsule's fill is expected and not a digit.
    EXPECT_TRUE(testing::near(capsule.pixelColor(int(figure.left() + 2), 16),
                              Palette::ink.resolve(Appearance::light)));
    SidebarRow& keywords = *content.row(Item::keywords);
    const QImage bare = testing::render(keywords, QSize(216, 32), Appearance::light);
    // Here the sample lies 3 pixels outside the digits. Plain paper at that point shows that no
    // capsule spreads around the keyword count.
    EXPECT_TRUE(testing::near(bare.pixelColor(int(keywords.figureRect().left()) - 3, 16),
                              Palette::paper.resolve(Appearance::light)));
}

TEST(SidebarContent, aShortListEndsOnAWholeRowAndScrollsToTheRest)
{
    // None of these heights has room for every row, so each makes the list scroll. Several are
    // tried because a single one could happen to end on a row's edge by luck.
    for (const int height : {440, 480, 520, 560}) {
        SidebarContent content({});
        content.setValues({});
        content.resize(SidebarContent::kWidth, height);
        content.show();
        // Lets the pending layout work run, since the positions read below mean nothing until the
        // rows and the scroll area have their final geometry.
        QCoreApplication::processEvents();
        const QWidget& viewport = *content.pages().viewport();
        // Maps the viewport's lower edge into the content's coordinates. The rows are mapped the
        // same way, so the two can be compared directly.
        const int listBottom = viewport.mapTo(&content, QPoint(0, viewport.height())).y();
        // No page row shows cut: each is wholly inside the list or wholly out of it, and the list
        // ends on the bottom of the last row it shows.
        int lastShown = -1;
        for (const Item item : SidebarLayout::kAllItems) {
            const SidebarRow* row = content.row(item);
            // Leaves out absent rows and rows that do not live in the scrolling list, such as
            // Apps, which belongs to the block below it.
            if (row == nullptr || !viewport.isAncestorOf(row)) continue;
            const int top = row->mapTo(&content, QPoint()).y();
            const int bottom = top + row->height();
            // Both edges are exclusive, so touching counts as whole. A row from 100 to 132 passes
            // with the list ending at 132 or at 100, but fails at 120, where it would be cut.
            EXPECT_TRUE(bottom <= listBottom || top >= listBottom)
                << row->text().toStdString() << " is cut at " << height;
            if (bottom <= listBottom) lastShown = std::max(lastShown, bottom);
        }
        // Equality rules out a gap under the last row as well as a cut. If no row were fully
        // shown, the starting value of -1 would remain and fail here.
        EXPECT_EQ(lastShown, listBottom) << height;
        // The list stays clear of the bottom block, and the rest is a scroll away.
        EXPECT_LE(listBottom, content.row(Item::apps)->mapTo(&content, QPoint()).y());
        EXPECT_GT(content.pages().verticalScrollBar()->maximum(), 0) << height;
    }
}

// At the window's opening size of 1120 × 728 the sidebar is 264 × 665 under the menu bar and
// the toolbar. A released app shows every page row, "Plan an App" last, with nothing to scroll:
// on both stores (its stage line on two lines), on one, or with a name on two lines. A sidebar
// with room to spare keeps the margin above the card and the card's room for a second stage line.
TEST(SidebarContent, aReleasedAppShowsEveryPageRowAtTheOpeningSize)
{
    const QSize opening(264, 665);
    // Each pair is a name and a stage line. They are given as finished text, so the French stage
    // is measured under both interface languages, like the others.
    const std::pair<std::string, std::string> cards[] = {
        {"Pocket Budget", "Live, App Store and Google Play"},
        {"Pocket Budget", "Live, App Store"},
        {"Pocket Budget", "En ligne, App Store et Google Play"},
        {"Pocket Budget Money Planner", "Live, Google Play"}};
    for (const auto language : {UILanguage::en, UILanguage::fr}) {
        // Takes effect before the content is built and lasts for the whole pass, so the row titles
        // are created and measured in the language under test.
        const Strings::ScopedLanguage shown(language);
        for (const auto& [name, stage] : cards) {
            SidebarContent content({});
            SidebarContent::Values values;
            values.card = AppCard::Info{name, stage, Store::appStore, "1"};
            values.keywordCount = 24;
            values.toDoCount = 3;
            content.setValues(values);
            content.resize(opening);
            content.show();
            QCoreApplication::processEvents();
            const QWidget& viewport = *content.pages().viewport();
            const SidebarRow& last = *content.row(Item::planApp);
            // Taken in the viewport's own coordinates: with nothing scrolled, a bottom no greater
            // than the viewport's height means the last page row is wholly visible.
            const int bottom = last.mapTo(&viewport, QPoint(0, last.height())).y();
            EXPECT_LE(bottom, viewport.height()) << name << " " << stage;
            EXPECT_EQ(content.pages().verticalScrollBar()->maximum(), 0) << name << " " << stage;
            EXPECT_LE(viewport.mapTo(&content, QPoint(0, viewport.height())).y(),
                      content.row(Item::apps)->mapTo(&content, QPoint()).y());
            // Guards against gaining room for the rows by pushing the card out over the sidebar's
            // top edge.
            EXPECT_GE(content.card().mapTo(&content, QPoint()).y(), 0);

            // The same widget grows from 665 to 900, which gives 235 pixels to spare. Whatever was
            // tightened for the small size must come back: the 12 pixels above the card and a card
            // at least 65 high.
            content.resize(264, 900);
            QCoreApplication::processEvents();
            EXPECT_EQ(content.card().mapTo(&content, QPoint()).y(), 12) << name << " " << stage;
            EXPECT_GE(content.card().height(), 65) << name << " " << stage;
        }
    }
}

// Follows the tab through one change of the lit row: at rest, part of the way, and arrived. The
// virtual clock moves only when told to, so the halfway state can be inspected without depending
// on the machine's speed.
TEST(SidebarContent, slidesTheTabToTheNewlyLitRow)
{
    testing::VirtualAnimationClock clock;
    SidebarContent content({});
    content.resize(SidebarContent::kWidth, 700);
    content.show();
    SidebarContent::Values values;
    values.lit = Item::overview;
    content.setValues(values);
    // Well beyond the length of the animation, so that the tab rests on Overview before the move
    // that matters begins.
    clock.advance(1000);
    // Gives a row's rectangle in the content's coordinates, the same ones tabRect uses. It reads
    // the row afresh on each call, so it stays right if the layout changes.
    const auto rowRect = [&](Item item) {
        SidebarRow* row = content.row(item);
        return QRectF(QRect(row->mapTo(&content, QPoint()), row->size()));
    };
    EXPECT_EQ(content.tabRect(), rowRect(Item::overview));
    EXPECT_TRUE(content.row(Item::overview)->chosen());

    values.lit = Item::traffic;
    content.setValues(values);
    // Stops in mid-slide: the tab must lie strictly between the two rows, still fully opaque,
    // because with normal motion it travels instead of fading. The old row has already given up
    // its chosen state by then.
    clock.advance(60);
    const QRectF moving = content.tabRect();
    EXPECT_GT(moving.top(), rowRect(Item::overview).top());
    EXPECT_LT(moving.top(), rowRect(Item::traffic).top());
    EXPECT_DOUBLE_EQ(content.tabOpacity(), 1);
    EXPECT_FALSE(content.row(Item::overview)->chosen());
    clock.advance(1000);
    EXPECT_EQ(content.tabRect(), rowRect(Item::traffic));

    // The tab is the surface, raised over the sidebar's colour.
    const QImage image = testing::render(content, content.size(), Appearance::dark);
    // A point 4 pixels in from the row's left edge and 16 down. The same offset in the unlit row
    // above serves as the control, so the test fails if the surface colour covers the whole
    // column.
    const QPointF inTab = rowRect(Item::traffic).topLeft() + QPointF(4, 16);
    EXPECT_TRUE(testing::near(image.pixelColor(inTab.toPoint()),
                              Palette::surface.resolve(Appearance::dark)));
    const QPointF beside = rowRect(Item::reviews).topLeft() + QPointF(4, 16);
    EXPECT_TRUE(testing::near(image.pixelColor(beside.toPoint()),
                              Palette::sidebar.resolve(Appearance::dark)));
}

// The counterpart of the slide. After 40 ms the tab already has its final rectangle on Settings
// and only its opacity is under way; another 200 ms completes it.
TEST(SidebarContent, fadesTheTabInWithReducedMotion)
{
    testing::VirtualAnimationClock clock;
    const testing::ScopedReduceMotion still(true);
    SidebarContent content({});
    content.resize(SidebarContent::kWidth, 700);
    content.show();
    SidebarContent::Values values;
    values.lit = Item::overview;
    content.setValues(values);
    clock.advance(1000);
    values.lit = Item::settings;
    content.setValues(values);
    clock.advance(40);
    const QRectF settings(QRect(content.row(Item::settings)->mapTo(&content, QPoint()),
                                content.row(Item::settings)->size()));
    EXPECT_EQ(content.tabRect(), settings);
    EXPECT_GT(content.tabOpacity(), 0);
    EXPECT_LT(content.tabOpacity(), 1);
    clock.advance(200);
    EXPECT_DOUBLE_EQ(content.tabOpacity(), 1);
}

// Notices clear at once: no wait outlives the test.
class ImmediateSidebarClock final : public ModelClock {
public:
    // Returns without waiting, whatever the duration asked for, so code that awaits this clock
    // goes straight on.
    QCoro::Task<> sleep(std::chrono::milliseconds) override { co_return; }
    // A fixed moment, the clock's epoch, keeps anything derived from the time independent of the
    // day the tests run.
    std::chrono::system_clock::time_point now() const override
    {
        return std::chrono::system_clock::time_point{};
    }
};

// Holds everything a sidebar needs and records what it does to the outside. Tests set up the model
// first, then call makeSidebar, and may go on changing the model afterwards to see the sidebar
// follow.
class SidebarBinding : public ::testing::Test {
protected:
    SidebarBinding() : preferences(folder / "preferences.json")
    {
        // Notices are collected as they appear, because the clock lets them clear at once and
        // reading the model later would find nothing. The change that clears one carries no text
        // and is skipped.
        QObject::connect(&model, &AppModel::changed, [this](AppModel::Prop prop) {
            if (prop == AppModel::Prop::notice && model.notice())
                notices.push_back(*model.notice());
        });
        // Answers at once, within the call, with the value of mailOpens. A test sets that to false
        // to play a system on which no mail app takes the link.
        hooks.openLink = [this](const std::string& url, std::function<void(bool)> done) {
            links.push_back(url);
            done(mailOpens);
        };
        hooks.copy = [this](const std::string& text) { copied = text; };
        hooks.removeProduct = [this](const Product& product) { removed.push_back(product.id); };
        // Gives 2 for any app with an ID and 0 without one, so a to-do count of 2 proves that the
        // sidebar passed on an app, and 0 that it had none to pass.
        hooks.toDoCount = [](std::optional<std::int64_t> appID) { return appID ? 2 : 0; };
    }

    // Builds the sidebar on the fixture's model and hooks. The environment is empty by default, so
    // only a test that passes variables gets the behaviour they switch on.
    Sidebar& makeSidebar(Environment environment = {})
    {
        sidebar = std::make_unique<Sidebar>(model, preferences, std::move(environment), hooks);
        return *sidebar;
    }

    // Must stay above the preferences: members are initialised in the order they are declared, and
    // the preferences file is placed inside this folder.
    testing::TemporaryFolder folder;
    FilePreferences preferences;
    AppModel model{AppModel::Services{nullptr, std::make_shared<ImmediateSidebarClock>(), nullptr}};
    std::vector<std::string> notices;
    Sidebar::Hooks hooks;
    std::vector<std::string> links;
    std::vector<std::string> removed;
    std::string copied;
    bool mailOpens = true;
    // Declared last so that it is destroyed first, while the model and the preferences it was
    // built on still exist.
    std::unique_ptr<Sidebar> sidebar;
};

// The empty model is the edge case for everything the sidebar derives: no card, both counts zero,
// both switcher lists empty, and the released layout rather than the one for a product not out.
TEST_F(SidebarBinding, withoutProductsShowsNoCardAndNoCounts)
{
    const auto values = makeSidebar().values();
    EXPECT_FALSE(values.card.has_value());
    EXPECT_FALSE(values.layout.notOut);
    EXPECT_EQ(values.keywordCount, 0);
    EXPECT_EQ(values.toDoCount, 0);
    EXPECT_TRUE(values.switcher.mine.empty());
    EXPECT_TRUE(values.switcher.recent.empty());

    // Overview has no product to open: it leads to the page area's no-app view.
    model.setPage(Page::keywordTable());
    // The model was put on the keyword page just before, so ending with no page at all can only
    // come from this click.
    sidebar->content().row(Item::overview)->click();
    EXPECT_EQ(model.page(), std::nullopt);
}

// The IDs tie the fixture data together: apps 1 and 2 make up Habits, 3 is Tides and 11 is the
// competitor Bloom. Each table set on the model is keyed by these, and the expected values follow
// from them.
TEST_F(SidebarBinding, derivesNotOutCardCountsAndSwitcherLinesFromTheModel)
{
    const Product mine = sidebarViewProduct(
        "Habits", true,
        {sidebarViewApp(1, Store::appStore, true), sidebarViewApp(2, Store::googlePlay, true)});
    const Product draft =
        sidebarViewProduct("Tides", true, {sidebarViewApp(3, Store::appStore, true)});
    const Product rival =
        sidebarViewProduct("Bloom", false, {sidebarViewApp(11, Store::appStore, false)});
    model.setProducts({mine, draft, rival});
    // Habits keeps one released app, number 1, while Tides has none. The competitor's 11 is in the
    // set on purpose, for the last check of this test.
    model.setUnreleased({2, 3, 11});
    model.setAppPhraseCounts({{1, 5}, {2, 4}, {3, 6}});
    model.setTopTens({{1, 2}, {2, 1}});
    // Bloom's app 11 is assigned to app 3, which is Tides; this is where the line "Competitor of
    // Tides" comes from.
    model.setOwners({{11, 3}});
    // The keyword page names no product itself, so this ID decides which one the card, the counts
    // and the current switcher row describe.
    model.setLastProductID(mine.id);
    model.setPage(Page::keywordTable());

    Sidebar& bar = makeSidebar({{"TALLISK_SNAPSHOT_SWITCHER", "1"}});
    auto values = bar.values();
    // One released app among unreleased ones: the released runs.
    EXPECT_FALSE(values.layout.notOut);
    EXPECT_EQ(values.lit, Item::keywords);
    // App 1 has 5 phrases and app 2 has 4. The sidebar shows 5, not the 9 they have together.
    EXPECT_EQ(values.keywordCount, 5);
    EXPECT_EQ(values.toDoCount, 2);
    ASSERT_TRUE(values.card.has_value());
    EXPECT_EQ(values.card->stage, "Live, App Store and Google Play");
    EXPECT_TRUE(values.opensSwitcher);
    ASSERT_EQ(values.switcher.mine.size(), 2u);
    // Unlike the keyword count, the top-10 figure is added up over the product's apps: 2 for app 1
    // and 1 for app 2 give 3.
    EXPECT_EQ(values.switcher.mine[0].topTen, 3);
    EXPECT_TRUE(values.switcher.mine[0].current);
    EXPECT_TRUE(values.switcher.mine[1].notOut);
    EXPECT_EQ(values.switcher.mine[1].detail, "6 keywords measured");
    EXPECT_EQ(values.switcher.mine[1].topTen, std::nullopt);
    ASSERT_EQ(values.switcher.recent.size(), 1u);
    EXPECT_EQ(values.switcher.recent[0].detail, "Competitor of Tides");
    EXPECT_EQ(values.switcher.othersTotal, 1);
    // Without a figure for any of its apps a product shows none, rather than a false 0.
    model.setTopTens({});
    EXPECT_EQ(bar.values().switcher.mine[0].topTen, std::nullopt);

    // Only the remembered product changes, the page stays the same. That alone has to switch the
    // layout and the card to Tides, whose single app is unreleased.
    model.setLastProductID(draft.id);
    values = bar.values();
    EXPECT_TRUE(values.layout.notOut);
    EXPECT_EQ(values.card->stage, "Not out yet, App Store");

    // A competitor on screen is never "not out", whatever the unreleased set holds.
    model.setPage(Page::today(rival.id));
    EXPECT_FALSE(bar.values().layout.notOut);
}

TEST_F(SidebarBinding, notesProductsSeenNewestFirstOnlyWhenTheyChange)
{
    const Product a = sidebarViewProduct("A", true, {sidebarViewApp(1, Store::appStore, true)});
    const Product b = sidebarViewProduct("B", false, {sidebarViewApp(2, Store::appStore, false)});
    // Blank entries and the ID of a product the model does not know. The blanks are dropped on
    // reading, while the unknown ID keeps its place in the list.
    preferences.setString(Sidebar::kRecentKey, "\n\nwatched|gone\n");
    model.setProducts({a, b});
    Sidebar& bar = makeSidebar();
    EXPECT_EQ(bar.recent(), (std::vector<std::string>{"mine|A", "watched|gone"}));
    // A damaged list still fills the recent competitors from the others.
    ASSERT_EQ(bar.values().switcher.recent.size(), 1u);

    model.setPage(Page::today(b.id));
    EXPECT_EQ(bar.recent(), (std::vector<std::string>{"watched|B", "mine|A", "watched|gone"}));
    model.setPage(Page::today(b.id));
    // Showing B twice in a row adds it once. Going back to A then moves its entry to the front
    // instead of adding another, so the list still has three.
    model.setPage(Page::today(a.id));
    EXPECT_EQ(bar.recent(), (std::vector<std::string>{"mine|A", "watched|B", "watched|gone"}));
}

// The question lives in the model and the message box follows it. The first half asks through the
// switcher and cancels, the second asks through the model directly and confirms.
TEST_F(SidebarBinding, asksBeforeRemovingAndForgetsTheQuestionWhenDismissed)
{
    const Product a =
        sidebarViewProduct("Habits", true, {sidebarViewApp(1, Store::appStore, true)});
    model.setProducts({a});
    Sidebar& bar = makeSidebar();
    bar.content().card().click();
    ASSERT_NE(bar.content().card().switcher(), nullptr);
    // The row's first action is its removal entry; triggering it does what choosing it from a menu
    // would, with no menu on screen.
    bar.content()
        .card()
        .switcher()
        ->button(SwitcherPanel::Target::app(a.id))
        ->actions()
        .front()
        ->trigger();
    ASSERT_TRUE(model.removalAsked().has_value());
    QMessageBox* question = bar.removalQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), QStringLiteral("Remove Habits?"));
    EXPECT_EQ(question->informativeText().toStdString(),
              "Its measured ranks will be erased from the database (the daily backups keep them "
              "for 30 days).");

    // Cancelling must also clear the model's question. If it stayed set, asking about the same
    // product again might not count as a change.
    question->button(QMessageBox::Cancel)->click();
    EXPECT_FALSE(model.removalAsked().has_value());
    EXPECT_TRUE(removed.empty());

    model.setRemovalAsked(a);
    question = bar.removalQuestion();
    ASSERT_NE(question, nullptr);
    QAbstractButton* destructive = nullptr;
    // Finds the button by its role, so that its text can be checked separately below.
    for (auto* button : question->buttons())
        if (question->buttonRole(button) == QMessageBox::DestructiveRole) destructive = button;
    ASSERT_NE(destructive, nullptr);
    EXPECT_EQ(destructive->text(), QStringLiteral("Remove the App and Its History"));
    destructive->click();
    EXPECT_EQ(removed, (std::vector<std::string>{a.id}));
}

// Two own and three watched products give the first two numbers, and one phrase for each of three
// apps gives the keywords. The Mac app has no ID and so no entry among the counts.
TEST_F(SidebarBinding, reportCountsTheUsersDataAndNamesThePageOnScreen)
{
    const Product mine = sidebarViewProduct(
        "Habits", true,
        {sidebarViewApp(1, Store::appStore, true), sidebarViewApp(2, Store::googlePlay, true)});
    const Product other = sidebarViewProduct(
        "Tides", true,
        {sidebarViewApp(3, Store::appStore, true), sidebarViewApp(std::nullopt, Store::mac, true)});
    model.setProducts({mine, other, sidebarViewProduct("X", false, {}),
                       sidebarViewProduct("Y", false, {}), sidebarViewProduct("Z", false, {})});
    model.setAppPhraseCounts({{1, 1}, {2, 1}, {3, 1}});
    model.setPage(Page::keyword(1, 9));
    // A single keyword's page is on screen, opened from the product's own page. The report is
    // expected to name the page it returns to, hence "Overview".
    model.setKeywordReturn(Page::today(mine.id));
    Sidebar& bar = makeSidebar();

    const BugContext context = bar.reportContext();
    EXPECT_EQ(context.mine, 2);
    EXPECT_EQ(context.others, 3);
    EXPECT_EQ(context.keywords, 3);
    EXPECT_EQ(context.countries, 0);
    EXPECT_FALSE(context.lastMeasurement.has_value());
    EXPECT_EQ(context.page, "Overview");
}

TEST_F(SidebarBinding, reportOpensTheMailOrCopiesTheReport)
{
    Sidebar& bar = makeSidebar();
    bar.report();
    ASSERT_EQ(links.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the link begins with this text.
    EXPECT_EQ(links[0].rfind("mailto:" + std::string(BugReport::address) + "?subject=", 0), 0u);
    EXPECT_EQ(notices,
              (std::vector<std::string>{
                  "Your mail app opens with the report: say what happened, then send it."}));
    EXPECT_TRUE(copied.empty());

    mailOpens = false;
    const Strings::ScopedLanguage french(UILanguage::fr);
    bar.report();
    // Taken while French is still in force, so that the expected subject and body are worded in
    // the same language as the copied report.
    const BugContext context = bar.reportContext();
    EXPECT_EQ(copied, std::string(BugReport::address) + "\n" + BugReport::subject(context) +
                          "\n\n" + BugReport::body(context));
    EXPECT_EQ(BugReport::subject(context).rfind("Bug dans Ranquill ", 0), 0u);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1], Strings::BugReport::copied(BugReport::address));
}

} // namespace
} // namespace tallisk
