/*
 * Turns plans, measured marks and result lists into authorised HTTP requests and reads result
 * pages back. Each request builder first asks for the credentials; without them it gives no
 * request, and the sending methods turn that into a `noToken` failure before the transport is
 * touched. The base address and machine identifier are fixed at construction, while the token is
 * fetched anew for each request. Reading repeats the results request, feeding each page's "next"
 * back as "after", until a page has none or the page limit is reached.
 */
#include "BackupService/BackupClient.h"

#include "Platform/Keychain.h"
#include "Platform/SecretStore.h"
#include "Records/DecodingError.h"
#include "Records/InternetDate.h"
#include "Records/JSONCoding.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/ASCIIText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

// The service's address comes from the build (the CMake setting TALLISK_BACKUP_SERVICE), on this
// file alone; a build that names none has no exchange.
#ifndef TALLISK_BACKUP_SERVICE
#define TALLISK_BACKUP_SERVICE ""
#endif

namespace tallisk {

namespace {

constexpr std::string_view kHTTPS = "https://";
constexpr std::string_view kLoopbackHTTP = "http://127.0.0.1";

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

// Compact, keys sorted at every level (the JSON object keeps them so), "/" escaped. A "/" can only
// stand inside a string of compact JSON, so escaping every one is exact.
std::string bodyText(const nlohmann::json& body)
{
    const auto compact = compactJSON(body);
    std::string text;
    text.reserve(compact.size());
    for (const char c : compact) {
        // JSON reads "\/" and "/" as the same character, so "a/b" sent as "a\/b" decodes
        // unchanged.
        if (c == '/') text += '\\';
        text += c;
    }
    return text;
}

// Refuses whatever would end the host part or put a user before it, so that kPath, appended later,
// always lands in the path: "host:8443" passes, "host/x" and "user@host" do not. Blanks, control
// characters and bytes beyond ASCII are refused too, so an international host name must come in
// its ASCII form.
bool isPlainAuthority(std::string_view authority)
{
    return !authority.empty() && std::ranges::none_of(authority, [](char c) {
        return c == '/' || c == '?' || c == '#' || c == '@' || c == '\\' ||
               static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F;
    });
}

// One to five digits, the width of 65535, the highest port; a colon with nothing after it is
// refused.
bool isPort(std::string_view port)
{
    return !port.empty() && port.size() <= 5 && std::ranges::all_of(port, isASCIIDigit);
}

} // namespace

std::optional<std::string> BackupClient::configuredAddress()
{
    std::string_view address = TALLISK_BACKUP_SERVICE;
    if (!acceptsAddress(address)) return std::nullopt;
    return std::string(address);
}

bool BackupClient::acceptsAddress(std::string_view address)
{
    if (address.starts_with(kHTTPS)) return isPlainAuthority(address.substr(kHTTPS.size()));
    if (!address.starts_with(kLoopbackHTTP)) return false;
    const auto rest = address.substr(kLoopbackHTTP.size());
    return rest.empty() || (rest.front() == ':' && isPort(rest.substr(1)));
}

bool BackupClient::isMachineIdentifier(std::string_view machine)
{
    return machine.size() == 64 && std::ranges::all_of(machine, [](char c) {
               return isASCIIDigit(c) || (c >= 'a' && c <= 'f');
           });
}

BackupClient::TokenProvider BackupClient::tokenFrom(const SecretStore& store)
{
    return [&store] { return store.get(Keychain::serviceTokenAccount); };
}

BackupClient::BackupClient(TokenProvider token, std::optional<std::string> machine,
                           HTTPTransport& transport, std::string version,
                           std::optional<std::string> address)
    : m_token(std::move(token)), m_machine(std::move(machine)), m_transport(&transport),
      m_version(std::move(version))
{
    if (address && acceptsAddress(*address)) m_base = *address + std::string(kPath);
}

HTTPHeaders BackupClient::headers(std::string_view token) const
{
    return {{"content-type", "application/json"},
            {"authorization", "Bearer " + std::string(token)},
            {"user-agent", "Ranquill/" + m_version}};
}

std::optional<std::string> BackupClient::credentials() const
{
    // The address is checked first, so a client without a service never calls the provider, which
    // may throw over a locked keyring. Calling an empty std::function would throw as well, hence
    // the test of m_token.
    if (!m_base || !m_token) return std::nullopt;
    auto token = m_token();
    // An empty token counts as none, or a bare "Bearer " would go out. Because the machine is
    // checked here too, a builder that got a token may dereference m_base and m_machine without
    // further tests.
    if (!token || token->empty() || !m_machine || !isMachineIdentifier(*m_machine))
        return std::nullopt;
    return token;
}

HTTPRequest BackupClient::request(std::string_view method, std::string url, std::string_view token,
                                  std::optional<std::string> body) const
{
    HTTPRequest request(std::move(url), std::string(method), headers(token), std::move(body));
    // A redirect would carry the token and the body to wherever it points: it is a refusal.
    request.followRedirects = false;
    return request;
}

std::optional<HTTPRequest> BackupClient::planRequest(const std::vector<BackupSearch>& searches,
                                                     std::string_view timezone) const
{
    const auto token = credentials();
    if (!token) return std::nullopt;
    // The JSON library makes an object of a brace list when each element is a pair starting with a
    // string. "searches" is an explicit array, so an empty plan is sent as [] and not as null.
    nlohmann::json body{{"machine", *m_machine},
                        {"version", m_version},
                        {"timezone", timezone},
                        {"searches", nlohmann::json::array()}};
    for (const auto& search : searches)
        body["searches"].push_back(search);
    return request("PUT", *m_base + "/plan", *token, bodyText(body));
}

std::optional<HTTPRequest> BackupClient::measuredRequest(Day day) const
{
    const auto token = credentials();
    if (!token) return std::nullopt;
    const nlohmann::json body{{"machine", *m_machine}, {"day", day.string()}};
    return request("POST", *m_base + "/measured", *token, bodyText(body));
}

std::optional<HTTPRequest>
BackupClient::contributeRequest(const std::vector<BackupResult>& results) const
{
    const auto token = credentials();
    if (!token) return std::nullopt;
    // Created as an array for the same reason as in planRequest: a default JSON value with nothing
    // pushed to it would be written as null.
    auto listed = nlohmann::json::array();
    // A result without a total or a corrected value sends null under that key; the key itself is
    // always there.
    for (const auto& result : results) {
        // The origin is the service's own word on what it returns; it is never sent.
        listed.push_back(
            {{"store", result.store},
             {"term", result.term},
             {"country", result.country},
             {"language", result.language},
             {"sample", result.sample},
             {"measuredAt", internetDateTime(result.measuredAt)},
             {"ids", result.ids},
             {"total", result.total ? nlohmann::json(*result.total) : nullptr},
             {"corrected", result.corrected ? nlohmann::json(*result.corrected) : nullptr}});
    }
    const nlohmann::json body{
        {"machine", *m_machine}, {"version", m_version}, {"results", std::move(listed)}};
    return request("POST", *m_base + "/contribute", *token, bodyText(body));
}

std::optional<HTTPRequest>
BackupClient::resultsRequest(Day from, Day to, std::optional<std::string_view> after,
                             const std::vector<BackupSearch>& searches) const
{
    const auto token = credentials();
    if (!token) return std::nullopt;
    // These texts and `values` are named locals so that they live until encodedQuery has read the
    // items, whether or not an item keeps its own copy.
    const auto fromText = from.string();
    const auto toText = to.string();
    // Each search becomes one more "search" parameter. Store s, country us, language en and term
    // "red|blue" give "s|us|en|red|blue", where the first three bars separate the fields and the
    // rest is the term.
    std::vector<std::string> values;
    values.reserve(searches.size());
    // The term goes last: it may itself hold "|".
    for (const auto& search : searches)
        values.push_back(search.store + '|' + search.country + '|' + search.language + '|' +
                         search.term);
    std::vector<QueryItem> items{{"machine", *m_machine}, {"from", fromText}, {"to", toText}};
    // Left out for the first page; later it is the "next" of the page before.
    if (after) items.push_back({"after", *after});
    for (const auto& value : values)
        items.push_back({"search", value});
    // Every byte but the unreserved ones is escaped, "+" as %2B among them: a bare "+" would read
    // as a space on the other side.
    return request("GET", *m_base + "/results?" + encodedQuery(items), *token, std::nullopt);
}

void BackupClient::send(const std::optional<HTTPRequest>& request, std::stop_token stop) const
{
    // A missing address, token or valid machine identifier all end up here as the same failure.
    if (!request) throw Failure::noToken();
    const auto response = m_transport->send(*request, std::move(stop));
    // As redirects are not followed, a 302 arrives here as an ordinary status and is refused with
    // that number.
    if (!isSuccess(response.status)) throw Failure::refused(response.status);
}

void BackupClient::sendPlan(const std::vector<BackupSearch>& searches, std::string_view timezone,
                            std::stop_token stop) const
{
    // The request is built in full before send() runs, so a throwing token provider or ill-formed
    // text ends the call before any traffic.
    send(planRequest(searches, timezone), std::move(stop));
}

void BackupClient::markMeasured(Day day, std::stop_token stop) const
{
    send(measuredRequest(day), std::move(stop));
}

void BackupClient::contribute(const std::vector<BackupResult>& results, std::stop_token stop) const
{
    // An empty list is still sent, with "results" as [].
    send(contributeRequest(results), std::move(stop));
}

BackupClient::Read BackupClient::read(Day from, Day to, const std::vector<BackupSearch>& searches,
                                      std::stop_token stop) const
{
    Read read;
    std::optional<std::string> after;
    int pages = 0;
    while (true) {
        // Built again for every page, so the token is read again too: one removed midway ends the
        // read with `noToken`, and the pages gathered so far are dropped.
        const auto request = resultsRequest(from, to, after, searches);
        if (!request) throw Failure::noToken();
        // The stop token is copied here, not moved as in send(), because the next page needs it
        // again.
        const auto response = m_transport->send(*request, stop);
        if (!isSuccess(response.status)) throw Failure::refused(response.status);
        auto page = decodePage(response.body);
        std::ranges::move(page.results, std::back_inserter(read.results));
        // One incomplete page settles it; later complete pages cannot turn the flag back.
        read.complete = read.complete && page.complete;
        // An empty "next" also ends the read, instead of being sent back as an empty "after".
        if (!page.next || page.next->empty()) return read;
        // Counts only pages that point to another one. If the 200th still has a "next", the read
        // stops there without a 201st request; if it has none, the line above has already returned
        // with the flag untouched. This bounds the loop even when the service never stops giving a
        // "next".
        if (++pages >= kMaxPages) {
            read.complete = false;
            return read;
        }
        after = std::move(page.next);
    }
}

std::vector<BackupResult> BackupClient::results(Day from, Day to,
                                                const std::vector<BackupSearch>& searches,
                                                std::stop_token stop) const
{
    // Drops the `complete` flag, so a caller that must tell a partial list from a whole one needs
    // read().
    return read(from, to, searches, std::move(stop)).results;
}

BackupClient::Page BackupClient::decodePage(std::string_view body)
{
    // Through the bounded reader, as every service answer: a page nested past its depth is no
    // page of the service's.
    const auto read = parseShallowJSON(body);
    if (!read) throw DecodingError::dataCorrupted("The given data was not valid JSON.");
    const auto& answer = *read;
    // Called for its check alone: the member lookups below need an object.
    objectValue(answer, "page");
    Page page;
    // "results" is required, unlike "next" and "complete", so an answer without the list is an
    // error and is not taken for an empty page.
    for (const auto& result : arrayValue(requiredMember(answer, "results"), "results"))
        page.results.push_back(result.get<BackupResult>());
    page.next = optionalString(answer, "next");
    if (const auto* complete = optionalMember(answer, "complete"))
        page.complete = boolValue(*complete, "complete");
    return page;
}

} // namespace tallisk
