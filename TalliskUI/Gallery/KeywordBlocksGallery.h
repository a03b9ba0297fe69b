#pragma once

class QWidget;

namespace tallisk {

// The gallery pages of the keyword table's blocks: the cells with the columns they line up in,
// the key-figure cards and the popularity hint; and the filters: tabs, layout switch and tags.
QWidget* keywordCellsPage(QWidget* parent);
QWidget* keywordFiltersPage(QWidget* parent);

} // namespace tallisk
