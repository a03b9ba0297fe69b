/*
 * Checks how a proposal becomes the rows a listing draft shows: language tabs, target words with
 * their figures, text fields with character counts, and a footnote. The helpers word and proposal
 * build small inputs, so a case spells out little beyond the values it asserts. Tests that compare
 * translated text hold a ScopedLanguage for English until they end; the targets test and the
 * marking test compare no such text and hold none.
 */
#include "Proposals/DraftListingLines.h"

#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

TEST(DraftListingTabs, nameTheCountriesAndMarkWrittenAndSelectedLanguages)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // france leaves the country list out and its tab still reads "France"; none passes an
    // explicitly empty list and its tab has an empty country. Keep both forms, since they lead to
    // different results.
    const ProposalLanguage france{"fr", "fr-FR"};
    const ProposalLanguage spanish{"es", "es-ES", {"es", "mx"}};
    const ProposalLanguage none{"us", "en-US", {}};

    // The arguments are the languages to show, the selected one and the locales already written.
    // France is passed twice on purpose: the tabs keep the given order and drop no duplicate,
    // hence four tabs.
    const auto tabs = DraftListingLines::tabs({france, spanish, france, none}, france, {"es-ES"});

    ASSERT_EQ(tabs.size(), 4U);
    EXPECT_EQ(tabs[0].country, "France");
    // The code is the locale in capitals, for display only: "fr-FR" becomes "FR-FR".
    EXPECT_EQ(tabs[0].code, "FR-FR");
    EXPECT_FALSE(tabs[0].written);
    EXPECT_EQ(tabs[1].country, "Spain + Mexico");
    EXPECT_TRUE(tabs[1].written);
    EXPECT_EQ(tabs[3].country, "");
    // Compared by value: both copies of the selected language are selected.
    EXPECT_TRUE(tabs[0].selected);
    EXPECT_FALSE(tabs[1].selected);
    EXPECT_TRUE(tabs[2].selected);

    EXPECT_TRUE(DraftListingLines::tabs({}, france, {}).empty());
    // "FR-FR" equals the code shown on the tab but not the stored "fr-FR", so this would fail if
    // the written mark were worked out from the displayed code or without regard to case.
    const auto unselected = DraftListingLines::tabs({france}, std::nullopt, {"FR-FR", "fr-fr"});
    EXPECT_FALSE(unselected[0].selected);
    // The locale as stored: another case is another locale.
    EXPECT_FALSE(unselected[0].written);
}

// Builds a word whose figures can each be absent. The last flag forces a reading with nothing in
// it, which no combination of the other arguments can give.
FactWord word(std::int64_t id, std::optional<std::int64_t> popularity,
              std::optional<std::int64_t> readingEstimate = std::nullopt,
              std::optional<std::int64_t> ownEstimate = std::nullopt,
              std::optional<std::int64_t> medianReviews = std::nullopt, bool withReading = false)
{
    FactWord made;
    made.id = id;
    made.text = "word " + std::to_string(id);
    made.popularity = popularity;
    if (ownEstimate) made.estimate = FactEstimate{*ownEstimate, "basis"};
    // Any one of the three conditions creates the reading, so a word can have a median without an
    // estimate, or the reverse. With none of them, made.reading stays unset.
    if (readingEstimate || medianReviews || withReading) {
        FactReading reading;
        reading.medianReviews = medianReviews;
        if (readingEstimate) {
            PopularityEstimate estimate;
            estimate.value = *readingEstimate;
            reading.estimate = estimate;
        }
        made.reading = reading;
    }
    return made;
}

// The figures used for sorting are 35 for word 3, 20 for words 2 and 4, and 0 for word 5. Words 2
// and 4 tie and stay in pack order, as do words 1, 6, 7 and 8, which have no figure and come last.
TEST(DraftListingTargets, sortByTheFirstFigureKnownAndKeepThePacksOrderOnTies)
{
    FactsPack pack;
    pack.words = {
        word(1, std::nullopt),                   // no figure at all
        word(2, 20, 80, 90),                     // measured wins over both estimates
        word(3, std::nullopt, 35, 90),           // the reading's estimate before its own
        word(4, std::nullopt, std::nullopt, 20), // own estimate only
        word(5, 0),                              // a figure of 0 still beats none
        word(6, std::nullopt, std::nullopt, std::nullopt, 1),
        word(7, std::nullopt, std::nullopt, std::nullopt, 250000),
        word(8, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true),
    };

    const auto all = DraftListingLines::targets(pack, 20);
    std::vector<std::int64_t> order;
    for (const DraftTarget& target : all)
        order.push_back(target.id);
    EXPECT_EQ(order, (std::vector<std::int64_t>{3, 2, 4, 5, 1, 6, 7, 8}));
    // A tilde marks an estimate, while a measured popularity is shown bare. Indexes here follow
    // the sorted order: all[0] is word 3 and all[1] is word 2.
    EXPECT_EQ(all[0].popularity, "~35");
    EXPECT_EQ(all[1].popularity, "20");
    EXPECT_EQ(all[1].keyword, "word 2");
    EXPECT_EQ(all[3].popularity, "0");
    EXPECT_EQ(all[4].popularity, std::nullopt);
    // Difficulty comes only with a reading that knows its median.
    EXPECT_EQ(all[5].difficulty, "0");
    // The two ends of the scale: word 6 has a median of 1 review and gets 0, word 7 has 250,000
    // and gets 100.
    EXPECT_EQ(all[6].difficulty, "100");
    // Word 8 has an empty reading, and word 3 below has one with an estimate but no median.
    // Neither gets a difficulty, so having a reading is not enough.
    EXPECT_EQ(all[7].difficulty, std::nullopt);
    EXPECT_EQ(all[0].difficulty, std::nullopt);

    // The limit is an upper bound: 2 cuts the eight words to two, 0 gives an empty list, and the
    // 20 used above adds no padding.
    EXPECT_EQ(DraftListingLines::targets(pack, 2).size(), 2U);
    EXPECT_TRUE(DraftListingLines::targets(pack, 0).empty());
    EXPECT_TRUE(DraftListingLines::targets(FactsPack{}, 8).empty());
}

// Takes the values and the words by copy, so both can be moved from without touching the caller's
// data, such as the cases table of the marking test.
Proposal proposal(Store store, std::map<ListingSlot, std::string> values,
                  std::vector<std::string> targetWords)
{
    Proposal made;
    made.store = store;
    // The store is kept twice, on the proposal and inside its text. Both must get the same value,
    // or the fixture would describe a proposal that disagrees with itself.
    made.text = ListingText{store, std::move(values)};
    for (std::string& target : targetWords)
        made.targets.push_back({std::move(target), 0, ""});
    return made;
}

TEST(DraftListingFields, followTheStoresSlotsAndCountCharactersNotBytes)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // A family emoji of seven code points is one character.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    // Only the name is given, yet the subtitle and keywords rows are expected too: the rows follow
    // the store's slots, not the values present, and a slot without text counts 0.
    const auto apple = DraftListingLines::fields(proposal(
        Store::iPad, {{ListingSlot::name, family + " Fotos editor studio pro max 2026"}}, {}));
    ASSERT_EQ(apple.size(), 3U);
    EXPECT_EQ(apple[0].id, "name");
    EXPECT_EQ(apple[0].label, "Name");
    // One for the emoji family plus 33 for the rest, with its leading space and the five spaces
    // between words. Counting code points would give 40, and counting bytes still more.
    EXPECT_EQ(apple[0].count, 34);
    // Over its limit, nothing is cut here.
    EXPECT_EQ(apple[0].countText, "34/30");
    EXPECT_EQ(apple[1].id, "subtitle");
    EXPECT_EQ(apple[1].countText, "0/30");
    EXPECT_EQ(apple[2].id, "keywords");
    EXPECT_EQ(apple[2].countText, "0/100");
    EXPECT_FALSE(apple[2].isDescription);

    Proposal play = proposal(Store::googlePlay, {{ListingSlot::title, "Lumen"}}, {});
    // Without a long description Google Play has just its two slots, title and short description.
    // The third row appears once longDescription is set.
    EXPECT_EQ(DraftListingLines::fields(play).size(), 2U);
    EXPECT_EQ(DraftListingLines::fields(play)[1].label, "Short Description");
    EXPECT_EQ(DraftListingLines::fields(play)[1].countText, "0/80");
    play.longDescription = std::string(3250, 'a');
    const auto withDescription = DraftListingLines::fields(play);
    ASSERT_EQ(withDescription.size(), 3U);
    EXPECT_EQ(withDescription[2].id, "description");
    EXPECT_EQ(withDescription[2].label, "Description");
    // Both numbers get the thousands separator of the interface language, which is why this test
    // needs the English scope.
    EXPECT_EQ(withDescription[2].countText, "3,250/4,000");
    EXPECT_TRUE(withDescription[2].isDescription);
    // Set but empty is not the same as unset: the description row stays, with a count of 0.
    play.longDescription = "";
    EXPECT_EQ(DraftListingLines::fields(play)[2].countText, "0/4,000");
}

// Targets are cut into lower-case words at spaces, hyphens and apostrophes, keeping digits and
// accents. "Photo-Editor Pro" and "photo editor" share two words, yet each is expected once,
// giving three in all.
TEST(DraftListingFields, markEveryWordOfTheTargetsOnceInEveryField)
{
    const struct {
        std::vector<std::string> targets;
        std::vector<std::string> marked;
    } cases[] = {
        {{"Photo-Editor Pro", "photo editor"}, {"photo", "editor", "pro"}},
        {{"don't"}, {"don", "t"}},
        {{"Top 10"}, {"top", "10"}},
        {{"3D Café"}, {"3d", "café"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        Proposal made = proposal(Store::appStore, {}, c.targets);
        // Adds the description row, so the loop below also checks that field and not only the
        // store's slots.
        made.longDescription = "text";
        const auto fields = DraftListingLines::fields(made);
        // Both sides are sorted because the order of the marked words is not part of what is
        // checked. Repeats still matter: a word marked twice would make the lists differ in
        // length.
        std::vector<std::string> sorted = c.marked;
        std::sort(sorted.begin(), sorted.end());
        for (const DraftField& field : fields) {
            std::vector<std::string> marked = field.marked;
            std::sort(marked.begin(), marked.end());
            EXPECT_EQ(marked, sorted) << field.id;
        }
    }
}

TEST(DraftListingFootnote, joinsTheQuotaAndWhatPrepareWillDoLater)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const TrackedApp released{1, Store::appStore, "123", "Lumen", true, std::nullopt};
    // Differs from released in its id, store and store ID; the name is the same. With this app,
    // footnote is expected to add the sentence about Prepare.
    const TrackedApp draftPlay{2, Store::googlePlay, "draft-lumen", "Lumen", true, std::nullopt};
    const AIQuota one{1, AIQuota::Period::month, std::nullopt};

    EXPECT_EQ(DraftListingLines::footnote(std::nullopt, released), "");
    // Alone, the quota has no full stop and uses the singular for 1. The stop appears only when
    // the Prepare sentence follows, as in the last check.
    EXPECT_EQ(DraftListingLines::footnote(one, released), "1 proposal left this month");
    EXPECT_EQ(DraftListingLines::footnote(std::nullopt, draftPlay),
              "Once the app exists in the Play Console, Prepare puts this into its listing "
              "without publishing it.");
    EXPECT_EQ(
        DraftListingLines::footnote(AIQuota{4, AIQuota::Period::month, std::nullopt}, draftPlay),
        "4 proposals left this month. Once the app exists in the Play Console, Prepare puts "
        "this into its listing without publishing it.");
}

} // namespace
} // namespace tallisk
