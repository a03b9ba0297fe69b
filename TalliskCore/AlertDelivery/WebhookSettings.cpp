/*
 * Keeps one webhook address in the secret store and, beside it, two JSON marks: what may be shown
 * of the address, and how its deliveries went. Saving and removing touch the secret first and the
 * marks after it. Each delivery result goes through one read-change-write of the status mark, so
 * the sender never holds a status of its own. Text that does not decode in full gives no value,
 * and the next recorded delivery then writes a new mark over it.
 */
#include "AlertDelivery/WebhookSettings.h"

#include "Platform/HealthMarks.h"
#include "Platform/SecretStore.h"
#include "Records/InternetDate.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace tallisk {

namespace {

using FailureCase = WebhookFailure::Case;

// Used in both directions, by failureObject to write and by failureFrom to read. A new case needs
// its row here, and a changed name makes marks already stored under the old one undecodable.
constexpr std::array<std::pair<FailureCase, std::string_view>, 8> kFailureNames{{
    {FailureCase::refused, "refused"},
    {FailureCase::noAnswer, "noAnswer"},
    {FailureCase::offline, "offline"},
    {FailureCase::unreachable, "unreachable"},
    {FailureCase::unreadable, "unreadable"},
    {FailureCase::unanswered, "unanswered"},
    {FailureCase::insecure, "insecure"},
    {FailureCase::locked, "locked"},
}};

// {"refused": {"_0": 404}}, {"noAnswer": {}}: one key, the case, over an object of its payload.
nlohmann::json failureObject(const WebhookFailure& failure)
{
    for (const auto& [failureCase, name] : kFailureNames) {
        if (failureCase != failure.failureCase) continue;
        auto payload = nlohmann::json::object();
        // The status is the only payload; the other cases keep an empty object, because
        // failureFrom insists on an object there.
        if (failureCase == FailureCase::refused) payload["_0"] = failure.status;
        return {{std::string(name), payload}};
    }
    return nlohmann::json::object();
}

// The inverse of failureObject: {"refused": {"_0": 404}} gives refused with 404, {"refused": {}}
// gives nothing, and for the other cases the payload's content is not looked at.
std::optional<WebhookFailure> failureFrom(const nlohmann::json& json)
{
    if (!json.is_object() || json.size() != 1) return std::nullopt;
    const auto entry = json.begin();
    const auto& name = entry.key();
    const auto& payload = entry.value();
    if (!payload.is_object()) return std::nullopt;
    for (const auto& [failureCase, known] : kFailureNames) {
        if (name != known) continue;
        if (failureCase != FailureCase::refused) return WebhookFailure::of(failureCase);
        const auto status = payload.find("_0");
        if (status == payload.end() || !status->is_number_integer()) return std::nullopt;
        return WebhookFailure::refused(status->get<int>());
    }
    return std::nullopt;
}

// Absent or null is a plain "no date" and leaves `readable` alone; a wrong type or an unparsable
// date clears it. The flag is never set back to true here, so a later good field cannot hide an
// earlier bad one.
std::optional<WebhookStatus::TimePoint> dateIn(const nlohmann::json& object, const char* key,
                                               bool& readable)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) {
        readable = false;
        return std::nullopt;
    }
    auto date = instantFromInternetDate(found->get<std::string>());
    if (!date) readable = false;
    return date;
}

} // namespace

bool WebhookStatus::failing() const
{
    if (!failedAt || !failure) return false;
    // A tie goes to the success: with both at 10:00:05 the channel is not failing, with the
    // failure at 10:00:06 it is.
    return !sentAt || *failedAt > *sentAt;
}

void WebhookSettings::save(const WebhookAddress& address)
{
    // The secret goes first because the shown mark tells the sender that there is a secret to
    // read; written the other way round, a throwing store would leave a mark describing an address
    // that was never kept.
    m_store.set(address.url(), account);
    m_marks.set(encode(WebhookShown{std::string(kind(address.service())), address.host()}),
                shownKey);
    // The old record tells of deliveries to the previous address.
    m_marks.set(std::nullopt, statusKey);
}

void WebhookSettings::remove()
{
    // If this throws, the shown mark still stands, so the address goes on being shown as saved and
    // can be removed again.
    m_store.remove(account);
    m_marks.set(std::nullopt, shownKey);
    m_marks.set(std::nullopt, statusKey);
}

std::optional<WebhookAddress> WebhookSettings::address() const
{
    const auto data = m_store.get(account);
    if (!data) return std::nullopt;
    // A damaged secret with bytes that are not UTF-8 fails to parse as an address, as it should.
    auto parsed = WebhookAddress::parse(*data);
    if (auto* address = std::get_if<WebhookAddress>(&parsed)) return std::move(*address);
    return std::nullopt;
}

std::optional<WebhookShown> WebhookSettings::shown() const
{
    const auto text = m_marks.string(shownKey);
    return decodeShown(text ? std::optional<std::string_view>(*text) : std::nullopt);
}

WebhookStatus WebhookSettings::status() const
{
    const auto text = m_marks.string(statusKey);
    return decodeStatus(text ? std::optional<std::string_view>(*text) : std::nullopt)
        .value_or(WebhookStatus{});
}

void WebhookSettings::recordSent(TimePoint at)
{
    changeStatus([at](WebhookStatus& status) { status.sentAt = at; });
}

void WebhookSettings::recordFailure(const WebhookFailure& failure, TimePoint at)
{
    // Time and failure are set together, since failing() needs both.
    changeStatus([&](WebhookStatus& status) {
        status.failedAt = at;
        status.failure = failure;
    });
}

void WebhookSettings::changeStatus(const std::function<void(WebhookStatus&)>& change)
{
    // Decoding happens inside the callback, so the change applies to the value that modify hands
    // over and not to one read earlier.
    m_marks.modify(statusKey, [&](std::optional<std::string> current) {
        auto status =
            decodeStatus(current ? std::optional<std::string_view>(*current) : std::nullopt)
                .value_or(WebhookStatus{});
        change(status);
        return std::optional<std::string>(encode(status));
    });
}

std::string WebhookSettings::encode(const WebhookShown& shown)
{
    // By default dump throws on ill-formed UTF-8. Replacing such bytes keeps save() from stopping
    // here, after the secret is stored but before its mark is.
    return nlohmann::json{{"kind", shown.kind}, {"host", shown.host}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string WebhookSettings::encode(const WebhookStatus& status)
{
    auto object = nlohmann::json::object();
    if (status.sentAt) object["sentAt"] = internetDateTime(*status.sentAt);
    if (status.failedAt) object["failedAt"] = internetDateTime(*status.failedAt);
    if (status.failure) object["failure"] = failureObject(*status.failure);
    return object.dump();
}

std::optional<WebhookShown> WebhookSettings::decodeShown(std::optional<std::string_view> text)
{
    if (!text) return std::nullopt;
    // With exceptions off, bad JSON comes back as a discarded value, which is not an object, so
    // the next test covers both.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto kindValue = json.find("kind");
    const auto hostValue = json.find("host");
    if (kindValue == json.end() || !kindValue->is_string() || hostValue == json.end() ||
        !hostValue->is_string())
        return std::nullopt;
    return WebhookShown{kindValue->get<std::string>(), hostValue->get<std::string>()};
}

std::optional<WebhookStatus> WebhookSettings::decodeStatus(std::optional<std::string_view> text)
{
    if (!text) return std::nullopt;
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    // All or nothing: a good "sentAt" beside a numeric "failedAt" gives no status at all, not half
    // of one.
    bool readable = true;
    WebhookStatus status;
    status.sentAt = dateIn(json, "sentAt", readable);
    status.failedAt = dateIn(json, "failedAt", readable);
    if (const auto failure = json.find("failure"); failure != json.end() && !failure->is_null()) {
        status.failure = failureFrom(*failure);
        if (!status.failure) readable = false;
    }
    if (!readable) return std::nullopt;
    return status;
}

} // namespace tallisk
