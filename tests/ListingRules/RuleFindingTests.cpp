/*
 * Checks how a finding gets its severity, how it is written to and read from JSON, and how it
 * reads as a message. A new finding derives its severity from its kind and slot, whereas a decoded
 * one keeps the severity that was stored. The JSON tests fix the exact text and the errors for
 * malformed input, since saved findings must still be readable later. The message tests set the
 * interface language first because the wording depends on it.
 */
#include "ListingRules/RuleFinding.h"
#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tallisk {
namespace {

using K = FindingKind;
using S = ListingSlot;

FindingKind kindOf(const char* json)
{
    return parseJSON(json).get<FindingKind>();
}

TEST(RuleFinding, severityFollowsTheKindAndAClaimsSlot)
{
    // The same kind can weigh differently by slot: a claim blocks in the title but is mere advice
    // in the short description.
    EXPECT_EQ(RuleFinding(S::title, K::claim("#1")).severity, Severity::blocking);
    EXPECT_EQ(RuleFinding(S::shortDescription, K::claim("free")).severity, Severity::advice);
    EXPECT_EQ(RuleFinding(S::keywords, K::competitorWord("pro")).severity, Severity::warning);
    EXPECT_EQ(RuleFinding(S::name, K::tooLong(31, 30)).severity, Severity::blocking);
    EXPECT_FALSE(
        isPreparable({RuleFinding(S::keywords, K::wordApp()), RuleFinding(S::name, K::empty())}));
    // An underfilled keyword field on its own does not hold a listing back.
    EXPECT_TRUE(isPreparable({RuleFinding(S::keywords, K::underFilled(3, 100))}));
}

TEST(RuleFinding, jsonKeepsOneKeyShapesAndTheStoredSeverity)
{
    const RuleFinding alsoIn(S::keywords, K::alsoIn("photo", S::name));
    // Keys come out in alphabetical order, which is why "slot" precedes "word" inside the kind.
    // The kind is an object with a single key, its case name.
    EXPECT_EQ(compactJSON(alsoIn),
              R"({"kind":{"alsoIn":{"slot":"name","word":"photo"}},"severity":"advice",)"
              R"("slot":"keywords"})");
    // A value without a label is stored under "_0", and a case without values still carries an
    // empty object.
    EXPECT_EQ(compactJSON(nlohmann::json(K::unknownFact(12))), R"({"unknownFact":{"_0":12}})");
    EXPECT_EQ(compactJSON(nlohmann::json(K::empty())), R"({"empty":{}})");
    // These samples cover a slot with a word, two words, two numbers and no values. The comparison
    // includes the severity, so losing it in either direction would fail.
    for (const RuleFinding& finding :
         {alsoIn, RuleFinding(S::keywords, K::plural("photos", "photo")),
          RuleFinding(S::title, K::wordsLeftOut(3, 40)), RuleFinding(S::name, K::frozenChanged())})
        EXPECT_EQ(parseJSON(compactJSON(finding)).get<RuleFinding>(), finding);

    // A name of 34 characters would be blocking if built afresh, but the stored "advice" wins. The
    // two findings therefore differ although slot and kind are the same.
    const auto stored =
        parseJSON(
            R"({"slot":"name","kind":{"tooLong":{"count":34,"limit":30}},"severity":"advice"})")
            .get<RuleFinding>();
    EXPECT_EQ(stored.severity, Severity::advice);
    EXPECT_NE(stored, RuleFinding(S::name, K::tooLong(34, 30)));
}

TEST(FindingKind, decodingTakesExactlyOneCaseName)
{
    // A key that is no case name, such as "note", is ignored when cases are counted.
    EXPECT_EQ(kindOf(R"({"tooLong":{"count":34,"limit":30},"note":1})"), K::tooLong(34, 30));
    // Two case names and none at all give the same error. The try block is needed to look at the
    // error's case and text, and ADD_FAILURE catches the decoder returning normally.
    for (const char* wrongCount : {R"({"tooLong":{},"empty":{}})", "{}"}) {
        try {
            kindOf(wrongCount);
            ADD_FAILURE() << wrongCount;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.errorCase(), DecodingError::Case::typeMismatch);
            EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.");
        }
    }
    // In turn: values that are not an object, a missing limit, a fractional count, a number given
    // as a string, and an unknown slot. Each must surface as DecodingError and not as an exception
    // of the JSON library.
    for (const char* bad :
         {R"({"empty":5})", R"({"tooLong":{"count":34}})",
          R"({"tooLong":{"count":1.5,"limit":30}})", R"({"unknownFact":{"_0":"12"}})",
          R"({"alsoIn":{"word":"a","slot":"x"}})"})
        EXPECT_THROW(kindOf(bad), DecodingError) << bad;
}

TEST(RuleFinding, messageLeadsWithTheFindingsOwnField)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(RuleFinding(S::keywords, K::alsoIn("photo", S::name)).message(),
              "Keywords: “photo” is already in the name (Apple doesn’t say whether it counts "
              "twice)");
    EXPECT_EQ(RuleFinding(S::keywords, K::alsoIn("fast", S::subtitle)).message(),
              "Keywords: “fast” is already in the subtitle (Apple doesn’t say whether it counts "
              "twice)");
    // This message names no field, unlike the others here, although the finding sits on the
    // keywords slot.
    EXPECT_EQ(RuleFinding(S::keywords, K::unknownFact(12)).message(),
              "A targeted word cites a measurement that doesn’t exist (no. 12)");
    // The unused part is worked out from the two values: 100 - 62 = 38. The French message below
    // gets its excess the same way, 34 - 30 = 4.
    EXPECT_EQ(RuleFinding(S::keywords, K::underFilled(62, 100)).message(),
              "Keywords: 62/100 characters, 38 unused");
    EXPECT_EQ(RuleFinding(S::title, K::claim("best")).message(),
              "Title: “best” (Google Play forbids ranking, price or promotion claims there)");
    EXPECT_EQ(RuleFinding(S::shortDescription, K::claim("best")).message(),
              "Short Description: “best” (Google Play advises against this kind of claim)");
    // Takes over while the English scope is still open; the two are undone in reverse order at the
    // end of the test.
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(RuleFinding(S::name, K::tooLong(34, 30)).message(),
              "Nom : 34/30 caractères, 4 de trop");
    EXPECT_EQ(RuleFinding(S::subtitle, K::empty()).message(), "Sous-titre vide");
}

} // namespace
} // namespace tallisk
