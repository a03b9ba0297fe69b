#pragma once

#include "AppModel/AppModel.h"
#include "Base/AppIdentity.h"
#include "Base/Environment.h"
#include "Platform/FilePreferences.h"
#include "Work/ModelClock.h"

#include <QPointer>

#include <chrono>
#include <memory>

class QWidget;

namespace tallisk {

class RootView;
class ScreenshotMode;

// The application: everything the windows share, made once per process in a fixed order (the
// window model, the computer's side of the background measuring, the main window), and the
// Settings window on demand. There is no self-update: the program updates the way it was
// installed, so no update controller and no menu item exist.
class TalliskApp final {
public:
    // Call after the QApplication exists, the process language is set and the fonts are
    // registered. Opens the main window and starts the model.
    TalliskApp(Environment environment, std::shared_ptr<FilePreferences> preferences);
    ~TalliskApp();

    TalliskApp(const TalliskApp&) = delete;
    TalliskApp& operator=(const TalliskApp&) = delete;

    // After the event loop has returned, however the quit was asked: closes the windows, ends the
    // model's work, whose jobs the quit has stopped, then lets the model go; the database closes
    // with the last of it. False when work was still running after `kQuitLimit`: the model is then
    // never freed (not even by the destructor), since that work may still resume into it, and the
    // caller ends the process without freeing anything. The destructor does it when it was not
    // done.
    bool finish();

    AppModel& model() { return *m_model; }
    RootView& window() { return *m_window; }
    // Opens the Settings window, or brings it forward when it is open.
    void openSettings();

private:
    // Opens the data, then brings on screen the page a picture asks for.
    QCoro::Task<> start();

    Environment m_environment;
    const AppIdentity& m_identity;
    // Shared with the window's writer and the measuring system, whose work runs on threads.
    std::shared_ptr<FilePreferences> m_preferences;
    std::shared_ptr<SystemModelClock> m_clock;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<RootView> m_window;
    // The screenshot run, while it lasts; it waits for the page code to be applied.
    QPointer<ScreenshotMode> m_screenshot;
    QPointer<QWidget> m_settings;
    bool m_finished = false;
};

} // namespace tallisk
