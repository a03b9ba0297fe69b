/*
 * Answers requests to one API host from scripts, after a gate has checked each one's signed bearer
 * token against the keys that newKey made. The gate reads the same virtual clock as the server, so
 * moving the sleeper's clock can expire a token. A token that passes is remembered with its issue
 * time, and log later joins that to the server's recorded requests. The static builders put
 * together JSON text for the scripts, and json wraps it as an answer.
 */
#include "Support/FakeConsole.h"

#include "Records/JSONCoding.h"
#include "Support/JSONText.h"
#include "Support/JSONValue.h"
#include "Support/TestKeys.h"

namespace tallisk::testing {

namespace {

// Keeps empty parts: "a..b" split at '.' gives "a", "", "b", and an empty text gives one empty
// part. The part count is therefore always one more than the number of separators, which the token
// check relies on.
std::vector<std::string> consoleSplit(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Undoes percent-encoding only, so "a%2Cb" becomes "a,b" while '+' stays a plus. A '%' with fewer
// than two characters after it is copied as it is; two characters that do not start with a hex
// number make std::stoi throw.
std::string consoleDecoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

LoopbackServer::Answer consoleNotAuthorized()
{
    return FakeConsole::json(
        FakeConsole::errors(401, "NOT_AUTHORIZED",
                            "Authentication credentials are missing or invalid.",
                            "Provide a properly configured and signed bearer token, and make sure "
                            "that it has not expired. Learn more about Generating Tokens for API "
                            "Requests https://developer.apple.com/go/?id=api-generating-tokens"),
        401);
}

} // namespace

FakeConsole::FakeConsole()
{
    server.setClock([this] { return sleeper.now(); });
    server.setGate([this](const LoopbackServer::Request& request) { return check(request); });
}

// Each call makes a fresh key pair under the same issuer, and a repeated key ID replaces the
// earlier key, whose tokens then fail the signature check. A revoked key still yields complete
// credentials, so the caller can sign with it and gets the refusal only from the server.
ASCCredentials FakeConsole::newKey(std::string keyID, bool revoked)
{
    const std::string issuer = "69a6de7e-0d4a-47e3-e053-5b8c7c11a4d1";
    Key key{issuer, newP256PEM(), revoked};
    m_keys[keyID] = key;
    return ASCCredentials{issuer, std::move(keyID), key.privateKeyPEM};
}

// Returns nothing to let the request go on to its script, or the 401 answer that takes the
// script's place. Runs for each request the server gates, so it reads m_keys without the lock;
// keys must be in place before the first request.
std::optional<LoopbackServer::Answer> FakeConsole::check(const LoopbackServer::Request& request)
{
    // Other hosts (the download hosts of report files) take no token.
    if (request.host != host) return std::nullopt;
    const auto header = request.headers.find("authorization");
    if (header == request.headers.end() || !header->second.starts_with("Bearer "))
        return consoleNotAuthorized();
    const std::string token = header->second.substr(7);
    const auto parts = consoleSplit(token, '.');
    if (parts.size() != 3) return consoleNotAuthorized();
    // Parsing, base64 decoding and missing or mistyped claims can all throw; the catch below turns
    // each of these into the same 401 as a bad signature, so a malformed token cannot break out of
    // the server's gate.
    try {
        const auto head = parseJSON(base64URLDecoded(parts[0]));
        const auto claims = parseJSON(base64URLDecoded(parts[1]));
        const auto key = m_keys.find(head.at("kid").get<std::string>());
        if (key == m_keys.end() || key->second.revoked) return consoleNotAuthorized();
        if (head.at("alg") != "ES256" || head.at("typ") != "JWT") return consoleNotAuthorized();
        // The signature covers the two encoded parts and the dot between them exactly as sent, not
        // the decoded JSON, so they are joined again from the raw text.
        if (!verifiesES256(key->second.privateKeyPEM, parts[0] + "." + parts[1],
                           base64URLDecoded(parts[2])))
            return consoleNotAuthorized();
        const auto iat = claims.at("iat").get<std::int64_t>();
        const auto exp = claims.at("exp").get<std::int64_t>();
        const auto now =
            std::chrono::duration_cast<std::chrono::seconds>(sleeper.now().time_since_epoch())
                .count();
        // The lifetime must be exactly 900 seconds. A token with iat 1000 and exp 1900 is accepted
        // while the virtual clock reads 1000 to 1899, and refused at 1900.
        if (claims.at("aud") != "appstoreconnect-v1" || claims.at("iss") != key->second.issuerID ||
            exp - iat != 900 || iat > now || exp <= now)
            return consoleNotAuthorized();
        // Only a token that passed every check gets here, so being in m_issued means it verified
        // at least once. The lock is needed because log may read the map from another thread.
        std::lock_guard lock(m_mutex);
        m_issued[token] = iat;
    } catch (const std::exception&) {
        return consoleNotAuthorized();
    }
    return std::nullopt;
}

void FakeConsole::on(const std::string& method, const std::string& path,
                     std::vector<LoopbackServer::Answer> script)
{
    server.on(method, host, path, std::move(script));
}

std::vector<FakeConsole::Logged> FakeConsole::log() const
{
    std::vector<Logged> logged;
    // The requests are copied before m_mutex is taken, so the lock that the gate also needs is not
    // held during a call into the server.
    auto requests = server.requests();
    std::lock_guard lock(m_mutex);
    for (auto& request : requests) {
        Logged entry{request, {}, std::nullopt};
        const auto header = request.headers.find("authorization");
        if (header != request.headers.end() && header->second.starts_with("Bearer "))
            entry.token = header->second.substr(7);
        // Looked up by token rather than by request: a later request with the same token shows the
        // issue time too, even if it came after the expiry. A request without a bearer token has
        // an empty one, which never verifies, so its issue time stays unset.
        if (const auto issued = m_issued.find(entry.token); issued != m_issued.end())
            entry.issued = issued->second;
        logged.push_back(std::move(entry));
    }
    return logged;
}

std::vector<std::pair<std::string, std::string>>
FakeConsole::queryOf(const LoopbackServer::Request& request)
{
    std::vector<std::pair<std::string, std::string>> items;
    const std::size_t mark = request.target.find('?');
    if (mark == std::string::npos) return items;
    // Splitting comes before decoding, so an encoded '&' or '=' inside a value does not cut it.
    // Only the first '=' separates: "a=b=c" gives "a" and "b=c", and an item without one gets an
    // empty value.
    for (const std::string& item : consoleSplit(request.target.substr(mark + 1), '&')) {
        const std::size_t equals = item.find('=');
        items.emplace_back(consoleDecoded(item.substr(0, equals)),
                           equals == std::string::npos ? ""
                                                       : consoleDecoded(item.substr(equals + 1)));
    }
    return items;
}

// Attribute values go in as raw JSON, so a string value must already be quoted, for example with
// jsonString; names, type and id are quoted here.
std::string
FakeConsole::resource(const std::string& type, const std::string& id,
                      std::initializer_list<std::pair<std::string, std::string>> attributes)
{
    std::string members;
    for (const auto& [name, value] : attributes) {
        if (!members.empty()) members += ",";
        members += jsonString(name) + ":" + value;
    }
    return "{\"type\":" + jsonString(type) + ",\"id\":" + jsonString(id) + ",\"attributes\":{" +
           members + "},\"links\":{\"self\":" +
           jsonString("https://api.appstoreconnect.apple.com/v1/" + type + "/" + id) + "}}";
}

std::string FakeConsole::page(std::initializer_list<std::string> resources, const std::string& self,
                              std::optional<std::string> next)
{
    return page(std::vector<std::string>(resources), self, std::move(next));
}

// `self` is a path that gets the host put in front, while `next` is written as given. The total
// counts the resources of this page alone: three resources give 3, even when a next page is named.
std::string FakeConsole::page(const std::vector<std::string>& resources, const std::string& self,
                              std::optional<std::string> next)
{
    std::string data;
    for (const std::string& item : resources) {
        if (!data.empty()) data += ",";
        data += item;
    }
    std::string links = "\"self\":" + jsonString("https://api.appstoreconnect.apple.com" + self);
    if (next) links += ",\"next\":" + jsonString(*next);
    return "{\"data\":[" + data + "],\"links\":{" + links +
           "},\"meta\":{\"paging\":{\"total\":" + std::to_string(resources.size()) +
           ",\"limit\":200}}}";
}

// Unlike page, this writes no total, and "included" is present as an empty array when there are no
// responses.
std::string FakeConsole::reviewsPage(const std::vector<std::string>& reviews,
                                     const std::vector<std::string>& included,
                                     const std::string& self, std::optional<std::string> next)
{
    const auto list = [](const std::vector<std::string>& items) {
        std::string text;
        for (const auto& item : items)
            text += (text.empty() ? "" : ",") + item;
        return "[" + text + "]";
    };
    std::string links = "\"self\":" + jsonString("https://api.appstoreconnect.apple.com" + self);
    if (next) links += ",\"next\":" + jsonString(*next);
    return "{\"data\":" + list(reviews) + ",\"included\":" + list(included) + ",\"links\":{" +
           links + "},\"meta\":{\"paging\":{\"limit\":200}}}";
}

// The status is written as a JSON string, "401" rather than 401, and "detail" is left out
// altogether when absent. It sets only the body; the HTTP status has to be passed to json as well.
std::string FakeConsole::errors(int status, const std::string& code, const std::string& title,
                                std::optional<std::string> detail)
{
    std::string error = "{\"id\":\"5b2b1c4e-6d1f-4d0a-9c39-2f6a1f1c9e10\",\"status\":" +
                        jsonString(std::to_string(status)) + ",\"code\":" + jsonString(code) +
                        ",\"title\":" + jsonString(title);
    if (detail) error += ",\"detail\":" + jsonString(*detail);
    return "{\"errors\":[" + error + "}]}";
}

LoopbackServer::Answer FakeConsole::json(std::string body, int status)
{
    LoopbackServer::Answer answer = LoopbackServer::Answer::text(std::move(body), status);
    answer.contentType = "application/json";
    return answer;
}

} // namespace tallisk::testing
