#pragma once

#include "Theme/ClampedText.h"
#include "Theme/QtText.h"
#include "Theme/WrappedText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <string_view>

namespace tallisk::testing {

// The texts a view shows now: its visible labels and wrapping and clamped texts, whole.
inline QStringList shownTexts(const QWidget& widget)
{
    QStringList texts;
    for (const QWidget* child : widget.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&widget)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(child)) {
            if (!label->text().isEmpty()) texts.append(label->text());
        } else if (const auto* text = dynamic_cast<const WrappedText*>(child)) {
            texts.append(text->text());
        } else if (const auto* clamped = dynamic_cast<const ClampedText*>(child)) {
            texts.append(clamped->text());
        }
    }
    return texts;
}

inline bool shows(const QWidget& widget, std::string_view text)
{
    return shownTexts(widget).contains(toQString(text));
}

// The views of one kind under `widget` that are on screen (a view taken off waits hidden for its
// deletion); the design system's views carry no meta-object, so they are told apart by type.
template <typename View> QList<View*> childrenOf(const QWidget& widget)
{
    QList<View*> found;
    for (QWidget* child : widget.findChildren<QWidget*>()) {
        auto* view = dynamic_cast<View*>(child);
        if (view != nullptr && child->isVisibleTo(&widget)) found.append(view);
    }
    return found;
}

template <typename View> View* childOf(const QWidget& widget)
{
    const auto found = childrenOf<View>(widget);
    return found.isEmpty() ? nullptr : found.front();
}

// Runs the deletions and queued calls waiting on the main thread.
inline void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace tallisk::testing
