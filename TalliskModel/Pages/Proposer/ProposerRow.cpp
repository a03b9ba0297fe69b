/*
 * Builds the proposer's page descriptor, whose callbacks reach the model through the host's
 * ProposerSlots: one reads the current table, the other watches for changes to it.
 */
#include "Pages/Proposer/ProposerRow.h"

#include "Pages/Proposer/ProposerModel.h"

namespace tallisk::PageRows {

PageDescriptor proposer()
{
    // The page reads nothing and always shows.
    auto row = PageDescriptor::of<Page::Proposer>();
    row.listsProduct = true;
    row.keepsAcrossProducts = true;
    row.table = [](const PageHost& host) -> std::optional<DataTable> {
        // Asks for the model already made, so that looking for a table creates none.
        const ProposerModel* proposer = host.as<ProposerSlots>().proposerMade();
        return proposer != nullptr ? proposer->table() : std::nullopt;
    };
    row.followsTable = [](PageHost& host, QObject& scope, std::function<void()> changed) {
        // The scope is the connection's context object: destroying it ends the watch.
        QObject::connect(&host.as<ProposerSlots>().proposer(), &ProposerModel::changed, &scope,
                         [changed = std::move(changed)](ProposerModel::Field field) {
                             if (field == ProposerModel::Field::proposal) changed();
                         });
    };
    return row;
}

} // namespace tallisk::PageRows
