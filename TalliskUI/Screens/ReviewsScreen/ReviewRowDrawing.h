#pragma once

#include "Records/Calendar.h"
#include "Records/Store.h"
#include "Records/StoreReview.h"

#include <QRect>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class QPainter;
class QTextLayout;
class QWidget;

namespace tallisk {

// When the page is drawn, for the dates it writes ("today", "5 Mar").
struct ReviewsClock {
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
    Calendar calendar = Calendar::current();
};

// What a row shows beside the review, from what the page model keeps under the review's id.
struct ReviewRowState {
    bool composing = false; // the composer stands in the row's tail
    bool deleting = false;  // its reply is being deleted
    std::optional<std::string> error;
    bool operator==(const ReviewRowState&) const = default;
};

// The texts of a row that take the calendar to write: kept by the list, as a row is drawn
// over and over while it is in sight.
struct ReviewRowWords {
    QString meta;
    QString replyDate; // empty without a reply date
};

// The clickable parts of a drawn row.
enum class ReviewPart { reply, edit, remove };

// One review of the reviews list laid out at a width, and drawn: stars, title and where and when
// it was written, its text and author, then the reply button or the box of the developer's reply
// with its edit and delete links, and the last failure of a reply action. While the row composes,
// its tail is the room that the composer widget takes (`composerHeight` high), left undrawn.
class ReviewRowDrawing {
public:
    static constexpr int kPadding = 12;
    static constexpr int kSpacing = 8;
    static constexpr int kTailLift = 4;

    ReviewRowDrawing(const StoreReview& review, Store store, const ReviewRowWords& words,
                     ReviewRowState state, int width, int composerHeight = 0);
    ReviewRowDrawing(const StoreReview& review, Store store, const ReviewsClock& clock,
                     ReviewRowState state, int width, int composerHeight = 0);

    static ReviewRowWords words(const StoreReview& review, Store store, const ReviewsClock& clock);
    ~ReviewRowDrawing();
    ReviewRowDrawing(const ReviewRowDrawing&) = delete;
    ReviewRowDrawing& operator=(const ReviewRowDrawing&) = delete;

    // Where and when: the country (flag and name) on the Apple stores or the language on Google
    // Play, then the date, joined by " · ".
    static std::string meta(const StoreReview& review, Store store, const ReviewsClock& clock);
    // A quick height for a row not drawn yet, from the length of its texts; the drawing gives the
    // true one.
    static int estimate(const StoreReview& review, int width);

    int height() const { return m_height; }
    // Where the composer goes, in the row's coordinates; empty unless composing.
    QRect composerRect() const { return m_composer; }
    // Where a part is drawn; empty when the row has none.
    QRect partRect(ReviewPart part) const;
    std::optional<ReviewPart> partAt(QPoint point) const;
    // Whether the part can be clicked now (links are off while the reply is being deleted).
    bool enabled(ReviewPart part) const;
    // The texts drawn, in order, for the ones that look at them.
    QStringList texts() const;

    // Draws the row with its top-left corner at `origin`, in the colours of `view`'s appearance;
    // `hairline`: a rule along its top edge (every row but the first).
    void paint(QPainter& painter, QPoint origin, const QWidget& view,
               std::optional<ReviewPart> hovered, bool hairline) const;

private:
    struct Text;
    void layHeader(int width, int& y);
    void layTail(int width, int composerHeight, int& y);

    const StoreReview& m_review;
    Store m_store;
    ReviewRowState m_state;
    int m_width;
    int m_height = 0;
    std::unique_ptr<Text> m_title;
    std::unique_ptr<Text> m_meta;
    std::unique_ptr<Text> m_body;
    std::unique_ptr<Text> m_author;
    std::unique_ptr<Text> m_replyBody;
    std::unique_ptr<Text> m_error;
    QRect m_stars;
    QRect m_replyButton;
    QRect m_replyBox;
    QRect m_replyLine;
    QRect m_edit;
    QRect m_remove;
    QRect m_composer;
    QRect m_errorIcon;
    QString m_replyDate;
};

} // namespace tallisk
