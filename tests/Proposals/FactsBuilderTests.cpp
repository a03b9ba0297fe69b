/*
 * Checks how FactsBuilder::pack gathers what the database holds on one app into a FactsPack: the
 * live listing, then each tracked word with its rank, history, place and popularity. The fixture's
 * helpers app, snapshot and final store the inputs, and a test then builds a pack and reads its
 * fields. The fixed day makes the expected dates exact. Interface language is set to English for
 * the fixture, which affects the language of explanations but not the French status and place
 * texts.
 */
#include "Proposals/FactsBuilder.h"

#include "Countries/StoreLocales.h"
#include "ReadModels/ReadModelSeeds.h"
#include "Records/ListingSnapshot.h"
#include "Records/PopularityRow.h"
#include "Storage/StorageError.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::ReadModelSeeds;

class FactsBuilderPack : public ::testing::Test {
protected:
    const Day today{2026, 3, 10};
    ReadModelSeeds seeds;
    // A reference into seeds, so seeds has to be declared first and both share one database.
    TalliskDatabase& db = seeds.database;
    const Strings::ScopedLanguage english{UILanguage::en};

    // Returns the stored app, whose id the other helpers need. The long name matters too: the pack
    // is expected to keep only "Acme Photo", the part before the colon.
    TrackedApp app(Store store, std::string_view storeID)
    {
        return db.upsert(TrackedApp{std::nullopt, store, std::string(storeID),
                                    "Acme Photo: Editor & Collage", true, std::nullopt});
    }

    // Reads app.id without a check, so pass only an app returned by the app helper.
    void snapshot(const TrackedApp& app, std::string_view country, Day day,
                  std::map<ListingField, std::string> fields)
    {
        db.saveSnapshot(day, *app.id, country, ListingSnapshot{std::move(fields)},
                        day.startDate(Calendar::utc()));
    }

    void final(const TrackedApp& app, const Phrase& phrase, Day day, ObservationStatus status)
    {
        seeds.observe(app, phrase, day, RankObservation::final, std::move(status));
    }
};

TEST_F(FactsBuilderPack, refusesAnAppWithoutIdOrWithoutCountry)
{
    TrackedApp unsaved{std::nullopt, Store::appStore, "1", "Acme", true, std::nullopt};
    // The country is valid here, so the missing id is the only thing to refuse. The next check is
    // the reverse: a saved app with an empty list of countries.
    EXPECT_THROW(FactsBuilder::pack(db, unsaved, "us", "en-US", today), StorageError);
    const auto saved = app(Store::appStore, "1");
    EXPECT_THROW(FactsBuilder::pack(db, saved, std::vector<std::string>{}, "en-US", today),
                 StorageError);
}

TEST_F(FactsBuilderPack, oneStorefrontGivesTheLiveListingAndEveryKeywordsMeasures)
{
    const auto acme = app(Store::appStore, "1");
    const auto editor = seeds.track(acme, "photo editor", "us", today.adding(-60));
    const auto collage = seeds.track(acme, "collage", "us", today.adding(-60));
    snapshot(acme, "us", today.adding(-1),
             {{ListingField::name, "Acme Photo: Editor"},
              {ListingField::subtitle, "Edit pictures"},
              {ListingField::keywords, "collage,filters"},
              {ListingField::rating, "4.5"}});
    // The best rank, 3, is reached on two days, 40 and 30 days back. The pack must report the
    // earlier one, 2026-01-29.
    final(acme, editor, today.adding(-40), ObservationStatus::measured(3));
    final(acme, editor, today.adding(-30), ObservationStatus::measured(3));
    // Rank 9 a week ago against 5 today gives move7 something to compare.
    final(acme, editor, today.adding(-7), ObservationStatus::measured(9));
    final(acme, editor, today, ObservationStatus::measured(5));
    db.savePopularity(
        std::vector{PopularityRow{"photo editor", "us", "2026-03-02", 44, {}, {}, {}}},
        today.startDate(Calendar::utc()));
    // Only collage gets an estimate, and only photo editor a measured popularity, so each word
    // shows one of the two cases.
    db.savePopularityEstimate(PopularityEstimate::of(3, 2, std::string("col"), today), "collage",
                              Store::appStore, "us", today.startDate(Calendar::utc()));

    // The country is passed in capitals and expected back as "us"; the data above is stored under
    // the lower-case form.
    const FactsPack pack = FactsBuilder::pack(db, acme, "US", "en-US", today);

    EXPECT_EQ(pack.app, "Acme Photo");
    EXPECT_EQ(pack.country, "us");
    EXPECT_EQ(pack.locale, "en-US");
    EXPECT_EQ(pack.day, "2026-03-10");
    EXPECT_EQ(pack.liveDay, "2026-03-09");
    // The snapshot also held a rating, which is not a listing text and must not appear here.
    EXPECT_EQ(pack.live, (ListingText{Store::appStore,
                                      {{ListingSlot::name, "Acme Photo: Editor"},
                                       {ListingSlot::subtitle, "Edit pictures"},
                                       {ListingSlot::keywords, "collage,filters"}}}));
    EXPECT_TRUE(pack.keywordsKnown);
    EXPECT_FALSE(pack.markets);
    EXPECT_EQ(pack.otherLanguages, StoreLocales::appStoreTable().at("us").second);
    EXPECT_EQ(pack.explanations, "en");
    EXPECT_FALSE(pack.keep);
    EXPECT_TRUE(pack.suggestions.empty());

    ASSERT_EQ(pack.words.size(), 2U);
    const FactWord& measured = pack.words[0];
    EXPECT_EQ(measured.id, *editor.id);
    EXPECT_EQ(measured.status, "5e");
    EXPECT_EQ(measured.rank, 5);
    EXPECT_EQ(measured.cap, 250);
    EXPECT_EQ(measured.day, "2026-03-10");
    EXPECT_EQ(measured.best, 3);
    EXPECT_EQ(measured.bestDay, "2026-01-29");
    EXPECT_TRUE(measured.move7);
    // "photo editor" matches the name "Acme Photo: Editor" despite the capitals and the colon.
    EXPECT_EQ(measured.place, "nom");
    EXPECT_EQ(measured.popularity, 44);
    EXPECT_FALSE(measured.estimate);
    // The country is left unset on the words of a pack built for a single country; with several,
    // each word names its own.
    EXPECT_FALSE(measured.country);
    // No search page was stored for this word, so there are neither rivals nor competition to
    // report.
    EXPECT_TRUE(measured.top.empty());
    EXPECT_FALSE(measured.competition);

    const FactWord& never = pack.words[1];
    EXPECT_EQ(never.status, "pas encore mesuré");
    EXPECT_FALSE(never.rank);
    EXPECT_FALSE(never.day);
    EXPECT_EQ(never.cap, 250);
    // The keyword field does contain collage, yet the place is "absent": that field does not count
    // as a place.
    EXPECT_EQ(never.place, "absent");
    EXPECT_FALSE(never.popularity);
    ASSERT_TRUE(never.estimate);
    // Compared with an estimate made without a prefix, which shows that the value depends on the
    // two numbers and not on the typed text.
    EXPECT_EQ(never.estimate->value, PopularityEstimate::of(3, 2, std::nullopt, today).value);
    ASSERT_TRUE(never.reading);
    EXPECT_TRUE(never.reading->estimate);
}

TEST_F(FactsBuilderPack, aListingNeverReadLeavesEveryPlaceUnknown)
{
    // No snapshot is saved for this app. Unknown and absent must stay apart: with no listing read
    // the place is "inconnu", while "absent" means that a listing was read and lacks the word.
    const auto mac = app(Store::mac, "2");
    const auto photo = seeds.trackIn(mac, "photo", Market::on(Store::mac, "us", "en"), today);
    final(mac, photo, today, ObservationStatus::corrected("foto", 4));

    const FactsPack pack = FactsBuilder::pack(db, mac, "us", "en-US", today);
    EXPECT_TRUE(pack.live.values.empty());
    EXPECT_FALSE(pack.liveDay);
    EXPECT_FALSE(pack.keywordsKnown);
    ASSERT_EQ(pack.words.size(), 1U);
    EXPECT_EQ(pack.words[0].place, "inconnu");
    // No rank list gives the depth here, so 15 is what the pack uses for the Mac store, against
    // 250 in the App Store test above.
    EXPECT_EQ(pack.words[0].cap, 15);
    // A corrected search has a day but no rank of its own.
    EXPECT_FALSE(pack.words[0].rank);
    EXPECT_EQ(pack.words[0].day, "2026-03-10");
}

TEST_F(FactsBuilderPack, severalCountriesGroupTheirWordsInTheOrderGiven)
{
    const auto acme = app(Store::googlePlay, "com.acme.photo");
    const auto us = seeds.trackIn(acme, "photo", Market::googlePlay("us", "en"), today.adding(-9));
    const auto fr =
        seeds.trackIn(acme, "retouche", Market::googlePlay("fr", "fr"), today.adding(-9));
    // The depth of 30 given here comes back twice, in the status text and in cap. The French word
    // gets no measure at all.
    final(acme, us, today, ObservationStatus::notRanked(30));
    snapshot(acme, "fr", today, {{ListingField::name, "Retouche photo"}});

    const Strings::ScopedLanguage french{UILanguage::fr};
    // France is asked for twice, in different case. Codes are lowered but repeats are kept, so its
    // word appears again as the third one. The first country also becomes the pack's own and
    // supplies the live listing.
    const FactsPack pack =
        FactsBuilder::pack(db, acme, std::vector<std::string>{"FR", "us", "fr"}, "fr-FR", today);

    EXPECT_EQ(pack.country, "fr");
    EXPECT_EQ(pack.markets, (std::vector<std::string>{"fr", "us", "fr"}));
    EXPECT_TRUE(pack.otherLanguages.empty());
    EXPECT_FALSE(pack.keywordsKnown);
    // The snapshot's name field becomes the title slot on Google Play.
    EXPECT_EQ(pack.live.values.at(ListingSlot::title), "Retouche photo");
    EXPECT_EQ(pack.explanations, "fr");
    ASSERT_EQ(pack.words.size(), 3U);
    EXPECT_EQ(pack.words[0].id, *fr.id);
    EXPECT_EQ(pack.words[0].place, "nom");
    EXPECT_EQ(pack.words[1].id, *us.id);
    EXPECT_EQ(pack.words[2].id, *fr.id);
    EXPECT_EQ(pack.words[1].country, "us");
    // No listing read in that country: where the word stands is unknown.
    EXPECT_EQ(pack.words[1].place, "inconnu");
    EXPECT_EQ(pack.words[1].status, "absente des 30 premiers");
    EXPECT_FALSE(pack.words[1].rank);
    EXPECT_EQ(pack.words[1].day, "2026-03-10");
    EXPECT_EQ(pack.words[1].cap, 30);
}

} // namespace
} // namespace tallisk
