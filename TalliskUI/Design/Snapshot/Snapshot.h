#pragma once

#include "Base/TalliskError.h"

#include <QImage>
#include <QStringList>

#include <optional>

class QWidget;

namespace tallisk {

// The developer modes' operations on the program's own windows: the view tree as text, scrolling
// the main scrolling area, the active look, and two ways to picture a window: from the screen, as
// the display server composited it, or by rendering the widgets into an image. Main thread only.
namespace Snapshot {

class Failure final : public TalliskError {
public:
    enum class Case { capture, windowNotShared, noContext };

    static Failure capture(std::string message);
    static Failure windowNotShared();
    static Failure noContext();

    Case failureCase() const noexcept { return m_case; }

private:
    Failure(Case failureCase, std::string text);
    Case m_case;
};

// One line per widget, depth first, back to front: two spaces per level, the class name without
// its namespace, the size in whole points ("120x17"), then " rows=N" for a table and " «text»"
// for a label or a line edit. The tree starts at the window itself.
QStringList viewTree(const QWidget& window);

// Scrolls the largest scroll area that can move by more than one point to `offset` points from
// the top of its document, clamped to what it can scroll, and back to the left edge. Does nothing
// when no area can scroll.
void scroll(QWidget& window, double offset);

// The visible windows of the process that stand over `window`, where they overlap it: its
// dialogs and sheets, then the popups and menus, which stand above those. Tooltips are left out.
QList<QWidget*> windowsOver(const QWidget& window);

// Makes the window the active one and draws its inactive state as its active one, so a picture
// taken while another program is in front still shows the focused look. Lasts for good.
void looksActive(QWidget& window);

// The window as the display shows it, title bar excluded. Fails with `windowNotShared` when the
// window is not one of the process's visible top-level windows on a screen, and with `capture`
// (saying what was asked) when the screen gives no image.
QImage composited(QWidget& window);

// The window's widgets rendered into an sRGB image at `scale` pixels per point (the window's own
// device pixel ratio when none is given). Fails with `noContext` for an empty window.
QImage layers(QWidget& window, std::optional<double> scale = std::nullopt);

} // namespace Snapshot

} // namespace tallisk
