/*
 * Makes the button that starts preparing a proposal, the note in its tooltip and the line that
 * tells how it went. The functions keep no state: each reads the proposal and the Preparing value
 * it is given, so the caller must build the widgets again when either changes.
 */
#include "ProposerScreen/PrepareControls.h"

#include "AppsViews/AppsViews.h"
#include "Controls/InkButton.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Strings/Proposer.h"
#include "Strings/TextHelpers.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/OutcomeLine.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

namespace tallisk::PrepareControls {

std::string note(const Proposal& proposal, Store store)
{
    // Tested before the store, so a blocked proposal gives the same reason on both.
    if (!proposal.isPreparable()) return std::string(Strings::Proposer::blocking());
    if (store == Store::googlePlay) return std::string(Strings::Proposer::preparePlayNote());
    return std::string(Strings::Proposer::prepareAppStoreNote());
}

InkButton* button(const Proposal& proposal, Store store, const ProposerModel::Preparing& preparing,
                  bool asking, std::function<void()> ask, QWidget* parent)
{
    using Kind = ProposerModel::Preparing::Kind;
    const bool play = store == Store::googlePlay;
    const bool busy = preparing.isBusy();
    // Any kind other than writing gets the reading words, idle included; the label is also told
    // whether work is under way.
    const std::string_view working =
        preparing.kind == Kind::writing
            ? (play ? Strings::Proposer::writingPlay() : Strings::Proposer::writingAppStore())
            : (play ? Strings::Proposer::readingPlay() : Strings::Proposer::readingAppStore());
    auto* button = new InkButton(QString(), false, parent);
    button->setLabel(new WorkLabel(
        toQString(play ? Strings::Proposer::preparePlay() : Strings::Proposer::prepareAppStore()),
        std::nullopt, busy, toQString(working)));
    // The ink keeps its full colour while the flow runs.
    setWorking(*button, busy);
    // Also disabled while asking, so a second click cannot start another request.
    button->setEnabled(!busy && proposal.isPreparable() && !asking);
    button->setToolTip(plainToolTip(toQString(note(proposal, store))));
    // The button is the connection's context, so the stored callback goes when the button does.
    QObject::connect(button, &QAbstractButton::clicked, button, [ask = std::move(ask)] {
        if (ask) ask();
    });
    return button;
}

QWidget* outcome(const Proposal& proposal, const ProposerModel::Preparing& preparing,
                 QWidget* parent)
{
    using Kind = ProposerModel::Preparing::Kind;
    // A result from the current run wins over an earlier preparation recorded in the proposal.
    if (preparing.kind == Kind::done || preparing.kind == Kind::failed)
        return new OutcomeLine(toQString(preparing.message), preparing.kind == Kind::done, parent);
    // The sentence needs both the time and the detail. Without them the result is null, which the
    // caller must expect.
    if (!proposal.preparedAt || !proposal.preparedDetail) return nullptr;
    const Day day = Day::of(*proposal.preparedAt, Calendar::current());
    return AppsViews::text(
        toQString(Strings::Proposer::preparedOn(Strings::shortDay(day), *proposal.preparedDetail)),
        Palette::graphite, Typeface::system(12), parent, true);
}

} // namespace tallisk::PrepareControls
