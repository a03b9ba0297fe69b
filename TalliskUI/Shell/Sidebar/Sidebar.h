#pragma once

#include "Agent/BugReport.h"
#include "AppModel/AppModel.h"
#include "Base/Environment.h"
#include "Sidebar/SidebarContent.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMessageBox;

namespace tallisk {

class IconSource;
class Preferences;

// The sidebar bound to the window model: it turns the model into the plain values that
// `SidebarContent` draws, acts on the model through the rows, the card and the switcher, keeps the
// list of products seen lately under "switcher.recent", asks before a product is removed and sends
// bug reports.
class Sidebar final : public QWidget {
public:
    static constexpr const char* kRecentKey = "switcher.recent";
    static constexpr const char* kAppearanceKey = "appearance";

    // What the window around the sidebar provides.
    struct Hooks {
        // Opens a link with the desktop's handler and says, once known, whether one took it.
        std::function<void(const std::string& url, std::function<void(bool opened)>)> openLink;
        // Puts plain text on the clipboard, replacing whatever it held.
        std::function<void(const std::string& text)> copy;
        // The plan-an-app sheet, opened empty (the App Store, no name, no phrases, no country).
        std::function<void()> planApp;
        // Removes the product with its apps and their history; clears the question when done.
        std::function<void(const Product&)> removeProduct;
        // Open to-do steps of an app (or of none) as the to-do page counts them.
        std::function<int(std::optional<std::int64_t> appID)> toDoCount;
        // A new appearance was chosen and stored.
        std::function<void(AppearanceChoice)> appearanceChosen;
        // Where the app icons come from; none: placeholders.
        const IconSource* icons = nullptr;
    };

    Sidebar(AppModel& model, Preferences& preferences, Environment environment, Hooks hooks,
            QWidget* parent = nullptr);

    // The values of the content for the model as it stands.
    SidebarContent::Values values() const;
    SwitcherList::Entry describe(const Product& product) const;
    // The identifiers noted under "switcher.recent", newest first.
    std::vector<std::string> recent() const;
    // The context of a bug report: this computer's facts, then the counts and the page.
    BugContext reportContext() const;
    // Opens the prepared bug report in the mail program, or copies it when none takes it.
    void report();

    SidebarContent& content() const { return *m_content; }
    // The removal question while it is shown; null otherwise.
    QMessageBox* removalQuestion() const { return m_question; }

private:
    void refresh();
    void noteShownProduct();
    void askRemoval();
    void selectProduct(const std::string& id);
    void open(SidebarLayout::Item item);

    AppModel& m_model;
    Preferences& m_preferences;
    Environment m_environment;
    Hooks m_hooks;
    SidebarContent* m_content;
    QMessageBox* m_question = nullptr;
    std::optional<std::string> m_notedID;
};

// Opens `url` with xdg-open and reports whether it exited in success.
void openWithDesktop(const std::string& url, std::function<void(bool opened)> done);

} // namespace tallisk
