#pragma once

#include "ProposerScreen/DraftListingScreen.h"

#include <QWidget>

namespace tallisk {

class AppModel;
class ProposerModel;

// The write-your-listing page over the window's proposer model: the screen shows the model's
// state, once per turn of the event loop however many of its fields changed, and its tabs and
// ask buttons call the model.
class DraftListingPage final : public QWidget {
public:
    DraftListingPage(ProposerModel& model, DraftListingActions actions, bool scrolls,
                     QWidget* parent = nullptr);

    // The page in the window, for the product on screen: it shows the window's proposer model
    // for the app on screen, saves the brief through the window model, copies the proposal as
    // plain text and saves it as the window saves its tables.
    static DraftListingPage* inWindow(AppModel& model, QWidget* parent);
    // The window's actions for the page.
    static DraftListingActions windowActions(AppModel& model);

    DraftListingScreen& screen() const { return *m_screen; }

private:
    void schedule();

    ProposerModel& m_model;
    DraftListingScreen* m_screen;
    bool m_pending = false;
};

} // namespace tallisk
