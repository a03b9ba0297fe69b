#pragma once

#include "ProposerScreen/DraftListingScreen.h"
#include "ProposerScreen/PrepareSheet.h"
#include "Records/TrackedApp.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace tallisk {

class IconSource;
class AppModel;
class DraftListingPage;
class ProposerModel;
class ProposerScreen;

// The proposer page over the window's proposer model, for the app the window shows: the
// write-your-listing page for an app not out yet, else the proposer screen. It shows the model
// once per turn of the event loop however many of its fields changed, and over either page it
// presents the sheet that confirms a write into a store console while the model holds a plan.
class ProposerPage final : public QWidget {
public:
    ProposerPage(ProposerModel& model, std::optional<TrackedApp> app, bool notOut,
                 DraftListingActions draft, bool scrolls, QWidget* parent = nullptr);

    // The page in the window, for the app on screen; `notOut` when its product is not out yet.
    static ProposerPage* inWindow(AppModel& model, bool notOut, const IconSource* icons,
                                  QWidget* parent);

    // Null on the write-your-listing page.
    ProposerScreen* screen() const { return m_screen; }
    // Null on the proposer screen.
    DraftListingPage* draft() const { return m_draft; }
    // Null while no plan waits for confirmation.
    PrepareSheet* sheet() const { return m_sheet; }

private:
    void schedule();
    void presentSheet();

    ProposerModel& m_model;
    std::optional<TrackedApp> m_app;
    ProposerScreen* m_screen = nullptr;
    DraftListingPage* m_draft = nullptr;
    QPointer<PrepareSheet> m_sheet;
    bool m_pending = false;
};

} // namespace tallisk
