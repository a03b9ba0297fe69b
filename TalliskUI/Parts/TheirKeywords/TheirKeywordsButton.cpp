/*
 * Draws a capsule-shaped button and runs one callback when it is clicked. The icon and label are
 * child widgets in a row layout, which gives the width; the button itself paints only the outline
 * around them.
 */
#include "TheirKeywords/TheirKeywordsButton.h"

#include "Glyphs/PhIcon.h"
#include "Rows/CapsuleOutline.h"
#include "Strings/TheirKeywords.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tallisk {

TheirKeywordsButton::TheirKeywordsButton(const QString& name, std::function<void()> action,
                                         QWidget* parent)
    : ButtonBase(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(11, 0, 11, 0);
    row->setSpacing(5);
    auto* icon = new PhIcon(Ph::binoculars, 12, PhWeight::bold, this);
    icon->setTone(Palette::ink);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* text = new ToneLabel(toQString(Strings::TheirKeywords::open()), Palette::ink, this);
    text->setFont(Typeface::system(12, QFont::DemiBold));
    row->addWidget(text, 0, Qt::AlignVCenter);
    // The visible words belong to the child label, and paintEvent draws no text. The button's own
    // text is what assistive tools read as its name.
    setText(text->text());
    setToolTip(plainToolTip(toQString(Strings::TheirKeywords::openHelp(name.toStdString()))));
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        // An empty callback makes a click do nothing.
        if (action) action();
    });
}

QSize TheirKeywordsButton::sizeHint() const
{
    return {layout()->sizeHint().width(), kHeight};
}

void TheirKeywordsButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCapsuleOutline(painter, QRectF(rect()), hoverLevel(), *this);
}

} // namespace tallisk
