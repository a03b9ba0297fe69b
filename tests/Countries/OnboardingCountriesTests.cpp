#include "Countries/CountrySearch.h"
#include "Countries/OnboardingCountries.h"

#include "Countries/StoreLocales.h"
#include "Records/StorefrontTable.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tallisk {
namespace {

using Reason = CountryProposal::Reason;

TEST(OnboardingCountries, everyStorefrontOnceWithItsLanguages)
{
    const auto& all = OnboardingCountries::all();
    ASSERT_EQ(all.size(), 175U);
    EXPECT_EQ((std::vector<std::string>(all.begin(), all.begin() + 3)),
              (std::vector<std::string>{"at", "au", "be"}));
    EXPECT_EQ(all[31], "us");
    EXPECT_EQ(all[32], "sa");
    EXPECT_EQ(all.back(), "ye");
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 175U);
    for (const auto& country : all) {
        EXPECT_TRUE(StorefrontTable::id(country)) << country;
        EXPECT_TRUE(StoreLocales::appStore(country)) << country;
        ASSERT_TRUE(OnboardingCountries::spoken().contains(country)) << country;
        EXPECT_FALSE(OnboardingCountries::spoken().at(country).empty()) << country;
    }
    EXPECT_EQ(OnboardingCountries::spoken().at("ch"), (std::vector<std::string>{"de", "fr", "it"}));
}

TEST(OnboardingCountries, homeIsTheFirstCountryWithTheLanguageAsItsMain)
{
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"EN", "au"},         {"de", "at"},         {"nl", "be"}, {"pt", "br"}, {"zh", "cn"},
        {"fr", "fr"},         {"ar", "sa"},         {"sw", "tz"}, {"nn", "no"}, {"no", "no"},
        {"ca", std::nullopt}, {"iw", std::nullopt}, {"he", "il"}};
    for (const auto& [language, home] : cases)
        EXPECT_EQ(OnboardingCountries::home(language), home) << language;
}

TEST(OnboardingCountries, defaultsAreTheRegionThenTheUnitedStates)
{
    using Codes = std::vector<std::string>;
    EXPECT_EQ(OnboardingCountries::defaults(std::nullopt), Codes{"us"});
    EXPECT_EQ(OnboardingCountries::defaults("zz"), Codes{"us"});
    EXPECT_EQ(OnboardingCountries::defaults("US"), Codes{"us"});
    EXPECT_EQ(OnboardingCountries::defaults("FR"), (Codes{"fr", "us"}));
}

TEST(OnboardingCountries, proposalsRankRatingsThenRegionThenListOrder)
{
    EXPECT_TRUE(OnboardingCountries::proposals({}, {}, std::nullopt).empty());
    EXPECT_EQ(OnboardingCountries::proposals({"de"}, {}, std::nullopt),
              (std::vector<CountryProposal>{{"at", {Reason::inLanguages({"de"})}}}));

    // A count of 0 is no rating: gb, neither home nor region, is left out.
    const auto proposed =
        OnboardingCountries::proposals({"EN", "fr"}, {{"us", 120}, {"gb", 0}, {"fr", 5}}, "CA");
    EXPECT_EQ(proposed, (std::vector<CountryProposal>{
                            {"us", {Reason::ratings(120), Reason::inLanguages({"en"})}},
                            {"fr", {Reason::ratings(5), Reason::inLanguages({"fr"})}},
                            {"ca", {Reason::inLanguages({"en", "fr"}), Reason::macRegion()}},
                            {"au", {Reason::inLanguages({"en"})}}}));
    EXPECT_EQ(proposed[0].ratings(), 120);
    EXPECT_EQ(proposed[2].ratings(), std::nullopt);

    EXPECT_EQ(OnboardingCountries::proposals({"no"}, {{"se", 3}, {"dk", 3}}, "se"),
              (std::vector<CountryProposal>{{"se", {Reason::ratings(3), Reason::macRegion()}},
                                            {"dk", {Reason::ratings(3)}},
                                            {"no", {Reason::inLanguages({"nb"})}}}));
    EXPECT_TRUE(OnboardingCountries::proposals({}, {}, "zz").empty());
}

struct CountryMarketCase {
    const char* name;
    std::string country;
    Store store;
    std::optional<Market> market;
};

class CountryMarket : public ::testing::TestWithParam<CountryMarketCase> {};

TEST_P(CountryMarket, buildsTheStoresMarketOfACountry)
{
    EXPECT_EQ(OnboardingCountries::market(GetParam().country, GetParam().store), GetParam().market);
}

Market playMarket(std::string_view country, std::string_view language)
{
    return Market{Store::googlePlay, country, language, std::nullopt};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountryMarket,
    ::testing::Values(
        CountryMarketCase{"usOnAppStore", "US", Store::appStore,
                          Market{Store::appStore, "us", "en", "143441"}},
        CountryMarketCase{"usOnPlay", "us", Store::googlePlay, playMarket("us", "en")},
        CountryMarketCase{"brOnMac", "br", Store::mac, Market{Store::mac, "br", "pt", "143503"}},
        CountryMarketCase{"brOnPlay", "br", Store::googlePlay, playMarket("br", "pt-br")},
        CountryMarketCase{"mxOnPlay", "mx", Store::googlePlay, playMarket("mx", "es-419")},
        CountryMarketCase{"arOnPlay", "ar", Store::googlePlay, playMarket("ar", "es-419")},
        CountryMarketCase{"hkOnPlay", "hk", Store::googlePlay, playMarket("hk", "zh-tw")},
        CountryMarketCase{"moOnPlay", "mo", Store::googlePlay, playMarket("mo", "zh-tw")},
        CountryMarketCase{"ptOnPlay", "pt", Store::googlePlay, playMarket("pt", "pt")},
        CountryMarketCase{"aoOnPlay", "ao", Store::googlePlay, playMarket("ao", "pt-pt")},
        CountryMarketCase{"ilOnPlay", "il", Store::googlePlay, playMarket("il", "iw")},
        CountryMarketCase{"beOnPlay", "be", Store::googlePlay, playMarket("be", "en")},
        CountryMarketCase{"cnOnIPad", "cn", Store::iPad, Market{Store::iPad, "cn", "zh", "143465"}},
        CountryMarketCase{"cnOnPlay", "cn", Store::googlePlay, std::nullopt},
        CountryMarketCase{"unknown", "zz", Store::appStore, std::nullopt},
        CountryMarketCase{"empty", "", Store::googlePlay, std::nullopt},
        CountryMarketCase{"threeLetters", "usa", Store::appStore, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreLocales, storefrontLanguagesByCode)
{
    EXPECT_EQ(StoreLocales::appStoreTable().size(), 175U);
    const auto us = StoreLocales::appStore("US");
    ASSERT_TRUE(us);
    EXPECT_EQ(us->country, "us");
    EXPECT_EQ(us->defaultLocale, "en-US");
    EXPECT_EQ(us->additional.size(), 9U);
    EXPECT_EQ(StoreLocales::appStore("jp"), (StorefrontLanguages{"jp", "ja", {"en-US"}}));
    EXPECT_EQ(StoreLocales::appStore("gb"), (StorefrontLanguages{"gb", "en-GB", {}}));
    EXPECT_EQ(StoreLocales::appStore("uk"), std::nullopt);
    EXPECT_EQ(StoreLocales::appStore(""), std::nullopt);
}

TEST(ScanOrder, putsTheFirstStorefrontsSpeakingTheAppsLanguagesFirst)
{
    const auto forEnglishAndFrench = OnboardingCountries::scanOrder({"en", "FR"}, "us");
    ASSERT_EQ(forEnglishAndFrench.size(), 174U);
    const auto begins = [](const std::vector<std::string>& order,
                           const std::vector<std::string>& start) {
        return std::equal(start.begin(), start.end(), order.begin());
    };
    EXPECT_TRUE(begins(forEnglishAndFrench, {"au", "be", "ca", "ch", "fr", "gb", "ie", "in", "lu",
                                             "nz", "sg", "at", "br", "cn", "de"}));
    // The later storefronts speaking a language come before the rest.
    const auto at = [&](std::string_view code) {
        return std::find(forEnglishAndFrench.begin(), forEnglishAndFrench.end(), code) -
               forEnglishAndFrench.begin();
    };
    EXPECT_EQ(at("sa"), 31);
    EXPECT_EQ(at("ae"), 32);
    EXPECT_EQ(at("il"), 33);
    EXPECT_LT(at("vu"), at("ar")); // vu speaks English and French, ar neither
    EXPECT_EQ(at("ye"), 173);

    EXPECT_TRUE(begins(OnboardingCountries::scanOrder({"de"}, "DE"),
                       {"at", "ch", "lu", "au", "be", "br", "ca"}));
    const auto norwegian = OnboardingCountries::scanOrder({"nn"}, "us");
    EXPECT_EQ(norwegian.front(), "no");

    const auto fromUS = OnboardingCountries::scanOrder({}, "US");
    EXPECT_EQ(std::set<std::string>(fromUS.begin(), fromUS.end()).size(), 174U);
    EXPECT_EQ(std::count(fromUS.begin(), fromUS.end(), "us"), 0);
    EXPECT_EQ(OnboardingCountries::scanOrder({}, "zz").size(), 175U);
}

TEST(CountrySearch, matchesNamesOfTheInterfaceLanguageOrTheCode)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_TRUE(CountrySearch::matches("fr", "  "));
    EXPECT_TRUE(CountrySearch::matches("de", "DE"));
    EXPECT_TRUE(CountrySearch::matches("ci", "cote"));
    EXPECT_TRUE(CountrySearch::matches("de", " germ"));
    EXPECT_FALSE(CountrySearch::matches("de", "allem"));
    EXPECT_EQ(CountrySearch::sorted({"de", "at", "fr"}),
              (std::vector<std::string>{"at", "fr", "de"}));

    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_TRUE(CountrySearch::matches("de", "allem"));
    EXPECT_FALSE(CountrySearch::matches("de", "germ"));
    EXPECT_EQ(CountrySearch::sorted({"de", "at", "fr"}),
              (std::vector<std::string>{"de", "at", "fr"}));
}

} // namespace
} // namespace tallisk
