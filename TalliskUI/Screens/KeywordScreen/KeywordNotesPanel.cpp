/*
 * Edits the note and tags of one keyword concept, with the notes model holding the stored state.
 * User actions reach save, add or remove, which start coroutines that write through the model. The
 * model's changed signal leads back into notesChanged, rebuildTags and refresh, which work out the
 * widgets again from the model, the draft and a few flags. refresh decides what is shown, enabled
 * or working, rebuildTags replaces chips and suggestions, and easeHeight smooths the change in
 * height. A write holds model and panel by guarded pointers, since either may go before it ends.
 */
#include "KeywordScreen/KeywordNotesPanel.h"

#include "Controls/CharterField.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Layouts/BareLayout.h"
#include "Layouts/FlowLayout.h"
#include "Motion/EasedSwitch.h"
#include "Motion/Motion.h"
#include "Pages/Keyword/KeywordNotesModel.h"
#include "Records/KeywordNotes.h"
#include "Rows/HelpMark.h"
#include "Strings/Notes.h"
#include "Strings/Work.h"
#include "Tags/TagViews.h"
#include "Text/UnicodeText.h"
#include "Strings/TextHelpers.h"
#include "Theme/Hairline.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QTimer>
#include <QVariantAnimation>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tallisk {

namespace {

constexpr int kEditorHeight = 92;
constexpr double kEditorRadius = 7;
constexpr int kLookMilliseconds = 200;

// The editor's box: paper with a rule border, ink at 75 % and a point and a half while the
// editor has the keyboard focus; the border eases between the two when the focus moves.
class EditorBox final : public QWidget {
public:
    // Each step of the focus easing asks for a repaint, so paintEvent needs only the current
    // level.
    explicit EditorBox(QWidget* parent)
        : QWidget(parent),
          m_focus(*this, Motion::kFeedbackMilliseconds, Motion::easeOut(), [this] { update(); })
    {
        setFixedHeight(kEditorHeight);
    }
    void setFocused(bool focused) { m_focus.set(focused); }
    double focusLevel() const { return m_focus.level(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double level = m_focus.level();
        // A pen is centred on its path, so the path is inset by half the pen's width to keep the
        // whole stroke inside the widget. At level 0 the width is 1 and the inset 0.5; at level 1
        // they are 1.5 and 0.75.
        const double width = 1 + 0.5 * level;
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2),
                            kEditorRadius, kEditorRadius);
        painter.fillPath(path, resolve(Palette::paper, *this));
        const QColor rest = resolve(Palette::rule, *this);
        QColor focused = resolve(Palette::ink, *this);
        focused.setAlphaF(0.75F);
        // Plain linear blend for each channel, alpha included: level 0 gives the rule colour,
        // level 1 the ink at 75 %.
        const auto mix = [level](float from, float to) {
            return from + static_cast<float>(level) * (to - from);
        };
        const QColor border = QColor::fromRgbF(
            mix(rest.redF(), focused.redF()), mix(rest.greenF(), focused.greenF()),
            mix(rest.blueF(), focused.blueF()), mix(rest.alphaF(), focused.alphaF()));
        painter.setPen(QPen(border, width));
        painter.drawPath(path);
    }

private:
    EasedSwitch m_focus;
};

// Watches the editor: its focus for its box, and Ctrl+Return, which saves instead of breaking
// the line.
class EditorWatch final : public QObject {
public:
    EditorWatch(EditorBox& box, std::function<void()> save, QObject* parent)
        : QObject(parent), m_box(box), m_save(std::move(save))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) m_box.setFocused(true);
        if (event->type() == QEvent::FocusOut) m_box.setFocused(false);
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Return and the keypad's Enter are different keys in Qt, so both are tested. testFlag
            // lets other modifiers be held along with Ctrl.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                key->modifiers().testFlag(Qt::ControlModifier)) {
                // The key is swallowed even when save() finds nothing to do, so Ctrl+Return never
                // reaches the editor as a line break.
                m_save();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    EditorBox& m_box;
    std::function<void()> m_save;
};

ToneLabel* textLabel(const QString& text, Tone tone, const QFont& font, QWidget* parent)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// The panel's writes: free functions over guarded pointers, so a write that ends after the panel
// (or the model) is gone touches neither.
QCoro::Task<> saving(QPointer<KeywordNotesModel> model, QPointer<KeywordNotesPanel> panel,
                     std::string draft, std::int64_t conceptID, std::function<void(bool)> flash)
{
    if (!model) co_return;
    // The draft and the concept are the coroutine's own copies, so a later change in the panel
    // cannot alter what is being written. After the await only the panel is used, and only once
    // its pointer has been checked again.
    const bool saved = co_await model->save(std::move(draft), conceptID);
    if (!saved || !panel) co_return;
    flash(true);
    // Each save clears its own mark at its own time: a second save does not extend the first.
    QTimer::singleShot(KeywordNotesPanel::kSavedMilliseconds, panel.data(),
                       [flash] { flash(false); });
}

// Reports a failed add as well as a good one, unlike saving: the panel has to drop its adding
// state either way.
QCoro::Task<> adding(QPointer<KeywordNotesModel> model, QPointer<KeywordNotesPanel> panel,
                     std::string text, std::int64_t conceptID, std::function<void(bool)> done)
{
    if (!model) co_return;
    const bool added = co_await model->add(std::move(text), conceptID);
    if (panel) done(added);
}

// The outcome is not passed on. The panel only needs to know that the write ended; refresh reads
// the failure sentence from the model.
QCoro::Task<> removing(QPointer<KeywordNotesModel> model, QPointer<KeywordNotesPanel> panel,
                       std::string tag, std::int64_t conceptID, std::function<void()> done)
{
    if (!model) co_return;
    co_await model->remove(std::move(tag), conceptID);
    if (panel) done();
}

} // namespace

KeywordNotesPanel::KeywordNotesPanel(KeywordNotesModel& model, std::int64_t conceptID,
                                     std::string keyword, std::string phrase, QWidget* parent)
    : QWidget(parent), m_model(&model), m_concept(conceptID), m_keyword(std::move(keyword)),
      m_phrase(std::move(phrase))
{
    namespace Texts = Strings::Notes;
    auto* column = BareLayout::column(this, 12);

    auto* heading = new QWidget(this);
    auto* headingColumn = BareLayout::column(heading, 3);
    auto* titleRow = new QWidget(heading);
    auto* titleLine = BareLayout::row(titleRow, 4);
    titleLine->addWidget(makeEyebrow(Texts::title(), titleRow), 0, Qt::AlignVCenter);
    titleLine->addWidget(new HelpMark(toQString(Texts::help()), titleRow), 0, Qt::AlignVCenter);
    titleLine->addStretch(1);
    headingColumn->addWidget(titleRow);
    // The comparison ignores case, so "Habit Tracker" and "habit tracker" count as the same and
    // get the general sentence. Otherwise the sentence names the concept's keyword, because the
    // page's phrase is a different text.
    const bool same = lowercased(m_keyword) == lowercased(m_phrase);
    m_sharing = textLabel(
        toQString(same ? std::string(Texts::sharedEverywhere()) : Texts::everyCountry(m_keyword)),
        Palette::graphite, Typeface::system(11.5), heading);
    headingColumn->addWidget(m_sharing);
    column->addWidget(heading);

    auto* box = new EditorBox(this);
    auto* boxColumn = BareLayout::column(box, 0);
    m_editor = new QPlainTextEdit(box);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(Typeface::system(13));
    m_editor->setPlaceholderText(toQString(Texts::placeholder()));
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    m_editor->document()->setDocumentMargin(0);
    m_editor->setContentsMargins(4, 7, 4, 7);
    boxColumn->setContentsMargins(4, 7, 4, 7);
    boxColumn->addWidget(m_editor);
    m_editor->installEventFilter(new EditorWatch(
        *box, [this] { save(); }, m_editor));
    column->addWidget(box);

    m_actions = new QWidget(this);
    m_actions->setMinimumHeight(26);
    auto* actionRow = BareLayout::row(m_actions, 8);
    m_saved = new QWidget(m_actions);
    auto* savedRow = BareLayout::row(m_saved, 5);
    auto* check = new PhIcon(Ph::checkCircle, 14, PhWeight::fill, m_saved);
    check->setTone(Palette::gain);
    savedRow->addWidget(check, 0, Qt::AlignVCenter);
    auto* savedText = new ToneLabel(toQString(Texts::saved()), Palette::graphite, m_saved);
    savedText->setFont(Typeface::system(12, QFont::Medium));
    savedRow->addWidget(savedText, 0, Qt::AlignVCenter);
    actionRow->addWidget(m_saved, 0, Qt::AlignVCenter);
    actionRow->addStretch(1);
    m_cancel = new OutlineButton(toQString(Texts::cancel()), true, m_actions);
    actionRow->addWidget(m_cancel, 0, Qt::AlignVCenter);
    m_save = new InkButton(QString(), true, m_actions);
    m_saveLabel =
        new WorkLabel(toQString(Texts::save()), std::nullopt, false, toQString(Texts::saving()));
    m_save->setLabel(m_saveLabel);
    actionRow->addWidget(m_save, 0, Qt::AlignVCenter);
    column->addWidget(m_actions);

    column->addWidget(new Hairline(this));

    auto* tags = new QWidget(this);
    auto* tagsColumn = BareLayout::column(tags, 8);
    auto* tagsLabel = new ToneLabel(toQString(Texts::tags()), Palette::graphite, tags);
    tagsLabel->setFont(Typeface::system(11.5, QFont::DemiBold));
    tagsColumn->addWidget(tagsLabel);
    m_tagsBox = new QWidget(tags);
    m_tagFlow = new FlowLayout(8, std::nullopt, m_tagsBox);
    tagsColumn->addWidget(m_tagsBox);
    // The add row lives in the tags box beside the chips, so it wraps along with them. rebuildTags
    // must therefore spare it when it clears the box.
    m_addRow = new QWidget(m_tagsBox);
    auto* addLine = BareLayout::row(m_addRow, 6);
    m_tagField = new CharterField(m_addRow);
    m_tagField->setPlaceholderText(toQString(Texts::addTag()));
    m_tagField->setFont(Typeface::system(12.5));
    m_tagField->setFixedWidth(112);
    addLine->addWidget(m_tagField, 0, Qt::AlignVCenter);
    m_add = new OutlineButton(QString(), true, m_addRow);
    m_addLabel =
        new WorkLabel(toQString(Texts::add()), Ph::plus, false, toQString(Strings::Work::adding()));
    m_add->setLabel(m_addLabel);
    addLine->addWidget(m_add, 0, Qt::AlignVCenter);
    m_suggestBox = new QWidget(tags);
    m_suggestFlow = new FlowLayout(6, std::nullopt, m_suggestBox);
    tagsColumn->addWidget(m_suggestBox);
    column->addWidget(tags);

    m_failure = new QWidget(this);
    auto* failureRow = BareLayout::row(m_failure, 6);
    auto* warning = new PhIcon(Ph::warningCircle, 14, PhWeight::fill, m_failure);
    warning->setTone(Palette::loss);
    failureRow->addWidget(warning, 0, Qt::AlignTop);
    m_failureText = textLabel(QString(), Palette::loss, Typeface::system(12), m_failure);
    failureRow->addWidget(m_failureText, 1);
    column->addWidget(m_failure);

    // The connections wait until every widget exists, because refresh and rebuildTags use nearly
    // all of them and the member pointers hold nothing valid before that. The setPlainText call
    // below may already set these handlers off.
    QObject::connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { refresh(); });
    // Putting the stored note back makes the draft clean; the textChanged signal then runs
    // refresh, which hides Cancel and Save.
    QObject::connect(m_cancel, &QAbstractButton::clicked, this,
                     [this] { m_editor->setPlainText(toQString(storedNote())); });
    QObject::connect(m_save, &QAbstractButton::clicked, this, [this] { save(); });
    QObject::connect(m_tagField, &QLineEdit::returnPressed, this,
                     [this] { add(m_tagField->text().toStdString()); });
    // The typed text filters the suggestions and also decides whether Add is enabled, so both
    // updates are needed.
    QObject::connect(m_tagField, &QLineEdit::textChanged, this, [this] {
        rebuildTags();
        refresh();
    });
    QObject::connect(m_add, &QAbstractButton::clicked, this,
                     [this] { add(m_tagField->text().toStdString()); });
    QObject::connect(&model, &KeywordNotesModel::changed, this,
                     [this](KeywordNotesModel::Field field) {
                         if (field == KeywordNotesModel::Field::notes) {
                             notesChanged();
                         } else {
                             // Chips and suggestions receive the busy flag when they are built, so
                             // a change of busy means building them again. Other fields, such as
                             // the failures, need only refresh.
                             if (field == KeywordNotesModel::Field::busy) rebuildTags();
                             refresh();
                         }
                     });

    m_stored = storedNote();
    m_editor->setPlainText(toQString(m_stored));
    rebuildTags();
    refresh();
}

// Reads the model afresh on each call and gives an empty note once the model is gone.
std::string KeywordNotesPanel::storedNote() const
{
    return m_model ? m_model->notes().conceptNote(m_concept).note : std::string();
}

std::vector<std::string> KeywordNotesPanel::storedTags() const
{
    return m_model ? m_model->notes().conceptNote(m_concept).tags : std::vector<std::string>{};
}

std::string KeywordNotesPanel::draft() const
{
    return m_editor->toPlainText().toStdString();
}

// Compares with the model's note of this moment, not with m_stored, and does so exactly: a
// trailing space is enough to make the draft dirty.
bool KeywordNotesPanel::dirty() const
{
    return draft() != storedNote();
}

// Busy is kept per concept, so a write to another concept does not lock this panel.
bool KeywordNotesPanel::busy() const
{
    return m_model && m_model->busy().contains(m_concept);
}

QString KeywordNotesPanel::failure() const
{
    // isVisibleTo asks whether the row would show if the panel did, so the answer also holds while
    // the panel itself is hidden.
    return m_failure->isVisibleTo(this) ? m_failureText->text() : QString();
}

void KeywordNotesPanel::setConcept(std::int64_t conceptID)
{
    if (conceptID == m_concept) return;
    // The concept changes first because storedNote, and the refresh that setPlainText sets off,
    // look everything up by m_concept.
    m_concept = conceptID;
    m_stored = storedNote();
    m_editor->setPlainText(toQString(m_stored));
    m_tagField->clear();
    rebuildTags();
    refresh();
}

void KeywordNotesPanel::notesChanged()
{
    // An untouched draft follows the stored note; an edited one is the user's and stays.
    const std::string stored = storedNote();
    if (stored != m_stored) {
        // m_stored still holds the previous stored note here, which is how an untouched draft is
        // recognised. With "A" stored before and "B" now, a draft of "A" becomes "B" while a draft
        // of "A!" stays. After the panel's own save the draft already equals the new note but not
        // the old one, so the editor is not rewritten and the cursor keeps its place.
        if (draft() == m_stored) m_editor->setPlainText(toQString(stored));
        m_stored = stored;
    }
    rebuildTags();
    refresh();
}

void KeywordNotesPanel::setSavedFlash(bool on)
{
    m_savedFlash = on;
    refresh();
}

void KeywordNotesPanel::save()
{
    // Ctrl+Return gets here even while the Save button is hidden or disabled, so the conditions
    // are checked here and not left to the button.
    if (!m_model || !dirty() || busy()) return;
    // A QCoro task starts running at once and goes on after its Task object is dropped, so the
    // result can be discarded.
    static_cast<void>(saving(m_model, this, draft(), m_concept,
                             [panel = QPointer<KeywordNotesPanel>(this)](bool on) {
                                 if (panel) panel->setSavedFlash(on);
                             }));
    refresh();
}

void KeywordNotesPanel::add(const std::string& text)
{
    if (!m_model || !KeywordTags::clean(text) || busy()) return;
    // Set before the write starts, so that a busy signal arriving during the call is shown on Add
    // and not on Save.
    m_adding = true;
    static_cast<void>(adding(m_model, this, text, m_concept,
                             [panel = QPointer<KeywordNotesPanel>(this)](bool added) {
                                 if (!panel) return;
                                 // The field is emptied only on success, so a tag that failed
                                 // stays there to be tried again. Clearing it also rebuilds the
                                 // suggestions through textChanged. m_adding drops afterwards, and
                                 // the last refresh shows the final state.
                                 if (added) panel->m_tagField->clear();
                                 panel->m_adding = false;
                                 panel->refresh();
                             }));
    refresh();
}

void KeywordNotesPanel::remove(const std::string& tag)
{
    if (!m_model) return;
    // Marked before rebuilding, so that the new chip for this tag is made in its removing state.
    // The tag may refer to the copy in the clicked chip's callback; rebuildTags only schedules old
    // chips for deletion, which keeps it usable for the call below.
    m_removing = tag;
    rebuildTags();
    static_cast<void>(
        removing(m_model, this, tag, m_concept, [panel = QPointer<KeywordNotesPanel>(this)] {
            if (!panel) return;
            panel->m_removing.reset();
            panel->rebuildTags();
        }));
}

// Keeps the order of allTags, leaves out the concept's own tags and stops at kMostSuggestions.
// Typed text filters without regard to case or outer blanks. Given Brand, Quick Win and Seasonal
// with Brand as its own, an empty field offers Quick Win and Seasonal, while " win" offers only
// Quick Win.
std::vector<std::string> KeywordNotesPanel::suggestionsFor(const std::vector<std::string>& allTags,
                                                           const std::vector<std::string>& own,
                                                           const std::string& typed)
{
    const std::string needle = lowercased(trimmedBlanksAndTabs(typed));
    std::vector<std::string> kept;
    for (const std::string& tag : allTags) {
        if (std::any_of(own.begin(), own.end(),
                        [&](const std::string& mine) { return KeywordTags::same(mine, tag); }))
            continue;
        if (!needle.empty() && lowercased(tag).find(needle) == std::string::npos) continue;
        kept.push_back(tag);
        if (kept.size() == kMostSuggestions) break;
    }
    return kept;
}

// Replaces every chip and suggestion from the model's current state. It runs on each keystroke in
// the tag field, so that field and its row must survive the rebuild.
void KeywordNotesPanel::rebuildTags()
{
    const bool isBusy = busy();
    // The chips are few: building them again is simpler than reconciling them. Every chip made
    // before goes, whether the flow still holds it or not; one may be the sender of this call.
    while (m_tagFlow->count() > 0)
        delete m_tagFlow->takeAt(0);
    // The chips are no QObject classes of their own: picked by their type, not by Qt's cast,
    // which would take the add row with them.
    for (QWidget* child : m_tagsBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (dynamic_cast<TagChip*>(child) == nullptr) continue;
        // deleteLater leaves the old chip in place until the event loop runs again, so it is
        // hidden at once to keep it from showing beside its replacement.
        child->hide();
        child->deleteLater();
    }
    for (const std::string& tag : storedTags()) {
        m_tagFlow->addWidget(new TagChip(
            tag, isBusy, m_removing == tag, [this, tag] { remove(tag); }, m_tagsBox));
    }
    // Deleting a layout item does not delete its widget, so the same add row, with its text and
    // focus, goes back in after the last chip.
    m_tagFlow->addWidget(m_addRow);

    while (m_suggestFlow->count() > 0) {
        QLayoutItem* item = m_suggestFlow->takeAt(0);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_suggestions = m_model ? suggestionsFor(m_model->notes().allTags(), storedTags(),
                                             m_tagField->text().toStdString())
                            : std::vector<std::string>{};
    m_suggestBox->setVisible(!m_suggestions.empty());
    // With nothing to offer, the box is already hidden and no lone label is made for it.
    if (m_suggestions.empty()) return;
    auto* label =
        new ToneLabel(toQString(Strings::Notes::yourTags()), Palette::graphite, m_suggestBox);
    label->setFont(Typeface::system(11.5));
    label->setFixedHeight(24);
    m_suggestFlow->addWidget(label);
    for (const std::string& tag : m_suggestions) {
        auto* suggested = new SuggestedTag(tag, isBusy, m_suggestBox);
        QObject::connect(suggested, &QAbstractButton::clicked, this, [this, tag] { add(tag); });
        m_suggestFlow->addWidget(suggested);
    }
}

// Derives the state of the fixed controls from the model, the draft and the flags. It can be
// called at any time after construction and as often as needed; chips and suggestions are left to
// rebuildTags.
void KeywordNotesPanel::refresh()
{
    const bool isBusy = busy();
    const bool isDirty = dirty();
    const std::pair<bool, bool> look{isDirty, m_savedFlash};
    // Only a change in dirtiness or in the saved mark eases the height, and only on screen, so the
    // constructor's first refresh does not animate. The height is read before any row is shown or
    // hidden; during a running ease it is the height reached so far, and the next ease starts from
    // there.
    const bool moves = look != m_look && isVisible();
    const int before = height();
    m_look = look;
    // Typing is blocked during a write, so the draft stays equal to the text being saved.
    m_editor->setReadOnly(isBusy);
    m_actions->setVisible(isDirty || m_savedFlash);
    // The saved mark gives way as soon as the user edits again, even if its time is not up.
    m_saved->setVisible(m_savedFlash && !isDirty);
    m_cancel->setVisible(isDirty);
    m_save->setVisible(isDirty);
    m_cancel->setEnabled(!isBusy);
    // The model's busy flag does not say which write is running; m_adding keeps an add from
    // showing as a save.
    const bool savingNow = isBusy && !m_adding;
    m_saveLabel->setBusy(savingNow);
    setWorking(*m_save, savingNow);
    m_save->setEnabled(!isBusy);
    m_tagField->setEnabled(!isBusy);
    const bool makesTag = KeywordTags::clean(m_tagField->text().toStdString()).has_value();
    m_add->setEnabled(!m_adding && makesTag && !isBusy);
    setWorking(*m_add, m_adding);
    m_addLabel->setBusy(m_adding);
    std::optional<std::string> failed;
    if (m_model) {
        const auto found = m_model->failures().find(m_concept);
        if (found != m_model->failures().end()) failed = found->second;
    }
    m_failureText->setText(failed ? toQString(*failed) : QString());
    m_failure->setVisible(failed.has_value());
    if (moves) easeHeight(before);
}

void KeywordNotesPanel::easeHeight(int from)
{
    // An ease that is cut short leaves the height fixed partway. Lifting both limits first means
    // that the early returns below leave the panel free to take its natural height.
    if (m_heightEase) m_heightEase->stop();
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    if (Motion::reduceMotion() || Motion::revealsAtOnce(*this)) return;
    // Showing or hiding rows only queues a layout pass; running it now makes the height measured
    // next count the new rows.
    layout()->activate();
    const int to = hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
    if (to == from || to <= 0) return;
    // The panel holds its height and moves to the new one; the rows it shows or hides are laid
    // out at once beneath it, so only the frame eases.
    setFixedHeight(from);
    m_heightEase = Motion::animate(*this, 0, kLookMilliseconds, [this, from, to](double progress) {
        // At the end the height is set free again, so that later growth, such as tags wrapping
        // onto a new line, is not held to this value.
        if (progress >= 1) {
            setMinimumHeight(0);
            setMaximumHeight(QWIDGETSIZE_MAX);
            return;
        }
        // From 200 to 238, for example, half the progress gives 200 + 19 = 219.
        setFixedHeight(from + int(std::lround(progress * (to - from))));
    });
}

} // namespace tallisk
