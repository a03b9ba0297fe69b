/*
 * Covers the tracked records: the short name shown for an app, which of several store twins holds
 * the figures, and the JSON form and identity of apps, concepts, phrases and tracking rows. The
 * twin tests build apps with a small helper and pass the whole list to appleHolder and
 * holdsItsFigures, which must agree on the holder. Name and JSON cases are table driven. Nothing
 * is shared between tests.
 */
#include "Records/Concept.h"
#include "Records/Phrase.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tallisk {
namespace {

// Sets the id to 0 when none is given, which is a present id and not an absent one. A test that
// needs an unsaved app has to reset it.
TrackedApp app(Store store, std::string storeID, std::int64_t id = 0)
{
    return TrackedApp{id, store, std::move(storeID), "App", true, std::nullopt};
}

struct NameCase {
    const char* name;
    const char* storeName;
    // None and the empty text differ here: an empty label is still a label and is shown as such.
    std::optional<std::string> label;
    const char* shown;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.name;
}

class DisplayName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DisplayName, cutsAtTheEarliestSeparatorUnlessLabelled)
{
    const auto& c = GetParam();
    // Only the name and label are set, as the shown name must depend on nothing else.
    TrackedApp tracked;
    tracked.name = c.storeName;
    tracked.label = c.label;
    EXPECT_EQ(tracked.displayName(), c.shown);
}

// The earliest separator decides, not its kind: in "Habits - Tracker: Daily" the dash comes first,
// in "Hab: its - Tracker" the colon. A dash cuts only with blanks around it, so "Self-Care" stays
// whole. Trimming happens only after a cut, and takes blanks, tabs and no-break spaces but not
// line breaks. A leading colon leaves an empty name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayName,
    ::testing::Values(
        NameCase{"colon", "Habits: Daily Tracker", std::nullopt, "Habits"},
        NameCase{"dashBeforeColon", "Habits - Tracker: Daily", std::nullopt, "Habits"},
        NameCase{"colonBeforeDash", "Hab: its - Tracker", std::nullopt, "Hab"},
        NameCase{"enDash", "Habits \u2013 Tracker", std::nullopt, "Habits"},
        NameCase{"hyphenWithoutBlanks", "Self-Care", std::nullopt, "Self-Care"},
        NameCase{"enDashWithoutBlanks", "Self\u2013Care", std::nullopt, "Self\u2013Care"},
        NameCase{"leadingColon", ": Tracker", std::nullopt, ""},
        NameCase{"uncutNameKeepsItsBlanks", "  Habits  ", std::nullopt, "  Habits  "},
        NameCase{"cutNameLosesTabsAndNoBreakSpaces", "\u00A0Habits\t - x", std::nullopt, "Habits"},
        NameCase{"lineBreakStays", "Habits\n - x", std::nullopt, "Habits\n"},
        NameCase{"labelWins", "Habits: Daily", "My habits", "My habits"},
        NameCase{"emptyLabelWins", "Habits: Daily", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrackedApp, draftsAreKnownByTheirExactPrefix)
{
    EXPECT_TRUE(app(Store::appStore, "draft-1").isDraft());
    // The prefix is compared with its case, so "Draft-1" counts as an ordinary id.
    EXPECT_FALSE(app(Store::appStore, "Draft-1").isDraft());
    EXPECT_FALSE(app(Store::appStore, "123").isDraft());
}

TEST(TrackedApp, iPhoneTwinHoldsTheFiguresOfItsAppStoreId)
{
    const auto iPad = app(Store::iPad, "42", 1);
    const auto iPhone = app(Store::appStore, "42", 2);
    const auto mac = app(Store::mac, "42", 3);
    // The iPhone app stands last, so a choice by list order would give mac and fail; the holder
    // has to come from the rank of the store.
    const std::vector<TrackedApp> all{mac, iPad, iPhone};
    EXPECT_EQ(iPad.appleHolder(all), iPhone);
    EXPECT_FALSE(iPad.holdsItsFigures(all));
    EXPECT_TRUE(iPhone.holdsItsFigures(all));
    EXPECT_FALSE(mac.holdsItsFigures(all));
}

TEST(TrackedApp, iPadHoldsWithoutAnIPhoneTwinAndLoneAppsHoldTheirOwn)
{
    const auto iPad = app(Store::iPad, "42", 1);
    const auto mac = app(Store::mac, "42", 3);
    // With no iPhone app the iPad app ranks next, even though mac itself comes earlier in the
    // list.
    EXPECT_EQ(mac.appleHolder({mac, iPad}), iPad);
    EXPECT_TRUE(mac.holdsItsFigures({mac}));
    // An app with another id is no twin, so mac falls back to itself. The same holds for an empty
    // list, in which mac does not even appear.
    EXPECT_EQ(mac.appleHolder({app(Store::appStore, "7")}), mac);
    EXPECT_EQ(mac.appleHolder({}), mac);
}

TEST(TrackedApp, firstOfEqualRankWins)
{
    const auto first = app(Store::appStore, "42", 1);
    const auto second = app(Store::appStore, "42", 2);
    // Both candidates have the same store and id text, so list order settles it and the app with
    // id 1 is returned.
    EXPECT_EQ(app(Store::mac, "42").appleHolder({first, second}).id, 1);
}

TEST(TrackedApp, googlePlayAppsAlwaysHoldTheirOwn)
{
    const auto play = app(Store::googlePlay, "42", 5);
    // The App Store app has the same id text and stands first, yet the Play app must not hand its
    // figures to it.
    const std::vector<TrackedApp> all{app(Store::appStore, "42", 1), play};
    EXPECT_EQ(play.appleHolder(all), play);
    EXPECT_TRUE(play.holdsItsFigures(all));
    // Nor does a Play app with an equal id text count as an Apple twin.
    EXPECT_EQ(app(Store::mac, "42").appleHolder({play}).store, Store::mac);
}

TEST(TrackedApp, storingChangesIdentity)
{
    auto unsaved = app(Store::appStore, "42");
    // The helper has already filled in 0; clearing it gives the state before the first save.
    unsaved.id.reset();
    const auto saved = app(Store::appStore, "42", 9);
    EXPECT_NE(unsaved, saved);
    // The id is part of equality, so the unsaved and the saved app stay two entries while the
    // repeated saved one collapses. An app kept in such a set before saving is not found by its
    // saved form.
    EXPECT_EQ((std::unordered_set<TrackedApp>{unsaved, saved, saved}).size(), 2u);
}

struct RecordCase {
    const char* name;
    // Already converted to JSON, which lets one table hold apps, concepts and phrases.
    nlohmann::json value;
    const char* json;
};

void PrintTo(const RecordCase& c, std::ostream* out)
{
    *out << c.name;
}

class RecordCoding : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordCoding, writesIdsAndLabelsOnlyWhenPresent)
{
    EXPECT_EQ(compactJSON(GetParam().value), GetParam().json);
}

// Keys come out in alphabetical order at both levels, as nlohmann::json keeps its objects sorted.
// An absent id or label leaves no key behind, not a null.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordCoding,
    ::testing::Values(
        RecordCase{"appWithoutIdOrLabel",
                   TrackedApp{std::nullopt, Store::googlePlay, "com.a.b", "A", false, std::nullopt},
                   R"({"isMine":false,"name":"A","store":"android","storeID":"com.a.b"})"},
        RecordCase{
            "appWithIdAndLabel", TrackedApp{4, Store::iPad, "42", "A", true, "Mine"},
            R"({"id":4,"isMine":true,"label":"Mine","name":"A","store":"ipad","storeID":"42"})"},
        RecordCase{"conceptWithoutId", Concept{std::nullopt, "habit tracker"},
                   R"({"label":"habit tracker"})"},
        RecordCase{
            "phrase", Phrase{3, 1, Market::googlePlay("fr", "fr"), "suivi"},
            R"({"conceptID":1,"id":3,"market":{"country":"fr","language":"fr","store":"android"},"text":"suivi"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordCoding, decodingRoundTripsAndReadsNullIdAsNone)
{
    const TrackedApp tracked{std::nullopt, Store::mac, "42", "A", true, std::nullopt};
    EXPECT_EQ(nlohmann::json(tracked).get<TrackedApp>(), tracked);
    const Phrase phrase{7, 2, Market::appStore("us", "en"), "notes"};
    EXPECT_EQ(nlohmann::json(phrase).get<Phrase>(), phrase);

    auto json = nlohmann::json(phrase);
    // An explicit null must read as none although the writer does not produce it, and the unknown
    // key must do no harm.
    json["id"] = nullptr;
    json["extra"] = true;
    EXPECT_EQ(json.get<Phrase>().id, std::nullopt);
    EXPECT_EQ(parseJSON(R"({"label":"x","id":null})").get<Concept>(), (Concept{std::nullopt, "x"}));
}

TEST(RecordCoding, missingRequiredKeysAndWrongTypesFail)
{
    // One fault each: no conceptID, a conceptID given as text, and a store name that does not
    // exist.
    const char* broken[] = {
        R"({"id":1,"market":{"store":"ios","country":"us","language":"en"},"text":"x"})",
        R"({"conceptID":"1","market":{"store":"ios","country":"us","language":"en"},"text":"x"})",
        R"({"conceptID":1,"market":{"store":"ipod","country":"us","language":"en"},"text":"x"})"};
    for (const auto* text : broken)
        EXPECT_THROW((void)parseJSON(text).get<Phrase>(), DecodingError) << text;
    EXPECT_THROW((void)parseJSON(R"({"store":"ios","storeID":"1","name":"A"})").get<TrackedApp>(),
                 DecodingError);
    // The number 1 is not accepted for true.
    EXPECT_THROW(
        (void)parseJSON(R"({"store":"ios","storeID":"1","name":"A","isMine":1})").get<TrackedApp>(),
        DecodingError);
    EXPECT_THROW((void)parseJSON(R"({"id":1})").get<Concept>(), DecodingError);
}

TEST(TrackingRow, everyJoinedRecordCounts)
{
    const TrackingRow row{app(Store::appStore, "42", 1),
                          Phrase{2, 3, Market::appStore("us", "en"), "x"}, Concept{3, "x"},
                          Day{2025, 3, 7}};
    auto relabelled = row;
    // Changes the label but not the concept's id, so equality must compare the joined records
    // whole and not by their ids.
    relabelled.concept_.label = "y";
    EXPECT_NE(row, relabelled);
    EXPECT_EQ((std::unordered_set<TrackingRow>{row, row, relabelled}).size(), 2u);
    EXPECT_NE((Tracking{1, 2, Day{2025, 3, 7}}), (Tracking{1, 2, Day{2025, 3, 8}}));
}

} // namespace
} // namespace tallisk
