#pragma once

#include "Records/AppBrief.h"
#include "Records/TrackedApp.h"
#include "Work/ActionOutcome.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tallisk {

class PageContext;
class PlanAppForm;
struct AppPlanRequest;
struct PlanPrefill;

// What planning an app and its brief reach of the window model, which holds the open sheet.
class PlanOwner {
public:
    virtual ~PlanOwner() = default;
    // None while the database could not be opened.
    virtual std::shared_ptr<PageContext> context() const = 0;
    virtual QCoro::Task<> refresh() = 0;
    // Shows the launch plan of the app, once a refresh made it one of the products' apps.
    virtual void showLaunchPlan(const TrackedApp& app) = 0;
    virtual int phraseCount(const TrackedApp& app) const = 0;
    // The open plan-an-app sheet's form (`planSheet`); none while it is closed.
    virtual const std::shared_ptr<PlanAppForm>& sheet() const = 0;
    virtual void setSheet(std::shared_ptr<PlanAppForm> form) = 0;
    // Reads again the pages on screen that show the brief of the app with `appID`.
    virtual QCoro::Task<> briefSaved(std::int64_t appID) = 0;
    virtual void show(std::string message) = 0;
};

// Planning an app that is not out yet, from the plan-an-app sheet, and writing an app's brief.
// Database work runs on a worker; it lives on the main thread, owned by the window model, and
// nothing lands once it is gone.
class PlanActions final : public QObject {
public:
    explicit PlanActions(PlanOwner& owner, QObject* parent = nullptr);

    QCoro::Task<ActionOutcome> create(AppPlanRequest request);
    // Opens the sheet on a new form made from the prefill and the locale's region.
    void open(PlanPrefill prefill);
    // Creates the form's plan; a success closes the sheet when it still shows this form.
    QCoro::Task<ActionOutcome> create(std::shared_ptr<PlanAppForm> form);
    QCoro::Task<std::optional<AppBrief>> brief(TrackedApp app);
    QCoro::Task<ActionOutcome> saveBrief(std::string text, TrackedApp app);

private:
    PlanOwner& m_owner;
};

} // namespace tallisk
