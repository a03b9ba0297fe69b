#pragma once

#include "AppModel/AppModel.h"
#include "AppModel/PageTable.h"
#include "Navigation/Page.h"
#include "Screen/PageScreen.h"
#include "Screen/PageView.h"
#include "Screen/ScreenContext.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace tallisk {

// One screen of the page area, as its folder builds it.
struct ScreenRow {
    PageScreen screen;
    QWidget* (*make)(const ScreenContext& context, QWidget* parent);
};

// Where the page area shows one page, as the folder of its screen says: the page's `Page` case,
// the screen it shows and what stands in for the screen while the page waits for its read.
struct PageRouteRow {
    bool (*matches)(const Page& page);
    // What the page area shows for the page. Not const: a page model may be made on first use.
    PageView (*area)(AppModel& model, const Page& page);
    // For a page shown over the day page (a keyword, a market, a name watch): what stands over
    // the day page; none for the others.
    PageView (*sub)(const AppModel& model, const Page& page) = nullptr;
};

// The usual route rows, by what a page shows while it waits.
namespace PageRoutes {

// The screen once the page's row says what the model holds is the page's, else the placeholder
// waiting for it.
inline PageView whenReady(const AppModel& model, const Page& page, PageScreen screen)
{
    return pageDescriptor(page).ready(model) ? PageView::of(screen) : PageView::waitingFor(screen);
}

// The screen once ready; until then its skeleton, or the problem text when the read failed.
inline PageView overSkeleton(const AppModel& model, const Page& page, PageScreen screen,
                             PageScreen skeleton)
{
    if (pageDescriptor(page).ready(model)) return PageView::of(screen);
    return model.problem() ? PageView::waitingFor(screen) : PageView::of(skeleton);
}

// A page that reads nothing: its screen at once.
template <typename Case, PageScreen screen> PageRouteRow atOnce()
{
    return {PageDescriptor::is<Case>, [](AppModel&, const Page&) { return PageView::of(screen); }};
}

// A page that waits for its read with the placeholder.
template <typename Case, PageScreen screen> PageRouteRow waiting()
{
    return {PageDescriptor::is<Case>,
            [](AppModel& model, const Page& page) { return whenReady(model, page, screen); }};
}

// A page that waits for its read with its skeleton.
template <typename Case, PageScreen screen, PageScreen skeleton> PageRouteRow onSkeleton()
{
    return {PageDescriptor::is<Case>, [](AppModel& model, const Page& page) {
                return overSkeleton(model, page, screen, skeleton);
            }};
}

// A day page: the day-page stack, the day page under it.
template <typename Case> PageRouteRow dayStack()
{
    return {PageDescriptor::is<Case>, [](AppModel&, const Page&) { return PageView::dayStack(); }};
}

// A page shown over the day page: the day-page stack, with the page's screen over the day page
// once ready and the placeholder until then.
template <typename Case, PageScreen screen> PageRouteRow overDayPage()
{
    return {PageDescriptor::is<Case>, [](AppModel&, const Page&) { return PageView::dayStack(); },
            [](const AppModel& model, const Page& page) { return whenReady(model, page, screen); }};
}

// A page shown over the day page that waits for its read with its skeleton.
template <typename Case, PageScreen screen, PageScreen skeleton>
PageRouteRow overDayPageOnSkeleton()
{
    return {PageDescriptor::is<Case>, [](AppModel&, const Page&) { return PageView::dayStack(); },
            [](const AppModel& model, const Page& page) {
                return overSkeleton(model, page, screen, skeleton);
            }};
}

} // namespace PageRoutes

// One named picture of the view gallery (`make shots`, the gallery's tests).
struct GalleryEntry {
    const char* name;
    QWidget* (*make)(QWidget* parent);
};

// A sheet over the main window that stands while the model holds something for it and goes when
// the model lets go of it. The window keeps at most one sheet per rule.
struct SheetRule {
    // How a sheet goes when the model let go of what it shows, or holds something else now.
    enum class LetGo {
        // Closed without telling the model: the model's new choice stands.
        quietly,
        // Accepted without telling the model.
        acceptedQuietly,
        // Rejected, and the model is told as when the user closes it.
        rejectedAndTold,
        // Closed, and the model is told as when the user closes it.
        closedAndTold,
    };

    // Names the rule, for the ones that look for it (a test that stands in a sheet of its own).
    const char* name;
    // Whether a change of `prop` can change what the model holds for the sheet.
    bool (*follows)(AppModel::Prop prop);
    // What the model holds for the sheet now, told apart from whatever it held before; none
    // while no sheet should stand.
    std::optional<std::string> (*held)(const AppModel& model);
    // The sheet for what the model holds now; null for none.
    std::function<QDialog*(const ScreenContext& context, QWidget* window)> open;
    // What closing the sheet (Done, Escape, a let-go that tells) tells the model; null: nothing.
    void (*closed)(AppModel& model, QDialog& sheet) = nullptr;
    LetGo letGo = LetGo::quietly;
};

// What a screen folder adds to the window and its gallery: its screens, the routes of the pages
// they show, its pictures and its sheets. Each folder's module file derives from this and hides the
// lists it has; the module list names the modules.
//
// A gallery entry names a picture built in the gallery's library, which the program does not
// link: only the gallery calls `gallery()`, so the program never refers to the pictures.
struct ScreenModule {
    static std::vector<ScreenRow> screens() { return {}; }
    static std::vector<PageRouteRow> routes() { return {}; }
    static std::vector<GalleryEntry> gallery() { return {}; }
    static std::vector<SheetRule> sheets() { return {}; }
};

// The modules of a list, in their order.
template <typename... Modules> struct ScreenModuleList {
    static std::vector<ScreenRow> screens()
    {
        std::vector<ScreenRow> all;
        (append(all, Modules::screens()), ...);
        return all;
    }
    static std::vector<PageRouteRow> routes()
    {
        std::vector<PageRouteRow> all;
        (append(all, Modules::routes()), ...);
        return all;
    }
    static std::vector<GalleryEntry> gallery()
    {
        std::vector<GalleryEntry> all;
        (append(all, Modules::gallery()), ...);
        return all;
    }
    static std::vector<SheetRule> sheets()
    {
        std::vector<SheetRule> all;
        (append(all, Modules::sheets()), ...);
        return all;
    }

private:
    template <typename Row> static void append(std::vector<Row>& all, std::vector<Row> more)
    {
        for (Row& row : more)
            all.push_back(std::move(row));
    }
};

// A screen row's maker for a screen built over the window model alone.
template <typename Screen> QWidget* screenOverModel(const ScreenContext& context, QWidget* parent)
{
    return new Screen(context.model, parent);
}

// A screen row's maker for a screen built over the whole context.
template <typename Screen> QWidget* screenInContext(const ScreenContext& context, QWidget* parent)
{
    return new Screen(context, parent);
}

} // namespace tallisk
