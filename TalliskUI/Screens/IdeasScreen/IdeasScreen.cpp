#include "IdeasScreen/IdeasScreen.h"
#include "Theme/Discard.h"
#include "Theme/PageColumn.h"

#include "AppModel/AppModel.h"
#include "Controls/CharterField.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Instruments/StatusValue.h"
#include "KeywordCells/DrawnCell.h"
#include "KeywordCells/KeywordCells.h"
#include "KeywordCells/KeywordPanels.h"
#include "Layouts/BareLayout.h"
#include "Motion/Motion.h"
#include "Motion/Reveal.h"
#include "Popularity/PopularityShown.h"
#include "Rows/HelpMark.h"
#include "Strings/Coherence.h"
#include "Strings/Estimate.h"
#include "Strings/Grid.h"
#include "Strings/Ideas.h"
#include "Strings/Keywords.h"
#include "Strings/TextHelpers.h"
#include "Strings/ToDo.h"
#include "Strings/Work.h"
#include "Text/UnicodeText.h"
#include "TheirKeywords/TheirKeywordsMenu.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/Hairline.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "PanelRows/WatchRow.h"
#include "Theme/WrappedText.h"
#include "Working/Spinner.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"
#include "Theme/PageScroll.h"

#include <QComboBox>
#include <QScrollArea>

#include <algorithm>

namespace tallisk {

namespace {

constexpr int kIdeasCellSpacing = 16;
constexpr int kIdeasPopularityWidth = 110;
constexpr int kIdeasMeasureWidth = 220;
constexpr int kIdeasActionsWidth = 104;
constexpr int kIdeasPositionWidth = 56;
constexpr int kIdeasDifficultyWidth = 132;
constexpr int kIdeasRowHeight = 48;

ToneLabel* ideasText(const QString& shown, Tone tone, const QFont& font, QWidget* parent)
{
    auto* label = new ToneLabel(shown, tone, parent);
    label->setFont(font);
    return label;
}

// A column of `width` points holding `content` at one end, centred vertically.
QWidget* ideasCell(QWidget* content, int width, Qt::Alignment alignment, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setFixedWidth(width);
    auto* line = BareLayout::row(box, 0);
    content->setParent(box);
    if (alignment & Qt::AlignRight) line->addStretch(1);
    line->addWidget(content, 0, Qt::AlignVCenter);
    if (alignment & Qt::AlignLeft) line->addStretch(1);
    return box;
}

// A small spinner and its words, in graphite: work under way in a cell or a panel.
QWidget* ideasWaiting(double spinner, const QString& words, double size, int spacing,
                      QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* line = BareLayout::row(box, spacing);
    setForegroundTone(*box, Palette::graphite);
    line->addWidget(new Spinner(spinner, box), 0, Qt::AlignVCenter);
    line->addWidget(ideasText(words, Palette::graphite, Typeface::system(size), box), 0,
                    Qt::AlignVCenter);
    line->addStretch(1);
    return box;
}

// A head of the list with its explanation beside it.
QWidget* ideasHead(const QString& head, const QString& help, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* line = BareLayout::row(box, 4);
    line->addWidget(
        ideasText(head, Palette::graphite, Typeface::system(11.5, QFont::DemiBold), box), 0,
        Qt::AlignVCenter);
    line->addWidget(new HelpMark(help, box), 0, Qt::AlignVCenter);
    return box;
}

OutlineButton* ideasWorkButton(const QString& title, std::optional<Ph> glyph, bool busy,
                               const QString& working, QWidget* parent)
{
    auto* button = new OutlineButton(busy ? working : title, true, parent);
    button->setLabel(new WorkLabel(title, glyph, busy, working));
    setWorking(*button, busy);
    button->setEnabled(!busy);
    return button;
}

bool measuresAll(const IdeasSlot& slot)
{
    return slot.measuringAll.has_value();
}

} // namespace

IdeasScreen::IdeasScreen(IdeasShown shown, Actions actions, bool scrolls, QWidget* parent)
    : QWidget(parent), m_shown(std::move(shown)), m_actions(std::move(actions)), m_scrolls(scrolls)
{
    auto* column = BareLayout::column(this, 0);
    QWidget* content = page();
    placePage(*column, content, m_scrolls, Qt::ScrollBarAlwaysOn);
    m_shownOnce = true;
}

QString IdeasScreen::storeLabel(Store store)
{
    return toQString(displayName(store));
}

QWidget* IdeasScreen::page()
{
    auto* page = new QWidget;
    auto* row = BareLayout::row(page, 0);
    row->setContentsMargins(32, 32, 32, 48);
    auto* body = new QWidget(page);
    body->setMaximumWidth(kPageMaxWidth - 64);
    m_column = BareLayout::column(body, 24);
    m_column->addWidget(header(body));
    m_column->addWidget(searchBar(body));
    m_hintSlot = new QWidget(body);
    BareLayout::column(m_hintSlot, 0);
    m_column->addWidget(m_hintSlot);
    m_resultsSlot = new QWidget(body);
    BareLayout::column(m_resultsSlot, 0);
    m_column->addWidget(m_resultsSlot);
    m_column->addStretch(1);
    row->addStretch(0);
    row->addWidget(body, 1);
    row->addStretch(0);
    showSearchBar();
    showHint();
    showResults();
    return page;
}

QWidget* IdeasScreen::header(QWidget* parent)
{
    namespace Texts = Strings::Ideas;
    auto* header = new QWidget(parent);
    auto* column = BareLayout::column(header, 12);

    std::string eyebrowText(displayName(m_shown.store));
    if (m_shown.productName) eyebrowText += " \u00B7 " + *m_shown.productName;
    ToneLabel* eyebrow = makeEyebrow(eyebrowText, header);
    Reveal::apply(*eyebrow, 0);
    column->addWidget(eyebrow);

    auto* title = ideasText(toQString(Texts::title()), Palette::ink, pageTitleFont(28), header);
    Reveal::apply(*title, 0.04);
    column->addWidget(title);

    auto* intro = new WrappedText(toQString(Texts::intro()), Typeface::system(13),
                                  Palette::graphite, 2, header);
    intro->setMaximumWidth(720);
    Reveal::apply(*intro, 0.06);
    column->addWidget(intro);

    if (!m_shown.competitors.empty()) {
        auto* menu = new TheirKeywordsMenu(m_shown.competitors, m_actions.theirKeywords, header);
        Reveal::apply(*menu, 0.07);
        column->addWidget(menu, 0, Qt::AlignLeft);
        m_menu = menu;
    }
    return header;
}

QWidget* IdeasScreen::searchBar(QWidget* parent)
{
    namespace Texts = Strings::Ideas;
    auto* panel = new Panel(20, parent);
    auto* bar = new QWidget;
    auto* line = BareLayout::row(bar, 12);

    auto* field = new CharterField(bar);
    field->setPlaceholderText(toQString(Texts::placeholder()));
    field->setFont(Typeface::system(13));
    m_field = field;
    connect(field, &QLineEdit::textEdited, this, [this](const QString& typed) {
        m_shown.seed = typed.toStdString();
        if (m_actions.setSeed) m_actions.setSeed(m_shown.seed);
        showSearchBar();
    });
    connect(field, &QLineEdit::returnPressed, this, [this] {
        if (m_actions.find) m_actions.find();
    });
    line->addWidget(field, 1, Qt::AlignVCenter);

    m_picker = new QComboBox(bar);
    m_picker->setFixedWidth(200);
    m_picker->setAccessibleName(toQString(Texts::country()));
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        m_shown.country = m_picker->itemData(index).toString().toStdString();
        if (m_actions.setCountry) m_actions.setCountry(m_shown.country);
    });
    line->addWidget(m_picker, 0, Qt::AlignVCenter);

    m_search = new InkButton(QString(), true, bar);
    m_searchLabel = new WorkLabel(toQString(Texts::search()), Ph::magnifyingGlass, false,
                                  toQString(Strings::Work::searching()));
    m_search->setLabel(m_searchLabel);
    connect(m_search, &QAbstractButton::clicked, this, [this] {
        if (m_actions.find) m_actions.find();
    });
    line->addWidget(m_search, 0, Qt::AlignVCenter);

    panel->setContent(bar);
    Reveal::apply(*panel, 0.08);
    return panel;
}

void IdeasScreen::show(IdeasShown shown)
{
    if (shown == m_shown) return;
    const bool headerChanged = shown.store != m_shown.store ||
                               shown.productName != m_shown.productName ||
                               shown.competitors != m_shown.competitors;
    const bool resultsChanged = shown.slot != m_shown.slot || shown.store != m_shown.store ||
                                shown.country != m_shown.country ||
                                shown.positionsApp != m_shown.positionsApp;
    m_shown = std::move(shown);
    if (headerChanged) {
        // Rare (another app or store): the page is laid out afresh, without its entrances.
        QLayoutItem* first = m_column->itemAt(0);
        QWidget* old = first != nullptr ? first->widget() : nullptr;
        m_menu = nullptr;
        QWidget* fresh = header(m_column->parentWidget());
        Motion::setRevealsAtOnce(*fresh, true);
        m_column->insertWidget(0, fresh);
        discard(old);
    }
    showSearchBar();
    if (resultsChanged) {
        showHint();
        showResults();
    }
}

void IdeasScreen::showSearchBar()
{
    const QString seed = toQString(m_shown.seed);
    if (m_field->text() != seed) m_field->setText(seed);

    QSignalBlocker quiet(m_picker);
    std::vector<std::string> listed;
    for (int index = 0; index < m_picker->count(); ++index)
        listed.push_back(m_picker->itemData(index).toString().toStdString());
    if (listed != m_shown.countries) {
        m_picker->clear();
        for (const auto& code : m_shown.countries)
            m_picker->addItem(toQString(Strings::flag(code) + "  " + Strings::countryName(code)),
                              toQString(code));
    }
    m_picker->setCurrentIndex(m_picker->findData(toQString(m_shown.country)));

    const bool searching = m_shown.slot.state == IdeasState::searching;
    m_searchLabel->setBusy(searching);
    setWorking(*m_search, searching);
    m_search->setEnabled(!searching && !trimmedWhitespace(m_shown.seed).empty());
}

void IdeasScreen::showHint()
{
    discard(m_hint);
    m_hint = nullptr;
    // An empty slot takes no room: the column's spacing would show twice.
    m_hintSlot->setVisible(false);
    const IdeasSlot& slot = m_shown.slot;
    if (slot.state != IdeasState::found || !hasAppleAdsPopularity(m_shown.store) ||
        slot.ideas.empty() || !slot.popularity.empty())
        return;
    m_hintSlot->setVisible(true);
    const auto words =
        slot.estimates.empty() ? Strings::Keywords::popularityHint() : Strings::Estimate::hint();
    m_hint = new PopularityHint(toQString(words), m_hintSlot);
    connect(&m_hint->button(), &QAbstractButton::clicked, this, [this] {
        if (m_actions.openSettings) m_actions.openSettings();
    });
    if (m_shownOnce)
        Motion::setRevealsAtOnce(*m_hint, true);
    else
        Reveal::apply(*m_hint, 0.1);
    m_hintSlot->layout()->addWidget(m_hint);
}

void IdeasScreen::showResults()
{
    namespace Texts = Strings::Ideas;
    discard(m_results);
    m_results = nullptr;
    m_measureAll = nullptr;
    m_count = nullptr;
    m_rows.clear();
    const IdeasSlot& slot = m_shown.slot;
    m_resultsSlot->setVisible(slot.state != IdeasState::idle);
    if (slot.state == IdeasState::idle) return;

    auto* panel = new Panel(20, m_resultsSlot);
    switch (slot.state) {
    case IdeasState::searching:
        panel->setContent(ideasWaiting(12, toQString(Texts::storeAnswering()), 13, 12, nullptr));
        break;
    case IdeasState::unavailable:
        panel->setContent(new WatchRow(Ph::wifiX, Palette::amber, toQString(Texts::noAnswer()),
                                       toQString(Texts::tryAgain())));
        break;
    case IdeasState::found:
    case IdeasState::idle:
        panel->setContent(list(nullptr));
        break;
    }
    m_results = panel;
    if (m_shownOnce)
        Motion::setRevealsAtOnce(*panel, true);
    else
        Reveal::apply(*panel, 0.12);
    m_resultsSlot->layout()->addWidget(panel);
}

QWidget* IdeasScreen::list(QWidget* parent)
{
    namespace Texts = Strings::Ideas;
    const IdeasSlot& slot = m_shown.slot;
    auto* list = new QWidget(parent);
    auto* column = BareLayout::column(list, 0);

    auto* heading = new QWidget(list);
    auto* headingLine = BareLayout::row(heading, 12);
    auto* names = new QWidget(heading);
    auto* namesColumn = BareLayout::column(names, 4);
    namesColumn->addWidget(makeEyebrow(Texts::ideasFor(slot.foundSeed), names));
    if (m_shown.positionsApp)
        namesColumn->addWidget(ideasText(toQString(Strings::Coherence::positionsFor(
                                             m_shown.positionsApp->displayName(), m_shown.store)),
                                         Palette::ink, Typeface::system(12.5, QFont::Medium),
                                         names));
    headingLine->addWidget(names, 0, Qt::AlignTop);
    headingLine->addStretch(1);
    const std::string country = slot.market ? slot.market->country : m_shown.country;
    m_count = ideasText(toQString(Texts::count(static_cast<std::int64_t>(slot.ideas.size()),
                                               Strings::countryName(country))),
                        Palette::graphite, Typeface::system(11.5), heading);
    headingLine->addWidget(m_count, 0, Qt::AlignTop);
    const bool unmeasured =
        std::any_of(slot.ideas.begin(), slot.ideas.end(),
                    [&](const auto& idea) { return !slot.checks.contains(idea.id()); });
    if (unmeasured || measuresAll(slot)) {
        const bool busy = measuresAll(slot);
        const QString progress = busy ? toQString(Strings::Work::measuring(
                                            slot.measuringAll->current(), slot.measuringAll->total))
                                      : QString();
        auto* button =
            ideasWorkButton(toQString(Texts::measureAll()), std::nullopt, busy, progress, heading);
        button->setToolTip(plainToolTip(toQString(Texts::measureAllHelp())));
        if (!busy && !slot.checking.empty()) button->setEnabled(false);
        connect(button, &QAbstractButton::clicked, this, [this] {
            if (m_actions.checkAll) m_actions.checkAll();
        });
        headingLine->addWidget(button, 0, Qt::AlignTop);
        m_measureAll = button;
    }
    column->addWidget(heading);
    column->addSpacing(12);

    if (!slot.ideas.empty()) {
        column->addWidget(columns(list));
        column->addSpacing(8);
    }
    auto* rule = new QWidget(list);
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    setForegroundTone(*rule, Palette::rule);
    rule->setBackgroundRole(QPalette::WindowText);
    column->addWidget(rule);
    column->addSpacing(8);

    if (slot.ideas.empty()) {
        column->addWidget(
            new EmptyNote(Ph::listMagnifyingGlass, toQString(Texts::nothingSuggested()), list));
        return list;
    }
    for (std::size_t i = 0; i < slot.ideas.size(); ++i) {
        QWidget* row = line(slot.ideas[i], list);
        if (i > 0) Hairline::over(*row);
        m_rows.push_back(row);
        column->addWidget(row);
    }
    return list;
}

QWidget* IdeasScreen::columns(QWidget* parent)
{
    namespace Texts = Strings::Ideas;
    auto* heads = new QWidget(parent);
    auto* line = BareLayout::row(heads, kIdeasCellSpacing);
    line->addWidget(ideasText(toQString(Strings::Grid::keyword()), Palette::graphite,
                              Typeface::system(11.5, QFont::DemiBold), heads),
                    1, Qt::AlignVCenter);
    line->addWidget(
        ideasCell(ideasHead(toQString(Strings::ToDo::popularity()),
                            toQString(Strings::Estimate::columnHelp(m_shown.store)), nullptr),
                  kIdeasPopularityWidth, Qt::AlignLeft, heads));
    line->addWidget(ideasCell(ideasHead(toQString(Texts::yourPositionAndDifficulty()),
                                        toQString(Texts::yourPositionHelp()), nullptr),
                              kIdeasMeasureWidth, Qt::AlignLeft, heads));
    auto* actions = new QWidget(heads);
    actions->setFixedWidth(kIdeasActionsWidth);
    line->addWidget(actions);
    return heads;
}

QWidget* IdeasScreen::line(const WordIdea& idea, QWidget* parent)
{
    namespace Texts = Strings::Ideas;
    const IdeasSlot& slot = m_shown.slot;
    auto* row = new QWidget(parent);
    row->setMinimumHeight(kIdeasRowHeight);
    auto* line = BareLayout::row(row, kIdeasCellSpacing);

    auto* keyword = new QWidget(row);
    auto* words = BareLayout::column(keyword, 2);
    auto* phrase = ideasText(toQString(idea.text), Palette::ink,
                             Typeface::system(13.5, QFont::DemiBold), keyword);
    phrase->setToolTip(plainToolTip(toQString(idea.text)));
    phrase->setMinimumWidth(0);
    phrase->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    words->addWidget(phrase);
    if (idea.tracked)
        words->addWidget(ideasText(toQString(Texts::alreadyTracked()), Palette::signal,
                                   Typeface::system(11.5, QFont::Medium), keyword));
    line->addWidget(keyword, 1, Qt::AlignVCenter);

    line->addWidget(
        ideasCell(popularity(idea, nullptr), kIdeasPopularityWidth, Qt::AlignLeft, row));
    line->addWidget(ideasCell(measure(idea, nullptr), kIdeasMeasureWidth, Qt::AlignLeft, row));

    QWidget* action = nullptr;
    if (idea.tracked) {
        auto* done = new QWidget;
        auto* doneLine = BareLayout::row(done, 4);
        auto* check = new PhIcon(Ph::check, 13, PhWeight::bold, done);
        check->setTone(Palette::graphite);
        doneLine->addWidget(check, 0, Qt::AlignVCenter);
        doneLine->addWidget(ideasText(toQString(Texts::tracked()), Palette::graphite,
                                      Typeface::system(12, QFont::Medium), done),
                            0, Qt::AlignVCenter);
        done->setToolTip(plainToolTip(toQString(Texts::alreadyInDaily())));
        action = done;
    } else {
        const bool busy = slot.tracking.contains(idea.id());
        auto* button = ideasWorkButton(toQString(Texts::track()), Ph::plus, busy,
                                       toQString(Strings::Work::adding()), nullptr);
        button->setToolTip(plainToolTip(toQString(Texts::addsToDaily(idea.text))));
        connect(button, &QAbstractButton::clicked, this, [this, text = idea.text] {
            if (m_actions.follow) m_actions.follow(WordIdea{text, false});
        });
        action = button;
    }
    line->addWidget(ideasCell(action, kIdeasActionsWidth, Qt::AlignRight, row));
    return row;
}

QWidget* IdeasScreen::popularity(const WordIdea& idea, QWidget* parent)
{
    const auto estimate = m_shown.slot.estimates.find(idea.id());
    if (estimate != m_shown.slot.estimates.end() &&
        estimate->second.kind == IdeaEstimate::Kind::estimating)
        return ideasWaiting(10, toQString(Strings::Estimate::estimating()), 12, 6, parent);
    return new PopularityShown(AppModel::figure(idea, m_shown.slot, m_shown.store), idea.text,
                               m_shown.store, true, parent);
}

QWidget* IdeasScreen::measure(const WordIdea& idea, QWidget* parent)
{
    namespace Texts = Strings::Ideas;
    const IdeasSlot& slot = m_shown.slot;
    const std::string key = idea.id();
    if (slot.checking.contains(key))
        return ideasWaiting(10, toQString(Strings::Work::measuring()), 12, 6, parent);

    const auto check = slot.checks.find(key);
    if (check != slot.checks.end() && check->second.reading) {
        const auto& reading = *check->second.reading;
        auto* box = new QWidget(parent);
        auto* line = BareLayout::row(box, 12);
        line->addWidget(
            ideasCell(new StatusValue(reading.status, searchCap(m_shown.store), 20, false),
                      kIdeasPositionWidth, Qt::AlignRight, box));
        QWidget* difficulty = nullptr;
        if (reading.competition) {
            difficulty = new CellView(DifficultyCell{*reading.competition}.drawn());
        } else {
            auto* dash =
                ideasText(QStringLiteral("\u2014"), Palette::hatch, Typeface::numeral(16), nullptr);
            dash->setToolTip(plainToolTip(toQString(Texts::notEnoughReviews())));
            difficulty = dash;
        }
        line->addWidget(ideasCell(difficulty, kIdeasDifficultyWidth, Qt::AlignLeft, box));
        return box;
    }
    if (check != slot.checks.end())
        return ideasText(toQString(Texts::noAnswerShort()), Palette::amberInk, Typeface::system(12),
                         parent);

    auto* button = new OutlineButton(toQString(Texts::measure()), true, parent);
    button->setToolTip(plainToolTip(toQString(Texts::measureHelp())));
    button->setEnabled(!measuresAll(slot));
    connect(button, &QAbstractButton::clicked, this, [this, idea] {
        if (m_actions.check) m_actions.check(idea);
    });
    return button;
}

} // namespace tallisk
