#include "Consoles/ASCAccounts.h"
#include "Consoles/ASCAuth.h"
#include "Consoles/ASCError.h"
#include "Consoles/PlayAuth.h"
#include "Consoles/StoreKeys.h"
#include "Support/JSONText.h"
#include "Support/MemorySecretStore.h"
#include "Support/TestKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace tallisk {
namespace {

using StoreKeys::PlayKeyProblem;

std::string escapedLineEnds(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// A key file in the shape Google issues for a service account. Its token address is not
// Google's: nothing may read it.
std::string googleKeyFile(std::string_view email, std::string_view privateKey)
{
    using testing::jsonString;
    return "{\n  \"type\": \"service_account\",\n  \"project_id\": \"tallisk-test\",\n"
           "  \"private_key_id\": \"3f1c0d9e8b7a6c5d4e3f2a1b0c9d8e7f6a5b4c3d\",\n"
           "  \"private_key\": " +
           jsonString(privateKey) +
           ",\n"
           "  \"client_email\": " +
           jsonString(email) +
           ",\n"
           "  \"client_id\": \"104857600000000000001\",\n"
           "  \"auth_uri\": \"https://accounts.google.com/o/oauth2/auth\",\n"
           "  \"token_uri\": \"http://127.0.0.1:9/token\",\n"
           "  \"auth_provider_x509_cert_url\": \"https://www.googleapis.com/oauth2/v1/certs\",\n"
           "  \"client_x509_cert_url\": \"https://www.googleapis.com/robot/v1/metadata/x509/"
           "ran-quill%40tallisk-test.iam.gserviceaccount.com\",\n"
           "  \"universe_domain\": \"googleapis.com\"\n}\n";
}

const std::string kEmail = "ran-quill@tallisk-test.iam.gserviceaccount.com";

TEST(StoreKeys, anImportedKeyIsKeptUnderItsOwnName)
{
    const std::string pem = testing::newP256PEM();
    const ASCCredentials key = StoreKeys::appStoreConnect(" ISS\n", "KID1", escapedLineEnds(pem));
    EXPECT_EQ(key.issuerID, "ISS");
    EXPECT_EQ(key.keyID, "KID1");
    EXPECT_EQ(key.privateKeyPEM, pem);

    testing::MemorySecretStore store;
    ASCAccounts(store).save(key);
    ASSERT_EQ(store.accounts(), std::vector<std::string>{"appstoreconnect:KID1"});
    EXPECT_EQ(ASCCredentials::fromJSON(store.items["appstoreconnect:KID1"]), key);
}

TEST(StoreKeys, anEmptyIdentifierIsBadCredentialsBeforeTheKeyIsRead)
{
    for (const auto& [issuer, keyID] : {std::pair{"ISS", " \n"}, std::pair{"", "KID1"}}) {
        try {
            StoreKeys::appStoreConnect(issuer, keyID, "no key here");
            ADD_FAILURE() << "accepted";
        } catch (const ASCError& error) {
            EXPECT_EQ(error, ASCError::badCredentials());
        }
    }
    try {
        StoreKeys::appStoreConnect("ISS", "KID1", "no key here");
        ADD_FAILURE() << "accepted";
    } catch (const ASCError& error) {
        EXPECT_EQ(error, ASCError::unreadableKey());
    }
}

TEST(StoreKeys, googlesKeyFileGivesTheAccountAsTheFileHoldsIt)
{
    const std::string pem = testing::testRSAKey().pkcs8;
    const auto checked = StoreKeys::playServiceAccount(googleKeyFile(kEmail, pem));
    ASSERT_TRUE(std::holds_alternative<PlayServiceAccount>(checked));
    const auto& account = std::get<PlayServiceAccount>(checked);
    EXPECT_EQ(account, (PlayServiceAccount{kEmail, pem}));

    // The token is always asked at Google's own endpoint, whatever the file says.
    const std::string assertion =
        PlayAuth::assertion(account, std::chrono::system_clock::now(), PlayAuth::scope);
    EXPECT_EQ(PlayAuth::tokenRequest(assertion).url, "https://oauth2.googleapis.com/token");
    const std::string claims = testing::base64URLDecoded(
        assertion.substr(assertion.find('.') + 1, assertion.rfind('.') - assertion.find('.') - 1));
    EXPECT_EQ(claims.find("127.0.0.1"), std::string::npos) << claims;
}

TEST(StoreKeys, aFileThatIsNoUsableServiceAccountKeyNamesItsProblem)
{
    std::string badCharacter = testing::testRSAKey().pkcs8;
    badCharacter[badCharacter.find('\n') + 10] = '*';
    const std::string other =
        R"({"type":"authorized_user","client_id":"1","client_secret":"s","refresh_token":"r"})";
    const std::vector<std::tuple<const char*, std::string, PlayKeyProblem>> files{
        {"another kind of credential", other, PlayKeyProblem::notAServiceAccount},
        {"not JSON", "-----BEGIN PRIVATE KEY-----", PlayKeyProblem::notAServiceAccount},
        {"an empty e-mail", googleKeyFile("", testing::testRSAKey().pkcs8),
         PlayKeyProblem::notAServiceAccount},
        {"a key with a character outside Base64", googleKeyFile(kEmail, badCharacter),
         PlayKeyProblem::unreadableKey},
        {"an elliptic-curve key", googleKeyFile(kEmail, testing::newP256PEM()),
         PlayKeyProblem::unreadableKey},
    };
    for (const auto& [name, file, problem] : files) {
        const auto checked = StoreKeys::playServiceAccount(file);
        ASSERT_TRUE(std::holds_alternative<PlayKeyProblem>(checked)) << name;
        EXPECT_EQ(std::get<PlayKeyProblem>(checked), problem) << name;
    }
}

} // namespace
} // namespace tallisk
