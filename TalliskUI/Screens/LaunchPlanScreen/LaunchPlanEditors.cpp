/*
 * Runs two small popovers that hand typed text to an asynchronous callback and show what came
 * back. Both follow one cycle: the entry method checks the text and the busy flag, sets the flag,
 * redraws and starts a coroutine; after the answer the coroutine clears the flag, stores the
 * outcome, redraws and closes on success. The redraw derives the button's label, its enabled state
 * and the outcome line from the current text and fields, so state must be changed before refresh()
 * is called.
 */
#include "LaunchPlanScreen/LaunchPlanEditors.h"

#include "AppsViews/AppsViews.h"
#include "Controls/CharterField.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "PaperBox/PaperBox.h"
#include "FirstRun/AppPlanner.h"
#include "Instruments/InstrumentText.h"
#include "Strings/Devices.h"
#include "Strings/Plan.h"
#include "Strings/Work.h"
#include "Text/UnicodeText.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/SlimScrollBar.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/OutcomeLine.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>

namespace tallisk {

namespace {

using AppsViews::text;

// Replaces the outcome line in its slot. The pointer is taken by reference so that the caller's
// field ends up null or on the new line, never on the discarded one. With failuresOnly a success
// leaves the slot empty.
void showOutcome(QWidget*& line, QVBoxLayout& slot, const std::optional<ActionOutcome>& outcome,
                 bool failuresOnly)
{
    if (line) slot.removeWidget(line);
    AppsViews::discard(line);
    line = nullptr;
    if (!outcome || (failuresOnly && outcome->succeeded)) return;
    line = new OutcomeLine(toQString(outcome->message), outcome->succeeded, slot.parentWidget());
    slot.addWidget(line);
}

} // namespace

namespace BriefRule {

// Outer white space is left out but inner spaces count: " a b " gives 3.
std::int64_t count(const std::string& text)
{
    return static_cast<std::int64_t>(characterCount(trimmedWhitespace(text)));
}

// A brief of nothing but white space counts 0 and is refused; one exactly at the limit is
// accepted.
bool savable(std::int64_t count)
{
    return count >= 1 && count <= AppPlanner::kBriefLimit;
}

} // namespace BriefRule

BriefEditor::BriefEditor(const std::string& text, Save saveAction, std::function<void()> close,
                         QWidget* parent)
    : QFrame(parent), m_saveAction(std::move(saveAction)), m_close(std::move(close))
{
    setAutoFillBackground(true);
    auto* column = AppsViews::column(this, 8);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(eyebrowLabel(toQString(Strings::Plan::whatItDoes()), this));
    // The editor sits on paper in a rounded frame, 8 points inside its edge.
    auto* box = new PaperBox(
        QMargins(kEditorPadding, kEditorPadding, kEditorPadding, kEditorPadding), this);
    box->setFixedSize(kEditorWidth, kEditorHeight);
    auto* inside = AppsViews::column(box->content(), 0);
    m_editor = new QPlainTextEdit(box->content());
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    m_editor->document()->setDocumentMargin(0);
    useSlimScrollBar(*m_editor);
    m_editor->setPlainText(toQString(text));
    m_editor->setFont(Typeface::system(13));
    // Connected after the initial text is set, because refresh() uses the counter and the save
    // button, which are created further down. The call at the end of the constructor does the
    // first refresh.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { refresh(); });
    inside->addWidget(m_editor);
    column->addWidget(box);

    auto* footer = new QWidget(this);
    auto* row = AppsViews::row(footer, 8);
    m_counter = AppsViews::text(QString(), Palette::graphite, Typeface::numeral(13), footer);
    row->addWidget(m_counter);
    auto* outcome = new QWidget(footer);
    m_outcomeSlot = static_cast<QVBoxLayout*>(AppsViews::column(outcome, 0));
    row->addWidget(outcome, 1);
    m_cancel = new OutlineButton(toQString(Strings::Plan::cancel()), false, footer);
    // refresh() never disables this button, so the editor can be closed while a save is still
    // running; run() allows for that.
    connect(m_cancel, &QAbstractButton::clicked, this, [this] {
        if (m_close) m_close();
    });
    row->addWidget(m_cancel);
    m_save = new InkButton(QString(), false, footer);
    connect(m_save, &QAbstractButton::clicked, this, [this] { save(); });
    row->addWidget(m_save);
    column->addWidget(footer);
    // The shortcut does not pass through the button and so ignores its enabled state, which is why
    // save() checks the busy flag and the length itself.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(shortcut, &QShortcut::activated, this, [this] { save(); });
    refresh();
}

// Runs on each text change as well as when a save starts and ends. The outcome is not cleared by
// typing or by a new save, so an earlier failure stays visible until the next answer replaces it.
void BriefEditor::refresh()
{
    const auto count = BriefRule::count(m_editor->toPlainText().toStdString());
    m_counter->setText(QString::number(count) + "/" + QString::number(AppPlanner::kBriefLimit));
    // The tone changes above the limit, not at it. An empty brief keeps the normal tone although
    // the button is disabled.
    m_counter->setTone(count > AppPlanner::kBriefLimit ? Palette::loss : Palette::graphite);
    m_save->setLabel(new WorkLabel(toQString(Strings::Plan::save()), std::nullopt, m_saving,
                                   toQString(Strings::Work::adding())));
    setWorking(*m_save, m_saving);
    m_save->setEnabled(!m_saving && BriefRule::savable(count));
    // Successes are left out, since a success closes the editor.
    showOutcome(m_outcomeLine, *m_outcomeSlot, m_outcome, true);
}

void BriefEditor::save()
{
    if (m_saving || !BriefRule::savable(BriefRule::count(m_editor->toPlainText().toStdString())))
        return;
    // The flag must be set before run() starts: a QCoro task begins at once, and if the callback
    // finishes without suspending, run() has already cleared the flag on return. Setting it
    // afterwards would leave the editor busy for good.
    m_saving = true;
    refresh();
    // The task is dropped on purpose; the coroutine carries on without it. The text goes out
    // untrimmed, although the check counted it trimmed.
    static_cast<void>(run(m_editor->toPlainText().toStdString()));
}

QCoro::Task<> BriefEditor::run(std::string typed)
{
    // The editor may be destroyed during the wait. The guard then turns null and has to be checked
    // before any member is touched.
    const QPointer<BriefEditor> guard(this);
    auto outcome = co_await m_saveAction(std::move(typed));
    // A dismissed editor drops the answer: the save itself has stood.
    if (!guard) co_return;
    m_saving = false;
    m_outcome = outcome;
    refresh();
    // Closing comes last because the callback may destroy the editor, and no member is used after
    // it.
    if (outcome.succeeded && m_close) m_close();
}

LinkField::LinkField(Link link, std::function<void()> close, QWidget* parent)
    : QFrame(parent), m_link(std::move(link)), m_close(std::move(close))
{
    setAutoFillBackground(true);
    setFixedWidth(380);
    auto* column = AppsViews::column(this, 8);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(text(toQString(Strings::Plan::launchToDo()), Palette::graphite,
                           Typeface::system(12.5), this, true));
    auto* line = new QWidget(this);
    auto* row = AppsViews::row(line, 8);
    auto* field = new CharterField(line);
    m_field = field;
    m_field->setPlaceholderText(toQString(Strings::Devices::linkPlaceholder()));
    m_field->setFixedWidth(260);
    // Connected before m_button is created, which works because the constructor puts no text into
    // the field. Initial text would have to be set after the button and the outcome slot exist.
    connect(m_field, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { run(); });
    row->addWidget(m_field);
    m_button = new InkButton(QString(), false, line);
    connect(m_button, &QAbstractButton::clicked, this, [this] { run(); });
    row->addWidget(m_button);
    row->addStretch(1);
    column->addWidget(line);
    auto* outcome = new QWidget(this);
    m_outcomeSlot = static_cast<QVBoxLayout*>(AppsViews::column(outcome, 0));
    column->addWidget(outcome);
    refresh();
}

// The text is tested for being empty once blanks and tabs are trimmed, and its form is not checked
// here; judging the link is left to the callback.
void LinkField::refresh()
{
    const bool empty = trimmedBlanksAndTabs(m_field->text().toStdString()).empty();
    m_button->setLabel(new WorkLabel(toQString(Strings::Devices::link()), std::nullopt, m_linking,
                                     toQString(Strings::Work::adding())));
    setWorking(*m_button, m_linking);
    m_button->setEnabled(!m_linking && !empty);
    // Unlike the brief editor, this shows successes too, so one stays readable if no close
    // callback was given.
    showOutcome(m_outcomeLine, *m_outcomeSlot, m_outcome, false);
}

void LinkField::run()
{
    // The text is read once, so what was checked is what is sent, even if the field is edited
    // during the wait. Return can arrive while the button is disabled, hence the checks below.
    const auto typed = m_field->text().toStdString();
    if (trimmedBlanksAndTabs(typed).empty() || m_linking) return;
    m_linking = true;
    refresh();
    static_cast<void>(start(typed));
}

// Takes the text by value so that the coroutine keeps its own copy across the wait.
QCoro::Task<> LinkField::start(std::string typed)
{
    const QPointer<LinkField> guard(this);
    auto outcome = co_await m_link(std::move(typed));
    if (!guard) co_return;
    m_linking = false;
    m_outcome = outcome;
    refresh();
    if (outcome.succeeded && m_close) m_close();
}

} // namespace tallisk
