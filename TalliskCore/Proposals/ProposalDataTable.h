#pragma once

#include "Proposals/Proposal.h"
#include "ReadModels/DataTable.h"

namespace tallisk::DataTables {

// A stored proposal as a table to copy or save: one row per listing field of its store with the
// live and proposed texts and their character counts against the field's limit, then the proposed
// long description when there is one. The cells hold the AI's and the store's text as they are:
// the table writers guard what a spreadsheet would read as a formula.
DataTable proposal(const Proposal& proposal);

} // namespace tallisk::DataTables
