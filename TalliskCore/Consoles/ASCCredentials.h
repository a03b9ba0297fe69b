#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

class SecretStore;

// An App Store Connect API key: the issuer, the key identifier and the private key (the text of
// the .p8 file). Kept in the secret store as one JSON object with the members "issuerID", "keyID"
// and "privateKeyPEM"; reading needs all three as texts and ignores any other member.
struct ASCCredentials {
    std::string issuerID;
    std::string keyID;
    std::string privateKeyPEM;

    bool operator==(const ASCCredentials&) const = default;

    // The account of the older single-key item, still read.
    static constexpr std::string_view account = "appstoreconnect";

    std::string json() const;
    // Throws DecodingError when the text is no such object.
    static ASCCredentials fromJSON(std::string_view text);

    void save(SecretStore& store, std::string_view account) const;
    // None when no item has that name; a decoding failure is thrown.
    static std::optional<ASCCredentials> load(const SecretStore& store, std::string_view account);

    // What a user pastes or a file holds, as PEM text for the key reader: trimmed; backslash-n
    // sequences (keys copied from JSON or shell strings) made line ends; a whole .p8 file encoded
    // in Base64 once more decoded; a bare Base64 body framed as a PRIVATE KEY block of 64-character
    // lines. Text that already holds a BEGIN line is otherwise returned as it is.
    static std::string normalizedPEM(std::string_view pasted);
};

} // namespace tallisk
