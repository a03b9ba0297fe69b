#pragma once

#include "AI/ProposalAI.h"
#include "Base/Environment.h"
#include "Consoles/ReviewsJob.h"
#include "Platform/LaunchAgent.h"
#include "Records/Calendar.h"
#include "Records/Day.h"

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace tallisk {

class HTTPTransport;
class HealthMarks;
class Preferences;
class Runtime;
class SearchService;
class SecretStore;

// What every page shares of the program's composition root: the database, the fetcher and the
// store search (through the core), the keyrings, the preferences and the user's calendar. A page
// builds its own collaborators over it (its console clients, its readers). The window model holds
// none when the database could not be opened, and every data operation then answers that the
// database is unavailable.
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
    // The keyring that holds the user's keys, service accounts and tokens, read when a user
    // action needs one (which may ask to unlock it); the pages build their console clients over
    // it. Off the main thread only. None where no key is linked.
    virtual SecretStore* accountSecrets() { return nullptr; }
    // The daily time of the installed background unit; none when none is installed. Reads files:
    // call it only off the main thread.
    virtual std::optional<LaunchAgent::Schedule> installedSchedule() const { return std::nullopt; }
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

    // The stop request that every long job of the window honours, requested once when the program
    // quits: a job takes this token, or links its own stop source to it, and hands it to every
    // wait and exchange. Any thread may read it or request it.
    std::stop_token quitting() const { return m_quit.get_token(); }
    void requestQuit() { m_quit.request_stop(); }
    // A stop source of one job of its own (a stop button, a restart) that the quit requests too;
    // already requested when the program is quitting.
    std::shared_ptr<std::stop_source> jobStop() const;

private:
    std::stop_source m_quit;
};

} // namespace tallisk
