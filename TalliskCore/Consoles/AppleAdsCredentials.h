#pragma once

#include "Platform/Keychain.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

class SecretStore;

// What the store-ads service asks of the user to read its weekly popularity figures: the API
// client, the team, the registered key's id and the PEM text of its P-256 private key. Kept as one
// secret, never anywhere else.
struct AppleAdsCredentials {
    std::string clientID;      // the token's subject and the token request's client_id
    std::string teamID;        // the token's issuer
    std::string keyID;         // the token header's key id
    std::string privateKeyPEM; // inner line breaks kept

    // The one account the credentials live under.
    static constexpr std::string_view account = Keychain::appleAdsAccount;

    // Credentials from the four form fields, each without the white space and line breaks that
    // pasting leaves at either end; inner characters stay.
    static AppleAdsCredentials fromForm(std::string_view clientID, std::string_view teamID,
                                        std::string_view keyID, std::string_view privateKeyPEM);

    // The stored form: compact JSON with exactly the members "clientID", "teamID", "keyID" and
    // "privateKeyPEM", in that order.
    std::string json() const;
    // Any member order; all four required, each a string, taken as they stand (not trimmed).
    // Throws DecodingError for anything else.
    static AppleAdsCredentials fromJSON(std::string_view text);

    // Replaces whatever the account held. Throws the store's failure.
    void save(SecretStore& store, std::string_view name) const;
    // None when the account holds nothing. Throws the store's failure (noted in `reads` when
    // given) or the DecodingError of a secret that is no such object.
    static std::optional<AppleAdsCredentials> load(const SecretStore& store, std::string_view name,
                                                   Keychain::Reads* reads = nullptr);

    bool operator==(const AppleAdsCredentials&) const = default;
};

} // namespace tallisk
