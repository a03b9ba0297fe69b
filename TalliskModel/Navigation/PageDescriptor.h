#pragma once

#include "Navigation/Page.h"
#include "Navigation/ReadSlot.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/TrackedApp.h"

#include <qcoro/qcorotask.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class QObject;

namespace tallisk {

class TalliskDatabase;
struct DataTable;
struct Product;

// The window model's slot of one read model, as a page's row reaches it: the window model keeps one
// for each read the page module list names (`AppModel/PageModules.h`) and tells the screens of
// what is stored there.
template <typename Model> class PageSlot {
public:
    // Stores a finished read and tells the screens that show it.
    virtual void store(ReadSlot<Model> read) = 0;
    // Stores a read without telling anyone yet; true when it differs from the one held.
    virtual bool stage(ReadSlot<Model> read) = 0;
    // Tells the screens of the read staged.
    virtual void tell() = 0;
    // The read held, whatever page and app it was read for.
    virtual const ReadSlot<Model>& held() const = 0;
    // Calls `told` each time the screens are told of this slot, for as long as `scope` lives.
    virtual void follow(QObject& scope, std::function<void()> told) = 0;

protected:
    ~PageSlot() = default;
};

// What a page's row reaches of the window model: the page on screen and the page's app, and the
// slots of its reads by the read model they hold (`slot`). What else a page keeps there (its page
// model) the page's folder names in a small interface of its own, which the window model
// implements too; the row reaches it with `as`.
class PageHost {
public:
    // The page on screen and the app on screen's id: what a detail page's read is held for.
    virtual ShownPage shownPage() const = 0;
    // The current product's app on the shown store; none without a current product or when the
    // product has no app there.
    virtual std::optional<TrackedApp> pagesApp() const = 0;
    virtual const std::optional<Page>& page() const = 0;
    // Every app of every product, in product order.
    virtual std::vector<TrackedApp> allApps() const = 0;

    // The read `Model` as the screens get it: the slot's read while it is held for the page on
    // screen and the app on screen, else none.
    template <typename Model> ReadSlot<Model> shownRead() const
    {
        return slot<Model>().held().shownFor(shownPage());
    }
    // The page on screen with the page's app: what a page's read must be held for to show.
    ShownPage pagesShown() const
    {
        const auto app = pagesApp();
        return {page(), app ? app->id : std::nullopt};
    }
    // The page's own interface, which the window model implements beside this one.
    template <typename Slots> Slots& as() { return dynamic_cast<Slots&>(*this); }
    template <typename Slots> const Slots& as() const { return dynamic_cast<const Slots&>(*this); }
    // The slot that holds the read model `Model`.
    template <typename Model> PageSlot<Model>& slot() { return as<PageSlot<Model>>(); }
    template <typename Model> const PageSlot<Model>& slot() const { return as<PageSlot<Model>>(); }
    // Stores the reads of one load together, and only then tells of each that changed, so that a
    // screen built from several of them is built once and never from half of them.
    template <typename... Models> void storeTogether(ReadSlot<Models>... reads)
    {
        const std::array<bool, sizeof...(Models)> changed{
            slot<Models>().stage(std::move(reads))...};
        std::size_t at = 0;
        ((changed[at++] ? slot<Models>().tell() : void()), ...);
    }

protected:
    ~PageHost() = default;
};

// What a page's read gets, on a worker: the database and the page's app, page and day. Nothing
// here belongs to the window model, which the worker never touches.
struct PageRead {
    const TalliskDatabase& db;
    const TrackedApp& app;
    const Page& page;
    Day day;
    Calendar calendar;
    int keywordDays = 30;
    // The calendar's day now: later than `day`, the day the pages show, once measuring stopped.
    Day today;
};

// Stores a finished read in the window model, on the main thread, once the load knows the read is
// still wanted.
using PageStore = std::function<void(PageHost&)>;

// All that the window model knows of one page: which `Page` case it is, the key of its message
// slot, how its load finds the app and which product it is about, what it reads and when what it
// read is the page on screen's, the table it exports and its part of the refresh. A page's folder
// gives its row, and the page module list (`AppModel/PageModules.h`) names it; the window model
// walks the rows rather than naming pages.
struct PageDescriptor {
    // Where the load finds the page's app.
    enum class App {
        none,    // the page reads nothing of one app
        detail,  // the page's own app id, among the current product's apps
        product, // the current product's app on the shown store, falling back to another store
    };

    bool (*matches)(const Page& page) = nullptr;
    // The key of the page's message slot; none for a page that has none.
    std::optional<std::string_view> key;
    App app = App::none;
    // The current product becomes the one chosen last (the day pages, reviews, the launch plan).
    bool remembersProduct = false;
    // A page of the product's lists (the keywords, the ideas, the to-do list, the listing, the
    // traffic, the competitors, the reviews, the launch plan): with no product of its own, its
    // product is the one chosen last, else the first of the user's own.
    bool listsProduct = false;
    // Choosing another product keeps the page on screen and reloads it, rather than opening that
    // product's first page.
    bool keepsAcrossProducts = false;
    // The store to show when the product has no app on the shown store; none: its first store.
    Store (*storeFor)(const Product& product) = nullptr;
    // The page's read model, read on a worker in one go; a failure becomes the page's problem.
    PageStore (*read)(const PageRead& read) = nullptr;
    // For a page whose state lives in a page model: that model's own load, given the page's app
    // (none when the page finds none). It keeps its own results and problems.
    QCoro::Task<> (*loadOwn)(PageHost& model, std::optional<TrackedApp> app) = nullptr;
    // Whether what the model holds for the page is the page on screen's, so that the page can
    // show; none for a page that does not wait for a read.
    bool (*ready)(const PageHost& model) = nullptr;
    // The table the page copies and exports, from what the window model holds for the page on
    // screen; none for a page without one, or while nothing is there to export.
    std::optional<DataTable> (*table)(const PageHost& model) = nullptr;
    // Whether the page has its table, told without building it; none: whether `table` gives one.
    bool (*hasTable)(const PageHost& model) = nullptr;
    // For a page with a table: has `changed` called whenever what `table` reads changes, besides
    // the page and the app on screen (which the window model follows itself), for as long as
    // `scope` lives. The window model calls it as the page comes on screen and tells the copy and
    // export commands through it, so that a table arriving after the page opened reaches them.
    void (*followsTable)(PageHost& model, QObject& scope, std::function<void()> changed) = nullptr;
    // For a page model that follows every refresh of the window, whatever page shows: its part
    // of the refresh, after the page on screen loaded.
    QCoro::Task<> (*refresh)(PageHost& model) = nullptr;

    // The row of a page that reads nothing and always shows: its `Page` case only.
    template <typename Case> static PageDescriptor of()
    {
        PageDescriptor row;
        row.matches = is<Case>;
        return row;
    }
    template <typename Case> static bool is(const Page& page) { return page.is<Case>(); }
};

// Whether the read in `slot` is there and read for the page on screen and the page's app.
template <typename Model> bool heldForPagesApp(const PageHost& host, const ReadSlot<Model>& slot)
{
    return slot.heldFor(host.pagesShown());
}

// `followsTable` for a page whose table is built from its read in the slot of `Model`.
template <typename Model>
void followsRead(PageHost& host, QObject& scope, std::function<void()> changed)
{
    host.slot<Model>().follow(scope, std::move(changed));
}

} // namespace tallisk
