#pragma once

#include "Pages/Proposer/ProposerModel.h"
#include "Proposals/Proposal.h"
#include "Records/Store.h"

#include <functional>
#include <string>

class QWidget;

namespace tallisk {

class InkButton;

// The proposer page's prepare button and the line that reports a preparation, over the
// proposer model's `preparing` state. The store decides the side: Google Play is the Play
// Console, every other store App Store Connect.
namespace PrepareControls {

// The button's tooltip: why it cannot prepare, else what preparing does on the store's side.
std::string note(const Proposal& proposal, Store store);
// "Prepare in App Store Connect", busy with what it reads or writes while the flow runs;
// disabled while busy, for a proposal with a blocking finding and while a proposal is asked
// for. `ask` starts the flow.
InkButton* button(const Proposal& proposal, Store store, const ProposerModel::Preparing& preparing,
                  bool asking, std::function<void()> ask, QWidget* parent);
// How the last flow ended, else when the proposal was prepared before; null when neither.
QWidget* outcome(const Proposal& proposal, const ProposerModel::Preparing& preparing,
                 QWidget* parent);

} // namespace PrepareControls

} // namespace tallisk
