/*
 * Drives the main window against a live model and checks what its menus, toolbar, banners,
 * notices, sheets, page area and preferences do as the model changes. Most tests use a fixture
 * whose model has no database: they set products, page or messages on the model and read the
 * result back from the window's widgets. Two virtual clocks stand in for time, one for the model's
 * waits and the window's refreshes, one for animations, so a test moves each by exact amounts.
 * Window tests with their own setup keep to one order: window first, then the clock run forward,
 * so that waits still pending can end.
 */
#include "Window/RootView.h"

#include "Controls/InkButton.h"
#include "Icons/AppIconView.h"
#include "Keeping/IconCache.h"
#include "Pages/ScreenModules.h"
#include "Remembered/RememberedFlag.h"
#include "Remembered/RememberedText.h"
#include "Sidebar/SidebarContent.h"
#include "Switches/AppearanceSwitch.h"
#include "Platform/FilePreferences.h"
#include "ReadModels/Today.h"
#include "Strings/Language.h"
#include "Switches/StoreSwitch.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Window/MeasuringBanner.h"
#include "Window/NoticeLine.h"
#include "Window/ProblemBanner.h"
#include "Window/WindowAppearance.h"

#include "Model/Support/EventPump.h"
#include "Model/Support/FakeMeasuringSystem.h"
#include "Model/Support/ModelDataFolder.h"
#include "Model/Support/ThreadNotingPreferences.h"
#include "Model/Support/VirtualModelClock.h"
#include "Support/ImageSamples.h"
#include "Support/TemporaryFolder.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// The store ID derives from the number, so id 1 becomes "s1"; the name is the same for each app,
// and tests tell apps apart by id and store.
TrackedApp rootViewApp(std::int64_t id, Store store, bool isMine = true)
{
    TrackedApp app;
    app.id = id;
    app.store = store;
    app.storeID = "s" + std::to_string(id);
    app.name = "App";
    app.isMine = isMine;
    return app;
}

// The id is the "mine|" prefix plus the name, so "Habits" becomes "mine|Habits", a value the
// preference test compares literally. Each app is filed under its own store, which is why a
// product's apps are given with different stores.
Product rootViewProduct(std::string name, std::vector<TrackedApp> apps)
{
    Product product;
    // Has to come before the next line, which moves the name away.
    product.id = "mine|" + name;
    product.name = std::move(name);
    product.isMine = true;
    for (auto& app : apps)
        product.app(app.store) = app;
    return product;
}

// Every item of the menu bar by its text: its shortcut and whether it can be chosen.
struct RootViewItem {
    QString menu;
    QString shortcut;
    bool enabled = false;
};

// Because the key is the item's text alone, two items with equal text in different menus would
// leave one entry, the later one. The walk goes one level deep: a submenu would be listed by its
// title, not opened.
std::map<QString, RootViewItem> rootViewMenuItems(const QMainWindow& window)
{
    std::map<QString, RootViewItem> items;
    for (QAction* top : window.menuBar()->actions()) {
        // A top-level action without a menu has no items to list, and following its null pointer
        // would crash.
        if (top->menu() == nullptr) continue;
        for (QAction* item : top->menu()->actions()) {
            if (item->isSeparator()) continue;
            // Portable text spells a shortcut the same on each platform and in each language, so
            // "Ctrl+Q" can be compared as a literal.
            items[item->text()] = {top->text(),
                                   item->shortcut().toString(QKeySequence::PortableText),
                                   item->isEnabled()};
        }
    }
    return items;
}

// A window over a model without a database, whose products, page and messages the test sets;
// its clock moves only when the test says.
class RootViewWindow : public ::testing::Test {
protected:
    // Waits still pending hold the clock; ending them lets the clock and their tasks go.
    ~RootViewWindow() override
    {
        // The window goes before the clock moves; otherwise a day of virtual time would run its
        // periodic refresh and its notices while the fixture is being taken down.
        window.reset();
        clock->advance(std::chrono::hours(24));
    }

    // Builds and shows a window from the fixture's parts; the environment and the stored
    // preferences have to be set before the call. A second call in one test replaces the window,
    // so a reference from the first call is then dangling. Since the new window is made before the
    // assignment drops the old one, both exist for a moment.
    RootView& open(AppModel& on, RootView::Tables tables = {})
    {
        RootView::Parts parts;
        parts.page = [this](QWidget* parent) {
            pagesBuilt += 1;
            return new QWidget(parent);
        };
        // The window's sheets, with a plain dialog standing in for the move offer.
        parts.sheets = ScreenModules::sheets();
        // Only the rule named "move" gets another opener; the other sheets stay as the program
        // defines them. Comparing as string_view compares the characters, where two plain C
        // strings would be compared by address.
        for (SheetRule& rule : *parts.sheets) {
            if (std::string_view(rule.name) != "move") continue;
            rule.open = [this](const ScreenContext&, QWidget* parent) {
                sheet = new QDialog(parent);
                return sheet.data();
            };
        }
        parts.tables = std::move(tables);
        parts.openSettings = [this] { settingsOpened += 1; };
        parts.quit = [this] { quits += 1; };
        parts.clock = clock;
        // The parts are moved into the window, so they have to be complete by here. The clock is
        // shared, and the fixture's copy still moves the window's time.
        window = std::make_unique<RootView>(on, preferences, environment, std::move(parts));
        // The smallest allowed size gives each test the same starting layout; events are then
        // processed so that showing and laying out are done before a test measures or clicks.
        window->resize(window->minimumSizeHint());
        window->show();
        QApplication::processEvents();
        return *window;
    }

    // Declaration order matters from here on: the preferences need the folder, the model needs the
    // clock, and the window uses them all. Members are destroyed in reverse, so the window is last
    // in the list.
    testing::TemporaryFolder folder;
    std::shared_ptr<FilePreferences> preferences =
        std::make_shared<FilePreferences>(folder / "preferences.json");
    // A test that needs a variable puts it in before open(), which hands the environment to the
    // window.
    Environment environment;
    testing::VirtualAnimationClock animations;
    std::shared_ptr<testing::VirtualModelClock> clock =
        std::make_shared<testing::VirtualModelClock>();
    // Model and window share one clock, so a single advance moves the model's notices and the
    // window's refreshes together.
    AppModel model{AppModel::Services{nullptr, clock, nullptr}};
    // Habits has an App Store app with id 1 and a Mac app with id 2, Tides a Google Play app with
    // id 3. Tests rely on these ids, as when a keyword opened under the Mac store belongs to app
    // 2.
    Product habits =
        rootViewProduct("Habits", {rootViewApp(1, Store::appStore), rootViewApp(2, Store::mac)});
    Product tides = rootViewProduct("Tides", {rootViewApp(3, Store::googlePlay)});
    // Turns null by itself when the dialog is deleted, so a test can ask whether the sheet is
    // still there without holding a dangling pointer.
    QPointer<QDialog> sheet;
    // Counts the calls of the page factory, the first of them made by the window itself; tests
    // therefore compare against a value taken after open().
    int pagesBuilt = 0;
    int settingsOpened = 0;
    int quits = 0;
    std::unique_ptr<RootView> window;
};

// File › Quit ends the program from the menu and from its key, in the window's language.
TEST_F(RootViewWindow, fileQuitEndsTheProgramInEitherLanguage)
{
    // The language is set before the window is opened, since its menu is expected in that
    // language, and is put back at the end of each pass. The same item is looked for under "File"
    // and then under "Fichier".
    for (const auto& [language, label] : {std::pair{UILanguage::en, "Quit Ranquill"},
                                          std::pair{UILanguage::fr, "Quitter Ranquill"}}) {
        const Strings::ScopedLanguage scoped(language);
        RootView& root = open(model);
        const auto items = rootViewMenuItems(root);
        // Stops the test when the item is missing, because at() below would throw.
        ASSERT_EQ(items.count(label), 1u) << label;
        EXPECT_EQ(items.at(label).menu, language == UILanguage::en ? "File" : "Fichier");
        EXPECT_EQ(items.at(label).shortcut, "Ctrl+Q");
        EXPECT_TRUE(items.at(label).enabled);
        // The role tells Qt which item is Quit, so that on macOS it can be placed in the
        // application menu whatever its label.
        EXPECT_EQ(root.quitAction().menuRole(), QAction::QuitRole);
        // Both passes add to the same counter, so each compares with the count it started from.
        const int before = quits;
        root.quitAction().trigger();
        EXPECT_EQ(quits, before + 1);
    }
}

// A window model over a data folder with two own apps, refreshed once.
std::unique_ptr<AppModel> rootViewFolderModel(std::shared_ptr<testing::VirtualModelClock> clock)
{
    // The store IDs written here are the keys under which the tests later save the icons, so the
    // two have to stay the same.
    auto data = std::make_shared<testing::ModelDataFolder>();
    data->app(Store::appStore, "1000001", "Habits", true);
    data->app(Store::googlePlay, "com.example.tides", "Tides", true);
    AppModel::Services services;
    services.runtime = data;
    services.clock = std::move(clock);
    auto model = std::make_unique<AppModel>(std::move(services));
    // refresh() is a coroutine; waitFor runs the event loop until it ends, so the caller gets a
    // model that has already read both apps.
    QCoro::waitFor(model->refresh());
    testing::settleModel();
    return model;
}

// Uses a model with a data folder, which the fixture lacks, because icons and the Retry button
// depend on it. The window is a local declared after the model, the clock and the preferences, so
// it is destroyed before them.
TEST(RootViewFrame, opensOnADataFolderWithTwoAppsWithItsColumnsMenusAndToolbar)
{
    auto clock = std::make_shared<testing::VirtualModelClock>();
    const auto owned = rootViewFolderModel(clock);
    AppModel& model = *owned;
    ASSERT_EQ(model.products().size(), 2u);
    ASSERT_TRUE(model.icons().has_value());
    // An icon is filed by store and store ID, the same pair the data folder's apps carry. Both are
    // saved before the window exists, so whichever app's card comes first has a picture to load.
    model.icons()->save(testing::pngImage(64, 64, 0x2847F0FF), Store::appStore, "1000001");
    model.icons()->save(testing::pngImage(64, 64, 0x2847F0FF), Store::googlePlay,
                        "com.example.tides");

    testing::TemporaryFolder folder;
    const auto preferences = std::make_shared<FilePreferences>(folder / "preferences.json");
    // No tables are given, which is why Export Table and Copy Table are expected to be disabled
    // below.
    RootView::Parts parts;
    parts.page = [](QWidget* parent) { return new QWidget(parent); };
    parts.openSettings = [] {};
    parts.clock = clock;
    RootView window(model, preferences, {}, std::move(parts));
    window.resize(window.minimumSizeHint());
    window.show();
    QApplication::processEvents();

    // At least 1120 wide; with the menu bar and the toolbar the window still fits a 1366 × 768
    // laptop screen less a 37-point title bar and a 48-point panel.
    EXPECT_GE(window.centralWidget()->minimumWidth(), 1120);
    EXPECT_LE(window.minimumSizeHint().width(), 1366);
    // The limit works out at 683 points.
    EXPECT_LE(window.minimumSizeHint().height(), 768 - 37 - 48);
    // It opens with 720 points for the content where the screen has room, else what there is.
    EXPECT_EQ(window.openingSize({3000, 2000}).height(), window.minimumSizeHint().height() +
                                                             RootView::kOpeningHeight -
                                                             RootView::kMinimumHeight);
    // A screen too low for the wanted height cuts the window to its own height, here 640, while
    // the width stays at the minimum although 1366 is available. Below the minimum the cutting
    // stops: 800 × 400 still gives the full minimum size.
    EXPECT_EQ(window.openingSize({1366, 640}), QSize(window.minimumSizeHint().width(), 640));
    EXPECT_EQ(window.openingSize({800, 400}), window.minimumSizeHint());
    // The sidebar can be dragged between 244 and 320 points and opens at 264.
    EXPECT_EQ(window.sidebar().minimumWidth(), 244);
    EXPECT_EQ(window.sidebar().maximumWidth(), 320);
    EXPECT_EQ(window.split().sizes().front(), 264);
    EXPECT_EQ(window.windowTitle(), "Ranquill");

    const auto items = rootViewMenuItems(window);
    // No update feed is configured: no update item.
    EXPECT_EQ(items.size(), 7u);
    EXPECT_EQ(items.count("Check for Updates…"), 0u);
    // Together with the size checked above, these seven rows are the whole menu bar: an item added
    // to a menu needs a row here and a higher count.
    const std::vector<std::tuple<QString, QString, QString, bool>> expected{
        {"Export Table…", "File", "Ctrl+E", false},    {"Export All History…", "File", "", true},
        {"Copy Table", "Edit", "Ctrl+Shift+C", false}, {"Settings…", "Edit", "Ctrl+,", true},
        {"Previous App", "View", "Ctrl+Alt+Up", true}, {"Next App", "View", "Ctrl+Alt+Down", true},
        {"Quit Ranquill", "File", "Ctrl+Q", true}};
    for (const auto& [text, menu, shortcut, enabled] : expected) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_EQ(items.count(text), 1u);
        EXPECT_EQ(items.at(text).menu, menu);
        EXPECT_EQ(items.at(text).shortcut, shortcut);
        EXPECT_EQ(items.at(text).enabled, enabled);
    }

    // The app card's icon comes from the data folder's icons.
    std::vector<AppIconView*> icons;
    // The cast picks out icon views by their C++ type, which works whether or not the class has Qt
    // meta information of its own.
    for (QWidget* child : window.sidebar().findChildren<QWidget*>()) {
        if (auto* icon = dynamic_cast<AppIconView*>(child)) icons.push_back(icon);
    }
    ASSERT_FALSE(icons.empty());
    // The picture may come in after the view is built, so events are pumped until it shows; the
    // check that follows is what fails if it never does.
    testing::pumpUntil([&] { return icons.front()->showsImage(); });
    EXPECT_TRUE(icons.front()->showsImage());

    // The first page is the first product's day page: only "Measure Now" stands in the toolbar.
    ASSERT_TRUE(model.page().has_value());
    EXPECT_TRUE(model.page()->is<Page::Today>());
    EXPECT_FALSE(window.showsBack());
    EXPECT_FALSE(window.showsStoreSwitch());
    EXPECT_FALSE(window.showsExport());
    EXPECT_TRUE(window.measureButton().isEnabled());
    // With a database, a problem can be retried.
    model.mutate<AppModel::Prop::problems>(
        [](auto& problems) { problems["apps"] = "Couldn’t read: disk full"; });
    auto* banner = dynamic_cast<ProblemBanner*>(window.problemBanner());
    // The cast gives null both when no banner stands and when it is of another type, so one check
    // covers the two.
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->text().text(), "Couldn’t read: disk full");
    EXPECT_NE(banner->retryButton(), nullptr);
    // Hiding sets off one last refresh. It is settled first, then the clock ends the waits still
    // pending and what they wake is settled too, all while the window and the model still exist.
    window.hide();
    testing::settleModel();
    clock->advance(std::chrono::hours(24));
    testing::settleModel();
}

// Builds two icon views from the icon source in the page's context, one with a file and one
// without, then adds the missing file. The views are not rebuilt in between, so a picture in the
// second proves that the source itself passed the news on.
TEST(RootViewFrame, handsThePageAnIconSourceItKeepsCurrentAsIconFilesArrive)
{
    auto clock = std::make_shared<testing::VirtualModelClock>();
    const auto owned = rootViewFolderModel(clock);
    AppModel& model = *owned;
    ASSERT_TRUE(model.icons().has_value());
    model.icons()->save(testing::pngImage(64, 64, 0x2847F0FF), Store::appStore, "1000001");

    testing::TemporaryFolder folder;
    const auto preferences = std::make_shared<FilePreferences>(folder / "preferences.json");
    // The page owns both views; these pointers turn null if the page is replaced, which the
    // assertion after show() would catch.
    QPointer<AppIconView> saved;
    QPointer<AppIconView> missing;
    RootView::Parts parts;
    parts.page = [&](const ScreenContext& context, QWidget* parent) -> QWidget* {
        auto* page = new QWidget(parent);
        saved = new AppIconView(context.icons, Store::appStore, "1000001", QStringLiteral("Habits"),
                                40, std::nullopt, page);
        missing = new AppIconView(context.icons, Store::googlePlay, "com.example.tides",
                                  QStringLiteral("Tides"), 40, std::nullopt, page);
        return page;
    };
    parts.openSettings = [] {};
    parts.clock = clock;
    RootView window(model, preferences, {}, std::move(parts));
    window.show();
    ASSERT_TRUE(saved && missing);
    EXPECT_TRUE(testing::pumpUntil([&] { return saved->showsImage(); }));
    // Checked once the other picture has arrived, so loading has had its chance and the view is
    // empty because its file is absent.
    EXPECT_FALSE(missing->showsImage());

    // A new icon file raises the icons version: the view that had none shows it.
    model.icons()->save(testing::pngImage(64, 64, 0x2847F0FF), Store::googlePlay,
                        "com.example.tides");
    model.noteIcons();
    EXPECT_TRUE(testing::pumpUntil([&] { return missing->showsImage(); }));
}

// Walks one window through a chain of pages, and later steps depend on earlier ones: the Mac store
// chosen halfway decides which app the keyword opens for.
TEST_F(RootViewWindow, toolbarFollowsThePageTheTableAndTheMeasurement)
{
    model.setProducts({habits, tides});
    // The callbacks below hold references to these locals, so the test can change the table under
    // an open window and see what was copied or saved.
    std::optional<DataTable> table;
    int copies = 0;
    std::vector<std::string> saved;
    RootView::Tables tables;
    tables.current = [&] { return table; };
    tables.copy = [&] { copies += 1; };
    tables.save = [&](const DataTable& chosen) { saved.push_back(chosen.name); };
    model.setPage(Page::today(habits.id));
    RootView& root = open(model, tables);
    EXPECT_FALSE(root.showsBack());
    EXPECT_FALSE(root.showsStoreSwitch());
    EXPECT_FALSE(root.showsExport());
    // The caption is in a label inside the button, so it is read from the child.
    EXPECT_EQ(root.measureButton().findChild<QLabel*>()->text(), "Measure Now");

    // The keyword table's page names no product, so the last product tells the window whose stores
    // the switch should offer.
    model.setLastProductID(habits.id);
    model.setPage(Page::keywordTable());
    EXPECT_FALSE(root.showsBack());
    ASSERT_TRUE(root.showsStoreSwitch());
    EXPECT_EQ(root.storeSwitch().choices().size(), 3u);
    EXPECT_EQ(root.storeSwitch().choices().front().title, "iPhone");
    // Held by a guarded pointer: if the old page is deleted, this becomes null, and a new page
    // that happened to get the same address could not pass for the old one.
    const QPointer<QWidget> before(root.pageArea().content());
    root.storeSwitch().segment(Store::mac)->click();
    EXPECT_EQ(model.store(), Store::mac);
    // The other store's app gets a page of its own, which comes in at once when its read lands
    // rather than piece by piece: never the old store's page under the new store's counts.
    EXPECT_NE(root.pageArea().content(), before.data());
    EXPECT_TRUE(root.pageArea().revealsAtOnce());
    // The page as it stood fades out over the new one in 0.25 s.
    const QPointer<QWidget> fading(root.storeFade());
    // Guarded as well, because the overlay deletes itself once its fade is over.
    ASSERT_FALSE(fading.isNull());
    EXPECT_EQ(fading->geometry(), root.pageArea().geometry());
    animations.advance(0);
    animations.advance(RootView::kStoreFadeMilliseconds);
    // deleteLater() only posts an event, which normally waits for control to return to the event
    // loop. Sending it by hand makes the deletion happen before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fading.isNull());

    // Each row pairs the page a keyword was opened from with the title Back should carry. With no
    // page to return to, the title is the same as for the day page.
    const std::vector<std::pair<std::optional<Page>, QString>> backs{
        {Page::keywordTable(), "Keywords"},
        {Page::today(habits.id), "Overview"},
        {std::nullopt, "Overview"}};
    for (const auto& [from, title] : backs) {
        model.setPage(Page::keyword(1, 7));
        // Set once the keyword page is open; the title has to survive the further step to the
        // market page.
        model.setKeywordReturn(from);
        model.setPage(Page::market(1, "fr"));
        SCOPED_TRACE(title.toStdString());
        ASSERT_TRUE(root.showsBack());
        EXPECT_EQ(root.backButton().text(), title);
    }
    // A keyword opened from the keyword table, as the table opens it, names the table at once.
    model.setPage(Page::keywordTable());
    // The Mac store is still chosen from the click above, so keyword 7 opens for app 2, the Mac
    // app of Habits, not for app 1.
    model.openKeyword(std::int64_t{7});
    ASSERT_EQ(model.page(), Page::keyword(2, 7));
    ASSERT_TRUE(root.showsBack());
    EXPECT_EQ(root.backButton().text(), "Keywords");
    root.backButton().click();
    EXPECT_EQ(model.page(), Page::keywordTable());

    // A table comes with the page: the export menu and the table commands.
    table = DataTable{"Keywords", {"Keyword"}, {{"habit"}}};
    // The table is a plain variable that notifies nobody, so it is paired with a page change,
    // which the window does hear of.
    model.setPage(Page::competitors());
    EXPECT_TRUE(root.showsExport());
    EXPECT_TRUE(root.copyTableAction().isEnabled());
    EXPECT_TRUE(root.exportTableAction().isEnabled());
    // These actions are kept and triggered later, as when a user has the menu open while the page
    // changes beneath it.
    const auto menu = root.exportButton().menu()->actions();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0]->text(), "Copy Table");
    EXPECT_EQ(menu[1]->text(), "Save for Excel, Numbers or Sheets…");
    menu[0]->trigger();
    EXPECT_EQ(copies, 1);
    // Chosen after the table went away, "Save" saves nothing.
    table.reset();
    // Saving looks up the table when the item is chosen, not when the menu was built, so an empty
    // result never reaches the save callback.
    menu[1]->trigger();
    EXPECT_TRUE(saved.empty());

    model.setMeasuring(true);
    EXPECT_EQ(root.measureButton().findChild<QLabel*>()->text(), "Measuring…");
    EXPECT_FALSE(root.measureButton().isEnabled());
}

// The toolbar keeps one height whether the store switch shows or not, and the switch stands over
// the middle of the page column, not of the window.
TEST_F(RootViewWindow, toolbarKeepsItsHeightAndCentresTheStoreSwitchOverThePage)
{
    model.setProducts({habits, tides});
    model.setLastProductID(habits.id);
    model.setPage(Page::today(habits.id));
    RootView& root = open(model);
    // Wider than the minimum, so the sidebar has room to grow later in the test.
    root.resize(1440, 800);
    QApplication::processEvents();
    const auto* bar = root.findChild<QToolBar*>(QStringLiteral("windowToolbar"));
    ASSERT_NE(bar, nullptr);
    // The reference height is taken on the day page, where the store switch is hidden; a switch
    // taller than the other buttons would show up as a difference.
    const int onToday = bar->height();
    const int pageTop = root.pageColumn().mapTo(&root, QPoint()).y();

    model.setPage(Page::keywordTable());
    QApplication::processEvents();
    ASSERT_TRUE(root.showsStoreSwitch());
    EXPECT_EQ(bar->height(), onToday);
    EXPECT_EQ(root.pageColumn().mapTo(&root, QPoint()).y(), pageTop);
    // The switch and the page column have different parents, so both centres are brought into the
    // window's coordinates before they are compared. Halving odd widths can shift a centre, hence
    // the tolerance of one point.
    const auto middle = [&root](const QWidget& widget) {
        return widget.mapTo(&root, QPoint(widget.width() / 2, 0)).x();
    };
    EXPECT_NEAR(middle(root.storeSwitch()), middle(root.pageColumn()), 1);

    // It follows the column when the sidebar is dragged wider.
    root.split().setSizes({320, 1120});
    QApplication::processEvents();
    EXPECT_NEAR(middle(root.storeSwitch()), middle(root.pageColumn()), 1);
}

// A one-point rule in the rule colour parts the sidebar from the page, in dark too.
TEST_F(RootViewWindow, aRulePartsTheSidebarFromThePageInEitherAppearance)
{
    model.setProducts({habits});
    model.setPage(Page::today(habits.id));
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        // Set before open(), because the window takes the environment when it is built; each
        // appearance therefore gets a window of its own.
        environment["TALLISK_APPEARANCE"] = appearance == Appearance::dark ? "dark" : "light";
        RootView& root = open(model);
        QApplication::processEvents();
        const QImage image = root.grab().toImage();
        // A splitter's handle 0 is always hidden; handle 1 is the one between the sidebar and the
        // page.
        const QWidget* rule = root.split().handle(1);
        // The handle may be wider than the line so that it can be grabbed; its contents rectangle
        // is the painted part.
        const QRect line = rule->contentsRect();
        ASSERT_EQ(line.width(), 1);
        const QPoint at = rule->mapTo(&root, QPoint(line.left(), rule->height() / 2));
        // The image counts device pixels while widgets count points: at a ratio of 2, the point
        // (264, 300) is the pixel (528, 600).
        EXPECT_EQ(image.pixelColor(at * image.devicePixelRatio()),
                  Palette::rule.resolve(appearance));
        // Beside it, the page keeps its own paper.
        EXPECT_EQ(image.pixelColor((at + QPoint(3, 0)) * image.devicePixelRatio()),
                  Palette::paper.resolve(appearance));
    }
    // This call takes no window, so it reaches beyond this test; putting light back keeps dark
    // from leaking into the next ones.
    applyAppearance(Appearance::light);
}

// With one product there is nowhere to go and both commands are off. Adding a second to the open
// window is enough to enable them, and Next then moves from Habits to Tides.
TEST_F(RootViewWindow, otherAppCommandsNeedAnotherOwnProduct)
{
    model.setProducts({habits});
    model.setPage(Page::today(habits.id));
    RootView& root = open(model);
    EXPECT_FALSE(root.previousAppAction().isEnabled());
    EXPECT_FALSE(root.nextAppAction().isEnabled());
    model.setProducts({habits, tides});
    EXPECT_TRUE(root.nextAppAction().isEnabled());
    root.nextAppAction().trigger();
    EXPECT_EQ(model.lastProductID(), tides.id);
    ASSERT_NE(root.settingsAction(), nullptr);
    root.settingsAction()->trigger();
    EXPECT_EQ(settingsOpened, 1);
}

// The count goes 0 at 29 s, 1 at 30 s, 2 at 60 s and 3 on hiding; the 90 s spent hidden add
// nothing. Showing the window starts a fresh 30 s, so time passed before does not bring the next
// refresh forward.
TEST_F(RootViewWindow, refreshesEvery30SecondsWhileShownAndOnceMoreWhenHidden)
{
    RootView& root = open(model);
    clock->advance(29s);
    EXPECT_EQ(root.periodicRefreshes(), 0);
    clock->advance(1s);
    EXPECT_EQ(root.periodicRefreshes(), 1);
    clock->advance(30s);
    EXPECT_EQ(root.periodicRefreshes(), 2);

    root.hide();
    EXPECT_EQ(root.periodicRefreshes(), 3);
    clock->advance(90s);
    EXPECT_EQ(root.periodicRefreshes(), 3);

    // Shown again, the first refresh is 30 seconds away.
    root.show();
    QApplication::processEvents();
    clock->advance(29s);
    EXPECT_EQ(root.periodicRefreshes(), 3);
    clock->advance(1s);
    EXPECT_EQ(root.periodicRefreshes(), 4);
}

// The pill's life runs on the model's clock and its movement on the animation clock. Posted at 0,
// it still stands at 3.999 s and is let go at 4 s; from then on it merely slides out.
TEST_F(RootViewWindow, noticePillGoesFourSecondsAfterItWasPosted)
{
    RootView& root = open(model);
    model.show("Table copied.");
    NoticePill* pill = root.noticeLine().pill();
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->kind(), NoticePill::Kind::notice);
    EXPECT_EQ(pill->text(), "Table copied.");
    // Its position is final only when the entrance has finished, so the movement is run to its end
    // before measuring.
    animations.advance(NoticeLine::kMoveMilliseconds);
    // Centred, 20 points above the bottom of the page column.
    const QRect capsule = pill->capsule().translated(pill->pos());
    // QRect's bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the added 1.
    EXPECT_EQ(capsule.bottom() + 1, root.pageColumn().height() - NoticePill::kBottomGap);
    EXPECT_NEAR(capsule.center().x(), root.pageColumn().width() / 2, 1);

    clock->advance(2s);
    // The same text again neither replaces nor renews the pill.
    model.show("Table copied.");
    EXPECT_EQ(root.noticeLine().pill(), pill);
    clock->advance(1999ms);
    EXPECT_EQ(root.noticeLine().pill(), pill);
    clock->advance(1ms);
    EXPECT_EQ(root.noticeLine().pill(), nullptr);
    // The notice line has already forgotten the pill, but the widget lives on until its exit is
    // over; the guarded pointer shows when it is really gone.
    const QPointer<NoticePill> leaving(pill);
    animations.advance(NoticeLine::kMoveMilliseconds);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(leaving.isNull());
}

// One pill is shown at a time and a failure takes precedence, while the notice waits behind it.
// The model's clock is never moved here, so the notice cannot run out before the failure is
// closed.
TEST_F(RootViewWindow, failureStandsOverTheNoticeUntilClosed)
{
    RootView& root = open(model);
    model.show("Saved.");
    model.fail("Couldn’t save: the disk is full.");
    NoticePill* pill = root.noticeLine().pill();
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->kind(), NoticePill::Kind::failure);
    animations.advance(NoticeLine::kMoveMilliseconds);
    // A short sentence still gets the full 640 points; a long one wraps inside them.
    EXPECT_EQ(pill->capsule().width(), NoticePill::kFailureWidth);
    const int oneLine = pill->capsule().height();
    // On one line: the padding and the taller of the text's line and the close button.
    const int line = QFontMetrics(Typeface::system(12.5, QFont::Medium)).height();
    EXPECT_LE(oneLine, 2 * 10 + std::max(line, 18));
    // The 40 letters without a space make a long word the wrapping has to cope with, and the
    // sentence after it is too long for one line.
    model.fail(std::string(40, 'x') + " " +
               "Couldn’t save the table: the folder you chose is on a disk that is no longer "
               "attached to this computer, so nothing was written there.");
    // Fetched again, since a new message may come with a new pill and the old pointer must not be
    // relied on.
    pill = root.noticeLine().pill();
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->capsule().width(), NoticePill::kFailureWidth);
    EXPECT_GT(pill->capsule().height(), oneLine + 10);

    model.fail("Couldn’t export: the folder is gone.");
    ASSERT_NE(root.noticeLine().pill(), nullptr);
    EXPECT_EQ(root.noticeLine().pill()->text(), "Couldn’t export: the folder is gone.");
    ASSERT_NE(root.noticeLine().pill()->closeButton(), nullptr);
    root.noticeLine().pill()->closeButton()->click();
    EXPECT_FALSE(model.failure().has_value());
    // The notice is still within its 4 seconds.
    ASSERT_NE(root.noticeLine().pill(), nullptr);
    EXPECT_EQ(root.noticeLine().pill()->kind(), NoticePill::Kind::notice);
}

// Problems are kept by key. One filed under the keyword table stays hidden on the day page, while
// one about the database is shown there too.
TEST_F(RootViewWindow, bannersStackOverThePageAndShowOnlyThisPagesProblem)
{
    model.setProducts({habits});
    model.setPage(Page::today(habits.id));
    RootView& root = open(model);
    EXPECT_EQ(root.measuringBanner(), nullptr);
    EXPECT_EQ(root.problemBanner(), nullptr);

    model.mutate<AppModel::Prop::problems>(
        [](auto& problems) { problems["keywordTable"] = "Couldn’t read: locked"; });
    EXPECT_EQ(root.problemBanner(), nullptr);
    model.mutate<AppModel::Prop::problems>(
        [](auto& problems) { problems["database"] = "The database couldn’t be opened."; });
    auto* problem = dynamic_cast<ProblemBanner*>(root.problemBanner());
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->text().text(), "The database couldn’t be opened.");
    // Without a database there is nothing to retry.
    EXPECT_EQ(problem->retryButton(), nullptr);

    MeasuringProblem measuring;
    measuring.kind = MeasuringProblem::Kind::silent;
    measuring.fix = MeasuringFix{MeasuringFix::Case::measureNow, {}};
    model.setMeasuringProblem(measuring);
    // Kept as a pointer on purpose: the button is checked later through the same banner, after the
    // model has reported that a fix is under way.
    auto* banner = dynamic_cast<MeasuringBanner*>(root.measuringBanner());
    ASSERT_NE(banner, nullptr);
    // Lets the banners' movement finish, since their positions are compared next.
    animations.advance(1000);
    const auto inColumn = [&](QWidget* widget) {
        return QRect(widget->mapTo(&root.pageColumn(), QPoint(0, 0)), widget->size());
    };
    EXPECT_EQ(inColumn(banner).top(), 0);
    // bottom() is the last row that still belongs to a rectangle, so strictly less means that the
    // two do not overlap.
    EXPECT_LT(inColumn(banner).bottom(), inColumn(problem).top());
    EXPECT_LT(inColumn(problem).bottom(), inColumn(&root.pageArea()).top());
    model.setFixingMeasuring(true);
    ASSERT_NE(banner->button(), nullptr);
    EXPECT_FALSE(banner->button()->isEnabled());

    model.setMeasuringProblem(std::nullopt);
    EXPECT_EQ(root.measuringBanner(), nullptr);
}

// The offer and its sheet end each other: closing the dialog withdraws the offer from the model,
// and withdrawing it in the model takes the dialog away.
TEST_F(RootViewWindow, moveOfferOpensTheSheetAndClosingItEndsTheOffer)
{
    RootView& root = open(model);
    EXPECT_TRUE(sheet.isNull());
    model.setOffersMove(true);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(root.moveSheet(), sheet.data());
    EXPECT_TRUE(sheet->isVisible());
    sheet->reject();
    EXPECT_FALSE(model.offersMove());

    model.setOffersMove(true);
    ASSERT_FALSE(sheet.isNull());
    model.setOffersMove(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome will do, a deleted dialog or a hidden one; the pointer is tested first so
    // that a deleted one is not asked.
    EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
}

// The keyword table belongs to the same product as the day page before it, so the page area stays;
// the day page of Tides brings one new build. A store chosen in the switch also replaces the
// content, as the toolbar test checks.
TEST_F(RootViewWindow, pageAreaIsRebuiltOnlyWhenTheShownProductChanges)
{
    model.setProducts({habits, tides});
    model.setPage(Page::today(habits.id));
    open(model);
    const int before = pagesBuilt;
    model.setPage(Page::keywordTable());
    EXPECT_EQ(pagesBuilt, before);
    model.setPage(Page::today(tides.id));
    EXPECT_EQ(pagesBuilt, before + 1);
}

// One row of the decision. An empty optional means that the variable is not set or that nothing
// was stored, which differs from a value that is not recognised. The name becomes part of the
// test's name, so it needs to be unique and made of letters, digits or underscores.
struct AppearanceCase {
    const char* name;
    std::optional<std::string> variable;
    std::optional<std::string> stored;
    Appearance desktop;
    Appearance expected;
};

class WindowAppearanceChoice : public ::testing::TestWithParam<AppearanceCase> {};

// A variable that is set shuts out the stored choice even when its value is unknown: "sepia" with
// "light" stored on a dark desktop gives dark, the desktop's value. Stored text has to match
// exactly, so "Dark" counts as no choice and the light desktop decides.
TEST_P(WindowAppearanceChoice, obeysTheVariableThenTheStoredChoiceThenTheDesktop)
{
    const auto& row = GetParam();
    EXPECT_EQ(WindowAppearance::choose(row.variable, row.stored, row.desktop), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowAppearanceChoice,
    ::testing::Values(AppearanceCase{"variableDarkOverStoredLight", "dark", "light",
                                     Appearance::light, Appearance::dark},
                      AppearanceCase{"variableOtherFollowsDesktop", "sepia", "light",
                                     Appearance::dark, Appearance::dark},
                      AppearanceCase{"variableSystemIgnoresStored", "system", "dark",
                                     Appearance::light, Appearance::light},
                      AppearanceCase{"storedLight", std::nullopt, "light", Appearance::dark,
                                     Appearance::light},
                      AppearanceCase{"storedOtherCaseFollowsDesktop", std::nullopt, "Dark",
                                     Appearance::light, Appearance::light},
                      AppearanceCase{"nothingStored", std::nullopt, std::nullopt, Appearance::dark,
                                     Appearance::dark}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored choice says light throughout, so dark can come from the variable alone, both at
// opening and when the appearance is applied again.
TEST_F(RootViewWindow, appearanceVariableHoldsWhateverTheSidebarChooses)
{
    environment[WindowAppearance::kVariable] = "dark";
    preferences->setString(Sidebar::kAppearanceKey, "light");
    RootView& root = open(model);
    EXPECT_EQ(appearanceOf(root), Appearance::dark);
    preferences->setString(Sidebar::kAppearanceKey, "light");
    root.applyAppearance();
    EXPECT_EQ(appearanceOf(root), Appearance::dark);
    applyAppearance(Appearance::light);
}

// The window's own choices (the sidebar's recent apps, the appearance) are written on the
// preference writer's thread: the window's thread never takes the store's lock or waits for its
// disk. A choice still reads back at once.
TEST(RootViewPreferences, theWindowWritesNoPreferenceOnItsOwnThread)
{
    // Notes on which thread reads and writes happen. It is shared with the window and held here
    // too, so its counts can be read after the window has gone.
    const auto held = std::make_shared<testing::ThreadNotingPreferences>();
    testing::ThreadNotingPreferences& store = *held;
    auto clock = std::make_shared<testing::VirtualModelClock>();
    {
        // The block ends the window and the model before the clock is advanced and the counts are
        // checked, so writes made while closing are counted as well.
        AppModel model{AppModel::Services{nullptr, clock, nullptr}};
        const Product habits = rootViewProduct("Habits", {rootViewApp(1, Store::appStore)});
        RootView::Parts parts;
        parts.page = [](QWidget* parent) { return new QWidget(parent); };
        parts.clock = clock;
        RootView window(model, held, {}, std::move(parts));
        window.show();
        // The product and page are set with the window already open, so the recent app is noted
        // while it runs.
        model.setProducts({habits});
        model.setPage(Page::today(habits.id));
        QApplication::processEvents();
        // Read through the window's own preferences, which have to answer with the new value
        // whether or not it has reached the store.
        EXPECT_EQ(window.screenContext().preferences->string(Sidebar::kRecentKey), habits.id);
        window.screenContext().preferences->setString(Sidebar::kAppearanceKey, "dark");
        window.applyAppearance();
        EXPECT_EQ(appearanceOf(window), Appearance::dark);
        applyAppearance(Appearance::light);
    }
    clock->advance(std::chrono::hours(24));
    // Asks the store itself: the values must have arrived there and not just in the window's
    // memory.
    EXPECT_EQ(store.string(Sidebar::kRecentKey), "mine|Habits");
    EXPECT_EQ(store.string(Sidebar::kAppearanceKey), "dark");
    EXPECT_EQ(store.mainThreadWrites, 0);
    // At least two, one for the recent app and one for the appearance; more are allowed.
    EXPECT_GE(store.otherThreadWrites, 2);
}

// Once the window is up, every preference it reads comes from memory: pages built as the user
// switches between apps (each reading its remembered choices), a remembered flag toggled and an
// appearance chosen in the sidebar never read the store on the window's thread, and each choice
// reads back at once.
TEST(RootViewPreferences, theWindowReadsNoPreferenceOnItsOwnThreadOnceItIsUp)
{
    constexpr const char* kShowsAll = "competitors.changes.showsAll";
    const auto held = std::make_shared<testing::ThreadNotingPreferences>();
    testing::ThreadNotingPreferences& store = *held;
    store.setBoolean(kShowsAll, true);
    store.setString("keywords.layout", "grid");
    // The test has just filled the store from this same thread, and those writes must not be
    // counted against the window.
    store.mainThreadWrites = 0;
    testing::VirtualAnimationClock animations;
    auto clock = std::make_shared<testing::VirtualModelClock>();
    std::vector<bool> showsAll;
    std::vector<std::optional<std::string>> layouts;
    // Taken from the page's context and owned elsewhere, so it is used only inside the block where
    // the window lives.
    Preferences* windowPreferences = nullptr;
    {
        AppModel model{AppModel::Services{nullptr, clock, nullptr}};
        const Product habits = rootViewProduct("Habits", {rootViewApp(1, Store::appStore)});
        const Product tides = rootViewProduct("Tides", {rootViewApp(3, Store::googlePlay)});
        model.setProducts({habits, tides});
        model.setPage(Page::today(habits.id));
        RootView::Parts parts;
        // Each build notes the choices as a page would read them, so the lists afterwards show
        // what was remembered at that moment.
        parts.page = [&](const ScreenContext& context, QWidget* parent) {
            windowPreferences = context.preferences;
            showsAll.push_back(RememberedFlag(context.preferences, kShowsAll).on());
            layouts.push_back(
                RememberedText(context.preferences, context.texts, "keywords.layout").value());
            return new QWidget(parent);
        };
        parts.clock = clock;
        RootView window(model, held, {}, std::move(parts));
        window.show();
        QApplication::processEvents();
        ASSERT_NE(windowPreferences, nullptr);
        // Reads made while the window was being set up are allowed; counting starts here.
        store.mainThreadReads = 0;

        model.setPage(Page::today(tides.id));
        QApplication::processEvents();
        // Turned off between the second and third build, so the third page has to see the new
        // value at once.
        RememberedFlag(windowPreferences, kShowsAll).set(false);
        model.setPage(Page::today(habits.id));
        QApplication::processEvents();
        window.sidebar().content().appearanceSwitch().segment(AppearanceChoice::dark).click();
        QApplication::processEvents();
        EXPECT_EQ(appearanceOf(window), Appearance::dark);
        EXPECT_EQ(window.sidebar().recent().front(), habits.id);
        EXPECT_EQ(store.mainThreadReads, 0);
        applyAppearance(Appearance::light);
    }
    clock->advance(std::chrono::hours(24));
    // Three builds in order: Habits and Tides with the flag still on, then Habits again after it
    // was turned off.
    EXPECT_EQ(showsAll, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(layouts, (std::vector<std::optional<std::string>>(3, "grid")));
    EXPECT_EQ(store.boolean(kShowsAll), false);
    EXPECT_EQ(store.string(Sidebar::kAppearanceKey), "dark");
    EXPECT_EQ(store.mainThreadWrites, 0);
}

// The directory starts empty, which gives light. The settings file then asks for dark; after that
// the file is removed, so the final dark can come only from the theme variable's ":dark" ending.
TEST(WindowAppearanceDesktop, readsTheGtkPreferenceForDarkThemes)
{
    testing::TemporaryFolder home;
    Environment environment{{"XDG_CONFIG_HOME", (home / "config").string()}};
    EXPECT_EQ(WindowAppearance::desktop(environment), Appearance::light);
    // Opening a file for writing does not create its directories, so they have to exist first.
    std::filesystem::create_directories(home / "config/gtk-3.0");
    // The stream is a temporary that closes at the end of the statement, so the text is on file
    // before the setting is read.
    std::ofstream(home / "config/gtk-3.0/settings.ini")
        << "[Settings]\ngtk-application-prefer-dark-theme=1\n";
    EXPECT_EQ(WindowAppearance::desktop(environment), Appearance::dark);
    environment["GTK_THEME"] = "Adwaita:dark";
    std::filesystem::remove(home / "config/gtk-3.0/settings.ini");
    EXPECT_EQ(WindowAppearance::desktop(environment), Appearance::dark);
}

// The model's table of the page reaches the commands and the clipboard, as plain text and as
// tab-separated values that spreadsheets paste as cells.
TEST_F(RootViewWindow, copyPutsTheModelsTableOnTheClipboardInBothForms)
{
    // The column title and the notice are compared as English text, so the language is fixed for
    // the test.
    const Strings::ScopedLanguage english(UILanguage::en);
    model.setProducts({habits, tides});
    model.setPage(Page::today(habits.id));
    RootView& root = open(model, RootView::modelTables(model));
    // The page is open but its data has not been read, so there is no table to copy yet.
    EXPECT_FALSE(root.copyTableAction().isEnabled());

    TodayModel today;
    today.app = rootViewApp(1, Store::appStore);
    today.day = Day{2024, 5, 8};
    today.grid.columns = {"us"};
    // The keyword begins with an equals sign on purpose, to see how the copy treats text that a
    // spreadsheet would take for a formula.
    GridRow row{1, "=habit", {}};
    row.cells["us"].status = ObservationStatus::measured(4);
    today.grid.rows = {row};
    // Setting the read on the model is enough to enable the command; the page is not changed.
    model.setTodayRead(today);
    ASSERT_TRUE(root.copyTableAction().isEnabled());

    root.copyTableAction().trigger();
    // The clipboard owns this object, so the pointer is good only until the clipboard changes.
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The country code "us" becomes its name in the heading, and the apostrophe before "=habit"
    // makes a spreadsheet take the cell as text. Each line ends in a newline, the last one too.
    EXPECT_EQ(copied->text(), "Keyword\tUnited States\n'=habit\t4\n");
    EXPECT_EQ(copied->data("text/tab-separated-values"), copied->text().toUtf8());
    EXPECT_EQ(model.notice(),
              "Table copied (1 row): paste it into Excel, Numbers or Google Sheets.");
}

// The window may go with the install offer standing over it, as when the program quits: the
// offer's sheet ends the offer as it goes, and that news reaches no part of the window already
// taken apart.
TEST(RootViewClosing, goesWithTheInstallOfferStanding)
{
    const auto held = std::make_shared<testing::ThreadNotingPreferences>();
    auto clock = std::make_shared<testing::VirtualModelClock>();
    auto system = std::make_shared<testing::FakeMeasuringSystem>();
    // The program is reported as running from a folder other than its proper place, the situation
    // in which an install offer makes sense.
    system->where = AppPlacement::elsewhere("Downloads");
    AppModel model{AppModel::Services{nullptr, clock, nullptr}};
    model.setMeasuringSystem(system);
    // The sheets are left alone here, unlike in the fixture, so the window opens its own sheet and
    // that one's ending is tested.
    RootView::Parts parts;
    parts.page = [](QWidget* parent) { return new QWidget(parent); };
    parts.clock = clock;
    auto window = std::make_unique<RootView>(model, held, Environment{}, std::move(parts));
    window->show();
    model.setOffersMove(true);
    QApplication::processEvents();
    ASSERT_NE(window->moveSheet(), nullptr);
    ASSERT_TRUE(window->moveSheet()->isVisible());

    // The model outlives the window, so the sheet can still withdraw the offer while it is
    // destroyed, and the result can be read afterwards.
    window.reset();
    EXPECT_FALSE(model.offersMove());
    clock->advance(std::chrono::hours(24));
}

} // namespace
} // namespace tallisk
