#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace tallisk::testing {

// QObject::findChild and findChildren match by the meta-object, and the window's own widget
// types declare none: over them Qt compares their nearest Qt base (QWidget, QLabel...) and takes
// whatever child comes first. These walk the children in the same order, with the same name
// filter (a null name matches any) and the same options, and keep what C++ says is a `T`.

namespace detail {

template <typename T>
T* typedChildIn(const QObject& root, const QString& name, Qt::FindChildOptions options)
{
    // As QObject::findChild: the direct children first, then each one's own, depth first.
    for (QObject* child : root.children()) {
        if (auto* typed = dynamic_cast<T*>(child);
            typed != nullptr && (name.isNull() || child->objectName() == name))
            return typed;
    }
    if (options & Qt::FindChildrenRecursively) {
        for (QObject* child : root.children()) {
            if (T* typed = typedChildIn<T>(*child, name, options)) return typed;
        }
    }
    return nullptr;
}

} // namespace detail

// The first child of `root` that is a `T` (T the class, not a pointer to it), or null.
template <typename T>
T* typedChild(const QObject& root, const QString& name = {},
              Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    return detail::typedChildIn<T>(root, name, options);
}

// Every child of `root` that is a `T`, in QObject::findChildren's order.
template <typename T>
QList<T*> typedChildren(const QObject& root, const QString& name = {},
                        Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    QList<T*> found;
    for (QObject* child : root.findChildren<QObject*>(name, options)) {
        if (auto* typed = dynamic_cast<T*>(child)) found.append(typed);
    }
    return found;
}

} // namespace tallisk::testing
