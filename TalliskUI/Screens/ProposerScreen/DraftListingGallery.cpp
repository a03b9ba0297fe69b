/*
 * Builds two pictures of the write-your-listing page from made-up data, without a model behind
 * them. Both pages take the same sample app, brief, languages and facts pack from sampleState();
 * the written one adds a proposal marked stale. pageOf() then frames the real screen in a titled
 * card.
 */
#include "ProposerScreen/DraftListingGallery.h"

#include "ProposerScreen/DraftListingScreen.h"
#include "ProposerScreen/ProposerGallery.h"
#include "GalleryKit.h"
#include "Motion/Motion.h"
#include "Theme/Panel.h"

#include <QScrollArea>

#include <chrono>

namespace tallisk {

namespace {

// The selected language, the facts pack and the written locale must agree on en-US, or the picture
// would show a state whose parts contradict each other.
DraftListingState sampleState(bool written)
{
    DraftListingState state;
    state.app = TrackedApp{3, Store::appStore, "draft-5f3a9c1e", "Fit Life", true, std::nullopt};
    state.languages = {ProposalLanguage("us", "en-US"), ProposalLanguage("fr", "fr-FR"),
                       ProposalLanguage("de", "de-DE")};
    state.selected = state.languages.front();
    state.brief = AppBrief{3,
                           "A habit tracker for people who sleep badly: small evening routines, "
                           "one reminder, and a weekly look back.",
                           {}};
    FactsPack pack;
    pack.app = "Fit Life";
    pack.country = "us";
    pack.locale = "en-US";
    // One word is given no figure, so that the sample also holds a word that was not measured in
    // full.
    pack.words = {sampleWord(1, "habit tracker", 71), sampleWord(2, "sleep routine", 48),
                  sampleWord(3, "evening routine", 22), sampleWord(4, "habit streaks", 5),
                  sampleWord(5, "bedtime", std::nullopt)};
    state.pack = pack;
    state.quota = AIQuota{};
    state.quota->remaining = 4;
    // Returning here leaves a pack and a brief but no proposal, the combination for which the
    // screen shows its ask control.
    if (!written) return state;
    state.written = {"en-US"};
    // The creation day is fixed, so the day named in the stale mark does not move with the clock.
    Proposal proposal = Proposal::over(
        pack, 3, std::chrono::sys_days{std::chrono::year{2026} / 12 / 14}, "service");
    proposal.text.values = {
        {ListingSlot::name, "Fit Life: Habit Tracker"},
        {ListingSlot::subtitle, "Sleep routine, evening habits"},
        {ListingSlot::keywords, "bedtime,streaks,sleep schedule,wind down,journal,reminder"}};
    proposal.targets = {{"habit tracker", 1, "ranked 14th"}, {"sleep routine", 2, "close"}};
    // Longer than DraftFieldBox::kShownWhole, the length past which a description gets its toggle.
    proposal.longDescription =
        "Fit Life is a habit tracker for people who sleep badly. Pick one small evening routine, "
        "get one gentle reminder, and look back once a week at what changed.\n\nBuild a sleep "
        "routine that lasts: streaks show the nights you kept it, the weekly look back shows "
        "which habits helped, and nothing asks for more than a minute of your evening. No "
        "account, no ads, and your data stays on your phone.";
    state.proposal = proposal;
    // Set by hand, as no model compares measures here.
    state.isStale = true;
    return state;
}

QWidget* pageOf(QWidget* parent, const QString& title, DraftListingState state)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    const auto card = GalleryKit::panelColumn(nullptr, 16, 10);
    card.column->addWidget(GalleryKit::eyebrow(title, card.body));
    // The asks are left empty, which the screen allows: its buttons test each callback before
    // calling it. It gets no scroll area of its own because the card already sits in one.
    auto* view =
        new DraftListingScreen(std::move(state), {}, DraftListingActions::none(), false, card.body);
    // Shows the header, tabs and columns at once, so that the picture is not taken midway through
    // their staggered reveal.
    Motion::setRevealsAtOnce(*view, true);
    card.column->addWidget(view);
    scroll->setWidget(card.panel);
    return page;
}

} // namespace

QWidget* draftListingGalleryPage(QWidget* parent)
{
    return pageOf(parent, QStringLiteral("Written, measures moved since"), sampleState(true));
}

QWidget* draftListingAskGalleryPage(QWidget* parent)
{
    return pageOf(parent, QStringLiteral("Nothing written yet"), sampleState(false));
}

} // namespace tallisk
