/*
 * Lays out the overview as a column of sections built from one set of inputs and one set of
 * actions. rebuild() throws the sections away and makes them again. It runs at construction, when
 * the width crosses the wide limit and when another country is chosen. Two changes are cheaper:
 * setSteps() and setFollow() store the new value and touch only their own panel, through pointers
 * that rebuild() renews. The sections share the chosen country, the trend span, the wide flag and
 * the first-sight flag.
 */
#include "OverviewScreen/OverviewScreen.h"

#include "Attention/AttentionItems.h"
#include "Attention/AttentionPanel.h"
#include "Controls/InkButton.h"
#include "Glyphs/PhIcon.h"
#include "Icons/AppIconView.h"
#include "Instruments/Eyebrow.h"
#include "Instruments/RankScaleView.h"
#include "Instruments/SegmentButton.h"
#include "Instruments/Trace.h"
#include "Layouts/BareLayout.h"
#include "Layouts/FlowLayout.h"
#include "Layouts/WeightedColumns.h"
#include "OverviewScreen/CategoryChartsPanel.h"
#include "DayPanels/CountryLadder.h"
#include "DayPanels/RivalsPanel.h"
#include "OverviewScreen/SetupPanel.h"
#include "Platform/Preferences.h"
#include "ReadModels/HeaderFigure.h"
#include "Rows/OpenRow.h"
#include "KeywordCells/DrawnCell.h"
#include "KeywordCells/KeywordCells.h"
#include "Seals/StatusPill.h"
#include "PanelRows/BaselineRow.h"
#include "Strings/ClockTime.h"
#include "Strings/Devices.h"
#include "Strings/Keywords.h"
#include "Strings/Measuring.h"
#include "Strings/Overview.h"
#include "Strings/OverviewScale.h"
#include "Strings/TextHelpers.h"
#include "Strings/Today.h"
#include "Switches/StoreSwitch.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/FocusInView.h"
#include "Theme/Hairline.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Trends/RatingTrendPanel.h"
#include "Trends/TopTenDaysPanel.h"
#include "Working/OverviewSkeleton.h"
#include "Working/PointingHand.h"

#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>
#include <exception>

namespace tallisk {

namespace {

constexpr int kOverviewSpacing = 20;
constexpr int kOverviewPadding = 20;
constexpr int kOverviewMargin = 32;
constexpr int kOverviewBottom = 48;
// The limit for the rows of next steps, and also the one handed to the attention panel beside
// them.
constexpr int kOverviewSteps = 3;

ToneLabel* overviewText(const QString& text, const QFont& font, Tone tone, QWidget* parent)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(font);
    return label;
}

Panel* inPanel(QWidget* content, QWidget* parent, int bleed = 0)
{
    // The bleed has to match the horizontal padding of the rows inside. Their wash then reaches
    // past the text while the text stays in line with the heading.
    auto* panel = new Panel(kOverviewPadding, parent);
    if (bleed > 0) panel->setBleed(bleed);
    panel->setContent(content);
    return panel;
}

// A row of what a panel has nothing to list: a muted glyph and the note.
EmptyNote* noteRow(Ph glyph, const QString& text, QWidget* parent)
{
    auto* note = new EmptyNote(glyph, text, parent);
    note->setMargins(QMargins(0, 8, 0, 8));
    return note;
}

// One row that opens something: the content, a chevron, the wash reaching past the text.
OpenRow* overviewRow(QWidget* content, std::function<void()> open, QWidget* parent)
{
    auto* row = new OpenRow(true, parent);
    row->setContent(content);
    // The row is the connection's context, so the stored function goes when the row does. An empty
    // function makes the click do nothing.
    QObject::connect(row, &QAbstractButton::clicked, row, [open = std::move(open)] {
        if (open) open();
    });
    return row;
}

// A pane whose height follows its width, so layouts ask it for the height its text needs.
void heightFollowsWidth(QWidget& widget)
{
    // sizePolicy() returns a copy, so the changed policy has to be set back to take effect.
    QSizePolicy policy = widget.sizePolicy();
    policy.setHeightForWidth(true);
    widget.setSizePolicy(policy);
}

// The glyph that stands for a kind of next step.
Ph stepGlyph(NextStep::Kind kind)
{
    // There is no default case, so a compiler can warn when a new kind lacks a glyph. The return
    // after the switch serves only values outside the listed kinds.
    switch (kind) {
    case NextStep::Kind::undoChange:
        return Ph::arrowCounterClockwise;
    case NextStep::Kind::lostGround:
        return Ph::trendDown;
    case NextStep::Kind::localWords:
        return Ph::translate;
    case NextStep::Kind::nearTop10:
        return Ph::target;
    case NextStep::Kind::competitorsAhead:
        return Ph::ranking;
    case NextStep::Kind::wastedCharacters:
        return Ph::textAa;
    case NextStep::Kind::storeCorrects:
        return Ph::swap;
    case NextStep::Kind::competitorWord:
        return Ph::magnifyingGlassPlus;
    case NextStep::Kind::betterKeyword:
        return Ph::lightbulb;
    case NextStep::Kind::verdict:
        return Ph::sealCheck;
    }
    return Ph::lightbulb;
}

} // namespace

// The ids of apps whose overview has already been shown with motion. The set is shared by all
// screens and lasts as long as the process, so a page that replaces its screen does not count as a
// new sight. It comes back by reference because the constructor adds to it.
std::set<std::int64_t>& OverviewScreen::sweeps()
{
    static std::set<std::int64_t> swept;
    return swept;
}

// The remembered span and the first-sight flag must be settled before the last line, as rebuild()
// hands both to the panels. The layout m_sections must exist by then too.
OverviewScreen::OverviewScreen(OverviewInputs inputs, OverviewActions actions, Calendar calendar,
                               std::optional<std::string> dailyTime, Preferences* preferences,
                               UrlOpener& opener, bool scrolls, bool motion,
                               const IconSource* icons, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_actions(std::move(actions)),
      m_calendar(calendar), m_dailyTime(std::move(dailyTime)), m_preferences(preferences),
      m_opener(opener), m_icons(icons)
{
    if (m_preferences) {
        try {
            // Only a whole number is accepted. A missing value or one of another type leaves the
            // default span in place.
            const auto stored = m_preferences->value(kSpanKey);
            if (stored && stored->is_number_integer()) m_span = stored->get<std::int64_t>();
        } catch (const std::exception&) {
            // An unreadable preferences file shows the default span.
        }
    }
    const auto& appID = m_inputs.overview.app.id;
    // insert() reports true only for an id that was not yet in the set, so the first screen of an
    // app gets true and the next one false. The order of the tests matters: without motion the
    // insert is not reached, and a still picture does not use up the app's first sight.
    m_firstSight = motion && appID && sweeps().insert(*appID).second;

    auto* frame = BareLayout::column(this, 0);
    m_page = new QWidget;
    m_sections = BareLayout::column(m_page, kOverviewSpacing);
    m_sections->setContentsMargins(kOverviewMargin, kOverviewMargin, kOverviewMargin,
                                   kOverviewBottom);
    m_page->setMaximumWidth(kMaxWidth);
    if (scrolls) {
        auto* scroll = new QScrollArea(this);
        FocusInView::follow(*scroll);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        // The scroll area stretches its widget to the width of the viewport. This holder takes
        // that width, so the page inside can stop at its maximum and stand in the centre.
        auto* holder = new QWidget;
        auto* centre = BareLayout::row(holder, 0);
        centre->addWidget(m_page, 1, Qt::AlignTop | Qt::AlignHCenter);
        scroll->setWidget(holder);
        frame->addWidget(scroll);
    } else {
        frame->addWidget(m_page, 0, Qt::AlignTop | Qt::AlignHCenter);
        // Takes up the height left below the page, so the page keeps to the top.
        frame->addStretch(1);
    }
    rebuild();
}

// Changes the steps without a rebuild, so the other sections and the scroll position stay as they
// are. The new steps are stored first because nextSteps() reads them from the inputs, as a later
// rebuild will too.
void OverviewScreen::setSteps(std::vector<NextStep> steps)
{
    if (steps == m_inputs.steps) return;
    m_inputs.steps = std::move(steps);
    if (m_stepsPanel != nullptr) m_stepsPanel->setContent(nextSteps(nullptr));
}

void OverviewScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

// Builds again only when the width crosses the limit between stacked and side by side; other
// resizes are left to the layouts. The flag has to be set before rebuild(), since columns() reads
// it.
void OverviewScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() >= kWideWidth;
    if (wide == m_wide) return;
    m_wide = wide;
    rebuild();
}

// Takes no value to mean all countries. The whole page is built again because both the rank scale
// and the trend panel depend on the country.
void OverviewScreen::choose(std::optional<std::string> country)
{
    if (country == m_country) return;
    m_country = std::move(country);
    rebuild();
}

// The state is stored before it is passed on, so the rivals panel that a later rebuild makes
// starts from the same state.
void OverviewScreen::setFollow(FollowState followState)
{
    m_inputs.followState = std::move(followState);
    if (m_rivals) m_rivals->setFollow(m_inputs.today.followed, m_inputs.followState);
}

StoreFigures OverviewScreen::storeFigures() const
{
    // The qualified name is needed: inside the class, the method of the same name hides the free
    // function.
    return tallisk::storeFigures(m_inputs.overview.downloads, m_inputs.accountSaved,
                                 m_inputs.overview.trafficStatus);
}

std::vector<SetupChecklist::Step> OverviewScreen::setup() const
{
    const OverviewModel& overview = m_inputs.overview;
    // One row with a popularity is enough. Without any rows this is false.
    const bool popularityKnown =
        std::any_of(overview.rows.begin(), overview.rows.end(),
                    [](const KeywordRow& row) { return row.popularity.has_value(); });
    return SetupChecklist::steps(overview.app.store, overview.keywords, m_inputs.competitors,
                                 storeFigures(), popularityKnown, overview.firstDay, overview.day);
}

// Looks for an exact match of both keyword and country and takes the first. The pair is needed
// because one keyword can be measured in several countries, each row with its own id. No match
// gives no value.
std::optional<std::int64_t> OverviewScreen::phraseID(std::string_view keyword,
                                                     std::string_view country) const
{
    for (const KeywordRow& row : m_inputs.overview.rows)
        if (row.keyword == keyword && row.country == country) return row.phraseID;
    return std::nullopt;
}

void OverviewScreen::rebuild()
{
    // A menu or a toggle that asked for this may still be on the stack: old sections go once it
    // returns.
    while (QLayoutItem* item = m_sections->takeAt(0)) {
        // Hidden at once, so the old section does not show beside the new ones until the event
        // loop deletes it. The layout item is deleted separately, since takeAt() hands it over to
        // the caller.
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    // These point into the sections that have just been sent off. They are cleared before the new
    // ones are made, and a section that is left out, such as the scale without keywords, then
    // leaves its pointer null.
    m_scale = nullptr;
    m_rivals = nullptr;
    m_stepsPanel = nullptr;
    const OverviewModel& overview = m_inputs.overview;
    const TodayModel& today = m_inputs.today;

    // The order of these calls is the order on the page.
    m_sections->addWidget(header(m_page));
    m_sections->addWidget(scalePanel(m_page));
    m_sections->addWidget(trendsRow(m_page));
    m_sections->addWidget(attentionRow(m_page));
    m_sections->addWidget(movesRow(m_page));
    m_rivals =
        new RivalsPanel(today.rivals, overview.app.store, today.followed, m_inputs.followState,
                        m_actions.follow, m_preferences, m_opener, m_icons, m_page);
    m_sections->addWidget(m_rivals);
    if (today.countries.size() >= 2)
        m_sections->addWidget(new CountryLadder(today.countries, m_actions.openCountry, m_page));
    // The actions are copied, not moved, because the next rebuild needs them again. The fields are
    // filled by position, so the order here must follow that of SetupPanel::Actions.
    SetupPanel::Actions setupActions{m_actions.findKeywords, m_actions.competitors,
                                     m_actions.settings, m_actions.traffic};
    m_sections->addWidget(new SetupPanel(overview.app.storeID, overview.app.store, setup(),
                                         std::move(setupActions), m_preferences, m_page));

    auto* all = new InkButton(QString(), false, m_page);
    all->setLabel(
        new TrailingIconLabel(toQString(Strings::Overview::seeAllKeywords(overview.keywords)),
                              Ph::arrowRight, 15, PhWeight::bold));
    connect(all, &QAbstractButton::clicked, this, [this] {
        // Opens the full list without a country, even while the scale shows only one. This fits
        // the label, which counts all the overview's keywords.
        if (m_actions.openKeywords) m_actions.openKeywords(KeywordFilter::all(), std::nullopt);
    });
    m_sections->addWidget(all, 0, Qt::AlignLeft);
    m_sections->addStretch(1);
}

QWidget* OverviewScreen::header(QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* column = BareLayout::column(header, 12);
    // The identity and the instruments share a line while they fit; else the instruments go
    // under it and wrap.
    auto* top = new QWidget(header);
    auto* flow = new FlowLayout(16, 12, top);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(identity(top));
    flow->addWidget(instruments(top));
    column->addWidget(top);

    // The note and the headline depend on different inputs, so the header can have both, one or
    // neither of them.
    if (m_inputs.notOut) {
        auto* note = new QWidget(header);
        auto* row = BareLayout::row(note, 6);
        auto* hourglass = new PhIcon(Ph::hourglass, 15, PhWeight::regular, note);
        hourglass->setTone(Palette::graphite);
        row->addWidget(hourglass, 0, Qt::AlignTop);
        row->addWidget(new WrappedText(toQString(Strings::Devices::overviewNotOut()),
                                       Typeface::system(14, QFont::Medium), Palette::graphite, 0,
                                       note),
                       1);
        column->addWidget(note);
    }
    // On a day without a run the day's sentence is left out; the pill in the instruments tells
    // that state instead.
    if (!std::holds_alternative<SealState::NoRunToday>(m_inputs.today.seal.value)) {
        auto* headline =
            new WrappedText(toQString(m_inputs.today.headline),
                            Typeface::system(15.5, QFont::Medium), Palette::ink, 3, header);
        headline->setMaximumWidth(860);
        column->addWidget(headline, 0, Qt::AlignLeft);
    }
    return header;
}

QWidget* OverviewScreen::identity(QWidget* parent)
{
    const TrackedApp& app = m_inputs.overview.app;
    auto* identity = new QWidget(parent);
    auto* row = BareLayout::row(identity, 14);
    const QString name = toQString(app.displayName());
    row->addWidget(
        new AppIconView(m_icons, app.store, app.storeID, name, 44, std::nullopt, identity), 0,
        Qt::AlignVCenter);
    auto* texts = new QWidget(identity);
    auto* lines = BareLayout::column(texts, 2);
    QFont titleFont = Typeface::title(28);
    // Absolute spacing is in pixels and does not scale with the font. The value is 2.4 percent of
    // the size 28, so another title size needs another number here.
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.672);
    lines->addWidget(overviewText(name, titleFont, Palette::ink, texts));
    const std::string place =
        StoreChoices::choice(app.store, std::nullopt).title + ", " +
        Strings::Overview::keywordsIn(m_inputs.overview.keywords, m_inputs.overview.countries);
    lines->addWidget(
        overviewText(toQString(place), Typeface::system(13), Palette::graphite, texts));
    row->addWidget(texts, 0, Qt::AlignVCenter);
    // Holds the block to its size hint, so the flow layout around it neither stretches nor
    // squeezes it when it decides whether the instruments fit on the same line.
    identity->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return identity;
}

QWidget* OverviewScreen::instruments(QWidget* parent)
{
    auto* instruments = new QWidget(parent);
    auto* items = new FlowLayout(12, 8, instruments);
    items->setContentsMargins(0, 0, 0, 0);
    // The downloads button is made only when there is a figure for it. The pill that follows does
    // not depend on it, so this group has at least one item.
    if (const auto figure =
            HeaderFigure::downloads(m_inputs.overview, storeFigures(), m_inputs.notOut)) {
        auto* button = new SegmentButton(instruments);
        auto* label = new QWidget(button);
        auto* column = BareLayout::column(label, 1);
        column->setContentsMargins(8, 4, 8, 4);
        column->addWidget(
            overviewText(toQString(figure->title), Typeface::system(11), Palette::graphite, label),
            0, Qt::AlignRight);
        auto* values = new QWidget(label);
        auto* line = BareLayout::row(values, 6);
        line->addWidget(
            overviewText(toQString(figure->value), Typeface::numeral(18), Palette::ink, values), 0,
            Qt::AlignBottom);
        line->addWidget(overviewText(toQString(figure->detail),
                                     Typeface::system(11.5, QFont::Medium), toneOf(figure->hue),
                                     values),
                        0, Qt::AlignBottom);
        column->addWidget(values, 0, Qt::AlignRight);
        button->setLabel(label);
        button->setToolTip(plainToolTip(toQString(figure->help)));
        connect(button, &QAbstractButton::clicked, this, [this] {
            if (m_actions.traffic) m_actions.traffic();
        });
        items->addWidget(button);
    }
    items->addWidget(measured(instruments));
    // Without an action to choose a store there is no switch, rather than one that does nothing.
    if (m_actions.chooseStore) {
        auto* storeSwitch =
            new StoreSwitch(m_inputs.stores, m_inputs.overview.app.store, instruments);
        storeSwitch->setOnChoose(m_actions.chooseStore);
        items->addWidget(storeSwitch);
    }
    return instruments;
}

// The order of the checks decides what the pill says. A day on which measuring stopped comes first
// and hides whatever the seal holds. Then come the complete, partial and not yet run states, and
// what is left falls through to the warning with the seal's own text.
QWidget* OverviewScreen::measured(QWidget* parent)
{
    if (m_inputs.stoppedOn) {
        auto* pill =
            new StatusPill(Ph::warningCircle, Palette::loss,
                           toQString(Strings::Measuring::measuredOn(*m_inputs.stoppedOn)), parent);
        pill->setToolTip(
            plainToolTip(toQString(Strings::Measuring::measuredOnHelp(*m_inputs.stoppedOn))));
        return pill;
    }
    const SealState& seal = m_inputs.today.seal;
    if (const auto* complete = std::get_if<SealState::Complete>(&seal.value))
        return new StatusPill(
            Ph::sealCheck, Palette::gain,
            toQString(Strings::Overview::measuredAt(Strings::clockTime(complete->at, m_calendar))),
            parent);
    if (std::holds_alternative<SealState::Partial>(seal.value))
        return new StatusPill(Ph::hourglassMedium, Palette::graphite,
                              toQString(Strings::Overview::measuringNow()), parent);
    if (std::holds_alternative<SealState::NoRunToday>(seal.value)) {
        // With a daily time set, such as 07:00, the pill names the next measurement; without one
        // it can only say that today has not been measured.
        const QString text = m_dailyTime
                                 ? toQString(Strings::Overview::nextMeasurement(*m_dailyTime))
                                 : toQString(Strings::Overview::notMeasuredToday());
        auto* pill = new StatusPill(Ph::clock, Palette::graphite, text, parent);
        pill->setToolTip(plainToolTip(toQString(Strings::Overview::latestFigures())));
        return pill;
    }
    return new StatusPill(Ph::warning, Palette::amberInk, toQString(m_inputs.today.sealText),
                          parent);
}

QWidget* OverviewScreen::scalePanel(QWidget* parent)
{
    // The model covers the chosen country, or all of them when none is chosen. The title, the
    // menu, the scope and the scale all read this one model, so they speak of the same set of
    // keywords.
    const RankScaleModel model = RankScaleModel::of(m_inputs.overview, m_country);
    auto* body = new QWidget;
    auto* column = BareLayout::column(body, 12);

    auto* line = new QWidget(body);
    auto* headRow = new FlowLayout(12, 8, line);
    headRow->setContentsMargins(0, 0, 0, 0);
    // The title and the country menu share one item of the flow, so they stay together when the
    // scope beside them wraps to the next line.
    auto* titled = new QWidget(line);
    auto* titleRow = BareLayout::row(titled, 12);
    titleRow->addWidget(makeEyebrow(Strings::OverviewScale::title(model.total()), titled), 0,
                        Qt::AlignVCenter);
    if (QWidget* menu = countryMenu(model, titled)) titleRow->addWidget(menu, 0, Qt::AlignVCenter);
    headRow->addWidget(titled);
    headRow->addWidget(overviewText(scope(model), Typeface::system(12), Palette::graphite, line));
    column->addWidget(line);

    if (model.total() > 0) {
        // Copied for the click handler, which outlives the local model. A click on a segment then
        // opens the keywords of the same country the scale was drawn for.
        const auto country = model.country;
        m_scale = new RankScaleView(
            model, m_actions.openKeyword,
            [this, country](RankSegment segment) {
                // Keywords without a rank have a filter of their own; the other segments are
                // turned into a filter by segment.
                if (!m_actions.openKeywords) return;
                m_actions.openKeywords(segment == RankSegment::notRanked
                                           ? KeywordFilter::notRanked()
                                           : KeywordFilter::segment(segment),
                                       country);
            },
            std::nullopt, m_firstSight ? 0 : 1, m_firstSight ? 0 : 1, body);
        column->addWidget(m_scale);
    } else {
        column->addWidget(
            new EmptyNote(Ph::ruler, toQString(Strings::OverviewScale::noKeyword()), body));
    }
    return inPanel(body, parent);
}

QWidget* OverviewScreen::countryMenu(const RankScaleModel& model, QWidget* parent)
{
    // With no country or a single one there is nothing to choose, and the caller adds no menu.
    if (model.countries.size() < 2) return nullptr;
    auto* button = new PlainHandButton(parent);
    auto* label = new QWidget(button);
    auto* row = BareLayout::row(label, 6);
    row->setContentsMargins(10, 0, 10, 0);
    auto* globe = new PhIcon(Ph::globeHemisphereWest, 13, PhWeight::regular, label);
    globe->setTone(Palette::graphite);
    row->addWidget(globe, 0, Qt::AlignVCenter);
    const QString shown =
        model.country
            ? toQString(Strings::flag(*model.country) + " " + Strings::countryName(*model.country))
            : toQString(Strings::Keywords::allCountries());
    row->addWidget(overviewText(shown, Typeface::system(12.5, QFont::Medium), Palette::ink, label),
                   0, Qt::AlignVCenter);
    auto* caret = new PhIcon(Ph::caretDown, 10, PhWeight::bold, label);
    caret->setTone(Palette::graphite);
    row->addWidget(caret, 0, Qt::AlignVCenter);
    label->setFixedHeight(26);
    label->setAutoFillBackground(false);
    button->setLabel(label);
    button->setStyleSheet(QString());
    // The button itself shows only a country and two glyphs. The same text therefore serves as the
    // tooltip and as the name a screen reader speaks.
    const QString help = toQString(Strings::OverviewScale::countryMenu());
    button->setToolTip(plainToolTip(help));
    button->setAccessibleName(help);

    // The menu belongs to the button, and the button to a section that choosing a country
    // replaces. The choice thus runs inside a menu that is about to go, which is why rebuild()
    // puts off the deletion.
    auto* menu = new QMenu(button);
    menu->addAction(toQString(Strings::Keywords::allCountries()), [this] { choose(std::nullopt); });
    menu->addSeparator();
    // The code is captured by value, since the list belongs to a model that is gone by the time an
    // entry is picked.
    for (const std::string& code : model.countries)
        menu->addAction(toQString(Strings::flag(code) + "  " + Strings::countryName(code)),
                        [this, code] { choose(code); });
    // popup() returns at once instead of waiting for a choice. The point is the button's lower
    // left corner in screen coordinates.
    connect(button, &QAbstractButton::clicked, button,
            [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    return button;
}

QString OverviewScreen::scope(const RankScaleModel& model) const
{
    // Set only when the model has exactly one country; with several, the scope speaks of the day
    // alone. A day on which measuring stopped takes precedence and uses the name if there is one.
    std::optional<std::string> name;
    if (model.countries.size() == 1) name = Strings::countryName(model.countries.front());
    if (m_inputs.stoppedOn)
        return toQString(Strings::Measuring::scaleScope(
            name ? std::optional<std::string_view>(*name) : std::nullopt, *m_inputs.stoppedOn));
    if (name) return toQString(Strings::OverviewScale::scope(model.countries.front()));
    return toQString(Strings::OverviewScale::scopeToday());
}

// The content comes without a parent and is given to the new row. The weights count only in the
// wide form; in the narrow one the widgets stand below each other in the order given.
QWidget* OverviewScreen::columns(std::vector<double> weights, const std::vector<QWidget*>& content,
                                 QWidget* parent)
{
    auto* row = new QWidget(parent);
    if (m_wide) {
        auto* layout = new WeightedColumns(std::move(weights), kOverviewSpacing, row);
        for (QWidget* each : content) {
            each->setParent(row);
            layout->addWidget(each);
        }
    } else {
        auto* layout = BareLayout::column(row, kOverviewSpacing);
        for (QWidget* each : content) {
            each->setParent(row);
            layout->addWidget(each);
        }
    }
    heightFollowsWidth(*row);
    return row;
}

// The trends and the charts arrive apart from each other. Missing trends put a skeleton panel in
// each column, while missing charts simply leave their card out. The widgets are made without a
// parent because columns() adopts them.
QWidget* OverviewScreen::trendsRow(QWidget* parent)
{
    QWidget* first = nullptr;
    if (!m_inputs.trends) {
        first = OverviewSkeleton::panel(330);
    } else {
        const OverviewModel& overview = m_inputs.overview;
        // Gathers the day's country and rank pairs beside the overview's average, so the trend can
        // work out the average position for the chosen country.
        KeywordRanks ranks{overview.day, overview.averageRank, {}};
        for (const KeywordRow& row : overview.rows)
            ranks.rows.emplace_back(row.country, row.rank);
        const KeyFigure average = m_inputs.trends->days.averagePosition(ranks, m_country);
        first =
            new TopTenDaysPanel(m_inputs.trends->days, average,
                                AverageNote::of(average, overview.firstDay, overview.day),
                                m_country, m_span, m_firstSight, [this](std::int64_t span) {
                                    // Set before the preferences are tried, so a later rebuild
                                    // keeps the chosen span even if there are no preferences or
                                    // writing them fails.
                                    m_span = span;
                                    if (!m_preferences) return;
                                    try {
                                        m_preferences->setValue(kSpanKey, Preferences::Value(span));
                                    } catch (const std::exception&) {
                                        // The span holds on screen; only its memory across launches
                                        // is lost.
                                    }
                                });
    }
    auto* second = new QWidget;
    auto* stack = BareLayout::column(second, kOverviewSpacing);
    if (!m_inputs.trends)
        stack->addWidget(OverviewSkeleton::panel(230, second));
    else
        stack->addWidget(
            new RatingTrendPanel(m_inputs.trends->rating, m_actions.openRating, second));
    if (m_inputs.charts)
        stack->addWidget(new CategoryChartsPanel(*m_inputs.charts, m_preferences, second));
    // Takes the spare height when the left column is taller, so the panels are not stretched.
    stack->addStretch(1);
    // When wide, the top ten trend gets three parts of the width and the rating with the charts
    // two.
    return columns({3, 2}, {first, second}, parent);
}

QWidget* OverviewScreen::attentionRow(QWidget* parent)
{
    // The attention items name a keyword by its text and country, while opening one takes an id;
    // this lookup joins the two. It is used for the check below and again inside the panel.
    const AttentionItems::KeywordLookup lookup = [this](std::string_view phrase,
                                                        std::string_view country) {
        return phraseID(phrase, country);
    };
    if (AttentionItems::items(m_inputs.today, lookup).empty()) {
        // With nothing to watch, the steps take the full width instead of leaving an empty half.
        // This branch must also set m_stepsPanel, since setSteps() works through it.
        auto* only = new QWidget(parent);
        m_stepsPanel = inPanel(nextSteps(nullptr), only);
        BareLayout::column(only, 0)->addWidget(m_stepsPanel);
        return only;
    }
    auto* attention = new AttentionPanel(m_inputs.today, lookup, m_actions.openKeyword,
                                         m_actions.openNameWatch, kOverviewSteps);
    // Kept in both forms of the row, so new steps can replace the content of this panel without a
    // rebuild.
    m_stepsPanel = inPanel(nextSteps(nullptr), nullptr);
    return columns({1, 1}, {inPanel(attention, nullptr, ToWatchRow::kBleed), m_stepsPanel}, parent);
}

// Used for the first build and again by setSteps(). It depends only on the stored steps and
// actions, so the body can be replaced at any time.
QWidget* OverviewScreen::nextSteps(QWidget* parent)
{
    const std::vector<NextStep>& steps = m_inputs.steps;
    auto* body = new QWidget(parent);
    auto* column = BareLayout::column(body, 0);
    std::optional<PanelToggle> toggle;
    // The link appears only when steps are left out: with four steps there are three rows and a
    // link that counts four, with three steps there is no link.
    if (steps.size() > kOverviewSteps)
        toggle = PanelToggle{toQString(Strings::Overview::seeAll(std::int64_t(steps.size()))),
                             std::nullopt, m_actions.steps};
    column->addWidget(new PanelTitle(
        toQString(Strings::Overview::whatToDo()),
        steps.empty() ? std::nullopt
                      : std::optional<QString>(toQString(Strings::Overview::fromYourMeasures())),
        false, std::move(toggle), std::nullopt, body));
    if (steps.empty())
        column->addWidget(
            noteRow(Ph::checkCircle, toQString(Strings::Overview::nothingToDo()), body));
    // Five steps give three rows, two give two, and none gives none, with the note above in their
    // place.
    const std::size_t shown = std::min<std::size_t>(steps.size(), kOverviewSteps);
    for (std::size_t index = 0; index < shown; ++index) {
        const NextStep& step = steps[index];
        auto* line = new BaselineRow(12);
        auto* glyph = new PhIcon(stepGlyph(step.kind), 17, PhWeight::regular);
        glyph->setTone(Palette::ink);
        line->addGlyph(glyph, 17, 3);
        auto* texts = new QWidget;
        auto* lines = BareLayout::column(texts, 3);
        QFont legendFont = Typeface::engraved(9.5);
        legendFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
        auto* legend =
            new WrappedText(toQString(step.legend()).toUpper(), legendFont, Palette::graphite);
        lines->addWidget(legend);
        lines->addWidget(new WrappedText(toQString(step.title()),
                                         Typeface::system(13.5, QFont::Medium), Palette::ink));
        // Passed as a function because the baseline of the legend is known only once it has been
        // laid out. The legend sits inside the same texts widget, so it lives as long as the row
        // that asks.
        line->addFilling(texts, [legend] { return legend->firstBaseline(); });
        // Every row leads to the to-do page as a whole, not to the one step.
        OpenRow* open = overviewRow(
            line,
            [this] {
                if (m_actions.steps) m_actions.steps();
            },
            body);
        // The step's id as object name lets a single row be found among its siblings.
        open->setObjectName(toQString(step.id));
        if (index > 0) Hairline::over(*open, OpenRow::kHorizontalPadding);
        column->addWidget(open);
    }
    // Keeps the rows at the top when the panel beside this one is taller.
    column->addStretch(1);
    return body;
}

QWidget* OverviewScreen::movesRow(QWidget* parent)
{
    const OverviewModel& overview = m_inputs.overview;
    // Both panels stand even when one list is empty, so rises and falls keep their places and the
    // empty side explains itself.
    return columns({1, 1},
                   {moves(toQString(Strings::Overview::goingUp()), overview.ups,
                          toQString(Strings::Overview::nothingUp())),
                    moves(toQString(Strings::Overview::goingDown()), overview.downs,
                          toQString(Strings::Overview::nothingDown()))},
                   parent);
}

// Builds one side, rises or falls, from its title, list and empty text. The caller decides which
// moves belong here; this method neither sorts nor filters them.
QWidget* OverviewScreen::moves(const QString& title, const std::vector<Move>& list,
                               const QString& empty)
{
    auto* body = new QWidget;
    auto* column = BareLayout::column(body, 0);
    auto* heading = new QWidget(body);
    auto* inset = BareLayout::row(heading, 0);
    // The rows below pad their own content, but the heading does not. This inset and the panel's
    // bleed use the same padding, so the heading starts where the rows' text does.
    inset->setContentsMargins(OpenRow::kHorizontalPadding, 0, OpenRow::kHorizontalPadding, 0);
    inset->addWidget(new PanelTitle(title, toQString(Strings::Overview::sevenDays()), heading));
    column->addWidget(heading);
    if (list.empty()) {
        // The caller's text fits only when the day has moves at all. Without any, a day with no
        // run says that moves come after the first measurement, and a day that has been run says
        // that two days are needed.
        QString text = empty;
        if (m_inputs.today.moves.empty())
            text = std::holds_alternative<SealState::NoRunToday>(m_inputs.today.seal.value)
                       ? toQString(Strings::Today::movesAfterFirst())
                       : toQString(Strings::Today::twoDaysNeeded());
        auto* note = noteRow(Ph::ruler, text, body);
        note->setMargins(QMargins(OpenRow::kHorizontalPadding, 8, OpenRow::kHorizontalPadding, 8));
        column->addWidget(note);
    }
    for (const Move& move : list) {
        auto* line = new QWidget;
        auto* row = BareLayout::row(line, 12);
        row->addWidget(overviewText(toQString(Strings::flag(move.country)), Typeface::system(15),
                                    Palette::ink, line),
                       0, Qt::AlignVCenter);
        auto* texts = new QWidget(line);
        auto* lines = BareLayout::column(texts, 2);
        auto* phrase = new WrappedText(
            toQString(move.phrase), Typeface::system(13.5, QFont::Medium), Palette::ink, 0, texts);
        lines->addWidget(phrase);
        lines->addWidget(overviewText(toQString(Strings::countryName(move.country)),
                                      Typeface::system(11.5), Palette::graphite, texts));
        texts->setToolTip(plainToolTip(toQString(move.phrase)));
        row->addWidget(texts, 1, Qt::AlignVCenter);
        row->addSpacing(8);
        // The box keeps its fixed size even when the phrase has no trace, so the figures to its
        // right stay in line from row to row.
        auto* box = new QWidget(line);
        box->setFixedSize(72, 22);
        if (const auto trace = m_inputs.overview.traces.find(move.phraseID);
            trace != m_inputs.overview.traces.end()) {
            // A delta of 1 or more takes the gain colour, and 0 or less the loss colour. The box
            // has no layout, so the trace gets its geometry by hand, equal to the box's size.
            auto* drawn = new Trace(trace->second,
                                    move.delta() >= 1 ? Palette::gain : Palette::loss, 1.0, box);
            drawn->setGeometry(0, 0, 72, 22);
        }
        row->addWidget(box, 0, Qt::AlignVCenter);
        auto* fromTo = overviewText(toQString(Strings::Overview::move(move.from, move.to)),
                                    Typeface::numeral(15), Palette::ink, line);
        // A minimum, not a fixed width: short pairs line up on the right, and a long one can still
        // grow instead of being cut.
        fromTo->setMinimumWidth(84);
        fromTo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(fromTo, 0, Qt::AlignVCenter);
        auto* change = new QWidget(line);
        // The width is fixed so that changes of different length leave the columns before them in
        // place; the stretch pushes the figure to the right edge.
        change->setFixedWidth(52);
        auto* changeRow = BareLayout::row(change, 0);
        changeRow->addStretch(1);
        changeRow->addWidget(new CellView(ChangeCell{move.delta()}.drawn(), change), 0,
                             Qt::AlignVCenter);
        row->addWidget(change, 0, Qt::AlignVCenter);

        // Copied so the click handler holds the number itself and no reference into the list of
        // moves.
        const std::int64_t id = move.phraseID;
        OpenRow* open = overviewRow(
            line,
            [this, id] {
                if (m_actions.openKeyword) m_actions.openKeyword(id);
            },
            body);
        // The heading is already the first item, so the first row finds a count of 1 and gets no
        // line, and the second finds 2 and gets one. The empty note cannot upset this, as it is
        // added only when there are no rows.
        if (column->count() > 1) Hairline::over(*open, OpenRow::kHorizontalPadding);
        column->addWidget(open);
    }
    column->addStretch(1);
    return inPanel(body, nullptr, OpenRow::kHorizontalPadding);
}

} // namespace tallisk
