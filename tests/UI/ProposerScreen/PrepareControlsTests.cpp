/*
 * Checks the controls for preparing a proposal in a store's console: the button, which follows the
 * state of the flow and the proposal's findings, and the outcome shown afterwards. Both come from
 * static factories called with a null parent, so the tests hold the widgets in a unique_ptr.
 */
#include "ProposerScreen/PrepareControls.h"

#include "Controls/InkButton.h"
#include "Strings/Language.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Working/OutcomeLine.h"
#include "Working/WorkLabel.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace tallisk {
namespace {

using Preparing = ProposerModel::Preparing;

// A single blocking finding is enough to disable the button; everything else keeps its defaults.
Proposal blocked()
{
    Proposal proposal;
    RuleFinding finding;
    finding.severity = Severity::blocking;
    proposal.findings = {finding};
    return proposal;
}

TEST(PrepareControls, theButtonWaitsWhileTheFlowRunsAndRefusesABlockedProposal)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    int asks = 0;
    std::unique_ptr<InkButton> reading(PrepareControls::button(
        Proposal{}, Store::iPad, Preparing::reading(), false, [&] { ++asks; }, nullptr));
    // While the flow runs, the button's text sits in a WorkLabel child, so it is read from there
    // and not from the button.
    auto* label = dynamic_cast<WorkLabel*>(reading->findChild<QWidget*>());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->busy());
    EXPECT_EQ(label->text().text(), "Reading App Store Connect…");
    EXPECT_FALSE(reading->isEnabled());

    std::unique_ptr<InkButton> writing(PrepareControls::button(
        Proposal{}, Store::googlePlay, Preparing::writing(), false, {}, nullptr));
    EXPECT_EQ(dynamic_cast<WorkLabel*>(writing->findChild<QWidget*>())->text().text(),
              "Writing to the Play Console…");

    std::unique_ptr<InkButton> refused(
        PrepareControls::button(blocked(), Store::appStore, Preparing::idle(), false, {}, nullptr));
    EXPECT_FALSE(refused->isEnabled());
    EXPECT_EQ(refused->toolTip(), plainToolTip("An issue is blocking: ask for another proposal."));

    // A failed flow leaves the button enabled for another try. The counter is shared with the
    // first button, which was never clicked, so it must read 1.
    std::unique_ptr<InkButton> ready(PrepareControls::button(
        Proposal{}, Store::appStore, Preparing::failed("No."), false, [&] { ++asks; }, nullptr));
    ASSERT_TRUE(ready->isEnabled());
    ready->click();
    EXPECT_EQ(asks, 1);
}

TEST(PrepareControls, theOutcomeOfTheFlowComesBeforeAnEarlierPreparation)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    Proposal prepared;
    // Only the words before the date are compared below, so the test does not depend on how the
    // date is written.
    prepared.preparedAt =
        std::chrono::sys_days{std::chrono::year{2026} / 3 / 5} + std::chrono::hours{12};
    prepared.preparedDetail = "Prepared in version 1.2 (en-US): Name. Nothing is submitted.";
    std::unique_ptr<QWidget> done(
        PrepareControls::outcome(prepared, Preparing::done("Done."), nullptr));
    ASSERT_NE(dynamic_cast<OutcomeLine*>(done.get()), nullptr);
    // The same proposal now shows its stored preparation, because an idle flow has no outcome of
    // its own to put first.
    std::unique_ptr<QWidget> earlier(
        PrepareControls::outcome(prepared, Preparing::idle(), nullptr));
    ASSERT_NE(dynamic_cast<QLabel*>(earlier.get()), nullptr);
    EXPECT_TRUE(dynamic_cast<QLabel*>(earlier.get())->text().startsWith("Prepared on "));
    // Without the detail no widget is made at all, although the time of preparation is still set.
    prepared.preparedDetail.reset();
    EXPECT_EQ(PrepareControls::outcome(prepared, Preparing::idle(), nullptr), nullptr);
}

} // namespace
} // namespace tallisk
