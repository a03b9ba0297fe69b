#pragma once

#include "Navigation/Page.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/TrackedApp.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace tallisk {

class AppModel;
class TalliskDatabase;
struct Product;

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
using PageStore = std::function<void(AppModel&)>;

// All that the window model's loading and the page area know of one page: which `Page` case it
// is, the key of its message slot, how its load finds the app, what it reads and when what it
// read is the page on screen's. A page adds one row to `pageDescriptors()`.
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
    // The store to show when the product has no app on the shown store; none: its first store.
    Store (*storeFor)(const Product& product) = nullptr;
    // The page's read model, read on a worker in one go; a failure becomes the page's problem.
    PageStore (*read)(const PageRead& read) = nullptr;
    // For a page whose state lives in a page model: that model's own load, given the page's app
    // (none when the page finds none). It keeps its own results and problems.
    QCoro::Task<> (*loadOwn)(AppModel& model, std::optional<TrackedApp> app) = nullptr;
    // Whether what the model holds for the page is the page on screen's, so that the page can
    // show; none for a page that does not wait for a read.
    bool (*ready)(const AppModel& model) = nullptr;
};

} // namespace tallisk
