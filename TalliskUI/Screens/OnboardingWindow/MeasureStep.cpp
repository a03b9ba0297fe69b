/*
 * Builds the page of the measure step: a summary of the plan on the left, and on the right either
 * the numbered list of what will happen or the progress of the first measurement. The model's
 * change signal leads through valuesOf() to setValues(), which rebuilds both panels when the
 * values differ. The panels themselves, the offer and the last progress fraction outlive a
 * rebuild, so the entrance does not replay and the bar moves on from where it stood. While
 * measuring is ready, the panel leading to the settings sits below the offer, or directly on the
 * page when there is no offer.
 */
#include "OnboardingWindow/MeasureStep.h"

#include "AppsViews/AppsViews.h"
#include "Controls/OutlineButton.h"
#include "Controls/StepHeading.h"
#include "Glyphs/PhIcon.h"
#include "Icons/AppIconView.h"
#include "Instruments/Eyebrow.h"
#include "Instruments/StatusValue.h"
#include "Motion/Motion.h"
#include "Motion/OnboardingStill.h"
#include "Motion/Reveal.h"
#include "OnboardingWindow/KeywordsStep.h"
#include "OnboardingWindow/LocalWordsOffer.h"
#include "OnboardingWindow/StepViews.h"
#include "Seals/MeasuringRing.h"
#include "Strings/Onboarding.h"
#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"
#include "PanelRows/BaselineRow.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/ClampedText.h"
#include "Theme/Hairline.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

using AppsViews::text;
using StepViews::padded;

// The numbered badge of a line of what happens: a thin ink circle and the number in it.
class NumberBadge final : public QWidget {
public:
    NumberBadge(int number, QWidget* parent) : QWidget(parent), m_number(number)
    {
        setFixedSize(20, 20);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ink = resolve(Palette::ink, *this);
        QColor ring = ink;
        ring.setAlphaF(0.85f);
        painter.setPen(QPen(ring, 1.1));
        // The inset of 0.55 is half the pen's width of 1.1, so the whole stroke stays inside the
        // 20 by 20 badge and is not clipped at its edges.
        painter.drawEllipse(QRectF(rect()).adjusted(0.55, 0.55, -0.55, -0.55));
        painter.setPen(ink);
        painter.setFont(Typeface::numeral(11));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
};

// The column of the summary's labels: as wide as it is told, whatever its text.
class LabelColumn final : public QWidget {
public:
    static constexpr int kWidth = 118;
    using QWidget::QWidget;
    QSize sizeHint() const override { return {kWidth, height()}; }
};

// Joins the display names in the given order with a dot between them; a single store gets no dot,
// and no stores give an empty string.
std::string storeNames(const std::vector<Store>& stores)
{
    std::string names;
    for (const auto store : stores) {
        if (!names.empty()) names += " · ";
        names += displayName(store);
    }
    return names;
}

} // namespace

// The shown value starts equal to the target, so a new track draws its first value without moving.
// To see it move, construct it with the old value and then call setValue().
ProgressTrack::ProgressTrack(double value, QWidget* parent)
    : QWidget(parent), m_value(value), m_shown(value)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleDescription(percent(value));
}

double ProgressTrack::barWidth(double value, double width)
{
    // Written as a negation so that NaN, like zero and negative values, gives no bar. Otherwise
    // the value is capped at 1 and the bar is at least as wide as it is high, which leaves room
    // for its round ends: in a width of 200, 0.5 gives 100 and 1.3 gives 200.
    if (!(value > 0)) return 0;
    return std::max(width * std::min(value, 1.0), double(kHeight));
}

QString ProgressTrack::percent(double value)
{
    // Rounds to the nearest whole percent, so 0.456 reads "46 %". Unlike the bar's width, the
    // figure is not capped at 100.
    return QString::number(std::lround(value * 100)) + QStringLiteral(" %");
}

void ProgressTrack::setValue(double value)
{
    if (value == m_value) return;
    // The move begins at what is drawn now, not at the old target. If a move from 0.2 to 0.6 is
    // interrupted at 0.4 by a new value of 0.8, the bar goes on from 0.4 and halfway through
    // stands at 0.6. The accessible description names the new target at once.
    const double from = m_shown;
    m_value = value;
    setAccessibleDescription(percent(value));
    // The old animation has to stop first, or two of them would write the shown value in turn.
    if (m_move) m_move->stop();
    if (Motion::reduceMotion()) {
        m_shown = value;
        update();
        return;
    }
    m_move = Motion::animate(*this, 0, kMilliseconds, [this, from, value](double progress) {
        m_shown = from + (value - from) * progress;
        update();
    });
}

void ProgressTrack::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double radius = height() / 2.0;
    QColor track = resolve(Palette::rule, *this);
    track.setAlphaF(track.alphaF() * 0.8f);
    painter.setBrush(track);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    const double bar = barWidth(m_shown, width());
    if (bar <= 0) return;
    painter.setBrush(resolve(Palette::ink, *this));
    painter.drawRoundedRect(QRectF(0, 0, bar, height()), radius, radius);
}

MeasureStep::Values MeasureStep::valuesOf(const OnboardingModel& model)
{
    Values values;
    values.measuring = model.measuring();
    values.plan = model.plan();
    values.appName = model.appName();
    values.iconApp = model.iconApp();
    values.dailyTime = model.dailyTime();
    return values;
}

// The delegated constructor copies what it needs from `ports` before the body moves them into the
// offer. It builds the page without an offer, and setOffer() then rebuilds it with one. Since this
// page is the connection's context, the connection ends with the page.
MeasureStep::MeasureStep(OnboardingModel& model, StepPorts ports, QWidget* parent)
    : MeasureStep(valuesOf(model), ports.openSettings, ports.icons, parent)
{
    setOffer(new LocalWordsOffer(model, std::move(ports)));
    QObject::connect(&model, &OnboardingModel::changed, this,
                     [this, &model] { setValues(valuesOf(model)); });
}

MeasureStep::MeasureStep(Values values, std::function<void()> openSettings, const IconSource* icons,
                         QWidget* parent)
    : QWidget(parent), m_values(std::move(values)), m_openSettings(std::move(openSettings)),
      m_icons(icons)
{
    auto* page = AppsViews::column(this, 24);
    page->addWidget(new StepHeading(OnboardingStep::measure,
                                    toQString(Strings::Onboarding::measureLead()), std::nullopt,
                                    StepHeading::kStepLeadWidth, this));
    auto* panels = new QWidget(this);
    auto* row = AppsViews::row(panels, 20);
    m_summary = new Panel(20, panels);
    m_summary->setFixedWidth(kSummaryWidth);
    m_right = new Panel(20, panels);
    // Each panel gets a lasting holder whose layout rebuild() empties and refills, so the panel
    // and the entrance applied to it below stay untouched when the values change.
    for (auto* panel : {m_summary, m_right}) {
        auto* holder = new QWidget;
        AppsViews::column(holder, 0);
        panel->setContent(holder);
    }
    row->addWidget(m_summary, 0);
    row->addWidget(m_right, 1);
    page->addWidget(panels);
    m_below = new QWidget(this);
    AppsViews::column(m_below, 0);
    page->addWidget(m_below);
    page->addStretch(1);
    Reveal::apply(*m_summary, 0.08);
    Reveal::apply(*m_right, 0.14);
    Reveal::apply(*m_below, 0.2);
    // Comes last because rebuild() fills the holders and the area below, which must all exist by
    // then.
    rebuild();
}

void MeasureStep::setOffer(LocalWordsOffer* offer)
{
    // The pointer is dropped before the layout is cleared, so it never refers to the offer being
    // removed. Clearing also takes away a connect panel that sat here directly; the rebuild makes
    // a new one beneath the new offer.
    m_offer = nullptr;
    AppsViews::clear(*m_below->layout());
    m_offer = offer;
    m_below->layout()->addWidget(offer);
    rebuild();
}

// Asks for the furthest stage first: as soon as one search is done the line speaks of searching,
// even if listings or checks are still being counted. With nothing done yet it speaks of reading
// listings.
std::string MeasureStep::phase(const FirstMeasurement& first)
{
    if (first.searched > 0) return Strings::Onboarding::searching(first.searched, first.searches);
    if (first.checked > 0) return Strings::Onboarding::checking(first.checked, first.markets);
    return Strings::Onboarding::reading(first.listingsRead, first.listings);
}

// Listings, markets and searches weigh the same, one unit apiece. With 2 listings, 4 markets and
// 14 searches the total is 20; once 2, 4 and 4 of them are done, the fraction is 10 / 20 = 0.5. An
// empty total gives 0 rather than a division by zero.
double MeasureStep::fraction(const FirstMeasurement& first)
{
    const int total = first.listings + first.markets + first.searches;
    if (total <= 0) return 0;
    return double(first.listingsRead + first.checked + first.searched) / double(total);
}

bool MeasureStep::firstPassDone(const FirstMeasurement& first)
{
    // At least one search must be planned, otherwise 0 of 0 would count as a finished pass before
    // anything has begun.
    return first.searches >= 1 && first.searched >= first.searches;
}

// The order matters: whatHappens() numbers the lines by their position. Without a daily time, the
// fifth line uses the wording that names none.
std::vector<std::string> MeasureStep::lines(const std::optional<std::string>& dailyTime)
{
    namespace Texts = Strings::Onboarding;
    return {std::string(Texts::happensListing()),
            std::string(Texts::happensChecks()),
            Texts::happensFirst(),
            std::string(Texts::happensThree()),
            dailyTime ? Texts::happensDaily(*dailyTime)
                      : std::string(Texts::happensDailyFromApplications()),
            std::string(Texts::happensOff())};
}

void MeasureStep::setValues(Values values)
{
    // The model's signal can come for changes this page does not show; equal values then leave the
    // widgets, and any running animation, as they are.
    if (values == m_values) return;
    m_values = std::move(values);
    rebuild();
}

void MeasureStep::rebuild()
{
    // These point at widgets about to be cleared, so they are reset first; the builders called
    // below set again those that apply to the current case.
    m_rows.clear();
    m_track = nullptr;
    m_connect = nullptr;
    m_connectButton = nullptr;
    for (auto* panel : {m_summary, m_right})
        AppsViews::clear(*panel->content()->layout());
    // The offer stays across rebuilds, so that it reads once and keeps its panel.
    if (m_offer)
        m_offer->setBelow(nullptr);
    else
        AppsViews::clear(*m_below->layout());
    m_summary->content()->layout()->addWidget(summary());
    using Case = OnboardingModel::Measuring::Case;
    if (m_values.measuring.measuringCase == Case::ready) {
        m_right->content()->layout()->addWidget(whatHappens());
        m_connect = connect();
        if (m_offer)
            m_offer->setBelow(m_connect);
        else
            m_below->layout()->addWidget(m_connect);
    } else {
        // Every case other than ready lands here, stalled included, so a stalled measurement keeps
        // showing its progress.
        m_right->content()->layout()->addWidget(measuringPanel(m_values.measuring.progress));
    }
    // The offer is hidden rather than removed while measuring, so it is still there with its
    // reading if the case returns to ready.
    if (m_offer) m_offer->setVisible(m_values.measuring.measuringCase == Case::ready);
}

// Lays out one summary line with the label and its content on a shared baseline. The kind of
// content decides how the baseline is found: wrapped text and plain labels are handed to the row
// as such, and other widgets supply it through a callback.
QWidget* MeasureStep::row(const QString& label, QWidget* content, QWidget* parent)
{
    auto* line = new BaselineRow(16, parent);
    line->setMargins(QMargins(0, 9, 0, 9));
    // The labels share one column, 118 wide.
    auto* column = new LabelColumn;
    auto* name = new WrappedText(label, Typeface::system(12), Palette::graphite, 0, column);
    AppsViews::column(column, 0)->addWidget(name);
    // The height is asked for at the column's own width, so a label that wraps at 118 gets room
    // for all of its lines.
    column->setFixedSize(LabelColumn::kWidth, name->heightForWidth(LabelColumn::kWidth));
    line->addFixed(column, name->firstBaseline());
    if (auto* wrapping = dynamic_cast<WrappedText*>(content)) {
        line->addText(wrapping, true);
    } else if (auto* labelled = qobject_cast<QLabel*>(content)) {
        line->addLabel(labelled);
        line->addSpacer(0);
    } else {
        // For a composite such as the app's icon, name and stores, the baseline is that of the
        // first label found inside. It is worked out when the row asks, from the content's height
        // at that moment; without a label it is 0.
        line->addFilling(content, [content] {
            const auto* first = content->findChild<QLabel*>();
            return first ? BaselineRow::labelBaseline(*first, content->height()) : 0.0;
        });
    }
    return line;
}

QWidget* MeasureStep::summary()
{
    namespace Texts = Strings::Onboarding;
    const auto& plan = m_values.plan;
    auto* content = new QWidget;
    auto* column = AppsViews::column(content, 0);
    column->addWidget(new PanelTitle(toQString(Texts::whatWillBeMeasured()), std::nullopt, false,
                                     std::nullopt, std::nullopt, content));

    auto* app = new QWidget(content);
    auto* appRow = AppsViews::row(app, 8);
    // The icon is optional; without it the row simply starts with the name.
    if (const auto& icon = m_values.iconApp) {
        appRow->addWidget(new AppIconView(m_icons, icon->store, icon->storeID,
                                          toQString(m_values.appName), 20, std::nullopt, app));
    }
    // The name keeps one line and, on a line too short for it and the first store, ends with
    // "…" (its whole text in the tooltip) rather than losing its last letters.
    auto* name = new ClampedText(toQString(m_values.appName),
                                 Typeface::system(13.5, QFont::DemiBold), Palette::ink, 1, app);
    appRow->addWidget(name);
    // Where the line is short the stores go on over a second line, each name whole.
    auto* stores = text(AppsViews::storeNamesWhole(toQString(storeNames(plan.stores))),
                        Palette::graphite, Typeface::system(12), app, true);
    // The stores take the stretch, so spare width goes to them and not to the name.
    appRow->addWidget(stores, 1);

    const auto value = [content](const std::string& shown) {
        return new WrappedText(toQString(shown), Typeface::system(13), Palette::ink, 0, content);
    };
    std::vector<std::string> countries;
    for (const auto& code : plan.countries)
        countries.push_back(Strings::countryName(code));
    auto* searches = text(toQString(Strings::grouped(plan.searchesPerDay())), Palette::ink,
                          Typeface::numeral(19), content);
    // The pairs stand in display order. All the content widgets are made here, before row() wraps
    // them one by one in the loop below.
    const std::vector<std::pair<std::string_view, QWidget*>> rows{
        {Texts::rowApp(), app},
        {Texts::keywords(), value(Strings::digits(plan.keywords))},
        {Texts::countries(), value(Strings::list(countries))},
        {Texts::rowSearches(), searches},
        {Texts::rowTime(), value(Texts::minutesADay(plan.minutesPerDay()))},
        {Texts::rowEveryDay(),
         value(m_values.dailyTime ? Texts::everyDayAt(*m_values.dailyTime)
                                  : std::string(Texts::everyDayFromApplications()))}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* line = row(toQString(rows[i].first), rows[i].second, content);
        // The rule under each row but the last, drawn as the next row's top edge.
        if (i > 0) Hairline::over(*line);
        column->addWidget(line);
    }
    column->addStretch(1);
    return content;
}

QWidget* MeasureStep::whatHappens()
{
    auto* content = new QWidget;
    auto* column = AppsViews::column(content, 0);
    column->addWidget(new PanelTitle(toQString(Strings::Onboarding::whatHappens()), std::nullopt,
                                     false, std::nullopt, std::nullopt, content));
    const auto texts = lines(m_values.dailyTime);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto* line = new QWidget(content);
        auto* row = AppsViews::row(line, 12);
        row->setContentsMargins(0, 6, 0, 6);
        row->addWidget(new NumberBadge(int(i) + 1, line), 0, Qt::AlignTop);
        row->addWidget(
            padded(new WrappedText(toQString(texts[i]), Typeface::system(13), Palette::ink, 2),
                   QMargins(0, 1, 0, 0), line),
            1);
        column->addWidget(line);
        // The lines enter one after another, following the panel's own delay of 0.14: the first at
        // 0.18, the second at 0.24, the sixth at 0.48.
        Reveal::apply(*line, 0.18 + 0.06 * double(i));
    }
    column->addStretch(1);
    return content;
}

// Built anew with each change of the values, so whatever must carry over between two builds has to
// live in the page, as the track's last value does.
QWidget* MeasureStep::measuringPanel(const FirstMeasurement& first)
{
    auto* content = new QWidget;
    auto* column = AppsViews::column(content, 12);
    auto* header = new QWidget(content);
    auto* headerRow = AppsViews::row(header, 8);
    auto* ring = new MeasuringRing(Palette::graphite, header);
    ring->setFixedSize(18, 18);
    headerRow->addWidget(ring);
    headerRow->addWidget(makeEyebrow(Strings::Onboarding::measuring(), header));
    headerRow->addStretch(1);
    column->addWidget(header);
    auto* phaseLine = new WrappedText(
        toQString(phase(first)), Typeface::system(15, QFont::DemiBold), Palette::ink, 0, content);
    // The name lets the line be found among the panel's children, as no member keeps a pointer to
    // it.
    phaseLine->setObjectName(QStringLiteral("phase"));
    column->addWidget(phaseLine);
    // The new track starts at the fraction the previous one was given and is then set to the
    // current one, so the bar appears to advance although the widget was replaced. After 0.4, a
    // fraction of 0.5 moves it from 0.4 to 0.5. The stored value must be updated last, or there
    // would be no difference left to animate.
    m_track = new ProgressTrack(m_trackValue, content);
    m_track->setValue(fraction(first));
    m_trackValue = fraction(first);
    column->addWidget(m_track);

    // Heading and list appear together once there is a result; before that, neither takes up
    // space.
    if (!first.latest.empty()) {
        column->addWidget(padded(makeEyebrow(Strings::Onboarding::firstSearches()),
                                 QMargins(0, 8, 0, 0), content));
        auto* list = new QWidget(content);
        auto* rows = AppsViews::column(list, 0);
        for (std::size_t i = 0; i < first.latest.size(); ++i) {
            const auto& result = first.latest[i];
            auto* line = new QWidget(list);
            line->setFixedHeight(34);
            auto* row = AppsViews::row(line, 12);
            row->addWidget(text(toQString(Strings::quoted(result.phrase)), Palette::ink,
                                Typeface::system(13.5, QFont::Medium), line));
            row->addWidget(new MarketTag(result.market, line));
            row->addStretch(1);
            row->addSpacing(8);
            row->addWidget(
                new StatusValue(result.status, searchCap(result.market.store), 18, false, line));
            if (i > 0) Hairline::over(*line);
            rows->addWidget(line);
            // Kept in display order for access from outside this method; rebuild() empties the
            // list before the rows are cleared.
            m_rows.push_back(line);
        }
        column->addWidget(list);
    }
    // Independent of the stalled note below: both can show at once, beneath the results.
    if (firstPassDone(first)) {
        column->addWidget(new WrappedText(toQString(Strings::Onboarding::firstPassDone()),
                                          Typeface::system(12.5), Palette::graphite, 0, content));
    }
    if (m_values.measuring.measuringCase == OnboardingModel::Measuring::Case::stalled)
        column->addWidget(
            new EmptyNote(Ph::wifiX, toQString(Strings::Onboarding::stalled()), content));
    column->addStretch(1);
    return content;
}

// Returns a panel without a parent, which the caller must place in a layout so that it is owned;
// it also sets the button's member. Its name hides QObject's own connect within this class, which
// is why signals here are connected with the qualified QObject::connect.
QWidget* MeasureStep::connect()
{
    auto* panel = new Panel(20);
    auto* content = new QWidget;
    auto* row = AppsViews::row(content, 16);
    auto* glyph = new PhIcon(Ph::link, 20, PhWeight::regular, content);
    glyph->setTone(Palette::graphite);
    glyph->setFixedWidth(20);
    row->addWidget(glyph);
    auto* texts = new QWidget(content);
    auto* column = AppsViews::column(texts, 4);
    column->addWidget(text(toQString(Strings::Onboarding::connectTitle()), Palette::ink,
                           Typeface::system(13.5, QFont::DemiBold), texts));
    column->addWidget(new WrappedText(toQString(Strings::Onboarding::connectNote()),
                                      Typeface::system(12.5), Palette::graphite, 2, texts));
    row->addWidget(texts, 1);
    row->addSpacing(16);
    m_connectButton =
        new OutlineButton(toQString(Strings::Onboarding::openConnections()), false, content);
    QObject::connect(m_connectButton, &QAbstractButton::clicked, this, [this] {
        // A still picture's button looks the same and does nothing.
        if (Motion::onboardingStill(*this)) return;
        // The function may be empty, as the page can be built without one; a click then does
        // nothing.
        if (m_openSettings) m_openSettings();
    });
    row->addWidget(m_connectButton);
    panel->setContent(content);
    return panel;
}

} // namespace tallisk
