#pragma once

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallisk::BareLayout {

// A column or a row without margins, `spacing` points apart, set on `widget`: the frame most views
// build their contents in, the padding being the panel's.
inline QVBoxLayout* column(QWidget* widget, int spacing)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

inline QHBoxLayout* row(QWidget* widget, int spacing)
{
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace tallisk::BareLayout
