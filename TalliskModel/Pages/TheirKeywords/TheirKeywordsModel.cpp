/*
 * Holds the state behind one competitor's keyword sheet and moves it between the main thread and
 * the workers. Reads and searches go out through `onWorker` with copies of what they need, and a
 * QPointer is checked after the wait before members are touched again, since the model may be
 * gone. `start()` marks a search as running and hands over to `search()`, whose progress reports
 * set off `load()`; at its end it clears the marks and loads once more. In use, fields change
 * through `assign`, which signals real differences only.
 */
#include "Pages/TheirKeywords/TheirKeywordsModel.h"

#include "Agent/Runtime.h"
#include "Work/PageContext.h"
#include "Navigation/Product.h"
#include "Records/FoundCompetitor.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/TheirKeywords.h"
#include "Work/Worker.h"

#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>
#include <variant>

namespace tallisk {

namespace TheirKeywords {

// An empty country list has no front to take, so `best.country` stands in for it.
Target targetOf(const FoundCompetitor& competitor)
{
    return Target{
        competitor.app.store, competitor.app.storeID, competitor.app.name, competitor.app.subtitle,
        competitor.countries.empty() ? competitor.best.country : competitor.countries.front()};
}

} // namespace TheirKeywords

namespace {

constexpr std::array<std::string_view, 13> kFirstCountries{"us", "fr", "de", "gb", "it", "es", "br",
                                                           "jp", "kr", "ru", "tr", "mx", "cn"};
// Greater than the ranks of the list above, 0 to 12, so that unlisted countries sort behind the
// listed ones.
constexpr std::size_t kOtherCountry = 99;

// The place in the list is the rank: "us" gives 0, "de" gives 2, "cn" gives 12, and an unlisted
// code such as "se" gives 99.
std::size_t countryRank(const std::string& code)
{
    const auto found = std::find(kFirstCountries.begin(), kFirstCountries.end(), code);
    return found == kFirstCountries.end()
               ? kOtherCountry
               : static_cast<std::size_t>(found - kFirstCountries.begin());
}

std::vector<std::string> marketCodes(const std::map<std::string, Market>& markets)
{
    std::vector<std::string> codes;
    for (const auto& [code, market] : markets)
        codes.push_back(code);
    return codes;
}

} // namespace

TheirKeywordsModel::TheirKeywordsModel(TheirKeywords::Target target, TrackedApp yours,
                                       std::shared_ptr<PageContext> runtime,
                                       std::map<std::string, Market> markets, QObject* parent)
    : QObject(parent), m_target(std::move(target)), m_yours(std::move(yours)),
      m_runtime(std::move(runtime)), m_markets(std::move(markets))
{
    // The target's country counts only when it is among the markets; otherwise the first in the
    // sheet's order is taken. Without markets the country stays empty, `market()` finds none and
    // `start()` returns at once.
    if (m_target.country && m_markets.contains(*m_target.country)) {
        m_country = *m_target.country;
    } else if (const auto codes = countries(); !codes.empty()) {
        m_country = codes.front();
    }
}

// A search under way goes on without its model: it stores what it finds for the next sheet.
TheirKeywordsModel::~TheirKeywordsModel() = default;

std::unique_ptr<TheirKeywordsModel> TheirKeywordsModel::preview(
    TheirKeywords::Target target, TrackedApp yours, std::map<std::string, Market> markets,
    std::optional<TheirKeywords::Result> result, std::optional<TheirKeywords::Progress> running)
{
    // The values are set directly, since nobody can be connected to the new model yet. With no
    // runtime, a later `load()`, for instance after choosing another country, empties the result.
    auto model = std::make_unique<TheirKeywordsModel>(std::move(target), std::move(yours), nullptr,
                                                      std::move(markets));
    model->m_result = std::move(result);
    model->m_loaded = true;
    if (running) {
        model->m_runningCountry = model->m_country;
        model->m_progress = running;
    }
    return model;
}

template <typename Value> void TheirKeywordsModel::assign(Value& field, Value value, Field which)
{
    // An equal value sends nothing, so callers need not compare first. The field is set before the
    // signal goes out, so a view that reads it in its slot sees the new value.
    if (field == value) return;
    field = std::move(value);
    Q_EMIT changed(which);
}

void TheirKeywordsModel::setMarkets(std::map<std::string, Market> markets)
{
    // The chosen country is left alone even when the new markets lack it; `market()` then gives
    // none.
    assign(m_markets, std::move(markets), Field::markets);
}

void TheirKeywordsModel::setCountry(std::string country)
{
    if (country == m_country) return;
    // The country has to change before `load()`, which takes it from the member. Until that read
    // lands, `result()` still holds the run of the country chosen before. The task can be dropped:
    // a QCoro task starts at once and runs on without its handle.
    assign(m_country, std::move(country), Field::country);
    static_cast<void>(load());
}

std::optional<Market> TheirKeywordsModel::market() const
{
    const auto found = m_markets.find(m_country);
    if (found == m_markets.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> TheirKeywordsModel::countries() const
{
    return order(marketCodes(m_markets));
}

Day TheirKeywordsModel::today() const
{
    // The runtime's clock dates the stored runs, so it alone says whether one is today's.
    if (m_runtime) return m_runtime->core().today();
    return Day::of(std::chrono::system_clock::now(), Calendar::current());
}

std::vector<std::string> TheirKeywordsModel::order(std::vector<std::string> codes)
{
    // Listed countries have ranks of their own, so the alphabet decides only among those of rank
    // 99: "se", "jp", "at", "us" become "us", "jp", "at", "se".
    std::stable_sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
        const auto rankA = countryRank(a);
        const auto rankB = countryRank(b);
        if (rankA != rankB) return rankA < rankB;
        return rankA == kOtherCountry && a < b;
    });
    return codes;
}

std::optional<std::string> TheirKeywordsModel::words(TheirKeywords::Ending ending,
                                                     std::int64_t searched)
{
    using TheirKeywords::Ending;
    // There is no default case, so a compiler can point out an `Ending` added later and not
    // handled here.
    switch (ending) {
    case Ending::finished:
    case Ending::alreadyToday:
        return std::nullopt;
    case Ending::stopped:
        return Strings::TheirKeywords::stopped(searched);
    case Ending::offline:
        return Strings::TheirKeywords::offline(searched);
    case Ending::unanswered:
        return Strings::TheirKeywords::unanswered(searched);
    }
    return std::nullopt;
}

QCoro::Task<> TheirKeywordsModel::load()
{
    const auto chosen = market();
    if (!chosen || !m_runtime) {
        // With nothing to read from, the sheet counts as loaded with no run, rather than waiting
        // for an answer that will not come.
        assign(m_result, std::optional<TheirKeywords::Result>(), Field::result);
        assign(m_loaded, true, Field::loaded);
        co_return;
    }
    // Copied before the wait, because the user may choose another country meanwhile; the answer is
    // kept only if this is still the chosen one.
    const std::string country = m_country;
    const std::uint64_t ticket = ++m_loadsStarted;
    const QPointer<TheirKeywordsModel> guard(this);
    // Named, not a temporary of the co_await expression: GCC 12 destroys those twice. Held as a
    // std::function: a lambda's own type has no linkage, which the coroutine's frame may not hold.
    std::function<std::optional<TheirKeywords::Result>()> work =
        [runtime = m_runtime, yours = m_yours, competitor = m_target.storeID,
         market = *chosen]() -> std::optional<TheirKeywords::Result> {
        try {
            return TheirKeywords::latest(runtime->core().db(), yours, competitor, market);
        } catch (const std::exception&) {
            // A run that cannot be read shows as none stored.
            return std::nullopt;
        }
    };
    const auto read = co_await onWorker(this, std::move(work));
    // An empty `read` is no answer at all and leaves the fields as they are. A worker that found
    // no stored run gives a filled `read` holding nullopt, which clears the result.
    if (!guard || !read || m_country != country) co_return;
    // The reads of a search's progress run side by side: one that took longer than a later one
    // holds an older state of the run and must not replace it.
    if (ticket < m_loadsLanded) co_return;
    // If loads 1 and 2 are under way and 2 lands first, this becomes 2, and load 1 is dropped on
    // arrival because 1 < 2.
    m_loadsLanded = ticket;
    assign(m_result, *read, Field::result);
    assign(m_loaded, true, Field::loaded);
}

void TheirKeywordsModel::start()
{
    // The running country doubles as the lock: it is set before `search()` begins, so a second
    // call returns here even after the user has switched country.
    if (m_runningCountry) return;
    const auto chosen = market();
    if (!chosen || !m_runtime) return;
    assign(m_runningCountry, std::optional<std::string>(m_country), Field::runningCountry);
    assign(m_ending, std::optional<std::string>(), Field::ending);
    assign(m_notice, std::optional<ActionOutcome>(), Field::notice);
    assign(m_progress, std::optional<TheirKeywords::Progress>(TheirKeywords::Progress{}),
           Field::progress);
    // Must be in place before `search()` is called, which takes its token from `m_stop` before its
    // first wait.
    m_stop = m_runtime->jobStop();
    static_cast<void>(search(m_country, *chosen));
}

void TheirKeywordsModel::stop()
{
    // This only asks: the running state stays until the worker returns and `search()` clears it.
    // While idle there is no stop source and nothing happens.
    if (m_stop) m_stop->request_stop();
}

// How a search ended, as the worker tells it: the ending with the day's searches, or the
// failure's sentence. Named, not in an anonymous namespace: it lives in a coroutine's frame.
struct TheirKeywordsSearchEnd {
    std::variant<std::pair<TheirKeywords::Ending, std::int64_t>, std::string> value;
};

QCoro::Task<> TheirKeywordsModel::search(std::string country, Market market)
{
    const QPointer<TheirKeywordsModel> guard(this);
    // Progress reaches the model through its thread's event loop; reports for a model gone are
    // dropped there.
    std::function<void(const TheirKeywords::Progress&)> report =
        [guard, country](const TheirKeywords::Progress& progress) {
            QMetaObject::invokeMethod(
                guard.data(),
                [guard, country, progress] {
                    if (!guard) return;
                    guard->assign(guard->m_progress, std::optional(progress), Field::progress);
                    // No reload while the phase is `reading`. In the other phases each report
                    // reads the stored run again, provided the sheet still shows the searched
                    // country.
                    if (progress.phase != TheirKeywords::Phase::reading &&
                        guard->m_country == country)
                        static_cast<void>(guard->load());
                },
                Qt::QueuedConnection);
        };
    std::function<TheirKeywordsSearchEnd()> work =
        [runtime = m_runtime, target = m_target, yours = m_yours, market,
         stop = m_stop->get_token(), report]() -> TheirKeywordsSearchEnd {
        Runtime& core = runtime->core();
        try {
            // Taken once, so that the count below asks for the same day as the run, even if
            // midnight passes during the search.
            const Day today = core.today();
            const auto ending = TheirKeywords::run(
                target, yours, market, core.db(), core.search(), today,
                [&core] { return core.sleeper().now(); }, report, stop);
            std::int64_t searched = 0;
            try {
                searched = static_cast<std::int64_t>(
                    core.db()
                        .theirKeywords(yours.id.value_or(0), target.storeID, market.country, today)
                        .size());
            } catch (const std::exception&) {
                // The day's count cannot be read: the sentence says none were
                // made.
            }
            return TheirKeywordsSearchEnd{std::pair{ending, searched}};
        } catch (const std::exception& failure) {
            // The failure becomes a value instead of leaving the worker as an exception, so the
            // code after the wait still clears the running state.
            return TheirKeywordsSearchEnd{
                Strings::TheirKeywords::notKept(Strings::Errors::plain(failure))};
        }
    };
    const auto ended = co_await onWorker(this, std::move(work));
    if (!guard) co_return;
    // Stays empty when the worker gave no answer; the fields are reset below all the same.
    std::optional<std::string> ending;
    if (ended) {
        if (const auto* sentence = std::get_if<std::string>(&ended->value)) {
            ending = *sentence;
        } else {
            const auto& [how, searched] =
                std::get<std::pair<TheirKeywords::Ending, std::int64_t>>(ended->value);
            ending = words(how, searched);
        }
    }
    m_stop.reset();
    assign(m_runningCountry, std::optional<std::string>(), Field::runningCountry);
    assign(m_progress, std::optional<TheirKeywords::Progress>(), Field::progress);
    assign(m_ending, std::move(ending), Field::ending);
    // The last progress read may have come before the run was finished, so its final state is read
    // here. For another country there is nothing to show now: choosing the searched one reads its
    // run.
    if (m_country == country) co_await load();
}

QCoro::Task<> TheirKeywordsModel::track(TheirKeywords::Row row, TrackPhrase trackPhrase)
{
    const auto chosen = market();
    if (!chosen) co_return;
    const std::string id = row.id();
    // A row already under way is not asked for twice, while different rows may be tracked side by
    // side.
    if (m_tracking.contains(id)) co_return;
    // The change is made on a copy, because `assign` compares it with the member; inserting into
    // the member itself would leave no difference to signal.
    auto tracking = m_tracking;
    tracking.insert(id);
    assign(m_tracking, std::move(tracking), Field::tracking);

    const QPointer<TheirKeywordsModel> guard(this);
    // The row's term serves both as the meaning and as the phrase.
    auto asked = trackPhrase(m_yours, row.term, chosen->country, chosen->language, row.term);
    const auto outcome = co_await std::move(asked);
    if (!guard) co_return;
    // The row keeps its mark until this read is back, so it is not offered again while the sheet
    // shows the state from before.
    co_await load();
    if (!guard) co_return;
    // Copied afresh: other rows may have come or gone during the waits, and the earlier copy would
    // undo their changes.
    tracking = m_tracking;
    tracking.erase(id);
    assign(m_tracking, std::move(tracking), Field::tracking);
    assign(m_notice, std::optional(outcome), Field::notice);
}

} // namespace tallisk
