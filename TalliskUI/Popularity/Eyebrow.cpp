/*
 * Makes an upper-case caption label in graphite, with a fixed size policy so that a layout neither
 * stretches nor squeezes it.
 */
#include "Popularity/Eyebrow.h"

#include "Theme/ToneLabel.h"
#include "Trends/ChartText.h"

namespace tallisk {

ToneLabel* makeEyebrow(std::string_view text, QWidget* parent)
{
    auto* label = new ToneLabel(ChartText::upper(text), Palette::graphite, parent);
    label->setFont(ChartText::engravedCaption(10, 1));
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

} // namespace tallisk
