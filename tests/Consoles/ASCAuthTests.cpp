/*
 * Checks the signed tokens that ASCAuth::token makes from a key and a point in time, and which key
 * texts it accepts. Tests generate P-256 keys as they run, split the token into its parts, decode
 * the claims and verify the signature against the original key. Signatures are verified, not
 * compared with fixed text, because the key is new in each run. The time is passed in, so the
 * claims can be compared exactly.
 */
#include "Consoles/ASCAuth.h"
#include "Consoles/ASCError.h"
#include "Support/TestKeys.h"
#include "Text/Base64.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// The signing input is the header and claims with the dot between them, exactly as sent, because
// the signature covers that encoded text.
struct Token {
    std::string header;
    std::string claims;
    std::string signingInput;
    std::string signature;
};

// Expects two dots. For "a.b.c" they are at 1 and 3, giving header "a", claims "b", signing input
// "a.b" and signature "c".
Token split(const std::string& token)
{
    const std::size_t first = token.find('.');
    const std::size_t second = token.find('.', first + 1);
    return Token{token.substr(0, first), token.substr(first + 1, second - first - 1),
                 token.substr(0, second), token.substr(second + 1)};
}

// Whole seconds are accepted too, since they convert to milliseconds without loss.
std::chrono::system_clock::time_point at(std::chrono::milliseconds sinceEpoch)
{
    return std::chrono::system_clock::time_point(sinceEpoch);
}

TEST(ASCAuth, signsAnES256TokenThatVerifiesForTheKeysHolder)
{
    const std::string pem = testing::newP256PEM();
    const ASCCredentials key{"ISS", "KID1", pem};
    const std::string token = ASCAuth::token(key, at(1'765'000'000'700ms));
    const Token parts = split(token);

    // Compared in its encoded form, so a change in field order, spacing or padding shows up as
    // well.
    EXPECT_EQ(parts.header, "eyJhbGciOiJFUzI1NiIsImtpZCI6IktJRDEiLCJ0eXAiOiJKV1QifQ");
    // The 700 milliseconds are dropped from the issue time, and expiry is 900 seconds after it.
    EXPECT_EQ(testing::base64URLDecoded(parts.claims),
              R"({"aud":"appstoreconnect-v1","exp":1765000900,"iat":1765000000,"iss":"ISS"})");
    const std::string signature = testing::base64URLDecoded(parts.signature);
    // Two numbers of 32 bytes each, the fixed-width form that ES256 tokens use in place of DER.
    EXPECT_EQ(signature.size(), 64u);
    EXPECT_TRUE(testing::verifiesES256(pem, parts.signingInput, signature));
    // Tokens use the URL form of Base64 without padding, so none of these characters may appear in
    // any part.
    EXPECT_EQ(token.find_first_of("=+/"), std::string::npos) << token;
}

// About one signature in 128 has an r or s shorter than 32 bytes: each must still be padded to
// its full width, or the console refuses that token. 400 tokens meet such a signature 19 times in
// 20.
TEST(ASCAuth, everySignatureIsSixtyFourBytes)
{
    const ASCCredentials key{"ISS", "KID1", testing::newP256PEM()};
    // Each second changes the claims, so every round signs a different text.
    for (int second = 0; second < 400; ++second) {
        const Token parts = split(ASCAuth::token(key, at(std::chrono::seconds(second))));
        ASSERT_EQ(testing::base64URLDecoded(parts.signature).size(), 64u) << "at second " << second;
    }
}

TEST(ASCAuth, issueTimeIsCutTowardZero)
{
    const ASCCredentials key{"ISS", "KID1", testing::newP256PEM()};
    const Token parts = split(ASCAuth::token(key, at(99'900ms)));
    // 99.9 seconds become 99, not 100, and expiry counts from the cut value: 99 + 900 = 999.
    EXPECT_EQ(testing::base64URLDecoded(parts.claims),
              R"({"aud":"appstoreconnect-v1","exp":999,"iat":99,"iss":"ISS"})");
}

TEST(ASCAuth, readsTheKeyInEveryFormAUserPastes)
{
    const std::string pem = testing::newP256PEM();
    // Each line end becomes two characters, a backslash and an n.
    std::string escaped;
    for (char c : pem) {
        if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    std::string body;
    // Starts after the header line, stops before the footer and drops the line ends, leaving one
    // unbroken run of Base64. The index hides the at() helper inside this loop only.
    for (std::size_t at = pem.find('\n') + 1; at < pem.rfind("-----END"); ++at) {
        if (pem[at] != '\n') body += pem[at];
    }
    const std::vector<std::pair<const char*, std::string>> forms{
        {"as the file holds it", pem},
        {"with backslash-n instead of line ends", escaped},
        {"the bare Base64 body", body},
        {"the whole file in Base64", base64Encode(pem)},
        {"the SEC 1 form", testing::sec1PEM(pem)},
    };
    for (const auto& [name, text] : forms) {
        const ASCCredentials key{"ISS", "KID1", text};
        const Token parts = split(ASCAuth::token(key, at(0ms)));
        // Every form holds the same key, so each signature must verify against the original PEM.
        EXPECT_TRUE(testing::verifiesES256(pem, parts.signingInput,
                                           testing::base64URLDecoded(parts.signature)))
            << name;
    }
}

TEST(ASCAuth, anyTextThatIsNoPlainP256KeyIsAnUnreadableKey)
{
    const std::string p256 = testing::newP256PEM();
    // The first two are well-formed keys of the wrong kind: another algorithm, and another curve.
    // They must fail just like text that is no key.
    const std::vector<std::pair<const char*, std::string>> texts{
        {"an RSA key", testing::testRSAKey().pkcs8},
        {"a P-384 key", testing::newECPEM("P-384")},
        // Refused at once: a passphrase is never asked for.
        {"a key under a passphrase", testing::encryptedPEM(p256, "secret")},
        {"nothing", ""},
        {"words", "not a key at all"},
    };
    for (const auto& [name, text] : texts) {
        try {
            ASCAuth::token(ASCCredentials{"ISS", "KID1", text}, at(0ms));
            ADD_FAILURE() << name << " was read";
        } catch (const ASCError& error) {
            // Compares the error itself, since another ASCError would also land here.
            EXPECT_EQ(error, ASCError::unreadableKey()) << name;
        }
    }
}

} // namespace
} // namespace tallisk
