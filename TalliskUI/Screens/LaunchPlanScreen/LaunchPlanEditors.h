#pragma once

#include "AppModel/AppModelState.h"

#include <QFrame>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

class QPlainTextEdit;
class QLineEdit;
class QVBoxLayout;

namespace tallisk {

class InkButton;
class OutlineButton;
class ToneLabel;

// Counts and checks a brief as the plan does: characters once trimmed of white space and line
// breaks, at most the plan's limit.
namespace BriefRule {
std::int64_t count(const std::string& text);
bool savable(std::int64_t count);
} // namespace BriefRule

// The popover that edits what a planned app does. Save hands the text as typed to `save`; a
// success closes it, a failure stays shown beside the counter.
class BriefEditor final : public QFrame {
public:
    using Save = std::function<QCoro::Task<ActionOutcome>(std::string text)>;
    static constexpr int kEditorWidth = 360;
    static constexpr int kEditorHeight = 120;
    static constexpr int kEditorPadding = 8;

    BriefEditor(const std::string& text, Save save, std::function<void()> close,
                QWidget* parent = nullptr);

    QPlainTextEdit& editor() const { return *m_editor; }
    InkButton& saveButton() const { return *m_save; }
    OutlineButton& cancelButton() const { return *m_cancel; }
    ToneLabel& counter() const { return *m_counter; }
    bool saving() const { return m_saving; }
    const std::optional<ActionOutcome>& outcome() const { return m_outcome; }
    void save();

private:
    void refresh();
    QCoro::Task<> run(std::string text);

    Save m_saveAction;
    std::function<void()> m_close;
    QPlainTextEdit* m_editor;
    ToneLabel* m_counter;
    InkButton* m_save;
    OutlineButton* m_cancel;
    QWidget* m_outcomeLine = nullptr;
    QVBoxLayout* m_outcomeSlot = nullptr;
    bool m_saving = false;
    std::optional<ActionOutcome> m_outcome;
};

// The popover where the store link of a planned app that is out is pasted. Link hands the text
// as typed to `link`; a success closes it, and whichever outcome came last stays shown.
class LinkField final : public QFrame {
public:
    using Link = std::function<QCoro::Task<ActionOutcome>(std::string text)>;

    LinkField(Link link, std::function<void()> close, QWidget* parent = nullptr);

    QLineEdit& field() const { return *m_field; }
    InkButton& linkButton() const { return *m_button; }
    bool linking() const { return m_linking; }
    const std::optional<ActionOutcome>& outcome() const { return m_outcome; }
    void run();

private:
    void refresh();
    QCoro::Task<> start(std::string text);

    Link m_link;
    std::function<void()> m_close;
    QLineEdit* m_field;
    InkButton* m_button;
    QWidget* m_outcomeLine = nullptr;
    QVBoxLayout* m_outcomeSlot = nullptr;
    bool m_linking = false;
    std::optional<ActionOutcome> m_outcome;
};

} // namespace tallisk
