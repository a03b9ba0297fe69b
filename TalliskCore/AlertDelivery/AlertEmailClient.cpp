/*
 * Turns four relay operations into HTTP exchanges and their answers into plain values or an
 * AlertEmailError. Each operation gives post a builder for its JSON body; post adds the token,
 * sends the request and parses the answer, and the operation then checks the "status" word before
 * it reads any numbers. Answers other than 200 go through failure, which picks the error from the
 * HTTP status and the relay's "error" word. Members are read by helpers that give none for a
 * missing or wrongly typed value, and relay times reach the clock type only after clamping.
 */
#include "AlertDelivery/AlertEmailClient.h"

#include "BackupService/BackupClient.h"
#include "Base/SystemSleeper.h"
#include "Base/Version.h"
#include "Platform/Keychain.h"
#include "Records/InternetDate.h"
#include "Records/JSONCoding.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/URLError.h"
#include "Text/UnicodeText.h"

#include <date/date.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <array>
#include <utility>

// The relay's address comes from the build (the CMake setting TALLISK_ALERT_MAIL_RELAY), on this
// file alone; a build that names none sends no alert mail.
#ifndef TALLISK_ALERT_MAIL_RELAY
#define TALLISK_ALERT_MAIL_RELAY ""
#endif

namespace tallisk {

namespace {

using TimePoint = AlertEmailClient::TimePoint;
using Seconds = AlertEmailClient::Seconds;
template <typename Value> using Result = AlertEmailClient::Result<Value>;

// Seven days, 604,800 seconds, held as a double so that offsets can be clamped before they are
// converted to clock ticks.
constexpr double kLongestWaitSeconds =
    std::chrono::duration_cast<std::chrono::seconds>(AlertEmailClient::kLongestRelayWait).count();
// Wider than any count the relay has reason to give, narrow enough for any integer type.
constexpr double kLargestCount = 1e9;

// Integers and fractions both come out as a double. A missing member, a null and a number written
// as a string all give none, so callers have one case to handle.
std::optional<double> numberMember(const nlohmann::json& object, std::string_view key)
{
    if (!object.is_object()) return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

std::optional<std::string> textMember(const nlohmann::json& object, std::string_view key)
{
    if (!object.is_object()) return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// The whole part of a JSON number, kept within kLargestCount either way.
std::optional<std::int64_t> countMember(const nlohmann::json& object, std::string_view key)
{
    const auto number = numberMember(object, key);
    // NaN has to leave here: std::clamp would hand it through, and converting it to an integer is
    // undefined.
    if (!number || std::isnan(*number)) return std::nullopt;
    // The clamp comes before the cast because a double outside the integer's range has no defined
    // conversion. 4.9 gives 4, -4.9 gives -4 and 5e12 gives 1,000,000,000.
    return static_cast<std::int64_t>(
        std::clamp(std::trunc(*number), -kLargestCount, kLargestCount));
}

double clampedOffset(double seconds)
{
    // Every comparison with NaN is false, so std::clamp would return it unchanged; it counts as no
    // offset instead. Infinities end at the limits.
    if (std::isnan(seconds)) return 0;
    return std::clamp(seconds, -kLongestWaitSeconds, kLongestWaitSeconds);
}

TimePoint after(TimePoint start, double seconds)
{
    // The offset must be clamped before duration_cast, since the clock counts in integer ticks
    // that a huge double would overflow.
    return start + std::chrono::duration_cast<TimePoint::duration>(Seconds(clampedOffset(seconds)));
}

double epochSeconds(TimePoint instant)
{
    return std::chrono::duration<double>(instant.time_since_epoch()).count();
}

// A relay time T (seconds since 1970) on the local clock: with the relay's own now N, the answer's
// local arrival plus T − N; without, T itself. Either way within kLongestRelayWait of the arrival.
TimePoint localTime(double relayTime, std::optional<double> relayNow, TimePoint localNow)
{
    // With T = 1600 and N = 1000 the result is 600 seconds after the arrival, however wrong the
    // local clock is. Without N, the local time subtracted here is added back by after, which
    // leaves T itself unless the clamp applies.
    const double offset = relayNow ? relayTime - *relayNow : relayTime - epochSeconds(localNow);
    return after(localNow, offset);
}

// A whole field of `digits` decimal digits (`fewest` to `digits` of them), at most `largest`.
std::optional<unsigned> fieldNumber(std::string_view field, std::size_t fewest, std::size_t digits,
                                    unsigned largest)
{
    unsigned value = 0;
    if (field.size() < fewest || field.size() > digits) return std::nullopt;
    // from_chars takes no leading space or plus sign, and no minus sign for an unsigned value.
    // Comparing the end pointer as well refuses a field such as "1x", where only the first
    // character is a digit.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc{} || end != field.data() + field.size() || value > largest)
        return std::nullopt;
    return value;
}

// An HTTP date as servers send it, "Mon, 02 Mar 2026 09:00:00 GMT" ("UTC" counts as "GMT"), with
// a weekday that matches the date; none for anything else. The names are English whatever the
// process's locale.
std::optional<TimePoint> httpDate(std::string_view text)
{
    static constexpr std::array<std::string_view, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed",
                                                               "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> kMonths{
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto fields = whitespaceSeparated(text);
    // The count is tested first because the indexing here and below relies on exactly six fields,
    // and back() on a field that is not empty.
    if (fields.size() != 6 || fields[0].size() != 4 || fields[0].back() != ',' ||
        (fields[5] != "GMT" && fields[5] != "UTC"))
        return std::nullopt;
    const auto weekday = std::find(kWeekdays.begin(), kWeekdays.end(), fields[0].substr(0, 3));
    const auto month = std::find(kMonths.begin(), kMonths.end(), fields[2]);
    const auto day = fieldNumber(fields[1], 1, 2, 31);
    const auto year = fieldNumber(fields[3], 4, 4, 9999);
    const auto clock = fields[4];
    // The length of 8 is what makes the fixed positions in clock valid: substr throws when its
    // start lies past the end.
    if (weekday == kWeekdays.end() || month == kMonths.end() || !day || !year ||
        clock.size() != 8 || clock[2] != ':' || clock[5] != ':')
        return std::nullopt;
    const auto hours = fieldNumber(clock.substr(0, 2), 2, 2, 23);
    const auto minutes = fieldNumber(clock.substr(3, 2), 2, 2, 59);
    // At most 59, so a date that names a leap second, "23:59:60", gives none.
    const auto seconds = fieldNumber(clock.substr(6, 2), 2, 2, 59);
    // The table index is one less than the month number: "Mar" stands at index 2 and becomes month
    // 3.
    const date::year_month_day calendarDay{
        date::year{static_cast<int>(*year)},
        date::month{static_cast<unsigned>(month - kMonths.begin() + 1)}, date::day{*day}};
    // ok() catches what the separate ranges let through, such as day 0 or 31 February. It has to
    // come before the conversion to sys_days, which is only meaningful for a real date.
    if (!hours || !minutes || !seconds || !calendarDay.ok()) return std::nullopt;
    const date::sys_days days{calendarDay};
    // kWeekdays starts with Sunday because date::weekday counts Sunday as 0. For 2 March 2026 both
    // sides are Monday, index 1.
    if (date::weekday{days} != date::weekday{static_cast<unsigned>(weekday - kWeekdays.begin())})
        return std::nullopt;
    return clockInstant(days + std::chrono::hours{*hours} + std::chrono::minutes{*minutes} +
                        std::chrono::seconds{*seconds});
}

// The whole text must be one number in plain decimal notation: "1e3" stops at the "e" and gives
// none. A minus sign, "inf" and "nan" do get through, so the caller has to check sign and
// finiteness.
std::optional<double> decimalNumber(std::string_view text)
{
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Only the machine's own want of a network: a connection that broke on an online machine is the
// relay's, and the transport tells the two apart.
bool isOffline(URLError::Case errorCase)
{
    using Case = URLError::Case;
    return errorCase == Case::notConnectedToInternet || errorCase == Case::dataNotAllowed ||
           errorCase == Case::internationalRoamingOff;
}

bool isInsecure(URLError::Case errorCase)
{
    return errorCase == URLError::Case::secureConnectionFailed ||
           errorCase == URLError::Case::serverCertificateUntrusted;
}

bool statusIs(const nlohmann::json& object, std::string_view expected)
{
    // An absent or non-text "status" is an empty optional, which equals no text, so it counts as a
    // mismatch.
    return textMember(object, "status") == expected;
}

} // namespace

std::optional<std::string> AlertEmailClient::configuredAddress()
{
    return usableAddress(TALLISK_ALERT_MAIL_RELAY, BackupClient::configuredAddress().has_value());
}

std::optional<std::string> AlertEmailClient::usableAddress(std::string_view relay, bool backupNamed)
{
    if (!backupNamed || !BackupClient::acceptsAddress(relay)) return std::nullopt;
    return std::string(relay);
}

std::string AlertEmailClient::productUserAgent(std::string_view version)
{
    // No build number exists on this platform, so the part in brackets is always "release".
    return "Ranquill/" + std::string(version) + " (release)";
}

AlertEmailClient::AlertEmailClient(TokenProvider token, Renew renew,
                                   std::optional<std::string> machine, HTTPTransport& transport,
                                   std::string version, std::string userAgent, Clock now,
                                   std::optional<std::string> address)
    : m_token(std::move(token)), m_renew(std::move(renew)), m_machine(std::move(machine)),
      m_transport(&transport), m_version(std::move(version)), m_userAgent(std::move(userAgent)),
      m_now(std::move(now))
{
    // An address that is not accepted leaves m_base empty, which configured() reports and post
    // turns into an error. kPath ends in a slash, so post only has to append the operation's name.
    if (address && BackupClient::acceptsAddress(*address)) m_base = *address + std::string(kPath);
}

AlertEmailClient AlertEmailClient::live(TokenProvider token, Renew renew,
                                        std::optional<std::string> machine,
                                        HTTPTransport& transport)
{
    return live(std::move(token), std::move(renew), std::move(machine), transport,
                configuredAddress());
}

AlertEmailClient AlertEmailClient::live(TokenProvider token, Renew renew,
                                        std::optional<std::string> machine,
                                        HTTPTransport& transport,
                                        std::optional<std::string> address)
{
    // One version string serves both the "version" member of the bodies and the user agent, so the
    // two agree.
    const std::string version(Tallisk::version);
    return AlertEmailClient(
        std::move(token), std::move(renew), std::move(machine), transport, version,
        productUserAgent(version), [] { return std::chrono::system_clock::now(); },
        std::move(address));
}

// Runs one operation to its end: a 200 with a JSON object gives an Answer, everything else an
// error. The builder is called on this thread before post returns, so the operations may capture
// their arguments by reference.
Result<AlertEmailClient::Answer> AlertEmailClient::post(std::string_view operation,
                                                        const BodyBuilder& body,
                                                        std::stop_token stop) const
{
    // Checked before the token provider is called, so a client without a relay or a valid machine
    // identifier asks for no token.
    if (!m_base || !m_machine || !BackupClient::isMachineIdentifier(*m_machine))
        return AlertEmailError::network();
    // At most two rounds: every path through the body returns, except a 401 in the first round.
    for (int attempt = 1;; ++attempt) {
        std::optional<std::string> token;
        std::string text;
        try {
            // Token and body are made afresh in each round: the second must pick up what m_renew
            // obtained, and the first body has been moved into its request. If no token is left
            // after the renewal, the call ends as notConnected.
            token = m_token ? m_token() : std::nullopt;
            if (!token || token->empty()) return AlertEmailError::notConnected();
            // Ill-formed UTF-8 in a text of the mail goes out as U+FFFD: the body is always JSON.
            text = compactJSON(body(*m_machine));
        } catch (const Keychain::Failure& failure) {
            return AlertEmailError::keychain(Keychain::refusalStatus(failure));
        } catch (const std::exception&) {
            return AlertEmailError::network();
        }
        HTTPRequest request(*m_base + std::string(operation), "POST",
                            {{"content-type", "application/json"},
                             {"accept", "application/json"},
                             {"user-agent", m_userAgent},
                             {"authorization", "Bearer " + *token}},
                            std::move(text));
        // A redirect would carry the token and the address to wherever it points: the answer
        // stands as the relay's own, a failure.
        request.followRedirects = false;
        HTTPResponse response;
        try {
            response = m_transport->send(request, stop);
        } catch (const URLError& error) {
            // Asked before the error case is looked at, so an exchange whose answer was lost is
            // reported as that and not as an ordinary network failure.
            if (error.isUnanswered()) return AlertEmailError::unanswered();
            if (isInsecure(error.errorCase())) return AlertEmailError::insecure();
            return isOffline(error.errorCase()) ? AlertEmailError::offline()
                                                : AlertEmailError::network();
        } catch (const std::exception&) {
            return AlertEmailError::network();
        }
        // Taken once, straight after the exchange and before parsing, so that all times derived
        // from this answer start from the same arrival.
        const auto localNow = m_now();
        // A value nested past the bounded reader's depth is no answer of the relay's: reading or
        // copying it would recurse once a level. The object is moved, never copied, from here on.
        auto parsed = parseShallowJSON(response.body);
        const bool isObject = parsed && parsed->is_object();
        // Only a success has to carry an object. Other statuses go on with an empty one, since
        // failure can still decide by the status when the body is, say, an HTML page.
        if (response.status == 200 && !isObject) return AlertEmailError::unreadable();
        nlohmann::json object = isObject ? std::move(*parsed) : nlohmann::json::object();
        if (response.status == 200) {
            // Read before the object is moved into the Answer, which leaves nothing to read
            // behind.
            const auto relayNow = numberMember(object, "now");
            return Answer{std::move(object), relayNow, localNow};
        }
        // Only the first refusal leads to another round, and it does so even when m_renew is
        // empty. A second 401 goes to failure and becomes server 401.
        if (response.status == 401 && attempt == 1) {
            if (m_renew) m_renew();
            continue;
        }
        return failure(response, object, localNow);
    }
}

Result<AlertEmailClient::CodeSent> AlertEmailClient::start(std::string_view address,
                                                           std::stop_token stop) const
{
    auto answer = post(
        "start",
        [&](const std::string& machine) {
            return nlohmann::json{
                {"machine", machine}, {"version", m_version}, {"address", address}};
        },
        std::move(stop));
    if (auto* error = std::get_if<AlertEmailError>(&answer)) return *error;
    const auto& reply = std::get<Answer>(answer);
    const auto expires = numberMember(reply.object, "expires_at");
    // The expiry is required because CodeSent has no meaningful default for it, while a missing
    // "tries" falls back to kDefaultTries. An "expires_at" 600 seconds after the relay's "now"
    // gives an expiry 600 seconds after the arrival.
    if (!statusIs(reply.object, "code_sent") || !expires) return AlertEmailError::unreadable();
    return CodeSent{localTime(*expires, reply.serverNow, reply.localNow),
                    countMember(reply.object, "tries").value_or(kDefaultTries)};
}

// An empty result means success here and in remove; a value is the reason for the failure.
std::optional<AlertEmailError> AlertEmailClient::verify(std::string_view code,
                                                        std::stop_token stop) const
{
    auto answer = post(
        "verify",
        [&](const std::string& machine) {
            return nlohmann::json{{"machine", machine}, {"code", code}};
        },
        std::move(stop));
    if (auto* error = std::get_if<AlertEmailError>(&answer)) return *error;
    if (!statusIs(std::get<Answer>(answer).object, "verified"))
        return AlertEmailError::unreadable();
    return std::nullopt;
}

Result<AlertEmailClient::Sent>
AlertEmailClient::send(const AlertEmail& mail, std::string_view address, std::stop_token stop) const
{
    auto answer = post(
        "send",
        [&](const std::string& machine) {
            return nlohmann::json{{"machine", machine},
                                  {"version", m_version},
                                  {"address", address},
                                  {"alert", mail.object()}};
        },
        std::move(stop));
    if (auto* error = std::get_if<AlertEmailError>(&answer)) return *error;
    const auto& object = std::get<Answer>(answer).object;
    // A duplicate is a success, with the flag set so the caller can tell it from a fresh send. Any
    // other word than these two is unreadable.
    const bool duplicate = statusIs(object, "duplicate");
    if (!duplicate && !statusIs(object, "sent")) return AlertEmailError::unreadable();
    // An answer without "sends_left" counts as none left.
    return Sent{duplicate, countMember(object, "sends_left").value_or(0)};
}

std::optional<AlertEmailError> AlertEmailClient::remove(std::stop_token stop) const
{
    auto answer = post(
        "remove",
        [&](const std::string& machine) {
            // No address goes into this body; the relay gets only the machine identifier and the
            // version, besides the bearer token.
            return nlohmann::json{{"machine", machine}, {"version", m_version}};
        },
        std::move(stop));
    if (auto* error = std::get_if<AlertEmailError>(&answer)) return *error;
    if (!statusIs(std::get<Answer>(answer).object, "removed")) return AlertEmailError::unreadable();
    return std::nullopt;
}

TimePoint AlertEmailClient::nextUTCMidnight(TimePoint after)
{
    // floor rounds down for instants before 1970 too, where a plain cast would round up towards
    // zero. 23:59:59 gives the instant one second later. The parameter hides the helper function
    // of the same name.
    return TimePoint(std::chrono::floor<date::days>(after) + date::days(1));
}

std::optional<Seconds> AlertEmailClient::retryAfterDelay(const HTTPResponse& response)
{
    const auto value = std::string(trimmedWhitespace(response.header("retry-after")));
    if (value.empty()) return std::nullopt;
    // The header has two forms; a plain number of seconds is tried first and a date only when that
    // fails.
    std::optional<double> delay = decimalNumber(value);
    if (!delay) {
        const auto when = httpDate(value);
        const auto answered = httpDate(response.header("date"));
        // Both dates come from the answer, so the local clock plays no part: a Retry-After of
        // 09:00:30 with a Date of 09:00:00 on the same day gives 30 seconds. Without a readable
        // Date the wait is unknown.
        if (!when || !answered) return std::nullopt;
        // In whole seconds: nanoseconds between two far dates would overflow.
        const auto apart = std::chrono::floor<std::chrono::seconds>(*when) -
                           std::chrono::floor<std::chrono::seconds>(*answered);
        delay = static_cast<double>(apart.count());
    }
    // Drops zero, negative numbers and dates already past, as well as the "inf" and "nan" that
    // decimalNumber accepts.
    if (!std::isfinite(*delay) || *delay <= 0) return std::nullopt;
    // A header of "7200" is cut to 3600 seconds.
    return Seconds(std::min(*delay, static_cast<double>(kLongestRetryAfter.count())));
}

AlertEmailError AlertEmailClient::failure(const HTTPResponse& response,
                                          const nlohmann::json& object, TimePoint localNow)
{
    const auto relayNow = numberMember(object, "now");
    const auto code = textMember(object, "error").value_or("");
    // For limits that end at a set time: the relay's "resets_at" moved onto the local clock or,
    // without one, the next UTC midnight after the arrival.
    const auto resetTime = [&] {
        const auto resets = numberMember(object, "resets_at");
        return resets ? localTime(*resets, relayNow, localNow) : nextUTCMidnight(localNow);
    };
    // The body's "retry_after" goes before the header, and one that is zero, negative or not
    // finite is passed over in favour of it. The caps differ: a wait from the body may reach seven
    // days through after, one from the header only an hour.
    const auto retryTime = [&]() -> std::optional<TimePoint> {
        const auto retry = numberMember(object, "retry_after");
        if (retry && std::isfinite(*retry) && *retry > 0) return after(localNow, *retry);
        if (const auto delay = retryAfterDelay(response)) return after(localNow, delay->count());
        return std::nullopt;
    };
    const int status = response.status;
    // The status picks the group and the "error" word the case within it. With a word not listed,
    // 400, 429 and 503 end in a general error of their own, while 403, 404, 410 and 422 break out
    // to server with the status: a 404 without "no_code" gives server 404.
    switch (status) {
    case 400:
        if (code == "bad_email") return AlertEmailError::badEmail();
        if (code == "bad_alert") return AlertEmailError::badAlert();
        return AlertEmailError::badRequest();
    case 403:
        if (code == "not_verified") return AlertEmailError::notVerified();
        if (code == "address_mismatch") return AlertEmailError::addressMismatch();
        break;
    case 404:
        if (code == "no_code") return AlertEmailError::noCode();
        break;
    case 410:
        if (code == "code_expired") return AlertEmailError::codeExpired();
        break;
    case 422:
        // A missing "tries_left" is reported as 0, so the caller sees no attempts left.
        if (code == "wrong_code")
            return AlertEmailError::wrongCode(countMember(object, "tries_left").value_or(0));
        break;
    case 426:
        // The error word is not looked at here; "minimum" is passed on as none when the relay does
        // not name it.
        return AlertEmailError::updateRequired(textMember(object, "minimum"));
    case 429:
        if (code == "start_limit") return AlertEmailError::startLimit(resetTime());
        // This error needs a definite time, so without a usable wait it is set to 86,400 seconds,
        // one day, after the arrival. rateLimited below passes the missing time on instead.
        if (code == "mailbox_limit")
            return AlertEmailError::mailboxLimit(
                retryTime().value_or(localNow + std::chrono::seconds(86'400)));
        if (code == "send_limit") return AlertEmailError::sendLimit(resetTime());
        return AlertEmailError::rateLimited(retryTime());
    case 503:
        if (code == "email_busy") return AlertEmailError::busy(resetTime());
        return AlertEmailError::unavailable();
    default:
        break;
    }
    // Also reached by statuses without a case above: redirects, which post does not follow,
    // successes other than 200, and the second 401.
    return AlertEmailError::server(status);
}

} // namespace tallisk
