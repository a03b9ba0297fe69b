#pragma once

#include <QObject>
#include <QRect>

#include <functional>

class QDialog;
class QWidget;

namespace tallisk {

// Where a sheet stands over its window: centred on the window's content (below the menu bar and
// the toolbar, which stay in sight), at the sheet's own size or, in a window too small for it, at
// the room that content leaves less a margin. The sheet follows the window while it is open; what
// it can then no longer show, it scrolls itself.
class SheetPlacement final : public QObject {
public:
    static constexpr int kMargin = 16;

    // Places `sheet` whenever it is shown and whenever its window changes; `natural` is the size
    // the sheet takes in a window big enough. The placement belongs to the sheet.
    static SheetPlacement& apply(QDialog& sheet, std::function<QSize()> natural);

    // The sheet's frame for a natural size over a content area, both in the same coordinates.
    static QRect frame(QSize natural, const QRect& content);
    // The part of the sheet's window that a sheet stands over, in global coordinates; none
    // without a window.
    static QRect contentArea(const QWidget& window);

    // Places the sheet again, for a sheet whose natural size has changed.
    void refit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SheetPlacement(QDialog& sheet, std::function<QSize()> natural);

    QDialog& m_sheet;
    std::function<QSize()> m_natural;
    QWidget* m_window = nullptr;
};

} // namespace tallisk
