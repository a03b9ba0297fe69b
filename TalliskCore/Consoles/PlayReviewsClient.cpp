/*
 * Reads an app's reviews page by page and posts replies, mapping store answers and URL errors to
 * ReviewsFailure. Both operations first get a token through accessToken, then go through call,
 * which checks the path, sends the request and sorts the status codes. The token request skips the
 * allow-list in call but shares send, where transport errors are translated. Page bodies are then
 * parsed leniently: an entry that cannot be read is left out, while a body that is no JSON object
 * fails the whole read.
 */
#include "Consoles/PlayReviewsClient.h"

#include "Base/Sleeper.h"
#include "Consoles/Detail/ConsoleAddress.h"
#include "Consoles/GooglePlayPublisher.h"
#include "Consoles/PlayAuth.h"
#include "Records/InternetDate.h"
#include "Records/JSONCoding.h"
#include "Records/ReviewsFailure.h"
#include "StoreAccess/PagePattern.h"
#include "StoreAccess/Transport/HTTPResponse.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "StoreAccess/Transport/URLError.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <memory>
#include <set>

namespace tallisk {

namespace {

// Seconds before each repeat; the array's size is also the limit on repeats, so a GET goes out at
// most three times.
constexpr std::array<double, 2> kPlayReviewWaits{2.0, 5.0};
constexpr std::string_view kPlayReviewsMaxResults = "100";

// Anchored at both ends, and the package segment admits no slash, so a package name cannot lead to
// another resource. The pattern is built once, on first use.
const PagePattern& playReviewsReadRule()
{
    static const PagePattern pattern("^/androidpublisher/v3/applications/[A-Za-z0-9._]+/reviews$");
    return pattern;
}

// A review id with a character outside this class is refused by call before the reply is sent.
const PagePattern& playReviewsReplyRule()
{
    static const PagePattern pattern(
        "^/androidpublisher/v3/applications/[A-Za-z0-9._]+/reviews/[A-Za-z0-9:_-]+:reply$");
    return pattern;
}

std::string playReviewsPath(std::string_view packageName)
{
    return "/androidpublisher/v3/applications/" + std::string(packageName) + "/reviews";
}

// The pointer refers into the given object and is valid only as long as that object lives. A value
// that is no object gives nullptr, just as a missing member does; a member holding JSON null gives
// a non-null pointer, so callers still test the type.
const nlohmann::json* playMember(const nlohmann::json& object, const char* name)
{
    if (!object.is_object()) return nullptr;
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// Missing, null and non-string members all read as empty text; code that must tell them apart uses
// playMember.
std::string playText(const nlohmann::json& object, const char* name)
{
    const auto* value = playMember(object, name);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

// The first comment holding `kind` ("userComment" or "developerComment"), or nullptr.
const nlohmann::json* playComment(const nlohmann::json& review, const char* kind)
{
    const auto* comments = playMember(review, "comments");
    if (!comments || !comments->is_array()) return nullptr;
    for (const auto& comment : *comments) {
        const auto* found = playMember(comment, kind);
        if (found && found->is_object()) return found;
    }
    return nullptr;
}

// Returns nothing when the id, the user comment, the rating or the date is unusable, and page then
// drops that one review. The other fields are optional and stay empty.
std::optional<StoreReview> playReview(const nlohmann::json& element)
{
    const auto* id = playMember(element, "reviewId");
    const auto* user = playComment(element, "userComment");
    if (!id || !id->is_string() || !user) return std::nullopt;
    // A rating written as 4.0 parses as a float and is not accepted. The range is tested on 64
    // bits, before the value is narrowed to int below.
    const auto* stars = playMember(*user, "starRating");
    // Stars are one to five: a review giving none of them is as unreadable as one giving none.
    if (!stars || !stars->is_number_integer() || stars->get<std::int64_t>() < 1 ||
        stars->get<std::int64_t>() > 5)
        return std::nullopt;
    const auto date = PlayReviewsClient::timestamp(playMember(*user, "lastModified"));
    if (!date) return std::nullopt;

    StoreReview review;
    review.id = id->get<std::string>();
    review.rating = stars->get<int>();
    std::tie(review.title, review.body) = PlayReviewsClient::split(playText(*user, "text"));
    review.author = playText(element, "authorName");
    review.date = *date;
    const auto* language = playMember(*user, "reviewerLanguage");
    if (language && language->is_string()) review.language = language->get<std::string>();
    // A developer comment without text leaves the review without a reply. A reply whose date
    // cannot be read is kept with no date, unlike a review.
    if (const auto* developer = playComment(element, "developerComment")) {
        const auto* text = playMember(*developer, "text");
        if (text && text->is_string()) {
            review.reply = ReviewReply{
                std::nullopt, text->get<std::string>(),
                PlayReviewsClient::timestamp(playMember(*developer, "lastModified")), false};
        }
    }
    return review;
}

std::string playReviewsQuery(const PlayReviewsClient::Query& query)
{
    std::string out;
    for (const auto& [name, value] : query) {
        if (!out.empty()) out += '&';
        out += percentEncoded(name) + "=" + percentEncoded(value);
    }
    // A "+" left in a query reads as a space on the other side.
    std::string escaped;
    // Runs over the joined query, which is harmless to the "&" and "=" separators since only "+"
    // is replaced.
    for (const char c : out)
        escaped += c == '+' ? std::string("%2B") : std::string(1, c);
    return escaped;
}

} // namespace

PlayReviewsClient::PlayReviewsClient(PlayServiceAccount account, HTTPTransport& transport,
                                     Sleeper& sleeper, Clock now, std::stop_token stop)
    : m_account(std::move(account)), m_transport(transport), m_sleeper(sleeper),
      m_now(std::move(now)), m_stop(std::move(stop))
{
    // Captures the caller's sleeper rather than this object, so the clock stays valid when the
    // client is copied or moved.
    if (!m_now) m_now = [&sleeper] { return sleeper.now(); };
}

// The path must be plain before either pattern is tried. The method is compared by case, so "get"
// is refused, and so is any method but these two.
bool PlayReviewsClient::allowed(std::string_view method, std::string_view path)
{
    if (!consoleAddress::plainPath(path)) return false;
    if (method == "GET") return playReviewsReadRule().firstMatch(path).has_value();
    if (method == "POST") return playReviewsReplyRule().firstMatch(path).has_value();
    return false;
}

HTTPResponse PlayReviewsClient::send(const HTTPRequest& request) const
{
    try {
        return m_transport.send(request, m_stop);
    } catch (const URLError& error) {
        // The connection and certificate cases come before the unanswered test, so a POST that
        // fails this way is not reported as one that may have been posted.
        const auto errorCase = error.errorCase();
        if (errorCase == URLError::Case::notConnectedToInternet ||
            errorCase == URLError::Case::dataNotAllowed ||
            errorCase == URLError::Case::internationalRoamingOff)
            throw ReviewsFailure::offline();
        if (errorCase == URLError::Case::secureConnectionFailed ||
            errorCase == URLError::Case::serverCertificateUntrusted)
            throw ReviewsFailure::insecure();
        // A reply that went out whole and whose answer came broken may well be posted: it is
        // not sent again, and reads as an answer that couldn't be read.
        if (error.isUnanswered() && (request.method == "POST" || request.method == "PATCH"))
            throw ReviewsFailure::unreadable();
        throw ReviewsFailure::server(0);
    }
}

std::string PlayReviewsClient::accessToken() const
{
    std::string assertion;
    try {
        // A new assertion is dated and signed on each call; no token is kept in the object.
        assertion = PlayAuth::assertion(m_account, m_now(), PlayAuth::scope);
    } catch (const TalliskError&) {
        throw ReviewsFailure::badCredentials();
    }
    HTTPResponse response;
    try {
        response = send(PlayAuth::tokenRequest(assertion));
    } catch (const ReviewsFailure& failure) {
        // A token asked for changes nothing on the console: one whose answer was lost is no
        // answer, never a reply that may have landed.
        if (failure.failureCase() == ReviewsFailure::Case::unreadable)
            throw ReviewsFailure::server(0);
        throw;
    }
    // The token endpoint answers 400 or 401 when it refuses the assertion, which is put down to
    // the account; a 503, for example, becomes server(503).
    if (response.status < 200 || response.status > 299) {
        if (response.status == 400 || response.status == 401)
            throw ReviewsFailure::badCredentials();
        throw ReviewsFailure::server(response.status);
    }
    // A body that does not parse becomes a discarded value, which is no object, so the member
    // lookup gives nullptr and the check below throws.
    const auto answer =
        parseShallowJSON(response.body).value_or(nlohmann::json::value_t::discarded);
    const auto* token = playMember(answer, "access_token");
    if (!token || !token->is_string()) throw ReviewsFailure::unreadable();
    return token->get<std::string>();
}

std::string PlayReviewsClient::call(std::string_view method, std::string_view path,
                                    const std::string& token, const Query& query,
                                    std::optional<std::string> body) const
{
    // The bare path is checked before the query is added, as the patterns end at the path's last
    // segment.
    if (!allowed(method, path)) throw ReviewsFailure::unreadable();
    std::string url = std::string(host) + std::string(path);
    if (!query.empty()) {
        url += '?';
        url += playReviewsQuery(query);
    }
    if (!consoleAddress::parse(url)) throw ReviewsFailure::unreadable();

    HTTPHeaders headers{{"Authorization", "Bearer " + token}, {"Accept", "application/json"}};
    if (body) headers.emplace("Content-Type", "application/json");
    HTTPRequest request(url, std::string(method), headers, std::move(body));
    // A redirect comes back as its 3xx status and ends as a server failure, so the bearer token is
    // not carried on to another address.
    request.followRedirects = false;
    request.pathAsIs = true;

    const bool reading = method == "GET";
    // Three answers of 503 to a GET run as follows: wait 2 seconds, wait 5 seconds, then throw
    // server(503), as retries has reached 2.
    for (std::size_t retries = 0;; ++retries) {
        HTTPResponse response = send(request);
        const int status = response.status;
        if (status >= 200 && status <= 299) return std::move(response.body);
        if (status == 400 || status == 409 || status == 412)
            throw ReviewsFailure::refused(GooglePlayPublisher::message(response.body));
        if (status == 401) throw ReviewsFailure::badCredentials();
        if (status == 403) throw ReviewsFailure::notAllowed();
        // On a read the path names only the app, so a 404 is reported as an app this account may
        // not use. On a reply it may concern the review, so the store's own message is passed on.
        if (status == 404) {
            if (reading) throw ReviewsFailure::notAllowed();
            throw ReviewsFailure::refused(GooglePlayPublisher::message(response.body));
        }
        // A POST skips this branch and throws at the first 429 or 5xx, since repeating it could
        // post the reply again.
        if (reading && (status == 429 || (status >= 500 && status <= 599)) &&
            retries < kPlayReviewWaits.size()) {
            m_sleeper.sleep(std::chrono::duration<double>(kPlayReviewWaits[retries]), m_stop);
            continue;
        }
        throw ReviewsFailure::server(status);
    }
}

// One token serves all the pages. A failure on a later page throws away the reviews gathered so
// far.
std::vector<StoreReview> PlayReviewsClient::reviews(std::string_view packageName) const
{
    const std::string token = accessToken();
    Query query{{"maxResults", std::string(kPlayReviewsMaxResults)}};
    std::vector<StoreReview> gathered;
    std::set<std::string> seen;
    for (int pages = 0;;) {
        Page read = page(call("GET", playReviewsPath(packageName), token, query));
        gathered.insert(gathered.end(), std::make_move_iterator(read.reviews.begin()),
                        std::make_move_iterator(read.reviews.end()));
        if (!read.next) return gathered;
        // A token that comes back would make the loop read the same pages again. This test comes
        // before the page limit, so a repeat on the tenth page still fails.
        if (!seen.insert(*read.next).second) throw ReviewsFailure::unreadable();
        // Reaching the limit is no error: after the tenth page the reviews gathered are returned
        // even if another page is named.
        if (++pages == pagesAtMost) return gathered;
        // The query is replaced as a whole, so the previous page's token does not stay in it.
        query = {{"maxResults", std::string(kPlayReviewsMaxResults)}, {"token", *read.next}};
    }
}

ReviewReply PlayReviewsClient::reply(std::string_view text, std::string_view reviewID,
                                     std::string_view packageName) const
{
    const std::string token = accessToken();
    std::string body;
    try {
        body = compactJSON(nlohmann::json{{"replyText", std::string(text)}});
    } catch (const nlohmann::json::exception&) {
        body.clear(); // text that is no UTF-8 cannot be written; the store says what it makes of it
    }
    // The body is passed even when empty, so the request still carries its JSON content type.
    const std::string answer =
        call("POST", playReviewsPath(packageName) + "/" + std::string(reviewID) + ":reply", token,
             {}, body);
    // Filled from the sent text and the local clock first. Once call has returned, the store has
    // accepted the reply, so an unreadable answer must not turn into a failure; the store's values
    // replace these where present.
    ReviewReply reply{std::nullopt, std::string(text), m_now(), false};
    const auto parsed = parseShallowJSON(answer).value_or(nlohmann::json::value_t::discarded);
    const auto* result = playMember(parsed, "result");
    if (result && result->is_object()) {
        const auto* replyText = playMember(*result, "replyText");
        if (replyText && replyText->is_string()) reply.body = replyText->get<std::string>();
        if (const auto edited = timestamp(playMember(*result, "lastEdited"))) reply.date = edited;
    }
    return reply;
}

// An object without a review array is an empty page, not an error: "{}" gives no reviews and no
// next token.
PlayReviewsClient::Page PlayReviewsClient::page(std::string_view body)
{
    const auto answer = parseShallowJSON(body).value_or(nlohmann::json::value_t::discarded);
    if (!answer.is_object()) throw ReviewsFailure::unreadable();
    Page read;
    const auto* reviews = playMember(answer, "reviews");
    if (reviews && reviews->is_array()) {
        for (const auto& element : *reviews) {
            if (auto review = playReview(element)) read.reviews.push_back(std::move(*review));
        }
    }
    if (const auto* pagination = playMember(answer, "tokenPagination")) {
        const std::string next = playText(*pagination, "nextPageToken");
        // An empty token counts as no token, which ends the loop in reviews.
        if (!next.empty()) read.next = next;
    }
    return read;
}

// Accepts the seconds as a number or as text, since 64-bit integers are commonly written as JSON
// strings. Anything else gives no date, and the caller decides whether that matters.
std::optional<std::chrono::system_clock::time_point>
PlayReviewsClient::timestamp(const nlohmann::json* value)
{
    if (!value || !value->is_object()) return std::nullopt;
    const auto* secondsValue = playMember(*value, "seconds");
    if (!secondsValue) return std::nullopt;
    double seconds = 0;
    if (secondsValue->is_string()) {
        const std::string text = secondsValue->get<std::string>();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // The whole text must be a number: "12x" stops the parse early and is refused.
        if (error != std::errc() || end != text.data() + text.size() || text.empty())
            return std::nullopt;
    } else if (secondsValue->is_number()) {
        seconds = secondsValue->get<double>();
    } else {
        return std::nullopt;
    }
    // Missing nanos count as zero. Seconds "1700000000" with nanos 500000000 give 1700000000.5.
    const auto* nanosValue = playMember(*value, "nanos");
    const double nanos = nanosValue && nanosValue->is_number() ? nanosValue->get<double>() : 0.0;
    return clockInstantFromSeconds(seconds + nanos / 1e9);
}

// Only the first tab divides the text, so "Good\tFast\tSmall" gives the title "Good" and a body
// that keeps its inner tab.
std::pair<std::string, std::string> PlayReviewsClient::split(std::string_view text)
{
    const std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos) return {std::string(), std::string(trimmedWhitespace(text))};
    return {std::string(trimmedWhitespace(text.substr(0, tab))),
            std::string(trimmedWhitespace(text.substr(tab + 1)))};
}

} // namespace tallisk
