/*
 * Checks the lines that judge a proposed store listing before the user copies it. The lines are
 * built from a proposal's findings, its description length and its most searched word, and each
 * holds a text and whether it passed. The helpers that pick that word, find its place in the
 * listing and assemble the text to copy are also tested directly. Texts are compared through the
 * string functions, so rewording a message doesn't break these tests.
 */
#include "FirstRun/PlanChecks.h"

#include "Strings/Language.h"
#include "Strings/Plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

// Builds a word with one, both or neither of its two search figures.
FactWord word(std::string text, std::optional<std::int64_t> popularity,
              std::optional<std::int64_t> estimate)
{
    FactWord fact;
    fact.text = std::move(text);
    fact.popularity = popularity;
    if (estimate) fact.estimate = FactEstimate{*estimate, ""};
    return fact;
}

class PlanCheckLines : public ::testing::Test {
protected:
    // As a member it is created before the test body and destroyed after it, so messages built by
    // the code and those expected by the test use the same language.
    const Strings::ScopedLanguage english{UILanguage::en};

    // A listing without findings whose most searched word stands in the name. The tests change one
    // thing at a time from here.
    static Proposal appStore()
    {
        Proposal proposal;
        proposal.store = Store::appStore;
        proposal.text = ListingText{Store::appStore,
                                    {{ListingSlot::name, "Fit Life: Gym Timer"},
                                     {ListingSlot::subtitle, "Home workouts"},
                                     {ListingSlot::keywords, "run,diet"}}};
        proposal.facts.words = {word("gym timer", 40, std::nullopt)};
        return proposal;
    }
    static std::vector<bool> passed(const std::vector<PlanCheck>& checks)
    {
        std::vector<bool> flags;
        for (const PlanCheck& check : checks)
            flags.push_back(check.passed);
        return flags;
    }
};

TEST_F(PlanCheckLines, aCleanProposalPassesEveryLine)
{
    Proposal proposal = appStore();
    const auto checks = PlanChecks::lines(proposal);
    ASSERT_EQ(checks.size(), 5U);
    EXPECT_EQ(passed(checks), std::vector<bool>(5, true));
    EXPECT_EQ(checks[0].text, Strings::Plan::checkFits());
    EXPECT_EQ(checks[4].text, Strings::Plan::topIsIn("gym timer", Strings::Plan::inTheName()));
    // Without a search figure there is no most searched word, so its line is left out and does not
    // count as failed.
    proposal.facts.words = {word("gym timer", std::nullopt, std::nullopt)};
    EXPECT_EQ(PlanChecks::lines(proposal).size(), 4U);
}

TEST_F(PlanCheckLines, eachLineFailsWithTheMessageOfItsFirstFinding)
{
    Proposal proposal = appStore();
    const RuleFinding duplicate(ListingSlot::subtitle, FindingKind::duplicateWord("gym"));
    // The findings are set by hand and don't have to match the text, since the lines report what
    // the proposal carries. An under-filled name is no reason to fail the first line, and the
    // duplicate comes before the other repeats, so its message is the one shown.
    proposal.findings = {
        RuleFinding(ListingSlot::name, FindingKind::underFilled(10, 30)), duplicate,
        RuleFinding(ListingSlot::keywords, FindingKind::alsoIn("run", ListingSlot::name)),
        RuleFinding(ListingSlot::keywords, FindingKind::plural("runs", "run")),
        RuleFinding(ListingSlot::name, FindingKind::emoji())};
    const auto checks = PlanChecks::lines(proposal);
    EXPECT_EQ(passed(checks), (std::vector<bool>{true, false, false, true, true}));
    EXPECT_EQ(checks[1].text, duplicate.message());

    // Emoji break Google Play's rules, not the App Store's.
    Proposal play = proposal;
    play.store = Store::googlePlay;
    play.text = ListingText{Store::googlePlay, {{ListingSlot::title, "Gym Timer"}}};
    EXPECT_EQ(passed(PlanChecks::lines(play))[2], false);
}

TEST_F(PlanCheckLines, anOverlongDescriptionFailsTheFirstLineWhateverTheFindings)
{
    Proposal proposal = appStore();
    proposal.findings = {RuleFinding(ListingSlot::name, FindingKind::tooLong(34, 30))};
    // 4001 is one character past the limit, and this message takes precedence over the finding
    // about the name. At 4000 the description fits, and the finding shows through.
    proposal.longDescription = std::string(4001, 'a');
    EXPECT_EQ(PlanChecks::lines(proposal)[0].text, Strings::Plan::descriptionTooLong(4001, 4000));
    proposal.longDescription = std::string(4000, 'a');
    EXPECT_EQ(PlanChecks::lines(proposal)[0].text, proposal.findings[0].message());
}

TEST_F(PlanCheckLines, mostSearchedAndWhereItStands)
{
    // A popularity figure goes before an estimate, so "first" counts as 30 despite its estimate of
    // 60. "second" and "third" tie at 60, and the earlier one wins.
    EXPECT_EQ(PlanChecks::mostSearched({word("first", 30, 60), word("second", std::nullopt, 60),
                                        word("third", 60, std::nullopt)}),
              "second");
    EXPECT_EQ(PlanChecks::mostSearched({word("none", std::nullopt, std::nullopt)}), std::nullopt);

    const ListingText apple{Store::appStore,
                            {{ListingSlot::name, "Timer"},
                             {ListingSlot::subtitle, "Gym and timer"},
                             {ListingSlot::keywords, "run,home"}}};
    // "timer" is in the subtitle as well, but the name is reported because it comes first. Case
    // makes no difference.
    EXPECT_EQ(PlanChecks::placeOf("timer", apple).text,
              Strings::Plan::topIsIn("timer", Strings::Plan::inTheName()));
    // No single field has both words: "gym" is in the subtitle and "home" in the keywords.
    // Together they still cover the phrase, so it counts as found.
    EXPECT_EQ(PlanChecks::placeOf("home gym", apple).text,
              Strings::Plan::topIsIn("home gym", Strings::Plan::acrossTheFields()));
    EXPECT_FALSE(PlanChecks::placeOf("yoga", apple).passed);
    const ListingText play{
        Store::googlePlay,
        {{ListingSlot::title, "Gym Timer"}, {ListingSlot::shortDescription, "gym timer"}}};
    EXPECT_EQ(PlanChecks::placeOf("gym", play).text,
              Strings::Plan::topIsIn("gym", Strings::Plan::inTheTitle()));
}

TEST_F(PlanCheckLines, theCopyTextHasOneBlockPerField)
{
    Proposal proposal = appStore();
    // A label, its text and a blank line between blocks, with nothing after the last one.
    EXPECT_EQ(PlanChecks::copyText(proposal),
              "Name\nFit Life: Gym Timer\n\nSubtitle\nHome workouts\n\nKeywords\nrun,diet");
    // An empty description is treated like a missing one, so no label appears without text under
    // it.
    proposal.longDescription = "";
    EXPECT_EQ(PlanChecks::copyText(proposal).find("Description"), std::string::npos);
    proposal.longDescription = "All about it.";
    EXPECT_TRUE(PlanChecks::copyText(proposal).ends_with("\n\nDescription\nAll about it."));
}

} // namespace
} // namespace tallisk
