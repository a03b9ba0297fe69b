/*
 * Lays an icon and a wrapping message in a row whose layout also answers heightForWidth, so a
 * narrower line can ask for more height.
 */
#include "Working/OutcomeLine.h"

#include "Glyphs/PhIcon.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>

namespace tallisk {

OutcomeLine::OutcomeLine(const QString& message, bool succeeded, QWidget* parent)
    : QWidget(parent), m_icon(new PhIcon(succeeded ? Ph::checkCircle : Ph::warningCircle, kIconSize,
                                         PhWeight::fill, this)),
      m_message(new ToneLabel(message, succeeded ? Palette::ink : Palette::loss, this))
{
    m_icon->setTone(succeeded ? Palette::gain : Palette::loss);
    m_message->setFont(Typeface::system(kTextSize));
    m_message->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Aligned to the top, the icon stays beside the first line when the message wraps.
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_message, 1);
    // Minimum makes the height hint a floor for the surrounding layout.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int OutcomeLine::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

} // namespace tallisk
