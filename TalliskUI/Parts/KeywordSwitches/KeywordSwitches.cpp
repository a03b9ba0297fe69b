/*
 * Draws two segmented switches: one picks which keywords are listed, the other shows them as a
 * list or a grid. A click does not check a tab by itself; the handler its track connected stores
 * the new value, marks the tabs to match and then tells the owner through the callback. The
 * setters do the same without the callback, so an owner can move a switch without hearing back.
 * The track paints the pill under the checked tab, so checking a tab also has to repaint the
 * track.
 */
#include "KeywordSwitches/KeywordSwitches.h"

#include "Strings/Keywords.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tallisk {

namespace {

constexpr int kTabHeight = 24;
constexpr int kGlyphTabWidth = 30;
constexpr double kTextPadding = 10;
constexpr double kGlyphSize = 15;
constexpr double kTrackRadius = 9;
constexpr double kTrackOpacity = 0.55;
constexpr double kPillRadius = 7;
constexpr double kPillShadow = 0.08;

QPainterPath rounded(const QRectF& frame, double radius)
{
    QPainterPath path;
    path.addRoundedRect(frame, radius, radius);
    return path;
}

} // namespace

std::string_view rawValue(KeywordsLayout layout)
{
    return layout == KeywordsLayout::grid ? "grid" : "list";
}

// The match is exact, so "Grid" gives none. The texts must stay in step with rawValue, or a stored
// choice no longer reads back.
std::optional<KeywordsLayout> keywordsLayoutFromRaw(std::string_view raw)
{
    if (raw == "list") return KeywordsLayout::list;
    if (raw == "grid") return KeywordsLayout::grid;
    return std::nullopt;
}

SegmentTab::SegmentTab(const QString& label, QWidget* parent) : QAbstractButton(parent)
{
    setText(label);
    setCheckable(true);
    setAccessibleName(label);
    PointingHand::apply(*this, true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The text constructor runs first with an empty label, so the accessible name it sets is empty and
// has to be set again here.
SegmentTab::SegmentTab(Ph glyph, const QString& label, QWidget* parent)
    : SegmentTab(QString(), parent)
{
    m_glyph = glyph;
    setToolTip(plainToolTip(label));
    setAccessibleName(label);
}

void SegmentTab::setSelected(bool selected)
{
    if (selected == isChecked()) return;
    setChecked(selected);
    // The label goes from medium to demibold when selected, which changes its width, so the layout
    // has to ask for the size hint again.
    updateGeometry();
    update();
    // The pill's shadow reaches past the tab's own rectangle, so repainting the tab alone would
    // leave traces of it on the track.
    if (parentWidget() != nullptr) parentWidget()->update();
}

QFont SegmentTab::labelFont() const
{
    return Typeface::system(12.5, selected() ? QFont::DemiBold : QFont::Medium);
}

QSize SegmentTab::sizeHint() const
{
    if (m_glyph) return {kGlyphTabWidth, kTabHeight};
    // Rounded up so the label keeps its full padding: an advance of 41.3 plus 2 × 10 gives 61.3,
    // so the tab is 62 wide.
    const double width = QFontMetricsF(labelFont()).horizontalAdvance(text()) + 2 * kTextPadding;
    return {static_cast<int>(std::ceil(width)), kTabHeight};
}

void SegmentTab::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so it dims text and glyph alike.
    if (isDown()) painter.setOpacity(kPressedOpacity);
    painter.setPen(resolve(selected() ? Palette::ink : Palette::graphite, *this));
    if (m_glyph) {
        // Centres the glyph: in a tab of 30 by 24 it starts at (7.5, 4.5).
        const QPointF origin((width() - kGlyphSize) / 2, (height() - kGlyphSize) / 2);
        Glyphs::draw(painter, *m_glyph, origin, kGlyphSize,
                     selected() ? PhWeight::fill : PhWeight::regular);
        return;
    }
    painter.setFont(labelFont());
    painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
}

SegmentTrack::SegmentTrack(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(2);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The order of calls is the order of the tabs, which both switches rely on when they address tabs
// by index. The cast holds because the constructor installed a QHBoxLayout; another kind of layout
// there would break it.
void SegmentTrack::addTab(SegmentTab* tab)
{
    m_tabs.push_back(tab);
    static_cast<QHBoxLayout*>(QWidget::layout())->addWidget(tab, 0, Qt::AlignVCenter);
}

SegmentTab* SegmentTrack::selectedTab() const
{
    for (SegmentTab* tab : m_tabs) {
        if (tab->selected()) return tab;
    }
    return nullptr;
}

void SegmentTrack::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor track = resolve(Palette::rule, *this);
    track.setAlphaF(static_cast<float>(kTrackOpacity));
    painter.fillPath(rounded(QRectF(rect()), kTrackRadius), track);
    if (SegmentTab* tab = selectedTab()) {
        // A child's geometry is in its parent's coordinates, so it can be painted here without
        // mapping.
        const QRectF pill(tab->geometry());
        // A soft shadow a point below the pill, in two passes that stand in for its blur.
        painter.fillPath(rounded(pill.translated(0, 1), kPillRadius),
                         QColor::fromRgbF(0, 0, 0, static_cast<float>(kPillShadow)));
        painter.fillPath(rounded(pill.adjusted(-0.5, 0, 0.5, 1.5), kPillRadius + 0.5),
                         QColor::fromRgbF(0, 0, 0, static_cast<float>(kPillShadow / 3)));
        painter.fillPath(rounded(pill, kPillRadius), resolve(Palette::surface, *this));
    }
}

FilterTabs::FilterTabs(KeywordFilter filter, Counts counts,
                       std::optional<std::pair<KeywordFilter, QString>> segment, Choose choose,
                       QWidget* parent)
    : SegmentTrack(parent), m_filter(std::move(filter))
{
    namespace Texts = Strings::Keywords;
    // A filter missing from the counts is still shown, labelled with 0.
    const std::pair<KeywordFilter, std::string> fixed[] = {
        {KeywordFilter::all(), Texts::all(count(counts, KeywordFilter::all()))},
        {KeywordFilter::topTen(), Texts::topTen(count(counts, KeywordFilter::topTen()))},
        {KeywordFilter::ranked(), Texts::ranked(count(counts, KeywordFilter::ranked()))},
        {KeywordFilter::notRanked(), Texts::notRanked(count(counts, KeywordFilter::notRanked()))}};
    std::vector<std::pair<KeywordFilter, QString>> tabs;
    for (const auto& [tabFilter, label] : fixed)
        tabs.emplace_back(tabFilter, toQString(label));
    if (segment) tabs.push_back(std::move(*segment));
    for (auto& [tabFilter, label] : tabs) {
        auto* tab = new SegmentTab(label, this);
        // Filled in step with addTab, so m_filters[i] is the filter of tab i; setFilter depends on
        // that.
        m_filters.push_back(tabFilter);
        // The filter is copied into the handler because the local list of tabs is gone by the time
        // of a click. The switch is updated before `choose` runs, so the owner already finds the
        // new value in filter(). Clicking the selected tab calls `choose` again.
        QObject::connect(tab, &QAbstractButton::clicked, this, [this, choose, chosen = tabFilter] {
            setFilter(chosen);
            if (choose) choose(chosen);
        });
        addTab(tab);
    }
    // New tabs start unchecked; this marks the one for the initial filter.
    setFilter(m_filter);
}

std::int64_t FilterTabs::count(const Counts& counts, const KeywordFilter& filter)
{
    for (const auto& [counted, number] : counts) {
        if (counted == filter) return number;
    }
    return 0;
}

// A filter that matches no tab is kept all the same: filter() returns it, no tab is selected and
// no pill is drawn.
void FilterTabs::setFilter(const KeywordFilter& filter)
{
    m_filter = filter;
    const std::vector<SegmentTab*> all = tabs();
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i]->setSelected(m_filters[i] == m_filter);
    update();
}

LayoutSwitch::LayoutSwitch(KeywordsLayout layout, Choose choose, QWidget* parent)
    : SegmentTrack(parent), m_layout(layout)
{
    // List first, grid second: setChosenLayout addresses the tabs by these positions.
    const std::pair<KeywordsLayout, std::pair<Ph, std::string_view>> tabs[] = {
        {KeywordsLayout::list, {Ph::rows, Strings::Keywords::asList()}},
        {KeywordsLayout::grid, {Ph::gridFour, Strings::Keywords::byCountry()}}};
    for (const auto& [value, face] : tabs) {
        auto* tab = new SegmentTab(face.first, toQString(face.second), this);
        QObject::connect(tab, &QAbstractButton::clicked, this, [this, choose, chosen = value] {
            setChosenLayout(chosen);
            if (choose) choose(chosen);
        });
        addTab(tab);
    }
    // Has to follow the loop, since setChosenLayout reads both tabs.
    setChosenLayout(m_layout);
}

void LayoutSwitch::setChosenLayout(KeywordsLayout layout)
{
    m_layout = layout;
    tabs()[0]->setSelected(layout == KeywordsLayout::list);
    tabs()[1]->setSelected(layout == KeywordsLayout::grid);
    update();
}

} // namespace tallisk
