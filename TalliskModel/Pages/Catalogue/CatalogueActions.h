#pragma once

#include "DeveloperCatalogue/CatalogueList.h"
#include "Pages/Catalogue/CatalogueRead.h"
#include "Records/IconWanted.h"
#include "Records/TrackedApp.h"
#include "Work/ActionOutcome.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class PageContext;

// What the developer catalogue's actions reach of the window model.
class CatalogueOwner {
public:
    virtual ~CatalogueOwner() = default;
    // None while the database could not be opened.
    virtual std::shared_ptr<PageContext> context() const = 0;
    virtual std::vector<TrackedApp> allApps() const = 0;
    // The country whose store pages are read.
    virtual std::string storeCountry() const = 0;
    // Downloads these icons in the background, then notes them.
    virtual void fetchIcons(std::vector<IconWanted> wanted) = 0;
    virtual QCoro::Task<> refresh() = 0;
    // Fills missing names and icons of tracked apps in the background.
    virtual void fillFaces() = 0;
};

// The developer catalogue's actions: reading the catalogue of the user's developer accounts on
// both stores, and adding the apps chosen from it. Store and database work runs on a worker; it
// lives on the main thread, owned by the window model, and nothing lands once it is gone.
class CatalogueActions final : public QObject {
public:
    explicit CatalogueActions(CatalogueOwner& owner, QObject* parent = nullptr);

    // Reads the catalogue seen from `yourApps` (none: the tracked own apps). `read` when a list
    // holds an app, else `nothing`; never fails.
    QCoro::Task<CatalogueRead> read(std::optional<std::vector<TrackedApp>> yourApps);
    QCoro::Task<ActionOutcome> add(std::vector<CatalogueApp> apps);

private:
    CatalogueOwner& m_owner;
};

} // namespace tallisk
