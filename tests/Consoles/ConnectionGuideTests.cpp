#include "Consoles/AppleAdsKeyPair.h"
#include "Consoles/ConnectionGuide.h"
#include "Consoles/SigningKey.h"
#include "Strings/Language.h"
#include "Support/TestKeys.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using ConnectionGuide::Service;

TEST(ConnectionGuide, servicesAreKnownByTheirExactRawValues)
{
    EXPECT_EQ(ConnectionGuide::serviceFromRaw("googlePlay"), Service::googlePlay);
    for (const char* raw : {"GooglePlay", "google_play", ""})
        EXPECT_EQ(ConnectionGuide::serviceFromRaw(raw), std::nullopt) << raw;
    for (Service service : ConnectionGuide::allCases)
        EXPECT_EQ(ConnectionGuide::serviceFromRaw(ConnectionGuide::rawValue(service)), service);
}

TEST(ConnectionGuide, eachGuideHasItsStepsWithButtonsWhereAPageOpens)
{
    const auto linkedSteps = [](Service service) {
        std::vector<std::size_t> numbers;
        const auto steps = ConnectionGuide::steps(service);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].link.has_value(), steps[i].linkTitle.has_value());
            if (steps[i].link) {
                EXPECT_TRUE(steps[i].link->starts_with("https://")) << *steps[i].link;
                numbers.push_back(i + 1);
            }
        }
        return std::pair{steps.size(), numbers};
    };
    using Linked = std::pair<std::size_t, std::vector<std::size_t>>;
    EXPECT_EQ(linkedSteps(Service::appStoreConnect), (Linked{4, {1}}));
    EXPECT_EQ(linkedSteps(Service::googlePlay), (Linked{6, {1, 3, 4}}));
    EXPECT_EQ(linkedSteps(Service::appleAds), (Linked{5, {1}}));
    EXPECT_EQ(ConnectionGuide::steps(Service::googlePlay)[2].link,
              "https://console.cloud.google.com/apis/library/androidpublisher.googleapis.com");
}

TEST(ConnectionGuide, stepsFollowTheLanguageOfEachCall)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto first = ConnectionGuide::steps(Service::appleAds);
    EXPECT_EQ(ConnectionGuide::steps(Service::appleAds), first);
    EXPECT_EQ(first[0].linkTitle, "Open Apple Ads");
    const Strings::ScopedLanguage french(UILanguage::fr);
    const auto translated = ConnectionGuide::steps(Service::appleAds);
    EXPECT_EQ(translated[0].linkTitle, "Ouvrir Apple Ads");
    EXPECT_NE(translated[4].text, first[4].text);
    EXPECT_EQ(ConnectionGuide::title(Service::appleAds), "Apple Ads");
}

TEST(AppleAdsKeyPair, makesANewCompactPairWhoseHalvesBelongTogether)
{
    const AppleAdsKeyPair pair = AppleAdsKeyPair::generate();
    EXPECT_NE(AppleAdsKeyPair::generate(), pair);
    EXPECT_TRUE(pair.privatePEM.starts_with("-----BEGIN PRIVATE KEY-----\n"));
    EXPECT_TRUE(pair.publicPEM.starts_with("-----BEGIN PUBLIC KEY-----\n"));
    EXPECT_TRUE(pair.publicPEM.ends_with("-----END PUBLIC KEY-----"));
    EXPECT_EQ(testing::publicKeyDER(pair.publicPEM), testing::publicKeyDER(pair.privatePEM));
    EXPECT_TRUE(testing::compactPoint(pair.publicPEM));

    const auto signer = SigningKey::p256(pair.privatePEM);
    ASSERT_TRUE(signer.has_value());
    const auto signature = signer->signES256("message");
    ASSERT_TRUE(signature.has_value());
    EXPECT_TRUE(testing::verifiesES256(pair.publicPEM, "message", *signature));
}

// Half of all keys have the larger y: a few pairs show that none slips through.
TEST(AppleAdsKeyPair, everyPairIsCompact)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(testing::compactPoint(AppleAdsKeyPair::generate().publicPEM));
}

} // namespace
} // namespace tallisk
