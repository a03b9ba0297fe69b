#include "Pages/Reviews/ReviewsRow.h"

#include "Navigation/Product.h"
#include "Pages/Reviews/ReviewsModel.h"

namespace tallisk::PageRows {

namespace {

// The reviews page shows the App Store app, else the Google Play app, else whatever the product
// has. Falling back to one of the product's own stores keeps the store's assignment from starting
// a load that would assign it again, without end, on a product with neither app.
Store reviewsStore(const Product& product)
{
    if (product.ios) return Store::appStore;
    if (product.android) return Store::googlePlay;
    const auto stores = product.stores();
    return stores.empty() ? Store::appStore : stores.front();
}

} // namespace

PageDescriptor reviews()
{
    auto row = PageDescriptor::of<Page::Reviews>();
    row.app = PageDescriptor::App::product;
    row.remembersProduct = true;
    row.listsProduct = true;
    row.keepsAcrossProducts = true;
    row.storeFor = reviewsStore;
    // The reviews model loads and keeps its own results and problems.
    row.loadOwn = [](PageHost& host, std::optional<TrackedApp> app) -> QCoro::Task<> {
        return host.as<ReviewsSlots>().reviews().load(app->appleHolder(host.allApps()));
    };
    // The page shows the reviews model's app only while it is the page's app's holder.
    row.ready = [](const PageHost& host) {
        const auto app = host.pagesApp();
        const auto& appID = host.as<ReviewsSlots>().reviewsAppID();
        return app && appID && appID == app->appleHolder(host.allApps()).id;
    };
    row.table = [](const PageHost& host) -> std::optional<DataTable> {
        const ReviewsModel* reviews = host.as<ReviewsSlots>().reviewsMade();
        return reviews != nullptr ? reviews->table() : std::nullopt;
    };
    // The table holds the reviews of the model's app, the user's own only.
    row.followsTable = [](PageHost& host, QObject& scope, std::function<void()> changed) {
        QObject::connect(&host.as<ReviewsSlots>().reviews(), &ReviewsModel::changed, &scope,
                         [changed = std::move(changed)](ReviewsModel::Field field) {
                             using F = ReviewsModel::Field;
                             if (field == F::app || field == F::reviews) changed();
                         });
    };
    // The ratings of every app follow the refresh, whatever page shows.
    row.refresh = [](PageHost& host) -> QCoro::Task<> {
        return host.as<ReviewsSlots>().reviews().loadRatings();
    };
    return row;
}

} // namespace tallisk::PageRows
