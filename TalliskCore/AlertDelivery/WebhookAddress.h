#pragma once

#include "Platform/Notifications.h"
#include "Records/WebhookFailure.h"
#include "StoreAccess/Transport/HTTPRequest.h"

#include <string>
#include <string_view>
#include <variant>

namespace tallisk {

// The one incoming webhook that every note can also go to, and the only place that knows how a
// note is written for each service. The service is told by the host alone (Slack, Discord,
// Telegram, ntfy, or any other https endpoint taking JSON), so a pasted address never needs a
// choice from the user. The address usually embeds a token: it is a secret, kept in the secret
// store, and only its service and host are ever shown or logged.
//
// Parsing and building requests are pure; the values may be used from any thread.
class WebhookAddress {
public:
    struct Telegram {
        std::string chatID; // percent-decoded, sent as a JSON string
        bool operator==(const Telegram&) const = default;
    };
    struct Slack {
        bool operator==(const Slack&) const = default;
    };
    struct Discord {
        bool operator==(const Discord&) const = default;
    };
    struct Ntfy {
        bool operator==(const Ntfy&) const = default;
    };
    struct JSON {
        bool operator==(const JSON&) const = default;
    };
    using Service = std::variant<Telegram, Slack, Discord, Ntfy, JSON>;

    using Problem = WebhookAddressProblem;

    static constexpr std::string_view slackHost = "hooks.slack.com";
    static constexpr std::string_view discordHost = "discord.com";
    static constexpr std::string_view olderDiscordHost = "discordapp.com";
    static constexpr std::string_view telegramHost = "api.telegram.org";
    static constexpr std::string_view ntfyHost = "ntfy.sh";
    // Discord cuts a message at this many characters, Telegram at this many.
    static constexpr std::size_t discordLimit = 2000;
    static constexpr std::size_t telegramLimit = 4096;

    // The text as pasted: blanks and line breaks around it are dropped; white space inside it, no
    // host or a scheme other than https (in any case) is refused. Never throws.
    static std::variant<WebhookAddress, Problem> parse(std::string_view text);

    // The POST that carries the note to this address; it cannot fail. Redirects are not followed.
    HTTPRequest request(const Note& note) const;

    // The address as parsed: every request goes to it, query included.
    const std::string& url() const { return m_url; }
    const Service& service() const { return m_service; }
    // Lower case; empty when the address has none.
    const std::string& host() const { return m_host; }

    // Discord's formatting marks and line-leading hyphens escaped with a backslash.
    static std::string discordEscaped(std::string_view text);
    // The title as an HTTP header value: as it is when plain ASCII on one line, else one RFC 2047
    // encoded word.
    static std::string headerTitle(std::string_view title);

    bool operator==(const WebhookAddress&) const = default;

private:
    WebhookAddress(std::string url, std::string host, Service service);

    std::string m_url;
    std::string m_host;
    Service m_service;
};

// "telegram", "slack", "discord", "ntfy", "json": how the service is named in storage and on
// screen.
std::string_view kind(const WebhookAddress::Service& service);

} // namespace tallisk
