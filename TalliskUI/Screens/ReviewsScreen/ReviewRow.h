#pragma once

#include "Records/Calendar.h"
#include "Records/Store.h"
#include "Records/StoreReview.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>
#include <string>

class QAbstractButton;
class QPlainTextEdit;

namespace tallisk {

class InkButton;
class OutcomeLine;
class ReviewsModel;
class ToneLabel;
class WorkLabel;

// When the page is drawn, for the dates it writes ("today", "5 Mar").
struct ReviewsClock {
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
    Calendar calendar = Calendar::current();
};

// The reply editor: a multi-line plain-text field in a rounded box between 96 and 220 points
// high, longer texts scrolling inside it, its border darker while it has the focus. The
// placeholder shows only while the text is exactly empty (a space is text). It takes the keyboard
// focus when first shown.
class ReplyEditor final : public QWidget {
public:
    static constexpr int kMinHeight = 96;
    static constexpr int kMaxHeight = 220;

    ReplyEditor(const QString& text, const QString& placeholder, QWidget* parent = nullptr);

    QPlainTextEdit& field() const { return *m_field; }
    QString text() const;
    // Replaces the text when it differs, keeping the cursor at its end.
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text and placeholder in the appearance's ink and graphite: resolved again when the
    // editor meets its window and when the appearance changes.
    void recolour();

    QPlainTextEdit* m_field;
    bool m_focusTaken = false;
};

// One review of the reviews page: stars, title and where and when it was written, its text and
// author, then the reply button, the box of the developer's published reply, or the reply
// composer. Everything it keeps between redraws lives in the page's model under the review's id,
// so a row can be rebuilt at any time without losing a draft. Sending and deleting are confirmed
// first; the model does the work and the row shows its busy state and last error.
class ReviewRow final : public QWidget {
public:
    ReviewRow(ReviewsModel& model, StoreReview review, Store store, ReviewsClock clock,
              QWidget* parent = nullptr);

    const StoreReview& review() const { return m_review; }
    // Where and when: the country (flag and name) on the Apple stores or the language on Google
    // Play, then the date, joined by " · ".
    static std::string meta(const StoreReview& review, Store store, const ReviewsClock& clock);

    // The parts that show now; null when absent.
    QAbstractButton* replyButton() const { return m_replyButton; }
    QAbstractButton* editLink() const { return m_editLink; }
    QAbstractButton* deleteLink() const { return m_deleteLink; }
    ReplyEditor* editor() const { return m_editor; }
    QAbstractButton* cancelButton() const { return m_cancel; }
    InkButton* sendButton() const { return m_send; }
    ToneLabel* counter() const { return m_counter; }
    OutcomeLine* error() const { return m_error; }
    // The confirmation on screen, if any.
    QMessageBox* confirmation() const { return m_confirmation; }

private:
    struct Tail {
        bool composing = false;
        bool deleting = false;
        std::optional<std::string> error;
        bool operator==(const Tail&) const = default;
    };
    Tail tailNow() const;
    void refresh();
    void buildTail();
    QWidget* replyBox(const ReviewReply& reply);
    QWidget* composer();
    void showBusy();
    void showDraft();
    void confirm(const QString& title, const QString& message, const QString& action,
                 bool destructive, void (ReviewRow::*start)());
    void startSend();
    void startDelete();

    ReviewsModel& m_model;
    StoreReview m_review;
    Store m_store;
    ReviewsClock m_clock;
    QWidget* m_tail = nullptr;
    std::optional<Tail> m_shownTail;
    QAbstractButton* m_replyButton = nullptr;
    QAbstractButton* m_editLink = nullptr;
    QAbstractButton* m_deleteLink = nullptr;
    ReplyEditor* m_editor = nullptr;
    QAbstractButton* m_cancel = nullptr;
    InkButton* m_send = nullptr;
    WorkLabel* m_sendLabel = nullptr;
    ToneLabel* m_counter = nullptr;
    OutcomeLine* m_error = nullptr;
    QPointer<QMessageBox> m_confirmation;
};

} // namespace tallisk
