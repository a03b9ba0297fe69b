/*
 * Builds a panel's heading from an eyebrow legend, a detail text and an optional glyph and link,
 * with a thin rule painted below. arrange() works out every frame and the rule's position from a
 * width alone. Height queries, resizing and painting all call it, so they agree as long as the
 * children's hints stay the same. The detail shares the legend's line when it fits and otherwise
 * wraps on a line of its own.
 */
#include "PanelRows/PanelTitle.h"

#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

constexpr double kTitleGlyphSize = 13;
// The glyph's bottom edge sits this far under the title's baseline.
constexpr double kTitleGlyphDrop = 2;
constexpr double kTitleSmallText = 11.5;

double linkBaseline(const TextLinkButton& link)
{
    // The link draws its text from its top edge, on the font's ascent.
    QFont medium = link.font();
    // Only this copy of the font changes; the link keeps its own.
    medium.setWeight(QFont::Medium);
    return QFontMetricsF(medium).ascent();
}

} // namespace

PanelTitle::PanelTitle(const QString& title, const std::optional<QString>& detail, QWidget* parent)
    : PanelTitle(title, detail, false, std::nullopt, std::nullopt, parent)
{
}

PanelTitle::PanelTitle(const QString& title, const std::optional<QString>& detail, bool stacked,
                       std::optional<PanelToggle> toggle, std::optional<Ph> glyph, QWidget* parent)
    : QWidget(parent), m_stacked(stacked), m_toggle(std::move(toggle))
{
    if (glyph) {
        m_glyph = new PhIcon(*glyph, kTitleGlyphSize, PhWeight::bold, this);
        m_glyph->setTone(Palette::graphite);
    }
    m_legend = makeEyebrow(title.toStdString(), this);
    // A missing detail is one space, so that its line keeps its height.
    m_detail = new WrappedText(detail.value_or(QStringLiteral(" ")),
                               Typeface::system(kTitleSmallText), Palette::graphite, 0, this);
    if (m_toggle) {
        m_switch = new TextLinkButton(m_toggle->title, this);
        m_switch->setFont(Typeface::system(kTitleSmallText));
        m_switch->setToolTip(plainToolTip(m_toggle->help.value_or(m_toggle->title)));
        // The action is looked up at the click, and a toggle without one does nothing.
        connect(m_switch, &TextLinkButton::clicked, this, [this] {
            if (m_toggle->action) m_toggle->action();
        });
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int PanelTitle::legendWidth() const
{
    const int glyph = m_glyph ? int(kTitleGlyphSize) + kLegendSpacing : 0;
    return glyph + m_legend->sizeHint().width();
}

// The detail counts at its unwrapped width, so a detail on the shared line never has to wrap.
int PanelTitle::oneLineWidth() const
{
    int width = legendWidth() + kLineSpacing + kMinimumGap + kLineSpacing + m_detail->idealWidth();
    if (m_switch) width += kLineSpacing + m_switch->sizeHint().width();
    return width;
}

bool PanelTitle::oneLineAt(int width) const
{
    // An exact fit still counts as one line.
    return !m_stacked && oneLineWidth() <= width;
}

PanelTitle::Frames PanelTitle::arrange(int width) const
{
    const bool oneLine = oneLineAt(width);
    const double legendLine = BaselineRow::labelBaseline(*m_legend, m_legend->sizeHint().height());
    const double glyphLine = kTitleGlyphSize - kTitleGlyphDrop;
    const double linkLine = m_switch ? linkBaseline(*m_switch) : 0;
    const double detailLine = m_detail->firstBaseline();

    // An absent glyph or link counts as 0 and cannot move the line. The detail joins in only when
    // it shares the line; below, its baseline must not push the legend down.
    double line = std::max({legendLine, m_glyph ? glyphLine : 0.0, linkLine});
    if (oneLine) line = std::max(line, detailLine);
    const auto top = [&](double baseline) { return int(std::lround(line - baseline)); };

    Frames frames;
    int x = 0;
    int bottom = 0;
    if (m_glyph) {
        // With the line at 14, the glyph's baseline of 13 - 2 = 11 gives the top 3 and the bottom
        // edge 16, 2 under the line.
        frames.glyph = QRect(0, top(glyphLine), int(kTitleGlyphSize), int(kTitleGlyphSize));
        x = int(kTitleGlyphSize) + kLegendSpacing;
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge
        // below it.
        bottom = frames.glyph.bottom() + 1;
    }
    frames.legend = QRect(QPoint(x, top(legendLine)), m_legend->sizeHint());
    bottom = std::max(bottom, frames.legend.bottom() + 1);
    // The right edge still free for the detail. The link takes its place first, so the detail ends
    // beside it and spare width opens up between legend and detail.
    int trailing = width;
    if (m_switch) {
        const QSize size = m_switch->sizeHint();
        frames.toggle = QRect(QPoint(width - size.width(), top(linkLine)), size);
        bottom = std::max(bottom, frames.toggle.bottom() + 1);
        trailing -= size.width() + kLineSpacing;
    }
    if (oneLine) {
        const int detailWidth = m_detail->idealWidth();
        frames.detail = QRect(trailing - detailWidth, top(detailLine), detailWidth,
                              m_detail->heightForWidth(detailWidth));
        bottom = std::max(bottom, frames.detail.bottom() + 1);
    } else {
        // Starts below the lowest of glyph, legend and link, and takes the full width.
        frames.detail = QRect(0, bottom + kStackedSpacing, width, m_detail->heightForWidth(width));
        bottom = frames.detail.bottom() + 1;
    }
    frames.ruleTop = bottom + kRuleGap;
    return frames;
}

QRect PanelTitle::ruleRect() const
{
    return {0, arrange(width()).ruleTop, width(), 1};
}

int PanelTitle::heightForWidth(int width) const
{
    // The 1 is the thickness of the rule, as in ruleRect().
    return arrange(width).ruleTop + 1 + kBottomMargin;
}

QSize PanelTitle::sizeHint() const
{
    // A stacked title leaves the detail out of its width, since the detail wraps below in whatever
    // width there is.
    const int width = m_stacked ? legendWidth() + kStackedRowSpacing * 2 + kMinimumGap +
                                      (m_switch ? m_switch->sizeHint().width() : 0)
                                : oneLineWidth();
    return {width, heightForWidth(width)};
}

QSize PanelTitle::minimumSizeHint() const
{
    // The detail is left out here even when the title is not stacked, because it can move below
    // and wrap; the height then allows for its lines at this narrow width.
    const int width = legendWidth() + (m_switch ? kMinimumGap + m_switch->sizeHint().width() : 0);
    return {width, heightForWidth(width)};
}

void PanelTitle::resizeEvent(QResizeEvent*)
{
    // Frames of an absent glyph or link stay empty, so only children that exist are placed.
    const Frames frames = arrange(width());
    if (m_glyph) m_glyph->setGeometry(frames.glyph);
    m_legend->setGeometry(frames.legend);
    m_detail->setGeometry(frames.detail);
    if (m_switch) m_switch->setGeometry(frames.toggle);
}

void PanelTitle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The rule is painted rather than being a child widget, and its colour is resolved for this
    // widget at each paint.
    painter.fillRect(ruleRect(), resolve(Palette::rule, *this));
}

} // namespace tallisk
