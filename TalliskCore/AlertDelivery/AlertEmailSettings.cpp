/*
 * Turns the two alert mail records into compact JSON text and back, and applies the text rules for
 * a typed address and a typed code. Decoding goes through `decoded`, which runs a strict reader
 * and turns what it throws into no record; the getters and the change methods then fall back to a
 * default record. Encoding writes the same keys the readers look up, so a key renamed on one side
 * must be renamed on the other. `changeState` and `changeStatus` decode, edit and encode inside a
 * single `modify` call, while `save` replaces the text without reading it.
 */
#include "AlertDelivery/AlertEmailSettings.h"

#include "Platform/HealthMarks.h"
#include "Records/DecodingError.h"
#include "Records/InternetDate.h"
#include "Records/JSONCoding.h"
#include "Text/ASCIIText.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tallisk {

namespace {

using TimePoint = std::chrono::system_clock::time_point;

constexpr std::string_view kBullets = "\u2022\u2022\u2022";
// Must stay equal to `kCodeLength` in AlertEmailSetup.cpp: `verify` there takes a code only at
// exactly that length, and `digits` returns no more than this.
constexpr std::size_t kCodeDigits = 6;

// Throws on text that is no date, so one bad date makes the whole record unreadable, not just its
// own field.
TimePoint dateMember(const nlohmann::json& object, std::string_view key)
{
    const auto instant = instantFromInternetDate(requiredString(object, key));
    if (!instant)
        throw DecodingError::dataCorrupted("Expected date string to be ISO8601-formatted.");
    return *instant;
}

std::optional<TimePoint> optionalDate(const nlohmann::json& object, std::string_view key)
{
    // Only an absent member gives none; one that is present but malformed still throws in
    // `dateMember`.
    if (!optionalMember(object, key)) return std::nullopt;
    return dateMember(object, key);
}

void putDate(nlohmann::json& object, std::string_view key, const std::optional<TimePoint>& date)
{
    if (date) object[std::string(key)] = internetDateTime(*date);
}

// `Record` is deduced from the reader passed in, so both records share this one path from failure
// to none.
template <typename Record>
std::optional<Record> decoded(std::optional<std::string_view> text,
                              Record (*read)(const nlohmann::json&))
{
    if (!text) return std::nullopt;
    try {
        return read(parseJSON(*text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

AlertEmailState stateFrom(const nlohmann::json& json)
{
    // The result is dropped: the call is here for its check, before any member is looked up.
    objectValue(json, "AlertEmailState");
    AlertEmailState state;
    state.address = optionalString(json, "address");
    state.verifiedAt = optionalDate(json, "verifiedAt");
    state.on = boolValue(requiredMember(json, "on"), "on");
    if (const auto* pending = optionalMember(json, "pending")) {
        objectValue(*pending, "pending");
        const auto* unanswered = optionalMember(*pending, "verifyUnanswered");
        // Filled by position, so these four values must keep the order of the fields in `Pending`.
        // An absent "verifyUnanswered" means false, since `encode` leaves it out then.
        state.pending = AlertEmailState::Pending{
            requiredString(*pending, "address"), dateMember(*pending, "expiresAt"),
            requiredInteger(*pending, "triesLeft"),
            unanswered != nullptr && boolValue(*unanswered, "verifyUnanswered")};
    }
    state.removalPending = boolValue(requiredMember(json, "removalPending"), "removalPending");
    return state;
}

AlertEmailStatus statusFrom(const nlohmann::json& json)
{
    objectValue(json, "AlertEmailStatus");
    AlertEmailStatus status;
    status.sentAt = optionalDate(json, "sentAt");
    status.waitUntil = optionalDate(json, "waitUntil");
    if (const auto* problem = optionalMember(json, "problem"))
        status.problem = alertEmailErrorFrom(*problem);
    status.problemAt = optionalDate(json, "problemAt");
    status.sendsLeft = optionalInteger(json, "sendsLeft");
    status.sendsDay = optionalString(json, "sendsDay");
    return status;
}

} // namespace

std::string AlertEmailSettings::encode(const AlertEmailState& state)
{
    // Each inner pair starts with a string, which makes nlohmann build an object here and not an
    // array.
    nlohmann::json json{{"on", state.on}, {"removalPending", state.removalPending}};
    if (state.address) json["address"] = *state.address;
    putDate(json, "verifiedAt", state.verifiedAt);
    if (state.pending) {
        json["pending"] = {{"address", state.pending->address},
                           {"expiresAt", internetDateTime(state.pending->expiresAt)},
                           {"triesLeft", state.pending->triesLeft}};
        // Has to follow the assignment of "pending" above, which replaces the whole value under
        // that key.
        if (state.pending->verifyUnanswered) json["pending"]["verifyUnanswered"] = true;
    }
    return compactJSON(json);
}

std::string AlertEmailSettings::encode(const AlertEmailStatus& status)
{
    // Starts as an explicit object because a default json value is null: a status with no field
    // set must be stored as {}, not as the text null.
    auto json = nlohmann::json::object();
    putDate(json, "sentAt", status.sentAt);
    putDate(json, "waitUntil", status.waitUntil);
    if (status.problem) json["problem"] = storedForm(*status.problem);
    putDate(json, "problemAt", status.problemAt);
    if (status.sendsLeft) json["sendsLeft"] = *status.sendsLeft;
    if (status.sendsDay) json["sendsDay"] = *status.sendsDay;
    return compactJSON(json);
}

std::optional<AlertEmailState> AlertEmailSettings::decodeState(std::optional<std::string_view> text)
{
    return decoded(text, stateFrom);
}

std::optional<AlertEmailStatus>
AlertEmailSettings::decodeStatus(std::optional<std::string_view> text)
{
    return decoded(text, statusFrom);
}

AlertEmailState AlertEmailSettings::state() const
{
    return decodeState(m_marks->string(stateKey)).value_or(AlertEmailState{});
}

AlertEmailStatus AlertEmailSettings::status() const
{
    return decodeStatus(m_marks->string(statusKey)).value_or(AlertEmailStatus{});
}

void AlertEmailSettings::save(const AlertEmailState& state)
{
    m_marks->set(encode(state), stateKey);
}

void AlertEmailSettings::save(const AlertEmailStatus& status)
{
    m_marks->set(encode(status), statusKey);
}

void AlertEmailSettings::changeState(const std::function<void(AlertEmailState&)>& change)
{
    // The callback runs while the marks are held, so `change` should only edit the record it is
    // given. If it throws, no new text is handed back. Text that can't be decoded counts as a
    // default record, and the edited default then replaces it.
    m_marks->modify(stateKey, [&](std::optional<std::string> current) {
        auto state = decodeState(current).value_or(AlertEmailState{});
        change(state);
        return std::optional(encode(state));
    });
}

void AlertEmailSettings::changeStatus(const std::function<void(AlertEmailStatus&)>& change)
{
    m_marks->modify(statusKey, [&](std::optional<std::string> current) {
        auto status = decodeStatus(current).value_or(AlertEmailStatus{});
        change(status);
        return std::optional(encode(status));
    });
}

std::string AlertEmailSettings::masked(std::string_view address)
{
    const auto at = address.rfind('@');
    if (at == std::string_view::npos || at == 0) return std::string(kBullets);
    const auto first = firstCharacters(address, 1);
    // A first character that runs into the "@" (a combining mark on it) is no first character.
    if (first.size() > at) return std::string(kBullets);
    return std::string(first) + std::string(kBullets) + std::string(address.substr(at));
}

std::optional<std::string> AlertEmailSettings::plausible(std::string_view typed)
{
    const auto address = trimmedWhitespace(typed);
    if (address.empty() || characterCount(address) > 254) return std::nullopt;
    // A single piece equal to the whole text means that no white space is left inside.
    if (whitespaceSeparated(address).size() != 1 || whitespaceSeparated(address)[0] != address)
        return std::nullopt;
    const auto at = address.find('@');
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos)
        return std::nullopt;
    const auto local = address.substr(0, at);
    if (local.empty() || characterCount(local) > 64) return std::nullopt;
    const auto domain = address.substr(at + 1);
    std::vector<std::string_view> labels;
    // Splits the domain at its dots. "example.org" has a dot at 7, giving "example", then `start`
    // 8 and the rest, "org". A trailing dot puts `start` at the length, which `substr` accepts,
    // and adds an empty label that is refused below.
    for (std::size_t start = 0;;) {
        const auto dot = domain.find('.', start);
        labels.push_back(domain.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (labels.size() < 2 || std::ranges::any_of(labels, &std::string_view::empty) ||
        characterCount(labels.back()) < 2)
        return std::nullopt;
    return std::string(address);
}

std::string AlertEmailSettings::digits(std::string_view typed)
{
    // By user-perceived character: a digit carrying a combining mark is no ASCII digit.
    std::string code;
    for (const auto character : characters(typed)) {
        if (code.size() == kCodeDigits) break;
        // The one-byte test also leaves out full-width digits. Other characters are skipped, not
        // refused: "12 34-567" gives "123456", the 7 being past the limit.
        if (character.size() == 1 && isASCIIDigit(character[0])) code += character[0];
    }
    return code;
}

} // namespace tallisk
