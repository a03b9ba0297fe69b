#pragma once

#include "Base/AppIdentity.h"
#include "Navigation/Page.h"
#include "Navigation/Product.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <string>
#include <vector>

namespace tallisk {

class ModelClock;
class PageContext;

// What the first-run model asks of the window model that made it. The window model answers
// through `AppModelOnboardingOwner`; tests pass a fake. Every member is called on the main thread.
class OnboardingOwner {
public:
    virtual ~OnboardingOwner() = default;

    // None when the database could not be opened.
    virtual std::shared_ptr<PageContext> runtime() const = 0;
    // The waits of the first run: the pause between two storefront reads, the measurement's watch.
    virtual std::shared_ptr<ModelClock> clock() const = 0;
    virtual BuildKind buildKind() const = 0;
    // The main window is offering to install this copy.
    virtual bool offersMove() const = 0;
    virtual const std::vector<Product>& products() const = 0;
    virtual void setPage(Page page) = 0;
    // Reads again everything the main window shows.
    virtual QCoro::Task<> refresh() = 0;
    // Starts measuring now; false when no measurement could be started (no data).
    virtual bool measureNow() = 0;
    virtual void askNotificationPermission() = 0;
    // Fetches missing app names and icons in the background.
    virtual void fillFaces() = 0;
    // Icons were saved: icon views reload.
    virtual void noteIcons() = 0;
    // The country whose store pages are read by default.
    virtual std::string storeCountry() const = 0;
    // Shows the sentence on the main window's failure line.
    virtual void fail(std::string text) = 0;
};

} // namespace tallisk
