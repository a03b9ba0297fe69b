/*
 * Lays one row out as three columns: where the word is searched, the content, and the actions. The
 * constructor makes the first column and the own-word field once, while refresh() discards and
 * rebuilds the chips or verdict above the field and the buttons in the actions slot. It runs at
 * construction, when setRow() brings a different row, and when the model reports a change that
 * touches spinners or enabled states. Presses and typing call the model with the row's id, and
 * their effect comes back through its changed signal or setRow(). The row is a copy, but the model
 * is held by reference and has to outlive the view's use of it.
 */
#include "LocalWordsSheet/LocalWordRowView.h"

#include "Controls/CharterField.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Layouts/BareLayout.h"
#include "Layouts/FlowLayout.h"
#include "LocalWords/LocalWords.h"
#include "LocalWordsSheet/LocalWordChip.h"
#include "Strings/LocalWords.h"
#include "Strings/Onboarding.h"
#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <algorithm>

namespace tallisk {

namespace {

namespace Texts = Strings::LocalWords;
using Case = LocalWordsModel::Row::State::Case;

ToneLabel* rowText(const QString& text, Tone tone, const QFont& font, QWidget* parent)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(font);
    return label;
}

std::string rowLanguageNames(const std::vector<std::string>& codes)
{
    std::vector<std::string> names;
    for (const auto& code : codes)
        names.push_back(Strings::Onboarding::languageName(code));
    return Strings::list(names);
}

// Runs a model operation without waiting for it: the model's flags turn a second start away.
void startRowTask(QCoro::Task<> task)
{
    // The coroutine began when the model's method was called, and dropping its Task leaves it
    // running on its own. Its end is not seen here; the view learns of results through the model.
    static_cast<void>(std::move(task));
}

} // namespace

LocalWordRowView::LocalWordRowView(LocalWordsModel::Row row, LocalWordsModel& model,
                                   QWidget* parent)
    : QWidget(parent), m_row(std::move(row)), m_model(model)
{
    auto* line = BareLayout::row(this, 16);
    line->setContentsMargins(0, 12, 0, 12);
    // Built once and not touched by refresh(), so this column keeps the country, stores and
    // languages the view was made with.
    line->addWidget(place(), 0, Qt::AlignTop);

    m_content = new QWidget(this);
    auto* column = BareLayout::column(m_content, 8);
    m_ownRow = new QWidget(m_content);
    auto* own = BareLayout::row(m_ownRow, 8);
    own->setContentsMargins(0, 2, 0, 0);
    m_own = new CharterField(m_ownRow);
    m_own->setFont(Typeface::system(12.5));
    m_own->setPlaceholderText(toQString(Texts::yourWord()));
    m_own->setFixedWidth(kFieldWidth);
    // A local copy, so that find() and end() speak of the same map.
    const auto drafts = m_model.drafts();
    // A view built anew takes up the typing its predecessor left in the model.
    if (const auto draft = drafts.find(m_row.id); draft != drafts.end())
        m_own->setText(toQString(draft->second));
    // textEdited comes from the user's editing and not from setText(), so filling the field from
    // the model does not write the draft back.
    connect(m_own, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.setDraft(m_row.id, text.toStdString()); });
    connect(m_own, &QLineEdit::returnPressed, this,
            [this] { startRowTask(m_model.addOwn(m_row.id)); });
    own->addWidget(m_own, 0, Qt::AlignVCenter);
    auto* check = new OutlineButton(toQString(Texts::check()), true, m_ownRow);
    check->setToolTip(plainToolTip(toQString(Texts::checkHelp())));
    connect(check, &QAbstractButton::clicked, this,
            [this] { startRowTask(m_model.addOwn(m_row.id)); });
    m_check = check;
    own->addWidget(check, 0, Qt::AlignVCenter);
    own->addStretch(1);
    column->addWidget(m_ownRow);
    line->addWidget(m_content, 1, Qt::AlignTop);

    m_actionsSlot = new QWidget(this);
    m_actionsSlot->setFixedWidth(kActionsWidth);
    BareLayout::column(m_actionsSlot, 0);
    line->addWidget(m_actionsSlot, 0, Qt::AlignTop);

    connect(&m_model, &LocalWordsModel::changed, this, [this](LocalWordsModel::Field field) {
        using F = LocalWordsModel::Field;
        // These fields decide the spinners and enabled states that refresh() reads from the model.
        // Changes to the row itself arrive through setRow() instead.
        if (field == F::working || field == F::checkingWords || field == F::usingAll) refresh();
        if (field == F::drafts) {
            const auto drafts = m_model.drafts();
            const auto draft = drafts.find(m_row.id);
            // A missing draft counts as empty text. When the field already holds the text it is
            // left alone, because setText() would move the cursor to the end in the middle of
            // typing.
            const QString text = draft == drafts.end() ? QString() : toQString(draft->second);
            // Only a change from elsewhere (a word added clears the draft) reaches the field.
            if (m_own->text() != text) m_own->setText(text);
            // Runs even when the texts were equal, since after typing the field has changed before
            // this signal comes.
            refreshCheckButton();
        }
    });
    // Comes last because it uses the content column, the own-word field, its button and the
    // actions slot made above.
    refresh();
}

void LocalWordRowView::setRow(LocalWordsModel::Row row)
{
    // An equal row changes nothing. Rebuilding for it would replace chips and buttons under the
    // pointer and drop their keyboard focus.
    if (row == m_row) return;
    m_row = std::move(row);
    refresh();
}

QWidget* LocalWordRowView::place()
{
    auto* place = new QWidget(this);
    place->setFixedWidth(kPlaceWidth);
    auto* column = BareLayout::column(place, 3);
    column->addWidget(rowText(
        toQString(Strings::flag(m_row.country) + "  " + Strings::countryName(m_row.country)),
        Palette::ink, Typeface::system(13, QFont::DemiBold), place));
    std::vector<std::string> stores;
    for (const auto store : m_row.stores())
        stores.emplace_back(displayName(store));
    std::string joined;
    // The separator goes before the second and later names, so two stores read as "A · B" and one
    // as "A".
    for (const auto& name : stores)
        joined += (joined.empty() ? "" : " · ") + name;
    column->addWidget(rowText(toQString(joined), Palette::graphite, Typeface::system(11.5), place));
    column->addWidget(new WrappedText(toQString(Texts::searchIn(rowLanguageNames(m_row.languages))),
                                      Typeface::system(11.5), Palette::graphite, 0, place));
    return place;
}

bool LocalWordRowView::checkingWord(const LocalWordsModel::Candidate& candidate) const
{
    // The key has to match the model's own form, row id, bar, candidate id. The row id may contain
    // bars itself, as the gallery's rows do.
    return m_model.checkingWords().contains(m_row.id + "|" + candidate.id());
}

QString LocalWordRowView::checksText(const LocalWordsModel::Row& row,
                                     const LocalWordsModel::Candidate& candidate, bool checking)
{
    std::vector<std::string> sentences;
    std::optional<Day> latest;
    // Goes through the row's stores and not the map of checks, which fixes the order and leaves
    // out answers from stores the row does not have. A store without an answer is passed over.
    for (const auto store : row.stores()) {
        const auto found = candidate.checks.find(store);
        if (found == candidate.checks.end()) continue;
        const auto storeName = Strings::storeName(store);
        const auto country = Strings::countryName(row.country);
        sentences.push_back(found->second.suggested ? Texts::suggestedBy(storeName, country)
                                                    : Texts::notSuggestedBy(storeName, country));
        // One day stands for the whole line: answers of 12 and 14 December give two sentences
        // followed by the 14th.
        if (!latest || *latest < found->second.day) latest = found->second.day;
    }
    // Without an answer the line is empty while a check runs, which tells proposals() to leave it
    // out; otherwise it says that the word is not checked.
    if (sentences.empty()) return checking ? QString() : toQString(Texts::notChecked());
    std::string text;
    for (const auto& sentence : sentences)
        text += (text.empty() ? "" : " · ") + sentence;
    if (latest) text += " · " + Strings::shortDay(*latest);
    return toQString(text);
}

QString LocalWordRowView::checkLine() const
{
    return m_checkLine;
}

void LocalWordRowView::refresh()
{
    // A refresh can be set off by a press on one of the very chips being replaced, so the old
    // widget is deleted later, once control is back in the event loop. It is hidden at once so
    // that it does not stand beside the new one until then.
    if (m_shown != nullptr) {
        m_shown->hide();
        m_shown->deleteLater();
    }
    // proposals() fills this again when there is a choice; a verdict or an empty row leaves it
    // blank.
    m_checkLine.clear();
    const bool open = m_row.isOpen();
    if (m_row.state.stateCase == Case::kept) {
        // The state's text has two meanings: the reason, possibly empty, for a kept row, and the
        // word now in use for a used one.
        const auto& reason = m_row.state.text;
        m_shown = settled(
            toQString(reason.empty() ? std::string(Texts::kept()) : Texts::keptBecause(reason)),
            m_content);
    } else if (m_row.state.stateCase == Case::used) {
        m_shown = settled(
            toQString(Texts::usedSince(Strings::quoted(m_row.state.text),
                                       m_row.state.day ? Strings::shortDay(*m_row.state.day) : "")),
            m_content);
    } else {
        // Covers the remaining states, those with candidates as well as those without any.
        m_shown = proposals(m_content);
    }
    // Index 0 keeps the new part above the own-word field, which stays in the layout. The cast
    // relies on the content's layout being a vertical box.
    static_cast<QVBoxLayout*>(m_content->layout())->insertWidget(0, m_shown);
    m_ownRow->setVisible(open);
    refreshCheckButton();

    if (m_actions) {
        m_actions->hide();
        m_actions->deleteLater();
    }
    // Both point into the actions widget just given up, so they are cleared here and stay null for
    // a row that is not open.
    m_use = nullptr;
    m_keep = nullptr;
    // A hidden slot takes no room in the layout, so a verdict can use the width of the actions
    // too.
    m_actionsSlot->setVisible(open);
    if (open) {
        m_actions = actions(m_actionsSlot);
        m_actionsSlot->layout()->addWidget(m_actions);
    }
}

void LocalWordRowView::refreshCheckButton()
{
    // Blanks alone do not count as a word.
    m_check->setEnabled(!m_own->text().trimmed().isEmpty());
}

QWidget* LocalWordRowView::settled(const QString& text, QWidget* parent)
{
    auto* verdict = new QWidget(parent);
    auto* line = BareLayout::row(verdict, 6);
    line->setContentsMargins(0, 2, 0, 0);
    auto* icon = new PhIcon(Ph::checkCircle, 15, PhWeight::fill, verdict);
    icon->setTone(Palette::ink);
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* words = new WrappedText(text, Typeface::system(12.5), Palette::ink, 0, verdict);
    // The object name lets the label be found among the children; the note and the check line
    // below get one for the same use.
    words->setObjectName("verdict");
    line->addWidget(words, 1);
    return verdict;
}

QWidget* LocalWordRowView::proposals(QWidget* parent)
{
    auto* shown = new QWidget(parent);
    auto* column = BareLayout::column(shown, 8);
    // No candidates has two readings: the answer held nothing usable, or the question has not been
    // put yet. Either way there is no chip or check line to build.
    if (m_row.candidates.empty()) {
        auto* note = new WrappedText(toQString(m_row.state.stateCase == Case::nothing
                                                   ? Texts::nothingUsable()
                                                   : Texts::notAsked()),
                                     Typeface::system(12.5), Palette::graphite, 0, shown);
        note->setObjectName("note");
        column->addWidget(note);
        return shown;
    }
    const auto* choice = m_row.choice();
    auto* chips = new QWidget(shown);
    auto* flow = new FlowLayout(8, std::nullopt, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const auto& candidate : m_row.candidates) {
        // The press keeps a copy of the id and not the candidate, because setRow() replaces m_row
        // and a reference into it would dangle.
        const auto key = candidate.id();
        const bool chosen = choice != nullptr && choice->id() == key;
        flow->addWidget(new LocalWordChip(
            candidate, chosen, m_row.stores(), checkingWord(candidate),
            [this, key] { m_model.select(key, m_row.id); }, chips));
    }
    column->addWidget(chips);
    if (choice != nullptr) {
        // Kept in a member so that checkLine() gives the same text the label shows.
        m_checkLine = checksText(m_row, *choice, checkingWord(*choice));
        // While the choice's first check runs there is nothing to say yet.
        if (m_checkLine.isEmpty()) return shown;
        auto* line =
            new WrappedText(m_checkLine, Typeface::system(12),
                            choice->suggested() ? Palette::ink : Palette::graphite, 0, shown);
        line->setObjectName("checks");
        column->addWidget(line);
    }
    return shown;
}

QWidget* LocalWordRowView::actions(QWidget* parent)
{
    auto* actions = new QWidget(parent);
    auto* column = BareLayout::column(actions, 8);
    // The flags are read once, while the buttons are built. That is enough because a change of
    // working or usingAll runs refresh(), which builds them again.
    const bool working = m_model.working().contains(m_row.id);
    const auto* choice = m_row.choice();

    auto* use = new InkButton(toQString(Texts::use()), true, actions);
    use->setLabel(new WorkLabel(toQString(Texts::use()), std::nullopt, working,
                                toQString(Texts::switching())));
    setWorking(*use, working);
    // Using a word needs a choice, while keeping the present word does not, so the keep button
    // below lacks that condition. Both are shut while this row is being worked on or the model is
    // using all suggestions.
    use->setEnabled(!working && choice != nullptr && !m_model.usingAll());
    use->setToolTip(plainToolTip(
        toQString(choice != nullptr
                      ? Texts::useHelp(Strings::quoted(choice->text), Strings::quoted(m_row.word))
                      : std::string(Texts::notAsked()))));
    connect(use, &QAbstractButton::clicked, this, [this] { startRowTask(m_model.use(m_row.id)); });
    column->addWidget(use, 0, Qt::AlignRight);
    m_use = use;

    auto* keep = new TextLinkButton(toQString(Texts::keepThis()), actions);
    keep->setFont(Typeface::system(11.5));
    keep->setEnabled(!working && !m_model.usingAll());
    keep->setToolTip(plainToolTip(toQString(Texts::keepHelp())));
    connect(keep, &QAbstractButton::clicked, this,
            [this] { startRowTask(m_model.keep(m_row.id)); });
    column->addWidget(keep, 0, Qt::AlignRight);
    m_keep = keep;
    return actions;
}

} // namespace tallisk
