/*
 * Checks the whole page by giving it states and reading back which parts it shows. A test starts
 * from readState(), changes a few fields and calls show(state), which rebuilds the page. Widgets
 * are fetched through the accessors again after a rebuild, since a part may have gone or been
 * replaced. What the user asks for leaves the page through the callbacks in ProposerAsks. Two
 * tests open a real window and run the event loop, because scrolling and clipping depend on a
 * finished layout.
 */
#include "ProposerScreen/ProposerScreen.h"

#include "ProposerScreen/ListingColumns.h"
#include "ProposerScreen/WordChip.h"
#include "Strings/Language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Phase = ProposerModel::Phase;

TrackedApp appOf(std::int64_t id, Store store, std::string name)
{
    TrackedApp app;
    app.id = id;
    app.store = store;
    app.name = std::move(name);
    app.isMine = true;
    return app;
}

// A released app with one tab, facts read, and no proposal yet.
ProposerScreenState readState()
{
    // The window's app and the model's app are the same here; if they differ, the page shows a
    // spinner and none of its content.
    ProposerScreenState state;
    state.screenApp = appOf(7, Store::appStore, "Acme");
    state.app = state.screenApp;
    state.languages = {ProposalLanguage("us", "en-US")};
    state.selected = state.languages.front();
    FactsPack pack;
    pack.store = Store::appStore;
    pack.live = ListingText{Store::appStore, {{ListingSlot::name, "Acme"}}};
    state.pack = pack;
    return state;
}

// The model's name matters to the page: "next-steps" marks a proposal built from steps, whose cost
// line depends on a quota.
Proposal proposalOf(std::string model)
{
    Proposal proposal;
    proposal.model = std::move(model);
    proposal.text = ListingText{Store::appStore, {{ListingSlot::name, "Acme Photo"}}};
    return proposal;
}

TEST(ProposerScreen, theEyebrowJoinsTheStoreAndTheAppsName)
{
    struct Case {
        Store store;
        std::optional<std::string> name;
        std::string expected;
    };
    const std::vector<Case> cases{
        {Store::iPad, "Acme", "App Store · iPad · Acme"},
        {Store::mac, "Acme", "Mac App Store · Acme"},
        {Store::googlePlay, "Acme", "Google Play · Acme"},
        {Store::appStore, std::nullopt, "App Store"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ProposerScreen::eyebrow(each.store, each.name), each.expected);

    const Strings::ScopedLanguage english{UILanguage::en};
    ProposerScreenState state = readState();
    // Both apps change together, as a mismatch would bring up the spinner and leave no eyebrow to
    // read.
    state.app = state.screenApp = appOf(7, Store::iPad, "Acme");
    ProposerScreen screen(state, {}, false);
    ASSERT_NE(screen.eyebrowLabel(), nullptr);
    // The label shows capitals, while eyebrow() itself returns the name and the store in mixed
    // case.
    EXPECT_EQ(screen.eyebrowLabel()->text(), "APP STORE · IPAD · ACME");
}

TEST(ProposerScreen, thePageWaitsForTheModelToReachTheWindowsApp)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    ProposerScreenState state = readState();
    // The model still holds app 7 while the window has moved on to app 8. Showing the page now
    // would put one app's facts under another app's name.
    state.screenApp = appOf(8, Store::appStore, "Other");
    ProposerScreen screen(state, {}, false);
    EXPECT_NE(screen.spinner(), nullptr);
    EXPECT_EQ(screen.eyebrowLabel(), nullptr);

    // No app anywhere: the store alone and the choose-an-app sentence, whatever tabs remain.
    state.screenApp.reset();
    state.app.reset();
    screen.show(state);
    EXPECT_EQ(screen.eyebrowLabel()->text(), "APP STORE");
    ASSERT_NE(screen.message(), nullptr);
    EXPECT_EQ(screen.message()->text(), "Choose one of your apps in the sidebar.");
    EXPECT_EQ(screen.liveColumn(), nullptr);
}

TEST(ProposerScreen, countriesSharingOnePlayListingShowOneNotedTab)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    ProposerScreenState state = readState();
    state.app = state.screenApp = appOf(7, Store::googlePlay, "Acme");
    // One entry carries three countries, so there is one tab. The order given here, de, ch, at, is
    // also the order of the names in the note and in the tab's label.
    state.languages = {ProposalLanguage("de", "de-DE", {"de", "ch", "at"})};
    state.selected = state.languages.front();
    ProposalLanguage chosen;
    ProposerAsks asks;
    asks.select = [&chosen](const ProposalLanguage& language) { chosen = language; };
    ProposerScreen screen(state, asks, false);
    ASSERT_EQ(screen.tabs().size(), 1U);
    ASSERT_NE(screen.sharedNote(), nullptr);
    EXPECT_EQ(screen.sharedNote()->text(),
              "On Google Play, Germany, Switzerland and Austria show the same listing (de-DE): "
              "one proposal for all of them.");
    EXPECT_EQ(ProposerScreen::tabLabel(state.languages.front()),
              "Germany + Switzerland + Austria · de-DE");
    EXPECT_EQ(screen.alsoShown(), nullptr);
    // The click hands over the complete entry, so the receiver gets the shared countries along
    // with the language.
    screen.tabs().front()->click();
    EXPECT_EQ(chosen, state.languages.front());
}

TEST(ProposerScreen, askButtonsWaitWhileTheModelLoadsOrAsks)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    int asked = 0;
    // Optional, so that a callback that never ran can be told from one that passed false.
    std::optional<bool> again;
    ProposerAsks asks;
    asks.propose = [&](bool value) {
        ++asked;
        again = value;
    };
    ProposerScreenState state = readState();
    ProposerScreen screen(state, asks, false);
    ASSERT_NE(screen.proposeButton(), nullptr);
    ASSERT_NE(screen.liveColumn(), nullptr);
    EXPECT_EQ(screen.proposalColumn(), nullptr);
    screen.proposeButton()->click();
    // A first request passes false, and the button for another proposal passes true, as the end of
    // this test checks.
    EXPECT_EQ(again, false);

    // The facts are still present while loading, so the button stays on the page and is only
    // disabled.
    state.phase = Phase::loading();
    screen.show(state);
    EXPECT_FALSE(screen.proposeButton()->isEnabled());

    // Asking with no proposal: the button gives way to the wait note.
    state.phase = Phase::asking();
    state.waitNote = "Warming up";
    screen.show(state);
    EXPECT_EQ(screen.proposeButton(), nullptr);
    EXPECT_NE(screen.waitLine(), nullptr);

    // With a proposal: all three columns, the stale banner and the footer.
    state.phase = Phase::failed("It failed.");
    state.proposal = proposalOf("service");
    state.isStale = true;
    screen.show(state);
    EXPECT_NE(screen.whyColumn(), nullptr);
    ASSERT_NE(screen.proposeAgain(), nullptr);
    ASSERT_NE(screen.another(), nullptr);
    // A failure ends the wait: the user can ask again while the reason is still on the page.
    EXPECT_TRUE(screen.another()->isEnabled());
    EXPECT_NE(screen.costLine(), nullptr);
    ASSERT_NE(screen.failure(), nullptr);
    EXPECT_EQ(screen.failure()->text(), "It failed.");
    screen.another()->click();
    EXPECT_EQ(again, true);
    EXPECT_EQ(asked, 2);
}

// Asking for a proposal rebuilds the page in place: scrolled down to the ask panel, the user stays
// there through the reload and the asking, and sees the outcome where they asked.
TEST(ProposerScreen, keepsThePlaceScrolledToWhileAsking)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    ProposerScreenState state = readState();
    ProposerScreen screen(state, {}, true);
    // The height of 260 is chosen to be too small for the page, because the test needs something
    // to scroll; the check on the bar's maximum confirms it.
    screen.resize(900, 260);
    // show(state) hides the inherited show(), so the base class has to be named to open the
    // window.
    screen.QWidget::show();
    QApplication::processEvents();
    QScrollBar* bar = screen.scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    const int place = bar->value();
    std::string trace;
    QObject::connect(bar, &QAbstractSlider::rangeChanged, [&](int, int max) {
        trace += " r" + std::to_string(max) + "@" + std::to_string(bar->value());
    });
    QObject::connect(bar, &QAbstractSlider::valueChanged,
                     [&](int v) { trace += " v" + std::to_string(v); });

    // The model reloads: for a moment the page is a spinner, too short to scroll.
    ProposerScreenState reloading = state;
    reloading.pack.reset();
    reloading.phase = Phase::loading();
    // Layout work arrives as posted events, and handling one can post another, so a single round
    // might stop before the sizes are final.
    const auto settle = [] {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    };
    screen.show(reloading);
    settle();
    // The range is now shorter than the saved place, so the scroll bar can no longer hold it. The
    // screen has to remember the place itself.
    EXPECT_LT(bar->maximum(), place);

    // The full page comes back with the wait note instead of the button, and the old place can be
    // restored only once the range is long enough again.
    state.phase = Phase::asking();
    screen.show(state);
    settle();
    EXPECT_EQ(bar->value(), place);
    ASSERT_NE(screen.waitLine(), nullptr);
    const QRect seen = screen.scrollArea()->viewport()->rect();
    // The note's rectangle is mapped into the viewport's coordinates to compare it with the
    // visible area. Partly visible is enough.
    const QRect wait(screen.waitLine()->mapTo(screen.scrollArea()->viewport(), QPoint(0, 0)),
                     screen.waitLine()->size());
    EXPECT_TRUE(seen.intersects(wait));

    // Scrolling back up is the user's own place from then on.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    // triggerAction() also emits actionTriggered, as a user's own scrolling does and setValue()
    // does not. This rebuild must therefore keep the new place at the top and not jump back to the
    // earlier one.
    screen.show(state);
    settle();
    EXPECT_EQ(bar->value(), 0);
}

TEST(ProposerScreen, aProposalFromStepsShowsACostLineOnlyWithAQuota)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    ProposerScreenState state = readState();
    state.proposal = proposalOf("next-steps");
    ProposerScreen screen(state, {}, false);
    EXPECT_EQ(screen.costLine(), nullptr);
    ASSERT_NE(screen.prepareButton(), nullptr);
    // A quota with default values is enough, so its presence decides and not its numbers. The
    // "service" proposal in an earlier test has a cost line without any quota.
    state.quota = AIQuota{};
    screen.show(state);
    EXPECT_NE(screen.costLine(), nullptr);
}

// Every widget from `widget` up to `top` lies inside its parent's rectangle: nothing is cut by a
// box too short for it.
bool standsWithin(const QWidget* widget, const QWidget* top)
{
    // A widget's geometry is given in its parent's coordinates, so it is compared with the
    // parent's own rect. A chip at y 90 with height 24 reaches 113 and fails in a parent 100 high,
    // whose last row is 99. Each level is checked, since a chip may fit its parent while that
    // parent is itself cut off.
    for (; widget != top && widget->parentWidget() != nullptr; widget = widget->parentWidget())
        if (!widget->parentWidget()->rect().contains(widget->geometry())) return false;
    return true;
}

TEST(ProposerScreen, everyRanksChipIsInsideItsBoxFromTheFirstShow)
{
    // Texts differ in length between the languages, so lines wrap differently and the boxes need
    // other heights.
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage scoped{language};
        // Built anew for each language, or the second round would add its 90 words to the first
        // 90.
        ProposerScreenState state = readState();
        // The ranks run from 3 to 270 and pass the cap of 250 from id 84 on (84 × 3 = 252), so
        // chips on both sides of the cap are laid out.
        for (std::int64_t id = 1; id <= 90; ++id) {
            FactWord fact;
            fact.id = id;
            fact.text = "keyword number " + std::to_string(id);
            fact.rank = id * 3;
            fact.cap = 250;
            state.pack->words.push_back(fact);
        }
        // The page beside the sidebar in a window of 1120×728 and of 1366×768.
        for (const QSize page : {QSize(864, 680), QSize(1110, 720)}) {
            // A new screen for each size, because the heights must be right at the first show,
            // without the help of a later resize.
            ProposerScreen screen(state, {}, true);
            screen.resize(page);
            screen.QWidget::show();
            QApplication::processEvents();
            ASSERT_NE(screen.liveColumn(), nullptr);
            const QWidget* body = screen.scrollArea()->widget();
            int seen = 0;
            for (const QWidget* child : screen.liveColumn()->findChildren<QWidget*>()) {
                // findChildren() returns widgets of every kind and depth, so the cast picks out
                // the chips.
                const auto* chip = dynamic_cast<const WordChip*>(child);
                if (chip == nullptr) continue;
                ++seen;
                EXPECT_TRUE(standsWithin(chip, body))
                    << page.width() << " " << chip->content().word << " at "
                    << chip->mapTo(body, QPoint()).y() << " in " << body->height();
            }
            // Without this count the loop would also pass if the column held no chips at all. It
            // also requires one chip for each word.
            EXPECT_EQ(seen, 90);
        }
    }
}

} // namespace
} // namespace tallisk
