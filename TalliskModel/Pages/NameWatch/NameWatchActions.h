#pragma once

#include "Navigation/Page.h"
#include "Records/Alert.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

namespace tallisk {

class PageContext;
struct NameWatchDetail;

// What the name-watch page's actions reach of the window model.
class NameWatchOwner {
public:
    virtual ~NameWatchOwner() = default;
    // None while the database could not be opened.
    virtual std::shared_ptr<PageContext> context() const = 0;
    virtual const std::optional<Page>& page() const = 0;
    virtual std::optional<TrackedApp> appOnScreen() const = 0;
    // Follows the app as a lone follow does, reporting its own outcome.
    virtual void followAlone(std::string storeID, Store store, std::string country,
                             std::optional<TrackedApp> from) = 0;
    virtual void backToToday() = 0;
    virtual void show(std::string message) = 0;
    virtual void fail(std::string message) = 0;
};

// The name-watch page's actions, for the detail its page shows. Each does nothing unless the page
// on screen is the name watch of that detail's app and store id; each starts its work and returns
// at once. It lives on the main thread, owned by the window model, and nothing lands once it is
// gone.
class NameWatchActions final : public QObject {
public:
    explicit NameWatchActions(NameWatchOwner& owner, QObject* parent = nullptr);

    // Follows the newcomer on the user's app's store, where its name was searched.
    void follow(const NameWatchDetail& detail);
    // Hides the detail's alert from the to-watch list through its day, then goes back.
    void dismiss(const NameWatchDetail& detail);

private:
    bool shows(const NameWatchDetail& detail) const;
    QCoro::Task<> dismissAlert(Alert alert);

    NameWatchOwner& m_owner;
};

} // namespace tallisk
