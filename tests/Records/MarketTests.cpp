/*
 * Pins how a market is built, coded as JSON and read back, and how the storefront table supplies
 * its identifier. Country and language pass through the factories or the constructor, which
 * lower-case them, and the factories alone then ask the table for a storefront. Decoding takes
 * neither step, so a market read from JSON can differ from one built from the same texts. The last
 * two tests check the table itself, on whose identifiers the expected markets above rely.
 */
#include "Records/Market.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Records/StorefrontTable.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(Market, onTakesTheStorefrontFromTheTableForAppleStoresOnly)
{
    EXPECT_EQ(Market::on(Store::mac, "DE", "DE"),
              (Market{Store::mac, "de", "de", std::string("143443")}));
    EXPECT_EQ(Market::on(Store::iPad, "fr", "fr").storefrontID, "143442");
    EXPECT_EQ(Market::appStore("US", "En"), (Market{Store::appStore, "us", "en", "143441"}));
    // The table does know "us", as the App Store line above shows, so the store has to be checked
    // before the country is looked up.
    EXPECT_EQ(Market::on(Store::googlePlay, "us", "en").storefrontID, std::nullopt);
    EXPECT_EQ(Market::googlePlay("BR", "PT"),
              (Market{Store::googlePlay, "br", "pt", std::nullopt}));

    // A country outside the table still gives a market: the code is kept and only the storefront
    // is left as none, with no exception.
    const auto unknown = Market::on(Store::appStore, "zz", "en");
    EXPECT_EQ(unknown.country, "zz");
    EXPECT_EQ(unknown.storefrontID, std::nullopt);
}

TEST(Market, constructorLowerCasesFullyButNeverChecksTheStorefront)
{
    // The table gives 143441 for "us", but the "1" passed in is kept. Callers who want the table's
    // value have to use a factory.
    const Market market{Store::appStore, "US", "EN", std::string("1")};
    EXPECT_EQ(market.country, "us");
    EXPECT_EQ(market.language, "en");
    EXPECT_EQ(market.storefrontID, "1");
    // Full Unicode lower-casing, not ASCII only.
    EXPECT_EQ((Market{Store::googlePlay, "ÉÉ", "Ω", std::nullopt}).country, "éé");
}

TEST(Market, playLanguageCapitalisesTheRegionOfATwoPartCode)
{
    EXPECT_EQ(Market::googlePlay("br", "pt-br").playLanguage(), "pt-BR");
    // Everything after the first hyphen is put in capitals, so "hant" changes along with "tw". The
    // last two cases have an empty part on one side of the hyphen and come back unchanged.
    EXPECT_EQ(Market::googlePlay("tw", "zh-hant-tw").playLanguage(), "zh-HANT-TW");
    EXPECT_EQ(Market::googlePlay("us", "en").playLanguage(), "en");
    EXPECT_EQ(Market::googlePlay("us", "-us").playLanguage(), "-us");
    EXPECT_EQ(Market::googlePlay("us", "en-").playLanguage(), "en-");
}

TEST(Market, storefrontTakesPartInEqualityAndHash)
{
    const Market without{Store::appStore, "us", "en", std::nullopt};
    const Market with{Store::appStore, "us", "en", std::string("143441")};
    EXPECT_NE(without, with);
    // Compares the hashes of two equal markets only. Unequal markets may share a hash, so the pair
    // above is not checked that way.
    EXPECT_EQ(std::hash<Market>{}(with), std::hash<Market>{}(Market::appStore("us", "en")));
}

struct MarketJSONCase {
    const char* name;
    const char* json;
    Market market;
};

// GoogleTest finds this through the argument's namespace and shows the case name in a failure
// instead of the struct's bytes.
void PrintTo(const MarketJSONCase& c, std::ostream* out)
{
    *out << c.name;
}

class MarketJSON : public ::testing::TestWithParam<MarketJSONCase> {};

TEST_P(MarketJSON, encodesAndDecodesTheCodedForm)
{
    const auto& c = GetParam();
    EXPECT_EQ(parseJSON(c.json).get<Market>(), c.market);
    // Compares parsed values, not text, so spacing and key order in a case do not matter, but a
    // key written as null instead of left out would fail.
    EXPECT_EQ(nlohmann::json(c.market), parseJSON(c.json));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarketJSON,
    ::testing::Values(
        MarketJSONCase{"withStorefront",
                       R"({"store":"ios","country":"us","language":"en","storefrontID":"143441"})",
                       Market::appStore("us", "en")},
        MarketJSONCase{"withoutStorefrontHasNoKey",
                       R"({"store":"android","country":"de","language":"de"})",
                       Market::googlePlay("de", "de")},
        MarketJSONCase{"decodingKeepsUpperCase",
                       R"({"store":"ios","country":"US","language":"en"})",
                       [] {
                           // The fields are set one by one because the constructor would turn "US"
                           // into "us". The store and storefront keep their defaults, which have
                           // to match "ios" and the absent key.
                           Market market;
                           market.country = "US";
                           market.language = "en";
                           return market;
                       }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarketJSON, nullStorefrontAndOtherKeysAreIgnored)
{
    const auto market =
        parseJSON(R"({"store":"mac","country":"fr","language":"fr","storefrontID":null,"id":4})")
            .get<Market>();
    EXPECT_EQ(market, (Market{Store::mac, "fr", "fr", std::nullopt}));
}

TEST(MarketJSON, missingOrWronglyTypedRequiredKeysFail)
{
    // Each text breaks one rule: store absent, country absent, country a number, store not a known
    // text, storefront a number, and an array in place of the object. The storefront may be absent
    // or null, yet a wrong type there still fails.
    for (const auto* text :
         {R"({"country":"fr","language":"fr"})", R"({"store":"ios","language":"fr"})",
          R"({"store":"ios","country":1,"language":"fr"})",
          R"({"store":"apple","country":"fr","language":"fr"})",
          R"({"store":"ios","country":"fr","language":"fr","storefrontID":7})", R"(["ios"])"})
        EXPECT_THROW((void)parseJSON(text).get<Market>(), DecodingError) << text;
}

TEST(StorefrontTable, holdsTheFixedCountries)
{
    EXPECT_EQ(StorefrontTable::first().size(), 32u);
    EXPECT_EQ(StorefrontTable::added().size(), 143u);
    // The total is the sum of the two parts, 32 + 143 = 175, so adding a country to either part
    // changes two of these counts.
    EXPECT_EQ(StorefrontTable::ids().size(), 175u);
    EXPECT_EQ(StorefrontTable::firstCountries().size(), 32u);
    EXPECT_TRUE(StorefrontTable::firstCountries().contains("us"));
    EXPECT_TRUE(StorefrontTable::firstCountries().contains("br"));
    EXPECT_FALSE(StorefrontTable::firstCountries().contains("gr"));
    // Greece is not among the first countries but is found here, so the look-up covers both parts
    // of the table.
    EXPECT_EQ(StorefrontTable::id("gr"), "143448");
    EXPECT_EQ(StorefrontTable::id("xk"), "143624");
}

TEST(StorefrontTable, lookUpIgnoresCaseAndKnowsOnlyTableCodes)
{
    EXPECT_EQ(StorefrontTable::id("FR"), "143442");
    EXPECT_EQ(StorefrontTable::id("fr"), "143442");
    // The ISO code for the United Kingdom is "gb"; "uk" is not mapped to it and finds nothing.
    EXPECT_EQ(StorefrontTable::id("uk"), std::nullopt);
    EXPECT_EQ(StorefrontTable::id(""), std::nullopt);
}

} // namespace
} // namespace tallisk
