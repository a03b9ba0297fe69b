#pragma once

#include "AppModel/AppModelState.h"

#include <QWidget>

#include <memory>

namespace tallisk {

class AppModel;
class StoreHistoryScreen;
struct StoreHistoryModel;

// The traffic page in the window: the page view over the window model's store history of the app
// on screen, built anew whenever that read model, the archive reading or its outcome changes. The
// page area shows it only once the read model belongs to the page's app.
class StoreHistoryPage final : public QWidget {
public:
    explicit StoreHistoryPage(AppModel& model, QWidget* parent = nullptr);

    // The view shown; null while the model holds no store history of the app on screen.
    StoreHistoryScreen* screen() const { return m_screen; }

private:
    void rebuild();

    AppModel& m_model;
    StoreHistoryScreen* m_screen = nullptr;
    // The read model the screen shows: a screen is kept while the model holds that same one.
    std::shared_ptr<const StoreHistoryModel> m_shown;
    std::optional<ActionOutcome> m_outcome;
    std::optional<ArchiveReading> m_reading;
};

} // namespace tallisk
