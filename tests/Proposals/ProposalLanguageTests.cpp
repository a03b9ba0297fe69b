/*
 * Checks how the countries an app is tracked in become the languages a proposal can be written
 * for. On the App Store each country keeps its own tab; on Google Play countries whose stored
 * listings match are grouped under one locale. The fixture writes trackings and listing snapshots
 * to a seeded database, from which `choices` and `choose` work. `resolve` is tested without a
 * database, from a locale, a country and a list of markets.
 */
#include "Proposals/ProposalLanguage.h"

#include "ReadModels/ReadModelSeeds.h"
#include "Records/ListingSnapshot.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Countries = std::vector<std::string>;

class ProposalLanguages : public ::testing::Test {
protected:
    // Pins the interface language for the life of the fixture, because the shared note is compared
    // as English text.
    const Strings::ScopedLanguage english{UILanguage::en};
    const Day today{2026, 3, 10};
    testing::ReadModelSeeds seeds;

    // Starts the tracking 30 days before `today`, so it is already running when the choices are
    // asked for.
    void trackIn(const TrackedApp& app, std::string_view country, std::string_view language)
    {
        seeds.trackIn(app, "notes " + std::string(country),
                      Market::on(app.store, country, language), today.adding(-30));
    }
    // Without `brief` the short description is left out of the snapshot, which is not the same as
    // storing an empty one. The app must already have an id.
    void listing(const TrackedApp& app, std::string_view country, Day day, std::string name,
                 std::optional<std::string> brief)
    {
        ListingSnapshot snapshot;
        snapshot.fields[ListingField::name] = std::move(name);
        if (brief) snapshot.fields[ListingField::shortDescription] = std::move(*brief);
        seeds.database.saveSnapshot(day, *app.id, country, snapshot,
                                    day.startDate(Calendar::utc()));
    }
};

TEST_F(ProposalLanguages, appStoreTabsFollowTheSharedCountryOrderAndNeverMerge)
{
    const TrackedApp app = seeds.addApp("100");
    // The order is mixed and "gb" comes twice; the result must be sorted and hold it once.
    for (const char* country : {"ie", "gb", "fr", "us", "gb"})
        trackIn(app, country, "en");
    const auto tabs = ProposalLanguage::choices(seeds.database, app, today);
    ASSERT_EQ(tabs.size(), 4U);
    EXPECT_EQ(tabs[0], ProposalLanguage("us", "en-US"));
    // France was tracked in "en", so the locale comes from the country and not from the search
    // language.
    EXPECT_EQ(tabs[1], ProposalLanguage("fr", "fr-FR"));
    EXPECT_EQ(tabs[2], ProposalLanguage("gb", "en-GB"));
    // Same locale as "gb", still a tab of its own.
    EXPECT_EQ(tabs[3], ProposalLanguage("ie", "en-GB"));
    // A country that is not known gives no tab.
    EXPECT_TRUE(
        ProposalLanguage::tabs(Store::appStore, {Market(Store::appStore, "xx", "en", {})}).empty());
}

TEST_F(ProposalLanguages, identicalPlayListingsShareOneLanguage)
{
    const TrackedApp app = seeds.addApp("com.fit.life", Store::googlePlay);
    // Austria and Switzerland are tracked in German; for the others the country code is also the
    // language code.
    for (const char* country : {"at", "de", "ch", "it", "es"})
        trackIn(app, country,
                country == std::string("at") || country == std::string("ch") ? "de" : country);
    listing(app, "de", today, "Fit Life", std::string("Workouts"));
    // A reading three days old still groups with today's. "es" gets no listing at all, so it stays
    // alone.
    listing(app, "ch", today.adding(-3), "Fit Life", std::string("Workouts"));
    listing(app, "at", today, "Fit Life", std::string("Workouts"));
    // A name without a short description only matches another without one.
    listing(app, "it", today, "Fit Life", std::nullopt);

    const auto languages = ProposalLanguage::choices(seeds.database, app, today);
    ASSERT_EQ(languages.size(), 3U);
    // The countries follow the shared order rather than the tracking order, and the first one
    // gives the group its country and locale.
    EXPECT_EQ(languages[0], ProposalLanguage("de", "de-DE", Countries{"de", "ch", "at"}));
    EXPECT_EQ(languages[1], ProposalLanguage("it", "it-IT"));
    EXPECT_EQ(languages[2], ProposalLanguage("es", "es-ES"));
    EXPECT_EQ(languages[0].sharedNote(),
              "On Google Play, Germany, Switzerland and Austria show the same listing (de-DE): "
              "one proposal for all of them.");
    EXPECT_FALSE(languages[1].sharedNote());

    // Any country of a group finds it, in either case: "AT" leads to the group headed by "de".
    const auto chosen =
        ProposalLanguage::choose(seeds.database, app, today, std::nullopt, std::string("AT"));
    EXPECT_EQ(chosen, languages[0]);
    // An app without an id has no stored listings to group.
    EXPECT_TRUE(ListingGroups::play(
                    seeds.database,
                    TrackedApp{std::nullopt, Store::googlePlay, "x", "X", true, std::nullopt},
                    today)
                    .empty());
}

TEST(ProposalLanguage, resolvingALocaleOrACountry)
{
    using L = ProposalLanguage;
    const std::vector<Market> none;
    const auto s = [](const char* text) { return std::optional<std::string>(text); };
    EXPECT_EQ(L::resolve(Store::appStore, s("fr-FR"), std::nullopt, none), L("fr", "fr-FR"));
    // The locale names no country, so a default one is supplied.
    EXPECT_EQ(L::resolve(Store::appStore, s("zh-Hant"), std::nullopt, none), L("hk", "zh-Hant"));
    EXPECT_EQ(L::resolve(Store::appStore, std::nullopt, s("JP"), none), L("jp", "ja"));
    // When both are given, both are kept: German for Switzerland does not fall back to "de".
    EXPECT_EQ(L::resolve(Store::appStore, s("de-DE"), s("CH"), none), L("ch", "de-DE"));
    EXPECT_FALSE(L::resolve(Store::appStore, std::nullopt, s("xx"), none));
    EXPECT_FALSE(L::resolve(Store::appStore, std::nullopt, std::nullopt, none));

    EXPECT_EQ(L::resolve(Store::googlePlay, s("fr-CA"), std::nullopt, none), L("ca", "fr-CA"));
    // On Google Play the country is taken from the locale's region. "419" is an area and not a
    // country, and "fr" has no region, so neither resolves without a market.
    EXPECT_FALSE(L::resolve(Store::googlePlay, s("es-419"), std::nullopt, none));
    EXPECT_FALSE(L::resolve(Store::googlePlay, s("fr"), std::nullopt, none));
    EXPECT_EQ(L::resolve(Store::googlePlay, std::nullopt, s("DE"), none), L("de", "de-DE"));
    const std::vector<Market> markets{Market::googlePlay("be", "nl")};
    EXPECT_EQ(L::resolve(Store::googlePlay, s("nl-BE"), std::nullopt, markets), L("be", "nl-BE"));
}

} // namespace
} // namespace tallisk
