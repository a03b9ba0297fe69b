/*
 * Builds a heading label whose text is upper-cased beforehand and whose size is fixed, so layouts
 * neither stretch nor squeeze it.
 */
#include "Instruments/Eyebrow.h"

#include "Instruments/InstrumentText.h"
#include "Theme/ToneLabel.h"

namespace tallisk {

ToneLabel* makeEyebrow(std::string_view text, QWidget* parent)
{
    auto* label = new ToneLabel(upperInLanguage(text), Palette::graphite, parent);
    label->setFont(trackedEngraved(10, 1));
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

} // namespace tallisk
