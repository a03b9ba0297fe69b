/*
 * Checks the rules for a whole listing on the App Store and Google Play, the advice on unused
 * keyword space, the splitting of a keyword field, and the reading of a typed list of fields to
 * freeze. Small builders make a listing for each store, and one wrapper passes it to the full
 * check with everything optional left out. Results are compared as complete ordered lists, so each
 * sample text has to avoid every rule except the one under test. The freeze tests expect either
 * slots or an error whose wording depends on the interface language.
 */
#include "ListingRules/ListingFreeze.h"
#include "ListingRules/ListingRules.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using K = FindingKind;
using S = ListingSlot;
using Findings = std::vector<RuleFinding>;

// All three slots are present even when a string is empty, so an empty field reaches the rules as
// an empty value and not as a missing slot.
ListingText appStore(std::string name, std::string subtitle, std::string keywords)
{
    return {Store::appStore,
            {{S::name, std::move(name)},
             {S::subtitle, std::move(subtitle)},
             {S::keywords, std::move(keywords)}}};
}

// The default short description raises no finding, which lets a test look at the title alone.
ListingText play(std::string title, std::string shortDescription = "Edit photos")
{
    return {Store::googlePlay,
            {{S::title, std::move(title)}, {S::shortDescription, std::move(shortDescription)}}};
}

// The order differs from that of the real check: words to keep and the live field come before
// competitors here, so take care when adding a positional argument.
Findings checked(const ListingText& text, std::optional<std::string> brand = std::nullopt,
                 std::vector<std::string> keep = {}, std::optional<std::string> live = {},
                 std::vector<std::string> competitors = {})
{
    return ListingRules::check(text, brand, competitors, {}, keep, live);
}

TEST(ListingRules, emptyFieldsLengthsAndTheBrand)
{
    // An empty subtitle is accepted, while an empty name or keyword field is reported.
    EXPECT_EQ(checked(appStore("", "", "")),
              (Findings{{S::name, K::empty()}, {S::keywords, K::empty()}}));
    EXPECT_EQ(ListingRules::fill(appStore("", "", "")),
              (Findings{{S::keywords, K::underFilled(0, 100)}}));
    // A letter and its combining accent count once; a trailing space counts.
    const std::string accented = [] {
        // Thirty pairs are 60 code points and 90 bytes in UTF-8, so counting either of those would
        // put this subtitle far over thirty.
        std::string s;
        for (int i = 0; i < 30; ++i)
            s += "e\u0301";
        return s;
    }();
    EXPECT_EQ(checked(appStore(std::string(29, 'a') + " ", accented, "x")), Findings{});
    // The name is one character over its limit of 30. The subtitle of three spaces raises nothing,
    // just like an empty one.
    EXPECT_EQ(checked(appStore(std::string(31, 'a'), "   ", "x")),
              (Findings{{S::name, K::tooLong(31, 30)}}));
    // 99 letters and a trailing space make exactly 100, the largest length that fits; 101 is
    // reported.
    EXPECT_EQ(checked(appStore("a", "", std::string(99, 'k') + " ")), Findings{});
    EXPECT_EQ(checked(appStore("a", "", std::string(101, 'k'))),
              (Findings{{S::keywords, K::tooLong(101, 100)}}));

    // The brand is matched without regard to case, but a hyphen inside it breaks the match.
    EXPECT_EQ(checked(appStore("ACME Photo Editor", "", "x"), "Acme"), Findings{});
    EXPECT_EQ(checked(appStore("Photo Editor by Ac-me", "", "x"), "Acme"),
              (Findings{{S::name, K::brandMissing("Acme")}}));
    // An empty title is reported as empty and not also as lacking the brand. An empty brand,
    // below, asks for nothing.
    EXPECT_EQ(checked(play("", "Edit"), "Acme"), (Findings{{S::title, K::empty()}}));
    EXPECT_EQ(checked(appStore("Photo", "", "x"), ""), Findings{});
}

TEST(ListingRules, fillAdvisesBelowNinetyCharactersOnTheAppStoreOnly)
{
    EXPECT_EQ(ListingRules::fill(appStore("a", "", std::string(89, 'k'))),
              (Findings{{S::keywords, K::underFilled(89, 100)}}));
    EXPECT_EQ(ListingRules::fill(appStore("a", "", std::string(90, 'k'))), Findings{});
    EXPECT_EQ(ListingRules::fill(play("Photo")), Findings{});
}

TEST(ListingRules, wordsToKeepAreFoldedAgainstTrimmedItems)
{
    // A word to keep must equal a whole item: "photos" does not stand in for "photo".
    EXPECT_EQ(checked(appStore("Lens", "", "photos,editor"), {}, {"photo"}),
              (Findings{{S::keywords, K::mustKeep("photo")}}));
    EXPECT_EQ(checked(appStore("Lens", "", "Photo ,editor"), {}, {"photo"}),
              (Findings{{S::keywords, K::spaceAroundComma()}}));
    // The words to keep are not trimmed themselves, so " photo" cannot equal the trimmed item
    // "photo", and listing it twice gives two findings.
    EXPECT_EQ(
        checked(appStore("Lens", "", "photo,editor"), {}, {" photo", " photo"}),
        (Findings{{S::keywords, K::mustKeep(" photo")}, {S::keywords, K::mustKeep(" photo")}}));
    // Google Play has no keyword field to keep words in.
    EXPECT_EQ(checked(play("Photo"), {}, {"photo"}), Findings{});
}

TEST(ListingRules, liveKeywordTermsAreNeverCompetitors)
{
    const auto text = appStore("Lens", "", "scanner,notes");
    EXPECT_EQ(checked(text, {}, {}, std::nullopt, {"Scanner"}),
              (Findings{{S::keywords, K::competitorWord("scanner")}}));
    // The live field excuses single words, not just whole items: "scanner" is let through because
    // it occurs inside the live item "pdf scanner".
    EXPECT_EQ(checked(text, {}, {}, "pdf scanner,notes", {"Scanner"}), Findings{});
}

TEST(ListingRules, googlePlayBansEmojiClaimsAndCapitals)
{
    // U+FE0F asks for the emoji form of the heart. Without it the same character counts as plain
    // text and passes.
    EXPECT_EQ(checked(play("Love \u2764\uFE0F Photo")), (Findings{{S::title, K::emoji()}}));
    EXPECT_EQ(checked(play("Love \u2764 Photo")), Findings{});
    EXPECT_EQ(checked(play("\U0001F600\U0001F600\U0001F600 Photo")),
              (Findings{{S::title, K::emoji()}}));
    EXPECT_EQ(checked(play("Best Photo Editor", "Best Photo Editor")),
              (Findings{{S::title, K::claim("best")}, {S::shortDescription, K::claim("best")}}));
    // The claim is matched inside words: "Piano 101" holds "no 1" across its space, while "No1"
    // has no space and does not match.
    EXPECT_EQ(ListingRules::claim("Piano 101"), "no 1");
    EXPECT_EQ(ListingRules::claim("N°1 Photo Editor"), "n°1");
    EXPECT_EQ(ListingRules::claim("No1 Photo"), std::nullopt);
    EXPECT_EQ(ListingRules::claim("Photo gra\u0301tis"), "gra\u0301tis");

    // The brand "Scanner" is there, so only the capitals are reported, once for each word.
    const auto scanner = play("PDF Scanner PRO");
    EXPECT_EQ(checked(scanner, "Scanner"),
              (Findings{{S::title, K::allCaps("PDF")}, {S::title, K::allCaps("PRO")}}));
    // A word that is the brand may be in capitals, whatever the case the brand was given in.
    // Unlike repeated keywords, a repeated word in capitals is reported each time.
    EXPECT_EQ(checked(play("PDF Scanner PRO PDF"), "pro"),
              (Findings{{S::title, K::allCaps("PDF")}, {S::title, K::allCaps("PDF")}}));
    // A single letter, or a letter with a digit, is not taken for a word in capitals.
    EXPECT_EQ(checked(play("A X2 Photo")), Findings{});
}

TEST(ListingRules, keywordItemsKeepEveryPiece)
{
    // Empty pieces are kept so that doubled and trailing commas stay visible to the caller; even
    // an empty field yields one empty piece.
    EXPECT_EQ(ListingRules::keywordItems("a,,b"), (std::vector<std::string_view>{"a", "", "b"}));
    EXPECT_EQ(ListingRules::keywordItems("a,"), (std::vector<std::string_view>{"a", ""}));
    EXPECT_EQ(ListingRules::keywordItems(""), (std::vector<std::string_view>{""}));
}

using Freeze = std::variant<std::vector<ListingSlot>, FreezeError>;

TEST(ListingFreeze, namesBecomeSlotsInTheStoresOrder)
{
    // Slots come back in the store's order and not as typed, and names are matched without regard
    // to case.
    EXPECT_EQ(freeze("Keywords, NAME", Store::appStore),
              Freeze(std::vector<S>{S::name, S::keywords}));
    // Blank pieces are skipped and a repeated name yields one slot.
    EXPECT_EQ(freeze(" , ,subtitle,subtitle", Store::iPad), Freeze(std::vector<S>{S::subtitle}));
    EXPECT_EQ(freeze("", Store::appStore), Freeze(std::vector<S>{}));
    // The short description can be given by a short name as well as by its full one, tested next.
    EXPECT_EQ(freeze("short, Title", Store::googlePlay),
              Freeze(std::vector<S>{S::title, S::shortDescription}));
    EXPECT_EQ(freeze("shortDescription", Store::googlePlay),
              Freeze(std::vector<S>{S::shortDescription}));

    // Error texts follow the interface language, so it is fixed for the rest of the test. One
    // unknown name fails the whole list, even next to a valid one, and the message quotes it in
    // lower case.
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(
        freeze("name, Title", Store::appStore),
        Freeze(FreezeError{"“title” isn’t a field of the App Store: name, subtitle, keywords"}));
    EXPECT_EQ(freeze("title, subtitle", Store::googlePlay),
              Freeze(FreezeError{"“subtitle” isn’t a field of Google Play: title, short"}));
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(freeze("title", Store::mac),
              Freeze(FreezeError{"« title » n'est pas un champ du Mac App Store : name, "
                                 "subtitle, keywords"}));
}

} // namespace
} // namespace tallisk
