/*
 * Builds the errors that carry a detail, and converts every error to and from its stored JSON. One
 * table pairs each case with its name and serves both directions. Writing picks the payload
 * members by case; reading first finds the single key that names a case, then rebuilds the error
 * through the same factories that other callers use, so their rules also hold for stored data. A
 * new case with a payload needs a factory, a table entry and a branch in both switches.
 */
#include "Records/AlertEmailError.h"

#include "Records/DecodingError.h"
#include "Records/InternetDate.h"
#include "Records/JSONCoding.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tallisk {

namespace {

using Case = AlertEmailError::Case;

// The size is written out: an entry too many fails to compile, but one too few leaves a last pair
// of badRequest and an empty name. The names are stored data, so renaming one makes errors already
// kept under it unreadable.
constexpr std::array<std::pair<Case, std::string_view>, 24> kCaseNames{{
    {Case::badRequest, "badRequest"},
    {Case::badEmail, "badEmail"},
    {Case::badAlert, "badAlert"},
    {Case::notVerified, "notVerified"},
    {Case::addressMismatch, "addressMismatch"},
    {Case::noCode, "noCode"},
    {Case::codeExpired, "codeExpired"},
    {Case::codeIncomplete, "codeIncomplete"},
    {Case::wrongCode, "wrongCode"},
    {Case::updateRequired, "updateRequired"},
    {Case::rateLimited, "rateLimited"},
    {Case::startLimit, "startLimit"},
    {Case::mailboxLimit, "mailboxLimit"},
    {Case::sendLimit, "sendLimit"},
    {Case::unavailable, "unavailable"},
    {Case::busy, "busy"},
    {Case::offline, "offline"},
    {Case::network, "network"},
    {Case::server, "server"},
    {Case::unreadable, "unreadable"},
    {Case::unanswered, "unanswered"},
    {Case::notConnected, "notConnected"},
    {Case::keychain, "keychain"},
    {Case::insecure, "insecure"},
}};

std::optional<Case> caseNamed(std::string_view name)
{
    // The projection compares only the name of each pair, exactly and with case; the search in
    // caseName goes by the other half.
    const auto found =
        std::ranges::find(kCaseNames, name, &std::pair<Case, std::string_view>::second);
    if (found == kCaseNames.end()) return std::nullopt;
    return found->first;
}

AlertEmailError::TimePoint dateValue(const nlohmann::json& payload, std::string_view key)
{
    const auto text = requiredString(payload, key);
    // Text that is present but no valid date is an error of its own, distinct from a missing
    // member.
    const auto instant = instantFromInternetDate(text);
    if (!instant)
        throw DecodingError::dataCorrupted("Expected date string to be ISO8601-formatted.");
    return *instant;
}

} // namespace

AlertEmailError AlertEmailError::wrongCode(std::int64_t triesLeft)
{
    AlertEmailError error(Case::wrongCode);
    // A count of -3 becomes 0. Reading goes through here too, so a negative stored count also
    // comes back as 0.
    error.m_triesLeft = std::max<std::int64_t>(triesLeft, 0);
    return error;
}

AlertEmailError AlertEmailError::updateRequired(std::optional<std::string> minimum)
{
    AlertEmailError error(Case::updateRequired);
    error.m_minimum = std::move(minimum);
    return error;
}

AlertEmailError AlertEmailError::rateLimited(std::optional<TimePoint> until)
{
    AlertEmailError error(Case::rateLimited);
    // None is kept as it is and means the end of the limit is not known.
    error.m_until = until;
    return error;
}

AlertEmailError AlertEmailError::startLimit(TimePoint until)
{
    AlertEmailError error(Case::startLimit);
    error.m_until = until;
    return error;
}

AlertEmailError AlertEmailError::mailboxLimit(TimePoint until)
{
    AlertEmailError error(Case::mailboxLimit);
    error.m_until = until;
    return error;
}

AlertEmailError AlertEmailError::sendLimit(TimePoint until)
{
    AlertEmailError error(Case::sendLimit);
    error.m_until = until;
    return error;
}

AlertEmailError AlertEmailError::busy(TimePoint until)
{
    AlertEmailError error(Case::busy);
    error.m_until = until;
    return error;
}

AlertEmailError AlertEmailError::server(int status)
{
    AlertEmailError error(Case::server);
    error.m_status = status;
    return error;
}

AlertEmailError AlertEmailError::keychain(int status)
{
    AlertEmailError error(Case::keychain);
    // Shares its field with the server status. Equality compares the case as well, so server(5)
    // and keychain(5) stay different.
    error.m_status = status;
    return error;
}

std::string_view caseName(AlertEmailError::Case errorCase)
{
    // The result is used without a test for the end, which relies on the table listing every case.
    return std::ranges::find(kCaseNames, errorCase, &std::pair<Case, std::string_view>::first)
        ->second;
}

nlohmann::json storedForm(const AlertEmailError& error)
{
    // Starting from an object rather than a null value makes a case without details come out as
    // {}, the shape the reader asks for.
    auto payload = nlohmann::json::object();
    switch (error.errorCase()) {
    case Case::wrongCode:
        payload["triesLeft"] = error.triesLeft();
        break;
    case Case::updateRequired:
        if (error.minimum()) payload["minimum"] = *error.minimum();
        break;
    case Case::rateLimited:
    case Case::startLimit:
    case Case::mailboxLimit:
    case Case::sendLimit:
    case Case::busy:
        // The text keeps whole seconds only, so a time with a fraction does not compare equal
        // after a round trip.
        if (error.until()) payload["until"] = internetDateTime(*error.until());
        break;
    case Case::server:
    case Case::keychain:
        payload["_0"] = error.status();
        break;
    default:
        break;
    }
    // The doubled braces make an object with one member: the outer pair is the object, the inner
    // one its key and value.
    return {{std::string(caseName(error.errorCase())), std::move(payload)}};
}

AlertEmailError alertEmailErrorFrom(const nlohmann::json& json)
{
    objectValue(json, "AlertEmailError");
    std::optional<Case> named;
    const nlohmann::json* payload = nullptr;
    int count = 0;
    // Goes through all keys instead of stopping at the first match, so that a second case name is
    // noticed. {"busy":{…},"extra":1} counts 1 and is read; {"busy":{…},"offline":{}} counts 2 and
    // is refused.
    for (const auto& [key, value] : json.items()) {
        if (const auto found = caseNamed(key)) {
            named = found;
            // Points into the caller's JSON, which outlives this call; nothing is copied.
            payload = &value;
            ++count;
        }
    }
    // A count of one also proves that the name and the payload were set, so both can be
    // dereferenced below.
    if (count != 1)
        throw DecodingError::typeMismatch("Invalid number of keys found, expected one.");
    objectValue(*payload, caseName(*named));
    switch (*named) {
    case Case::wrongCode:
        return AlertEmailError::wrongCode(requiredInteger(*payload, "triesLeft"));
    case Case::updateRequired:
        return AlertEmailError::updateRequired(optionalString(*payload, "minimum"));
    case Case::rateLimited:
        // Among the cases with a time, only this one may lack it. The test must come first because
        // dateValue demands the member.
        if (!optionalMember(*payload, "until")) return AlertEmailError::rateLimited(std::nullopt);
        return AlertEmailError::rateLimited(dateValue(*payload, "until"));
    case Case::startLimit:
        return AlertEmailError::startLimit(dateValue(*payload, "until"));
    case Case::mailboxLimit:
        return AlertEmailError::mailboxLimit(dateValue(*payload, "until"));
    case Case::sendLimit:
        return AlertEmailError::sendLimit(dateValue(*payload, "until"));
    case Case::busy:
        return AlertEmailError::busy(dateValue(*payload, "until"));
    case Case::server:
        return AlertEmailError::server(static_cast<int>(requiredInteger(*payload, "_0")));
    case Case::keychain:
        return AlertEmailError::keychain(static_cast<int>(requiredInteger(*payload, "_0")));
    default:
        // These cases carry no details: the payload had to be an object, but its members are
        // ignored. The private constructor is open here because the class names this function a
        // friend.
        return AlertEmailError(*named);
    }
}

} // namespace tallisk
