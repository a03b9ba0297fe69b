/*
 * Sets a heading and an optional detail side by side in one row, both aligned to its bottom edge
 * since their font sizes differ.
 */
#include "Theme/PanelTitle.h"

#include "Theme/Palette.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>

namespace tallisk {

PanelTitle::PanelTitle(const QString& title, const std::optional<QString>& detail, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QHBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* heading = new ToneLabel(title, Palette::ink, this);
    heading->setFont(Typeface::system(15, QFont::DemiBold));
    column->addWidget(heading, 0, Qt::AlignBottom);
    // An empty string still adds its label; only an absent detail leaves it out.
    if (detail) {
        auto* line = new ToneLabel(*detail, Palette::graphite, this);
        line->setFont(Typeface::system(12));
        column->addWidget(line, 1, Qt::AlignBottom);
    }
}

} // namespace tallisk
