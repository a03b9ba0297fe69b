#pragma once

#include "AI/ProposalAI.h"
#include "LocalWords/LocalWordNeed.h"
#include "Records/AIQuota.h"
#include "Records/Day.h"
#include "Records/LocalWordRecord.h"
#include "Records/Market.h"
#include "Records/Phrase.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

class PageContext;
class SearchService;
class TalliskDatabase;
class Vocabulary;

// The model behind the local-words sheet, for one opening of it: one row per keyword, concept and
// country that waits for a local word, with the candidate words of each row, their store checks,
// the asking of the agent and the user's choices. It lives on the main thread; reads, writes, the
// agent's request and the store checks run on workers, and their results are folded in here.
//
// Views observe it through `changed(field)`, sent once per assignment that changed the field.
class LocalWordsModel : public QObject {
    Q_OBJECT

public:
    // What the model talks to. The database and the search service belong to `keepAlive`, which
    // the model's work holds for as long as it runs.
    struct Services {
        TalliskDatabase* db = nullptr;
        std::function<Day()> today;
        // The store search of the checks, asked on a worker; none (or a null answer): checks
        // serve only the day's stored lists.
        std::function<SearchService*()> search;
        using OnWait = std::function<void(double seconds)>;
        // Builds the AI client; called on a worker.
        std::function<std::unique_ptr<ProposalAI>(OnWait)> agent;
        const Vocabulary* vocabulary = nullptr; // none: the system's word lists
        std::shared_ptr<void> keepAlive;

        // The window's runtime: its database and calendar, a check stack of its own for the
        // store checks (none in the picture and speed modes, which never ask a store) and the
        // maker's AI service.
        static Services live(std::shared_ptr<PageContext> runtime);
    };

    enum class Phase { loading, ready, asking, failed };

    struct Candidate {
        std::string text;
        LocalCandidate::Source source = LocalCandidate::Source::agent;
        std::map<Store, StoreCheck> checks;

        std::string id() const;
        bool suggested() const;
        bool operator==(const Candidate&) const = default;
    };

    struct Row {
        struct State {
            enum class Case { kept, used, notAsked, proposed, nothing };
            Case stateCase = Case::notAsked;
            std::string text; // kept: the reason (empty when the user decided); used: the word
            std::optional<Day> day; // used: the day of the switch

            static State kept(std::string why) { return {Case::kept, std::move(why), {}}; }
            static State used(std::string word, Day on)
            {
                return {Case::used, std::move(word), on};
            }
            bool operator==(const State&) const = default;
        };

        std::string id; // concept, "|", key of the keyword, "|", country
        std::string word;
        std::string concept_;
        std::string country;
        std::vector<std::string> languages;
        std::vector<std::string> from;
        bool foreign = false;
        std::map<Store, Phrase> phrases;
        State state;
        std::vector<Candidate> candidates;
        std::optional<std::string> selected;
        bool picked = false; // the user chose `selected`

        std::vector<Store> stores() const;
        std::vector<std::int64_t> phraseIDs() const;
        // The selected candidate, else the first; none without candidates.
        const Candidate* choice() const;
        bool isOpen() const;
        // The choice when a store suggests it, else the first suggested candidate.
        const Candidate* suggested() const;
        bool operator==(const Row&) const = default;
    };

    struct Group {
        std::string id; // concept, "|", key of the word
        std::string word;
        std::string concept_;
        std::vector<std::string> from;
        bool foreign = false;
        std::vector<Row> rows;
        bool operator==(const Group&) const = default;
    };

    struct Progress {
        std::int64_t done = 0;
        std::int64_t total = 0;
        bool operator==(const Progress&) const = default;
    };

    // One candidate word to check in one store.
    struct Job {
        std::string row;
        std::string word; // the candidate's key
        std::string text;
        Market market;
        std::int64_t phraseID = 0;
    };

    enum class Field {
        phase,
        rows,
        quota,
        waitNote,
        checking,
        checkingWords,
        working,
        usingAll,
        problem,
        usedCount,
        expanded,
        drafts,
    };

    // Reads nothing until `load()`. `focus` is a concept label whose rows come first; `scope` the
    // apps the sheet is limited to (none: all the user's own apps).
    LocalWordsModel(Services services, std::optional<std::string> focus = std::nullopt,
                    std::optional<std::set<std::int64_t>> scope = std::nullopt,
                    std::optional<std::string> appName = std::nullopt, QObject* parent = nullptr);
    ~LocalWordsModel() override;

    // A state shown at once, with no database behind it: pictures and view tests. Its actions
    // that write find no database and change nothing.
    struct Preview {
        Phase phase = Phase::ready;
        std::string failure;
        std::vector<LocalWordNeed> needs; // what `toAsk` draws from
        std::vector<Row> rows;
        std::optional<AIQuota> quota;
        std::optional<std::string> waitNote;
        std::optional<Progress> checking;
        std::set<std::string> checkingWords;
        std::set<std::string> working;
        bool usingAll = false;
        std::optional<std::string> problem;
        std::set<std::string> expanded;
        std::map<std::string, std::string> drafts;
    };
    static std::unique_ptr<LocalWordsModel> preview(Preview shown,
                                                    std::optional<std::string> appName);

    Phase phase() const { return m_phase; }
    // The failure sentence while `failed`.
    const std::string& failure() const { return m_failure; }
    const std::vector<Row>& rows() const { return m_rows; }
    const std::optional<AIQuota>& quota() const { return m_quota; }
    const std::optional<std::string>& waitNote() const { return m_waitNote; }
    const std::optional<Progress>& checking() const { return m_checking; }
    // Row id, "|" and candidate key of every check still open in the running pass.
    const std::set<std::string>& checkingWords() const { return m_checkingWords; }
    const std::set<std::string>& working() const { return m_working; }
    bool usingAll() const { return m_usingAll; }
    const std::optional<std::string>& problem() const { return m_problem; }
    std::int64_t usedCount() const { return m_usedCount; }
    const std::set<std::string>& expanded() const { return m_expanded; }
    void setExpanded(std::set<std::string> expanded);
    const std::map<std::string, std::string>& drafts() const { return m_drafts; }
    void setDraft(const std::string& row, std::string text);

    const std::optional<std::string>& focus() const { return m_focus; }
    // The ids of the apps the sheet was opened for; none for all of the user's own apps.
    std::optional<std::set<std::int64_t>> scope() const { return m_scope; }
    const std::optional<std::string>& appName() const { return m_appName; }
    const std::vector<LocalWordNeed>& needs() const { return m_needs; }
    const std::vector<TrackedApp>& apps() const { return m_apps; }

    std::vector<Group> groups() const;
    // The pairs of the rows not asked yet.
    std::vector<LocalWordPair> toAsk() const;
    bool isAsking() const { return m_phase == Phase::asking; }
    // Open rows with a suggested candidate.
    std::int64_t suggestedCount() const;

    // Reads the needs, records and apps, then checks what is unchecked.
    QCoro::Task<> load();
    // Folds stored records into the open rows.
    void apply(const std::map<std::int64_t, LocalWordRecord>& records);
    static std::vector<Row> rows(const std::vector<LocalWordNeed>& needs,
                                 const std::optional<std::string>& focus);
    // Candidates in display order (suggested, to check, refused) and the automatic choice settled.
    static Row reordered(Row row);

    // Checks every candidate not yet checked in a store of its row, one task per store. A call
    // while a pass runs asks for one more pass after it.
    QCoro::Task<> checkPending();
    QCoro::Task<> ask();
    void select(const std::string& candidate, const std::string& row);
    QCoro::Task<> use(std::string row);
    QCoro::Task<> useAllSuggested();
    QCoro::Task<> keep(std::string row);
    QCoro::Task<> addOwn(std::string row);

Q_SIGNALS:
    void changed(tallisk::LocalWordsModel::Field field);

private:
    QCoro::Task<> checkStore(std::vector<Job> jobs, Day today);
    void took(const Job& job, const std::optional<StoreCheck>& check);
    std::vector<Job> pendingJobs() const;
    Row* row(const std::string& id);
    void replaceRow(Row row);
    void setPhase(Phase phase, std::string failure = {});
    template <typename Value> void assign(Value& field, Value value, Field which);

    Services m_services;
    std::optional<std::string> m_focus;
    std::optional<std::set<std::int64_t>> m_scope;
    std::optional<std::string> m_appName;

    Phase m_phase = Phase::loading;
    std::string m_failure;
    std::vector<Row> m_rows;
    std::optional<AIQuota> m_quota;
    std::optional<std::string> m_waitNote;
    std::optional<Progress> m_checking;
    std::set<std::string> m_checkingWords;
    std::set<std::string> m_working;
    bool m_usingAll = false;
    std::optional<std::string> m_problem;
    std::int64_t m_usedCount = 0;
    std::set<std::string> m_expanded;
    std::map<std::string, std::string> m_drafts;

    std::vector<LocalWordNeed> m_needs;
    std::vector<TrackedApp> m_apps;
    bool m_askingNow = false;
    bool m_checkAgain = false;
};

} // namespace tallisk
