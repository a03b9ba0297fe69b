/*
 * Checks the sheet of local words and the note that opens it, on a model whose database the tests
 * fill themselves. The first test opens the sheet, waits until it is ready, uses its words and
 * reads the notice left after closing. Closing takes two steps in this order: the model lets go of
 * the sheet, then localWordsClosed is awaited with the pointer the test kept.
 */
#include "Pages/LocalWords/LocalWordsModel.h"
#include "ReadModels/KeywordDetail.h"
#include "Records/LocalWordRecord.h"
#include "Strings/Language.h"

#include "Model/Support/LoopbackModelWorld.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// Two keywords of the user's app copied from the United States into Germany, each with a local
// word the App Store already suggested, so that the sheet asks no store.
void seedTwoCopies(TalliskDatabase& db, Day today)
{
    const auto mine = *db.upsert({std::nullopt, Store::appStore, "1", "Tracker", true, {}}).id;
    for (const auto& [text, local] : {std::pair{"calorie counter", "kalorienzähler"},
                                      std::pair{"step counter", "schrittzähler"}}) {
        const auto concept_ = *db.addConcept(text).id;
        const auto us =
            *db.addPhrase(concept_, Market::on(Store::appStore, "us", "en-us"), text).id;
        const auto de = *db.addPhrase(concept_, Market::on(Store::appStore, "de", "de"), text).id;
        db.track(mine, us, Day{2026, 1, 1});
        db.track(mine, de, Day{2026, 1, 1});
        auto record = LocalWordRecord::empty(de);
        // The asking and the store check both carry the caller's day, so the caller must pass the
        // world's own today.
        record.askedOn = today;
        record.words = {{local, LocalCandidate::Source::agent, StoreCheck{true, today}}};
        db.saveLocalWordRecords({record});
    }
}

TEST(LocalWordsOpening, closingSaysHowManyWordsWereUsedAndNothingWithoutAny)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::LoopbackModelWorld world;
    seedTwoCopies(world.db(), world.parts->core->today());

    world.model->openLocalWords();
    // Kept here because setLocalWords(nullptr) clears the model's pointer while localWordsClosed
    // still needs the sheet.
    const auto first = world.model->localWords();
    ASSERT_TRUE(first);
    world.runUntil([&] { return first->phase() == LocalWordsModel::Phase::ready; });
    ASSERT_EQ(first->rows().size(), 2U);
    world.model->setLocalWords(nullptr);
    world.await(world.model->localWordsClosed(first));
    EXPECT_FALSE(world.model->notice().has_value());

    world.model->openLocalWords("step counter");
    const auto second = world.model->localWords();
    ASSERT_NE(second, first);
    world.runUntil([&] { return second->phase() == LocalWordsModel::Phase::ready; });
    ASSERT_EQ(second->rows().size(), 2U);
    // The keyword given on opening puts its row first, although it was seeded second.
    EXPECT_EQ(second->rows().front().concept_, "step counter");
    // Each use replaces the rows: take the ids first.
    std::vector<std::string> ids;
    for (const auto& row : second->rows())
        ids.push_back(row.id);
    for (const auto& id : ids)
        world.await(second->use(id));
    world.model->setLocalWords(nullptr);
    world.await(world.model->localWordsClosed(second));
    EXPECT_EQ(world.model->notice(), "2 local words tracked from today.");
}

TEST(LocalWordsOpening, theKeywordPagesNoteChangesItsKeyWithTheSheet)
{
    testing::LoopbackModelWorld world;
    KeywordDetailModel detail;
    detail.concept_ = "calorie counter";
    EXPECT_FALSE(world.model->localWordNote(detail)) << "a phrase without id has no note";
    detail.phrase.id = 42;
    const auto closed = world.model->localWordNote(detail);
    ASSERT_TRUE(closed);
    // The key joins the phrase id with whether the sheet is closed: 42 gives "42|true" now and
    // "42|false" once the sheet is open.
    EXPECT_EQ(closed->key, "42|true");
    EXPECT_EQ(closed->load(), std::nullopt);
    closed->open();
    ASSERT_TRUE(world.model->localWords());
    EXPECT_EQ(world.model->localWords()->focus(), "calorie counter");
    EXPECT_EQ(world.model->localWordNote(detail)->key, "42|false");
    // Any phase after loading will do, since no copies were seeded here.
    world.runUntil(
        [&] { return world.model->localWords()->phase() != LocalWordsModel::Phase::loading; });

    testing::LoopbackModelWorld offline(false);
    // The detail still has its id 42, so the missing note comes from the world alone.
    EXPECT_FALSE(offline.model->localWordNote(detail));
}

} // namespace
} // namespace tallisk
