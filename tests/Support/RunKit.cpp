/*
 * Supplies the parts of a measurement run under test and wires them together. RunScenario writes
 * rows and hands back the stored records, whose ids then tie an app to a phrase.
 * ScriptedSearchService picks its answers by key and records the calls, all under one mutex.
 * RunKit joins these with the clock, lock and collector into a runner whose callbacks read the kit
 * each time they are called.
 */
#include "Support/RunKit.h"

#include "Records/Calendar.h"

namespace tallisk::testing {

TrackedApp RunScenario::app(Store store, std::string_view storeID, std::string_view name,
                            bool isMine)
{
    TrackedApp app;
    app.store = store;
    app.storeID = std::string(storeID);
    app.name = std::string(name);
    app.isMine = isMine;
    return m_db.upsert(app);
}

Phrase RunScenario::phrase(std::string_view text, const Market& market)
{
    const auto concept_ = m_db.addConcept(text);
    return m_db.addPhrase(*concept_.id, market, text);
}

// Both records must be the ones app() and phrase() returned: their ids are dereferenced unchecked,
// and a record never stored has none.
void RunScenario::track(const TrackedApp& app, const Phrase& phrase, Day since)
{
    m_db.track(*app.id, *phrase.id, since);
}

// The ids "7" and "9" give a total count of 2 and the top entries "App 7" and "App 9".
SearchPage pageOf(const std::vector<std::string>& ids)
{
    SearchPage page;
    page.ids = ids;
    page.totalCount = static_cast<std::int64_t>(ids.size());
    for (const auto& id : ids)
        page.top.push_back(SearchEntry{id, "App " + id, std::nullopt});
    return page;
}

void ScriptedSearchService::script(Store store, std::string_view term, std::string_view country,
                                   std::vector<SearchResult> answers)
{
    const std::lock_guard lock(m_mutex);
    m_answers[Key{store, std::string(term), std::string(country)}] = std::move(answers);
}

void ScriptedSearchService::setFallback(SearchResult fallback)
{
    const std::lock_guard lock(m_mutex);
    m_fallback = std::move(fallback);
}

void ScriptedSearchService::scriptWebTop(std::string_view term, std::string_view country,
                                         std::optional<std::vector<std::optional<std::string>>> ids)
{
    const std::lock_guard lock(m_mutex);
    m_webTop[{std::string(term), std::string(country)}] = std::move(ids);
}

void ScriptedSearchService::scriptWebTopAnswers(
    std::string_view term, std::string_view country,
    std::vector<std::optional<std::vector<std::optional<std::string>>>> answers)
{
    const std::lock_guard lock(m_mutex);
    m_webTopAnswers[{std::string(term), std::string(country)}] = std::move(answers);
}

void ScriptedSearchService::scriptLookup(std::string_view country,
                                         std::map<std::string, LookupReading> readings)
{
    const std::lock_guard lock(m_mutex);
    m_lookups[std::string(country)] = std::move(readings);
}

void ScriptedSearchService::setOnSearch(std::function<void(const Call&, std::stop_token)> onSearch)
{
    const std::lock_guard lock(m_mutex);
    m_onSearch = std::move(onSearch);
}

std::vector<ScriptedSearchService::Call> ScriptedSearchService::calls() const
{
    const std::lock_guard lock(m_mutex);
    return m_calls;
}

// Works in two steps: under the lock it records the call and copies out the hook and the answer,
// then it runs the hook unlocked. The answer is thus settled in the order of the calls, however
// long a hook holds one back.
SearchResult ScriptedSearchService::search(std::string_view term, const Market& market,
                                           const FetchScope& scope)
{
    // Without a clock, each call is stamped with the epoch.
    Call call{market.store, std::string(term), market.country,
              m_clock ? m_clock->now() : std::chrono::system_clock::time_point{}};
    std::function<void(const Call&, std::stop_token)> onSearch;
    SearchResult answer;
    {
        const std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
        onSearch = m_onSearch;
        const Key key{market.store, call.term, call.country};
        const auto scripted = m_answers.find(key);
        auto& served = m_served[key];
        if (scripted != m_answers.end() && served < scripted->second.size())
            answer = scripted->second[served];
        else
            answer = m_fallback;
        // Fallback answers count as well: a key searched once before its script is set goes on
        // from the script's second answer.
        ++served;
    }
    // Must run outside the lock, since a hook may wait for another search to answer or read
    // calls(), and both need the mutex.
    if (onSearch) onSearch(call, scope.stop);
    return answer;
}

std::vector<std::pair<std::string, std::string>> ScriptedSearchService::webTopCalls() const
{
    const std::lock_guard lock(m_mutex);
    return m_webTopCalls;
}

std::vector<ScriptedSearchService::LookupCall> ScriptedSearchService::lookupCalls() const
{
    const std::lock_guard lock(m_mutex);
    return m_lookupCalls;
}

// The list of scriptWebTopAnswers goes first, one entry for each call, and then the standing
// answer of scriptWebTop. With two entries listed, the third call gets the standing one. An entry
// that is nullopt is served as it is and does not fall through.
std::optional<std::vector<std::optional<std::string>>>
ScriptedSearchService::webTop(std::string_view term, std::string_view country, const FetchScope&)
{
    const std::lock_guard lock(m_mutex);
    const std::pair key{std::string(term), std::string(country)};
    m_webTopCalls.push_back(key);
    const auto answers = m_webTopAnswers.find(key);
    if (answers != m_webTopAnswers.end()) {
        auto& served = m_webTopServed[key];
        if (served < answers->second.size()) return answers->second[served++];
    }
    const auto found = m_webTop.find(key);
    if (found == m_webTop.end()) return std::nullopt;
    return found->second;
}

// Ids without a scripted reading are left out of the result, and a country without a script gives
// an empty map. An id asked twice appears once.
std::map<std::string, LookupReading>
ScriptedSearchService::lookupApps(const std::vector<std::string>& ids, std::string_view country,
                                  const FetchScope&)
{
    const std::lock_guard lock(m_mutex);
    m_lookupCalls.push_back(LookupCall{ids, std::string(country)});
    std::map<std::string, LookupReading> readings;
    const auto found = m_lookups.find(std::string(country));
    if (found == m_lookups.end()) return readings;
    for (const auto& id : ids)
        if (const auto reading = found->second.find(id); reading != found->second.end())
            readings.insert(*reading);
    return readings;
}

std::optional<std::vector<std::string>>
ScriptedSearchService::suggestions(std::string_view, const Market&, const FetchScope&)
{
    return std::nullopt;
}

CollectReport ScriptedCollector::collect(Day, Listings of,
                                         std::optional<std::chrono::system_clock::time_point> until,
                                         std::stop_token)
{
    // Recorded before answering, so a collection that throws is on record too.
    calls.push_back(Call{of, until});
    return answer(of);
}

// Members are built in the order of their declaration, not of this list: the folder must come
// before the database and the lock file placed in it, and is destroyed after them.
RunKit::RunKit(FakeSleeper::TimePoint start)
    : clock(start), db(folder / "tallisk.sqlite", TalliskDatabase::backgroundBusyTimeout),
      lock(folder / "agent.lock")
{
}

// The kit must outlive the runner and stay where it is, since the callbacks keep its address. They
// read the clock and freeBytes when called, so a test can change freeBytes after building the
// runner.
MeasurementRunner RunKit::runner(bool withCollector)
{
    return MeasurementRunner(
        db, search, lock, [this] { return clock.now(); }, Calendar::utc(),
        std::chrono::seconds(1'200), std::chrono::seconds(1'800),
        [](std::vector<Slot> slots) { return slots; }, withCollector ? &collector : nullptr,
        [this] { return freeBytes; }, &marks);
}

} // namespace tallisk::testing
