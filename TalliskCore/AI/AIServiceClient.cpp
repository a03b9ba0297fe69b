#include "AI/AIServiceClient.h"

#include "BackupService/BackupClient.h"
#include "Base/Sleeper.h"
#include "Records/InternetDate.h"
#include "Records/JSONCoding.h"
#include "Strings/AI.h"
#include "Strings/Errors.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/URLError.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

// The service's address comes from the build (the CMake setting TALLISK_AI_SERVICE), on this file
// alone; a build that names none has no AI at all.
#ifndef TALLISK_AI_SERVICE
#define TALLISK_AI_SERVICE ""
#endif

namespace tallisk {

namespace {

using TimePoint = AIServiceClient::TimePoint;

constexpr AIQuota::Period kPeriod = AIQuota::Period::month;
constexpr double kDefaultWarmUp = 30;
// Wider than any count the service has reason to give, narrow enough for any integer type.
constexpr double kLargestCount = 1e15;
// A reset time from the service is kept between 1970 and 2200-01-01, inside what the clock holds.
constexpr double kLatestResetSeconds = 7'258'118'400;

// Unicode scalar values of well-formed UTF-8: every byte that does not continue a sequence.
std::size_t scalarCount(std::string_view text)
{
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The body as a JSON object; an empty object for anything else, a value nested too deep to
// read safely among them.
nlohmann::json bodyObject(std::string_view body)
{
    auto parsed = parseShallowJSON(body);
    if (parsed && parsed->is_object()) return std::move(*parsed);
    return nlohmann::json::object();
}

const nlohmann::json* member(const nlohmann::json& object, std::string_view key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<double> numberMember(const nlohmann::json& object, std::string_view key)
{
    const auto* value = member(object, key);
    if (value == nullptr || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

// The answer's "error" when it is a text.
std::optional<std::string> errorCode(const nlohmann::json& object)
{
    const auto* value = member(object, "error");
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// The whole part of a number, within [0, kLargestCount].
std::int64_t count(double number)
{
    if (std::isnan(number)) return 0;
    return static_cast<std::int64_t>(std::clamp(std::trunc(number), 0.0, kLargestCount));
}

std::int64_t countMember(const nlohmann::json& object, std::string_view key)
{
    return count(numberMember(object, key).value_or(0));
}

// A header value that reads whole as a real number; "nan" reads as none.
std::optional<double> realNumber(std::string_view text)
{
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        std::isnan(value))
        return std::nullopt;
    return value;
}

bool isOffline(URLError::Case errorCase)
{
    using Case = URLError::Case;
    return errorCase == Case::notConnectedToInternet || errorCase == Case::dataNotAllowed ||
           errorCase == Case::internationalRoamingOff;
}

// Whether a failed POST may have reached the service whole. One that went out whole and got no
// answer is unanswered; a time-out short of that never finished sending, and the other cases
// below fail before a byte of the request goes out.
bool mayHaveArrived(const URLError& error)
{
    using Case = URLError::Case;
    if (error.isUnanswered()) return true;
    switch (error.errorCase()) {
    case Case::timedOut:
    case Case::cannotFindHost:
    case Case::cannotConnectToHost:
    case Case::dnsLookupFailed:
    case Case::secureConnectionFailed:
    case Case::serverCertificateUntrusted:
    case Case::badURL:
    case Case::unsupportedURL:
        return false;
    default:
        return true;
    }
}

void checkSize(const AIRequest& request)
{
    if (scalarCount(request.system) > AIServiceClient::kMaxSystem ||
        scalarCount(request.user) > AIServiceClient::kMaxUser ||
        request.schema.size() > AIServiceClient::kMaxSchemaBytes ||
        request.maxTokens > AIServiceClient::kMaxTokens)
        throw AIError::tooLarge();
}

} // namespace

std::optional<std::string> AIServiceClient::configuredAddress()
{
    std::string_view address = TALLISK_AI_SERVICE;
    if (!BackupClient::acceptsAddress(address)) return std::nullopt;
    return std::string(address);
}

AIServiceClient::AIServiceClient(TokenProvider token, Renew renew,
                                 std::optional<std::string> machine, HTTPTransport& transport,
                                 Sleeper& sleeper, std::string version, std::string userAgent,
                                 OnQuota onQuota, OnWait onWait, std::optional<std::string> address)
    : m_token(std::move(token)), m_renew(std::move(renew)), m_machine(std::move(machine)),
      m_transport(&transport), m_sleeper(&sleeper), m_version(std::move(version)),
      m_userAgent(std::move(userAgent)), m_onQuota(std::move(onQuota)), m_onWait(std::move(onWait))
{
    if (address && BackupClient::acceptsAddress(*address))
        m_endpoint = *address + std::string(kPath);
}

HTTPRequest AIServiceClient::request(const AIRequest& request, std::string_view token) const
{
    if (!m_endpoint || !m_machine || !BackupClient::isMachineIdentifier(*m_machine))
        throw AIError::unavailable();
    nlohmann::json schema;
    try {
        schema = parseJSON(request.schema);
    } catch (const std::exception&) {
        throw AIError::invalidRequest(std::string(Strings::AI::unreadableSchema()));
    }
    if (!schema.is_object())
        throw AIError::invalidRequest(std::string(Strings::AI::unreadableSchema()));
    // The JSON object keeps its keys sorted, so the body's come out in order at every level.
    const nlohmann::json body{{"machine", *m_machine},       {"version", m_version},
                              {"system", request.system},    {"user", request.user},
                              {"schema", std::move(schema)}, {"max_tokens", request.maxTokens}};
    HTTPRequest sent(*m_endpoint, "POST",
                     {{"content-type", "application/json"},
                      {"user-agent", m_userAgent},
                      {"authorization", "Bearer " + std::string(token)}},
                     compactJSON(body));
    // A redirect would carry the token and the prompts to wherever it points: it is a refusal.
    sent.followRedirects = false;
    return sent;
}

AIReply AIServiceClient::send(const AIRequest& request, std::stop_token stop)
{
    checkSize(request);
    // Nothing is asked of the secret store when there is nowhere to send.
    if (!m_endpoint || !m_machine || !BackupClient::isMachineIdentifier(*m_machine))
        throw AIError::unavailable();
    int warmUps = 0;
    bool renewed = false;
    while (true) {
        const auto token = m_token ? m_token() : std::nullopt;
        if (!token || token->empty()) throw AIError::notConnected();
        const auto attempt = this->request(request, *token);
        HTTPResponse response;
        try {
            response = m_transport->send(attempt, stop);
        } catch (const URLError& error) {
            if (isOffline(error.errorCase())) throw AIError::offline();
            throw AIError::network(Strings::Errors::plain(error), mayHaveArrived(error));
        }
        if (response.status == 200) {
            auto reply = parse(response.body, kPeriod);
            if (reply.quota && m_onQuota) m_onQuota(*reply.quota);
            return reply;
        }
        if (response.status == 401 && errorCode(bodyObject(response.body)) == "token") {
            // Refused again after its renewal: the 401 stands as the service's answer.
            if (renewed) throw AIError::service(failure(response, kPeriod));
            spdlog::info("AI: the service refused the access token; asking for a fresh one");
            if (m_renew) m_renew();
            renewed = true;
            continue;
        }
        auto refusal = failure(response, kPeriod);
        if (refusal.errorCase() == AIServiceError::Case::quotaSpent && m_onQuota)
            m_onQuota(*refusal.quota());
        if (refusal.errorCase() == AIServiceError::Case::warmingUp && warmUps < 2) {
            const double wait = warmUp(response);
            spdlog::info("AI: the service is warming up; asking again in {} s", wait);
            if (m_onWait) m_onWait(wait);
            m_sleeper->sleep(std::chrono::duration<double>(wait), stop);
            ++warmUps;
            continue;
        }
        throw AIError::service(std::move(refusal));
    }
}

AIReply AIServiceClient::parse(std::string_view body, AIQuota::Period period)
{
    // A value nested past the bounded reader's depth would recurse once a level when copied.
    const auto parsed = parseShallowJSON(body);
    if (!parsed || !parsed->is_object())
        throw AIError::unreadable(std::string(Strings::AI::notJSON()));
    const auto& object = *parsed;
    const auto* text = member(object, "text");
    if (text == nullptr || !text->is_string() || text->get_ref<const std::string&>().empty())
        throw AIError::noText();

    AIReply reply;
    reply.text = text->get<std::string>();
    const auto* usage = member(object, "usage");
    static const auto noCounts = nlohmann::json::object();
    const auto& counts = usage != nullptr && usage->is_object() ? *usage : noCounts;
    reply.usage = AIUsage{countMember(counts, "input"), countMember(counts, "output"),
                          countMember(counts, "cache_write"), countMember(counts, "cache_read")};
    if (const auto remaining = numberMember(object, "remaining"))
        reply.quota = AIQuota{count(*remaining), period, date(member(object, "resets_at"))};
    return reply;
}

AIServiceError AIServiceClient::failure(const HTTPResponse& response, AIQuota::Period period)
{
    const auto object = bodyObject(response.body);
    // Codes compare exactly: "Quota" is no code of the service.
    const auto code = errorCode(object);
    switch (response.status) {
    case 400:
        return AIServiceError::badRequest();
    case 422:
        if (code == "refused") return AIServiceError::refused();
        break;
    case 429:
        if (code == "quota")
            return AIServiceError::quotaSpent(AIQuota{countMember(object, "remaining"), period,
                                                      date(member(object, "resets_at"))});
        if (code == "warming_up") return AIServiceError::warmingUp();
        return AIServiceError::tooManyRequests();
    case 500:
        return AIServiceError::upstream();
    case 502:
        if (code == "truncated") return AIServiceError::truncated();
        return AIServiceError::upstream();
    case 503:
        return AIServiceError::busy();
    default:
        break;
    }
    return AIServiceError::server(response.status);
}

std::optional<TimePoint> AIServiceClient::date(const nlohmann::json* value)
{
    if (value == nullptr) return std::nullopt;
    if (value->is_number()) {
        const double seconds = std::clamp(value->get<double>(), 0.0, kLatestResetSeconds);
        return TimePoint{} + std::chrono::round<TimePoint::duration>(
                                 std::chrono::duration<double>(std::isnan(seconds) ? 0 : seconds));
    }
    if (value->is_string()) return instantFromInternetDate(value->get_ref<const std::string&>());
    return std::nullopt;
}

double AIServiceClient::warmUp(const HTTPResponse& response)
{
    double wait = kDefaultWarmUp;
    if (const auto asked = numberMember(bodyObject(response.body), "retry_after"))
        wait = *asked;
    else if (const auto header = realNumber(response.header("retry-after")))
        wait = *header;
    return std::clamp(wait, 1.0, kLongestWarmUp);
}

} // namespace tallisk
