#pragma once

#include "Records/Store.h"
#include "ReviewsScreen/ReviewRowDrawing.h"

#include <QAbstractItemDelegate>
#include <QListView>
#include <QMessageBox>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tallisk {

class ReviewComposer;
class ReviewListModel;
class ReviewsModel;

// The reviews of the list under a view that lays out and draws only what is on screen: every row
// is drawn by `ReviewRowDrawing` (nothing is a widget but the one open composer), and a row's
// height is estimated from its texts until the row first comes into sight, so a list of
// thousands of reviews is shown at once. The view has no scrolling of its own: it is as tall as
// its rows and lies in the page's scroll view, which only asks it to draw what shows. It follows
// what the page model keeps per review (the composer, deletions, errors) row by row.
//
// The keyboard reaches the rows' buttons too: Tab and Backtab walk the parts of each row in turn
// (the reply button, the edit and delete links), the open composer's controls where it stands,
// then go on past the list; Space or Return presses the part that holds the focus, which is ringed
// and brought into view. A composer that goes with the focus in it hands it to its row's reply
// button.
class ReviewListView final : public QListView {
public:
    ReviewListView(ReviewsModel& model, ReviewListModel& list, Store store, ReviewsClock clock,
                   QWidget* parent = nullptr);
    ~ReviewListView() override;

    ReviewListModel& list() const { return m_list; }
    // The open composer, when its review is listed.
    ReviewComposer* composer() const { return m_composer; }
    // The delete confirmation on screen, if any.
    QMessageBox* confirmation() const { return m_confirmation; }
    // The row as it draws now, at the view's width.
    std::shared_ptr<const ReviewRowDrawing> drawing(int row) const;
    // Where the row lies in the view.
    QRect rowRect(int row) const;
    // How many rows have had their true height measured, for the ones that look.
    int measuredRows() const;

    // A part of a row the keyboard can stand on.
    struct Stop {
        int row = 0;
        ReviewPart part = ReviewPart::reply;
        bool operator==(const Stop&) const = default;
    };
    // The part that holds the keyboard while the list has the focus.
    std::optional<Stop> keyed() const { return m_keyed; }
    // Where the ring around the keyed part stands in the list; empty when none shows.
    QRect keyedRing() const;

    // The height that the layout gives a row: measured when known, else estimated.
    int rowHeight(int row) const;
    // Draws a row and keeps its true height; asks for a new layout when the guess was off.
    void paintRow(QPainter& painter, const QRect& rect, int row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Height {
        int width = 0;
        int height = 0;
        bool exact = false; // measured by drawing the row, not estimated
    };
    struct Drawn {
        int width = 0;
        ReviewRowState state;
        int composer = 0;
        std::shared_ptr<const ReviewRowDrawing> drawing;
    };
    struct Hit {
        int row = 0;
        ReviewPart part = ReviewPart::reply;
        bool operator==(const Hit&) const = default;
    };

    int contentHeight() const;
    ReviewRowState stateOf(const StoreReview& review) const;
    int composerHeight(const StoreReview& review) const;
    std::optional<Hit> hitAt(QPoint point) const;
    void hover(std::optional<Hit> hit);
    void activate(const Hit& hit);
    // The page model's marks changed: the rows whose look changed are drawn and laid out again.
    void followMarks();
    void syncComposer();
    // Hands the keyboard on past the composer: to the next part of the list that way, else past
    // the list, as Tab (or Backtab) past it would.
    void leaveComposer(bool forward);
    // Hands the keyboard on past the list itself, to what comes after it or before it.
    void leaveList(bool forward);
    // Where the keyboard can stand: a part of a row, or the open composer (no part).
    struct Place {
        int row = 0;
        std::optional<ReviewPart> part;
        bool operator==(const Place&) const = default;
    };
    // The places of a row in the keyboard's order: its parts, then its composer when open.
    std::vector<Place> placesOf(int row) const;
    // The place after (or before) `from`; from none, the list's first (or last). None past its end.
    std::optional<Place> placeNext(std::optional<Place> from, bool forward) const;
    // Gives the keyboard to a place, as Tab (forward) or Backtab would.
    void take(const Place& place, bool forward);
    // Rings a part of a row, or none, and brings it into view.
    void keyTo(std::optional<Stop> stop);
    // Shows the ring around the keyed part while the list has the focus, hides it otherwise.
    void placeRing();
    void placeComposer();
    void forget(const std::string& id);
    void relayout();

    ReviewsModel& m_model;
    ReviewListModel& m_list;
    Store m_store;
    ReviewsClock m_clock;
    QAbstractItemDelegate* m_delegate;
    // Heights by review id, at the width they were measured or estimated for.
    mutable std::unordered_map<std::string, Height> m_heights;
    // The calendar's words of each row drawn, by review id.
    mutable std::unordered_map<std::string, ReviewRowWords> m_words;
    mutable std::unordered_map<std::string, Drawn> m_drawn;
    std::map<std::string, ReviewRowState> m_marks;
    std::optional<Hit> m_hovered;
    std::optional<Hit> m_pressed;
    std::optional<Stop> m_keyed;
    QPointer<QWidget> m_ring;
    ReviewComposer* m_composer = nullptr;
    QPointer<QMessageBox> m_confirmation;
    mutable bool m_relayoutAsked = false;
};

} // namespace tallisk
