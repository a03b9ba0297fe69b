#include "Consoles/AppStoreConnectClient.h"

#include "Base/Sleeper.h"
#include "Consoles/ASCAuth.h"
#include "Consoles/ASCError.h"
#include "Consoles/ConsoleTransfer.h"
#include "Consoles/Detail/ConsoleAddress.h"
#include "Records/JSONCoding.h"
#include "StoreAccess/PagePattern.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "StoreAccess/Transport/URLError.h"
#include "Strings/Connect.h"
#include "Text/NameOrder.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace tallisk {

namespace {

constexpr std::array<std::string_view, 8> kReadable{
    "^/v1/apps$",
    "^/v1/apps/[0-9]+$",
    "^/v1/apps/[A-Za-z0-9-]+/(appStoreVersions|appInfos|appCustomProductPages)$",
    "^/v1/appStoreVersions/[A-Za-z0-9-]+/appStoreVersionLocalizations$",
    "^/v1/appInfos/[A-Za-z0-9-]+/appInfoLocalizations$",
    "^/v1/appCustomProductPages/[A-Za-z0-9-]+/appCustomProductPageVersions$",
    "^/v1/appCustomProductPageVersions/[A-Za-z0-9-]+/appCustomProductPageLocalizations$",
    "^/v1/appCustomProductPageLocalizations/[A-Za-z0-9-]+/searchKeywords$"};
constexpr std::array<std::string_view, 2> kWritable{
    "^/v1/appStoreVersionLocalizations/[A-Za-z0-9-]+$", "^/v1/appInfoLocalizations/[A-Za-z0-9-]+$"};

constexpr std::array<double, 2> kRetryWaits{2.0, 5.0};
constexpr int kMaxRedirects = 5;

using Patterns = std::vector<std::unique_ptr<PagePattern>>;

template <std::size_t N> Patterns compiled(const std::array<std::string_view, N>& sources)
{
    Patterns patterns;
    for (const std::string_view source : sources)
        patterns.push_back(std::make_unique<PagePattern>(source));
    return patterns;
}

const Patterns& readablePatterns()
{
    static const Patterns patterns = compiled(kReadable);
    return patterns;
}

const Patterns& writablePatterns()
{
    static const Patterns patterns = compiled(kWritable);
    return patterns;
}

// Only printable ASCII can name a console resource. ICU's "$" also matches before a final line
// break, so a path carrying one must never reach the patterns.
bool printableASCII(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7F;
    });
}

std::string encoded(const AppStoreConnectClient::Query& query)
{
    std::string out;
    for (const auto& item : query) {
        if (!out.empty()) out += '&';
        out += percentEncoded(item.name, ",");
        if (item.value) {
            out += '=';
            out += percentEncoded(*item.value, ",");
        }
    }
    return out;
}

bool offlineCase(URLError::Case errorCase)
{
    return errorCase == URLError::Case::notConnectedToInternet ||
           errorCase == URLError::Case::dataNotAllowed ||
           errorCase == URLError::Case::internationalRoamingOff;
}

const consoleAddress::Parts& baseParts()
{
    static const consoleAddress::Parts parts =
        *consoleAddress::parse(std::string(AppStoreConnectClient::base) + "/");
    return parts;
}

// The list answer, checked: an object whose `data` is a list of objects.
nlohmann::json listAnswer(const std::string& body, std::string_view path)
{
    auto answer = parseShallowJSON(body).value_or(nlohmann::json::value_t::discarded);
    const auto fail = [&] { return ASCError::unreadable(Strings::Connect::listExpected(path)); };
    if (!answer.is_object()) throw fail();
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_array()) throw fail();
    for (const auto& element : *data) {
        if (!element.is_object()) throw fail();
    }
    return answer;
}

std::vector<AppStoreConnectClient::Resource> resourcesOf(const nlohmann::json& answer)
{
    std::vector<AppStoreConnectClient::Resource> resources;
    for (const auto& element : answer.at("data")) {
        const auto id = element.find("id");
        if (id == element.end() || !id->is_string()) continue;
        AppStoreConnectClient::Resource resource{id->get<std::string>(), {}};
        const auto attributes = element.find("attributes");
        if (attributes != element.end() && attributes->is_object()) {
            for (const auto& [name, value] : attributes->items()) {
                if (value.is_string()) resource.attributes.emplace(name, value.get<std::string>());
            }
        }
        resources.push_back(std::move(resource));
    }
    return resources;
}

// The cursor of the next page, when `links.next` is an address on the API's own origin with one.
std::optional<std::string> nextCursor(const nlohmann::json& answer)
{
    const auto links = answer.find("links");
    if (links == answer.end() || !links->is_object()) return std::nullopt;
    const auto next = links->find("next");
    if (next == links->end() || !next->is_string()) return std::nullopt;
    const auto address = consoleAddress::parse(next->get<std::string>());
    // Only the cursor is taken, but a link elsewhere (an http one on the same host would carry
    // the token in clear) says the answer is not the console's to trust any further.
    if (!address || !consoleAddress::sameOrigin(*address, baseParts())) return std::nullopt;
    return consoleAddress::firstItemValue(address->query, "cursor");
}

std::vector<SeenApp> seenApps(const std::vector<AppStoreConnectClient::Resource>& resources)
{
    std::vector<SeenApp> apps;
    for (const auto& resource : resources) {
        const std::string* name = resource.attribute("name");
        apps.push_back(SeenApp{resource.id, name ? *name : resource.id});
    }
    return apps;
}

// sees(appID), also telling whether the console refused the key outright.
ASCAccounts::Sight sightOf(const AppStoreConnectClient& client, std::string_view appID,
                           bool* refused)
{
    try {
        client.send("GET", "/v1/apps/" + std::string(appID), {{"fields[apps]", "name"}});
        return ASCAccounts::Sight::sees();
    } catch (const ASCError& error) {
        switch (error.errorCase()) {
        case ASCError::Case::server:
            return ASCAccounts::Sight::unanswered("server(" + std::to_string(error.status()) + ")");
        case ASCError::Case::offline:
            return ASCAccounts::Sight::unanswered("offline");
        case ASCError::Case::badCredentials:
            if (refused) *refused = true;
            return ASCAccounts::Sight::doesNotSee();
        default:
            return ASCAccounts::Sight::doesNotSee();
        }
    } catch (const URLError& error) {
        if (error.errorCase() == URLError::Case::secureConnectionFailed ||
            error.errorCase() == URLError::Case::serverCertificateUntrusted)
            return ASCAccounts::Sight::unanswered("insecure");
        return ASCAccounts::Sight::unanswered("unanswered");
    } catch (...) {
        return ASCAccounts::Sight::doesNotSee();
    }
}

} // namespace

const std::string* AppStoreConnectClient::Resource::attribute(std::string_view name) const
{
    const auto found = attributes.find(std::string(name));
    return found == attributes.end() ? nullptr : &found->second;
}

AppStoreConnectClient::AppStoreConnectClient(ASCCredentials credentials, HTTPTransport& transport,
                                             Sleeper& sleeper, Clock now, std::stop_token stop)
    : m_credentials(std::move(credentials)), m_transport(transport), m_sleeper(sleeper),
      m_now(std::move(now)), m_stop(std::move(stop))
{
    if (!m_now) m_now = [&sleeper] { return sleeper.now(); };
}

bool AppStoreConnectClient::allowed(std::string_view method, std::string_view path)
{
    const Patterns* patterns = nullptr;
    if (method == "GET") patterns = &readablePatterns();
    if (method == "PATCH") patterns = &writablePatterns();
    if (!patterns || !printableASCII(path)) return false;
    return std::any_of(patterns->begin(), patterns->end(),
                       [&](const auto& pattern) { return pattern->firstMatch(path).has_value(); });
}

std::string AppStoreConnectClient::send(std::string_view method, std::string_view path,
                                        const Query& query, std::optional<std::string> body) const
{
    if (!allowed(method, path))
        throw ASCError::refusedByTallisk(std::string(method) + " " + std::string(path));
    std::string start = std::string(base) + std::string(path);
    if (!query.empty()) {
        start += '?';
        start += encoded(query);
    }
    if (!consoleAddress::parse(start)) throw ASCError::refusedByTallisk(std::string(path));

    HTTPHeaders headers{{"Accept", "application/json"}};
    if (body) headers.emplace("Content-Type", "application/json");
    for (std::size_t attemptNumber = 0;; ++attemptNumber) {
        std::string address = start;
        HTTPResponse response;
        for (int hop = 0;; ++hop) {
            headers["Authorization"] = "Bearer " + ASCAuth::token(m_credentials, m_now());
            HTTPRequest request(address, std::string(method), headers, body);
            // Redirects are checked here, hop by hop: the token must never go anywhere else.
            request.followRedirects = false;
            try {
                response = m_transport.send(request, m_stop);
            } catch (const URLError& error) {
                if (offlineCase(error.errorCase())) throw ASCError::offline();
                throw;
            }
            if (response.status < 300 || response.status > 399 || hop == kMaxRedirects) break;
            if (!consoleTransfer::keepsRequest(response.status, method)) break;
            const auto target = consoleAddress::parse(response.header("location"), &address);
            if (!target || !consoleAddress::sameOrigin(*target, baseParts()) ||
                !allowed(method, target->path))
                break;
            address = target->full;
        }

        const int status = response.status;
        if (status >= 200 && status <= 299) return std::move(response.body);
        if (status == 401) throw ASCError::badCredentials();
        if (status == 403) throw ASCError::forbidden(detail(response.body));
        if (status == 409) throw ASCError::conflict(detail(response.body));
        if (status == 422) throw ASCError::invalid(detail(response.body));
        if (status == 429 || (status >= 500 && status <= 599)) {
            if (attemptNumber >= kRetryWaits.size()) throw ASCError::server(status);
            m_sleeper.sleep(std::chrono::duration<double>(kRetryWaits[attemptNumber]), m_stop);
            continue;
        }
        throw ASCError::unreadable(std::to_string(status) + " : " + detail(response.body));
    }
}

std::string AppStoreConnectClient::detail(std::string_view body)
{
    const std::string noDetail(Strings::Connect::noDetail());
    const auto answer = parseShallowJSON(body).value_or(nlohmann::json::value_t::discarded);
    if (!answer.is_object()) return noDetail;
    const auto errors = answer.find("errors");
    if (errors == answer.end() || !errors->is_array() || errors->empty()) return noDetail;
    const auto& first = errors->front();
    if (!first.is_object()) return noDetail;
    for (const char* member : {"detail", "title"}) {
        const auto found = first.find(member);
        if (found != first.end() && found->is_string()) return found->get<std::string>();
    }
    return noDetail;
}

std::vector<AppStoreConnectClient::Resource> AppStoreConnectClient::list(std::string_view path,
                                                                         const Query& query) const
{
    Query full{{"limit", std::string(pageSize)}};
    full.insert(full.end(), query.begin(), query.end());
    return resourcesOf(listAnswer(send("GET", path, full), path));
}

std::vector<AppStoreConnectClient::Resource>
AppStoreConnectClient::listAll(std::string_view path, const Query& query) const
{
    std::vector<Resource> gathered;
    std::optional<std::string> cursor;
    for (int pages = 0;;) {
        Query full{{"limit", std::string(pageSize)}};
        full.insert(full.end(), query.begin(), query.end());
        if (cursor) full.push_back({"cursor", *cursor});
        const auto answer = listAnswer(send("GET", path, full), path);
        auto page = resourcesOf(answer);
        gathered.insert(gathered.end(), std::make_move_iterator(page.begin()),
                        std::make_move_iterator(page.end()));
        cursor = nextCursor(answer);
        if (!cursor) return gathered;
        if (++pages == maxPages) return gathered;
    }
}

std::vector<SeenApp> AppStoreConnectClient::apps() const
{
    auto apps = seenApps(list("/v1/apps", {{"fields[apps]", "name,bundleId"}}));
    const NameOrder order;
    std::stable_sort(apps.begin(), apps.end(),
                     [&](const SeenApp& a, const SeenApp& b) { return order(a.name, b.name); });
    return apps;
}

std::vector<SeenApp> AppStoreConnectClient::allApps() const
{
    return seenApps(listAll("/v1/apps", {{"fields[apps]", "name,bundleId"}}));
}

ASCAccounts::Sight AppStoreConnectClient::sees(std::string_view appID) const
{
    return sightOf(*this, appID, nullptr);
}

std::optional<ASCCredentials> AppStoreConnectClient::credentials(const ASCAccounts& accounts,
                                                                 std::string_view appID,
                                                                 TalliskDatabase* database,
                                                                 HTTPTransport& transport,
                                                                 Sleeper& sleeper)
{
    bool refused = false;
    auto key = accounts.credentials(
        appID, database, [&](const ASCCredentials& candidate, std::string_view app) {
            return sightOf(AppStoreConnectClient(candidate, transport, sleeper), app, &refused);
        });
    if (!key && refused) throw ASCError::badCredentials();
    return key;
}

} // namespace tallisk
