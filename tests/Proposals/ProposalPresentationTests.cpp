/*
 * Checks what is shown around a proposal: the words gained and lost against the live listing, the
 * note on custom product page keywords, the text report with its cost, and the exported table.
 * `KeepWords::resolve` takes its credentials and its reading as callables, so the tests can count
 * calls or make them throw without a keyring or a network. The report and table tests start from
 * `acmeProposal` and alter the fields they are about. Tests that compare wording pin the interface
 * language to English first.
 */
#include "Proposals/KeepWords.h"
#include "Proposals/ProposalDataTable.h"
#include "Proposals/ProposalDiff.h"
#include "Proposals/ProposalReport.h"

#include "Consoles/ASCError.h"
#include "Platform/Keychain.h"
#include "Proposals/ProposalKit.h"
#include "Strings/Language.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using Words = std::vector<std::string>;
using ::testing::Contains;
using ::testing::ElementsAre;

// One comparison of a live text with a proposed one. `live` without a value means the field was
// never read, while an empty string means it was read and is empty. `name` becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct DiffCase {
    const char* name;
    std::optional<std::string> live;
    std::string proposed;
    Words added;
    Words removed;
};

class ProposalDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(ProposalDiffCases, comparesListingWords)
{
    const ProposalDiff diff(GetParam().live, GetParam().proposed);
    EXPECT_EQ(diff.added, GetParam().added);
    EXPECT_EQ(diff.removed, GetParam().removed);
    // The flag must agree with the two lists: equal words in another case or with other
    // punctuation are no change.
    EXPECT_EQ(diff.isChanged(), !GetParam().added.empty() || !GetParam().removed.empty());
}

// A field never read reports nothing added, since there is nothing to compare with, whereas an
// empty one reports both words. "photo" stands twice in the live text but is listed once as
// removed. An e followed by a combining accent equals "é", yet "cafe" and "café" differ. The
// apostrophe splits "L'appli" into "l" and "appli", so only "l" is lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProposalDiffCases,
    ::testing::Values(DiffCase{"neverRead", std::nullopt, "Photo Editor", {}, {}},
                      DiffCase{"emptyLive", "", "Photo Editor", {"photo", "editor"}, {}},
                      DiffCase{
                          "punctuationAndCase", "Photo-Editor Pro", "photo editor, PRO", {}, {}},
                      DiffCase{"repeatedOnce", "photo photo editor", "editor", {}, {"photo"}},
                      DiffCase{"accentsCount", "café", "cafe", {"cafe"}, {"café"}},
                      DiffCase{"decomposedIsEqual", "cafe\u0301", "café", {}, {}},
                      DiffCase{"apostropheSeparates", "L'appli photo", "appli photo", {}, {"l"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProposalDiff, aRemovedWordGoesToTheFirstOtherSlotThatCarriesIt)
{
    const ListingText proposal{Store::appStore,
                               {{ListingSlot::name, "Photo Studio"},
                                {ListingSlot::subtitle, "edit"},
                                {ListingSlot::keywords, "photo,collage"}}};
    // "photo" is in both the name and the keywords, and the name wins as the first slot. "gone" is
    // in no slot, so it gets no entry.
    const auto moved =
        ProposalDiff::destinations({"photo", "collage", "gone"}, ListingSlot::subtitle, proposal);
    EXPECT_EQ(moved, (std::map<std::string, ListingSlot>{{"photo", ListingSlot::name},
                                                         {"collage", ListingSlot::keywords}}));
    // The slot the words leave is never their destination.
    EXPECT_TRUE(ProposalDiff::destinations({"collage"}, ListingSlot::keywords, proposal).empty());
    // A slot of another store searches every slot of this one.
    EXPECT_EQ(ProposalDiff::destinations({"edit"}, ListingSlot::title, proposal).at("edit"),
              ListingSlot::subtitle);
}

// Keep words.

ConnectReading reading()
{
    // The words are unsorted and of mixed case so that the order seen in the result comes from
    // `resolve`. The live and draft keywords differ, so mixing them up would show.
    return ConnectReading{{"photo", "Editor", "app"}, "photo,editor", "2.0", "photo,app", "2.1"};
}

TEST(KeepWords, aReadingGivesItsWordsInCodePointOrderAndTheKeywordFields)
{
    int reads = 0;
    // No words are given and this is not a dry run, so the words have to come from the reading.
    const auto kept = KeepWords::resolve(
        std::nullopt, false, [] { return std::optional<ASCCredentials>(ASCCredentials{}); },
        [&](const ASCCredentials&) {
            ++reads;
            return reading();
        });
    // Code point order puts capitals first: "E" is 69 and "a" is 97.
    EXPECT_EQ(kept.words, (Words{"Editor", "app", "photo"}));
    EXPECT_FALSE(kept.note);
    EXPECT_EQ(kept.liveKeywords, "photo,editor");
    EXPECT_EQ(kept.liveVersion, "2.0");
    EXPECT_EQ(kept.draftKeywords, "photo,app");
    // One reading supplies the words and both keyword fields.
    EXPECT_EQ(reads, 1);

    // Given words always stand and silence notes, yet the fields are still read.
    const auto given = KeepWords::resolve(
        Words{}, false, [] { return std::optional<ASCCredentials>(ASCCredentials{}); },
        [](const ASCCredentials&) { return reading(); });
    // An empty list is an answer in itself: the reading's three words do not replace it.
    EXPECT_EQ(given.words, Words{});
    EXPECT_EQ(given.liveKeywords, "photo,editor");
}

TEST(KeepWords, everyFailureBecomesANoteAndNoWords)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Tells whether the reading was reached.
    bool read = false;
    const auto markRead = [&](const ASCCredentials&) {
        read = true;
        return reading();
    };
    const auto notLinked = KeepWords::resolve(
        std::nullopt, false, [] { return std::optional<ASCCredentials>(); }, markRead);
    // Without credentials `resolve` stops before the reading.
    EXPECT_FALSE(read);
    EXPECT_EQ(notLinked.note, "Custom product page keywords: unknown (App Store Connect not "
                              "connected). “Prepare” will read them and refuse to remove any.");

    // An exception thrown while fetching the credentials is caught and worded as a note; it must
    // not reach the caller.
    const auto keyring = KeepWords::resolve(
        std::nullopt, false,
        []() -> std::optional<ASCCredentials> { throw Keychain::Failure::refused(4); }, markRead);
    EXPECT_EQ(keyring.note, "Custom product page keywords: unknown. App Store Connect: Keyring "
                            "unreadable (error 4). “Prepare” will read them again and refuse to "
                            "remove any.");
    // No value rather than an empty list, so that "unknown" is not taken for "no words to keep".
    EXPECT_FALSE(keyring.words);

    // Here the credentials are found and the reading itself throws. Even a plain standard
    // exception must end as a note, and only the fixed beginning of that note is compared.
    const auto console = KeepWords::resolve(
        std::nullopt, false, [] { return std::optional<ASCCredentials>(ASCCredentials{}); },
        [](const ASCCredentials&) -> ConnectReading { throw std::runtime_error("boom"); });
    ASSERT_TRUE(console.note);
    EXPECT_THAT(*console.note, ::testing::StartsWith("Custom product page keywords: unknown. App "
                                                     "Store Connect: "));
    EXPECT_FALSE(console.liveKeywords);

    // Both callables are empty, so a dry run has to return before calling either.
    const auto dry = KeepWords::resolve(std::nullopt, true, {}, {});
    EXPECT_EQ(dry.note, "Custom product page keywords: not read (--dry-run).");
    // Given words need no reading to stand, so the keyring failure is not reported.
    const auto silent = KeepWords::resolve(
        Words{"kept"}, false,
        []() -> std::optional<ASCCredentials> { throw Keychain::Failure::locked(); }, markRead);
    EXPECT_EQ(silent.words, Words{"kept"});
    EXPECT_FALSE(silent.note);
}

// The report, the cost and the table.

Proposal acmeProposal()
{
    // A complete proposal that differs from the live listing in its name and keywords but not in
    // its subtitle.
    Proposal proposal;
    proposal.appID = 1;
    proposal.store = Store::appStore;
    proposal.country = "us";
    proposal.locale = "en-US";
    proposal.model = "service";
    proposal.facts = testing::acmePack();
    proposal.text = ListingText{Store::appStore,
                                {{ListingSlot::name, "Acme Photo: Collage"},
                                 {ListingSlot::subtitle, "Edit pictures fast"},
                                 {ListingSlot::keywords, "filters,editor"}}};
    // Id 7 is a keyword of the pack; 99 matches none, which is why the report calls "selfie" not
    // measured yet.
    proposal.targets = {ProposalTarget{"photo editor", 7, "ranks 12th"},
                        ProposalTarget{"selfie", 99, "new"}};
    proposal.why = {"Collage is searched."};
    proposal.usage = AIUsage{1000, 400, 200, 30};
    return proposal;
}

TEST(ProposalText, costCountsCallsAndTokens)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    Proposal proposal = acmeProposal();
    // Tokens sent add up the plain input and both cache figures: 1,000 + 200 + 30 = 1,230. With
    // the 400 written, the short line shows 1,630.
    EXPECT_EQ(ProposalText::cost(proposal), "Proposed in 1 call: 1,230 tokens sent (200 cached, 30 "
                                            "read from the cache) · 400 tokens written");
    EXPECT_EQ(ProposalText::costLine(proposal), "1 call · 1,630 tokens");
    // A repair counts as a second call. The fallback changes only the wording in brackets.
    proposal.repaired = true;
    proposal.servedByFallback = true;
    EXPECT_THAT(ProposalText::cost(proposal),
                ::testing::StartsWith("Proposed in 2 calls (another model answered): "));
    // Knowing there are no words must read differently from not knowing the words.
    EXPECT_NE(ProposalText::customPages(Words{}), ProposalText::customPages(std::nullopt));
}

TEST(ProposalText, theReportListsLiveProposalChangesKeywordsAndSortedChecks)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    Proposal proposal = acmeProposal();
    // Two ways of having no text: the erased keywords are shown as unknown, the empty subtitle as
    // 0/30.
    proposal.facts.live.values.erase(ListingSlot::keywords);
    proposal.facts.live.values[ListingSlot::subtitle] = "";
    proposal.findings = {RuleFinding(ListingSlot::name, FindingKind::tooLong(34, 30)),
                         RuleFinding(ListingSlot::subtitle, FindingKind::empty())};
    // Lowering the first finding to advice puts the list in the wrong order on purpose, so the
    // report has to move the blocking one up.
    proposal.findings[0].severity = Severity::advice;
    const auto lines = ProposalText::lines(proposal);
    EXPECT_EQ(lines[0],
              "Acme Photo · App Store · United States (en-US) · measurements of 2026-03-10");
    EXPECT_THAT(lines, Contains("Subtitle    0/30"));
    EXPECT_THAT(lines, Contains("Keywords  unknown (private: App Store Connect not connected)"));
    EXPECT_THAT(lines, Contains("          + added: collage"));
    EXPECT_THAT(lines, Contains("  selfie · not measured yet — new"));
    EXPECT_THAT(lines, Contains("  - Collage is searched."));
    const auto checks = std::find(lines.begin(), lines.end(), "The code’s checks:");
    // Must stop the test here: without the heading, the two lines after it could not be read.
    ASSERT_NE(checks, lines.end());
    EXPECT_THAT(*(checks + 1), ::testing::StartsWith("  ⛔ "));
    EXPECT_THAT(*(checks + 2), ::testing::StartsWith("  · "));
    EXPECT_EQ(lines.back(), ProposalText::cost(proposal));
}

TEST(ProposalTable, exportsOneRowPerFieldThenTheDescription)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    Proposal proposal = acmeProposal();
    proposal.facts.live.values.erase(ListingSlot::keywords);
    // ASCII letters, so 3912 bytes are also 3912 characters.
    proposal.longDescription = std::string(3912, 'a');
    const DataTable table = DataTables::proposal(proposal);
    EXPECT_EQ(table.columns, (Words{"Field", "Live", "Characters", "Proposal", "Characters"}));
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[0],
              (Words{"Name", "Acme Photo: Editor", "18/30", "Acme Photo: Collage", "19/30"}));
    // An unknown live text leaves its count blank instead of showing 0/100. The proposed side
    // counts the comma too: 7 + 1 + 6 = 14.
    EXPECT_EQ(table.rows[2], (Words{"Keywords", "unknown", "", "filters,editor", "14/100"}));
    EXPECT_EQ(table.rows[3][4], "3912/4000");
    EXPECT_THAT(table.csv("."),
                ::testing::HasSubstr("Field,Live,Characters,Proposal,Characters\r\n"));
    EXPECT_THAT(table.csv("."), ::testing::HasSubstr("Keywords,unknown,,"));

    // The agent's text reaches a spreadsheet as text, never as a formula.
    proposal.text.values[ListingSlot::subtitle] = "=HYPERLINK(\"https://x.test\")";
    // The apostrophe in front makes the cell text. The quotes inside stay single and the cell is
    // not wrapped in more of them.
    EXPECT_THAT(DataTables::proposal(proposal).tsv(),
                ::testing::HasSubstr("\t'=HYPERLINK(\"https://x.test\")\t"));
}

} // namespace
} // namespace tallisk
