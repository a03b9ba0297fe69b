/*
 * Draws the write-your-listing page from one DraftListingState and passes what the user asks for
 * to the callbacks in m_asks and m_actions. The constructor builds a lasting frame of slots with
 * page(); from then on show() takes each new state and refills the slots. The brief's editor
 * stands outside them, so typed words outlive a refresh unless the saved brief or the app changed.
 * Asking for a language or a proposal alters nothing here: the result comes back as a later state.
 * Beside that state the screen keeps only the progress of a brief save and whether the description
 * is shown whole.
 */
#include "ProposerScreen/DraftListingScreen.h"

#include "AppsViews/AppsViews.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "ProposerScreen/DraftFieldBox.h"
#include "PaperBox/PaperBox.h"
#include "ProposerScreen/SearchPreview.h"
#include "ProposerScreen/SearchResultRow.h"
#include "FirstRun/PlanChecks.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Layouts/FlowLayout.h"
#include "Layouts/RatioColumns.h"
#include "Motion/Reveal.h"
#include "Proposals/DraftListingLines.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "DashedChip/DashedChip.h"
#include "Strings/AIService.h"
#include "Strings/LanguageNames.h"
#include "Strings/Plan.h"
#include "Strings/Proposer.h"
#include "Strings/Settings.h"
#include "Strings/SideNav.h"
#include "Strings/TextHelpers.h"
#include "Strings/Toolbar.h"
#include "Strings/Work.h"
#include "Text/UnicodeText.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/FocusInView.h"
#include "Theme/PageTitle.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/OutcomeLine.h"
#include "Working/PointingHand.h"
#include "Working/Spinner.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tallisk {

namespace {

constexpr double kDraftTitleSize = 30;
constexpr int kDraftIntroWidth = 640;
constexpr int kDraftEditorHeight = 110;
constexpr int kDraftSpinnerArea = 120;

std::string draftTrimmed(const std::string& typed)
{
    return std::string(trimmedWhitespace(typed));
}

// The count is taken after trimming, so blanks around the text cost nothing: two spaces, "abc" and
// a line break count as 3.
std::int64_t draftBriefCount(const std::string& typed)
{
    return static_cast<std::int64_t>(characterCount(trimmedWhitespace(typed)));
}

ToneLabel* draftWrapping(const QString& words, Tone tone, const QFont& font, QWidget* parent)
{
    return AppsViews::text(words, tone, font, parent, true);
}

QWidget* draftSpinner(double size, QWidget* parent)
{
    auto* spinner = new Spinner(size, parent);
    setForegroundTone(*spinner, Palette::graphite);
    return spinner;
}

// A spinner and the note of what is waited for, one line.
QWidget* draftWaitingLine(double spinnerSize, int spacing, double textSize,
                          const std::optional<std::string>& note, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = AppsViews::row(line, spacing);
    row->addWidget(draftSpinner(spinnerSize, line), 0, Qt::AlignVCenter);
    // With no note from the model, the line falls back to the general words for writing.
    row->addWidget(AppsViews::text(toQString(note.value_or(std::string(Strings::Plan::writing()))),
                                   Palette::graphite, Typeface::system(textSize), line),
                   1, Qt::AlignVCenter);
    return line;
}

// One language tab: its country, its code and whether it is written, on the surface in a
// rounded frame, ink and 2 points wide when selected.
class DraftTabBox final : public QWidget {
public:
    DraftTabBox(const DraftListingTab& tab, QWidget* parent)
        : QWidget(parent), m_selected(tab.selected)
    {
        setFixedHeight(32);
        auto* row = AppsViews::row(this, 8);
        row->setContentsMargins(12, 0, 12, 0);
        row->addWidget(AppsViews::text(
            toQString(tab.country), Palette::ink,
            Typeface::system(12.5, tab.selected ? QFont::DemiBold : QFont::Normal), this));
        QFont engraved = Typeface::engraved(9);
        engraved.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
        row->addWidget(AppsViews::text(toQString(tab.code), Palette::graphite, engraved, this));
        if (tab.written) {
            auto* check = new PhIcon(Ph::check, 12, PhWeight::bold, this);
            check->setTone(Palette::gain);
            check->setToolTip(plainToolTip(toQString(Strings::Plan::written())));
            row->addWidget(check);
        } else {
            row->addWidget(AppsViews::text(toQString(Strings::Plan::notWritten()),
                                           Palette::graphite, Typeface::system(12), this));
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double width = m_selected ? 2 : 1;
        // A pen is drawn centred on its path, so the path is moved in by half the pen's width to
        // keep the frame inside the widget. The radius shrinks by the same half: a 2 point frame
        // runs at radius 7 and a 1 point frame at 7.5, and both have an outer corner of 8.
        const QRectF inside = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
        painter.setBrush(resolve(Palette::surface, *this));
        painter.setPen(QPen(resolve(m_selected ? Palette::ink : Palette::rule, *this), width));
        painter.drawRoundedRect(inside, 8 - width / 2, 8 - width / 2);
    }

private:
    bool m_selected;
};

// The mark over a proposal made before the measures or the listing last changed.
class DraftStaleMark final : public QWidget {
public:
    DraftStaleMark(const std::string& words, QWidget* parent) : QWidget(parent)
    {
        auto* row = AppsViews::row(this, 12);
        row->setContentsMargins(10, 10, 10, 10);
        auto* icon = new PhIcon(Ph::arrowsClockwise, 14, PhWeight::bold, this);
        icon->setTone(Palette::amber);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addWidget(
            new WrappedText(toQString(words), Typeface::system(12.5), Palette::ink, 0, this), 1,
            Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(resolve(Palette::amberWash, *this));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

QWidget* draftCheckRow(const PlanCheck& check, QWidget* parent)
{
    auto* row = new BaselineRow(8, parent);
    row->setMargins(QMargins(0, 3, 0, 3));
    auto* icon = new PhIcon(check.passed ? Ph::check : Ph::x, 14, PhWeight::bold, row);
    icon->setTone(check.passed ? Palette::gain : Palette::loss);
    row->addGlyph(icon, 14, 3);
    row->addText(
        new WrappedText(toQString(check.text), Typeface::system(12.5), Palette::ink, 0, row), true);
    return row;
}

// Empties a slot's layout; the widgets go once the events under way are done, as a press of one
// of them may be what rebuilds it.
QVBoxLayout* draftEmptied(QWidget& slot)
{
    // The cast relies on each slot having been given its column when it was created, in page() or
    // briefColumn(). A new slot needs the same before it is first filled.
    auto* layout = static_cast<QVBoxLayout*>(slot.layout());
    AppsViews::clear(*layout);
    return layout;
}

} // namespace

// Callbacks that do nothing, with a save that succeeds at once. Gallery pages use the whole set,
// and runSave() borrows the save when the screen was given none.
DraftListingActions DraftListingActions::none()
{
    DraftListingActions actions;
    actions.saveBrief = [](std::string) -> QCoro::Task<ActionOutcome> {
        co_return ActionOutcome{"", true};
    };
    actions.copyAll = [] {};
    actions.exportTable = [] {};
    return actions;
}

// Gathers what the screen draws into one value, so that show() can compare it with the state
// before and the screen itself needs no link to the model.
DraftListingState DraftListingState::of(const ProposerModel& model)
{
    DraftListingState state;
    state.app = model.app();
    state.languages = model.languages();
    state.selected = model.selected();
    state.written = model.written();
    state.brief = model.brief();
    state.phase = model.phase();
    state.waitNote = model.waitNote();
    state.quota = model.quota();
    state.pack = model.pack();
    state.proposal = model.proposal();
    state.isStale = model.isStale();
    return state;
}

std::string DraftListingState::savedBrief() const
{
    return brief ? brief->text : std::string();
}

// Judges the saved brief, not the words in the editor: a brief typed but not yet saved does not
// allow an ask, and a saved brief of blanks counts as none. An ask or a load under way also
// blocks, which keeps a second press from starting another ask.
bool DraftListingState::cannotAsk() const
{
    using Kind = ProposerModel::Phase::Kind;
    if (phase.kind == Kind::asking || phase.kind == Kind::loading) return true;
    return trimmedWhitespace(savedBrief()).empty();
}

// Picks the search whose result the preview imitates. The first target of the facts comes first,
// then the first word the proposal itself targets, then an empty text. So if the facts yield no
// target and the proposal aims at "habit tracker", the preview is for "habit tracker".
std::string DraftListingState::query() const
{
    if (proposal) {
        // The state's own pack goes before the one stored in the proposal, so the preview's search
        // follows the same facts as the list of targets beside it.
        const FactsPack& facts = pack ? *pack : proposal->facts;
        if (const auto first = DraftListingLines::targets(facts, 1); !first.empty())
            return first.front().keyword;
        if (!proposal->targets.empty()) return proposal->targets.front().word;
        return {};
    }
    if (pack) {
        if (const auto first = DraftListingLines::targets(*pack, 1); !first.empty())
            return first.front().keyword;
    }
    return {};
}

DraftListingScreen::DraftListingScreen(DraftListingState state, DraftListingAsks asks,
                                       DraftListingActions actions, bool scrolls, QWidget* parent)
    : QWidget(parent), m_state(std::move(state)), m_asks(std::move(asks)),
      m_actions(std::move(actions))
{
    auto* outer = AppsViews::column(this, 0);
    auto* content = page();
    // Needs the slots from page(), so it cannot come earlier. Here the state is compared with
    // itself, so show() finds no change and leaves the editor empty; resetBrief() is what puts the
    // saved brief in it the first time.
    show(m_state);
    resetBrief();
    if (!scrolls) {
        // The content was made without a parent; the layout here, or the scroll area below, takes
        // it over.
        outer->addWidget(content, 1);
        return;
    }
    auto* scroll = new QScrollArea(this);
    FocusInView::follow(*scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
}

void DraftListingScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

// Runs once for each screen and creates the widgets that last. What depends on the state is left
// out: show() puts it in the slots, each of which gets its layout here so that it can be emptied
// and filled again.
QWidget* DraftListingScreen::page()
{
    auto* holder = new QWidget;
    auto* row = AppsViews::row(holder, 0);
    auto* body = new QWidget(holder);
    body->setMaximumWidth(kMaxWidth);
    auto* column = AppsViews::column(body, 16);
    column->setContentsMargins(32, 26, 32, 40);
    column->setAlignment(Qt::AlignTop);

    m_header = new QWidget(body);
    AppsViews::column(m_header, 8);
    m_tabRow = new QWidget(body);
    AppsViews::column(m_tabRow, 0);

    auto* columns = new QWidget(body);
    auto* layout = new RatioColumns({0.85, 1.25, 1.0}, 16, kTwoColumnsBelow, columns);
    m_briefPanel = new Panel(20, columns);
    // The brief's column is built whole at this point and put in its panel for good. Only its save
    // row and its targets are refilled later, so the editor keeps its text and cursor through a
    // refresh.
    m_briefPanel->setContent(briefColumn(nullptr));
    layout->addWidget(m_briefPanel);
    m_proposalPanel = new Panel(20, columns);
    m_proposalBody = new QWidget;
    AppsViews::column(m_proposalBody, 12);
    m_proposalPanel->setContent(m_proposalBody);
    layout->addWidget(m_proposalPanel);
    m_side = new QWidget(columns);
    auto* side = AppsViews::column(m_side, 12);
    auto* previewPanel = new Panel(20, m_side);
    m_previewBody = new QWidget;
    AppsViews::column(m_previewBody, 12);
    previewPanel->setContent(m_previewBody);
    side->addWidget(previewPanel);
    auto* actionsPanel = new Panel(20, m_side);
    m_actionsBody = new QWidget;
    AppsViews::column(m_actionsBody, 12);
    actionsPanel->setContent(m_actionsBody);
    side->addWidget(actionsPanel);
    side->addStretch(1);
    layout->addWidget(m_side);

    column->addWidget(m_header);
    column->addWidget(m_tabRow);
    column->addWidget(columns);
    column->addStretch(1);
    // The reveals are set on the lasting holders, not on what fills them, so a change in the model
    // does not start them over. The delays let header, tabs and columns follow one another by
    // 0.04.
    Reveal::apply(*m_header, 0);
    Reveal::apply(*m_tabRow, 0.04);
    Reveal::apply(*columns, 0.08);
    // The body takes the width on offer up to kMaxWidth; on a wider page the spacer after it takes
    // the rest, so the body stays at the leading edge.
    row->addWidget(body, 1);
    row->addStretch(0);
    return holder;
}

// Takes in a new state and redraws the page from it. The editor is refilled only if the saved
// brief or the app is a different one: when an ask merely goes from asking to done, half-typed
// words stay, whereas a switch to another app replaces them with that app's brief.
void DraftListingScreen::show(DraftListingState state)
{
    const auto appID = [](const DraftListingState& s) {
        return s.app ? s.app->id : std::optional<std::int64_t>();
    };
    // Has to be worked out before the move below, which overwrites the old state it is compared
    // with. No app counts as an id of its own, so going from none to one resets the brief too.
    const bool reset = state.brief != m_state.brief || appID(state) != appID(m_state);
    m_state = std::move(state);
    showHeader();
    showTabs();
    showTargets();
    showProposal();
    showPreview();
    showActions();
    if (reset)
        resetBrief();
    else
        showSaveRow();
}

void DraftListingScreen::showHeader()
{
    auto* column = draftEmptied(*m_header);
    auto* line = new QWidget(m_header);
    auto* row = AppsViews::row(line, 10);
    auto* title = AppsViews::text(toQString(Strings::SideNav::writeYourListing()), Palette::ink,
                                  pageTitleFont(kDraftTitleSize), line);
    row->addWidget(title, 0, Qt::AlignVCenter);
    if (m_state.app)
        row->addWidget(
            new DashedChip(toQString(Strings::Plan::chip(m_state.app->displayName())), 12, line), 0,
            Qt::AlignVCenter);
    row->addStretch(1);
    column->addWidget(line);
    // With no app the chip is left out and the introduction speaks of the App Store.
    auto* intro = draftWrapping(
        toQString(Strings::Plan::intro(m_state.app ? m_state.app->store : Store::appStore)),
        Palette::ink, Typeface::system(14), m_header);
    intro->setMaximumWidth(kDraftIntroWidth);
    column->addWidget(intro);
}

void DraftListingScreen::showTabs()
{
    auto* column = draftEmptied(*m_tabRow);
    // The pointers go together with the buttons they name, which have just been cleared from the
    // slot.
    m_tabs.clear();
    // A hidden row takes no room in the page's column, so without languages no gap is left under
    // the header.
    m_tabRow->setVisible(!m_state.languages.empty());
    if (m_state.languages.empty()) return;
    auto* holder = new QWidget(m_tabRow);
    auto* flow = new FlowLayout(8, std::nullopt, holder);
    for (const DraftListingTab& tab :
         DraftListingLines::tabs(m_state.languages, m_state.selected, m_state.written)) {
        auto* button = new PlainHandButton(holder);
        button->setLabel(new DraftTabBox(tab, button));
        button->setCheckable(true);
        // The tab's look comes from the box inside it, which was given the same flag. The checked
        // state repeats it on the button, where it can be read without looking at the drawing.
        button->setChecked(tab.selected);
        button->setAccessibleName(toQString(tab.country));
        // The language is copied into the connection, as the tab it comes from is gone when the
        // loop ends. A press only asks: the frame moves to the new tab when the next state
        // arrives.
        connect(button, &QAbstractButton::clicked, this, [this, language = tab.language] {
            if (m_asks.select) m_asks.select(language);
        });
        flow->addWidget(button);
        m_tabs.push_back(button);
    }
    column->addWidget(holder);
}

QWidget* DraftListingScreen::briefColumn(QWidget* parent)
{
    auto* body = new QWidget(parent);
    auto* column = AppsViews::column(body, 8);

    auto* heading = new BaselineRow(8, body);
    heading->addLabel(makeEyebrow(Strings::Plan::whatItDoes(), heading));
    heading->addSpacer(0);
    m_counter = AppsViews::text(QString(), Palette::graphite, Typeface::numeral(13), heading);
    heading->addLabel(m_counter);
    column->addWidget(heading);

    auto* box = new PaperBox(QMargins(8, 8, 8, 8), body);
    auto* inside = AppsViews::column(box->content(), 0);
    m_editor = new QPlainTextEdit(box->content());
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(Typeface::system(13));
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setAutoFillBackground(false);
    m_editor->setStyleSheet("QPlainTextEdit { background: transparent; }");
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setFixedHeight(kDraftEditorHeight);
    // The editor grows with its text from its least height, so a long brief never scrolls.
    connect(m_editor->document()->documentLayout(),
            &QAbstractTextDocumentLayout::documentSizeChanged, m_editor,
            [editor = m_editor](const QSizeF& size) {
                const QFontMetricsF metrics(editor->font());
                // A plain text document gives its height in lines, not in pixels, hence the line
                // spacing. With a spacing of 16 and 8 for the margins, 10 lines need 168 and the
                // editor grows to that, while 3 lines need 56 and it keeps its least height of
                // 110.
                const double lines = size.height() * metrics.lineSpacing();
                const int margins = editor->contentsMargins().top() +
                                    editor->contentsMargins().bottom() +
                                    2 * static_cast<int>(editor->document()->documentMargin());
                editor->setFixedHeight(
                    std::max(kDraftEditorHeight, static_cast<int>(std::ceil(lines)) + margins));
            });
    inside->addWidget(m_editor);
    // Each edit redraws the counter and the save row. The save row is created further down, so no
    // text may be put in the editor before this method is done.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { showSaveRow(); });
    column->addWidget(box);

    m_saveRow = new QWidget(body);
    AppsViews::column(m_saveRow, 0);
    column->addWidget(m_saveRow);

    auto* aims = new QWidget(body);
    auto* aimsColumn = AppsViews::column(aims, 0);
    aimsColumn->setContentsMargins(0, 12, 0, 0);
    aimsColumn->addWidget(makeEyebrow(Strings::Plan::aimsAt(), aims));
    column->addWidget(aims);

    m_targets = new QWidget(body);
    AppsViews::column(m_targets, 6);
    column->addWidget(m_targets);
    return body;
}

// Replaces whatever is typed with the saved brief, or with nothing if there is none. The row is
// then redrawn explicitly, so it is right even if setting the text changed nothing.
void DraftListingScreen::resetBrief()
{
    m_editor->setPlainText(toQString(m_state.savedBrief()));
    showSaveRow();
}

// Redraws the counter and rebuilds the row under the editor from three things: the typed text, the
// saved brief and the state of a save. The row is hidden when the text matches the saved brief and
// no failure is waiting to be read. It runs on each edit, so it must not touch the editor's text.
void DraftListingScreen::showSaveRow()
{
    const std::string typed = m_editor->toPlainText().toStdString();
    const std::int64_t count = draftBriefCount(typed);
    const auto limit = static_cast<std::int64_t>(AppBrief::limit);
    m_counter->setText(QString::number(count) + "/" + QString::number(limit));
    m_counter->setTone(count > limit ? Palette::loss : Palette::graphite);

    auto* column = draftEmptied(*m_saveRow);
    m_save = nullptr;
    m_outcomeLine = nullptr;
    // The typed text is trimmed before it is compared, so a space added at the end of the saved
    // brief does not bring up the save button.
    const bool differs = draftTrimmed(typed) != m_state.savedBrief();
    m_saveRow->setVisible(differs || m_briefOutcome);
    if (!differs && !m_briefOutcome) return;
    auto* line = new QWidget(m_saveRow);
    auto* row = AppsViews::row(line, 8);
    if (m_briefOutcome) {
        // runSave() keeps an outcome only when a save failed, so this line is drawn as a failure.
        // The message stays while the user types and goes with the next press of save.
        m_outcomeLine = new OutcomeLine(toQString(m_briefOutcome->message), false, line);
        row->addWidget(m_outcomeLine, 1, Qt::AlignVCenter);
    } else {
        row->addStretch(1);
    }
    if (differs) {
        m_save = new OutlineButton(QString(), true, line);
        m_save->setLabel(new WorkLabel(toQString(Strings::Settings::save()), std::nullopt,
                                       m_briefSaving, toQString(Strings::Work::adding())));
        setWorking(*m_save, m_briefSaving);
        // A brief of exactly the limit can be saved; one character more disables the button until
        // the text is shortened. It is disabled during a save as well.
        m_save->setEnabled(!m_briefSaving && count <= limit);
        connect(m_save, &QAbstractButton::clicked, this, [this] { saveBrief(); });
        row->addWidget(m_save, 0, Qt::AlignVCenter);
    }
    column->addWidget(line);
}

// Starts one save at a time. The flag is raised and the old failure dropped before the row is
// redrawn, so the new button already shows the work under way.
void DraftListingScreen::saveBrief()
{
    if (m_briefSaving) return;
    m_briefSaving = true;
    m_briefOutcome.reset();
    showSaveRow();
    // The task is let go on purpose: dropping it does not stop the coroutine, which finishes by
    // itself.
    static_cast<void>(runSave(m_editor->toPlainText().toStdString()));
}

QCoro::Task<> DraftListingScreen::runSave(std::string typed)
{
    // Taken before the wait, since the screen may be destroyed during it. After the wait no member
    // may be touched until this has been checked.
    const QPointer<DraftListingScreen> guard(this);
    // A copy held by this coroutine, not a reference to the member. The callback may itself be a
    // coroutine that reads its captures from the function object, so that object has to last
    // through the wait even if the screen does not.
    const auto save =
        m_actions.saveBrief ? m_actions.saveBrief : DraftListingActions::none().saveBrief;
    const ActionOutcome outcome = co_await save(std::move(typed));
    // A page that left the screen drops the answer; the save itself has stood.
    if (!guard) co_return;
    m_briefSaving = false;
    // Success leaves no message: the row goes away once a state arrives whose saved brief equals
    // the typed text.
    if (!outcome.succeeded) m_briefOutcome = ActionOutcome{outcome.message, false};
    showSaveRow();
}

// Lists the words the listing aims at, at most kTargets of them, in the order DraftListingLines
// gives. Without a facts pack the whole list is hidden, its note included, and only the heading
// above it stays.
void DraftListingScreen::showTargets()
{
    auto* column = draftEmptied(*m_targets);
    m_targetRows.clear();
    m_targets->setVisible(m_state.pack.has_value());
    if (!m_state.pack) return;
    for (const DraftTarget& target : DraftListingLines::targets(*m_state.pack, kTargets)) {
        auto* line = new QWidget(m_targets);
        auto* row = AppsViews::row(line, 8);
        auto* keyword =
            draftWrapping(toQString(target.keyword), Palette::ink, Typeface::system(13), line);
        row->addWidget(keyword, 1, Qt::AlignVCenter);
        row->addSpacing(8);
        // A missing figure is drawn as a dash, so a word not yet measured does not look like one
        // measured at zero. The least widths and the right alignment here and below keep the
        // figures in columns from row to row.
        auto* popularity = AppsViews::text(toQString(target.popularity.value_or("\u2013")),
                                           Palette::signal, Typeface::numeral(15), line);
        popularity->setMinimumWidth(26);
        popularity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(popularity, 0, Qt::AlignVCenter);
        auto* difficulty = AppsViews::text(toQString(target.difficulty.value_or("\u2013")),
                                           Palette::graphite, Typeface::numeral(15), line);
        difficulty->setMinimumWidth(22);
        difficulty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(difficulty, 0, Qt::AlignVCenter);
        column->addWidget(line);
        m_targetRows.push_back(line);
    }
    auto* note = new QWidget(m_targets);
    auto* noteColumn = AppsViews::column(note, 0);
    noteColumn->setContentsMargins(0, 4, 0, 0);
    noteColumn->addWidget(draftWrapping(toQString(Strings::Plan::aimsAtNote()), Palette::graphite,
                                        Typeface::system(11.5), note));
    column->addWidget(note);
}

// The control shown where no proposal exists yet. It says what is missing, then offers either the
// button or, while an ask runs, the waiting line in its place. Called only from showProposal(),
// which has reset the pointers this method sets.
QWidget* DraftListingScreen::ask(QWidget* parent)
{
    auto* control = new QWidget(parent);
    auto* column = AppsViews::column(control, 12);
    column->setContentsMargins(0, 8, 0, 8);
    // A listing is written in the language of a country the app tracks a keyword in: an app
    // added with no keyword has none, which the sentence says instead of naming no language.
    const bool noLanguage = !m_state.selected;
    // The language is read only in the branch where one is selected. Without one, the sentence
    // depends on the store, and a missing app gets the App Store wording.
    const std::string said =
        noLanguage ? std::string(m_state.app && m_state.app->store == Store::googlePlay
                                     ? Strings::Proposer::noKeywordPlay()
                                     : Strings::Proposer::noKeywordAppStore())
                   : Strings::Plan::nothingYet(Strings::languageName(m_state.selected->locale));
    column->addWidget(draftWrapping(toQString(said), Palette::ink,
                                    Typeface::system(14, QFont::DemiBold), control));
    const bool noBrief = trimmedWhitespace(m_state.savedBrief()).empty();
    if (noBrief) {
        m_needsBrief = draftWrapping(toQString(Strings::Plan::needsBrief()), Palette::graphite,
                                     Typeface::system(12.5), control);
        column->addWidget(m_needsBrief);
    }
    if (m_state.phase.kind == ProposerModel::Phase::Kind::asking) {
        auto* line = draftWaitingLine(12, 12, 12.5, m_state.waitNote, control);
        m_askSpinner = line;
        column->addWidget(line);
    } else {
        auto* button = new InkButton(toQString(Strings::Plan::writeIt()), false, control);
        // Three things must hold: a language is selected, a brief is saved, and no ask or load is
        // running. A missing brief is also explained in the line above and in the tooltip.
        button->setEnabled(!m_state.cannotAsk() && !noLanguage);
        if (noBrief) button->setToolTip(plainToolTip(toQString(Strings::Plan::needsBrief())));
        connect(button, &QAbstractButton::clicked, this, [this] {
            // False marks a first ask; the button that writes again passes true.
            if (m_asks.propose) m_asks.propose(false);
        });
        m_writeIt = button;
        column->addWidget(button, 0, Qt::AlignLeft);
    }
    if (m_state.quota)
        column->addWidget(AppsViews::text(toQString(Strings::AIService::left(*m_state.quota)),
                                          Palette::graphite, Typeface::system(12), control));
    return control;
}

// Fills the middle panel with the first case that applies: a proposal, the ask control if there is
// a pack, a failure alone, the ask control without a pack, or a spinner while loading. A proposal
// already there therefore stays readable while a new one is asked for, and also after that ask
// fails.
void DraftListingScreen::showProposal()
{
    auto* column = draftEmptied(*m_proposalBody);
    m_fieldBoxes.clear();
    m_checkRows.clear();
    // These point to widgets of the last filling, which were just cleared. Each is set again only
    // if its part is built, so null means that the part is not on the page.
    m_stale = nullptr;
    m_columnSpinner = nullptr;
    m_failure = nullptr;
    m_writeIt = nullptr;
    m_needsBrief = nullptr;
    m_askSpinner = nullptr;

    auto* header = new BaselineRow(8, m_proposalBody);
    header->addLabel(makeEyebrow(Strings::Plan::agentsProposal(), header));
    header->addSpacer(0);
    header->addLabel(AppsViews::text(toQString(Strings::Proposer::checked()), Palette::graphite,
                                     Typeface::system(12), header));
    column->addWidget(header);

    const bool failed = m_state.phase.kind == ProposerModel::Phase::Kind::failed;
    if (const auto& proposal = m_state.proposal) {
        if (m_state.isStale) {
            // The mark names the day the proposal was made, not the day the measures changed.
            const Day day = Day::of(proposal->createdAt, Calendar::current());
            m_stale = new DraftStaleMark(Strings::Proposer::stale(Strings::shortDay(day)),
                                         m_proposalBody);
            column->addWidget(m_stale);
        }
        for (DraftField& field : DraftListingLines::fields(*proposal)) {
            // The choice between whole and cut is kept by the screen, as the boxes are built anew
            // each time and would forget it.
            auto* box = new DraftFieldBox(
                std::move(field), m_showsWholeDescription, [this] { flipDescription(); },
                m_proposalBody);
            m_fieldBoxes.push_back(box);
            column->addWidget(box);
        }
        auto* checks = new QWidget(m_proposalBody);
        auto* checksColumn = AppsViews::column(checks, 2);
        checksColumn->setContentsMargins(0, 4, 0, 0);
        for (const PlanCheck& check : PlanChecks::lines(*proposal)) {
            auto* row = draftCheckRow(check, checks);
            m_checkRows.push_back(row);
            checksColumn->addWidget(row);
        }
        column->addWidget(checks);
    } else if (m_state.pack) {
        column->addWidget(ask(m_proposalBody));
    } else if (failed) {
        m_failure = draftWrapping(toQString(m_state.phase.message), Palette::loss,
                                  Typeface::system(13, QFont::Medium), m_proposalBody);
        column->addWidget(m_failure);
        // Leaves at once, or the check at the end would add the same message a second time.
        return;
    } else if (m_state.phase.kind != ProposerModel::Phase::Kind::loading) {
        // A planned app without keywords has no facts pack, and never will until some are
        // measured: the ask control stands, spinning only while the agent writes.
        column->addWidget(ask(m_proposalBody));
    } else {
        auto* area = new QWidget(m_proposalBody);
        area->setMinimumHeight(kDraftSpinnerArea);
        auto* centred = AppsViews::column(area, 0);
        centred->addWidget(draftSpinner(16, area), 0, Qt::AlignCenter);
        m_columnSpinner = area;
        column->addWidget(area);
        return;
    }
    // Reached with a proposal or an ask control above, so the failure is added below it and the
    // user can still read the one or press the other.
    if (failed) {
        m_failure = draftWrapping(toQString(m_state.phase.message), Palette::loss,
                                  Typeface::system(12.5, QFont::Medium), m_proposalBody);
        column->addWidget(m_failure);
    }
}

// Rebuilds the panel because a box cannot change its state once built. Nothing in show() sets the
// choice back, so it holds through later states.
void DraftListingScreen::flipDescription()
{
    m_showsWholeDescription = !m_showsWholeDescription;
    showProposal();
}

// Shows how the listing would look among search results. A proposal gives the full row and a note
// about it; without one, the app's name alone fills the row, with no note; with neither, just the
// heading is left.
void DraftListingScreen::showPreview()
{
    auto* column = draftEmptied(*m_previewBody);
    m_preview = nullptr;
    m_previewNote = nullptr;
    auto* heading = makeEyebrow(Strings::Plan::howItShows(), m_previewBody);
    // The French heading is longer than a narrow column. It spans the column, so it breaks only
    // where the words need it and the column counts the lines it really takes: kept at its own
    // preferred width it broke in English too, and the phone under it lost a line's height.
    heading->setWordWrap(true);
    QSizePolicy spanning(QSizePolicy::Preferred, QSizePolicy::Preferred);
    spanning.setHeightForWidth(true);
    heading->setSizePolicy(spanning);
    column->addWidget(heading);
    if (m_state.proposal) {
        const SearchPreview::Row row = SearchPreview::row(m_state.proposal->text);
        m_preview =
            new SearchResultRow(row, m_state.app, m_state.query(), m_actions.icons, m_previewBody);
        column->addWidget(m_preview);
        m_previewNote = new WrappedText(toQString(row.note()), Typeface::system(12),
                                        Palette::graphite, 0, m_previewBody);
        column->addWidget(m_previewNote);
    } else if (const auto& app = m_state.app) {
        ListingText named;
        named.store = app->store;
        // The two stores keep an app's name in different slots, so it has to go in the one that
        // belongs to the store set above.
        named.values[app->store == Store::googlePlay ? ListingSlot::title : ListingSlot::name] =
            app->displayName();
        m_preview = new SearchResultRow(SearchPreview::row(named), app, m_state.query(),
                                        m_actions.icons, m_previewBody);
        column->addWidget(m_preview);
    }
}

// Builds the buttons for a finished proposal. They are there from the start but disabled, so the
// panel keeps its shape when a proposal arrives. Copy and export need only the proposal; writing
// again also needs a saved brief and no ask or load under way.
void DraftListingScreen::showActions()
{
    auto* column = draftEmptied(*m_actionsBody);
    const bool shown = m_state.proposal.has_value();
    auto* buttons = new QWidget(m_actionsBody);
    auto* flow = new FlowLayout(8, std::nullopt, buttons);

    auto* copy = new InkButton(toQString(Strings::Plan::copyAll()), false, buttons);
    copy->setEnabled(shown);
    connect(copy, &QAbstractButton::clicked, this, [this] {
        if (m_actions.copyAll) m_actions.copyAll();
    });
    m_copyAll = copy;
    flow->addWidget(copy);

    auto* exporting = new OutlineButton(toQString(Strings::Toolbar::exportMenu()), false, buttons);
    exporting->setEnabled(shown);
    connect(exporting, &QAbstractButton::clicked, this, [this] {
        if (m_actions.exportTable) m_actions.exportTable();
    });
    m_export = exporting;
    flow->addWidget(exporting);

    auto* again = new OutlineButton(toQString(Strings::Plan::writeAgain()), false, buttons);
    again->setEnabled(shown && !m_state.cannotAsk());
    connect(again, &QAbstractButton::clicked, this, [this] {
        if (m_asks.propose) m_asks.propose(true);
    });
    m_writeAgain = again;
    flow->addWidget(again);

    // Writing into a store console belongs to the proposer page; here the button only says so.
    auto* prepare = new OutlineButton(toQString(Strings::Proposer::prepare()), false, buttons);
    prepare->setEnabled(false);
    // The tooltip is given only for an app that is still a draft, for which the missing store
    // entry is the reason.
    if (m_state.app && m_state.app->isDraft())
        prepare->setToolTip(
            plainToolTip(toQString(Strings::Plan::prepareNeedsTheApp(m_state.app->store))));
    m_prepare = prepare;
    flow->addWidget(prepare);
    column->addWidget(buttons);

    m_writingLine = nullptr;
    // Only with a proposal on the page: without one, ask() already shows a waiting line in the
    // middle panel, and there would be two.
    if (shown && m_state.phase.kind == ProposerModel::Phase::Kind::asking) {
        m_writingLine = draftWaitingLine(11, 8, 12, m_state.waitNote, m_actionsBody);
        column->addWidget(m_writingLine);
    }
    m_footnote = nullptr;
    if (m_state.app) {
        // An empty footnote adds no widget, so it leaves no gap at the foot of the panel.
        if (const std::string note = DraftListingLines::footnote(m_state.quota, *m_state.app);
            !note.empty()) {
            m_footnote = new WrappedText(toQString(note), Typeface::system(12), Palette::graphite,
                                         0, m_actionsBody);
            column->addWidget(m_footnote);
        }
    }
}

} // namespace tallisk
