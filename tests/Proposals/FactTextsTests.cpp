/*
 * Checks the French wording that FactsBuilder gives to statuses, places, estimates and
 * competition, and the rivals it reads from a stored search page. The first two tests pass values
 * straight to its functions. The KeywordRivals fixture instead writes a page and its apps to the
 * database with page, then reads them back through rivals, which returns the top entries and an
 * optional competition.
 */
#include "Proposals/FactsBuilder.h"

#include "ReadModels/ReadModelSeeds.h"
#include "Records/StoreApp.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

TEST(FactTexts, statusTexts)
{
    using S = ObservationStatus;
    // A range is written only when both bounds are known and differ: 12 with 10 and 14 shows it,
    // while 12 with 12 and 12, or with no lower bound, gives "12e" alone. A corrected search
    // without a rank drops the part about the app's place.
    const struct {
        std::optional<S> status;
        Store store;
        const char* text;
    } cases[] = {
        {std::nullopt, Store::appStore, "pas encore mesuré"},
        {S::measured(12, 10, 14), Store::appStore, "12e (de 10 à 14 selon la mesure)"},
        {S::measured(12, 12, 12), Store::appStore, "12e"},
        {S::measured(12, std::nullopt, 14), Store::appStore, "12e"},
        {S::notRanked(250), Store::googlePlay, "absente des 250 premiers"},
        {S::corrected("photo editor", 7), Store::appStore,
         "Apple cherche « photo editor » à la place, l'app y est 7e"},
        {S::corrected("photo editor", std::nullopt), Store::mac,
         "Apple cherche « photo editor » à la place"},
        // The store that searched is named: Google Play corrects its own searches.
        {S::corrected("photo editor", 3), Store::googlePlay,
         "Google Play cherche « photo editor » à la place, l'app y est 3e"},
        {S::suspect("canary", 4), Store::appStore, "mesure douteuse (canary)"},
        {S::failed(FailureReason::offline), Store::appStore, "pas de mesure ce jour-là (échec)"},
        {S::skipped(SkipReason::noRunThatDay), Store::appStore, "pas mesuré ce jour-là"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FactsBuilder::status(c.status, c.store), c.text);
}

TEST(FactTexts, placesEstimatesAndCompetitionAreFrenchWhateverTheInterface)
{
    // The same kind of place is worded by store: the second field is a short description on Google
    // Play and a subtitle on the Mac store.
    EXPECT_EQ(FactsBuilder::place({FichePlace::Kind::both, {}}, Store::googlePlay),
              "nom et description courte");
    EXPECT_EQ(FactsBuilder::place({FichePlace::Kind::both, {}}, Store::mac), "nom et sous-titre");
    EXPECT_EQ(FactsBuilder::place(FichePlace::partly({"photo", "editor"}), Store::appStore),
              "en partie (manque : photo, editor)");

    // Position 1 takes "1re" and one letter the singular; the next case, with three of each, gives
    // "3e" and "3 lettres".
    const auto suggested =
        FactsBuilder::estimate(PopularityEstimate::of(1, 1, std::string("p"), Day{2026, 3, 1}));
    EXPECT_EQ(suggested.basis, "suggérée après « p » (1 lettre), 1re de la liste");
    const auto third =
        FactsBuilder::estimate(PopularityEstimate::of(3, 3, std::string("pho"), Day{2026, 3, 1}));
    EXPECT_EQ(third.basis, "suggérée après « pho » (3 lettres), 3e de la liste");
    // A default estimate has no prefix, and stands for a word that was never suggested. It still
    // has a value, 5, and not an absent one.
    const auto never = FactsBuilder::estimate(PopularityEstimate{});
    EXPECT_EQ(never.basis, "jamais suggérée, même tapée en entier");
    EXPECT_EQ(never.value, 5);

    // From here the interface is English, yet the texts must keep French wording and the decimal
    // comma, as in "1,2". The last check makes sure that building them left the interface language
    // as it was.
    const Strings::ScopedLanguage english{UILanguage::en};
    Competition competition{
        .medianReviews = 1234, .known = 10, .level = Competition::levelOf(1234)};
    // The character before "k" is a narrow no-break space, so an ordinary space would not compare
    // equal.
    EXPECT_EQ(FactsBuilder::competition(competition),
              "forte, difficulté 61/100 (médiane du top 10 : 1,2\u202Fk avis)");
    competition = {.medianReviews = 37, .known = 5, .level = Competition::levelOf(37)};
    EXPECT_EQ(FactsBuilder::competition(competition),
              "faible, difficulté 31/100 (médiane du top 10 : 37 avis)");
    EXPECT_EQ(Strings::language(), UILanguage::en);
}

class KeywordRivals : public ::testing::Test {
protected:
    // Order matters: notes is tracked with seeds, app and today, so these three have to be
    // declared before it.
    const Day today{2026, 3, 10};
    testing::ReadModelSeeds seeds;
    TrackedApp app = seeds.addApp("100");
    Phrase notes = seeds.track(app, "notes", "us", today.adding(-30));

    // Stores a page of count results with three special positions: 2 is the tracked app itself, 3
    // has no name, and 4 has no stored app. Tests rely on these positions, so moving them changes
    // the expected values.
    void page(Day day, int count)
    {
        std::vector<SearchEntry> entries;
        std::vector<StoreApp> apps;
        for (int i = 1; i <= count; ++i) {
            const std::string id = i == 2 ? "100" : std::to_string(1000 + i);
            entries.push_back(SearchEntry{id, i == 3 ? "" : "App " + id, std::nullopt});
            if (i != 4)
                apps.push_back(StoreApp{Store::appStore, id, "us", "Stored " + id,
                                        AppFace{std::nullopt, 4.0, 100 * i},
                                        day.startDate(Calendar::utc())});
        }
        seeds.database.saveSerp(day, *notes.id, entries);
        seeds.database.saveStoreApps(apps);
    }
    // Calls the builder anew each time, so a test sees what the database holds at that moment.
    auto rivals() { return FactsBuilder::rivals(seeds.database, app, *notes.id, "us", today); }
};

TEST_F(KeywordRivals, tenRivalsFromYesterdaysPageWithCompetitionOverAllOfIt)
{
    // With no page stored, the list is empty and the competition absent; nothing is thrown.
    EXPECT_TRUE(rivals().first.empty());
    EXPECT_FALSE(rivals().second);
    page(today.adding(-1), 25);
    // The page was saved for the day before and is still used when asked about today.
    const auto [top, competition] = rivals();
    ASSERT_EQ(top.size(), 10U);
    EXPECT_EQ(top[0].rank, 1);
    EXPECT_EQ(top[9].rank, 10);
    EXPECT_TRUE(top[1].isYou);
    // A nameless entry takes its store app's name.
    EXPECT_EQ(top[2].name, "Stored 1003");
    ASSERT_TRUE(competition);
    // 25 entries less the one at position 4, whose app is not stored. The count therefore covers
    // the whole page, the tracked app included, and not just the ten rivals returned.
    EXPECT_EQ(competition->known, 24);
}

TEST_F(KeywordRivals, aShortPageHasNoCompetition)
{
    page(today, 3);
    // Three entries are enough to list rivals but not to judge competition, so the two results can
    // differ in being present.
    const auto [top, competition] = rivals();
    EXPECT_EQ(top.size(), 3U);
    EXPECT_FALSE(competition);
}

} // namespace
} // namespace tallisk
