#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

class SecretStore;

// The Google Cloud service account the program acts as on Google Play: its e-mail and its PEM
// private key, all it keeps of Google's key file. Its JSON form has the text members
// "client_email" and "private_key", both required; every other member (Google's file carries
// several, the token address among them) is ignored and never used.
struct PlayServiceAccount {
    std::string clientEmail;
    std::string privateKeyPEM;

    bool operator==(const PlayServiceAccount&) const = default;

    // The secret store account of the one service account.
    static constexpr std::string_view account = "googleplay";

    std::string json() const;
    // Throws DecodingError when the text is no such object.
    static PlayServiceAccount fromJSON(std::string_view text);

    void save(SecretStore& store, std::string_view name) const;
    // None when no item has that name; bytes that do not decode throw.
    static std::optional<PlayServiceAccount> load(const SecretStore& store, std::string_view name);
};

} // namespace tallisk
