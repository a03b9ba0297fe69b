#include "Working/Working.h"

#include <QVariant>
#include <QWidget>

namespace tallisk {

namespace {

constexpr const char* kWorkingProperty = "talliskWorking";

} // namespace

void setWorking(QWidget& widget, bool working)
{
    widget.setProperty(kWorkingProperty, working);
    // The buttons inside draw their look from it: repaint the subtree.
    widget.update();
}

bool isWorking(const QWidget& widget)
{
    for (const QWidget* w = &widget; w != nullptr; w = w->parentWidget()) {
        if (w->property(kWorkingProperty).toBool()) return true;
    }
    return false;
}

} // namespace tallisk
