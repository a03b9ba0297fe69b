#pragma once

#include "Work/ActionOutcome.h"
#include "Competitors/TheirKeywords.h"
#include "Records/Market.h"
#include "Records/TheirKeywords.h"
#include "Records/TrackedApp.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace tallisk {

class PageContext;
struct FoundCompetitor;

namespace TheirKeywords {
// The sheet's target for a competitor found on the competitors page: it opens on the first
// country the competitor was met in.
Target targetOf(const FoundCompetitor& competitor);
} // namespace TheirKeywords

// The model behind the sheet of one competitor's keywords, for one of the user's apps: the chosen
// country, the last stored run there, the search under way with its progress, how the last search
// ended and the phrases being tracked. It lives on the main thread; the stored run is read and the
// search runs on workers, and an answer for a country no longer chosen is dropped.
//
// Views observe it through `changed(field)`, sent once per assignment that changed the field.
class TheirKeywordsModel : public QObject {
    Q_OBJECT

public:
    enum class Field {
        markets,
        country,
        result,
        loaded,
        progress,
        runningCountry,
        ending,
        notice,
        tracking,
    };

    TheirKeywordsModel(TheirKeywords::Target target, TrackedApp yours,
                       std::shared_ptr<PageContext> runtime, std::map<std::string, Market> markets,
                       QObject* parent = nullptr);
    ~TheirKeywordsModel() override;
    // A model without runtime that holds the given values, for pictures and view tests: loaded,
    // and searching the chosen country when `running` is given.
    static std::unique_ptr<TheirKeywordsModel>
    preview(TheirKeywords::Target target, TrackedApp yours, std::map<std::string, Market> markets,
            std::optional<TheirKeywords::Result> result,
            std::optional<TheirKeywords::Progress> running);

    const TheirKeywords::Target& target() const { return m_target; }
    const TrackedApp& yours() const { return m_yours; }
    const std::map<std::string, Market>& markets() const { return m_markets; }
    void setMarkets(std::map<std::string, Market> markets);
    const std::string& country() const { return m_country; }
    // Choosing another country reads its stored run.
    void setCountry(std::string country);
    const std::optional<TheirKeywords::Result>& result() const { return m_result; }
    // Whether a read has landed; never goes back.
    bool loaded() const { return m_loaded; }
    const std::optional<TheirKeywords::Progress>& progress() const { return m_progress; }
    // The country of the search under way; none while idle.
    const std::optional<std::string>& runningCountry() const { return m_runningCountry; }
    const std::optional<std::string>& ending() const { return m_ending; }
    const std::optional<ActionOutcome>& notice() const { return m_notice; }
    // The rows whose tracking is under way, by row id.
    const std::set<std::string>& tracking() const { return m_tracking; }

    // The chosen country's market; none when it is not among the app's markets.
    std::optional<Market> market() const;
    // The market codes in the sheet's order.
    std::vector<std::string> countries() const;
    // The day in the runtime's calendar, or the system's without a runtime.
    Day today() const;

    // Reads the chosen country's stored run again.
    QCoro::Task<> load();
    // Starts one search for the chosen country unless one is under way, whatever its country.
    void start();
    // Ends the search under way after its current request; it then ends as stopped.
    void stop();
    // Adds the row's phrase to the daily measurement of the user's app in the chosen market,
    // through `trackPhrase` (the window model's own tracking).
    using TrackPhrase = std::function<QCoro::Task<ActionOutcome>(
        TrackedApp app, std::string meaning, std::string country, std::string language,
        std::string phrase)>;
    QCoro::Task<> track(TheirKeywords::Row row, TrackPhrase trackPhrase);
    // The same through an owner that tracks phrases as the window model does.
    template <typename Owner> QCoro::Task<> track(TheirKeywords::Row row, Owner& owner)
    {
        return track(std::move(row),
                     [&owner](TrackedApp app, std::string meaning, std::string country,
                              std::string language, std::string phrase) {
                         return owner.track(std::move(app), std::move(meaning), std::move(country),
                                            std::move(language), std::move(phrase));
                     });
    }

    // How a search that stopped early ended, with the day's searches; none for the others.
    static std::optional<std::string> words(TheirKeywords::Ending ending, std::int64_t searched);
    // The codes in the sheet's order: the big markets first, then the others alphabetically.
    static std::vector<std::string> order(std::vector<std::string> codes);

Q_SIGNALS:
    void changed(tallisk::TheirKeywordsModel::Field field);

private:
    QCoro::Task<> search(std::string country, Market market);
    template <typename Value> void assign(Value& field, Value value, Field which);

    TheirKeywords::Target m_target;
    TrackedApp m_yours;
    std::shared_ptr<PageContext> m_runtime;
    std::map<std::string, Market> m_markets;
    std::string m_country;
    std::optional<TheirKeywords::Result> m_result;
    bool m_loaded = false;
    std::optional<TheirKeywords::Progress> m_progress;
    std::optional<std::string> m_runningCountry;
    std::optional<std::string> m_ending;
    std::optional<ActionOutcome> m_notice;
    std::set<std::string> m_tracking;
    // Loads numbered as they start, and the number of the last one whose answer was kept.
    std::uint64_t m_loadsStarted = 0;
    std::uint64_t m_loadsLanded = 0;
    // Shared with the worker that runs the search, which may outlive the model.
    std::shared_ptr<std::stop_source> m_stop;
};

} // namespace tallisk
