#include "ReviewsScreen/ReviewsLayout.h"

#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallisk::ReviewsLayout {

QVBoxLayout* column(QWidget* widget, int spacing)
{
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

QHBoxLayout* row(QWidget* widget, int spacing)
{
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

ToneLabel* text(const std::string& text, Tone tone, double size, QWidget* parent,
                QFont::Weight weight)
{
    auto* label = new ToneLabel(toQString(text), tone, parent);
    label->setFont(Typeface::system(size, weight));
    label->setWordWrap(true);
    return label;
}

} // namespace tallisk::ReviewsLayout
