/*
 * Shows the sidebar and its app switcher filled with invented products. One sample, rebuilt on
 * each call, feeds everything: its product list gives the sidebar its app card, and its switcher
 * content gives the panels their entries. The sidebar page sets a released app beside one that is
 * not out yet; the switcher page sets full lists beside two searches. Callbacks copy the sample,
 * because the widgets outlive the functions that build them.
 */
#include "SidebarGallery.h"

#include "GalleryKit.h"

#include "Sidebar/SidebarContent.h"
#include "Navigation/SidebarLayout.h"
#include "Sidebar/SidebarRow.h"
#include "Navigation/SwitcherList.h"
#include "Sidebar/SwitcherPanel.h"
#include "Strings/SideNav.h"
#include "Theme/Palette.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace tallisk {

namespace {

// The name is the same for every app; the names on show come from the product.
TrackedApp galleryApp(std::int64_t id, Store store, std::string storeID, bool isMine)
{
    TrackedApp app;
    app.id = id;
    app.store = store;
    app.storeID = std::move(storeID);
    app.name = "App";
    app.isMine = isMine;
    return app;
}

Product galleryProduct(std::string name, bool isMine, std::vector<TrackedApp> apps)
{
    Product product;
    // The id is built before the name is moved away on the next line. The prefix keeps the two
    // groups apart, as in “mine|Quiet Tides” and “watched|Tiny Wins”.
    product.id = (isMine ? "mine|" : "watched|") + name;
    product.name = std::move(name);
    product.isMine = isMine;
    for (auto& app : apps)
        product.app(app.store) = app;
    return product;
}

SwitcherList::Entry galleryEntry(const Product& product, std::string detail,
                                 std::optional<int> topTen, bool notOut, bool current)
{
    SwitcherList::Entry entry;
    entry.id = product.id;
    entry.name = product.name;
    entry.detail = std::move(detail);
    entry.topTen = topTen;
    entry.notOut = notOut;
    entry.current = current;
    const auto apps = product.apps();
    // The icon comes from the product's first app; a product without apps leaves the icon fields
    // at their defaults.
    if (!apps.empty()) {
        entry.iconStore = apps.front().store;
        entry.iconStoreID = apps.front().storeID;
    }
    return entry;
}

struct GallerySample {
    std::vector<Product> products;
    SwitcherPanel::Content switcher;
};

GallerySample gallerySample()
{
    GallerySample sample;
    const Product habits =
        galleryProduct("Habit Garden", true,
                       {galleryApp(1, Store::appStore, "1000001", true),
                        galleryApp(2, Store::googlePlay, "com.example.habits", true)});
    const Product draft =
        galleryProduct("Quiet Tides", true, {galleryApp(3, Store::appStore, "draft-tides", true)});
    const Product rivalOne = galleryProduct("Streaks & Sprouts", false,
                                            {galleryApp(11, Store::appStore, "2000001", false)});
    const Product rivalTwo =
        galleryProduct("Daily Bloom: Habit Tracker", false,
                       {galleryApp(12, Store::googlePlay, "com.example.bloom", false)});
    const Product rivalThree =
        galleryProduct("Routinely", false, {galleryApp(13, Store::appStore, "2000003", false)});
    const Product rivalFour =
        galleryProduct("Tiny Wins", false, {galleryApp(14, Store::appStore, "2000004", false)});
    // The order matters: `gallerySidebar` takes index 0 as the released app and index 1 as the
    // draft.
    sample.products = {habits, draft, rivalOne, rivalTwo, rivalThree, rivalFour};
    sample.switcher.mine = {
        galleryEntry(habits, SidebarLayout::stage(habits, false), 7, false, true),
        galleryEntry(draft, Strings::SideNav::draftKeywords(4), std::nullopt, true, false)};
    const std::string competitorOfHabits = Strings::SideNav::competitorOf(habits.name);
    sample.switcher.recent = {
        galleryEntry(rivalOne, competitorOfHabits, std::nullopt, false, false),
        galleryEntry(rivalTwo, competitorOfHabits, std::nullopt, false, false),
        galleryEntry(rivalThree, competitorOfHabits, std::nullopt, false, false)};
    sample.switcher.apps = sample.products;
    // Counts all four rivals while the recent list holds three, so one of them, “Tiny Wins”, is
    // left out of that list.
    sample.switcher.othersTotal = 4;
    return sample;
}

SidebarActions galleryActions(const GallerySample& sample)
{
    SidebarActions actions;
    // The sample is captured by value, since the callback is kept after the caller's sample is
    // gone.
    actions.describe = [sample](const Product& product) {
        // The user's own products return their prepared entry, with its detail and flags; any
        // other gets a competitor entry made on the spot, so “Tiny Wins” can be described although
        // it is in neither list.
        for (const auto& entry : sample.switcher.mine)
            if (entry.id == product.id) return entry;
        return galleryEntry(product, Strings::SideNav::competitorOf("Habit Garden"), std::nullopt,
                            false, false);
    };
    return actions;
}

SidebarContent* gallerySidebar(bool notOut, QWidget* parent)
{
    const GallerySample sample = gallerySample();
    auto* sidebar = new SidebarContent(galleryActions(sample), nullptr, parent);
    SidebarContent::Values values;
    values.layout.notOut = notOut;
    const Product& product = sample.products[notOut ? 1 : 0];
    // Copied out of the list, so it does not depend on how long the result of apps() lives.
    const auto first = product.apps().front();
    values.card = AppCard::Info{product.name, SidebarLayout::stage(product, notOut), first.store,
                                first.storeID};
    // The lit row and the keyword count go with the product: launch plan and 4 for the draft,
    // which matches the count in its switcher entry, keywords and 18 for the released app.
    values.lit = notOut ? SidebarLayout::Item::launchPlan : SidebarLayout::Item::keywords;
    values.keywordCount = notOut ? 4 : 18;
    values.toDoCount = 3;
    values.switcher = sample.switcher;
    sidebar->setValues(values);
    sidebar->setFixedSize(SidebarContent::kWidth + 20, 672);
    // One row shown hovered, as the pointer would leave it.
    if (!notOut) {
        if (auto* row = sidebar->row(SidebarLayout::Item::competitors)) {
            // The row gets the event directly, without a real pointer, and handles it before
            // sendEvent returns, so an event on the stack is enough.
            QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
            QCoreApplication::sendEvent(row, &enter);
        }
    }
    return sidebar;
}

} // namespace

QWidget* sidebarGalleryPage(QWidget* parent)
{
    // The app card, the sidebar's first raised surface, starts where other pages put their
    // first card.
    auto* page = new GalleryKit::Page(parent, QMargins(20, 4, 32, 4), 28, Qt::Horizontal);
    // Each sidebar builds its own sample, so the two share no state.
    page->row()->addWidget(gallerySidebar(false, page), 0, Qt::AlignTop);
    page->row()->addWidget(gallerySidebar(true, page), 0, Qt::AlignTop);
    page->row()->addStretch(1);
    return page;
}

QWidget* switcherGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 28, Qt::Horizontal);
    const GallerySample sample = gallerySample();
    SwitcherPanel::Actions actions;
    // Taken out of a temporary, which works because the callback carries its own copy of the
    // sample.
    actions.describe = galleryActions(sample).describe;
    // The lists as they stand once measuring has stopped: the longest header line.
    SwitcherPanel::Content stopped = sample.switcher;
    // Set on a copy, so the two search panels below keep the content without a stop date.
    stopped.stoppedOn = Day{2026, 12, 14};
    auto* lists = new SwitcherPanel(stopped, actions, nullptr, page);
    // Three single steps take the selection away from where it starts, so the lists are drawn with
    // it further along.
    lists->move(1);
    lists->move(1);
    lists->move(1);
    page->row()->addWidget(lists, 0, Qt::AlignTop);
    auto* searches = new QVBoxLayout;
    searches->setSpacing(28);
    auto* found = new SwitcherPanel(sample.switcher, actions, nullptr, page);
    // Two of the sample names contain this text, “Habit Garden” and “Daily Bloom: Habit Tracker”,
    // one the user's own and one a rival.
    found->setQuery(QStringLiteral("habit"));
    searches->addWidget(found);
    auto* none = new SwitcherPanel(sample.switcher, actions, nullptr, page);
    // None of the six sample names contains this text, so the panel shows a search without a
    // matching name.
    none->setQuery(QStringLiteral("zen"));
    searches->addWidget(none);
    // Keeps both search panels at their own height at the top of the column.
    searches->addStretch(1);
    page->row()->addLayout(searches);
    page->row()->addStretch(1);
    return page;
}

} // namespace tallisk
