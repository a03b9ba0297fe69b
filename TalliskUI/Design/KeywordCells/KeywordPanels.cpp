#include "KeywordCells/KeywordPanels.h"

#include "Controls/OutlineButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Strings/Keywords.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tallisk {

PopularityHint::PopularityHint(const QString& text, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    auto* glyph = new PhIcon(Ph::chartBar, 17, PhWeight::regular, this);
    glyph->setTone(Palette::graphite);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    auto* sentence = new ToneLabel(text, Palette::ink, this);
    sentence->setFont(Typeface::system(12.5));
    sentence->setWordWrap(true);
    m_text = sentence;
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    row->addSpacing(12);
    m_button = new OutlineButton(toQString(Strings::Keywords::connectAppleAds()), true, this);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
}

void PopularityHint::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius - 0.5,
                         kCornerRadius - 0.5);
    painter.fillPath(shape, resolve(Palette::surface, *this));
    painter.strokePath(shape, QPen(resolve(Palette::rule, *this), 1));
}

Dial::Dial(const QString& label, QWidget* content, QWidget* parent)
    : QWidget(parent), m_content(content)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new Panel(0, this);
    outer->addWidget(panel);
    auto* body = new QWidget(panel);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(0);
    ToneLabel* caption = makeEyebrow(label.toStdString(), body);
    caption->setWordWrap(true);
    caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Two lines at most: what passes them is cut.
    caption->setMaximumHeight(
        static_cast<int>(std::ceil(QFontMetricsF(caption->font()).lineSpacing() * 2)));
    m_caption = caption;
    column->addWidget(m_caption);
    column->addSpacing(kLeastGap);
    column->addStretch(1);
    if (m_content != nullptr) {
        m_content->setParent(body);
        column->addWidget(m_content, 0, Qt::AlignLeft);
    }
    body->setMinimumHeight(kLeastInnerHeight + 2 * 14);
    panel->setContent(body);
    // A row that gives its cards one height shows them equally tall; alone, a card keeps its own.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void Dial::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The card's layouts do not ask a wrapped caption for its height at this width, so a caption
    // that wraps to two lines would be squeezed into one: keep its least height at what its width
    // needs.
    const int wanted =
        std::min(m_caption->heightForWidth(m_caption->width()), m_caption->maximumHeight());
    if (wanted > 0 && wanted != m_caption->minimumHeight()) m_caption->setMinimumHeight(wanted);
}

} // namespace tallisk
