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
    // A caption's first line stands where every other card's caption does.
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
    // The caption is as tall as its lines at this width, two at most (what passes them is cut).
    // The label's own height for a width counts a second line for a tracked caption that fits
    // on one, so the lines are measured here and the height is fixed to them.
    const QFontMetricsF metrics(m_caption->font());
    const double width = std::max(1, m_caption->contentsRect().width());
    const double wrapped =
        metrics.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, m_caption->text())
            .height();
    const int lines =
        std::clamp(static_cast<int>(std::lround(wrapped / metrics.lineSpacing())), 1, 2);
    const int wanted = static_cast<int>(std::ceil(metrics.lineSpacing() * lines));
    if (wanted != m_caption->minimumHeight() || wanted != m_caption->maximumHeight())
        m_caption->setFixedHeight(wanted);
}

} // namespace tallisk
