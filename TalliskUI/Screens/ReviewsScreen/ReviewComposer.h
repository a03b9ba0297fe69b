#pragma once

#include "Records/Store.h"
#include "Records/StoreReview.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QPlainTextEdit;

namespace tallisk {

class InkButton;
class OutcomeLine;
class ReviewsModel;
class ToneLabel;
class WorkLabel;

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

    QSize sizeHint() const override;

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

// The reply composer under one review: the editor seeded from the review's draft, the notice that
// the reply is public, the length against the store's limit, Cancel and Send (confirmed first),
// and the last failure of a send. Its text lives in the page model as the review's draft, so a
// composer made again finds it; it follows the model's sending state and errors itself.
class ReviewComposer final : public QWidget {
public:
    ReviewComposer(ReviewsModel& model, StoreReview review, Store store, QWidget* parent = nullptr);

    const StoreReview& review() const { return m_review; }
    ReplyEditor* editor() const { return m_editor; }
    QAbstractButton* cancelButton() const { return m_cancel; }
    InkButton* sendButton() const { return m_send; }
    ToneLabel* counter() const { return m_counter; }
    // The last failure of a send; null when none.
    OutcomeLine* error() const { return m_error; }
    QMessageBox* confirmation() const { return m_confirmation; }

    // Where the keyboard goes past the composer's first or last control: called with true for
    // Tab, false for Backtab.
    void setLeaving(std::function<void(bool forward)> leave) { m_leave = std::move(leave); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    // Tab and Backtab walk the editor, Cancel and Send in that order, whatever order the
    // window's chain holds them in, then leave through `setLeaving`.
    bool focusNextPrevChild(bool next) override;

private:
    void showDraft();
    void showBusy();
    void showError();

    ReviewsModel& m_model;
    StoreReview m_review;
    Store m_store;
    ReplyEditor* m_editor;
    ToneLabel* m_counter = nullptr;
    QAbstractButton* m_cancel = nullptr;
    InkButton* m_send = nullptr;
    WorkLabel* m_sendLabel = nullptr;
    OutcomeLine* m_error = nullptr;
    QPointer<QMessageBox> m_confirmation;
    std::function<void(bool forward)> m_leave;
    bool m_showing = false;
};

// Asks a question before a reply is sent or deleted; `go` runs when the action is chosen. The
// box closes and deletes itself.
QMessageBox* confirmReviewAction(QWidget& owner, const QString& title, const QString& message,
                                 const QString& action, bool destructive, std::function<void()> go);

} // namespace tallisk
