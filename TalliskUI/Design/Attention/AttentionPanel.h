#pragma once

#include "Attention/AttentionItems.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace tallisk {

class EasedSwitch;
class PanelTitle;
struct TodayModel;

// The button of a to-watch row that opens something: its line, with a rounded ink wash while
// hovered (4.5 %) or pressed (8 %) that reaches `kBleed` points beyond the line on either side.
// The row's own frame is the wash; the line sits `kBleed` points in from it. Disabled, it takes no
// hover and no pointing hand.
class ToWatchRow final : public QAbstractButton {
public:
    static constexpr int kBleed = 12;
    static constexpr double kCornerRadius = 8;
    static constexpr double kHoverWash = 0.045;
    static constexpr double kPressedWash = 0.08;

    explicit ToWatchRow(QWidget* line, QWidget* parent = nullptr);

    double wash() const;
    bool hovering() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    EasedSwitch* m_hover;
};

// The "To Watch" list of a day: a title, then one row per to-watch item, a hairline between rows.
// A row with a keyword opens the keyword's page, else one with a name opens that name's watch,
// else it only informs. With a `limit`, a longer list shows its first rows and a toggle in the
// title that shows them all and back; without, every row shows and the title counts them.
// Rows reach `ToWatchRow::kBleed` points beyond the panel's text on either side: the host's panel
// gives up that much of its padding (`Panel::setBleed`).
class AttentionPanel final : public QWidget {
public:
    AttentionPanel(const TodayModel& model, AttentionItems::KeywordLookup keyword,
                   std::function<void(std::int64_t)> openKeyword,
                   std::function<void(const std::string&)> openNameWatch, std::optional<int> limit,
                   QWidget* parent = nullptr);

    // A new reading of the same app keeps whether the list is expanded.
    void setModel(const TodayModel& model);
    const std::vector<AttentionItem>& items() const { return m_items; }
    bool showsAll() const { return m_showsAll; }
    void setShowsAll(bool showsAll);
    // Longer than its limit: only then does the title carry the toggle.
    bool truncatable() const;
    PanelTitle& heading() const { return *m_heading; }
    // The rows shown, top to bottom: a ToWatchRow for an item that opens something.
    const std::vector<QWidget*>& rows() const { return m_rows; }

    // An item's line: its glyph, its sentence and second line, the new tag, a chevron (invisible
    // for an item that opens nothing, so every line's text is as wide).
    static QWidget* line(const AttentionItem& item);

private:
    void rebuild();
    QWidget* row(const AttentionItem& item);

    AttentionItems::KeywordLookup m_keyword;
    std::function<void(std::int64_t)> m_openKeyword;
    std::function<void(const std::string&)> m_openNameWatch;
    std::optional<int> m_limit;
    bool m_showsAll = false;
    std::vector<AttentionItem> m_items;
    QVBoxLayout* m_column;
    QWidget* m_headingHolder = nullptr;
    PanelTitle* m_heading = nullptr;
    std::vector<QWidget*> m_rows;
};

} // namespace tallisk
