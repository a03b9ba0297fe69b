/*
 * Exercises Proposer::prepared, which lays a ListingDraft over the live listing of a FactsPack and
 * explains the result with the NextStep behind it. The helpers packOf, moveStep and ownApp build
 * the inputs, and each test adds its own draft. Two tests pass a stub check to control the
 * findings that go in, while the last leaves the argument out so that the default check runs. The
 * outcome is judged by the text, the target and removed words, and the findings that survive.
 */
#include "NextSteps/PreparedProposal.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Instant = Proposal::Instant;

FactsPack packOf(std::map<ListingSlot, std::string> live)
{
    FactsPack pack;
    pack.store = Store::appStore;
    pack.country = "us";
    pack.locale = "en-US";
    pack.live = ListingText{Store::appStore, std::move(live)};
    FactWord photo;
    photo.id = 41;
    photo.text = "photo";
    FactWord decomposed;
    decomposed.id = 42;
    // The same word in two encodings: here an e followed by the combining accent U+0301, in word
    // 43 the single character U+00E9. They differ byte for byte, so only a lookup that normalises
    // text can treat them as one.
    decomposed.text = "Cafe\u0301";
    FactWord composed;
    composed.id = 43;
    composed.text = "Caf\u00E9";
    // The order matters: 42 stands before 43, and the first test expects “Café” to resolve to 42.
    pack.words = {photo, decomposed, composed};
    return pack;
}

NextStep moveStep()
{
    // The phrase and the placement both show up in the reason sentence that the first test
    // expects.
    NextStep step("near|12|photo editor|move:subtitle", NextStep::Kind::nearTop10, {},
                  "photo editor", {"us"});
    step.placement = NextStep::Placement::move(ListingSlot::subtitle);
    return step;
}

TrackedApp ownApp()
{
    TrackedApp app;
    app.id = 12;
    app.isMine = true;
    return app;
}

TEST(PreparedProposal, laysTheDraftOverTheLiveListingWithTheStepsReason)
{
    Strings::ScopedLanguage english(UILanguage::en);
    const auto pack = packOf({{ListingSlot::name, "Lumen"},
                              {ListingSlot::subtitle, "Night light"},
                              {ListingSlot::keywords, "Photo,editor,café"}});
    ListingDraft draft;
    // The subtitle gains a phrase and the keyword field loses two words. The name isn't in the
    // draft, so it must come through from the live listing.
    draft.fields = {
        {ListingSlot::subtitle, "Night light", "Night light, photo editor", {"photo editor"}, {}},
        {ListingSlot::keywords, "Photo,editor,café", "café", {}, {"Photo", "Café"}}};
    const Instant now{std::chrono::seconds(1'700'000'000)};
    // The stub reports both words as lost without a reason. The draft lists “Photo” as removed but
    // not “editor”, so the first finding must be dropped, whatever its case, and the second kept.
    const auto check = [](const Proposer::Answer& answer, const FactsPack&) {
        // The reason must already be in the answer when the check runs.
        EXPECT_EQ(answer.why.size(), 1U);
        return std::vector<RuleFinding>{
            {ListingSlot::keywords, FindingKind::removedWithoutReason("photo")},
            {ListingSlot::keywords, FindingKind::removedWithoutReason("editor")},
        };
    };
    const auto proposal = Proposer::prepared(draft, moveStep(), pack, ownApp(), now, check);
    ASSERT_TRUE(proposal);
    EXPECT_EQ(proposal->model, "next-steps");
    EXPECT_EQ(proposal->createdAt, now);
    EXPECT_FALSE(proposal->id);
    EXPECT_EQ(proposal->usage, AIUsage{});
    EXPECT_EQ(proposal->appID, 12);
    EXPECT_EQ(proposal->text.values.at(ListingSlot::name), "Lumen");
    EXPECT_EQ(proposal->text.values.at(ListingSlot::subtitle), "Night light, photo editor");
    EXPECT_EQ(proposal->text.values.at(ListingSlot::keywords), "café");
    const auto reason = "Move “photo editor” from your keyword field to your subtitle";
    EXPECT_EQ(proposal->why, std::vector<std::string>{reason});
    // The pack has no fact word for the whole phrase “photo editor”, so its target carries the id
    // 0.
    EXPECT_EQ(proposal->targets, (std::vector<ProposalTarget>{{"photo editor", 0, reason}}));
    // Both forms of "café" key alike; the first fact word keeps the key.
    EXPECT_EQ(proposal->removed,
              (std::vector<ProposalTarget>{{"Photo", 41, reason}, {"Café", 42, reason}}));
    EXPECT_EQ(proposal->findings,
              (std::vector<RuleFinding>{
                  {ListingSlot::keywords, FindingKind::removedWithoutReason("editor")}}));
}

TEST(PreparedProposal, anUnknownKeywordFieldLeavesTheListingAsItWas)
{
    const auto pack = packOf({{ListingSlot::name, "Lumen"}});
    ListingDraft draft;
    // Neither the present nor the new text of the field is known, only the word to add. There is
    // nothing to write, so the slot stays out of the text and “photo” doesn't become a target.
    draft.fields = {{ListingSlot::keywords, std::nullopt, std::nullopt, {"photo"}, {}}};
    const auto check = [](const Proposer::Answer&, const FactsPack&) {
        // The empty finding concerns the field whose text is unknown and must go. The one on the
        // name has nothing to do with the draft and must stay.
        return std::vector<RuleFinding>{{ListingSlot::keywords, FindingKind::empty()},
                                        {ListingSlot::name, FindingKind::wordApp()}};
    };
    const auto proposal = Proposer::prepared(draft, moveStep(), pack, ownApp(), {}, check);
    ASSERT_TRUE(proposal);
    EXPECT_EQ(proposal->text, pack.live);
    EXPECT_TRUE(proposal->targets.empty());
    EXPECT_EQ(proposal->findings,
              (std::vector<RuleFinding>{{ListingSlot::name, FindingKind::wordApp()}}));

    // Without an app id there is nothing to attach a proposal to, so none is returned.
    TrackedApp withoutID;
    EXPECT_FALSE(Proposer::prepared(draft, moveStep(), pack, withoutID, {}, check));
}

} // namespace
} // namespace tallisk

namespace tallisk {
namespace {

TEST(PreparedProposal, isCheckedLikeAnAIProposalSaveForTheWordsTheStepRemoves)
{
    Strings::ScopedLanguage english(UILanguage::en);
    const auto pack = packOf({{ListingSlot::name, "Lumen"},
                              {ListingSlot::subtitle, "Night light"},
                              {ListingSlot::keywords, "photo,timer"}});
    ListingDraft draft;
    // Moving the keyword costs the subtitle its limit: 33 characters for 30.
    draft.fields = {{ListingSlot::subtitle,
                     "Night light",
                     "Night light with photo editor pro",
                     {"photo editor"},
                     {}},
                    {ListingSlot::keywords, "photo,timer", "photo", {}, {"timer"}}};
    const auto proposal = Proposer::prepared(draft, moveStep(), pack, ownApp(), {});
    ASSERT_TRUE(proposal);
    const auto& findings = proposal->findings;
    // A search rather than a comparison of the whole list, so that other findings of the default
    // check don't break the test.
    EXPECT_TRUE(std::ranges::any_of(findings, [](const RuleFinding& finding) {
        return finding.slot == ListingSlot::subtitle &&
               finding.kind.which == FindingKind::Case::tooLong;
    }));
    // “timer” does leave the keyword field, but the draft names it among its removed words.
    EXPECT_TRUE(std::ranges::none_of(findings, [](const RuleFinding& finding) {
        return finding.kind.which == FindingKind::Case::removedWithoutReason;
    }));
}

} // namespace
} // namespace tallisk
