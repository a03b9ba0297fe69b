/*
 * Shows a LocalWordsModel as a dialog: a lasting header with the actions and a status line, and
 * below it a spinner, an empty note or scrolling panels of rows. The constructor builds the frame
 * and fills it with refreshActions(), refreshStatus() and refreshContent(); after that the model's
 * changed signal picks by field which of them run again. The action and fold buttons call the
 * model and leave the sheet as it is until that signal comes back. refreshContent() compares a key
 * of the present layout with the last one to choose between updating rows in place and rebuilding
 * them. Changes that concern single rows, such as drafts, are taken up by the row views' own
 * connections.
 */
#include "LocalWordsSheet/LocalWordsSheet.h"

#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Layouts/BareLayout.h"
#include "LocalWordsSheet/LocalWordRowView.h"
#include "Strings/AIService.h"
#include "Strings/Lists.h"
#include "Strings/LocalWords.h"
#include "Strings/Onboarding.h"
#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/FocusInView.h"
#include "Theme/Hairline.h"
#include "Theme/Palette.h"
#include "Theme/PageTitle.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/RuleLine.h"
#include "Theme/SheetPlacement.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/Spinner.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace tallisk {

namespace {

namespace Texts = Strings::LocalWords;
using Phase = LocalWordsModel::Phase;

// The lead wraps at this width even where the header has more room.
constexpr int kLocalLeadWidth = 640;

ToneLabel* sheetText(const QString& text, Tone tone, const QFont& font, QWidget* parent)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(font);
    return label;
}

// A failure: the sentence in the tint beside a filled warning mark, wrapping as it needs.
QWidget* localFailureLine(const QString& text, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = BareLayout::row(line, 6);
    auto* icon = new PhIcon(Ph::warningCircle, 15, PhWeight::fill, line);
    icon->setTone(Palette::loss);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(new WrappedText(text, Typeface::system(12), Palette::loss, 0, line), 1);
    return line;
}

// Something under way: a small spinner beside the sentence.
QWidget* localWaitingLine(const QString& text, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = BareLayout::row(line, 8);
    auto* spinner = new Spinner(11, line);
    setForegroundTone(*spinner, Palette::graphite);
    row->addWidget(spinner, 0, Qt::AlignVCenter);
    row->addWidget(sheetText(text, Palette::graphite, Typeface::system(12), line), 0,
                   Qt::AlignVCenter);
    row->addStretch(1);
    return line;
}

// Where the group's word comes from, then how many countries it waits in.
std::string localGroupDetail(const LocalWordsModel::Group& group)
{
    // Foreign letters are tested first, so they are named even for a group that also has source
    // languages. Of several source languages the first is named.
    std::string origin;
    if (group.foreign)
        origin = Texts::foreignLetters();
    else if (!group.from.empty())
        origin = Texts::copiedFrom(Strings::Onboarding::languageName(group.from.front()));
    else
        origin = Texts::copiedAsWritten();
    return origin + " · " + Strings::Count::countries(static_cast<std::int64_t>(group.rows.size()));
}

bool groupExpandedIn(const LocalWordsModel& model, const LocalWordsModel::Group& group)
{
    // The open groups are kept in the model, so a group stays open when its panel is rebuilt.
    return model.expanded().contains(group.id);
}

std::size_t groupShownRows(const LocalWordsModel& model, const LocalWordsModel::Group& group)
{
    // Were the limit 3, a folded group of 3 would show 3 rows and one of 5 would show 3 until
    // opened. layoutKey() and groupPanel() both count with this, so the key names just the rows
    // that get built.
    if (group.rows.size() <= LocalWordsSheet::kShownRows || groupExpandedIn(model, group))
        return group.rows.size();
    return LocalWordsSheet::kShownRows;
}

} // namespace

LocalWordsSheet::LocalWordsSheet(std::shared_ptr<LocalWordsModel> model, QWidget* parent)
    : QDialog(parent), m_model(std::move(model))
{
    SheetPlacement::apply(*this, [] { return QSize(kWidth, kHeight); });
    setWindowTitle(toQString(Texts::title()));
    auto* column = BareLayout::column(this, 0);
    column->addWidget(header());
    column->addWidget(new RuleLine(this));
    m_contentSlot = new QWidget(this);
    BareLayout::column(m_contentSlot, 0);
    column->addWidget(m_contentSlot, 1);
    // The first fill comes after header() and the content slot, whose widgets these three methods
    // use.
    refreshActions();
    refreshStatus();
    refreshContent();

    // With the sheet as context the connection ends when the sheet is destroyed, even if others
    // still hold the model.
    connect(m_model.get(), &LocalWordsModel::changed, this, [this](LocalWordsModel::Field field) {
        using F = LocalWordsModel::Field;
        switch (field) {
        case F::phase:
            // The phase reaches all three parts: asking shuts the actions, a failure goes to the
            // status line, and loading replaces the content.
            refreshActions();
            refreshStatus();
            refreshContent();
            return;
        case F::rows:
            // The cost and both enabled states rest on counts taken from the model, which can
            // change with its rows. The status line reads nothing from the rows and is left alone.
            refreshActions();
            refreshContent();
            return;
        case F::expanded:
            refreshContent();
            return;
        case F::usingAll:
        case F::quota:
            refreshActions();
            return;
        case F::problem:
        case F::waitNote:
        case F::checking:
            refreshStatus();
            return;
        // Among the rest are working, checkingWords and drafts, which each LocalWordRowView
        // listens for itself.
        default:
            return;
        }
    });
}

QWidget* LocalWordsSheet::header()
{
    auto* header = new QWidget(this);
    auto* column = BareLayout::column(header, 12);
    column->setContentsMargins(24, 24, 24, 16);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(16);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    // The name is optional; without one the title moves up to the top.
    if (const auto& name = m_model->appName()) titles->addWidget(makeEyebrow(*name, header));
    titles->addWidget(
        sheetText(toQString(Texts::title()), Palette::ink, pageTitleFont(22), header));
    auto* lead = new WrappedText(toQString(Texts::lead()), Typeface::system(12.5),
                                 Palette::graphite, 2, header);
    lead->setMaximumWidth(kLocalLeadWidth);
    titles->addWidget(lead, 0, Qt::AlignLeft);
    titleRow->addLayout(titles, 1);
    titleRow->addSpacing(16);
    auto* done = new OutlineButton(toQString(Texts::done()), false, header);
    // Escape presses the button, so both ways of leaving end in reject().
    done->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(done, &QAbstractButton::clicked, this, &QDialog::reject);
    m_done = done;
    titleRow->addWidget(done, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    auto* actionRow = new QHBoxLayout;
    actionRow->setSpacing(8);
    auto* find = new InkButton(toQString(Texts::find()), false, header);
    // The labels of both actions are kept in members, so that refreshActions() can turn them busy
    // without building the buttons again.
    m_findLabel =
        new WorkLabel(toQString(Texts::find()), Ph::translate, false, toQString(Texts::asking()));
    find->setLabel(m_findLabel);
    // The press holds its own share of the model. What ask() returns is dropped on purpose, as
    // progress and failure come back through the changed signal.
    connect(find, &QAbstractButton::clicked, this,
            [model = m_model] { static_cast<void>(model->ask()); });
    m_find = find;
    actionRow->addWidget(find, 0, Qt::AlignVCenter);
    auto* useAll = new OutlineButton(toQString(Texts::useAllSuggested()), false, header);
    m_useAllLabel = new WorkLabel(toQString(Texts::useAllSuggested()), std::nullopt, false,
                                  toQString(Texts::switching()));
    useAll->setLabel(m_useAllLabel);
    useAll->setToolTip(plainToolTip(toQString(Texts::useAllHelp())));
    connect(useAll, &QAbstractButton::clicked, this,
            [model = m_model] { static_cast<void>(model->useAllSuggested()); });
    m_useAll = useAll;
    actionRow->addWidget(useAll, 0, Qt::AlignVCenter);
    // Starts empty; refreshActions() sets the text when the constructor first calls it.
    m_cost = sheetText(QString(), Palette::graphite, Typeface::system(12), header);
    m_cost->setWordWrap(true);
    m_cost->setContentsMargins(4, 0, 0, 0);
    actionRow->addWidget(m_cost, 1, Qt::AlignVCenter);
    column->addLayout(actionRow);

    // Holds at most one visible line and is hidden once a line goes away, so the header closes up.
    m_statusSlot = new QWidget(header);
    BareLayout::column(m_statusSlot, 0);
    column->addWidget(m_statusSlot);
    return header;
}

QString LocalWordsSheet::cost() const
{
    // Each pair still to be asked costs one proposal, so five pairs are announced as five. With
    // none left the text says so instead, and what is left of the quota is added when the model
    // knows it.
    const auto pairs = m_model->toAsk();
    std::string text = pairs.empty()
                           ? std::string(Texts::allAsked())
                           : Texts::oneProposalFor(static_cast<std::int64_t>(pairs.size()));
    if (const auto& quota = m_model->quota()) text += " · " + Strings::AIService::left(*quota);
    return toQString(text);
}

void LocalWordsSheet::refreshActions()
{
    // Each action shuts the other while it runs. Besides that, finding needs at least one pair to
    // ask and using all needs at least one suggested word.
    const bool asking = m_model->isAsking();
    const bool usingAll = m_model->usingAll();
    m_findLabel->setBusy(asking);
    setWorking(*m_find, asking);
    m_find->setEnabled(!asking && !m_model->toAsk().empty() && !usingAll);
    m_useAllLabel->setBusy(usingAll);
    setWorking(*m_useAll, usingAll);
    m_useAll->setEnabled(!usingAll && m_model->suggestedCount() > 0 && !asking);
    // The cost is set along with the buttons, so the count it names and the state of the find
    // button come from the same moment.
    m_cost->setText(cost());
}

void LocalWordsSheet::refreshStatus()
{
    // One line serves four sources, and the first that has something to say wins: a failed phase,
    // a problem, a wait note, then the progress of a check. A problem therefore hides the progress
    // until it is cleared.
    QString text;
    // Chooses the form of the line: the warning mark for the first two sources, a spinner for the
    // others.
    bool failed = false;
    if (m_model->phase() == Phase::failed) {
        text = toQString(m_model->failure());
        failed = true;
    } else if (const auto& problem = m_model->problem()) {
        text = toQString(*problem);
        failed = true;
    } else if (const auto& note = m_model->waitNote()) {
        text = toQString(*note);
    } else if (const auto& progress = m_model->checking()) {
        text = toQString(Texts::checking(progress->done, progress->total));
    }
    // The same text with its line still standing, or no text before and after, needs no work.
    // Rebuilding regardless would start the spinner afresh at each signal.
    if (text == m_statusText && (m_statusLine || text.isEmpty())) return;
    m_statusText = text;
    if (m_statusLine) {
        // Hidden first because deletion waits for the event loop, and the old line would otherwise
        // show beside the new one.
        m_statusLine->hide();
        m_statusLine->deleteLater();
    }
    m_statusSlot->setVisible(!text.isEmpty());
    if (text.isEmpty()) return;
    m_statusLine =
        failed ? localFailureLine(text, m_statusSlot) : localWaitingLine(text, m_statusSlot);
    m_statusSlot->layout()->addWidget(m_statusLine);
}

std::string LocalWordsSheet::layoutKey() const
{
    // These two words stand for layouts without rows. The keys with groups start with "groups",
    // and no key is empty.
    if (m_model->phase() == Phase::loading) return "loading";
    if (m_model->rows().empty()) return "empty";
    std::string key = "groups";
    for (const auto& group : m_model->groups()) {
        // The number of rows is part of the key because the heading and the fold button show it.
        // Whatever groupPanel() draws outside the row views is renewed when this key changes and
        // not before.
        key += "\n" + group.id + "|" + std::to_string(group.rows.size()) +
               (groupExpandedIn(*m_model, group) ? "|open" : "|closed");
        // With rows a, b and c in a group g and a limit of 2, the folded key is "groups", then on
        // a new line "g|3|closed" followed by a and b after tabs. A new order of the shown rows
        // thus counts as a new layout, while a changed state within a row does not.
        for (std::size_t i = 0; i < groupShownRows(*m_model, group); ++i)
            key += "\t" + group.rows[i].id;
    }
    return key;
}

void LocalWordsSheet::refreshContent()
{
    const auto key = layoutKey();
    // The content is tested too, so a first run, or one after the content is gone, goes on to
    // build.
    if (key == m_layoutKey && m_content) {
        // The same groups and rows: each row shows its new state in place, so a word being
        // typed keeps its field.
        for (const auto& row : m_model->rows())
            if (auto found = m_rowViews.find(row.id); found != m_rowViews.end() && found->second)
                found->second->setRow(row);
        return;
    }
    m_layoutKey = key;
    // Read before the old area is given up and m_scroll reset; content without a scroll area
    // counts as 0.
    const int scrolled = m_scroll != nullptr ? m_scroll->verticalScrollBar()->value() : 0;
    if (m_content) {
        // A press on a fold button inside the old content can lead here, so that content must
        // outlive the call and is deleted later.
        m_content->hide();
        m_content->deleteLater();
    }
    // The old widgets are still alive at this point. Without clearing these, rowViews() and
    // expandButton() could hand out widgets about to be deleted.
    m_scroll = nullptr;
    m_rowViews.clear();
    m_expanders.clear();
    if (m_model->phase() == Phase::loading) {
        m_contentKind = "loading";
        // Loading is tested before the rows, so a model that has none yet shows a spinner and not
        // the note that nothing is needed.
        auto* holder = new QWidget(m_contentSlot);
        auto* column = BareLayout::column(holder, 0);
        auto* spinner = new Spinner(18, holder);
        setForegroundTone(*spinner, Palette::graphite);
        column->addWidget(spinner, 0, Qt::AlignCenter);
        m_content = holder;
    } else if (m_model->rows().empty()) {
        m_contentKind = "empty";
        auto* holder = new QWidget(m_contentSlot);
        auto* column = BareLayout::column(holder, 6);
        column->setContentsMargins(24, 24, 24, 24);
        column->addWidget(
            new EmptyNote(Ph::checkCircle, toQString(Texts::nothingNeeded()), holder));
        column->addStretch(1);
        m_content = holder;
    } else {
        m_contentKind = "groups";
        m_scroll = new QScrollArea(m_contentSlot);
        FocusInView::follow(*m_scroll);
        m_scroll->setFrameShape(QFrame::NoFrame);
        // The body follows the width of the viewport, so long texts wrap and the hidden horizontal
        // bar is not missed.
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->viewport()->setAutoFillBackground(false);
        // Made without a parent because setWidget() below takes ownership of it.
        auto* body = new QWidget;
        auto* column = BareLayout::column(body, 16);
        column->setContentsMargins(24, 24, 24, 24);
        for (const auto& group : m_model->groups())
            column->addWidget(groupPanel(group, body));
        // Takes up the height left over, so a few short panels stay at the top and do not spread.
        column->addStretch(1);
        m_scroll->setWidget(body);
        m_scroll->verticalScrollBar()->setValue(scrolled);
        m_content = m_scroll;
    }
    m_contentSlot->layout()->addWidget(m_content);
}

// Builds one group and enters its fold button and row views in the maps, which refreshContent()
// has to clear beforehand. It runs only when the layout is rebuilt.
QWidget* LocalWordsSheet::groupPanel(const LocalWordsModel::Group& group, QWidget* parent)
{
    auto* panel = new Panel(20, parent);
    auto* content = new QWidget;
    auto* column = BareLayout::column(content, 0);
    panel->setContent(content);

    auto* heading = new QWidget(content);
    auto* line = BareLayout::row(heading, 12);
    line->setContentsMargins(0, 0, 0, 12);
    line->addWidget(sheetText(toQString(Strings::quoted(group.word)), Palette::ink,
                              Typeface::system(15, QFont::DemiBold), heading),
                    0, Qt::AlignBottom);
    line->addWidget(sheetText(toQString(localGroupDetail(group)), Palette::graphite,
                              Typeface::system(12), heading),
                    0, Qt::AlignBottom);
    line->addStretch(1);
    const bool expanded = groupExpandedIn(*m_model, group);
    // The button stays while the group is open, since it is also the way to fold it again. A group
    // within the limit has nothing to fold and gets none.
    if (group.rows.size() > kShownRows) {
        auto* toggle = new TextLinkButton(
            toQString(expanded
                          ? std::string(Strings::Lists::showLess())
                          : Strings::Lists::showAll(static_cast<std::int64_t>(group.rows.size()))),
            heading);
        toggle->setFont(Typeface::system(11.5));
        // The id is copied because the group is a reference that need not outlast this call.
        connect(toggle, &QAbstractButton::clicked, this, [model = m_model, id = group.id] {
            auto open = model->expanded();
            // erase() returns 0 when the id was not in the set, so the id is removed if present
            // and added if not. This works on a copy; setExpanded() hands the whole set back, and
            // the model's signal then brings the new layout.
            if (!open.erase(id)) open.insert(id);
            model->setExpanded(std::move(open));
        });
        line->addWidget(toggle, 0, Qt::AlignBottom);
        m_expanders[group.id] = toggle;
    }
    column->addWidget(heading);
    column->addWidget(new RuleLine(content));
    const auto shown = groupShownRows(*m_model, group);
    for (std::size_t i = 0; i < shown; ++i) {
        // The view copies the row but refers to the model, which the sheet's shared pointer keeps
        // alive.
        auto* row = new LocalWordRowView(group.rows[i], *m_model, content);
        // The first row has the heading's rule above it and needs no line of its own.
        if (i > 0) Hairline::over(*row);
        // Entered by id, which is how refreshContent() finds the view to update in place.
        m_rowViews[group.rows[i].id] = row;
        column->addWidget(row);
    }
    return panel;
}

std::vector<LocalWordRowView*> LocalWordsSheet::rowViews() const
{
    std::vector<LocalWordRowView*> views;
    // Follows the order of the model's rows and not that of the map. Rows hidden by folding have
    // no view and are left out.
    for (const auto& row : m_model->rows())
        if (auto found = m_rowViews.find(row.id); found != m_rowViews.end() && found->second)
            views.push_back(found->second.data());
    return views;
}

QAbstractButton* LocalWordsSheet::expandButton(const std::string& group) const
{
    const auto found = m_expanders.find(group);
    // Null both for an unknown group and for one too short to have a fold button.
    return found == m_expanders.end() ? nullptr : found->second.data();
}

void LocalWordsSheet::paintEvent(QPaintEvent*)
{
    // The tone is resolved on each paint, so the background is not tied to a colour stored
    // earlier.
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

} // namespace tallisk
