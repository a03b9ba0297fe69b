#include "FuzzInput.h"

#include "AlertDelivery/WebhookAddress.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <variant>

using namespace tallisk;

// A webhook address is pasted by the user and read back from the secret store, and the notes it
// carries hold store names: parsing never fails otherwise than with a problem, a kept address reads
// back as itself, and every request keeps the services' limits and a header without line breaks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [text, rest] = fuzz::split(fuzz::bytes(data, size));
    const auto [title, body] = fuzz::split(rest);

    const auto parsed = WebhookAddress::parse(text);
    const auto* address = std::get_if<WebhookAddress>(&parsed);
    if (!address) return 0;
    fuzz::check(whitespaceSeparated(address->url()).size() == 1, "white space kept in the address");
    const auto again = WebhookAddress::parse(address->url());
    fuzz::check(std::holds_alternative<WebhookAddress>(again) &&
                    std::get<WebhookAddress>(again) == *address,
                "a kept address reads back otherwise");

    const auto request = address->request(Note{std::string(title), std::string(body)});
    fuzz::check(request.method == "POST" && request.url == address->url(), "request target");
    fuzz::check(!request.followRedirects, "redirects followed");
    for (const auto& [name, value] : request.headers)
        fuzz::check(value.find_first_of("\r\n") == std::string::npos, "line break in a header");
    if (std::holds_alternative<WebhookAddress::Ntfy>(address->service())) return 0;

    const auto json = nlohmann::json::parse(request.body.value_or(""), nullptr, false);
    fuzz::check(json.is_object(), "a JSON body that does not parse");
    if (std::holds_alternative<WebhookAddress::Discord>(address->service()))
        fuzz::check(characterCount(json.at("content").get<std::string>()) <=
                        WebhookAddress::discordLimit,
                    "Discord message over its limit");
    if (std::holds_alternative<WebhookAddress::Telegram>(address->service()))
        fuzz::check(characterCount(json.at("text").get<std::string>()) <=
                        WebhookAddress::telegramLimit,
                    "Telegram message over its limit");
    return 0;
}
