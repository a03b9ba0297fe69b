/*
 * Prepares the store-traffic figure of the overview header, or none when it should not appear.
 * `downloads` picks the caption by store, then either formats the last 30 days with their change
 * or hands the captioned figure to `waitingFigure`, which puts a dash for the number and a line
 * saying why.
 */
#include "ReadModels/HeaderFigure.h"

#include "ReadModels/Overview.h"
#include "Strings/Overview.h"
#include "Strings/OverviewScale.h"
#include "Strings/TextHelpers.h"

#include <cmath>

namespace tallisk {

namespace {

constexpr const char* kNoValue = "—";

HeaderFigure waitingFigure(HeaderFigure figure, Store store, StoreFigures figures)
{
    figure.value = kNoValue;
    switch (figures) {
    case StoreFigures::permissionMissing:
    case StoreFigures::roleMissing:
        figure.detail = Strings::Overview::figuresRefused(store);
        figure.hue = Hue::amberInk;
        break;
    case StoreFigures::failed:
        figure.detail = Strings::Overview::figuresFailed();
        break;
    // `known` arrives here when the overview still holds no downloads, and then reads as waiting.
    // `downloads` has already returned for `notConnected`.
    case StoreFigures::known:
    case StoreFigures::waiting:
    case StoreFigures::notConnected:
        figure.detail = Strings::Overview::figuresWaiting();
        break;
    }
    return figure;
}

} // namespace

std::optional<HeaderFigure> HeaderFigure::downloads(const OverviewModel& overview,
                                                    StoreFigures figures, bool notOut)
{
    if (figures == StoreFigures::notConnected || notOut) return std::nullopt;
    const Store store = overview.app.store;
    HeaderFigure figure;
    if (store == Store::googlePlay) {
        figure.title = Strings::Overview::installsFromListing();
        figure.help = Strings::Overview::installsFromListingHelp();
    } else {
        figure.title = Strings::Overview::downloadsFromSearch();
        figure.help = Strings::Overview::downloadsFromSearchHelp();
    }
    if (!overview.downloads) return waitingFigure(std::move(figure), store, figures);

    const StoreDownloads& downloads = *overview.downloads;
    figure.value = Strings::compactCount(downloads.last30);
    // Without a positive earlier count there is no percentage to give, and zero would be divided
    // by; the number is shown with its period alone.
    if (!downloads.previous30 || *downloads.previous30 <= 0) {
        figure.detail = Strings::OverviewScale::lastThirtyDays();
        return figure;
    }
    const double before = double(*downloads.previous30);
    // std::round takes halves away from zero.
    const auto change =
        std::int64_t(std::round((double(downloads.last30) - before) / before * 100.0));
    figure.detail = Strings::OverviewScale::downloadsDetail(change);
    // The colour follows the rounded change: 45 after 40 is 12.5 percent, rounded to 13 and a
    // gain, while 1001 after 1000 rounds to 0 and stays graphite.
    figure.hue = change > 0 ? Hue::gain : change < 0 ? Hue::loss : Hue::graphite;
    return figure;
}

} // namespace tallisk
