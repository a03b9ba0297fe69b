/*
 * Checks FactsPack as stored data: its JSON form, reading it back, and the digests made from it.
 * Most tests start from samplePack and change one thing, so a difference in the result points to
 * that change. Two digests are compared: hash covers most of the content, and measuresHash a
 * narrower part. The rest covers what is handed to the AI and how a word is judged not ranked or
 * corrected.
 */
#include "Proposals/FactsPack.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// Fills the days, the reading and one rival because the digest test later clears or edits them. If
// one were left out here, clearing it would change nothing and its case would prove nothing.
FactsPack samplePack()
{
    FactsPack pack;
    pack.app = "Fit Life";
    pack.store = Store::appStore;
    pack.country = "us";
    pack.locale = "en-US";
    pack.day = "2026-03-10";
    pack.live = ListingText{Store::appStore,
                            {{ListingSlot::name, "Fit Life"},
                             {ListingSlot::subtitle, "Workouts / meals"},
                             {ListingSlot::keywords, "gym,diet"}}};
    pack.liveDay = "2026-03-09";
    pack.keywordsKnown = true;
    FactWord word;
    word.id = 7;
    word.text = "home workout";
    word.concept_ = "home workout";
    word.status = "12e";
    word.rank = 12;
    word.cap = 250;
    word.day = "2026-03-10";
    word.place = "absent";
    word.top = {FactRival{1, "Rival", std::string("Sweat"), false}};
    word.reading = FactReading{ObservationStatus::measured(12), 37, std::nullopt};
    pack.words = {word};
    return pack;
}

TEST(FactsPack, storedFormIsCompactSortedAndLeavesAbsentOptionalsOut)
{
    FactsPack pack = samplePack();
    // The sample sets these two, so they are cleared to have absent optionals to look for. An
    // absent one must leave neither its key nor a null behind.
    pack.words.front().reading.reset();
    pack.liveDay.reset();
    const std::string stored = storedJSON(nlohmann::json(pack));
    EXPECT_EQ(stored.find('\n'), std::string::npos);
    // Looks for a space after a key's colon, which the compact form must not have.
    EXPECT_EQ(stored.find("\": "), std::string::npos);
    EXPECT_EQ(stored.find("null"), std::string::npos);
    EXPECT_EQ(stored.find("popularity"), std::string::npos);
    EXPECT_EQ(stored.find("liveDay"), std::string::npos);
    EXPECT_LT(stored.find("\"app\""), stored.find("\"country\""));
    // Keys are in alphabetical order inside a word as well, and concept_ is written without its
    // underscore.
    EXPECT_LT(stored.find("\"cap\""), stored.find("\"concept\""));
    // Slashes are escaped where stored and hashed, as they are in prompts.
    EXPECT_NE(stored.find("Workouts \\/ meals"), std::string::npos);
    EXPECT_NE(promptJSON(nlohmann::json(pack)).find("Workouts / meals"), std::string::npos);

    FactsPack empty;
    // An empty list is still written, unlike an absent optional.
    EXPECT_NE(storedJSON(nlohmann::json(empty)).find("\"words\":[]"), std::string::npos);
    EXPECT_EQ(FactsPack::sha(empty).size(), 64U);
}

TEST(FactsPack, decodingGivesBackThePackAndItsDigest)
{
    const FactsPack pack = samplePack();
    const auto decoded = parseJSON(storedJSON(nlohmann::json(pack))).get<FactsPack>();
    EXPECT_EQ(decoded, pack);
    // Equality alone would not show that the decoded pack writes the same JSON; the digest does.
    EXPECT_EQ(decoded.hash(), pack.hash());

    auto missing = nlohmann::json(pack);
    // A required key that is missing is an error, while the null for liveDay further down is read
    // as absent, because that field is optional.
    missing.erase("locale");
    EXPECT_THROW(missing.get<FactsPack>(), DecodingError);
    auto fractional = nlohmann::json(pack);
    // 7.0 is a whole number but a floating-point value in JSON, and an id must be stored as an
    // integer.
    fractional["words"][0]["id"] = 7.0;
    EXPECT_THROW(fractional.get<FactsPack>(), DecodingError);
    auto nulled = nlohmann::json(pack);
    nulled["liveDay"] = nullptr;
    EXPECT_EQ(nulled.get<FactsPack>().liveDay, std::nullopt);
}

TEST(FactsPack, eachDigestIgnoresWhatItShould)
{
    const FactsPack base = samplePack();
    // what names the case when a check fails; the two flags say whether each digest is expected to
    // move.
    struct Change {
        const char* what;
        std::function<void(FactsPack&)> apply;
        bool hashChanges;
        bool measuresChange;
    };
    // In the table, whatever moves measuresHash also moves hash, but not the reverse. Days and
    // readings move neither, so measuring the same result on another day keeps both digests. Of
    // the live texts, the subtitle counts as a measure and the keywords do not.
    const std::vector<Change> changes{
        {"days",
         [](FactsPack& p) {
             p.day = "2026-04-01";
             p.liveDay.reset();
             p.words[0].day.reset();
         },
         false, false},
        {"reading", [](FactsPack& p) { p.words[0].reading.reset(); }, false, false},
        {"keep", [](FactsPack& p) { p.keep = std::vector<std::string>{"fit"}; }, true, false},
        {"frozen", [](FactsPack& p) { p.frozen = std::vector{ListingSlot::name}; }, true, false},
        {"draft keywords", [](FactsPack& p) { p.draftKeywords = "a,b"; }, true, false},
        {"explanations", [](FactsPack& p) { p.explanations = "en"; }, true, false},
        {"suggestions", [](FactsPack& p) { p.suggestions["ho"] = {"home"}; }, true, false},
        {"keywords known", [](FactsPack& p) { p.keywordsKnown = false; }, true, false},
        {"live keywords", [](FactsPack& p) { p.live.values[ListingSlot::keywords] = "x"; }, true,
         false},
        {"description length", [](FactsPack& p) { p.descriptionLength = 300; }, true, false},
        {"suggested", [](FactsPack& p) { p.words[0].suggested = true; }, true, false},
        {"estimate",
         [](FactsPack& p) {
             p.words[0].estimate = FactEstimate{40, "x"};
         },
         true, false},
        {"in description", [](FactsPack& p) { p.words[0].inDescription = 2; }, true, false},
        {"rank", [](FactsPack& p) { p.words[0].rank = 11; }, true, true},
        {"status", [](FactsPack& p) { p.words[0].status = "11e"; }, true, true},
        {"rival", [](FactsPack& p) { p.words[0].top[0].name = "Other"; }, true, true},
        {"live subtitle", [](FactsPack& p) { p.live.values[ListingSlot::subtitle] = "y"; }, true,
         true},
    };
    for (const Change& change : changes) {
        // A new copy for each case, so that changes do not add up from one row to the next.
        FactsPack changed = base;
        change.apply(changed);
        EXPECT_EQ(changed.hash() != base.hash(), change.hashChanges) << change.what;
        EXPECT_EQ(changed.measuresHash() != base.measuresHash(), change.measuresChange)
            << change.what;
    }
}

TEST(FactsPack, readingsNeverReachTheAIAndAnEmptyBriefStillMarksAnUnreleasedApp)
{
    FactsPack pack = samplePack();
    // The reading is removed only from what forAI returns, which is the form meant for the AI.
    EXPECT_FALSE(pack.forAI().words.front().reading);
    EXPECT_FALSE(pack.isNotOut());
    // What counts is that a brief is set, not that it has text, so the empty string must also
    // survive in the JSON. Dropping it there would turn the app back into a released one on
    // reading.
    pack.brief = "";
    EXPECT_TRUE(pack.isNotOut());
    EXPECT_NE(storedJSON(nlohmann::json(pack)).find("\"brief\":\"\""), std::string::npos);
}

TEST(FactsPack, notRankedAndCorrectedWordsFromTheReadingElseFromTheirText)
{
    // With no reading, the French status text is all there is to go by, and the wording for either
    // store must be recognised.
    FactWord word;
    word.status = "Google Play cherche « gym » à la place";
    EXPECT_TRUE(word.isCorrected());
    word.status = "Apple cherche « gym » à la place";
    EXPECT_TRUE(word.isCorrected());
    word.status = "absente des 30 premiers";
    EXPECT_TRUE(word.isNotRanked());
    EXPECT_FALSE(word.isCorrected());
    // The status still says "absente", but an empty reading now takes precedence and says nothing
    // of the rank. Its own status is then what makes the word corrected.
    word.reading = FactReading{};
    EXPECT_FALSE(word.isNotRanked());
    word.reading->status = ObservationStatus::corrected("gym", std::nullopt);
    EXPECT_TRUE(word.isCorrected());
}

TEST(FactsPack, textThatIsNotUTF8IsReplacedSoTwoSuchPacksDoNotShareADigest)
{
    FactsPack one = samplePack();
    FactsPack other = samplePack();
    // The byte 0xFF cannot occur in valid UTF-8. The texts around it differ, so the digests must
    // differ too; if such a pack were written as nothing at all, both would share one.
    one.live.values[ListingSlot::name] = "Fit \xff Life";
    other.live.values[ListingSlot::name] = "Gym \xff Pro";
    const std::string empty = FactsPack::sha(FactsPack{});
    EXPECT_NE(one.hash(), other.hash());
    EXPECT_NE(one.hash().substr(0, 8), std::string("e3b0c442"));
    EXPECT_NE(one.hash(), empty);
}

} // namespace
} // namespace tallisk
