/*
 * Lays a warning glyph, wrapping text and an optional retry button in one row over a painted wash;
 * a click only runs the stored callback, and taking the banner away is left to its owner.
 */
#include "Window/ProblemBanner.h"

#include "Controls/OutlineButton.h"
#include "Glyphs/PhIcon.h"
#include "Strings/Notice.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tallisk {

ProblemBanner::ProblemBanner(const QString& text, bool canRetry, std::function<void()> retry,
                             QWidget* parent)
    : QWidget(parent), m_onRetry(std::move(retry))
{
    auto* glyph = new PhIcon(Ph::warning, 16, PhWeight::fill, this);
    glyph->setTone(Palette::amber);
    auto* label = new ToneLabel(text, Palette::ink, this);
    label->setFont(Typeface::system(12.5));
    label->setWordWrap(true);
    label->setMinimumWidth(kTextMinWidth);
    m_text = label;

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kHorizontalPadding, kVerticalPadding, kHorizontalPadding,
                            kVerticalPadding);
    row->setSpacing(kSpacing);
    row->addWidget(glyph);
    row->addWidget(label, 1);
    // Adds to the row's own spacing, so text and button stand 12 + 12 = 24 points apart.
    row->addSpacing(kSpacing);
    // Without a retry `m_retry` stays null, which `retryButton()` passes on.
    if (canRetry) {
        m_retry = new OutlineButton(toQString(Strings::Notice::tryAgain()), true, this);
        connect(m_retry, &QAbstractButton::clicked, this, [this] {
            // Calling an empty `std::function` would throw.
            if (m_onRetry) m_onRetry();
        });
        row->addWidget(m_retry);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ProblemBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolve(Palette::amberWash, *this));
    QColor line = resolve(Palette::amber, *this);
    line.setAlphaF(0.35f);
    // Drawn over the wash in the last pixel row: at height 40, y is 39.
    painter.fillRect(QRect(0, height() - 1, width(), 1), line);
}

} // namespace tallisk
