#include "Countries/StoreLocales.h"

#include "Strings/Language.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(StoreLocales, playLanguageOfAMarket)
{
    const auto play = [](std::string_view country, std::string language) {
        Market market = Market::googlePlay(country, "x");
        market.language = std::move(language);
        return StoreLocales::playLanguage(market);
    };
    EXPECT_EQ(play("gb", "EN-gb"), "en-GB");
    EXPECT_EQ(play("us", "en"), "en-US");
    EXPECT_EQ(play("ca", "fr"), "fr-CA");
    EXPECT_EQ(play("us", ""), "-US");
    EXPECT_EQ(play("tw", "zh-Hant-TW"), "zh-HANT-TW");
    EXPECT_EQ(play("mx", "es-419"), "es-419");
}

TEST(StoreLocales, homeStorefrontOfALocaleAndItsName)
{
    EXPECT_EQ(StoreLocales::homeCountry("en-GB"), "gb");
    EXPECT_EQ(StoreLocales::homeCountry("fr-FR"), "fr");
    EXPECT_EQ(StoreLocales::homeCountry("es-MX"), "mx");
    EXPECT_EQ(StoreLocales::homeCountry("zh-Hant"), "hk");
    EXPECT_EQ(StoreLocales::homeCountry("sv"), "se");
    EXPECT_EQ(StoreLocales::homeCountry("en-gb"), std::nullopt);
    EXPECT_EQ(StoreLocales::homeCountry("xx"), std::nullopt);

    const Strings::ScopedLanguage french{UILanguage::fr};
    EXPECT_EQ(StoreLocales::name("pt-BR"), "portugais (Brésil)");
}

} // namespace
} // namespace tallisk
