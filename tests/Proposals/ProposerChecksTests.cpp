/*
 * Exercises the checks that compare a proposed store listing with a facts pack: which live terms
 * disappeared, whether each removal cites a related fact, and whether frozen fields, fact ids and
 * targets hold. Tests take a pack from acmePack(), alter their own copy, fill an Answer and
 * compare what the Proposer functions return. Term extraction and relatedness are tested alone
 * first, since the removal check later depends on both. Results are compared as ordered lists, so
 * the order of terms and findings is part of what is pinned here.
 */
#include "Proposals/ProposerChecks.h"

#include "Proposals/ProposalKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::acmePack;
using testing::factWord;

// Fills all three slots even when an argument is empty, so "" stands for a blank field. A slot
// that must be absent has to be erased from values afterwards.
ListingText appStore(std::string name, std::string subtitle, std::string keywords)
{
    return ListingText{Store::appStore,
                       {{ListingSlot::name, std::move(name)},
                        {ListingSlot::subtitle, std::move(subtitle)},
                        {ListingSlot::keywords, std::move(keywords)}}};
}

std::vector<std::string> terms(const std::vector<Proposer::Term>& list)
{
    std::vector<std::string> texts;
    for (const auto& term : list)
        texts.push_back(term.term);
    return texts;
}

// Only the findings of the checks against the facts, not the store rules'.
std::vector<RuleFinding> factFindings(const Proposer::Answer& answer, const FactsPack& pack)
{
    // check() also returns the store rules' findings, which would make exact comparisons depend on
    // text lengths and similar limits. erase_if keeps the survivors in order, so callers may index
    // them. A new kind of fact finding must be added to this condition or it is dropped here
    // unnoticed.
    auto findings = Proposer::check(answer, pack);
    std::erase_if(findings, [](const RuleFinding& finding) {
        using C = FindingKind::Case;
        const C which = finding.kind.which;
        return which != C::removedWithoutReason && which != C::frozenChanged &&
               which != C::unknownFact && which != C::targetMissing;
    });
    return findings;
}

TEST(ProposerChecks, liveTermsSkipShortAndStopWordsAndKeepTheFirstSlot)
{
    // The name leaves only "photo" and "photos"; "pour" and "und" go too, so stop words are not
    // just English. 写真 is kept although it is as short as the dropped "Go". Keywords are handled
    // as whole items: trimmed, lowercased and skipped when empty, but not filtered by length,
    // which is why "x" stays.
    const auto live = Proposer::liveTerms(
        appStore("Go Photo app for the PHOTOS", "写真 pour photos, und mehr", " Photo Editor ,,x"));
    EXPECT_EQ(terms(live),
              (std::vector<std::string>{"photo", "photos", "写真", "mehr", "photo editor", "x"}));
    // "photos" occurs in the name and again in the subtitle. It is listed once, with the slot
    // where it was met first.
    EXPECT_EQ(live[1].slot, ListingSlot::name);
    EXPECT_EQ(live[2].slot, ListingSlot::subtitle);
}

TEST(ProposerChecks, removedTermsTolerateAPluralAndNeedEveryWordOfAnItem)
{
    // A final s may come or go in either direction, but a different spelling such as "fotos" does
    // not count as the same word.
    const struct {
        const char* live;
        const char* proposed;
        std::vector<std::string> removed;
    } cases[] = {
        {"photos", "photo", {}},
        {"photo", "photos", {}},
        {"photo", "fotos", {"photo"}},
        {"photo editor", "photo", {"editor"}}, // the name's words are terms one by one
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            terms(Proposer::removedTerms(appStore(c.live, "", ""), appStore(c.proposed, "", ""))),
            c.removed)
            << c.live;
    // A keyword item is kept or removed as a whole: "photo" is still in the new name, but "editor"
    // is nowhere, so the full item is reported in its trimmed, lowercased form.
    EXPECT_EQ(terms(Proposer::removedTerms(appStore("", "", " Photo Editor "),
                                           appStore("Photo", "", "pictures"))),
              (std::vector<std::string>{"photo editor"}));
    // The words of one item may be spread over several slots and in another order: "Editor" in the
    // name and "photo" in the subtitle together keep "photo editor".
    EXPECT_TRUE(
        Proposer::removedTerms(appStore("", "", "photo editor"), appStore("Editor", "photo", ""))
            .empty());
}

TEST(ProposerChecks, relatedTextsShareASubstringOrALongWord)
{
    EXPECT_TRUE(Proposer::related("photoeditor", "photo editor"));
    EXPECT_TRUE(Proposer::related("best collage", "collage maker"));
    EXPECT_FALSE(Proposer::related("filters", "photo editor"));
    // The shared word "go" is too short to relate two texts, otherwise nearly unrelated phrases
    // would justify each other.
    EXPECT_FALSE(Proposer::related("go up", "go down"));
}

TEST(ProposerChecks, competitorsAreNamedAndShortNamedOnceWithoutTheUsersApp)
{
    FactsPack pack = acmePack();
    // The first name yields two entries, the full one and the part before the dash. The entry
    // flagged true is the user's app and is left out, and the empty name adds nothing.
    pack.words[0].top = {FactRival{1, "Snapseed - Photo Editor", std::nullopt, false},
                         FactRival{2, "Acme Photo", std::nullopt, true},
                         FactRival{3, "", std::nullopt, false}};
    // The first rival here equals the short name already collected above, so only the second one
    // adds an entry.
    pack.words[1].top = {FactRival{1, "Snapseed", std::nullopt, false},
                         FactRival{2, "Lens", std::nullopt, false}};
    EXPECT_EQ(Proposer::competitors(pack),
              (std::vector<std::string>{"Snapseed - Photo Editor", "Snapseed", "Lens"}));
}

TEST(ProposerChecks, removedLiveWordsNeedARelatedMeasuredFact)
{
    FactsPack pack = acmePack();
    pack.live = appStore("Acme Photo", "", "photoeditor,filters,collage");
    Proposer::Answer answer;
    answer.text = appStore("Acme Photo", "", "editing");
    // Each removal is tied to a fact id, where 0 cites no measurement. Fact 7 exists in both of
    // the first two items, so the id alone is not enough: its text must also relate to the removed
    // word. The last item repeats a word already settled by the first and changes nothing.
    answer.removed = {
        {"photoeditor", 7, "ranked 200th"},   // related to "photo editor"
        {"filters", 7, "no demand"},          // a fact about something else
        {"collage", 0, "unmeasured"},         // no fact at all
        {"photoeditor", 9, "a second entry"}, // only the first naming item counts
    };
    const auto findings = factFindings(answer, pack);
    ASSERT_EQ(findings.size(), 2U);
    EXPECT_EQ(findings[0],
              RuleFinding(ListingSlot::keywords, FindingKind::removedWithoutReason("filters")));
    EXPECT_EQ(findings[1],
              RuleFinding(ListingSlot::keywords, FindingKind::removedWithoutReason("collage")));
}

TEST(ProposerChecks, frozenFieldsFactIdsAndTargetsAreCheckedAgainstThePack)
{
    FactsPack pack = acmePack();
    pack.frozen = std::vector{ListingSlot::subtitle, ListingSlot::keywords};
    // With no live value there is nothing to compare, so the frozen keywords field raises no
    // finding although the answer fills it.
    pack.live.values.erase(ListingSlot::keywords);
    Proposer::Answer answer;
    answer.text = appStore("Acme Photo: Editor", "Edit pictures fast ", "collage,maker");
    answer.dropped = {{"old", 0, "unmeasured"}, {"ghost", 99, "made up"}};
    // The first target passes because its words may sit in separate keyword items, and the last
    // because they are both in the name. An id of 0 is not looked up, so "mot-clé" is only
    // missing, while "!!!" fails on its id and on its text.
    answer.targets = {
        {"collage maker", 9, ""}, {"mot-clé", 0, ""}, {"!!!", 42, ""}, {"photo editor", 7, ""}};
    const auto findings = factFindings(answer, pack);
    // Frozen fields come first, then the dropped words, then the targets in their given order,
    // with the id finding ahead of the missing one for the same target. Findings that belong to no
    // particular field are put on the name.
    const std::vector<RuleFinding> expected{
        RuleFinding(ListingSlot::subtitle, FindingKind::frozenChanged()),
        RuleFinding(ListingSlot::name, FindingKind::unknownFact(99)),
        RuleFinding(ListingSlot::name, FindingKind::targetMissing("mot-clé")),
        RuleFinding(ListingSlot::name, FindingKind::unknownFact(42)),
        RuleFinding(ListingSlot::name, FindingKind::targetMissing("!!!")),
    };
    EXPECT_EQ(findings, expected);
    EXPECT_EQ(findings[0].severity, Severity::blocking);
    EXPECT_EQ(findings[1].severity, Severity::warning);
}

TEST(ProposerChecks, storeRulesJudgeTheBrandOnlyOfAReleasedApp)
{
    FactsPack pack = acmePack();
    pack.store = Store::googlePlay;
    // An empty live listing means no term can count as removed, which leaves the unknown id 99 as
    // the only fact finding below. It lands on the title, the Play counterpart of the name.
    pack.live = ListingText{Store::googlePlay, {}};
    Proposer::Answer answer;
    answer.text = ListingText{
        Store::googlePlay,
        {{ListingSlot::title, "Photo editor"}, {ListingSlot::shortDescription, "Edit photos"}}};
    answer.dropped = {{"ghost", 99, ""}};
    // Looks at the kind alone, so the test does not depend on the slot or on the values the
    // finding carries.
    const auto brandMissing = [](const std::vector<RuleFinding>& findings) {
        return std::any_of(findings.begin(), findings.end(), [](const RuleFinding& finding) {
            return finding.kind.which == FindingKind::Case::brandMissing;
        });
    };
    const auto released = Proposer::check(answer, pack);
    EXPECT_TRUE(brandMissing(released));
    EXPECT_EQ(factFindings(answer, pack),
              (std::vector{RuleFinding(ListingSlot::title, FindingKind::unknownFact(99))}));
    // Giving the pack a brief turns it into that of an app not released yet; the same answer then
    // no longer gets the brand finding.
    pack.brief = "";
    EXPECT_FALSE(brandMissing(Proposer::check(answer, pack)));
}

} // namespace
} // namespace tallisk
