#pragma once

#include "AI/ProposalAI.h"
#include "Base/AppIdentity.h"
#include "Niches/NicheFinder.h"
#include "Pages/Niche/NicheList.h"
#include "Records/AIQuota.h"
#include "Records/Day.h"
#include "Records/NicheFinder.h"
#include "Records/NicheIdeas.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace tallisk {

class Fetcher;
class PageContext;
class SearchService;
class Sleeper;
class TalliskDatabase;

// The find-a-niche page's model: the picked country and App Store category, the saved reading
// shown with its phrases, the reading under way with its progress, the selected opening and the
// ticked phrases, and the AI's app ideas for the shown reading. It lives on the main thread; every
// database read, the niche finder and the AI request run on workers and land back here, and a
// pick whose reading arrives after a newer pick is dropped.
//
// Views observe it through `changed(field)`, sent once per assignment that changed the field.
class NicheModel : public QObject {
    Q_OBJECT

public:
    enum class Field {
        country,
        genre,
        runs,
        result,
        loaded,
        progress,
        running,
        ending,
        failure,
        selected,
        chosen,
        ideas,
        askingIdeas,
        ideasProblem,
        quota,
        waitNote,
        ideasArrival,
    };

    // Told the seconds the AI client waits while the service warms up; called from any thread.
    using OnWait = std::function<void(double seconds)>;
    // Makes the AI for one request; may throw. Callable from any thread.
    using Agent = std::function<std::unique_ptr<ProposalAI>(OnWait onWait)>;

    // What the model works with. The pointers and `keep`'s object outlive every worker that uses
    // them: each worker holds `keep`. `today` and `now` are callable from any thread.
    struct Services {
        TalliskDatabase* db = nullptr;
        Fetcher* fetcher = nullptr;
        SearchService* search = nullptr;
        Sleeper* sleeper = nullptr;
        std::function<Day()> today;
        std::function<std::chrono::system_clock::time_point()> now;
        BuildKind build = BuildKind::release;
        Agent agent; // empty: no AI service in this configuration
        std::shared_ptr<void> keep;
        // Requested when the program quits: it stops a reading and an ask under way.
        std::stop_token quitting;

        // Over the window's runtime: its database, fetcher, search and clock, and its AI when the
        // build names the service.
        static Services live(std::shared_ptr<PageContext> runtime);
    };

    // `country`: the preset pick; none takes the user's region (see `defaultCountry`).
    explicit NicheModel(Services services, std::optional<std::string> country = std::nullopt,
                        QObject* parent = nullptr);
    ~NicheModel() override;

    // The region's code lower-cased when it has an App Store front, else "us".
    static std::string defaultCountry(std::optional<std::string_view> region);
    static std::vector<NicheFinder::Category> categories();
    static std::vector<std::string> countries();

    const std::string& country() const { return m_country; }
    std::optional<int> genre() const { return m_genre; }
    // The newest saved runs of any niche, newest first, at most 20.
    const std::vector<NicheFinder::Run>& runs() const { return m_runs; }
    const std::optional<NicheFinder::Result>& result() const { return m_result; }
    bool loaded() const { return m_loaded; }
    const std::optional<NicheFinder::Progress>& progress() const { return m_progress; }
    const std::optional<NicheFinder::Niche>& running() const { return m_running; }
    const std::optional<NicheFinder::Ending>& ending() const { return m_ending; }
    const std::optional<std::string>& failure() const { return m_failure; }
    std::optional<int> selected() const { return m_selected; }
    const std::set<int>& chosen() const { return m_chosen; }
    const std::optional<NicheIdeas::Kept>& ideas() const { return m_ideas; }
    bool askingIdeas() const { return m_askingIdeas; }
    const std::optional<std::string>& ideasProblem() const { return m_ideasProblem; }
    const std::optional<AIQuota>& quota() const { return m_quota; }
    const std::optional<std::string>& waitNote() const { return m_waitNote; }
    int ideasArrival() const { return m_ideasArrival; }
    const Services& services() const { return m_services; }

    bool isRunning() const { return m_running.has_value(); }
    // The App Store niche of the picks; none without a category or a market for the country.
    std::optional<NicheFinder::Niche> niche() const;
    bool canStart() const;
    bool isPicked(const NicheFinder::Run& run) const;
    // The shown run is today's finished reading of the picks: read once a day.
    bool isDoneToday() const;
    // The store asked to slow down today, for the shown run of the picks.
    bool isBlockedToday() const;
    // The read button is enabled.
    bool canRead() const;
    // The read button goes on with today's unfinished run of the picks.
    bool canContinue() const;
    std::optional<std::string> progressText() const;
    std::optional<std::string> endingText() const;

    // Reads the saved runs, the newest reading and the remembered AI quota; shows the newest
    // reading and takes its picks when nothing is shown. A failed read counts as nothing saved.
    QCoro::Task<> load();
    // The page's first load: `load` the first time it is asked, nothing ever after. The page's
    // load and the screen's first showing both ask, whichever comes first reads.
    QCoro::Task<> loadOnce();
    // Shows a past reading and takes its picks; nothing while a reading runs.
    QCoro::Task<> open(std::int64_t runID);
    // Picks a country or a category and shows its newest saved reading; nothing while a reading
    // runs.
    QCoro::Task<> choose(std::string country);
    QCoro::Task<> choose(int genre);
    // Starts reading the picked niche, or goes on with today's unfinished run of it.
    void start();
    // Asks the reading under way to stop; it ends as stopped.
    void stop();
    // Returns once the reading under way has ended, at once when none runs.
    QCoro::Task<> finished();

    void select(std::optional<int> ordinal);
    // Moves the selection by `step` rows of the order shown.
    void moveSelection(int step, const std::vector<int>& order);
    void toggleChosen(int ordinal);
    // The ticked phrases' terms, best first.
    std::vector<std::string> chosenPhrases() const;
    // None without a shown reading or phrases.
    std::optional<NichePlanRequest> planRequest(std::vector<std::string> phrases,
                                                std::optional<std::string> title) const;

    // Why the AI cannot be asked now; none when it can.
    std::optional<std::string> ideasUnavailable() const;
    bool canSuggestIdeas() const;
    // The shown ideas came from the AI since launch.
    bool ideasAreFresh() const;
    // Asks the AI for app ideas on the shown reading's openings; nothing while a request runs.
    QCoro::Task<> suggestIdeas();

Q_SIGNALS:
    void changed(tallisk::NicheModel::Field field);
    // The reading under way ended, after its state was cleared.
    void readingEnded();

private:
    template <typename T> void assign(T& stored, T value, Field field)
    {
        if (stored == value) return;
        stored = std::move(value);
        Q_EMIT changed(field);
    }

    QCoro::Task<> showPicked();
    void apply(std::optional<NicheFinder::Result> result, std::optional<NicheIdeas::Kept> ideas);
    QCoro::Task<> refresh(NicheFinder::Niche niche);
    QCoro::Task<> read(NicheFinder::Niche niche, Day today);
    // The finder's report, on the main thread: the progress and, while searching and estimating,
    // the run reloaded before the finder goes on.
    QCoro::Task<bool> report(NicheFinder::Niche niche, NicheFinder::Progress progress);
    friend QCoro::Task<bool> reportOnMain(NicheModel& model, NicheFinder::Niche niche,
                                          NicheFinder::Progress progress);

    Services m_services;
    std::string m_country;
    std::optional<int> m_genre;
    std::vector<NicheFinder::Run> m_runs;
    std::optional<NicheFinder::Result> m_result;
    bool m_loaded = false;
    std::optional<NicheFinder::Progress> m_progress;
    std::optional<NicheFinder::Niche> m_running;
    std::optional<NicheFinder::Ending> m_ending;
    std::optional<std::string> m_failure;
    std::optional<int> m_selected;
    std::set<int> m_chosen;
    std::optional<NicheIdeas::Kept> m_ideas;
    bool m_askingIdeas = false;
    std::optional<std::string> m_ideasProblem;
    std::optional<AIQuota> m_quota;
    std::optional<std::string> m_waitNote;
    int m_ideasArrival = 0;
    bool m_loadAsked = false;

    // The reading's stop; present exactly while its task runs.
    std::shared_ptr<std::stop_source> m_task;
    // The reading's task runs, its last reloads included.
    bool m_inTask = false;
    std::optional<std::int64_t> m_choiceRun;
    bool m_selectionTouched = false;
    bool m_chosenTouched = false;
    std::optional<std::int64_t> m_freshIdeasRun;
    std::int64_t m_generation = 0;
};

} // namespace tallisk
