#pragma once

class QWidget;

namespace tallisk {

// The gallery pages of the plan-an-app sheet, with a brief past its limit: its top and its footer.
QWidget* planSheetGalleryPage(QWidget* parent);
QWidget* planSheetFooterGalleryPage(QWidget* parent);

} // namespace tallisk
