#include "Consoles/ASCCredentials.h"

#include "Platform/SecretStore.h"
#include "Records/JSONCoding.h"
#include "Text/Base64.h"
#include "Text/UnicodeText.h"

#include <algorithm>

namespace tallisk {

namespace {

constexpr std::string_view kBoundaryStart = "-----BEGIN";

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Enough of UTF-8 to tell a decoded text file from key bytes.
bool validUTF8(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

} // namespace

std::string ASCCredentials::json() const
{
    return compactJSON(
        nlohmann::json{{"issuerID", issuerID}, {"keyID", keyID}, {"privateKeyPEM", privateKeyPEM}});
}

ASCCredentials ASCCredentials::fromJSON(std::string_view text)
{
    const nlohmann::json value = parseJSON(text);
    const nlohmann::json& object = objectValue(value, "credentials");
    return ASCCredentials{requiredString(object, "issuerID"), requiredString(object, "keyID"),
                          requiredString(object, "privateKeyPEM")};
}

void ASCCredentials::save(SecretStore& store, std::string_view name) const
{
    store.set(json(), name);
}

std::optional<ASCCredentials> ASCCredentials::load(const SecretStore& store, std::string_view name)
{
    const auto bytes = store.get(name);
    if (!bytes) return std::nullopt;
    return fromJSON(*bytes);
}

std::string ASCCredentials::normalizedPEM(std::string_view pasted)
{
    std::string text;
    const std::string_view start = trimmedWhitespace(pasted);
    for (std::size_t at = 0; at < start.size(); ++at) {
        if (start[at] == '\\' && at + 1 < start.size() && start[at + 1] == 'n') {
            text += '\n';
            ++at;
        } else {
            text += start[at];
        }
    }
    if (text.find(kBoundaryStart) != std::string::npos) return text;

    std::string compact;
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](char c) { return !isSpace(c); });
    if (const auto decoded = base64Decode(compact);
        decoded && validUTF8(*decoded) && decoded->find(kBoundaryStart) != std::string::npos) {
        return std::string(trimmedWhitespace(*decoded));
    }

    std::string pem = "-----BEGIN PRIVATE KEY-----\n";
    for (std::size_t at = 0; at < compact.size(); at += 64) {
        pem += compact.substr(at, 64);
        pem += '\n';
    }
    pem += "-----END PRIVATE KEY-----";
    return pem;
}

} // namespace tallisk
