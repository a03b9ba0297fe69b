/*
 * Describes the today page and the keyword table, which share one reader. `readDay` does the
 * database work and returns a closure that later puts the results into the host's slots in one
 * call; its flag decides whether charts and trends are read as well. The remaining callbacks look
 * at those slots: the today page is ready once two of its four read models are held, the keyword
 * table once the overview is.
 */
#include "Pages/Today/TodayRow.h"

#include "Competitors/AppCompetitors.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/DayReads.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/PageTables.h"
#include "ReadModels/Today.h"

#include <chrono>
#include <exception>
#include <optional>
#include <utility>

namespace tallisk::PageRows {

namespace {

PageStore readDay(const PageRead& in, bool withTrends)
{
    // The competitor relations cost more than most of the page's reads: built once, read twice.
    // The trackings and the app's finals are read once too, for every read model of the page.
    const auto competitors = AppCompetitors::of(in.app, in.db, in.day);
    const auto shared = DayReads::read(in.db, in.app, in.day);
    auto today = ReadModels::today(in.db, in.app, in.day, in.calendar,
                                   std::chrono::system_clock::now(), competitors, shared);
    auto overview = Overview::model(in.db, in.app, in.day, &shared);
    // The keyword table leaves here and is spared the charts and trends. It still stores the today
    // model along with the overview, so both slots come from the same reading.
    if (!withTrends) {
        return [today = std::move(today), overview = std::move(overview)](PageHost& host) mutable {
            host.storeTogether<TodayModel, OverviewModel>(std::move(today), std::move(overview));
        };
    }
    // The charts card is a bonus: failing to read it shows no card rather than no page.
    std::optional<CategoryChartsCard> charts;
    // Only this read is guarded. An exception from one of the others leaves the function, and no
    // store closure is returned.
    try {
        charts = CategoryCharts::card(in.db, in.app, in.day);
    } catch (const std::exception&) {
        charts = std::nullopt;
    }
    auto trends = OverviewTrends::read(in.db, in.app, in.day, competitors, &shared.trackings);
    return [today = std::move(today), overview = std::move(overview), charts = std::move(charts),
            trends = std::move(trends)](PageHost& host) mutable {
        host.storeTogether<TodayModel, OverviewModel, CategoryChartsCard, OverviewTrends>(
            std::move(today), std::move(overview), std::move(charts), std::move(trends));
    };
}

} // namespace

PageDescriptor today()
{
    auto row = PageDescriptor::of<Page::Today>();
    row.key = "today";
    row.app = PageDescriptor::App::product;
    row.remembersProduct = true;
    row.read = [](const PageRead& in) { return readDay(in, true); };
    row.ready = [](const PageHost& host) {
        const auto shown = host.pagesShown();
        // Charts and trends are not asked about, so a card that could not be read does not hold
        // the page back.
        return host.slot<TodayModel>().held().heldFor(shown) &&
               host.slot<OverviewModel>().held().heldFor(shown);
    };
    row.table = [](const PageHost& host) -> std::optional<DataTable> {
        if (const auto model = host.shownRead<TodayModel>()) return DataTables::today(*model);
        return std::nullopt;
    };
    // Asks the same question as `table` does, without building the table to answer it.
    row.hasTable = [](const PageHost& host) { return host.shownRead<TodayModel>().has_value(); };
    row.followsTable = followsRead<TodayModel>;
    return row;
}

PageDescriptor keywordTable()
{
    auto row = PageDescriptor::of<Page::KeywordTable>();
    row.key = "keywordTable";
    row.app = PageDescriptor::App::product;
    row.remembersProduct = true;
    row.listsProduct = true;
    row.keepsAcrossProducts = true;
    row.read = [](const PageRead& in) { return readDay(in, false); };
    // The table is drawn from the overview alone, so readiness does not look at the today model,
    // although `readDay` stores that too.
    row.ready = [](const PageHost& host) {
        return heldForPagesApp(host, host.slot<OverviewModel>().held());
    };
    row.table = [](const PageHost& host) -> std::optional<DataTable> {
        if (const auto model = host.shownRead<OverviewModel>()) return DataTables::keywords(*model);
        return std::nullopt;
    };
    row.hasTable = [](const PageHost& host) { return host.shownRead<OverviewModel>().has_value(); };
    row.followsTable = followsRead<OverviewModel>;
    return row;
}

} // namespace tallisk::PageRows
