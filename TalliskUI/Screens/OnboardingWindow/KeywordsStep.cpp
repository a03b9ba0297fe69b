/*
 * Shows a two-panel page: keyword chips to tick on one side, the daily load they cause on the
 * other. Everything drawn comes from one Values snapshot. A click goes out through Actions to the
 * model, whose change signal brings a new snapshot to setValues(), and that rebuilds both panels
 * when something differs. Chips and tags are therefore short-lived, and pointers to them hold only
 * until the next rebuild. What lasts between rebuilds is the set of groups that have already
 * entered and the check figures on show, which stand still while the pointer rests on the
 * keywords.
 */
#include "OnboardingWindow/KeywordsStep.h"

#include "AppsViews/AppsViews.h"
#include "Controls/ChoiceChip.h"
#include "Controls/OutlineButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Instruments/InstrumentText.h"
#include "Layouts/FlowLayout.h"
#include "Motion/Reveal.h"
#include "OnboardingWindow/StepViews.h"
#include "Rows/HelpMark.h"
#include "Strings/Ideas.h"
#include "Strings/Onboarding.h"
#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"
#include "Text/UnicodeText.h"
#include "PanelRows/BaselineRow.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/Hairline.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tallisk {

namespace {

using AppsViews::text;
using StepViews::padded;

// A group's title in small engraved capitals, then an optional detail on the same baseline.
QWidget* groupTitle(std::string_view title, const std::optional<std::string>& detail,
                    QWidget* parent)
{
    auto* row = new BaselineRow(8, parent);
    QFont font = Typeface::engraved(9.5);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    auto* name = new WrappedText(upperInLanguage(title), font, Palette::ink);
    name->setOpacity(0.78);
    row->addText(name, false);
    if (detail) {
        row->addText(new WrappedText(toQString(*detail), Typeface::system(11.5), Palette::graphite),
                     false);
    }
    row->addSpacer(0);
    return row;
}

// Returns the holder and hands its layout back through `layout`, which must not be null: callers
// need the first as the chips' parent and the second to place them.
QWidget* flow(QWidget* parent, double spacing, FlowLayout** layout)
{
    auto* holder = new QWidget(parent);
    *layout = new FlowLayout(spacing, std::nullopt, holder);
    return holder;
}

} // namespace

MarketTag::MarketTag(const Market& market, QWidget* parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    auto* row = AppsViews::row(this, 5);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(
        text(toQString(Strings::flag(market.country)), Palette::ink, Typeface::system(11.5), this));
    row->addWidget(
        text(storeLabel(market.store), Palette::ink, Typeface::system(11.5, QFont::Medium), this));
    // Qt tooltips can interpret rich text, so the name is escaped to keep characters such as < or
    // & from being read as markup.
    setToolTip(toQString(Strings::place(market.store, market.country)).toHtmlEscaped());
    // Keeps the tag at the size its contents ask for, so a layout with room to spare does not
    // stretch the capsule.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString MarketTag::storeLabel(Store store)
{
    return toQString(displayName(store));
}

void MarketTag::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn half a pixel inside the widget, because a pen one unit wide spreads half to each side
    // of its path; on the bare rect the outer half would be cut off.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
    painter.fillPath(capsule, resolve(Palette::paper, *this));
    painter.strokePath(capsule, QPen(resolve(Palette::rule, *this), 1));
}

// This is the page's only reading of the model. Anything new the page is to show has to be read
// here, or changes to it will neither be drawn nor be noticed by the comparison in setValues().
KeywordsStep::Values KeywordsStep::valuesOf(const OnboardingModel& model)
{
    Values values;
    values.listing = model.listing();
    values.suggested = model.suggested();
    values.checks = model.checks();
    values.suggesting = model.suggesting();
    values.suggestionPlace = model.suggestionPlace();
    values.ticked = model.ticked();
    values.chosenForYou = model.chosenForYou();
    values.hasCompetitors = model.hasCompetitors();
    values.plan = model.plan();
    return values;
}

// The functions keep a reference to the model, so it has to outlive the page that holds them.
KeywordsStep::Actions KeywordsStep::actionsOn(OnboardingModel& model)
{
    Actions actions;
    actions.toggle = [&model](const KeywordCandidate& candidate) { model.toggle(candidate); };
    actions.chooseForMe = [&model] { model.chooseForMe(); };
    return actions;
}

KeywordsStep::KeywordsStep(OnboardingModel& model, QWidget* parent)
    : KeywordsStep(valuesOf(model), actionsOn(model), parent)
{
    // Connected after the page has been built from a first snapshot. With the page as context, Qt
    // drops the connection when the page is destroyed, so the captured `this` does not dangle.
    connect(&model, &OnboardingModel::changed, this,
            [this, &model] { setValues(valuesOf(model)); });
}

KeywordsStep::KeywordsStep(Values values, Actions actions, QWidget* parent)
    : QWidget(parent), m_values(std::move(values)), m_actions(std::move(actions))
{
    const auto panels = StepViews::headedPanels(
        this, OnboardingStep::keywords, toQString(Strings::Onboarding::keywordsLead()), kPlanWidth);
    m_keywords = panels.main;
    m_plan = panels.side;
    // Enter and Leave go to the panel, not to this widget; without the filter the page would not
    // know when to hold the figures still.
    m_keywords->installEventFilter(this);
    // Each panel gets one lasting holder with a column layout. rebuild() only empties and refills
    // that column, so the holders must exist before it first runs.
    for (auto* panel : {m_keywords, m_plan}) {
        auto* holder = new QWidget;
        AppsViews::column(holder, 0);
        panel->setContent(holder);
    }
    rebuild();
}

bool KeywordsStep::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_keywords) {
        if (event->type() == QEvent::Enter) {
            m_pointerOnKeywords = true;
        } else if (event->type() == QEvent::Leave) {
            // Cleared before the rebuild below, which takes over new checks only while this flag
            // is off.
            m_pointerOnKeywords = false;
            // The figures that came while the chips held still show now.
            if (m_shownChecks != m_values.checks) rebuild();
        }
    }
    // The events are only observed: passing on the base result lets the panel handle them as
    // usual.
    return QWidget::eventFilter(watched, event);
}

void KeywordsStep::setValues(Values values)
{
    // Equal values leave the widgets alone, sparing a rebuild that would replace the chip under
    // the pointer for nothing. Different values rebuild at once even under the pointer; only the
    // check figures wait.
    if (values == m_values) return;
    m_values = std::move(values);
    rebuild();
}

std::vector<KeywordsStep::Group>
KeywordsStep::groups(const std::vector<KeywordCandidate>& suggested)
{
    // The two lists grow together, so the position of a key in `keys` is the position of its
    // group. Groups stand in the order their prefix first appears: candidates for a, b, a give a
    // with two items, then b with one.
    std::vector<Group> groups;
    std::vector<std::string> keys;
    for (const auto& candidate : suggested) {
        // Candidates taken from the app's name or subtitle have no place under a typed prefix and
        // are passed over.
        if (candidate.source != KeywordCandidate::Source::suggested) continue;
        // Prefixes are matched in their composed form, while the group shows the prefix as its
        // first candidate spelled it.
        const auto key = composed(candidate.prefix);
        const auto found = std::find(keys.begin(), keys.end(), key);
        if (found == keys.end()) {
            keys.push_back(key);
            groups.push_back(Group{candidate.prefix, {candidate}});
        } else {
            groups[std::size_t(found - keys.begin())].items.push_back(candidate);
        }
    }
    return groups;
}

std::string KeywordsStep::help(const KeywordCandidate& candidate,
                               const std::optional<Ideas::Checked>& check)
{
    // Says first where the keyword comes from, then adds what the check has to tell. Without such
    // a detail the sentence on the source stands alone.
    std::string source;
    switch (candidate.source) {
    case KeywordCandidate::Source::name:
        source = Strings::Onboarding::inName();
        break;
    case KeywordCandidate::Source::subtitle:
        source = Strings::Onboarding::inSubtitle();
        break;
    case KeywordCandidate::Source::suggested:
        source = Strings::Onboarding::shownFor(candidate.prefix);
        break;
    }
    if (const auto more = OnboardingKeywords::detailHelp(check)) source += " " + *more;
    return source;
}

// Looks the chip up by its candidate's id and gives null when none is on the page. Should the
// listing and the suggestions share an id, the listing's chip is found, as it was added first.
ChoiceChip* KeywordsStep::chip(const std::string& key) const
{
    for (const auto& [chipKey, chip] : m_chips) {
        if (chipKey == key) return chip;
    }
    return nullptr;
}

void KeywordsStep::rebuild()
{
    // A figure widens its chip, and the chips after it reflow: while the pointer rests on the
    // keywords, the chips keep the figures they show, so the one under it stays there.
    if (!m_pointerOnKeywords) m_shownChecks = m_values.checks;
    StepViews::keepingFocus(*this, [this] {
        // These lists hold plain pointers to widgets about to be cleared from the panels, so they
        // are emptied before the panels are, then refilled while the new content is built.
        m_chips.clear();
        m_groupRows.clear();
        m_tags.clear();
        for (auto* panel : {m_keywords, m_plan})
            AppsViews::clear(*panel->content()->layout());
        m_keywords->content()->layout()->addWidget(keywordsContent());
        m_plan->content()->layout()->addWidget(planContent());
    });
}

QWidget* KeywordsStep::heading(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = AppsViews::column(holder, 12);
    column->setContentsMargins(0, 0, 0, 8);
    auto* line = new QWidget(holder);
    auto* row = AppsViews::row(line, 8);
    row->addWidget(makeEyebrow(Strings::Onboarding::keywords(), line));
    row->addWidget(new HelpMark(toQString(Strings::Onboarding::keywordHelp()), line));
    // Counts all ticked keywords against the cap, wherever they came from, so the number can
    // exceed the chosen chips of one section.
    m_tickedCount = text(toQString(Strings::Onboarding::ticked(std::int64_t(m_values.ticked.size()),
                                                               std::int64_t(kCap))),
                         Palette::graphite, Typeface::system(11.5), line);
    row->addWidget(m_tickedCount);
    row->addStretch(1);
    // The stretch before it may shrink to nothing in a narrow panel; this keeps a gap of 12
    // between the count and the button even then.
    row->addSpacing(12);
    // Created without text because the label, a glyph with words, is set as a widget below. The
    // accessible name must therefore be given separately.
    m_choose = new OutlineButton(QString(), true, line);
    m_choose->setObjectName(QStringLiteral("chooseForMe"));
    StepViews::markBulk(*m_choose);
    const QString choose = toQString(Strings::Onboarding::chooseForMe());
    m_choose->setLabel(StepViews::glyphLabel(choose, Ph::sparkle, 14, PhWeight::fill,
                                             m_choose->font(), Palette::ink, false, nullptr));
    m_choose->setAccessibleName(choose);
    m_choose->setToolTip(
        toQString(Strings::Onboarding::chooseForMeHelp(std::int64_t(kCap))).toHtmlEscaped());
    // With neither listing words nor suggestions there is nothing to choose from, so the button
    // waits for the first of either.
    m_choose->setEnabled(!m_values.listing.empty() || !m_values.suggested.empty());
    // An action may be left empty, and calling an empty std::function throws, hence the test
    // before the call.
    connect(m_choose, &QAbstractButton::clicked, this, [this] {
        if (m_actions.chooseForMe) m_actions.chooseForMe();
    });
    row->addWidget(m_choose);
    column->addWidget(line);
    column->addWidget(AppsViews::divider(holder));
    return holder;
}

QWidget* KeywordsStep::chipFor(const KeywordCandidate& candidate, QWidget* parent)
{
    const auto key = candidate.id();
    // Read from the figures on show, not from the latest values: a check that arrives while the
    // pointer rests on the keywords stays out of both the chip and its help until the pointer
    // leaves.
    const auto found = m_shownChecks.find(key);
    const auto check = found == m_shownChecks.end() ? std::nullopt : std::optional(found->second);
    ChoiceChip::Values values;
    values.title = toQString(candidate.text);
    // The ticked list holds candidate ids, so chosen chips are found by the same key that names
    // the chip and indexes the checks.
    values.chosen =
        std::find(m_values.ticked.begin(), m_values.ticked.end(), key) != m_values.ticked.end();
    // Turns false as soon as kCap keywords are ticked. It is worked out from the count alone, the
    // same for chosen and unchosen chips.
    values.enabled = m_values.ticked.size() < kCap;
    values.help = toQString(help(candidate, check));
    if (const auto detail = OnboardingKeywords::detail(check)) values.detail = toQString(*detail);
    auto* chip = new ChoiceChip(values, parent);
    chip->setObjectName(QStringLiteral("keyword:") + toQString(key));
    // The candidate is captured by value, since groupsView() passes in elements of a temporary
    // list that is gone long before a click.
    connect(chip, &QAbstractButton::clicked, this, [this, candidate] {
        if (m_actions.toggle) m_actions.toggle(candidate);
    });
    m_chips.emplace_back(key, chip);
    return chip;
}

QWidget* KeywordsStep::keywordsContent()
{
    auto* content = new QWidget;
    auto* column = AppsViews::column(content, 0);
    column->addWidget(heading(content));

    if (m_values.chosenForYou) {
        column->addWidget(
            padded(StepViews::glyphLabel(toQString(Strings::Onboarding::chosenForYou()),
                                         Ph::sparkle, 15, PhWeight::fill, Typeface::system(12.5),
                                         Palette::ink, true, nullptr),
                   QMargins(0, 0, 0, 12), content));
    }

    // The listing's words come first. When there are none, the note says so only once suggesting
    // has left idle; before that the section is left out altogether.
    if (!m_values.listing.empty()) {
        // The legend explains the figures on the chips, so it follows the checks on show and stays
        // away while no chip can carry one.
        const auto legend = m_shownChecks.empty()
                                ? std::nullopt
                                : std::optional(std::string(Strings::Onboarding::checksLegend()));
        column->addWidget(padded(groupTitle(Strings::Onboarding::fromListing(), legend, nullptr),
                                 QMargins(0, 4, 0, 10), content));
        FlowLayout* layout = nullptr;
        auto* chips = flow(content, 8, &layout);
        for (const auto& candidate : m_values.listing)
            layout->addWidget(chipFor(candidate, chips));
        column->addWidget(chips);
    } else if (m_values.suggesting != Suggesting::idle) {
        column->addWidget(new EmptyNote(Ph::listMagnifyingGlass,
                                        toQString(Strings::Onboarding::noListingWords()), content));
    }

    // Names the store and country the suggestions come from; until that place is known, the title
    // appears without a detail.
    std::optional<std::string> place;
    if (const auto& market = m_values.suggestionPlace)
        place = Strings::Onboarding::suggestedBy(market->store, market->country);
    column->addWidget(padded(groupTitle(Strings::Onboarding::asPeopleType(), place, nullptr),
                             QMargins(0, 20, 0, 10), content));
    column->addWidget(groupsView(content));
    // A null state means there is nothing to report, and no empty row is added.
    if (auto* state = suggestionState(content)) column->addWidget(state);

    // The line about the cap is present from the start and only darkens when the cap is reached,
    // so the page does not shift at that moment.
    const bool capReached = m_values.ticked.size() >= kCap;
    m_capLine =
        text(toQString(Strings::Onboarding::capReached(std::int64_t(kCap))),
             capReached ? Palette::ink : Palette::graphite, Typeface::system(12), nullptr, true);
    column->addWidget(padded(m_capLine, QMargins(0, 12, 0, 0), content));
    column->addStretch(1);
    return content;
}

QWidget* KeywordsStep::groupsView(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = AppsViews::column(holder, 0);
    int n = 0;
    for (const auto& group : groups(m_values.suggested)) {
        auto* line = new QWidget(holder);
        auto* row = AppsViews::row(line, 12);
        row->setContentsMargins(0, 8, 0, 8);
        auto* prefix = text(toQString(Strings::quoted(group.prefix)), Palette::graphite,
                            Typeface::system(12), line, true);
        // One width for every prefix, so the chips of all groups begin at the same edge.
        prefix->setFixedWidth(118);
        // Limits a long prefix to two lines: with a line spacing of 15 that is 30 pixels, and a
        // third line would not show.
        prefix->setMaximumHeight(2 * prefix->fontMetrics().lineSpacing());
        prefix->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row->addWidget(padded(prefix, QMargins(0, 5, 0, 0), line), 0, Qt::AlignTop);
        FlowLayout* layout = nullptr;
        auto* chips = flow(line, 8, &layout);
        for (const auto& candidate : group.items)
            layout->addWidget(chipFor(candidate, chips));
        row->addWidget(chips, 1, Qt::AlignTop);
        if (n > 0) Hairline::over(*line);
        column->addWidget(line);
        // A group enters once, as it arrives; rebuilt later, it stays in place.
        const auto key = composed(group.prefix);
        // The insertion reports true only for a key not seen before. rebuild() leaves this set
        // alone, so a group that goes away and comes back does not fade in again.
        if (m_entered.insert(key).second) Reveal::apply(*line, 0);
        m_groupRows.push_back(line);
        ++n;
    }
    return holder;
}

// Gives the line below the groups, or null when none is due: before asking, and after an answer
// that brought suggestions.
QWidget* KeywordsStep::suggestionState(QWidget* parent)
{
    switch (m_values.suggesting) {
    case Suggesting::idle:
        return nullptr;
    case Suggesting::asking:
        return padded(
            StepViews::waitingLine(toQString(Strings::Ideas::storeAnswering()), 12.5, 16, nullptr),
            QMargins(0, 12, 0, 0), parent);
    case Suggesting::answered:
        if (!m_values.suggested.empty()) return nullptr;
        return new EmptyNote(Ph::listMagnifyingGlass,
                             toQString(Strings::Onboarding::noSuggestion()), parent);
    // Leaves the switch for the note at the end, which appears whether or not some suggestions are
    // already listed.
    case Suggesting::silent:
        break;
    }
    return new EmptyNote(Ph::wifiX, toQString(Strings::Onboarding::storeSilent()), parent);
}

QWidget* KeywordsStep::planContent()
{
    const auto& plan = m_values.plan;
    const auto markets = plan.markets();
    auto* content = new QWidget;
    auto* column = AppsViews::column(content, 12);
    column->addWidget(new PanelTitle(toQString(Strings::Onboarding::everyDay()), std::nullopt,
                                     false, std::nullopt, std::nullopt, content));

    auto* figure = new BaselineRow(8, content);
    figure->setObjectName(QStringLiteral("figure"));
    figure->addLabel(text(toQString(Strings::grouped(plan.searchesPerDay())), Palette::ink,
                          Typeface::numeral(42), figure));
    figure->addText(new WrappedText(toQString(Strings::Onboarding::perDay()),
                                    Typeface::system(13, QFont::Medium), Palette::graphite),
                    false);
    figure->addSpacer(0);
    column->addWidget(figure);

    // With no keyword ticked there is no searching to time, so the line is left out, while the
    // figure and the sentence below still appear.
    if (plan.keywords >= 1) {
        auto* time = StepViews::glyphLabel(
            toQString(Strings::Onboarding::searchingTime(plan.minutesPerDay())), Ph::clock, 15,
            PhWeight::regular, Typeface::system(12.5), Palette::ink, true, content);
        time->setObjectName(QStringLiteral("searchingTime"));
        column->addWidget(time);
    }
    column->addWidget(
        StepViews::wrapping(toQString(Strings::Onboarding::eachSearched(plan.keywords)),
                            Typeface::system(12.5), Palette::ink, content));

    FlowLayout* layout = nullptr;
    auto* tags = flow(content, 6, &layout);
    // Shows the leading markets in the plan's order and sums up the rest in one text. If
    // kShownMarkets were 4, nine markets would give four tags and a count of 5.
    for (std::size_t i = 0; i < markets.size() && i < kShownMarkets; ++i) {
        auto* tag = new MarketTag(markets[i], tags);
        layout->addWidget(tag);
        m_tags.push_back(tag);
    }
    // The sizes are unsigned, so the subtraction below is meaningful only under this condition;
    // with fewer markets it would wrap to a huge number.
    if (markets.size() > kShownMarkets) {
        auto* more = text(toQString(Strings::Onboarding::moreMarkets(
                              std::int64_t(markets.size() - kShownMarkets))),
                          Palette::graphite, Typeface::system(11.5, QFont::Medium), tags);
        more->setObjectName(QStringLiteral("moreMarkets"));
        // Given the height of a tag so that it sits level with the capsules in the same flow.
        more->setFixedHeight(MarketTag::kHeight);
        layout->addWidget(more);
    }
    column->addWidget(tags);

    std::string checks = Strings::Onboarding::checks(plan.checksPerDay());
    // The extra sentence is appended only when competitors were chosen; the count before it comes
    // from the plan either way.
    if (m_values.hasCompetitors)
        checks += " " + std::string(Strings::Onboarding::competitorsShare());
    auto* line = StepViews::wrapping(toQString(checks), Typeface::system(11.5), Palette::graphite,
                                     content, 1.5);
    // The help text has two wordings, and one App Store market among the plan's markets is enough
    // to pick the first. A plan without markets gets the other.
    const bool appStore = std::any_of(markets.begin(), markets.end(), [](const Market& market) {
        return market.store == Store::appStore;
    });
    line->setToolTip(toQString(Strings::Onboarding::checksHelp(appStore)).toHtmlEscaped());
    line->setObjectName(QStringLiteral("checks"));
    column->addWidget(line);
    column->addStretch(1);
    return content;
}

} // namespace tallisk
