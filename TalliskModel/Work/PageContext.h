#pragma once

#include "AI/ProposalAI.h"
#include "AlertDelivery/AlertEmailSetup.h"
#include "Base/Environment.h"
#include "Consoles/ReviewsJob.h"
#include "DeveloperCatalogue/CatalogueReader.h"
#include "Platform/LaunchAgent.h"
#include "Records/Calendar.h"
#include "Records/Day.h"

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tallisk {

class HTTPTransport;
class HealthMarks;
struct KeepWords;
struct TrackedApp;
class Preferences;
class Runtime;
class SearchService;
class ProposerConsoles;
class SecretStore;

// What the window model reaches of the program's composition root: the database, the store
// services and the user's calendar. The window model holds none when the database could not be
// opened, and every data operation then answers that the database is unavailable.
class PageContext {
public:
    virtual ~PageContext() = default;
    virtual Calendar calendar() const = 0;
    // The core's composition root over the user's data folder: the database, the fetcher, the
    // search service and the run lock. Touch it only off the main thread (`onWorker`).
    virtual Runtime& core() = 0;

    // The store search that keyword ideas are found and checked with: the core's live search.
    // Call it only off the main thread, as it belongs to the core.
    virtual SearchService& ideaSearch();

    // The process environment, read once at start: the start page's variables and whether the
    // data folder is a copy.
    virtual Environment environment() const { return {}; }
    // The keychain, only ever asked which items exist: it never unlocks, so it never prompts.
    // Blocks on the session bus: touch it only off the main thread. None when there is none.
    virtual std::shared_ptr<SecretStore> secrets() const { return nullptr; }
    // The daily time of the installed background unit; none when none is installed. Reads files:
    // call it only off the main thread.
    virtual std::optional<LaunchAgent::Schedule> installedSchedule() const { return std::nullopt; }
    // The user's connected console accounts, for reading the developer catalogue; asked only when
    // the reader needs them, off the main thread. None here: the public developer pages alone.
    virtual CatalogueReader::AppleAccounts appleAccounts() const
    {
        return [] { return std::vector<CatalogueReader::AppleAccount>{}; };
    }
    virtual CatalogueReader::PlayToken playToken() const
    {
        return [](std::string_view) { return std::optional<std::string>{}; };
    }
    // The reviews job over the database: the consoles, with the keys and the service account read
    // from the keyring when a reading or a reply needs them (which may ask to unlock it). Made and
    // run off the main thread; none where no console can be reached.
    virtual std::optional<ReviewsJob> reviewsJob() { return std::nullopt; }
    // The preference marks the window shares with the background agent (the alert choices, the
    // alert mail and webhook marks); none where there are none. They are a file: read and write
    // them off the main thread only.
    virtual HealthMarks* marks() { return nullptr; }
    // The preferences file shared with the agent; none where there is none. A file: read and
    // write it off the main thread, except for one small read when a page model is made.
    virtual Preferences* preferences() { return nullptr; }
    // The confirmation flow of the alert mail address through the maker's relay, over those marks.
    // It borrows the runtime's parts and must not outlive it; made off the main thread, as it may
    // create this computer's identifier. None where no relay can be reached.
    virtual std::optional<AlertEmailSetup> alertEmailSetup() { return std::nullopt; }
    // Makes the maker's AI service's client for one request, with the callback told how long it
    // waits while the service warms up; called off the main thread. Empty when this build names
    // no AI service.
    using AIMaker = std::function<std::unique_ptr<ProposalAI>(std::function<void(double)>)>;
    virtual AIMaker ai() { return {}; }
    // Takes back from the maker's backup service the past days of the tracking rows not taken back
    // yet, up to `today`; the number of readings recorded. Blocks on the network and the database:
    // call it off the main thread. Never throws; 0 where no service can be reached.
    virtual std::int64_t takeBackPastDays(Day today)
    {
        static_cast<void>(today);
        return 0;
    }
    // A transport for reading the web archive's pages, made for one reading and used off the main
    // thread only. None where the archive cannot be reached: no reading starts.
    virtual std::shared_ptr<HTTPTransport> archiveTransport() { return nullptr; }
    // The custom product page keywords of a released App Store app in one locale, with the live
    // and prepared keyword fields, read from App Store Connect with the keyring's key that sees
    // the app; a failure is the result's note. Blocks: call it off the main thread. Here no key
    // is linked.
    virtual KeepWords keepWords(const TrackedApp& app, const std::string& locale);
    // The store consoles a proposal is prepared in, with the keyring's keys; none without them.
    virtual std::shared_ptr<ProposerConsoles> proposerConsoles() { return nullptr; }
};

} // namespace tallisk
