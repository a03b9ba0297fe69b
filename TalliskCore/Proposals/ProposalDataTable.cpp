/*
 * Lays a proposal out as a table of five columns: the field, the live text and its count, the
 * proposed text and its count. Rows follow the store's slot order, and a long description, when
 * present, comes last with a limit of its own.
 */
#include "Proposals/ProposalDataTable.h"

#include "Strings/Export.h"
#include "Strings/Listing.h"
#include "Strings/Plan.h"
#include "Text/UnicodeText.h"

namespace tallisk::DataTables {

namespace {

constexpr std::size_t kLongDescriptionLimit = 4000;

// Gives the length over the limit: 27 characters against a limit of 30 read "27/30". A longer text
// is shown as it is, such as "34/30".
std::string counted(std::string_view text, std::size_t limit)
{
    return std::to_string(characterCount(text)) + "/" + std::to_string(limit);
}

} // namespace

DataTable proposal(const Proposal& proposal)
{
    DataTable table;
    table.name = proposal.facts.app + " · " + std::string(displayName(proposal.store)) + " · " +
                 proposal.locale + " · " + Strings::Export::proposalOf(proposal.facts.day);
    table.columns = {std::string(Strings::Export::field()), std::string(Strings::Export::live()),
                     std::string(Strings::Export::characters()),
                     std::string(Strings::Export::proposal()),
                     std::string(Strings::Export::characters())};
    for (const ListingSlot slot : slots(proposal.store)) {
        const auto limit = static_cast<std::size_t>(tallisk::limit(slot));
        const auto& live = proposal.facts.live.values;
        const auto liveValue = live.find(slot);
        const auto proposed = proposal.text.values.find(slot);
        const std::string proposedText =
            proposed == proposal.text.values.end() ? std::string() : proposed->second;
        // A field with no live value shows the unknown label and a blank count, which sets it
        // apart from one read as empty, counted as 0. A field missing from the proposal does show
        // as empty with a count of 0.
        table.rows.push_back(
            {std::string(Strings::Listing::label(slot)),
             liveValue == live.end() ? std::string(Strings::Export::unknown()) : liveValue->second,
             liveValue == live.end() ? std::string() : counted(liveValue->second, limit),
             proposedText, counted(proposedText, limit)});
    }
    // The two live cells are blank but present, to keep the row as wide as the columns.
    if (proposal.longDescription)
        table.rows.push_back({std::string(Strings::Plan::description()), "", "",
                              *proposal.longDescription,
                              counted(*proposal.longDescription, kLongDescriptionLimit)});
    return table;
}

} // namespace tallisk::DataTables
