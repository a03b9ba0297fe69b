#pragma once

#include "Keeping/IconCache.h"
#include "Pages/Niche/NicheList.h"

#include <QAbstractButton>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace tallisk {

class InkButton;
class NicheHeader;
class NicheRowColumn;
class NicheModel;
class ToneLabel;

// The tick box of an opening: a 15-point rounded square, ink with a check when on, in a 20-point
// hit area. Ticking never selects the row.
class NicheCheck final : public QAbstractButton {
public:
    explicit NicheCheck(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One place of a top 10: the app's icon when the icon folder holds it, faded in a dashed frame
// for a place within reach; a grey square for a strong app without an icon.
class NicheTileView final : public QWidget {
public:
    NicheTileView(NicheList::Tile tile, std::optional<QString> iconPath, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NicheList::Tile m_tile;
    std::optional<QImage> m_icon;
};

// One opening: tick box, term, popularity, difficulty and places within reach, with the detail
// of the selected row under it.
class NicheOpeningRow final : public QWidget {
public:
    NicheOpeningRow(const NicheList::Row& row, bool rule, std::function<void()> select,
                    std::function<void()> toggle,
                    const std::function<std::optional<QString>(const std::string&)>& iconPath,
                    QWidget* parent = nullptr);

    const NicheList::Row& row() const { return m_row; }
    NicheCheck& check() const { return *m_check; }
    // The top 10 and facts under the selected row; none on the others.
    QWidget* detail() const { return m_detail; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    NicheList::Row m_row;
    bool m_rule;
    std::function<void()> m_select;
    void setHovering(bool hovering);

    NicheCheck* m_check;
    QWidget* m_detail = nullptr;
    bool m_hovering = false;
    // The hover wash drawn, 0 to 1, easing after the pointer.
    double m_hoverLevel = 0;
    QPointer<QVariantAnimation> m_hoverMotion;
};

// The "Best Openings" card: at most eight openings of the shown reading, best first, each with its
// figures; the selected one opens its top 10 and facts. The order holds still while the pointer
// rests on the list; the arrow keys move the selection; the ticked searches plan an app.
class NicheOpeningsPanel final : public QWidget {
public:
    NicheOpeningsPanel(NicheModel& model, std::function<void()> plan,
                       std::optional<IconCache> icons = std::nullopt, QWidget* parent = nullptr);

    // The empty card's sentence for the reading's phrases.
    std::string emptyText(const std::vector<NicheFinder::Phrase>& phrases) const;

    const std::vector<NicheList::Row>& rows() const { return m_rows; }
    std::vector<NicheOpeningRow*> rowViews() const;
    QWidget& list() const { return *m_list; }
    InkButton& planButton() const { return *m_plan; }
    ToneLabel& count() const { return *m_count; }
    // The empty note's text, or none while rows show.
    std::optional<QString> emptyNote() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    std::vector<int> order() const;
    // Eases each row that moved from where it was (`topsBefore`, by phrase) to its new place.
    void glide(const std::vector<NicheOpeningRow*>& views, const std::map<int, int>& topsBefore);

    NicheModel& m_model;
    std::function<void()> m_planAction;
    std::optional<IconCache> m_icons;
    std::optional<std::vector<int>> m_frozen;
    std::vector<NicheList::Row> m_rows;
    NicheHeader* m_header;
    QVBoxLayout* m_body;
    QWidget* m_list;
    NicheRowColumn* m_rowColumn = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_footer;
    ToneLabel* m_count;
    InkButton* m_plan;
};

} // namespace tallisk
