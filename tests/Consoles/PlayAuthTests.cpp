#include "Consoles/DER.h"
#include "Consoles/PlayAuth.h"
#include "Consoles/PlayError.h"
#include "Records/DecodingError.h"
#include "Support/MemorySecretStore.h"
#include "Support/TestKeys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

const std::chrono::system_clock::time_point kNow{1'765'000'000'900ms};

PlayServiceAccount account()
{
    return PlayServiceAccount{"ran-quill@tallisk-test.iam.gserviceaccount.com",
                              testing::testRSAKey().pkcs8};
}

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int value : values)
        out += static_cast<char>(value);
    return out;
}

struct DERCase {
    const char* name;
    std::string data;
    std::optional<DER::Element> expected;
    std::size_t positionAfter;
};

class DERRead : public ::testing::TestWithParam<DERCase> {};

TEST_P(DERRead, readsOneElementOrLeavesThePositionAlone)
{
    std::size_t position = 0;
    EXPECT_EQ(DER::read(GetParam().data, position), GetParam().expected);
    EXPECT_EQ(position, GetParam().positionAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DERRead,
    ::testing::Values(
        DERCase{"shortForm", bytes({0x02, 0x01, 0x05, 0xFF}), DER::Element{0x02, bytes({0x05})}, 3},
        DERCase{"longFormOf256", bytes({0x04, 0x82, 0x01, 0x00}) + std::string(256, 'x'),
                DER::Element{0x04, std::string(256, 'x')}, 260},
        DERCase{"indefiniteLength", bytes({0x30, 0x80, 0x00, 0x00}), std::nullopt, 0},
        DERCase{"fiveLengthBytes", bytes({0x30, 0x85, 1, 0, 0, 0, 0}), std::nullopt, 0},
        DERCase{"runsPastTheEnd", bytes({0x04, 0x03, 0x01}), std::nullopt, 0},
        DERCase{"tagAlone", bytes({0x04}), std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayAuth, readsTheSameKeyFromPKCS8AndPKCS1)
{
    const auto& pems = testing::testRSAKey();
    const std::string expected = testing::publicKeyDER(pems.pkcs8);
    EXPECT_EQ(testing::publicKeyDER(PlayAuth::privateKey(pems.pkcs8).publicPEM()), expected);
    EXPECT_EQ(testing::publicKeyDER(PlayAuth::privateKey(pems.pkcs1).publicPEM()), expected);

    // Spaces and tabs inside the body's lines are dropped before decoding.
    std::string spaced = pems.pkcs8;
    spaced.insert(spaced.find('\n') + 5, " \t ");
    EXPECT_EQ(testing::publicKeyDER(PlayAuth::privateKey(spaced).publicPEM()), expected);
}

TEST(PlayAuth, anythingButAnRSAKeyIsAnUnreadableKey)
{
    std::string badCharacter = testing::testRSAKey().pkcs8;
    badCharacter[badCharacter.find('\n') + 10] = '*';
    const std::vector<std::pair<const char*, std::string>> texts{
        {"empty", ""},
        {"an elliptic-curve key", testing::newP256PEM()},
        {"a character outside Base64", badCharacter},
        {"the PKCS #1 label over bytes that are no key",
         "-----BEGIN RSA PRIVATE KEY-----\nAAAA\n-----END RSA PRIVATE KEY-----\n"},
    };
    for (const auto& [name, text] : texts) {
        try {
            PlayAuth::privateKey(text);
            ADD_FAILURE() << name << " was read";
        } catch (const PlayError& error) {
            EXPECT_EQ(error, PlayError::unreadableKey()) << name;
        }
    }
}

TEST(PlayAuth, assertionCarriesItsClaimsInOrderAndVerifies)
{
    const std::string assertion = PlayAuth::assertion(account(), kNow, PlayAuth::scope);
    const std::size_t first = assertion.find('.');
    const std::size_t second = assertion.find('.', first + 1);
    EXPECT_EQ(testing::base64URLDecoded(assertion.substr(0, first)),
              R"({"alg":"RS256","typ":"JWT"})");
    EXPECT_EQ(testing::base64URLDecoded(assertion.substr(first + 1, second - first - 1)),
              R"({"aud":"https://oauth2.googleapis.com/token","exp":1765003600,)"
              R"("iat":1765000000,"iss":"ran-quill@tallisk-test.iam.gserviceaccount.com",)"
              R"("scope":"https://www.googleapis.com/auth/androidpublisher"})");
    EXPECT_TRUE(testing::verifiesRS256(testing::testRSAKey().pkcs8, assertion.substr(0, second),
                                       testing::base64URLDecoded(assertion.substr(second + 1))));
    EXPECT_EQ(assertion.find_first_of("=+/"), std::string::npos);
    // RSASSA-PKCS1-v1_5 is deterministic.
    EXPECT_EQ(PlayAuth::assertion(account(), kNow, PlayAuth::scope), assertion);
}

TEST(PlayAuth, tokenRequestPostsTheGrantToTheConstantEndpoint)
{
    const HTTPRequest request = PlayAuth::tokenRequest("aaa.bbb.c-_");
    EXPECT_EQ(request.url, "https://oauth2.googleapis.com/token");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers,
              (HTTPHeaders{{"Content-Type", "application/x-www-form-urlencoded"}}));
    EXPECT_EQ(request.body, "grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Ajwt-bearer"
                            "&assertion=aaa.bbb.c-_");
}

TEST(PlayServiceAccount, isKeptAsItsTwoMembersAndAnItemMissingOneFailsToLoad)
{
    testing::MemorySecretStore store;
    EXPECT_EQ(PlayServiceAccount::load(store, PlayServiceAccount::account), std::nullopt);
    account().save(store, PlayServiceAccount::account);
    EXPECT_EQ(PlayServiceAccount::load(store, "googleplay"), account());

    store.items["googleplay"] = R"({"client_email":"a@b.iam.gserviceaccount.com"})";
    EXPECT_THROW(PlayServiceAccount::load(store, "googleplay"), DecodingError);
}

} // namespace
} // namespace tallisk
