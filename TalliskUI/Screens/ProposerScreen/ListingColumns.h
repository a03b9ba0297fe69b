#pragma once

#include "ListingRules/RuleFinding.h"
#include "ProposerScreen/FieldBox.h"
#include "Proposals/FactsPack.h"
#include "Proposals/Proposal.h"
#include "Records/ListingSlot.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class PanelTitle;

// The listing live in the store today: one box per field, each with its freeze toggle when the
// page offers one, and the user's measured ranks as chips. Built from its values; it keeps none.
class LiveColumn final : public QWidget {
public:
    static constexpr int kSpacing = 16;

    using Frozen = std::function<FieldBox::Freeze(ListingSlot)>;
    LiveColumn(const FactsPack& pack, Frozen frozen, QWidget* parent = nullptr);

    // "read on" and the day the live listing was read; none when that day is not a real day.
    static std::optional<std::string> detail(const FactsPack& pack);

    PanelTitle& title() const { return *m_title; }
    const std::vector<FieldBox*>& boxes() const { return m_boxes; }
    // Null without a keyword field being prepared.
    QWidget* draftLine() const { return m_draft; }

private:
    PanelTitle* m_title = nullptr;
    std::vector<FieldBox*> m_boxes;
    QWidget* m_draft = nullptr;
};

// The proposed listing, each field marked against the live one, with the keywords it aims at,
// leaves aside and takes out.
class ProposalColumn final : public QWidget {
public:
    static constexpr int kSpacing = 16;

    // The note under the chips.
    enum class Note { none, popularityUnknown, estimates };

    ProposalColumn(const FactsPack& pack, const Proposal& proposal, QWidget* parent = nullptr);

    // Whether the proposal was written from a to-do step rather than by the agent.
    static bool isFromSteps(const Proposal& proposal);
    // How the proposal was checked: repair impossible, corrected once, or checked.
    static std::string detail(const Proposal& proposal);
    // A targeted keyword's short line: popularity, suggested, presence in the description.
    static std::optional<std::string> detail(const FactsPack& pack, const ProposalTarget& target);
    static Note note(const FactsPack& pack, const Proposal& proposal);

    PanelTitle& title() const { return *m_title; }
    const std::vector<FieldBox*>& boxes() const { return m_boxes; }
    // The chips: targets, then dropped, then removed.
    const std::vector<QWidget*>& chips() const { return m_chips; }
    // Null without a note.
    QWidget* noteLine() const { return m_note; }

private:
    PanelTitle* m_title = nullptr;
    std::vector<FieldBox*> m_boxes;
    std::vector<QWidget*> m_chips;
    QWidget* m_note = nullptr;
};

// The reasons the proposal gives, what the store-rules checker found, the keywords custom product
// pages keep (App Store only) and where the figures come from.
class WhyColumn final : public QWidget {
public:
    static constexpr int kSpacing = 16;

    WhyColumn(const Proposal& proposal, const std::optional<std::string>& keepNote,
              QWidget* parent = nullptr);

    // Blocking first, then warnings, then advice; equal severities keep their order.
    static std::vector<RuleFinding> findings(const std::vector<RuleFinding>& findings);
    // The kept-keywords sentence; none on Google Play.
    static std::optional<std::string> keepLine(const Proposal& proposal,
                                               const std::optional<std::string>& keepNote);

    PanelTitle& title() const { return *m_title; }
    // One per finding in shown order, or the single nothing-to-object line.
    const std::vector<QWidget*>& findingRows() const { return m_findingRows; }
    // Null on Google Play.
    QWidget* keepBox() const { return m_keep; }

private:
    PanelTitle* m_title = nullptr;
    std::vector<QWidget*> m_findingRows;
    QWidget* m_keep = nullptr;
};

} // namespace tallisk
