#include "Consoles/AppleAdsAuth.h"
#include "Consoles/AppleAdsCredentials.h"
#include "Consoles/AppleAdsPopularity.h"
#include "Records/JSONCoding.h"
#include "Records/ParseError.h"
#include "StoreAccess/Transport/QueryItems.h"

#include "Strings/Errors.h"
#include "Support/MemorySecretStore.h"
#include "Support/TextCase.h"
#include "Support/TestKeys.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using AdsFailure = AppleAdsAuth::Failure;

std::chrono::system_clock::time_point adsMoment(std::chrono::milliseconds sinceEpoch)
{
    return std::chrono::system_clock::time_point(sinceEpoch);
}

// The three parts of a token: header and claims decoded, the signed text, the raw signature.
struct SignedSecret {
    std::string header;
    std::string claims;
    std::string signingInput;
    std::string signature;
};

SignedSecret splitSecret(const std::string& token)
{
    const auto first = token.find('.');
    const auto second = token.find('.', first + 1);
    return SignedSecret{testing::base64URLDecoded(token.substr(0, first)),
                        testing::base64URLDecoded(token.substr(first + 1, second - first - 1)),
                        token.substr(0, second),
                        testing::base64URLDecoded(token.substr(second + 1))};
}

TEST(AppleAdsCredentials, formValuesLoseTheirOuterWhiteSpaceAndTheStoredFormRoundTrips)
{
    const auto credentials = AppleAdsCredentials::fromForm(
        " SEARCHADS.abc \t", "\nSEARCHADS.team", "key/1 ",
        "-----BEGIN PRIVATE KEY-----\nMIG\nxyz\n-----END PRIVATE KEY-----\n");
    EXPECT_EQ(credentials.clientID, "SEARCHADS.abc");
    EXPECT_EQ(credentials.teamID, "SEARCHADS.team");
    EXPECT_EQ(credentials.keyID, "key/1");
    EXPECT_EQ(credentials.privateKeyPEM,
              "-----BEGIN PRIVATE KEY-----\nMIG\nxyz\n-----END PRIVATE KEY-----");
    EXPECT_EQ(credentials.json().substr(0, 37), R"({"clientID":"SEARCHADS.abc","teamID":)");

    testing::MemorySecretStore store;
    EXPECT_EQ(AppleAdsCredentials::load(store, AppleAdsCredentials::account), std::nullopt);
    credentials.save(store, AppleAdsCredentials::account);
    EXPECT_EQ(AppleAdsCredentials::load(store, "appleads"), credentials);

    // What the store holds is taken as it stands: no second trimming.
    store.items["appleads"] =
        R"({"teamID":" t ","clientID":"c","privateKeyPEM":"p\n","keyID":"k"})";
    EXPECT_EQ(AppleAdsCredentials::load(store, "appleads"),
              (AppleAdsCredentials{"c", " t ", "k", "p\n"}));
}

TEST(AppleAdsCredentials, anUnreadableItemOrAStoreFailureIsThrownAndTheRefusalNoted)
{
    testing::MemorySecretStore store;
    for (const auto* stored :
         {R"({"clientID":"c","teamID":"t","keyID":"k"})",
          R"({"clientID":"c","teamID":"t","keyID":"k","privateKeyPEM":4})", "not json"}) {
        store.items["appleads"] = stored;
        EXPECT_ANY_THROW(AppleAdsCredentials::load(store, "appleads")) << stored;
    }
    store.refusing.emplace("appleads", Keychain::Failure::locked());
    Keychain::Reads reads;
    EXPECT_THROW(AppleAdsCredentials::load(store, "appleads", &reads), Keychain::Failure);
    EXPECT_EQ(reads.refusals(), (std::vector<Keychain::Refusal>{{"appleads", -2}}));
}

TEST(AppleAdsAuth, theClientSecretIsAnES256TokenForTheIdentityProvider)
{
    const auto pem = testing::newP256PEM();
    const AppleAdsCredentials credentials{"SEARCHADS.c/1", "SEARCHADS.t/2", "k/3", pem};
    const auto token = AppleAdsAuth::clientSecret(credentials, adsMoment(1'741'478'400'900ms),
                                                  AppleAdsAuth::lifetime);
    const auto parts = splitSecret(token);

    EXPECT_EQ(parts.header, R"({"alg":"ES256","kid":"k/3"})");
    EXPECT_EQ(parts.claims, R"({"aud":"https://appleid.apple.com","exp":1756944000,)"
                            R"("iat":1741478400,"iss":"SEARCHADS.t/2","sub":"SEARCHADS.c/1"})");
    ASSERT_EQ(parts.signature.size(), 64u);
    EXPECT_TRUE(testing::verifiesES256(pem, parts.signingInput, parts.signature));
    EXPECT_EQ(token.find_first_of("=+/"), std::string::npos);

    // A server of this computer is still named with the secure scheme.
    EXPECT_EQ(AppleAdsAuth::audience("http://127.0.0.1:8123"), "https://127.0.0.1:8123");
}

TEST(AppleAdsAuth, aKeyThatIsNoP256PrivateKeyIsRefused)
{
    for (const auto& pem :
         {testing::newECPEM("P-384"), std::string("no key at all"), testing::testRSAKey().pkcs8}) {
        const AppleAdsCredentials credentials{"c", "t", "k", pem};
        try {
            AppleAdsAuth::clientSecret(credentials, adsMoment(0ms), AppleAdsAuth::lifetime);
            ADD_FAILURE() << "no failure";
        } catch (const AdsFailure& failure) {
            EXPECT_EQ(failure, AdsFailure::badPrivateKey());
        }
    }
}

TEST(AppleAdsAuth, theTokenRequestEncodesBothValuesAndTheAnswerGivesTheToken)
{
    const auto request = AppleAdsAuth::tokenRequest("a&b=c d~-._é", "x.y+z/");
    EXPECT_EQ(request.url, "https://appleid.apple.com/auth/oauth2/token");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers,
              (HTTPHeaders{{"Content-Type", "application/x-www-form-urlencoded"}}));
    EXPECT_EQ(request.body, "grant_type=client_credentials&client_id=a%26b%3Dc%20d~-._%C3%A9"
                            "&client_secret=x.y%2Bz%2F&scope=searchadsorg");

    EXPECT_EQ(AppleAdsAuth::parseToken(R"({"access_token":"tok","expires_in":3600})"), "tok");
    for (const auto* body : {R"({"access_token":12})", "[]", "", "\"tok\"", "{"})
        EXPECT_THROW(AppleAdsAuth::parseToken(body), AdsFailure) << body;
}

TEST(AppleAdsHosts, onlyASecureAddressOrThisComputersIsTaken)
{
    for (const auto* address : {"https://api.searchads.apple.com", "https://h:8443",
                                "http://127.0.0.1", "http://127.0.0.1:9000"})
        EXPECT_TRUE(AppleAdsHosts::accepts(address)) << address;
    for (const auto* address :
         {"http://api.searchads.apple.com", "https://", "https://h/path", "https://user@h",
          "http://127.0.0.1.evil.com", "http://127.0.0.1:90x", "ftp://h"})
        EXPECT_FALSE(AppleAdsHosts::accepts(address)) << address;
}

TEST(AppleAdsPopularity, theLastCompleteWeekEndsOnTheSaturdayBeforeTheDaysWeek)
{
    using Week = AppleAdsPopularity::Week;
    EXPECT_EQ(AppleAdsPopularity::lastCompleteWeek(Day{2025, 3, 9}),
              (Week{Day{2025, 3, 2}, Day{2025, 3, 8}})); // a Sunday
    EXPECT_EQ(AppleAdsPopularity::lastCompleteWeek(Day{2025, 3, 8}),
              (Week{Day{2025, 2, 23}, Day{2025, 3, 1}})); // a Saturday
    EXPECT_EQ(AppleAdsPopularity::lastCompleteWeek(Day{2025, 3, 12}),
              (Week{Day{2025, 3, 2}, Day{2025, 3, 8}})); // a Wednesday
    EXPECT_EQ(AppleAdsPopularity::lastCompleteWeek(Day{2025, 1, 2}),
              (Week{Day{2024, 12, 22}, Day{2024, 12, 28}}));
}

TEST(AppleAdsPopularity, theQueryAsksEveryTermInEveryCountryOnePageAtATime)
{
    const auto request =
        AppleAdsPopularity::request("tok", 4242, {"photo editor", "a/b"}, {"fr", "us"},
                                    {Day{2025, 3, 2}, Day{2025, 3, 8}}, 5000, "http://127.0.0.1:9");
    EXPECT_EQ(request.url, "http://127.0.0.1:9/v1/insights/apps/search-term-popularity/query");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers, (HTTPHeaders{{"Authorization", "Bearer tok"},
                                            {"Content-Type", "application/json"},
                                            {"X-AP-Context", "adAccountId=4242"}}));
    EXPECT_EQ(request.body,
              R"({"fields":["rankInGenre","searchPopularityInGenre","searchPopularity1to100",)"
              R"("searchPopularity1to5"],"filters":[{"field":"countryOrRegion","operator":"IN",)"
              R"("value":["FR","US"]},{"field":"searchTerm","operator":"IN","value":)"
              R"(["photo editor","a/b"]}],"pagination":{"offset":5000,"pageSize":5000},)"
              R"("timeRange":{"end":"2025-03-08","granularity":"WEEKLY_SUN_SAT",)"
              R"("start":"2025-03-02"}})");

    const auto acls = AppleAdsPopularity::aclsRequest("tok");
    EXPECT_EQ(acls.url, "https://api.searchads.apple.com/v1/acls");
    EXPECT_EQ(acls.headers, (HTTPHeaders{{"Authorization", "Bearer tok"}}));
}

TEST(AppleAdsPopularity, theAccountIsTheFirstAccessRightsAdAccount)
{
    EXPECT_EQ(AppleAdsPopularity::parseAdAccount(
                  R"({"result":{"acls":[{"adAccount":{"id":7}},{"adAccount":{"id":8}}]}})"),
              7);
    // A list read without an account refuses the keys (no reason); a body that is no list says
    // nothing of them.
    const std::string deep =
        R"({"result":{"acls":)" + std::string(5000, '[') + std::string(5000, ']') + "}}";
    for (const auto& [body, reason] : std::vector<std::pair<std::string, std::string>>{
             {R"({"result":{"acls":[]}})", ""},
             {R"({"result":{"acls":[{"adAccount":{"id":"7"}}]}})", ""},
             {R"({"result":{"acls":[{"adAccount":{"id":7.5}}]}})", ""},
             {R"({"result":{"acls":[7]}})", ""},
             {R"({"result":[]})", "invalidResponse"},
             {R"({"result":{"acls":[{"adAccount":{"id":7})", "invalidResponse"},
             {"<html>Back soon</html>", "invalidResponse"},
             {"7", "invalidResponse"},
             {"", "invalidResponse"},
             {deep, "invalidResponse"}}) {
        try {
            AppleAdsPopularity::parseAdAccount(body);
            ADD_FAILURE() << body << " gave an account";
        } catch (const AdsFailure& failure) {
            EXPECT_EQ(failure.errorCase(), AdsFailure::Case::noAdAccount) << body;
            EXPECT_EQ(failure.reason(), reason) << body.substr(0, 60);
        }
    }
}

class AppleAdsFailureSentence : public testing::TextTable {};

// The agent's log says what happened to the step, never "an unexpected error".
TEST_P(AppleAdsFailureSentence, namesTheReasonOrTheRefusal)
{
    checkRow();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppleAdsFailureSentence,
    ::testing::Values(
        testing::TextCase{"blocked", testing::en,
                          [] { return Strings::Errors::plain(AdsFailure::queryFailed("blocked")); },
                          "the store asked to slow down: try again in a few minutes"},
        testing::TextCase{"offline", testing::fr,
                          [] { return Strings::Errors::plain(AdsFailure::noToken("offline")); },
                          "pas de connexion"},
        testing::TextCase{
            "transient", testing::en,
            [] { return Strings::Errors::plain(AdsFailure::noAdAccount("transient")); },
            "the store didn’t answer: try again in a moment"},
        testing::TextCase{"keysRefused", testing::fr,
                          [] { return Strings::Errors::plain(AdsFailure::noToken()); },
                          "Apple Ads a refusé ces clés"},
        testing::TextCase{"noAccount", testing::en,
                          [] { return Strings::Errors::plain(AdsFailure::noAdAccount()); },
                          "Apple Ads has no ad account for these keys"},
        testing::TextCase{"badKey", testing::en,
                          [] { return Strings::Errors::plain(AdsFailure::badPrivateKey()); },
                          "the private key can’t be read"}),
    testing::textCaseName);

TEST(AppleAdsPopularity, rowsReadTheirFiguresAndSkipWhatCannotBeRead)
{
    const auto page = AppleAdsPopularity::parsePage(
        R"({"result":{"rows":[)"
        R"({"searchTerm":"Photo","countryOrRegion":"FR","searchPopularity1to100":61,)"
        R"("searchPopularity1to5":4,"searchPopularityInGenre":70,"rankInGenre":3,"week":"2025-03-02"},)"
        R"({"searchTerm":"budget","countryOrRegion":"US","searchPopularity1to100":5,"rankInGenre":"x"},)"
        R"({"searchTerm":"lost","countryOrRegion":"US"}, 7]},"pagination":{"totalResults":9000}})");
    EXPECT_EQ(page.rows, (std::vector<PopularityRow>{
                             {"Photo", "fr", "2025-03-02", 61, 70, 3, 4},
                             {"budget", "us", "", 5, std::nullopt, std::nullopt, std::nullopt}}));
    EXPECT_EQ(page.elements, 4u);
    EXPECT_EQ(page.total, 9000);
    EXPECT_TRUE(AppleAdsPopularity::parse(R"({"result":{"rows":[]}})").empty());

    const std::vector<std::pair<const char*, ParseError>> broken{
        {"nope", ParseError::malformed("not JSON")},
        {"[]", ParseError::missing("root")},
        {R"({"data":{}})", ParseError::missing("result")},
        {R"({"result":{"rows":{}}})", ParseError::missing("result.rows")},
        {R"({"result":{"rows":[{"searchTerm":"a","countryOrRegion":"US"}]}})",
         ParseError::malformed("result.rows: none reads")}};
    for (const auto& [body, expected] : broken) {
        try {
            AppleAdsPopularity::parse(body);
            ADD_FAILURE() << body;
        } catch (const ParseError& error) {
            EXPECT_EQ(error, expected) << body;
        }
    }
}

// A popularity runs from 1 to 100: a row with any other figure is as unreadable as one without,
// skipped beside a good row, and the answer's only row reads as none.
TEST(AppleAdsPopularity, aPopularityOutsideOneToAHundredIsNeverStored)
{
    const auto row = [](std::string_view popularity) {
        return R"({"searchTerm":"odd","countryOrRegion":"US","searchPopularity1to100":)" +
               std::string(popularity) + "}";
    };
    const PopularityRow good{"good", "fr", "", 40, std::nullopt, std::nullopt, std::nullopt};
    const std::string goodRow =
        R"({"searchTerm":"good","countryOrRegion":"FR","searchPopularity1to100":40})";
    for (const char* value : {"0", "250", "101", "-7", "-9223372036854775808",
                              "9223372036854775807", "18446744073709551615", "55.5", "\"55\""}) {
        const auto page = AppleAdsPopularity::parsePage(R"({"result":{"rows":[)" + row(value) +
                                                        "," + goodRow + "]}}");
        EXPECT_EQ(page.rows, std::vector<PopularityRow>{good}) << value;
        EXPECT_EQ(page.elements, 2u) << value;
        try {
            AppleAdsPopularity::parse(R"({"result":{"rows":[)" + row(value) + "]}}");
            ADD_FAILURE() << value;
        } catch (const ParseError& error) {
            EXPECT_EQ(error, ParseError::malformed("result.rows: none reads")) << value;
        }
    }
    for (const auto& [value, expected] : {std::pair{"1", 1}, std::pair{"100", 100}}) {
        const auto rows = AppleAdsPopularity::parse(R"({"result":{"rows":[)" + row(value) + "]}}");
        ASSERT_EQ(rows.size(), 1u) << value;
        EXPECT_EQ(rows.front().popularity, expected);
    }
}

TEST(AppleAdsPopularity, aRefusalNamesACountryOnlyByItsCodeAsAWord)
{
    const auto* refusal =
        R"({"error":{"errors":[{"messageCode":"INVALID_INPUT","message":"Country or region AR is not supported"}]}})";
    EXPECT_TRUE(AppleAdsPopularity::namesCountry(refusal, "ar"));
    EXPECT_FALSE(AppleAdsPopularity::namesCountry(refusal, "cl"));
    // "ARS" or "ar" inside a word names no country; the member names are not the error's words.
    EXPECT_FALSE(AppleAdsPopularity::namesCountry(R"({"error":{"message":"ARS"}})", "ar"));
    EXPECT_FALSE(AppleAdsPopularity::namesCountry(R"({"AR":"bad"})", "ar"));
    EXPECT_TRUE(AppleAdsPopularity::namesCountry("plain text: AR refused", "ar"));
}

} // namespace
} // namespace tallisk
