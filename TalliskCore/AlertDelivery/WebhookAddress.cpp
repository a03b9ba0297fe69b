/*
 * Checks a typed webhook address, tells from its host which service it belongs to, and builds the
 * HTTP request that carries a note there. `parse` gives either a problem or an address holding the
 * trimmed URL, the lowercased host and a service variant, which for Telegram also carries the chat
 * from the query. `request` and `kind` visit that variant, so a new service needs a branch in
 * `parse` and an overload in both visitors. Escaping differs by service, as each reads other
 * characters as markup.
 */
#include "AlertDelivery/WebhookAddress.h"

#include "AlertDelivery/AlertEmailClient.h"
#include "Base/Version.h"
#include "StoreAccess/Transport/CurlURL.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/ASCIIText.h"
#include "Text/Base64.h"
#include "Text/Concatenation.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace tallisk {

namespace {

bool holdsWhitespaceOrControl(std::string_view text)
{
    std::int32_t at = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (at < length) {
        UChar32 c = 0;
        // Moves `at` past a whole code point and makes `c` negative on malformed UTF-8, which
        // counts as a hit. `u_iscntrl` covers format characters too, so an invisible U+200B inside
        // the address is refused.
        U8_NEXT(text.data(), at, length, c);
        if (c < 0 || u_isUWhiteSpace(c) || u_iscntrl(c)) return true;
    }
    return false;
}

bool isOrUnder(std::string_view host, std::string_view domain)
{
    if (host == domain) return true;
    // The dot keeps out hosts that merely end in the same letters: for "example.org",
    // "a.example.org" has "." at index 1 and passes, "badexample.org" has "d" at index 2 and
    // fails. The size test comes first so that the index can't wrap below zero.
    return host.size() > domain.size() && host.ends_with(domain) &&
           host[host.size() - domain.size() - 1] == '.';
}

// The value of the first query item named exactly `name`; none when there is no such item or it
// has no "=".
std::optional<std::string> firstQueryValue(std::string_view query, std::string_view name)
{
    std::size_t start = 0;
    // The last item sets `start` to one past the length, which ends the loop. In "a=1&chat_id=5"
    // the first item ends at 3, the second runs from 4 to 13 and yields "5".
    while (start <= query.size()) {
        auto end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const auto item = query.substr(start, end - start);
        const auto equals = item.find('=');
        // Names are compared decoded, so "chat%5Fid" matches "chat_id". Without "=" the whole item
        // is the name.
        if (percentDecoded(item.substr(0, equals)) == name) {
            if (equals == std::string_view::npos) return std::nullopt;
            return percentDecoded(item.substr(equals + 1));
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool isLineBreak(UChar32 c)
{
    return c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

bool isDiscordMark(UChar32 c)
{
    static constexpr std::string_view kMarks = "\\*_~`|><[]()#";
    // The range test must come before the cast: cut down to a char, U+012A would pass for "*".
    return c < 0x80 && kMarks.find(static_cast<char>(c)) != std::string_view::npos;
}

// One pass over the input, so the "&" of an entity just written isn't escaped again. Bytes of
// multi-byte characters are above 0x7F and match none of the three.
std::string slackEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

std::string noteText(const Note& note)
{
    // An untitled note gets no leading line break.
    return note.title.empty() ? note.body : note.title + "\n" + note.body;
}

std::string userAgent()
{
    return AlertEmailClient::productUserAgent(Tallisk::version);
}

// Keys sorted (the object's own order), slashes as they are, UTF-8 unescaped. A malformed
// UTF-8 sequence becomes U+FFFD rather than losing the whole message.
std::string jsonBody(const nlohmann::json& object)
{
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

HTTPRequest jsonRequest(const std::string& url, const nlohmann::json& object)
{
    return HTTPRequest(url, "POST",
                       {{"Content-Type", "application/json"}, {"User-Agent", userAgent()}},
                       jsonBody(object));
}

} // namespace

WebhookAddress::WebhookAddress(std::string url, std::string host, Service service)
    : m_url(std::move(url)), m_host(std::move(host)), m_service(std::move(service))
{
}

std::variant<WebhookAddress, WebhookAddress::Problem> WebhookAddress::parse(std::string_view text)
{
    const auto trimmed = trimmedWhitespace(text);
    if (trimmed.empty() || holdsWhitespaceOrControl(trimmed)) return Problem::notAnAddress;

    // The host must follow "//" at once: the parser would also read "http:/hook" and
    // "https:///hook" as addresses of the host "hook".
    const auto colon = trimmed.find(':');
    // The order matters: `substr` throws when it starts past the end, and only a matched "//"
    // proves that `colon + 3` is within the text. For "https:" the first piece is just empty.
    if (colon == std::string_view::npos || trimmed.substr(colon + 1, 2) != "//" ||
        trimmed.substr(colon + 3, 1) == "/")
        return Problem::notAnAddress;

    const std::string url(trimmed);
    const CurlURL handle = parsedURL(url);
    if (!handle) return Problem::notAnAddress;
    const auto scheme = urlPart(handle, CURLUPART_SCHEME);
    const auto host = urlPart(handle, CURLUPART_HOST);
    if (!scheme || !host || host->empty()) return Problem::notAnAddress;
    if (lowercasedASCII(*scheme) != "https") return Problem::notHTTPS;

    const auto lowerHost = lowercased(*host);
    // Any https host not matched below is accepted and gets the generic JSON form. Discord alone
    // is matched with its subdomains; the others need the exact host.
    Service service = JSON{};
    if (lowerHost == slackHost) {
        service = Slack{};
    } else if (isOrUnder(lowerHost, discordHost) || isOrUnder(lowerHost, olderDiscordHost)) {
        service = Discord{};
    } else if (lowerHost == telegramHost) {
        const auto query = urlPart(handle, CURLUPART_QUERY).value_or(std::string());
        const auto chat = firstQueryValue(query, "chat_id");
        // A Telegram message needs its chat, so an address without one is refused here and not at
        // the first note.
        if (!chat || chat->empty()) return Problem::noChat;
        service = Telegram{*chat};
    } else if (lowerHost == ntfyHost) {
        service = Ntfy{};
    }
    return WebhookAddress(url, lowerHost, std::move(service));
}

std::string WebhookAddress::discordEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    bool lineStart = true;
    std::int32_t at = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (at < length) {
        const auto start = at;
        UChar32 c = 0;
        U8_NEXT(text.data(), at, length, c);
        // A hyphen is markup only where it can open a list: "- a" and "  - a" are escaped, "a-b"
        // is not.
        if (isDiscordMark(c) || (c == '-' && lineStart)) escaped += '\\';
        // Copies the original bytes, malformed ones included; `jsonBody` replaces those later.
        escaped.append(
            text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
        // Follows the escape test because it describes the next character. Spaces and tabs leave
        // the flag as it was.
        if (isLineBreak(c))
            lineStart = true;
        else if (c != ' ' && c != '\t')
            lineStart = false;
    }
    return escaped;
}

std::string WebhookAddress::headerTitle(std::string_view title)
{
    const bool plain = std::ranges::all_of(title, [](char c) {
        // A plain char may be signed, and bytes from 0x80 up would then be negative and pass as
        // ASCII.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && !isLineBreak(byte);
    });
    if (plain) return std::string(title);
    // An encoded word keeps the header ASCII and on one line; a raw line break would end the
    // header early. "é" becomes "=?UTF-8?B?w6k=?=".
    return "=?UTF-8?B?" + base64Encode(title) + "?=";
}

HTTPRequest WebhookAddress::request(const Note& note) const
{
    // Being local to a member function, this struct may read the private `m_url`.
    struct Build {
        const WebhookAddress& address;
        const Note& note;

        HTTPRequest operator()(const Slack&) const
        {
            return jsonRequest(address.m_url,
                               {{"text", concatenated({"*", slackEscaped(note.title), "*\n",
                                                       slackEscaped(note.body)})}});
        }
        HTTPRequest operator()(const Discord&) const
        {
            const auto content =
                concatenated({"**", discordEscaped(note.title), "**\n", discordEscaped(note.body)});
            // Cut after escaping, so the limit counts the added backslashes and asterisks too. The
            // empty "parse" list keeps an "@everyone" in a note from notifying anyone.
            return jsonRequest(address.m_url,
                               {{"content", std::string(firstCharacters(content, discordLimit))},
                                {"allowed_mentions", {{"parse", nlohmann::json::array()}}}});
        }
        HTTPRequest operator()(const Telegram& telegram) const
        {
            // No "parse_mode" is sent, so Telegram shows the text as it is and nothing needs
            // escaping.
            return jsonRequest(
                address.m_url,
                {{"chat_id", telegram.chatID},
                 {"text", std::string(firstCharacters(noteText(note), telegramLimit))},
                 {"disable_web_page_preview", true}});
        }
        HTTPRequest operator()(const Ntfy&) const
        {
            // The body goes out as raw text, which leaves the title to travel in a header, hence
            // `headerTitle`.
            return HTTPRequest(address.m_url, "POST",
                               {{"Content-Type", "text/plain;charset=utf-8"},
                                {"Title", headerTitle(note.title)},
                                {"User-Agent", userAgent()}},
                               note.body);
        }
        HTTPRequest operator()(const JSON&) const
        {
            return jsonRequest(
                address.m_url,
                {{"title", note.title}, {"body", note.body}, {"text", noteText(note)}});
        }
    };
    auto request = std::visit(Build{*this, note}, m_service);
    // A redirect could carry the note somewhere else, or in clear: it counts as the service's
    // answer instead.
    request.followRedirects = false;
    return request;
}

std::string_view kind(const WebhookAddress::Service& service)
{
    struct Name {
        std::string_view operator()(const WebhookAddress::Telegram&) const { return "telegram"; }
        std::string_view operator()(const WebhookAddress::Slack&) const { return "slack"; }
        std::string_view operator()(const WebhookAddress::Discord&) const { return "discord"; }
        std::string_view operator()(const WebhookAddress::Ntfy&) const { return "ntfy"; }
        std::string_view operator()(const WebhookAddress::JSON&) const { return "json"; }
    };
    // A service without an overload in `Name` fails to compile. The names are literals, so the
    // view stays valid after `service` is gone.
    return std::visit(Name{}, service);
}

} // namespace tallisk
