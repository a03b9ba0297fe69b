#pragma once

#include "Glyphs/Ph.h"
#include "Navigation/KeywordFilter.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {

// How the keywords page shows its keywords: the table, or the keyword-by-country grid. Stored as
// "list" or "grid".
enum class KeywordsLayout { list, grid };

std::string_view rawValue(KeywordsLayout layout);
// None for any text but "list" and "grid".
std::optional<KeywordsLayout> keywordsLayoutFromRaw(std::string_view raw);

// One tab of a segmented track: a text or a glyph, raised on the track's pill while selected,
// dimmed to 70 % while pressed, with the pointing hand. A click reports through `clicked`, and
// the track decides what is selected.
class SegmentTab final : public QAbstractButton {
public:
    static constexpr double kPressedOpacity = 0.7;

    // A text tab: its label shown as given.
    SegmentTab(const QString& label, QWidget* parent = nullptr);
    // A glyph tab: `label` is its tooltip and accessible name.
    SegmentTab(Ph glyph, const QString& label, QWidget* parent = nullptr);

    bool selected() const { return isChecked(); }
    void setSelected(bool selected);
    QFont labelFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Ph> m_glyph;
};

// A tinted rounded track of tabs, the selected one raised on a pill of the surface colour.
class SegmentTrack : public QWidget {
public:
    std::vector<SegmentTab*> tabs() const { return m_tabs; }
    // The selected tab, or none.
    SegmentTab* selectedTab() const;

protected:
    explicit SegmentTrack(QWidget* parent);
    void addTab(SegmentTab* tab);
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<SegmentTab*> m_tabs;
};

// Which keywords the table lists: All, Top 10, Ranked, Not Ranked, each with its count, and a
// fifth tab for one rank band when the page was opened on it. A click sets the filter at once and
// tells the page through `choose`.
class FilterTabs final : public SegmentTrack {
public:
    using Counts = std::vector<std::pair<KeywordFilter, std::int64_t>>;
    using Choose = std::function<void(const KeywordFilter&)>;

    // `segment`: the band's filter and its label, count included.
    FilterTabs(KeywordFilter filter, Counts counts,
               std::optional<std::pair<KeywordFilter, QString>> segment, Choose choose,
               QWidget* parent = nullptr);

    const KeywordFilter& filter() const { return m_filter; }
    void setFilter(const KeywordFilter& filter);
    // A filter's count, 0 when the counts do not hold it.
    static std::int64_t count(const Counts& counts, const KeywordFilter& filter);

private:
    KeywordFilter m_filter;
    std::vector<KeywordFilter> m_filters; // of the tabs, in order
};

// List or by country: two glyph tabs, the chosen one in the fill weight and ink.
class LayoutSwitch final : public SegmentTrack {
public:
    using Choose = std::function<void(KeywordsLayout)>;

    LayoutSwitch(KeywordsLayout layout, Choose choose, QWidget* parent = nullptr);

    // Not `layout`: QWidget has one.
    KeywordsLayout chosenLayout() const { return m_layout; }
    void setChosenLayout(KeywordsLayout layout);

private:
    KeywordsLayout m_layout;
};

} // namespace tallisk
