/*
 * Every request passes through send(), which checks the address, signs a token and turns statuses
 * and URL errors into ReviewsFailures. reviews() follows the pages by handing each next address
 * back to send(), while page() matches the reviews of one answer with the responses included
 * beside them. The JSON helpers return null for a member that is missing or of the wrong type,
 * which lets lookups be chained on unchecked input. Their pointers lead into the parsed document,
 * so it must stay alive until the values have been copied out.
 */
#include "Consoles/AppStoreReviewsClient.h"

#include "Base/Sleeper.h"
#include "Consoles/ASCAuth.h"
#include "Consoles/AppStoreConnectClient.h"
#include "Consoles/Detail/ConsoleAddress.h"
#include "Records/InternetDate.h"
#include "Records/JSONCoding.h"
#include "Records/ReviewsFailure.h"
#include "Records/Territory.h"
#include "StoreAccess/PagePattern.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/URLError.h"
#include "Text/ASCIIText.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <sstream>

namespace tallisk {

namespace {

// Seconds to wait before each retry, indexed by the number of retries made. The size is also the
// limit: two entries allow a GET three attempts in all.
constexpr std::array<double, 2> kStoreReviewWaits{2.0, 5.0};
constexpr std::string_view kResponsesPath = "/v1/customerReviewResponses";

// The pointer is borrowed from object. Anything that is no object, a discarded parse result
// included, yields null.
const nlohmann::json* storeMember(const nlohmann::json& object, std::string_view name)
{
    if (!object.is_object()) return nullptr;
    const auto found = object.find(std::string(name));
    return found == object.end() ? nullptr : &*found;
}

const std::string* storeText(const nlohmann::json& object, std::string_view name)
{
    const auto* value = storeMember(object, name);
    return value && value->is_string() ? value->get_ptr<const std::string*>() : nullptr;
}

// An ISO 8601 internet date-time with a zone, with or without fractional seconds.
std::optional<std::chrono::system_clock::time_point> storeInstant(const std::string* text)
{
    return text ? instantFromInternetDate(*text) : std::nullopt;
}

// A territory that Territory::country cannot map is kept in lower case instead of being dropped,
// so an unmapped "XYZ" would become "xyz".
std::optional<std::string> storeCountry(const std::string* territory)
{
    if (!territory) return std::nullopt;
    if (auto country = Territory::country(*territory)) return country;
    return lowercasedASCII(*territory);
}

// Parsed once, on first use. The result is dereferenced unchecked, so base must remain an address
// that the parser accepts.
const consoleAddress::Parts& storeBase()
{
    static const consoleAddress::Parts parts =
        *consoleAddress::parse(std::string(AppStoreReviewsClient::base) + "/");
    return parts;
}

// An id, a rating from 1 to 5 and a readable date are required; without them there is no review
// and page() skips the element. A missing title, body or nickname only becomes an empty text.
std::optional<StoreReview> storeReview(const nlohmann::json& element)
{
    const auto* id = storeText(element, "id");
    const auto* attributes = storeMember(element, "attributes");
    if (!id || !attributes || !attributes->is_object()) return std::nullopt;
    const auto* rating = storeMember(*attributes, "rating");
    // The range is checked in 64 bits before the rating is narrowed to int: 4294967301 could
    // otherwise wrap to 5. A rating written as 4.0 is no JSON integer and is refused.
    if (!rating || !rating->is_number_integer() || rating->get<std::int64_t>() < 1 ||
        rating->get<std::int64_t>() > 5)
        return std::nullopt;
    const auto date = storeInstant(storeText(*attributes, "createdDate"));
    if (!date) return std::nullopt;
    const auto text = [&](std::string_view name) {
        const auto* value = storeText(*attributes, name);
        return value ? *value : std::string();
    };
    StoreReview review;
    review.id = *id;
    review.rating = rating->get<int>();
    review.title = text("title");
    review.body = text("body");
    review.author = text("reviewerNickname");
    review.date = *date;
    review.country = storeCountry(storeText(*attributes, "territory"));
    return review;
}

} // namespace

AppStoreReviewsClient::AppStoreReviewsClient(ASCCredentials credentials, HTTPTransport& transport,
                                             Sleeper& sleeper, Clock now, std::stop_token stop)
    : m_credentials(std::move(credentials)), m_transport(transport), m_sleeper(sleeper),
      m_now(std::move(now)), m_stop(std::move(stop))
{
    // Tests the member because the parameter has already been moved from. The lambda refers to the
    // caller's sleeper and not to this object, so it stays valid in a copy of the client.
    if (!m_now) m_now = [&sleeper] { return sleeper.now(); };
}

// Methods are compared exactly, and one not listed is refused. Both patterns are anchored at each
// end, so the path must come without its query: "/v1/apps/123/customerReviews" passes for GET,
// while "/v1/apps/12a/customerReviews" does not.
bool AppStoreReviewsClient::allowed(std::string_view method, std::string_view path)
{
    static const PagePattern readRule("^/v1/apps/[0-9]+/customerReviews$");
    static const PagePattern deleteRule("^/v1/customerReviewResponses/[A-Za-z0-9-]+$");
    if (!consoleAddress::plainPath(path)) return false;
    if (method == "GET") return readRule.firstMatch(path).has_value();
    if (method == "POST") return path == kResponsesPath;
    if (method == "DELETE") return deleteRule.firstMatch(path).has_value();
    return false;
}

std::string AppStoreReviewsClient::replyBody(std::string_view text, std::string_view reviewID)
{
    try {
        // The doubled braces matter: nlohmann reads a list of pairs that start with a text as an
        // object, but a single {"review", value} without the outer braces would become an array of
        // two items.
        const nlohmann::json body = {
            {"data",
             {{"attributes", {{"responseBody", std::string(text)}}},
              {"relationships",
               {{"review",
                 {{"data", {{"id", std::string(reviewID)}, {"type", "customerReviews"}}}}}}},
              {"type", "customerReviewResponses"}}}};
        return compactJSON(body);
    } catch (const nlohmann::json::exception&) {
        return {}; // text that is no UTF-8 cannot be written; the console says what it makes of it
    }
}

std::string AppStoreReviewsClient::send(std::string_view method, std::string_view url,
                                        std::optional<std::string> body) const
{
    // Checked before a token exists, so no credentials go to another host or path. This matters
    // for the next-page addresses, which come out of the server's answers.
    const auto address = consoleAddress::parse(url);
    if (!address || address->scheme != "https" || address->host != storeBase().host ||
        !allowed(method, address->path))
        throw ReviewsFailure::unreadable();
    std::string token;
    try {
        token = ASCAuth::token(m_credentials, m_now());
    } catch (const TalliskError&) {
        throw ReviewsFailure::badCredentials();
    }
    HTTPHeaders headers{{"Authorization", "Bearer " + token}, {"Accept", "application/json"}};
    // Must come before the request is built, since body is moved into it there.
    if (body) headers.emplace("Content-Type", "application/json");
    HTTPRequest request(address->full, std::string(method), headers, std::move(body));
    // A redirect would lead to an address that was never checked against the allow-list. Left
    // unfollowed, a 3xx status ends below as a server failure.
    request.followRedirects = false;
    request.pathAsIs = true;

    // Each round sends the same request with the same token. Only the retry branch at the end
    // continues the loop; every other path returns or throws.
    for (std::size_t retries = 0;; ++retries) {
        HTTPResponse response;
        try {
            response = m_transport.send(request, m_stop);
        } catch (const URLError& error) {
            const auto errorCase = error.errorCase();
            if (errorCase == URLError::Case::notConnectedToInternet ||
                errorCase == URLError::Case::dataNotAllowed ||
                errorCase == URLError::Case::internationalRoamingOff)
                throw ReviewsFailure::offline();
            if (errorCase == URLError::Case::secureConnectionFailed ||
                errorCase == URLError::Case::serverCertificateUntrusted)
                throw ReviewsFailure::insecure();
            // A reply that went out whole and whose answer came broken may well be posted: it
            // is not sent again, and reads as an answer that couldn't be read.
            if (error.isUnanswered() && (method == "POST" || method == "PATCH"))
                throw ReviewsFailure::unreadable();
            // Zero stands for no HTTP status at all. Transport errors are not retried, not even
            // for GET.
            throw ReviewsFailure::server(0);
        }
        const int status = response.status;
        if (status >= 200 && status <= 299) return std::move(response.body);
        if (status == 400 || status == 409 || status == 422)
            throw ReviewsFailure::refused(AppStoreConnectClient::detail(response.body));
        if (status == 401) throw ReviewsFailure::badCredentials();
        if (status == 403) throw ReviewsFailure::notAllowed();
        // The meaning depends on the method: a deletion has nothing left to do, a read is reported
        // just like a 403, and a post carries the reason given in the answer.
        if (status == 404) {
            if (method == "DELETE") return {};
            if (method == "GET") throw ReviewsFailure::notAllowed();
            throw ReviewsFailure::refused(AppStoreConnectClient::detail(response.body));
        }
        // With a lasting 503, a GET waits 2 seconds at retries 0 and 5 seconds at retries 1, then
        // fails with server(503) at retries 2. POST and DELETE fail at once, so a request that
        // changes something is never repeated here.
        if (method == "GET" && (status == 429 || (status >= 500 && status <= 599)) &&
            retries < kStoreReviewWaits.size()) {
            m_sleeper.sleep(std::chrono::duration<double>(kStoreReviewWaits[retries]), m_stop);
            continue;
        }
        throw ReviewsFailure::server(status);
    }
}

std::vector<StoreReview> AppStoreReviewsClient::reviews(std::string_view appleID,
                                                        const std::set<std::string>& known) const
{
    const std::string first = std::string(base) + "/v1/apps/" + std::string(appleID) +
                              "/customerReviews?include=response&limit=200&sort=-createdDate";
    std::optional<std::string> address;
    if (const auto parts = consoleAddress::parse(first)) address = parts->full;

    std::vector<StoreReview> gathered;
    // Keeps a review from being listed twice. A review that arrives between two requests pushes
    // the last one of a page onto the next page, where it is read again.
    std::set<std::string> taken;
    std::set<std::string> requested;
    while (address) {
        // Reaching the page limit is no failure: the loop ends and what was gathered is returned.
        // The test comes before the insert, so exactly pagesAtMost addresses are fetched.
        if (requested.size() == static_cast<std::size_t>(pagesAtMost)) break;
        if (!requested.insert(*address).second) throw ReviewsFailure::unreadable();
        Page read = page(send("GET", *address));
        bool reachedKnown = false;
        for (auto& review : read.reviews) {
            // The id is compared before the review is moved away. A known review is still
            // returned, and the rest of its page is still read, so callers must expect ids they
            // already have.
            if (known.contains(review.id)) reachedKnown = true;
            if (taken.insert(review.id).second) gathered.push_back(std::move(review));
        }
        if (reachedKnown) break;
        address = std::move(read.next);
    }
    return gathered;
}

ReviewReply AppStoreReviewsClient::reply(std::string_view text, std::string_view reviewID) const
{
    const std::string answer =
        send("POST", std::string(base) + std::string(kResponsesPath), replyBody(text, reviewID));
    // An answer that cannot be parsed becomes a discarded value, in which storeMember finds
    // nothing.
    const auto parsed = parseShallowJSON(answer).value_or(nlohmann::json::value_t::discarded);
    const auto* data = storeMember(parsed, "data");
    if (data && data->is_object()) {
        if (auto read = reply(*data)) return *read;
    }
    // send() has returned, so the response was accepted even if its answer can't be read. The
    // reply is therefore rebuilt from the given text and the client's clock and marked as pending,
    // but it has no id to pass to deleteReply().
    return ReviewReply{std::nullopt, std::string(text), m_now(), true};
}

void AppStoreReviewsClient::deleteReply(std::string_view responseID) const
{
    // An empty id, or one with characters other than ASCII letters, digits and hyphens, does not
    // match the delete rule, so send() throws before anything goes out.
    send("DELETE", std::string(base) + std::string(kResponsesPath) + "/" + std::string(responseID));
}

AppStoreReviewsClient::Page AppStoreReviewsClient::page(std::string_view body)
{
    const auto answer = parseShallowJSON(body).value_or(nlohmann::json::value_t::discarded);
    const auto* data = storeMember(answer, "data");
    if (!data || !data->is_array()) throw ReviewsFailure::unreadable();
    // A data entry that is no object fails the whole page, while an object that makes no valid
    // review is merely skipped further down.
    for (const auto& element : *data) {
        if (!element.is_object()) throw ReviewsFailure::unreadable();
    }

    // These pointers lead into answer and hold only while it lives; reply() copies the texts out.
    std::map<std::string, const nlohmann::json*> responses;
    // Maps a review's id to its response's id, for answers that state the link only on the
    // response.
    std::map<std::string, std::string> responseOfReview;
    const auto* included = storeMember(answer, "included");
    if (included && included->is_array()) {
        for (const auto& element : *included) {
            const auto* type = storeText(element, "type");
            const auto* id = storeText(element, "id");
            if (!type || *type != "customerReviewResponses" || !id) continue;
            responses[*id] = &element;
            if (const auto review = relation(element, "review")) responseOfReview[*review] = *id;
        }
    }

    Page read;
    for (const auto& element : *data) {
        auto review = storeReview(element);
        if (!review) continue;
        // The review's own link is tried first. If review "r1" has none but the included response
        // "p1" names "r1", the map gives "p1", and its entry in responses becomes the reply. A
        // link to a response that was not included leaves the review without a reply.
        std::optional<std::string> responseID = relation(element, "response");
        if (!responseID) {
            const auto found = responseOfReview.find(review->id);
            if (found != responseOfReview.end()) responseID = found->second;
        }
        if (responseID) {
            const auto response = responses.find(*responseID);
            if (response != responses.end()) review->reply = reply(*response->second);
        }
        read.reviews.push_back(std::move(*review));
    }
    if (const auto* links = storeMember(answer, "links")) {
        const auto* next = storeText(*links, "next");
        // A next address that cannot be parsed is dropped, which ends the paging as if this were
        // the last page.
        if (next && consoleAddress::parse(*next)) read.next = *next;
    }
    return read;
}

// Serves both the responses included in a page and the answer to a post. Only the body is
// required: a missing id or date stays empty, and a missing state counts as published.
std::optional<ReviewReply> AppStoreReviewsClient::reply(const nlohmann::json& response)
{
    const auto* attributes = storeMember(response, "attributes");
    if (!attributes || !attributes->is_object()) return std::nullopt;
    const auto* body = storeText(*attributes, "responseBody");
    if (!body) return std::nullopt;
    const auto* id = storeText(response, "id");
    const auto* state = storeText(*attributes, "state");
    return ReviewReply{id ? std::optional<std::string>(*id) : std::nullopt, *body,
                       storeInstant(storeText(*attributes, "lastModifiedDate")),
                       state && *state == "PENDING_PUBLISH"};
}

// A null or a list under "data" also gives no id, so a review whose response link is empty is
// treated like one without the link.
std::optional<std::string> AppStoreReviewsClient::relation(const nlohmann::json& object,
                                                           std::string_view name)
{
    const auto* relationships = storeMember(object, "relationships");
    if (!relationships) return std::nullopt;
    const auto* named = storeMember(*relationships, name);
    if (!named) return std::nullopt;
    const auto* data = storeMember(*named, "data");
    if (!data) return std::nullopt;
    const auto* id = storeText(*data, "id");
    return id ? std::optional<std::string>(*id) : std::nullopt;
}

} // namespace tallisk
