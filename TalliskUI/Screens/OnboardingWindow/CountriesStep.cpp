/*
 * Lets the user pick the countries to be measured, with proposals in the main panel and the chosen
 * countries, their controls and the resulting load in the side panel. The model is copied into a
 * Values snapshot, and both panels are built from that snapshot alone. A press goes out through an
 * Actions callback, and the model's changed signal brings the result back as new Values, which
 * replace the contents of both panels. Two things hold a change back: an open country list delays
 * the rebuild until it closes, and a pointer over the proposals keeps their rows in the order
 * already shown.
 */
#include "OnboardingWindow/CountriesStep.h"

#include "AppsViews/AppsViews.h"
#include "Controls/ChoiceChip.h"
#include "Controls/CountryChooser.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Countries/OnboardingCountries.h"
#include "FirstRun/OnboardingPlan.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Layouts/FlowLayout.h"
#include "OnboardingWindow/StepViews.h"
#include "Strings/Lists.h"
#include "Strings/Onboarding.h"
#include "Strings/TextHelpers.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/Hairline.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <memory>
#include <utility>
#include <set>

namespace tallisk {

namespace {

using AppsViews::text;
using StepViews::padded;

// Two arrangements of one content: the wide one while it fits the width, else the narrow one.
class TwoArrangements final : public QWidget {
public:
    // Both arrangements become children here, so callers may build them without a parent. They
    // carry the same content, and which one is seen is settled in resizeEvent().
    TwoArrangements(QWidget* wide, QWidget* narrow, QWidget* parent)
        : QWidget(parent), m_wide(wide), m_narrow(narrow)
    {
        wide->setParent(this);
        narrow->setParent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Without the height-for-width flag a parent layout would take the height from sizeHint(),
        // which is that of the wide arrangement, and wrapped text in the narrow one would be cut.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // The one test for which arrangement applies, shared by heightForWidth() and resizeEvent() so
    // that the height asked for belongs to the arrangement shown. If the wide one needs at least
    // 320, a width of 320 shows it and 319 shows the narrow one.
    bool wideAt(int width) const { return width >= m_wide->minimumSizeHint().width(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const QWidget* shown = wideAt(width) ? m_wide : m_narrow;
        // A heading line with no button beside its eyebrow still takes its whole row.
        return std::max(shown->hasHeightForWidth() ? shown->heightForWidth(width)
                                                   : shown->sizeHint().height(),
                        shown->minimumHeight());
    }
    QSize sizeHint() const override { return m_wide->sizeHint(); }
    // The minimum width is the narrow arrangement's, otherwise the parent could never shrink far
    // enough for the switch to happen. The height of 0 leaves the real height to heightForWidth().
    QSize minimumSizeHint() const override { return {m_narrow->minimumSizeHint().width(), 0}; }

protected:
    // Only the arrangement being shown is given the new geometry. The hidden one may keep a stale
    // size, because the resize that brings it back also sets its geometry.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const bool wide = wideAt(width());
        m_wide->setVisible(wide);
        m_narrow->setVisible(!wide);
        (wide ? m_wide : m_narrow)->setGeometry(rect());
    }

private:
    QWidget* m_wide;
    QWidget* m_narrow;
};

// The chip's close button: an x in an 18-point disc that shows under the pointer.
class CloseButton final : public QAbstractButton {
public:
    explicit CloseButton(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedSize(18, 18);
        setAttribute(Qt::WA_Hover);
        PointingHand::followEnabled(*this);
    }

protected:
    bool hitButton(const QPoint& pos) const override
    {
        // Only the disc takes presses, not the square around it. The centre is (9, 9), so a press
        // at the corner (0, 0) is about 12.7 away and misses, while one at (9, 1) is 8 away and
        // hits.
        return QLineF(QPointF(pos), QRectF(rect()).center()).length() <= 9;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool hovering = underMouse();
        if (hovering) {
            QColor wash = resolve(Palette::ink, *this);
            wash.setAlphaF(0.08f);
            painter.setBrush(wash);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRectF(rect()));
        }
        painter.setPen(resolve(hovering ? Palette::ink : Palette::graphite, *this));
        // An 11-point glyph in an 18-point square leaves 7, hence the inset of 3.5 on either side.
        // The two numbers have to change together with the fixed size.
        Glyphs::draw(painter, Ph::x, QPointF(3.5, 3.5), 11, PhWeight::bold);
    }
    // Both the disc and the colour of the x depend on underMouse(), so crossing the edge in either
    // direction asks for a repaint.
    void enterEvent(QEnterEvent* event) override
    {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent* event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }
};

// The chooser's face: a plus and the words, on a surface rounded rectangle edged in rule. It
// stands as tall as the compact bulk button beside it, the words in its middle.
class AddFace final : public QWidget {
public:
    explicit AddFace(QWidget* parent = nullptr) : QWidget(parent)
    {
        setFixedHeight(OutlineButton::compactHeight());
        auto* row = AppsViews::row(this, 0);
        row->setContentsMargins(12, 0, 12, 0);
        row->addWidget(StepViews::glyphLabel(toQString(Strings::Onboarding::addCountry()), Ph::plus,
                                             14, PhWeight::bold,
                                             Typeface::system(12, QFont::Medium), Palette::ink,
                                             false, this),
                       0, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The half-point inset centres the 1-point pen inside the widget. On the bare rectangle,
        // half of the stroke would fall outside and be clipped.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        painter.fillPath(shape, resolve(Palette::surface, *this));
        painter.strokePath(shape, QPen(resolve(Palette::rule, *this), 1));
    }
};

QWidget* rule(QWidget* parent)
{
    return AppsViews::divider(parent);
}

} // namespace

// A capsule with flag and name, plus a close button if the country may be removed. The widget
// doesn't remove itself: it calls the callback and relies on its owner to rebuild the list.
MeasuredCountry::MeasuredCountry(std::string country, bool removable, std::function<void()> remove,
                                 QWidget* parent)
    : QWidget(parent), m_country(std::move(country))
{
    setFixedHeight(28);
    auto* row = AppsViews::row(this, 6);
    // The right margin drops from 10 to 4 beside a close button, since the x already has empty
    // space around it inside its 18-point square.
    row->setContentsMargins(10, 0, removable ? 4 : 10, 0);
    row->addWidget(
        text(toQString(Strings::flag(m_country)), Palette::ink, Typeface::system(13), this));
    const QString name = toQString(Strings::countryName(m_country));
    row->addWidget(text(name, Palette::ink, Typeface::system(12.5, QFont::Medium), this));
    if (removable) {
        m_close = new CloseButton(this);
        m_close->setObjectName(QStringLiteral("remove:") + toQString(m_country));
        const QString help = toQString(Strings::Onboarding::remove(name.toStdString()));
        m_close->setToolTip(help.toHtmlEscaped());
        m_close->setAccessibleName(help);
        // The callback is moved into the connection, so it lives as long as the button does. An
        // empty one turns a press into nothing instead of a thrown std::bad_function_call.
        connect(m_close, &QAbstractButton::clicked, this, [remove = std::move(remove)] {
            if (remove) remove();
        });
        row->addWidget(m_close);
    }
}

void MeasuredCountry::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    // A radius of half the height makes the ends full half circles: at the fixed height of 28 the
    // inset frame is 27 tall, which gives 13.5.
    capsule.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
    painter.fillPath(capsule, resolve(Palette::paper, *this));
    painter.strokePath(capsule, QPen(resolve(Palette::rule, *this), 1));
}

// Collects what the step displays into one comparable snapshot. Anything new that the panels are
// to show has to be added here and to the comparison of Values, or setValues() won't notice that
// it changed.
CountriesStep::Values CountriesStep::valuesOf(const OnboardingModel& model)
{
    Values values;
    values.proposals = model.proposals();
    values.countries = model.countries();
    values.reading = model.readingCountries();
    values.appLanguages = model.appLanguages();
    values.marketCount = model.plan().markets().size();
    values.stores = model.stores();
    return values;
}

// The callbacks hold the model by reference, so it must outlive the step. They return nothing: the
// outcome of a press is seen only when the model reports a change.
CountriesStep::Actions CountriesStep::actionsOn(OnboardingModel& model)
{
    Actions actions;
    actions.addCountry = [&model](const std::string& code) { model.addCountry(code); };
    actions.removeCountry = [&model](const std::string& code) { model.removeCountry(code); };
    actions.addSuggested = [&model] { model.addSuggested(); };
    actions.keepSuggested = [&model] { model.keepSuggested(); };
    actions.addAllCountries = [&model] { model.addAllCountries(); };
    return actions;
}

// The delegated constructor builds the first contents from a snapshot, and the connection then
// takes a fresh snapshot on each change. With the step as context object, the connection ends when
// the step is destroyed.
CountriesStep::CountriesStep(OnboardingModel& model, QWidget* parent)
    : CountriesStep(valuesOf(model), actionsOn(model), parent)
{
    connect(&model, &OnboardingModel::changed, this,
            [this, &model] { setValues(valuesOf(model)); });
}

// Works without a model, from plain values and callbacks. Whoever uses it this way has to pass
// later changes in through setValues(). The panels must be assigned before rebuild(), which fills
// them.
CountriesStep::CountriesStep(Values values, Actions actions, QWidget* parent)
    : QWidget(parent), m_values(std::move(values)), m_actions(std::move(actions))
{
    const auto panels =
        StepViews::headedPanels(this, OnboardingStep::countries,
                                toQString(Strings::Onboarding::countriesLead()), kMeasuredWidth);
    m_suggested = panels.main;
    m_measured = panels.side;
    m_suggested->installEventFilter(this);
    rebuild();
}

// Tracks whether the pointer is over the proposals panel. Qt sends the panel no Leave when the
// pointer moves on to one of its children, so the flag stays set over rows and chips. Events are
// observed, not consumed.
bool CountriesStep::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_suggested) {
        if (event->type() == QEvent::Enter) {
            m_pointerOnProposals = true;
        } else if (event->type() == QEvent::Leave) {
            m_pointerOnProposals = false;
            // The rows held still for the pointer; with it gone they take the ranking again.
            if (m_shownProposals != m_values.proposals) rebuildWhenFree();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Orders new proposals so that rows already on screen keep their relative order: first those shown
// that are still proposed, then newcomers in ranking order. With de, fr, us shown and us, de, jp
// proposed, the result is de, us, jp. The entries are copied from the new proposals, so their
// reasons are current. It counts on a country being proposed once, because suggestedContent()
// indexes the result by the number of proposals.
std::vector<CountryProposal>
CountriesStep::keptInPlace(const std::vector<std::string>& shown,
                           const std::vector<CountryProposal>& proposals)
{
    std::vector<CountryProposal> ordered;
    ordered.reserve(proposals.size());
    const auto proposalOf = [&](const std::string& code) {
        return std::find_if(
            proposals.begin(), proposals.end(),
            [&](const CountryProposal& proposal) { return proposal.country == code; });
    };
    for (const auto& code : shown) {
        if (const auto found = proposalOf(code); found != proposals.end())
            ordered.push_back(*found);
    }
    for (const auto& proposal : proposals) {
        if (std::find(shown.begin(), shown.end(), proposal.country) == shown.end())
            ordered.push_back(proposal);
    }
    return ordered;
}

// Counts the proposals not chosen yet, which is the number on the bulk add button. With de, fr, us
// proposed and de, gb chosen it is 2; gb plays no part because it was not proposed.
std::size_t CountriesStep::toAdd(const Values& values)
{
    return std::size_t(std::count_if(
        values.proposals.begin(), values.proposals.end(), [&](const CountryProposal& proposal) {
            return std::find(values.countries.begin(), values.countries.end(), proposal.country) ==
                   values.countries.end();
        }));
}

// The countries still open to choice, in the order of OnboardingCountries::all(). An empty result
// means that all of them are chosen, which disables the chooser and may change what the bulk
// button does.
std::vector<std::string> CountriesStep::choosable(const Values& values)
{
    std::vector<std::string> codes;
    for (const auto& code : OnboardingCountries::all()) {
        if (std::find(values.countries.begin(), values.countries.end(), code) ==
            values.countries.end())
            codes.push_back(code);
    }
    return codes;
}

// Equal values return early, so a change signal that touches nothing shown here leaves the widgets
// alone. Otherwise the new values are stored at once, even if the rebuild has to wait.
void CountriesStep::setValues(Values values)
{
    if (values == m_values) return;
    m_values = std::move(values);
    rebuildWhenFree();
}

void CountriesStep::rebuildWhenFree()
{
    // The model changes while the user looks for a country (the proposals are still being read):
    // rebuilding now would take the open list away under the user's hands, so it waits until
    // the list closes.
    if (m_chooser != nullptr && m_chooser->isOpen()) {
        // Several changes during one open list end in a single rebuild. Nothing needs queuing,
        // because m_values already holds the latest state when the rebuild runs.
        m_rebuildWaits = true;
        return;
    }
    rebuild();
}

// Folding belongs to the view and not to the model, so it doesn't pass through setValues(). The
// early return spares a rebuild when the state is already as asked.
void CountriesStep::setShowsAll(bool on)
{
    if (on == m_showsAll) return;
    m_showsAll = on;
    rebuild();
}

void CountriesStep::setShowsEveryCountry(bool on)
{
    if (on == m_showsEveryCountry) return;
    m_showsEveryCountry = on;
    rebuild();
}

// The single way into rebuildContents(). A rebuild replaces the widgets, including the one with
// keyboard focus, so it runs inside keepingFocus().
void CountriesStep::rebuild()
{
    StepViews::keepingFocus(*this, [this] { rebuildContents(); });
}

// Replaces the contents of both panels from m_values. The row order has to be settled first, since
// suggestedContent() reads m_shownProposals.
void CountriesStep::rebuildContents()
{
    if (m_pointerOnProposals) {
        std::vector<std::string> shown;
        for (const auto& proposal : m_shownProposals)
            shown.push_back(proposal.country);
        m_shownProposals = keptInPlace(shown, m_values.proposals);
    } else {
        m_shownProposals = m_values.proposals;
    }
    // These point into the contents about to be cleared, and the next pass may not create a link
    // or an add button to replace them. The chooser, the bulk button and the measured title need
    // no reset, because measuredContent() assigns them anew on each pass.
    m_suggestionChips.clear();
    m_measuredChips.clear();
    m_showAllLink = nullptr;
    m_addSuggested = nullptr;
    // The old contents may hold the sender of the press that brought us here: they go later.
    for (auto* panel : {m_suggested, m_measured}) {
        // The holder is made on the first pass only. Later passes keep it and swap what its layout
        // contains, so the panel's own content widget stays the same.
        if (!panel->content()) {
            auto* holder = new QWidget;
            AppsViews::column(holder, 0);
            panel->setContent(holder);
        }
        AppsViews::clear(*panel->content()->layout());
    }
    m_suggested->content()->layout()->addWidget(suggestedContent());
    m_measured->content()->layout()->addWidget(measuredContent());
}

// Builds heading, rows and status lines. Rows come from m_shownProposals, which may be in a
// different order from m_values.proposals but has to be the same length, as the count is taken
// from the latter.
QWidget* CountriesStep::suggestedContent()
{
    auto* content = new QWidget;
    auto* column = AppsViews::column(content, 0);
    const auto count = m_values.proposals.size();
    const auto adding = toAdd(m_values);
    column->addWidget(heading(count, adding, content));

    const bool reading =
        m_values.reading.readingCase == OnboardingModel::ReadingCountries::Case::reading;
    const bool folded = !m_showsAll && count > kFoldedProposals;
    const std::size_t shown = folded ? kFoldedProposals : count;
    for (std::size_t i = 0; i < shown; ++i) {
        auto* line = row(m_shownProposals[i], content);
        // The heading already ends in a rule, so the first row gets no hairline of its own.
        if (i > 0) Hairline::over(*line);
        column->addWidget(line);
    }
    // Placeholder rows stand in only while nothing has been proposed yet. The first proposal
    // replaces them, even if reading goes on.
    if (shown == 0 && reading) {
        GhostRows::Shape shape;
        shape.mark = 22;
        shape.circle = true;
        shape.markInset = 2;
        shape.verticalPadding = 10;
        shape.widths = {{{96, 220}, {120, 170}, {84, 196}}};
        column->addWidget(new GhostRows(shape, 1, content));
    }
    if (auto* line = readingLine(content)) column->addWidget(line);
    // Shown when there are proposals and all of them are chosen. While reading is under way more
    // may still arrive, so the line would be premature.
    if (count > 0 && !reading && adding == 0) {
        column->addWidget(
            padded(StepViews::glyphLabel(toQString(Strings::Onboarding::nothingToPropose()),
                                         Ph::checkCircle, 15, PhWeight::fill,
                                         Typeface::system(12.5), Palette::graphite, true, nullptr),
                   QMargins(0, 12, 0, 0), content));
    }
    column->addStretch(1);
    return content;
}

// Adds behaviour to the row from actionsRow(). It runs twice per rebuild, once for each heading
// arrangement, so both copies of a button are connected while the members keep the first copy, the
// one in the wide arrangement.
QWidget* CountriesStep::actions(std::size_t count, std::size_t toAdd, QWidget* parent)
{
    std::optional<QString> linkText;
    // The link depends on the number of proposals and not on whether they are folded, so it
    // remains after unfolding as the way back.
    if (count > kFoldedProposals) {
        linkText = toQString(m_showsAll ? std::string(Strings::Lists::showLess())
                                        : Strings::Lists::showAll(std::int64_t(count)));
    }
    std::optional<QString> addText;
    if (toAdd > 0) addText = toQString(Strings::Onboarding::addSuggested(std::int64_t(toAdd)));
    auto* holder = actionsRow(linkText, addText, parent);
    if (auto* link = holder->findChild<QAbstractButton*>(QStringLiteral("showAll"))) {
        connect(link, &QAbstractButton::clicked, this, [this] { setShowsAll(!m_showsAll); });
        if (!m_showAllLink) m_showAllLink = link;
    }
    if (auto* add = holder->findChild<QAbstractButton*>(QStringLiteral("addSuggested"))) {
        connect(add, &QAbstractButton::clicked, this, [this] {
            if (m_actions.addSuggested) m_actions.addSuggested();
        });
        if (!m_addSuggested) m_addSuggested = add;
    }
    return holder;
}

// Builds the buttons without connecting them, so that widestActions() can use the same row purely
// for measuring. A missing text leaves its button out. The object names are what actions() finds
// the buttons by, so they must match there.
QWidget* CountriesStep::actionsRow(const std::optional<QString>& linkText,
                                   const std::optional<QString>& addText, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = AppsViews::row(holder, 12);
    row->addStretch(1);
    if (linkText) {
        auto* link = new TextLinkButton(*linkText, holder);
        link->setFont(Typeface::system(11.5));
        link->setObjectName(QStringLiteral("showAll"));
        row->addWidget(link);
    }
    if (addText) {
        auto* add = new OutlineButton(QString(), true, holder);
        add->setLabel(StepViews::glyphLabel(*addText, Ph::plus, 14, PhWeight::bold, add->font(),
                                            Palette::ink, false, nullptr));
        // The button is created with empty text and shows a label widget instead, so its
        // accessible name has to be set separately.
        add->setAccessibleName(*addText);
        add->setObjectName(QStringLiteral("addSuggested"));
        StepViews::markBulk(*add);
        row->addWidget(add);
    }
    return holder;
}

// Returns the width of the button row with the longest texts it can show, so the heading can
// reserve it. A negative m_widestActions means not measured yet; after that the stored width is
// returned, as the loops format a text for each possible count.
int CountriesStep::widestActions()
{
    if (m_widestActions >= 0) return m_widestActions;
    // The widest of each text over every count the list can reach.
    const auto most = std::int64_t(OnboardingCountries::all().size());
    // Compares drawn widths and not numbers, because the largest count needn't give the widest
    // text: in a font with proportional digits, 88 can be wider than 111. An empty range gives an
    // empty string.
    const auto widest = [](const QFont& font, auto text, std::int64_t from, std::int64_t to) {
        const QFontMetrics metrics(font);
        QString found;
        for (std::int64_t n = from; n <= to; ++n) {
            const QString candidate = toQString(text(n));
            if (metrics.horizontalAdvance(candidate) > metrics.horizontalAdvance(found))
                found = candidate;
        }
        return found;
    };
    QString link = widest(
        Typeface::system(11.5), [](std::int64_t n) { return Strings::Lists::showAll(n); },
        std::int64_t(kFoldedProposals) + 1, most);
    const QString less = toQString(Strings::Lists::showLess());
    if (QFontMetrics(Typeface::system(11.5)).horizontalAdvance(less) >
        QFontMetrics(Typeface::system(11.5)).horizontalAdvance(link))
        link = less;
    // Made only for its font, so that the texts are measured in the one the real button uses.
    const OutlineButton sample(QString(), true);
    const QString add = widest(
        sample.font(), [](std::int64_t n) { return Strings::Onboarding::addSuggested(n); }, 1,
        most);
    // This row has no parent to delete it, so the unique_ptr does so once its size hint has been
    // read.
    const std::unique_ptr<QWidget> both(actionsRow(link, add, nullptr));
    m_widestActions = both->sizeHint().width();
    return m_widestActions;
}

// Builds the heading line twice for TwoArrangements: once with the languages beside the eyebrow,
// once with them wrapped underneath. Without languages both hold the same content.
QWidget* CountriesStep::heading(std::size_t count, std::size_t toAdd, QWidget* parent)
{
    const auto languages = Strings::Onboarding::appLanguages(m_values.appLanguages);
    const auto line = [&](bool withLanguages, QWidget* owner) {
        auto* holder = new QWidget(owner);
        // TwoArrangements::heightForWidth() reads this minimum, so the heading keeps its height
        // when the buttons come and go and the rows below don't shift.
        holder->setMinimumHeight(26);
        auto* row = AppsViews::row(holder, 12);
        row->addWidget(makeEyebrow(Strings::Onboarding::suggested(), holder));
        if (withLanguages && !languages.empty())
            row->addWidget(
                text(toQString(languages), Palette::graphite, Typeface::system(11.5), holder));
        row->addStretch(1);
        row->addSpacing(8);
        auto* buttons = actions(count, toAdd, holder);
        // Beside the languages, the heading keeps the room of the most it can come to hold: the
        // link that comes with the seventh proposal, or the button back after every proposal was
        // added, would otherwise wrap the languages onto a line of their own and move every row
        // down from under the pointer, and back up once the button goes.
        if (withLanguages && !languages.empty()) buttons->setMinimumWidth(widestActions());
        row->addWidget(buttons);
        return holder;
    };
    // The wide line must be built before the narrow one, since actions() keeps the buttons of its
    // first call. It has no parent until TwoArrangements adopts it below.
    auto* wide = line(true, nullptr);
    auto* narrow = new QWidget;
    auto* narrowColumn = AppsViews::column(narrow, 4);
    narrowColumn->addWidget(line(false, narrow));
    if (!languages.empty()) {
        narrowColumn->addWidget(StepViews::wrapping(toQString(languages), Typeface::system(11.5),
                                                    Palette::graphite, narrow));
    }

    auto* holder = new QWidget(parent);
    auto* column = AppsViews::column(holder, 12);
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(new TwoArrangements(wide, narrow, holder));
    column->addWidget(rule(holder));
    return holder;
}

// One proposal: flag, name, reasons and a chip that adds or removes the country. Whether it is
// added is looked up in the chosen countries, as the proposal itself doesn't say.
QWidget* CountriesStep::row(const CountryProposal& proposal, QWidget* parent)
{
    const auto& code = proposal.country;
    const bool added = std::find(m_values.countries.begin(), m_values.countries.end(), code) !=
                       m_values.countries.end();
    auto* line = new QWidget(parent);
    line->setObjectName(toQString(code));
    auto* row = AppsViews::row(line, 12);
    row->setContentsMargins(0, 9, 0, 9);
    auto* flag = text(toQString(Strings::flag(code)), Palette::ink, Typeface::system(20), line);
    // Flags differ in drawn width, so a fixed column keeps the names aligned from row to row.
    flag->setFixedWidth(26);
    row->addWidget(flag);
    auto* texts = new QWidget(line);
    auto* column = AppsViews::column(texts, 2);
    column->addWidget(text(toQString(Strings::countryName(code)), Palette::ink,
                           Typeface::system(13.5, QFont::DemiBold), texts));
    column->addWidget(StepViews::wrapping(toQString(Strings::Onboarding::reasons(proposal.reasons)),
                                          Typeface::system(12), Palette::graphite, texts));
    row->addWidget(texts, 1);
    row->addSpacing(8);
    ChoiceChip::Values values;
    values.title = toQString(Strings::Onboarding::add());
    values.chosenTitle = toQString(Strings::Onboarding::added());
    values.chosen = added;
    values.enabled = !added || m_values.countries.size() > 1;
    auto* chip = new ChoiceChip(values, line);
    // A chosen chip stays pressable in the design system; the last country may not go, so its
    // chip is disabled outright.
    if (added && m_values.countries.size() <= 1) chip->setEnabled(false);
    // The chip does the opposite of the state it was built with, which holds because a changed
    // choice leads to a rebuild. The code is captured as a copy: the proposal it refers to sits in
    // m_shownProposals, which a rebuild may replace while this handler is still running.
    connect(chip, &QAbstractButton::clicked, this, [this, code, added] {
        if (added) {
            if (m_actions.removeCountry) m_actions.removeCountry(code);
        } else if (m_actions.addCountry) {
            m_actions.addCountry(code);
        }
    });
    row->addWidget(chip, 0, Qt::AlignVCenter);
    m_suggestionChips.push_back(chip);
    return line;
}

// Returns the status line for the reading of reviews, or null when idle or done, which the caller
// must check for. The switch has no default, so compilers that check enum coverage can point out a
// case added later.
QWidget* CountriesStep::readingLine(QWidget* parent)
{
    using Case = OnboardingModel::ReadingCountries::Case;
    switch (m_values.reading.readingCase) {
    case Case::reading:
        return padded(StepViews::waitingLine(toQString(Strings::Onboarding::readingReviews(
                                                 m_values.reading.done,
                                                 std::int64_t(OnboardingCountries::all().size()))),
                                             12, 14, nullptr),
                      QMargins(0, 8, 0, 0), parent);
    case Case::idle:
    case Case::done:
        return nullptr;
    case Case::stopped:
        return padded(StepViews::glyphLabel(toQString(Strings::Onboarding::reviewsStopped()),
                                            Ph::pauseCircle, 15, PhWeight::regular,
                                            Typeface::system(12), Palette::amberInk, true, nullptr),
                      QMargins(0, 8, 0, 0), parent);
    case Case::playOnly:
        break;
    }
    return padded(StepViews::glyphLabel(toQString(Strings::Onboarding::playOnly()), Ph::info, 15,
                                        PhWeight::regular, Typeface::system(12), Palette::graphite,
                                        true, nullptr),
                  QMargins(0, 8, 0, 0), parent);
}

// Builds the side panel from top to bottom: title with optional toggle, chips, the China note, the
// add controls and the load figures. Chips follow the order of m_values.countries.
QWidget* CountriesStep::measuredContent()
{
    auto* content = new QWidget;
    auto* column = AppsViews::column(content, 0);
    const auto chosen = m_values.countries.size();
    std::optional<PanelToggle> toggle;
    // As with the proposals, the toggle depends on the number chosen and so stays available when
    // the list is unfolded.
    if (chosen > kFoldedCountries) {
        toggle = PanelToggle{toQString(m_showsEveryCountry
                                           ? std::string(Strings::Lists::showLess())
                                           : Strings::Lists::showAll(std::int64_t(chosen))),
                             std::nullopt, [this] { setShowsEveryCountry(!m_showsEveryCountry); }};
    }
    m_measuredTitle = new PanelTitle(toQString(Strings::Onboarding::measuredIn()),
                                     toQString(Strings::Count::countries(std::int64_t(chosen))),
                                     false, toggle, std::nullopt, content);
    column->addWidget(m_measuredTitle);

    auto* chips = new QWidget(content);
    auto* flow = new FlowLayout(6, std::nullopt, chips);
    const bool folded = !m_showsEveryCountry && chosen > kFoldedCountries;
    const std::size_t shown = folded ? kFoldedCountries : chosen;
    for (std::size_t i = 0; i < shown; ++i) {
        const auto code = m_values.countries[i];
        // With one country left the chip gets no close button, the same rule that disables the
        // last chosen chip in row(). The handler keeps its own copy of the code, because m_values
        // is replaced when the choice changes.
        auto* chip = new MeasuredCountry(
            code, chosen > 1,
            [this, code] {
                if (m_actions.removeCountry) m_actions.removeCountry(code);
            },
            chips);
        flow->addWidget(chip);
        m_measuredChips.push_back(chip);
    }
    // Stands for the chips left out by folding: with 30 chosen and 12 shown it counts 18. Its
    // height of 28 matches the chips so that it lines up with them in the flow.
    if (shown < chosen) {
        auto* more = text(toQString(Strings::Onboarding::moreMarkets(std::int64_t(chosen - shown))),
                          Palette::graphite, Typeface::system(12, QFont::Medium), chips);
        more->setFixedHeight(28);
        flow->addWidget(more);
    }
    column->addWidget(chips);

    const bool china = std::find(m_values.countries.begin(), m_values.countries.end(), "cn") !=
                       m_values.countries.end();
    const bool play = std::find(m_values.stores.begin(), m_values.stores.end(),
                                Store::googlePlay) != m_values.stores.end();
    // The note needs both conditions: China among the chosen countries and Google Play among the
    // stores. With either one missing it would have nothing to explain.
    if (china && play) {
        column->addWidget(
            padded(StepViews::wrapping(toQString(Strings::Onboarding::noPlayInChina()),
                                       Typeface::system(11.5), Palette::graphite, nullptr),
                   QMargins(0, 8, 0, 0), content));
    }

    const auto choosableCodes = choosable(m_values);
    auto* controls = new QWidget(content);
    // The two buttons share a line while they fit the panel, and the bulk one goes under the
    // chooser when they don't (the longer texts of some languages): a row would squeeze it below
    // its size and its border would cut its text.
    auto* controlRow = new FlowLayout(8, std::nullopt, controls);
    controlRow->setContentsMargins(0, 12, 0, 0);
    m_chooser = new CountryChooser(
        choosableCodes,
        [this](const std::string& code) {
            if (m_actions.addCountry) m_actions.addCountry(code);
        },
        new AddFace, controls);
    m_chooser->setEnabled(!choosableCodes.empty());
    m_chooser->faceButton().setObjectName(QStringLiteral("addCountry"));
    // Runs the rebuild that rebuildWhenFree() put off. The exchange clears the flag before
    // rebuilding, so one wait causes one rebuild, and closing the list with nothing pending does
    // nothing.
    m_chooser->setClosed([this] {
        if (!std::exchange(m_rebuildWaits, false)) return;
        rebuild();
    });
    controlRow->addWidget(m_chooser);

    std::vector<std::string> proposed;
    for (const auto& proposal : m_values.proposals)
        proposed.push_back(proposal.country);
    const std::set<std::string> proposedSet(proposed.begin(), proposed.end());
    const std::set<std::string> chosenSet(m_values.countries.begin(), m_values.countries.end());
    // The bulk button turns from adding all countries into going back to the proposals once
    // nothing is left to add, provided there are proposals and they differ from the choice. Sets
    // are compared so that order doesn't matter. If the countries were de, fr, us, all chosen,
    // then proposals de, us would offer the way back; proposals de, fr, us would not, and the
    // button would be disabled.
    m_bulkKeeps = choosableCodes.empty() && !proposed.empty() && proposedSet != chosenSet;
    m_bulk = new OutlineButton(QString(), true, controls);
    m_bulk->setObjectName(QStringLiteral("bulk"));
    StepViews::markBulk(*m_bulk);
    const auto total = std::int64_t(OnboardingCountries::all().size());
    const QString bulkText =
        toQString(m_bulkKeeps ? std::string(Strings::Onboarding::keepSuggested())
                              : Strings::Onboarding::addAll(total));
    m_bulk->setLabel(StepViews::glyphLabel(
        bulkText, m_bulkKeeps ? Ph::arrowCounterClockwise : Ph::globeHemisphereWest, 14,
        PhWeight::regular, m_bulk->font(), Palette::ink, false, nullptr));
    m_bulk->setAccessibleName(bulkText);
    m_bulk->setEnabled(m_bulkKeeps || !choosableCodes.empty());
    // The mode is captured with the button, so a press does what its label says even if
    // m_bulkKeeps has since been set for a newer button.
    connect(m_bulk, &QAbstractButton::clicked, this, [this, keeps = m_bulkKeeps] {
        if (keeps) {
            if (m_actions.keepSuggested) m_actions.keepSuggested();
        } else if (m_actions.addAllCountries) {
            m_actions.addAllCountries();
        }
    });
    controlRow->addWidget(m_bulk);
    column->addWidget(controls);

    column->addWidget(padded(rule(nullptr), QMargins(0, 16, 0, 16), content));

    auto* figure = new BaselineRow(8, content);
    // The figure is three times the market count, so 12 markets show 36. The count comes from the
    // plan's markets and not from the number of countries.
    auto* number = text(toQString(Strings::grouped(std::int64_t(m_values.marketCount) * 3)),
                        Palette::ink, Typeface::numeral(34), figure);
    figure->addLabel(number);
    figure->addText(new WrappedText(toQString(Strings::Onboarding::searchesPerKeyword()),
                                    Typeface::system(12.5, QFont::Medium), Palette::graphite),
                    true);
    figure->setObjectName(QStringLiteral("load"));
    column->addWidget(figure);

    // A throwaway plan with the chosen countries and stores but ten keywords, so the example load
    // is worked out by OnboardingPlan's own rules. The 10 passed to the text below must stay equal
    // to the one set here.
    OnboardingPlan ten;
    ten.keywords = 10;
    ten.countries = m_values.countries;
    ten.stores = m_values.stores;
    auto* footnote = StepViews::glyphLabel(
        toQString(Strings::Onboarding::withKeywords(10, ten.searchesPerDay(), ten.minutesPerDay())),
        Ph::clock, 15, PhWeight::regular, Typeface::system(12.5), Palette::ink, true, nullptr);
    footnote->setObjectName(QStringLiteral("footnote"));
    column->addWidget(padded(footnote, QMargins(0, 8, 0, 0), content));
    // Takes up spare height at the bottom, so the sections above stay together at the top of the
    // panel.
    column->addStretch(1);
    return content;
}

} // namespace tallisk
