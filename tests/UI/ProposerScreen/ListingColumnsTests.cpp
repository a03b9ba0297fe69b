/*
 * Checks the columns that set a proposal beside the live listing: what is live now, what is
 * proposed and why. Four tests call only static helpers, which turn a FactsPack or a Proposal into
 * a line of text, a note or a sorted list. The last two also build real columns and look at their
 * boxes and rows. The small packs they use leave unknown facts unset, which differs from a known
 * zero or an empty list.
 */
#include "ProposerScreen/ListingColumns.h"

#include "ListingRules/RuleFinding.h"
#include "ProposerScreen/FieldBox.h"
#include "Strings/Language.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/WrappedText.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// Popularity, description count and the other facts stay unset, so a test adds just the ones it
// wants to see in the line.
FactWord word(std::int64_t id, std::string text)
{
    FactWord fact;
    fact.id = id;
    fact.text = std::move(text);
    return fact;
}

// The reading has to exist before the estimate inside it can be set. The measured popularity stays
// unset, so the value appears as "~35 (estimate)" and not as a plain number.
FactWord estimated(std::int64_t id, std::int64_t value)
{
    FactWord fact = word(id, "estimated");
    fact.reading = FactReading{};
    fact.reading->estimate = PopularityEstimate{};
    fact.reading->estimate->value = value;
    return fact;
}

// Only the name is live, so a column built from this pack has no text for the subtitle or the
// keywords.
FactsPack appStorePack()
{
    FactsPack pack;
    pack.store = Store::appStore;
    pack.live = ListingText{Store::appStore, {{ListingSlot::name, "Acme Photo"}}};
    return pack;
}

TEST(ListingColumns, aTargetsChipLineJoinsPopularitySuggestionAndDescription)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    FactsPack pack = appStorePack();
    FactWord full = word(1, "photo");
    full.popularity = 42;
    full.suggested = true;
    full.inDescription = 3;
    FactWord guessed = estimated(2, 35);
    guessed.inDescription = 0;
    FactWord first = word(3, "first");
    first.popularity = 7;
    FactWord second = word(3, "second");
    second.popularity = 99;
    pack.words = {full, guessed, first, second};
    pack.suggestions = {{"col", {"collage maker"}}};

    struct Case {
        ProposalTarget target;
        std::optional<std::string> detail;
    };
    // A part appears only when its fact is known. A description count of 3 gives "description ×3",
    // 0 gives "not in the description", and an unset one gives nothing, as in the last row.
    // "collage maker" has id 0 and no fact of its own; its line comes from the store's
    // suggestions.
    const std::vector<Case> cases{
        {{"photo", 1, ""}, "pop. 42 · suggested by the store · description ×3"},
        {{"estimated", 2, ""}, "pop. ~35 (estimate) · not in the description"},
        {{"collage maker", 0, ""}, "suggested by the store"},
        {{"unknown", 0, ""}, std::nullopt},
        // Two words with one id: the first one counts.
        {{"first", 3, ""}, "pop. 7"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ProposalColumn::detail(pack, each.target), each.detail) << each.target.word;
}

TEST(ListingColumns, theNoteUnderTheChipsCountsTargetsOnly)
{
    FactsPack pack = appStorePack();
    FactWord known = word(1, "known");
    known.popularity = 50;
    pack.words = {known, estimated(2, 20), word(3, "bare")};
    using Note = ProposalColumn::Note;
    auto noteFor = [&pack](std::vector<ProposalTarget> targets,
                           std::vector<ProposalTarget> dropped = {}) {
        Proposal proposal;
        proposal.targets = std::move(targets);
        proposal.dropped = std::move(dropped);
        return ProposalColumn::note(pack, proposal);
    };
    // The dropped word has a measured popularity, but it is no target, so the popularity still
    // counts as unknown.
    EXPECT_EQ(noteFor({}, {{"known", 1, ""}}), Note::popularityUnknown);
    // One target has no popularity and the other's id is not in the pack; both count as unknown.
    EXPECT_EQ(noteFor({{"bare", 3, ""}, {"gone", 99, ""}}), Note::popularityUnknown);
    EXPECT_EQ(noteFor({{"estimated", 2, ""}}), Note::estimates);
    // One measured popularity among the targets is enough for no note to appear.
    EXPECT_EQ(noteFor({{"known", 1, ""}, {"bare", 3, ""}}), Note::none);
}

TEST(ListingColumns, theProposalDetailSaysHowItWasChecked)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    Proposal proposal;
    EXPECT_EQ(ProposalColumn::detail(proposal), "checked by the code");
    proposal.repaired = true;
    EXPECT_EQ(ProposalColumn::detail(proposal), "checked, corrected once");
    // The repaired flag is still set here, so the finding of a failed repair takes precedence over
    // it.
    proposal.findings = {{ListingSlot::name, FindingKind::repairFailed("no")}};
    EXPECT_EQ(ProposalColumn::detail(proposal), "checked, repair not possible");
}

TEST(ListingColumns, findingsGoBlockingFirstAndKeepTheirOrderWithinASeverity)
{
    auto finding = [](Severity severity, ListingSlot slot) {
        RuleFinding made{slot, FindingKind::empty()};
        made.severity = severity;
        return made;
    };
    const auto a = finding(Severity::warning, ListingSlot::name);
    const auto b = finding(Severity::blocking, ListingSlot::subtitle);
    const auto c = finding(Severity::advice, ListingSlot::keywords);
    const auto d = finding(Severity::blocking, ListingSlot::name);
    // Both blocking findings move ahead and b stays before d. The warning a then precedes the
    // advice c, so severity decides first and the given order second.
    EXPECT_EQ(WhyColumn::findings({a, b, c, d}), (std::vector<RuleFinding>{b, d, a, c}));
}

TEST(ListingColumns, theLiveColumnNotesFieldsItNeverReadAndDatesOnlyRealDays)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    FactsPack pack = appStorePack();
    // The month has one digit, so this is not accepted as a day and the column gets no detail.
    pack.liveDay = "2025-3-07";
    EXPECT_FALSE(LiveColumn::detail(pack));
    pack.liveDay = "2025-03-07";
    ASSERT_TRUE(LiveColumn::detail(pack));
    // A match at position 0 is a prefix test, which leaves the format of the day itself open.
    EXPECT_EQ(LiveColumn::detail(pack)->rfind("read on ", 0), 0U);

    bool frozen = false;
    LiveColumn column(pack, [&frozen](ListingSlot) {
        return FieldBox::Freeze{[&frozen] { return frozen; }, [&frozen](bool v) { frozen = v; }};
    });
    // The boxes stand in the order name, subtitle, keywords. The last two have no text, and the
    // keywords get a note of their own because the store does not show them publicly.
    ASSERT_EQ(column.boxes().size(), 3U);
    EXPECT_EQ(column.boxes()[1]->unknownNote()->text(), "Never read in this country.");
    EXPECT_EQ(column.boxes()[2]->unknownNote()->text(),
              "Private: only App Store Connect shows it.");
    EXPECT_EQ(column.draftLine(), nullptr);
    ASSERT_NE(column.boxes()[0]->freezeToggle(), nullptr);
}

TEST(ListingColumns, aStepsProposalIsTitledAsSuchAndPlayHasNoKeptKeywords)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    Proposal proposal;
    proposal.model = "next-steps";
    proposal.store = Store::appStore;
    proposal.text = ListingText{Store::appStore, {{ListingSlot::name, "Acme"}}};
    ProposalColumn column(appStorePack(), proposal);
    EXPECT_EQ(column.title().legend().text(), "PREPARED FROM TO DO");
    // A field the step does not carry shows its note, not an empty text.
    EXPECT_NE(column.boxes()[1]->unknownNote(), nullptr);

    WhyColumn why(proposal, std::string("kept note"));
    ASSERT_NE(why.keepBox(), nullptr);
    // Even with no findings the column holds one row.
    ASSERT_EQ(why.findingRows().size(), 1U);
    EXPECT_EQ(WhyColumn::keepLine(proposal, std::string("kept note")), "kept note");
    // An empty list is still an answer and replaces the fallback note, which appears only while
    // the list is unset.
    proposal.facts.keep = std::vector<std::string>{};
    EXPECT_NE(WhyColumn::keepLine(proposal, std::string("kept note")), "kept note");
    proposal.store = Store::googlePlay;
    EXPECT_FALSE(WhyColumn::keepLine(proposal, std::string("kept note")));
}

} // namespace
} // namespace tallisk
