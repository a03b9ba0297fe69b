/*
 * Builds the gallery page of the proposer screen from a hand-made state, with no model behind it.
 * The state is filled far enough to pass the screen's waiting and message stages, so the
 * comparison, the stale banner and the footer all appear. The screen gets empty asks, which its
 * handlers test before calling, and does not scroll itself, since the gallery page already does.
 */
#include "ProposerScreen/ProposerGallery.h"

#include "GalleryKit.h"
#include "ListingRules/RuleFinding.h"
#include "ProposerScreen/ProposerScreen.h"
#include "Theme/Panel.h"

#include <QScrollArea>

#include <chrono>

namespace tallisk {

FactWord sampleWord(std::int64_t id, std::string text, std::optional<std::int64_t> popularity)
{
    FactWord word;
    word.id = id;
    word.text = std::move(text);
    word.popularity = popularity;
    return word;
}

namespace {

ProposerScreenState sampleState()
{
    ProposerScreenState state;
    state.app = TrackedApp{3, Store::appStore, "1459876543", "Fit Life", true, std::nullopt};
    // The screen shows a lone spinner while the ids of these two apps differ, so both must be the
    // same app.
    state.screenApp = state.app;
    state.languages = {ProposalLanguage("us", "en-US"), ProposalLanguage("ca", "en-CA"),
                       ProposalLanguage("fr", "fr-FR")};
    state.selected = state.languages.front();
    FactsPack pack;
    pack.app = "Fit Life";
    pack.store = Store::appStore;
    pack.country = "us";
    pack.locale = "en-US";
    pack.liveDay = "2026-12-14";
    pack.live = ListingText{Store::appStore,
                            {{ListingSlot::name, "Fit Life"},
                             {ListingSlot::subtitle, "Habit tracker for busy people"},
                             {ListingSlot::keywords, "habit,tracker,goals,routine"}}};
    pack.words = {sampleWord(1, "habit tracker", 71), sampleWord(2, "sleep routine", 48),
                  sampleWord(3, "evening routine", 22), sampleWord(4, "goals", std::nullopt)};
    state.pack = pack;
    state.quota = AIQuota{};
    state.quota->remaining = 4;
    // The proposal is made from the finished pack, so the pack's fields have to be set before
    // this. The word ids used below, 1, 2 and 4, are those given to the pack's words above.
    Proposal proposal = Proposal::over(
        pack, 3, std::chrono::sys_days{std::chrono::year{2026} / 12 / 10}, "service");
    proposal.id = 11;
    proposal.text.values = {{ListingSlot::name, "Fit Life: Habit Tracker"},
                            {ListingSlot::subtitle, "Sleep routine, evening habits"},
                            {ListingSlot::keywords, "bedtime,streaks,sleep schedule,journal"}};
    proposal.targets = {{"habit tracker", 1, "ranked 14th"}, {"sleep routine", 2, "close"}};
    proposal.dropped = {{"goals", 4, "too broad"}};
    proposal.why = {"“habit tracker” ranks 14th: the name carries it now.",
                    "“sleep routine” is close to the top 10 in the subtitle."};
    // 38 is the length of the keywords text above: 7 + 7 + 14 + 7 characters and three commas.
    // Change that text and this number has to follow.
    proposal.findings = {{ListingSlot::keywords, FindingKind::underFilled(38, 100)}};
    state.proposal = proposal;
    // Set by hand: nothing here compares the proposal's day with the listing's.
    state.isStale = true;
    return state;
}

} // namespace

QWidget* proposerGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    const auto card = GalleryKit::panelColumn(nullptr, 16, 10);
    card.column->addWidget(GalleryKit::eyebrow(QStringLiteral("Proposal shown"), card.body));
    card.column->addWidget(new ProposerScreen(sampleState(), {}, false, card.body));
    scroll->setWidget(card.panel);
    return page;
}

} // namespace tallisk
