#include "Consoles/ASCCredentials.h"
#include "Records/DecodingError.h"
#include "Support/JSONText.h"
#include "Support/MemorySecretStore.h"

#include <gtest/gtest.h>

#include <string>

namespace tallisk {
namespace {

struct PEMCase {
    const char* name;
    std::string pasted;
    std::string expected;
};

class NormalizedPEM : public ::testing::TestWithParam<PEMCase> {};

TEST_P(NormalizedPEM, givesTextTheKeyReaderTakes)
{
    EXPECT_EQ(ASCCredentials::normalizedPEM(GetParam().pasted), GetParam().expected);
}

const std::string kBody200(200, 'A');

INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizedPEM,
    ::testing::Values(
        PEMCase{"pemWithBackslashN",
                "  -----BEGIN PRIVATE KEY-----\\nMIGH\\n-----END PRIVATE KEY-----\\n \n",
                "-----BEGIN PRIVATE KEY-----\nMIGH\n-----END PRIVATE KEY-----\n"},
        PEMCase{"bareBodyInLinesOf64", kBody200,
                "-----BEGIN PRIVATE KEY-----\n" + std::string(64, 'A') + "\n" +
                    std::string(64, 'A') + "\n" + std::string(64, 'A') + "\n" +
                    std::string(8, 'A') + "\n-----END PRIVATE KEY-----"},
        PEMCase{"bodyBrokenBySpaces", "MIGH AB\tCD\n==",
                "-----BEGIN PRIVATE KEY-----\nMIGHABCD==\n-----END PRIVATE KEY-----"},
        PEMCase{"wholeFileInBase64Again",
                // "-----BEGIN X-----\nQQ==\n-----END X-----\n" in Base64.
                "LS0tLS1CRUdJTiBYLS0tLS0KUVE9PQotLS0tLUVORCBYLS0tLS0K",
                "-----BEGIN X-----\nQQ==\n-----END X-----"},
        PEMCase{"empty", "", "-----BEGIN PRIVATE KEY-----\n-----END PRIVATE KEY-----"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ASCCredentials, storedJSONRoundTripsAndNeedsAllThreeTexts)
{
    const ASCCredentials key{"ISS", "KID1", "-----BEGIN PRIVATE KEY-----\nQQ==\n"};
    EXPECT_EQ(ASCCredentials::fromJSON(key.json()), key);
    const std::string extra = R"({"issuerID":"I","keyID":"K","privateKeyPEM":"P","note":1})";
    EXPECT_EQ(ASCCredentials::fromJSON(extra), (ASCCredentials{"I", "K", "P"}));

    EXPECT_THROW(ASCCredentials::fromJSON(R"({"issuerID":"I","keyID":"K"})"), DecodingError);
    EXPECT_THROW(ASCCredentials::fromJSON(R"({"issuerID":"I","keyID":7,"privateKeyPEM":"P"})"),
                 DecodingError);
    EXPECT_THROW(ASCCredentials::fromJSON("[]"), DecodingError);
}

TEST(ASCCredentials, loadGivesNothingForAnAbsentItemAndThrowsForABadOne)
{
    testing::MemorySecretStore store;
    EXPECT_EQ(ASCCredentials::load(store, "appstoreconnect:K"), std::nullopt);
    store.items["appstoreconnect:K"] = "{}";
    EXPECT_THROW(ASCCredentials::load(store, "appstoreconnect:K"), DecodingError);
}

} // namespace
} // namespace tallisk
