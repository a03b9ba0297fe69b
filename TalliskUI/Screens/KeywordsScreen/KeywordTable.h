#pragma once

#include "KeywordCells/DrawnCell.h"
#include "KeywordsScreen/KeywordRowOrder.h"
#include "Records/Store.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tallisk {

class KeywordHeading;
class KeywordRowsView;

// One row of the keyword table as it is painted: the drawn cells of its eight columns. The keyword
// column holds the keyword and, when the keyword has a note, the note mark beside it.
struct KeywordLine {
    std::int64_t phraseID = 0;
    DrawnCell keyword;
    std::optional<DrawnCell> noteMark;
    // The country's flag and name, and the flag alone for a narrow column.
    DrawnCell country;
    DrawnCell flag;
    DrawnCell position;
    DrawnCell change;
    DrawnCell best;
    DrawnCell popularity;
    DrawnCell difficulty;

    // `notes`: none without a notes model (no mark then).
    static KeywordLine of(const KeywordRow& row, Store store, const KeywordNotes* notes);
};

// The keyword table of the keywords page: a header of sortable column titles, a rule, and one row
// per keyword. Clicking a row opens its keyword. The rows are painted by one widget (a keyword
// list runs to thousands of rows), only those in view; the header is made of widgets. A new order
// or filter builds a new table.
class KeywordTable final : public QWidget {
public:
    using Open = std::function<void(std::int64_t phraseID)>;
    using ChooseSort = std::function<void(KeywordColumn column)>;

    KeywordTable(std::vector<KeywordLine> lines, KeywordSort sort, Store store, Open open,
                 ChooseSort choose, QWidget* parent = nullptr);

    KeywordRowsView& rows() const { return *m_rows; }
    const std::vector<KeywordHeading*>& headings() const { return m_headings; }
    // The "No keyword here." line, shown only without rows.
    QWidget& emptyLine() const { return *m_empty; }

private:
    std::vector<KeywordHeading*> m_headings;
    KeywordRowsView* m_rows;
    QWidget* m_empty;
};

// The painted rows of the keyword table. Each row is at least 46 points high and grows with its
// keyword (up to three lines); every row but the first has a hairline over it, 20 points in from
// either side. The pointer tints the row under it; a click opens it.
class KeywordRowsView final : public QWidget {
public:
    static constexpr double kInset = 20;
    static constexpr double kLeastHeight = 46;
    static constexpr double kVerticalPadding = 4;

    KeywordRowsView(KeywordTable::Open open, QWidget* parent = nullptr);

    void setLines(std::vector<KeywordLine> lines);
    const std::vector<KeywordLine>& lines() const { return m_lines; }

    // Where each row lies at the current width, top to bottom.
    const std::vector<QRectF>& rowFrames() const { return m_frames; }
    // The row at a point, or none.
    std::optional<std::size_t> rowAt(const QPointF& point) const;
    // What the cell under a point explains (plain text), empty for nothing.
    QString helpAt(const QPointF& point) const;
    // The frames of the row's cells, in column order (the note mark, when there is one, last).
    std::vector<QRectF> cellFrames(std::size_t row) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The drawn cells of a row placed in its frame, with what each explains.
    struct Placed {
        QRectF frame;
        const DrawnCell* cell;
    };
    std::vector<Placed> placed(std::size_t row, const QRectF& frame) const;
    std::vector<QRectF> framesAt(double width) const;
    void relayout();
    void setHovered(std::optional<std::size_t> row);

    KeywordTable::Open m_open;
    std::vector<KeywordLine> m_lines;
    std::vector<QRectF> m_frames;
    // The width `m_frames` were laid out at; -1 before the first.
    int m_framesWidth = -1;
    // The last height asked for at another width.
    mutable std::optional<std::pair<int, int>> m_heightFor;
    std::optional<std::size_t> m_hovered;
    std::optional<std::size_t> m_pressed;
};

// One column title of the keyword table: the title as a sort button (in ink with a caret while
// the table is sorted by it) and, when it explains itself and there is room, a help mark after
// it; without room, the explanation moves into the button's tooltip. The country title, without
// room, becomes a globe that cannot be clicked.
class KeywordHeading final : public QWidget {
public:
    KeywordHeading(KeywordColumn column, const QString& title, const QString& help,
                   const KeywordSort& sort, std::function<void()> choose,
                   QWidget* parent = nullptr);

    KeywordColumn column() const { return m_column; }
    // Which form shows: 0 the title with its help mark, 1 the title alone, 2 the globe.
    int shownForm() const;
    QWidget* form(int index) const { return m_forms[static_cast<std::size_t>(index)]; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    KeywordColumn m_column;
    std::vector<QWidget*> m_forms;
};

} // namespace tallisk
