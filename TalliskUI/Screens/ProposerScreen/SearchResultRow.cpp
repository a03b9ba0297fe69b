/*
 * Paints a mock phone search screen in fixed phone points and lets one scale factor fit it to the
 * widget. The lines arrive already cut for the store's row width, so painting only places and
 * clips them. The icon is a child widget outside the painter's scaling, so each resize places it
 * again in widget coordinates. Both paths take the row's position from resultTop() and
 * textsHeight(), which keeps the icon level with the painted text.
 */
#include "ProposerScreen/SearchResultRow.h"

#include "Glyphs/Ph.h"
#include "Icons/AppIconView.h"
#include "Strings/Plan.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

// The phone's layout, in points: its padding, the gap between the search field and the result,
// and the pieces of the result.
constexpr double kPhoneRadius = 18;
constexpr double kPadX = 16;
constexpr double kPadY = 12;
constexpr double kStackGap = 12;
constexpr double kSearchFieldHeight = 38;
constexpr double kSearchFieldRadius = 10;
constexpr double kFieldPadX = 12;
constexpr double kFieldGlyph = 15;
constexpr double kFieldGap = 8;
constexpr double kQuerySize = 15;
constexpr double kResultGap = 12;
constexpr double kLineGap = 2;
constexpr double kNewSize = 12;
constexpr double kButtonWidth = 72;
constexpr double kButtonHeight = 30;
constexpr double kButtonTextSize = 14;
// Width over height of the space the mock takes.
constexpr double kAspect = 2.6;

// Ascent plus descent without leading; textsHeight() and the painting both step by it, so the
// block that is centred is the block that is drawn.
double mockLineHeight(const QFont& font)
{
    return QFontMetricsF(font).height();
}

void drawMockLine(QPainter& painter, const QString& text, const QFont& font, double x, double top)
{
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    // drawText takes the baseline, so the ascent is added to turn the line's top into it.
    painter.drawText(QPointF(x, top + metrics.ascent()), text);
}

} // namespace

// Makes no icon yet: its size depends on the widget's width, so the first resize event creates it.
// The icon source is kept as a plain pointer and used again whenever the scale changes, so it has
// to stay valid as long as this widget can be resized.
SearchResultRow::SearchResultRow(std::optional<SearchPreview::Row> row,
                                 std::optional<TrackedApp> app, std::string query,
                                 const IconSource* icons, QWidget* parent)
    : QWidget(parent), m_row(std::move(row)), m_app(std::move(app)), m_query(std::move(query)),
      m_icons(icons)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

double SearchResultRow::scale() const
{
    return width() / SearchPreview::kPhoneWidth;
}

Store SearchResultRow::store() const
{
    // The row comes first because its lines were fitted to that store's width; following the app
    // instead could pair them with the other store's layout.
    if (m_row) return m_row->store;
    if (m_app) return m_app->store;
    return Store::appStore;
}

int SearchResultRow::heightForWidth(int width) const
{
    // Rounded up so the scaled phone is not cut off at the bottom: at width 400 the phone is 153.8
    // high and the widget asks for 154. The ratio has to stay 390 / 150, the phone's own size.
    return static_cast<int>(std::ceil(width / kAspect));
}

QSize SearchResultRow::sizeHint() const
{
    const int wide = static_cast<int>(SearchPreview::kPhoneWidth);
    return {wide, heightForWidth(wide)};
}

double SearchResultRow::textsHeight() const
{
    // Three lines with two gaps between them, in the fonts and order paintEvent() draws them. A
    // line added there has to be counted here too, or the texts lose their centring and the clip
    // cuts them.
    return mockLineHeight(SearchPreview::font(SearchPreview::kFirstLine)) + kLineGap +
           mockLineHeight(SearchPreview::font(SearchPreview::kSecondLine)) + kLineGap +
           mockLineHeight(Typeface::system(kNewSize));
}

double SearchResultRow::resultTop() const
{
    // The padding, the search field and the gap below it: 12 + 38 + 12 = 62.
    return kPadY + kSearchFieldHeight + kStackGap;
}

void SearchResultRow::placeIcon()
{
    if (!m_app) return;
    const double s = scale();
    // The scale comes from the width alone, so a resize that changes only the height keeps the
    // icon and just places it again. Comparing doubles exactly is enough, since equal widths give
    // equal quotients.
    if (m_icon == nullptr || s != m_iconScale) {
        discard(m_icon);
        // The icon is its own widget (it loads off the main thread), so it is made at the
        // scaled size rather than drawn scaled.
        m_icon =
            new AppIconView(m_icons, m_app->store, m_app->storeID, toQString(m_app->displayName()),
                            kIconSize * s, std::nullopt, this);
        m_iconScale = s;
        // A child made after its parent is already visible stays hidden until it is shown.
        m_icon->show();
    }
    const double rowHeight = std::max(kIconSize, textsHeight());
    // Centres the icon in the row. With texts no taller than 64 the row is 64 high and the icon's
    // top is 62; at scale 2 it then sits at (32, 124) in the widget.
    const double top = resultTop() + (rowHeight - kIconSize) / 2;
    m_icon->setGeometry(static_cast<int>(std::lround(kPadX * s)),
                        static_cast<int>(std::lround(top * s)), m_icon->sizeHint().width(),
                        m_icon->sizeHint().height());
}

void SearchResultRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeIcon();
}

void SearchResultRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on every coordinate is in phone points, so the layout below never needs the
    // widget's size.
    painter.scale(scale(), scale());

    const QRectF phone(0, 0, SearchPreview::kPhoneWidth, kPhoneHeight);
    painter.setBrush(resolve(Palette::paper, *this));
    painter.setPen(QPen(resolve(Palette::rule, *this), 1));
    // Moving each edge in by half the 1-point pen keeps the whole outline inside the phone; the
    // radius shrinks by the same half to keep the corners concentric.
    painter.drawRoundedRect(phone.adjusted(0.5, 0.5, -0.5, -0.5), kPhoneRadius - 0.5,
                            kPhoneRadius - 0.5);

    // The search field.
    const QRectF field(kPadX, kPadY, SearchPreview::kPhoneWidth - 2 * kPadX, kSearchFieldHeight);
    painter.setBrush(resolve(Palette::surface, *this));
    // The outline pen is still the one set for the phone's border.
    painter.drawRoundedRect(field.adjusted(0.5, 0.5, -0.5, -0.5), kSearchFieldRadius - 0.5,
                            kSearchFieldRadius - 0.5);
    painter.setPen(resolve(Palette::graphite, *this));
    const QPointF glyph(field.left() + kFieldPadX, field.center().y() - kFieldGlyph / 2);
    Glyphs::draw(painter, Ph::magnifyingGlass, glyph, kFieldGlyph, PhWeight::regular);
    const QFont queryFont = Typeface::system(kQuerySize);
    const double queryX = glyph.x() + kFieldGlyph + kFieldGap;
    painter.save();
    // The query is clipped rather than shortened: the field ends at 374 and the text starts at 51,
    // which leaves it 374 - 12 - 51 = 311 points. The restore below lifts the clip before the
    // result is drawn.
    painter.setClipRect(
        QRectF(queryX, field.top(), field.right() - kFieldPadX - queryX, field.height()));
    painter.setPen(resolve(Palette::ink, *this));
    drawMockLine(painter, toQString(m_query), queryFont, queryX,
                 field.center().y() - mockLineHeight(queryFont) / 2);
    painter.restore();

    // The result: icon, the two lines and "New", then the button.
    const double rowHeight = std::max(kIconSize, textsHeight());
    const double top = resultTop();
    // Without an app the texts move left into the icon's place, starting at 16 instead of 92.
    double x = kPadX + (m_app ? kIconSize + kResultGap : 0);
    const double rowWidth = SearchPreview::rowWidth(store());
    // A blank stands in for a line that is not measured yet; the line positions come from the
    // fonts, so nothing shifts when there is text.
    const QString first = m_row ? toQString(m_row->first.text) : QStringLiteral(" ");
    const QString second = m_row ? toQString(m_row->second.text) : QStringLiteral(" ");
    const QFont firstFont = SearchPreview::font(SearchPreview::kFirstLine);
    const QFont secondFont = SearchPreview::font(SearchPreview::kSecondLine);
    double y = top + (rowHeight - textsHeight()) / 2;
    painter.save();
    // Keeps the texts out of the button's space even when a line is wider than its row, as "New"
    // is never fitted.
    painter.setClipRect(QRectF(x, top, rowWidth, rowHeight));
    painter.setPen(resolve(Palette::ink, *this));
    drawMockLine(painter, first, firstFont, x, y);
    y += mockLineHeight(firstFont) + kLineGap;
    painter.setPen(resolve(Palette::graphite, *this));
    drawMockLine(painter, second, secondFont, x, y);
    y += mockLineHeight(secondFont) + kLineGap;
    drawMockLine(painter, toQString(Strings::Plan::newTag()), Typeface::system(kNewSize), x, y);
    painter.restore();

    // Google Play's row has no button, and its text runs to the phone's right padding: 92 + 282 =
    // 374 = 390 - 16.
    if (store() == Store::googlePlay) return;
    x += rowWidth + kResultGap;
    const QRectF button(x, top + (rowHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(resolve(Palette::rule, *this));
    // A radius of half the height rounds the ends fully, giving a pill shape.
    painter.drawRoundedRect(button, kButtonHeight / 2, kButtonHeight / 2);
    painter.setPen(resolve(Palette::ink, *this));
    painter.setFont(Typeface::system(kButtonTextSize, QFont::Bold));
    painter.drawText(button, Qt::AlignCenter, toQString(Strings::Plan::get()));
}

} // namespace tallisk
