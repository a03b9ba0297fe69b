/*
 * Makes the reviews page's text labels, which wrap unless the caller turns that off, as the header
 * does for the line under its refresh button.
 */
#include "ReviewsScreen/ReviewsLayout.h"

#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallisk::ReviewsLayout {

ToneLabel* text(const std::string& text, Tone tone, double size, QWidget* parent,
                QFont::Weight weight)
{
    auto* label = new ToneLabel(toQString(text), tone, parent);
    label->setFont(Typeface::system(size, weight));
    label->setWordWrap(true);
    return label;
}

} // namespace tallisk::ReviewsLayout
