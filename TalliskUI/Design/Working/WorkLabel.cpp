/*
 * Shows one of two looks in the same row: glyph and title at rest, spinner and progress text while
 * busy. The constructor and setBusy both end in refresh, which derives the visibilities and the
 * text from m_busy, so the two looks cannot mix.
 */
#include "Working/WorkLabel.h"

#include "Glyphs/PhIcon.h"
#include "Working/Spinner.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tallisk {

WorkLabel::WorkLabel(const QString& title, std::optional<Ph> icon, bool busy,
                     const QString& working, QWidget* parent)
    : QWidget(parent), m_title(title), m_working(working), m_busy(busy),
      m_spinner(new Spinner(kSpinnerSize, this)), m_text(new QLabel(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    row->addWidget(m_spinner, 0, Qt::AlignVCenter);
    if (icon) {
        m_icon = new PhIcon(*icon, kIconSize, PhWeight::bold, this);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
    }
    m_text->setTextFormat(Qt::PlainText);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    // Clicks and hovers fall through to the button underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
}

void WorkLabel::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

void WorkLabel::refresh()
{
    m_spinner->setVisible(m_busy);
    if (m_icon != nullptr) m_icon->setVisible(!m_busy);
    m_text->setText(m_busy ? m_working : m_title);
}

} // namespace tallisk
