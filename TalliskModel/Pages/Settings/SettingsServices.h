#pragma once

#include "Consoles/AppleAdsKeyPair.h"
#include "Pages/Settings/SettingsModel.h"
#include "Platform/WakeSchedule.h"
#include "Storage/DataPaths.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace tallisk {

class AlertEmailSetup;
class HTTPTransport;
class HealthMarks;
class PageContext;
class Preferences;

// What the settings page reaches beyond the window model: the keyring and database for its keys
// and connections, the preferences for the language and the backup switch, the daily wake, and
// where this program's helpers and data lie.
struct SettingsServices {
    SettingsModel::Services keys;
    std::shared_ptr<Preferences> preferences; // none: the switches start at their defaults
    std::shared_ptr<WakeSchedule> wake;       // none: the wake switch is off and disabled
    // The daily time of the installed background unit; reads files, called on a worker.
    std::function<std::optional<DailyTime>()> agentTime;
    std::shared_ptr<HealthMarks> marks; // the webhook's marks; none: no alerts section
    // What the webhook's test note is sent over; none: no alerts section.
    std::shared_ptr<HTTPTransport> webhookTransport;
    std::filesystem::path programFolder; // where the MCP helper lies beside this program
    std::optional<std::filesystem::path> dataFolder;
    // The runtime's data folder as it stands, for the storage line; none without a runtime.
    std::optional<DataPaths> keptPaths;
    // Whether the alerts section is made (it needs a runtime's marks).
    bool alerts = true;
    // Whether the page reads the keyring and the database when made; a picture shows them instead.
    bool read = true;

    // The live services over the window's page context (none: the database could not be
    // opened), with the Apple Ads key pair made and not saved yet, which outlives the page.
    static SettingsServices live(std::shared_ptr<PageContext> context,
                                 std::shared_ptr<std::optional<AppleAdsKeyPair>> unsavedKeyPair);
    // The confirmation flow of the alert mail address through the maker's relay, over the page
    // context's alert marks, on a relay transport of its own; it keeps the context alive. Made off
    // the main thread, as it may create this computer's identifier. None without the keyring, the
    // preferences or the marks.
    static std::shared_ptr<AlertEmailSetup> alertEmailSetup(std::shared_ptr<PageContext> context);
    // The same through the relay at `relayAddress` (none: no relay, so the flow asks nothing).
    static std::shared_ptr<AlertEmailSetup>
    alertEmailSetup(std::shared_ptr<PageContext> context, std::optional<std::string> relayAddress);
    // The same over an owner that holds both, as the window model does.
    template <typename Owner> static SettingsServices live(Owner& owner)
    {
        return live(owner.sharedRuntime(), owner.unsavedKeyPair());
    }
};

} // namespace tallisk
