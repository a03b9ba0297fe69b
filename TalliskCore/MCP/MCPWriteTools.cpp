// The tools that add to what is measured, within the server's write budget, and those that read
// competitors and the store's suggestions.

#include "Competitors/CompetitorFollow.h"
#include "Countries/OnboardingCountries.h"
#include "FirstRun/AppReference.h"
#include "MCP/KeywordForm.h"
#include "MCP/MCPServer.h"
#include "Niches/Ideas.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

namespace {

// Limits handed to `words`: this one for a seed, a phrase or a concept, the longer one for an app,
// whose text may be a whole store link.
constexpr std::size_t kWordsLimit = 100;
constexpr std::size_t kAppLimit = 300;
// Stands in for a country in `ideas` and `follow`; `track` has no default and refuses the call
// instead.
constexpr std::string_view kDefaultCountry = "us";
constexpr std::string_view kFirstRank = "with the next daily measurement";
// Thrown when the server has no store access or lacks the operation needed: the search for
// `ideas`, `add` for `follow`.
constexpr std::string_view kNoStores =
    "The stores can't be reached from here right now. Open Ranquill once, then try again.";

// The pointer leads into `arguments` and is good only while that object lives unchanged. A key
// that is present with a JSON null gives a pointer to that null, not a null pointer.
const nlohmann::json* member(const nlohmann::json& arguments, std::string_view key)
{
    const auto found = arguments.find(key);
    return found == arguments.end() ? nullptr : &*found;
}

// A store that is missing, is no string or has an unknown name gives the App Store, without an
// error. A caller that must know whether a store was named has to look at the argument itself, as
// `follow` does.
Store chosenStore(const nlohmann::json& arguments)
{
    const auto* store = member(arguments, "store");
    const auto parsed = store && store->is_string()
                            ? storeFromRaw(store->get_ref<const std::string&>())
                            : std::nullopt;
    return parsed.value_or(Store::appStore);
}

// The store search as the tools ask it: every request waits for its turn first, so that an
// assistant calling in a loop cannot hammer the stores.
class PacedSearch final : public SearchService {
public:
    // Both arguments are kept as references and must outlive this object. `ideas` makes one for a
    // single call, from parts the server's store access holds.
    PacedSearch(SearchService& search, const std::function<void()>& pace)
        : m_search(search), m_pace(pace)
    {
    }

    SearchResult search(std::string_view term, const Market& market,
                        const FetchScope& scope) override
    {
        // Each override takes its turn by itself; one added later without this line would go to
        // the store unpaced.
        wait();
        return m_search.search(term, market, scope);
    }
    std::optional<std::vector<std::optional<std::string>>>
    webTop(std::string_view term, std::string_view country, const FetchScope& scope) override
    {
        wait();
        return m_search.webTop(term, country, scope);
    }
    // The whole list of ids takes a single turn, as it is passed on as one call.
    std::map<std::string, LookupReading> lookupApps(const std::vector<std::string>& ids,
                                                    std::string_view country,
                                                    const FetchScope& scope) override
    {
        wait();
        return m_search.lookupApps(ids, country, scope);
    }
    std::optional<std::vector<std::string>>
    suggestions(std::string_view prefix, const Market& market, const FetchScope& scope) override
    {
        wait();
        return m_search.suggestions(prefix, market, scope);
    }

private:
    void wait() const
    {
        // Calling an empty `std::function` throws, so without a pace function the request goes
        // straight on.
        if (m_pace) m_pace();
    }

    SearchService& m_search;
    // Refers to the caller's function and copies nothing; a temporary given to the constructor
    // would leave this dangling.
    const std::function<void()>& m_pace;
};

} // namespace

// Lists the competitors in the order the finder ranks them, and marks as followed those whose
// store id is in the measured set. It uses neither the store access nor the write budget.
MCPServer::JSON MCPServer::competitors(const TrackedApp& app, Day day) const
{
    const auto measured = MeasuredCompetitors::measured(*m_db, app, day);
    JSON list = JSON::array();
    for (const auto& found : measured.finder.ranked(app.store))
        list.push_back(JSON{{"ahead_on", found.ahead},
                            {"best",
                             {{"country", found.best.country},
                              {"keyword", found.best.keyword},
                              {"rank", found.best.rank}}},
                            {"countries", found.countries},
                            {"followed", measured.followed.contains(found.app.storeID)},
                            {"keywords", found.keywords},
                            {"name", found.app.name},
                            {"searches", found.searches},
                            {"store_id", found.app.storeID},
                            {"subtitle", orNull(found.app.subtitle)}});
    return JSON{{"app", app.name},
                {"competitors", list},
                {"keywords_read", measured.finder.searchedKeywords(app.store)},
                {"store", rawValue(app.store)}};
}

// A language given in the call decides alone, and nothing else is tried if it leads to no market.
// Without one, the market of a phrase already stored for that store and country is reused, so new
// words are searched the same way as the existing ones.
Market MCPServer::market(Store store, std::string_view country,
                         const std::optional<std::string>& language) const
{
    std::optional<Market> chosen;
    if (language) {
        chosen = Market::on(store, country, *language);
    } else {
        // The first match settles it: where one country has phrases in two languages, the order in
        // which the database lists them decides.
        for (const auto& phrase : m_db->phrases())
            if (phrase.market.store == store && phrase.market.country == country) {
                chosen = phrase.market;
                break;
            }
        // A country no phrase uses yet searches in its own language, as first-run setup does.
        if (!chosen) chosen = OnboardingCountries::market(country, store);
    }
    // An Apple market is of no use without its storefront id, so one that lacks it is refused like
    // one not found. A Google Play market passes without.
    if (!chosen || (isApple(store) && !chosen->storefrontID))
        throw ToolError("No App Store storefront is known for « " + std::string(country) + " ».");
    return *chosen;
}

MCPServer::JSON MCPServer::ideas(const JSON& arguments) const
{
    const auto seed = words(arguments, "seed", kWordsLimit);
    if (!seed) throw ToolError("seed is required");
    const Store store = chosenStore(arguments);
    // With no country read from the call this becomes "us". The answer's "country" shows the code
    // that was used, so the assistant can see the fallback.
    const auto code =
        country(member(arguments, "country"), store).value_or(std::string(kDefaultCountry));
    if (!m_store || !m_store->search) throw ToolError(std::string(kNoStores));
    const auto where = market(store, code, std::nullopt);

    // The first of the user's own apps in this store stands for the user: the set below holds its
    // keywords alone.
    std::optional<std::int64_t> ownID;
    for (const auto& app : m_db->apps())
        if (app.isMine && app.store == store) {
            ownID = app.id;
            break;
        }
    std::set<std::string> tracked;
    // Without this test a missing id would match rows whose app has no id either, since two empty
    // optionals compare equal. With no app of the user's in the store the set stays empty and
    // ideas are still looked for.
    if (ownID)
        for (const auto& row : m_db->trackings())
            if (row.app.id == ownID && row.phrase.market.store == where.store &&
                row.phrase.market.country == where.country)
                tracked.insert(row.phrase.text);

    // The assistant waits for the answer: the store is asked as a user's action, impatiently.
    PacedSearch search(*m_store->search, m_store->pace);
    const auto found = Ideas::find(*seed, where, search, tracked, FetchScope::userAction());
    // Has to come before the loop, which dereferences the ideas. A store that answered with no
    // ideas is another case and gives an empty list.
    if (found.isUnavailable())
        throw ToolError("The store did not answer. Try again in a few minutes.");
    JSON list = JSON::array();
    for (const auto& idea : *found.ideas)
        list.push_back(JSON{{"text", idea.text}, {"tracked", idea.tracked}});
    return JSON{{"country", code}, {"ideas", list}, {"seed", *seed}, {"store", rawValue(store)}};
}

// Whatever can refuse the call is checked before the budget is touched, so a wrong argument, a
// competitor or a keyword already tracked costs nothing.
MCPServer::JSON MCPServer::track(const TrackedApp& app, const JSON& arguments, Day day) const
{
    if (!app.isMine)
        throw ToolError("« " + app.name +
                        " » is a competitor: keywords are tracked for your apps, and a followed "
                        "competitor is measured on them.");
    // Built once because three checks below throw it; each `throw` sends off a copy.
    const ToolError required("phrase and a two-letter country are required");
    if (!app.id) throw required;
    const auto phrase = words(arguments, "phrase", kWordsLimit);
    if (!phrase) throw required;
    const auto code = country(member(arguments, "country"), app.store);
    if (!code) throw required;
    // Without a concept the keyword is filed under its own text.
    const auto label = words(arguments, "concept", kWordsLimit).value_or(*phrase);
    const auto where = market(app.store, *code, language(member(arguments, "language")));

    JSON answer{
        {"app", app.name}, {"country", *code}, {"phrase", *phrase}, {"store", rawValue(app.store)}};
    // Compared by form, as in `keywordHistory`, so a spelling that tool would find as tracked is
    // not added a second time. A repeat is answered as a success, with "already_tracked" set.
    const auto wanted = keywordForm(*phrase);
    for (const auto& row : m_db->trackings())
        if (row.app.id == app.id && row.phrase.market.store == where.store &&
            row.phrase.market.country == where.country && keywordForm(row.phrase.text) == wanted) {
            answer["already_tracked"] = true;
            return answer;
        }

    // Taken before the write and not after it: with one unit left and two calls at once, the
    // second is stopped before it adds a row.
    m_writes->take();
    // The three rows go in together, and the unit counts only once they are in: a failed call
    // leaves no concept or phrase behind and costs nothing.
    try {
        m_db->write([&](Connection& c) {
            const auto concept_ = TalliskDatabase::addConcept(c, label);
            // The phrase is tied to its concept by this id. Throwing inside the function ends the
            // write before the empty id is dereferenced.
            if (!concept_.id) throw ToolError("the concept could not be saved");
            const auto saved = TalliskDatabase::addPhrase(c, *concept_.id, where, *phrase);
            if (!saved.id) throw ToolError("the keyword could not be saved");
            TalliskDatabase::track(c, *app.id, *saved.id, day);
        });
    } catch (...) {
        // The handler catches exceptions of any type and rethrows the same one, so the unit comes
        // back whatever stopped the write, and the caller still sees the cause.
        m_writes->giveBack();
        throw;
    }
    answer["first_rank"] = kFirstRank;
    answer["since"] = day.string();
    answer["tracked"] = *phrase;
    return answer;
}

// Turns the text into a store reference, rules out the user's own apps and those already followed,
// then finds the app's record and shares the user's searches with it. The store is asked only for
// an app the database does not hold.
MCPServer::JSON MCPServer::follow(const JSON& arguments, Day day) const
{
    const ToolError unreadable(
        "app: an App Store link or id, or a Google Play link or package name");
    const auto text = words(arguments, "app", kAppLimit);
    if (!text) throw unreadable;
    const auto reference = AppReference::parsing(*text);
    if (!reference) throw unreadable;

    std::optional<Store> given;
    // `chosenStore` gives the App Store for a missing argument too, so the argument is looked up
    // as well. `given` is thus set only when the call itself names an Apple store.
    if (const auto store = chosenStore(arguments); member(arguments, "store") && isApple(store))
        given = store;
    // The kind of reference outweighs the argument: a Google Play reference sent with an App Store
    // argument is still looked up on Google Play.
    const Store lookup = reference->kind == AppReference::Kind::googlePlay
                             ? Store::googlePlay
                             : given.value_or(Store::appStore);
    const auto code =
        country(member(arguments, "country"), lookup).value_or(std::string(kDefaultCountry));

    const auto apps = m_db->apps();
    // The user's own apps are matched by store id alone; the search for a known app below compares
    // the store as well.
    for (const auto& app : apps)
        if (app.isMine && app.storeID == reference->id)
            throw ToolError("« " + app.name + " » is your app, not a competitor.");
    std::optional<TrackedApp> known;
    for (const auto& app : apps)
        if (app.store == lookup && app.storeID == reference->id) {
            known = app;
            break;
        }
    // Being in the database is not the same as being followed: a known app that is not followed
    // goes on to the steps below. One that is followed is answered here, before a unit is taken.
    if (known && CompetitorFollow::followed(lookup, *m_db).contains(known->storeID))
        return JSON{{"already_followed", true},
                    {"followed", known->name},
                    {"store", rawValue(known->store)},
                    {"store_id", known->storeID}};

    m_writes->take();
    TrackedApp app;
    // A known app needs no store request, so following it works even where the server has no store
    // access.
    if (known) {
        app = *known;
    } else {
        if (!m_store || !m_store->add) throw ToolError(std::string(kNoStores));
        // This request does not pass through PacedSearch, so it waits for its turn here.
        if (m_store->pace) m_store->pace();
        // Passes `given` and not `lookup`, so `add` is told of a store only when the call named an
        // Apple one; otherwise it has the reference to go by.
        app = m_store->add(*reference, given, code);
    }
    const auto searches = CompetitorFollow::share(app, day, *m_db);
    return JSON{{"first_rank", kFirstRank},
                {"followed", app.name},
                {"searches", searches},
                {"store", rawValue(app.store)},
                {"store_id", app.storeID}};
}

} // namespace tallisk
