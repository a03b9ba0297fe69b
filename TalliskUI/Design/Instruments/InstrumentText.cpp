/*
 * Prepares small captions: text upper-cased by the interface language's locale, and the engraved
 * face with a fixed extra space between letters.
 */
#include "Instruments/InstrumentText.h"

#include "Strings/Language.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QLocale>

namespace tallisk {

QString upperInLanguage(const QString& text)
{
    // The language is read at each call; text already converted does not follow a later change.
    return QLocale(toQString(localeIdentifier(Strings::language()))).toUpper(text);
}

QString upperInLanguage(std::string_view text)
{
    return upperInLanguage(toQString(text));
}

QFont trackedEngraved(double size, double tracking)
{
    QFont font = Typeface::engraved(size);
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

QLabel* eyebrowLabel(const QString& text, QWidget* parent)
{
    auto* label = new ToneLabel(upperInLanguage(text), Palette::graphite, parent);
    label->setFont(trackedEngraved(10, 1));
    return label;
}

} // namespace tallisk
