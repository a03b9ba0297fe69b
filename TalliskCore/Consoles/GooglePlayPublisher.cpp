/*
 * Writes listing texts to Google Play through the edits of its publishing API. openListing() gets
 * a token, opens an edit and reads one language in it; plan() then drops the edit and keeps the
 * differences, prepare() goes on in the same edit, and apply() opens a new one for an earlier
 * plan. write() patches the changed texts and commits, and landed() settles commits whose outcome
 * is unknown. API requests pass through call(), which checks them against playRules() and turns
 * statuses into PlayError. An edit, once opened, must end in a commit or in discard().
 */
#include "Consoles/GooglePlayPublisher.h"

#include "Base/Sleeper.h"
#include "Consoles/Detail/ConsoleAddress.h"
#include "Consoles/PlayAuth.h"
#include "Consoles/PlayError.h"
#include "Records/JSONCoding.h"
#include "StoreAccess/PagePattern.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "StoreAccess/Transport/URLError.h"
#include "Strings/Connect.h"
#include "Strings/Listing.h"
#include "Strings/PlayConsole.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace tallisk {

namespace {

// A package name is dot-separated Java identifiers; a listing language a tag of letters, digits
// and "-"; an edit id Google's opaque token. None of them can be "." or "..", and none carries
// "/" or "%", so the path that passes is the path that goes out.
constexpr std::string_view kPlayApplication =
    "^/androidpublisher/v3/applications/[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z0-9_]+)*";
constexpr std::string_view kPlayEdit = "/edits/[A-Za-z0-9_-]+";
constexpr std::string_view kPlayListing = "/listings/[A-Za-z]{2,3}(-[A-Za-z0-9]+)*";

constexpr std::array<double, 2> kPlayRetryWaits{2.0, 5.0};
constexpr int kPlayListingRetries = 2;

struct PlayRule {
    std::string method;
    std::unique_ptr<PagePattern> pattern;
};

// The complete list of requests call() may send: open an edit, read or patch a listing, commit,
// delete. The patterns are compiled once, on first use. A new kind of request needs its rule here,
// or call() refuses it.
const std::vector<PlayRule>& playRules()
{
    static const auto rules = [] {
        const std::string application(kPlayApplication);
        const std::string edit = application + std::string(kPlayEdit);
        const auto rule = [](std::string method, const std::string& pattern) {
            // The closing "$" is needed: without it the DELETE rule for ".../edits/7" would also
            // accept ".../edits/7/listings/en".
            return PlayRule{std::move(method), std::make_unique<PagePattern>(pattern + "$")};
        };
        std::vector<PlayRule> made;
        made.push_back(rule("POST", application + "/edits"));
        made.push_back(rule("GET", edit + std::string(kPlayListing)));
        made.push_back(rule("PATCH", edit + std::string(kPlayListing)));
        made.push_back(rule("POST", edit + ":commit"));
        made.push_back(rule("DELETE", edit));
        return made;
    }();
    return rules;
}

bool playOffline(URLError::Case errorCase)
{
    return errorCase == URLError::Case::notConnectedToInternet ||
           errorCase == URLError::Case::dataNotAllowed ||
           errorCase == URLError::Case::internationalRoamingOff;
}

std::string playEditsPath(std::string_view packageName)
{
    return "/androidpublisher/v3/applications/" + std::string(packageName) + "/edits";
}

std::string playEditPath(std::string_view packageName, std::string_view edit)
{
    return playEditsPath(packageName) + "/" + std::string(edit);
}

std::string playListingPath(std::string_view packageName, std::string_view edit,
                            std::string_view language)
{
    return playEditPath(packageName, edit) + "/listings/" + std::string(language);
}

std::string playQuery(const GooglePlayPublisher::Query& query)
{
    std::string out;
    for (const auto& [name, value] : query) {
        if (!out.empty()) out += '&';
        out += percentEncoded(name) + "=" + percentEncoded(value);
    }
    return out;
}

} // namespace

std::string PlayPrepareReport::detail() const
{
    if (fields.empty()) return Strings::PlayConsole::nothingToChange(language);
    std::string labels;
    for (const ListingSlot slot : fields) {
        if (!labels.empty()) labels += ", ";
        labels += Strings::Listing::label(slot);
    }
    return Strings::PlayConsole::prepared(language, labels);
}

GooglePlayPublisher::GooglePlayPublisher(PlayServiceAccount account, HTTPTransport& transport,
                                         Sleeper& sleeper, Clock now, std::stop_token stop)
    : m_account(std::move(account)), m_transport(transport), m_sleeper(sleeper),
      m_now(std::move(now)), m_stop(std::move(stop))
{
    // An empty clock falls back to the sleeper's own. The sleeper is captured by reference, so it
    // must outlive this object. The member is tested because the parameter has been moved from.
    if (!m_now) m_now = [&sleeper] { return sleeper.now(); };
}

bool GooglePlayPublisher::allowed(std::string_view method, std::string_view path)
{
    if (!consoleAddress::plainPath(path)) return false;
    const auto& rules = playRules();
    return std::any_of(rules.begin(), rules.end(), [&](const PlayRule& rule) {
        return rule.method == method && rule.pattern->firstMatch(path).has_value();
    });
}

std::string GooglePlayPublisher::message(std::string_view body)
{
    // A body that is no JSON becomes a discarded value, which is no object, so it ends in the same
    // fallback text as an answer without a message.
    const auto answer = parseShallowJSON(body).value_or(nlohmann::json::value_t::discarded);
    if (answer.is_object()) {
        const auto error = answer.find("error");
        if (error != answer.end() && error->is_object()) {
            const auto text = error->find("message");
            if (text != error->end() && text->is_string()) return text->get<std::string>();
        }
    }
    return std::string(Strings::Connect::noDetail());
}

// Tells whether a failed commit may still have taken effect. A broken transfer or a 429 or 5xx
// answer leaves that open; a refusal such as 400 or 403 settles it, and so does being offline,
// which call() has already turned into a PlayError. A null pointer gives false.
bool GooglePlayPublisher::uncertain(const std::exception_ptr& error)
{
    try {
        if (error) std::rethrow_exception(error);
    } catch (const URLError&) {
        return true;
    } catch (const PlayError& playError) {
        return playError.errorCase() == PlayError::Case::server;
    } catch (...) {
        return false;
    }
    return false;
}

// Compares with the listing just read, not with the proposal's own `live` texts. A slot missing on
// either side counts as empty: missing on both is no change, while a live text without a proposed
// one becomes a change to empty.
std::vector<ListingChange> GooglePlayPublisher::changes(const Listing& listing,
                                                        const ConsoleProposal& proposal)
{
    std::vector<ListingChange> found;
    for (const ListingSlot slot : fields) {
        const auto liveText = listing.find(std::string(rawValue(slot)));
        const std::string live = liveText == listing.end() ? std::string() : liveText->second;
        const auto proposedText = proposal.text.find(slot);
        const std::string proposed =
            proposedText == proposal.text.end() ? std::string() : proposedText->second;
        if (live != proposed) found.push_back(ListingChange{slot, live, proposed});
    }
    return found;
}

std::string GooglePlayPublisher::call(std::string_view method, std::string_view path,
                                      const std::string& token, const Query& query,
                                      std::optional<std::string> body, int retries) const
{
    if (!allowed(method, path))
        throw PlayError::refusedByTallisk(std::string(method) + " " + std::string(path));
    std::string url = std::string(host) + std::string(path);
    if (!query.empty()) {
        url += '?';
        url += playQuery(query);
    }
    if (!consoleAddress::parse(url)) throw PlayError::refusedByTallisk(std::string(path));

    HTTPHeaders headers{{"Authorization", "Bearer " + token}, {"Accept", "application/json"}};
    if (body) headers.emplace("Content-Type", "application/json");
    HTTPRequest request(url, std::string(method), headers, std::move(body));
    // A redirect then comes back as a 3xx status and ends in the last throw below, so the bearer
    // token is not passed on to another address.
    request.followRedirects = false;
    request.pathAsIs = true;

    const int allowedRetries = std::max(retries, 0);
    // With two retries a lasting 503 gives: attempt 0, wait 2 s, attempt 1, wait 5 s, attempt 2,
    // then server(503). Only 429 and 5xx answers are repeated; transport errors leave at once.
    for (int attempt = 0;; ++attempt) {
        HTTPResponse response;
        try {
            response = m_transport.send(request, m_stop);
        } catch (const URLError& error) {
            if (playOffline(error.errorCase())) throw PlayError::offline();
            throw;
        }
        const int status = response.status;
        if (status >= 200 && status <= 299) return std::move(response.body);
        if (status == 400 || status == 409 || status == 412)
            throw PlayError::rejected(message(response.body));
        if (status == 401) throw PlayError::badCredentials();
        if (status == 403) throw PlayError::forbidden(message(response.body));
        // read() recognises a missing listing by this "404" at the start of the detail, so the two
        // must change together.
        if (status == 404) throw PlayError::unreadable("404 " + message(response.body));
        if (status == 429 || (status >= 500 && status <= 599)) {
            if (attempt >= allowedRetries) throw PlayError::server(status);
            const auto wait = kPlayRetryWaits[std::min<std::size_t>(attempt, 1)];
            m_sleeper.sleep(std::chrono::duration<double>(wait), m_stop);
            continue;
        }
        throw PlayError::unreadable(std::to_string(status) + " " + message(response.body));
    }
}

// Exchanges a signed assertion for a bearer token. It goes straight to the transport, because the
// token request is not among the API paths call() accepts. The token is not kept here:
// openListing() and apply() each ask for a new one.
std::string GooglePlayPublisher::accessToken() const
{
    const std::string assertion = PlayAuth::assertion(m_account, m_now(), PlayAuth::scope);
    HTTPResponse response;
    try {
        response = m_transport.send(PlayAuth::tokenRequest(assertion), m_stop);
    } catch (const URLError& error) {
        if (playOffline(error.errorCase())) throw PlayError::offline();
        throw;
    }
    if (response.status == 200) {
        const auto answer =
            parseShallowJSON(response.body).value_or(nlohmann::json::value_t::discarded);
        if (answer.is_object()) {
            const auto token = answer.find("access_token");
            if (token != answer.end() && token->is_string()) return token->get<std::string>();
        }
        throw PlayError::unreadable(std::string(Strings::PlayConsole::noToken()));
    }
    if (response.status == 400 || response.status == 401) throw PlayError::badCredentials();
    throw PlayError::server(response.status);
}

// Whoever gets an id from here must end the edit, by the commit in write() or by discard().
std::string GooglePlayPublisher::openEdit(std::string_view packageName,
                                          const std::string& token) const
{
    const auto answer =
        parseShallowJSON(call("POST", playEditsPath(packageName), token, {}, std::string("{}")))
            .value_or(nlohmann::json::value_t::discarded);
    if (answer.is_object()) {
        const auto id = answer.find("id");
        if (id != answer.end() && id->is_string()) return id->get<std::string>();
    }
    throw PlayError::unreadable(std::string(Strings::PlayConsole::noEditID()));
}

GooglePlayPublisher::Listing GooglePlayPublisher::read(std::string_view language,
                                                       std::string_view packageName,
                                                       std::string_view edit,
                                                       const std::string& token) const
{
    std::string body;
    try {
        body = call("GET", playListingPath(packageName, edit, language), token, {}, std::nullopt,
                    kPlayListingRetries);
    } catch (const PlayError& error) {
        if (error.errorCase() == PlayError::Case::unreadable && error.detail().starts_with("404"))
            throw PlayError::languageMissing(std::string(language));
        throw;
    }
    const auto answer = parseShallowJSON(body).value_or(nlohmann::json::value_t::discarded);
    if (answer.is_discarded())
        throw PlayError::unreadable(std::string(Strings::PlayConsole::noListing()));
    Listing listing;
    // Valid JSON that is no object gives an empty listing, and fields that are not strings are
    // skipped.
    if (!answer.is_object()) return listing;
    for (const auto& [name, value] : answer.items()) {
        if (value.is_string()) listing.emplace(name, value.get<std::string>());
    }
    return listing;
}

// Swallows every failure, so that a handler can clean up and then rethrow the error that matters.
void GooglePlayPublisher::discard(std::string_view packageName, std::string_view edit,
                                  const std::string& token, int retries) const
{
    try {
        call("DELETE", playEditPath(packageName, edit), token, {}, std::nullopt, retries);
    } catch (...) {
        // An edit that cannot be deleted is left as it is: Google drops unused edits by itself.
    }
}

// Takes over the open edit, which is either committed or handed to discard() by the time this
// ends. Only the changed slots go into the PATCH, so Play keeps the other fields as they are.
void GooglePlayPublisher::write(const std::vector<ListingChange>& changes,
                                std::string_view language, std::string_view packageName,
                                std::string_view edit, const std::string& token) const
{
    std::string body;
    try {
        // Building the JSON has its own guard, since an exception here would otherwise leave the
        // edit open.
        nlohmann::json patch = nlohmann::json::object();
        for (const auto& change : changes)
            patch[std::string(rawValue(change.slot))] = change.after;
        body = compactJSON(patch);
    } catch (...) {
        discard(packageName, edit, token);
        throw;
    }
    try {
        call("PATCH", playListingPath(packageName, edit, language), token, {}, body,
             kPlayListingRetries);
    } catch (...) {
        discard(packageName, edit, token);
        throw;
    }
    try {
        // Commits without sending the changes to review, and has Google answer with an error if
        // other changes are already in review.
        call("POST", playEditPath(packageName, edit) + ":commit", token,
             {{"changesNotSentForReview", "true"},
              {"changesInReviewBehavior", "ERROR_IF_IN_REVIEW"}});
    } catch (...) {
        const auto failure = std::current_exception();
        // When the answer was lost but the texts are live, the commit counts as done and there is
        // no edit left to delete. Otherwise the commit's own error is rethrown; the handlers
        // inside landed() and discard() do not replace it.
        if (uncertain(failure) && landed(changes, language, packageName, token)) return;
        discard(packageName, edit, token);
        throw;
    }
}

// Looks in a new edit, which starts from what is live, because the old one may or may not have
// been committed. Failing to open or read it counts as not landed, and write() then reports the
// commit's error.
bool GooglePlayPublisher::landed(const std::vector<ListingChange>& changes,
                                 std::string_view language, std::string_view packageName,
                                 const std::string& token) const
{
    std::string edit;
    try {
        edit = openEdit(packageName, token);
    } catch (...) {
        return false;
    }
    std::optional<Listing> listing;
    try {
        listing = read(language, packageName, edit, token);
    } catch (...) {
        // The error is dropped rather than thrown, so that the edit opened for this check is still
        // discarded below.
        listing.reset();
    }
    discard(packageName, edit, token);
    if (!listing) return false;
    return std::all_of(changes.begin(), changes.end(), [&](const ListingChange& change) {
        const auto found = listing->find(std::string(rawValue(change.slot)));
        return found != listing->end() && found->second == change.after;
    });
}

// Common start of plan() and prepare(). On success the edit is still open and passes to the caller
// together with its token; after a failed read it is discarded here.
GooglePlayPublisher::OpenListing
GooglePlayPublisher::openListing(const ConsoleProposal& proposal,
                                 std::string_view packageName) const
{
    // Both refusals come before the first request, so no edit is opened for them.
    if (!proposal.isPreparable) throw PlayError::notPreparable();
    if (proposal.store != Store::googlePlay)
        throw PlayError::refusedByTallisk(std::string(Strings::PlayConsole::anAppStoreListing()));
    const std::string token = accessToken();
    const std::string edit = openEdit(packageName, token);
    Listing listing;
    try {
        listing = read(proposal.locale, packageName, edit, token);
    } catch (...) {
        discard(packageName, edit, token);
        throw;
    }
    return OpenListing{token, edit, std::move(listing)};
}

GooglePlayPublisher::PlayPreparePlan GooglePlayPublisher::plan(const ConsoleProposal& proposal,
                                                               std::string_view packageName) const
{
    const auto open = openListing(proposal, packageName);
    discard(packageName, open.edit, open.token);
    return PlayPreparePlan{proposal.locale, changes(open.listing, proposal),
                           std::string(packageName)};
}

// Writes the texts of the plan without reading the listing again, in an edit of its own. An empty
// plan returns before a token is asked for.
PlayPrepareReport GooglePlayPublisher::apply(const PlayPreparePlan& plan) const
{
    PlayPrepareReport report{plan.language, {}};
    if (plan.changes.empty()) return report;
    const std::string token = accessToken();
    const std::string edit = openEdit(plan.packageName, token);
    write(plan.changes, plan.language, plan.packageName, edit, token);
    for (const auto& change : plan.changes)
        report.fields.push_back(change.slot);
    return report;
}

// Compares and writes within one edit, unlike plan() followed by apply(). The report names its
// fields only after write() has returned, so a failure gives an exception and no partial report.
PlayPrepareReport GooglePlayPublisher::prepare(const ConsoleProposal& proposal,
                                               std::string_view packageName) const
{
    const auto open = openListing(proposal, packageName);
    const auto found = changes(open.listing, proposal);
    PlayPrepareReport report{proposal.locale, {}};
    if (found.empty()) {
        // Nothing was written, so the edit is dropped instead of committed; the deletion may be
        // retried twice here.
        discard(packageName, open.edit, open.token, kPlayListingRetries);
        return report;
    }
    write(found, proposal.locale, packageName, open.edit, open.token);
    for (const auto& change : found)
        report.fields.push_back(change.slot);
    return report;
}

} // namespace tallisk
