/*
 * Builds the gallery's still pictures of the first-run window, one per step and some at a laptop's
 * size, and one card of its controls. A page function names a step and hands OnboardingGalleryPage
 * a factory, which fills the step's page with fixed values from a sample function instead of the
 * model's. The window around that page, footer included, reads a real model without an owner, so a
 * sample that should show in the footer is also put into the model by a `prepare` function. The
 * full-height and laptop pictures of a step share one sample helper and differ in the `screen`
 * they pass.
 */
#include "OnboardingWindow/OnboardingGallery.h"

#include "Controls/ChoiceChip.h"
#include "Controls/CountryChooser.h"
#include "Controls/OutlineButton.h"
#include "Controls/QuietButton.h"
#include "Controls/StepHeading.h"
#include "GalleryKit.h"
#include "Glyphs/PhIcon.h"
#include "Motion/Motion.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "OnboardingWindow/AppStep.h"
#include "OnboardingWindow/CompetitorsStep.h"
#include "OnboardingWindow/CountriesStep.h"
#include "OnboardingWindow/LocalWordsOffer.h"
#include "OnboardingWindow/KeywordsStep.h"
#include "OnboardingWindow/MeasureStep.h"
#include "OnboardingWindow/OnboardingFooter.h"
#include "OnboardingWindow/OnboardingView.h"
#include "OnboardingWindow/StepScale.h"
#include "Strings/Onboarding.h"
#include "Strings/TextHelpers.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WindowSize.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QShowEvent>

#include <algorithm>
#include <functional>
#include <optional>

namespace tallisk {

namespace {

// A common laptop's screen, whose first-run window scrolls its taller steps.
constexpr QSize kLaptopScreen(1366, 768);

// The window's content at the main window's least width and opening height (taller when the step
// is), in a card like every gallery page, over a model frozen at one step that owns no data.
// Shown, the gallery's window grows to hold it whole; rendered at a smaller size, the card is cut
// off and the page's margins stay paper.
//
// Given a `screen`, the window is that size instead, as on a laptop's screen: the page scrolls
// as in the program, and the picture shows the part above the fold.
class OnboardingGalleryPage final : public QWidget {
public:
    // `prepare` gives the frozen model what the sample step shows, for the footer that reads it.
    OnboardingGalleryPage(OnboardingStep step, QWidget* parent,
                          StepPageFactory pages = StepPages::make,
                          const std::function<void(OnboardingModel&)>& prepare = {},
                          std::optional<QSize> screen = std::nullopt)
        : QWidget(parent), m_model(std::weak_ptr<OnboardingOwner>{}, std::string("us"), step)
    {
        // The model is prepared before the view is built over it, so the view and its footer start
        // out with the sample's choices in place.
        if (prepare) prepare(m_model);
        auto* page = new GalleryKit::Page(this);
        QScrollArea* scroll = GalleryKit::cutOffScroll(*page);
        // The holder is made without a parent because the scroll area takes ownership of it in
        // setWidget() below.
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        const auto card = GalleryKit::panelColumn(holder);
        auto* view = new OnboardingView(m_model, !screen, std::move(pages), card.body);
        // The view has to exist before its size is chosen, since wholeHeight measures the step's
        // page inside it. The argument of value_or is worked out even when a screen is given, and
        // is then dropped.
        view->setFixedSize(screen.value_or(QSize(WindowSize::kMinimumWidth, wholeHeight(*view))));
        Motion::setRevealsAtOnce(*view, true);
        card.column->addWidget(view);
        column->addWidget(card.panel, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addStretch(1);
        scroll->setWidget(holder);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(page);
        // Taken once the view has its fixed size and sits in the card, so that the hint covers it.
        // The page asks for 72 more across and 64 more down than the card: a card of 1366 by 768
        // would give 1438 by 832.
        m_whole = card.panel->sizeHint() + QSize(64 + 8, 56 + 8);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // The window grows in either direction but is never shrunk: if the page needs 1438 by 832,
        // a window of 1600 by 700 becomes 1600 by 832. A page that is itself the top-level window
        // is left at the size it was given.
        QWidget* top = window();
        if (top != this && (top->width() < m_whole.width() || top->height() < m_whole.height()))
            top->resize(std::max(top->width(), m_whole.width()),
                        std::max(top->height(), m_whole.height()));
        QWidget::showEvent(event);
    }

private:
    // The window's opening height, or more when the step is taller: the picture holds still, so
    // it shows the whole step rather than the part above the fold.
    static int wholeHeight(const OnboardingView& view)
    {
        // The page's parent is measured rather than the page, so what surrounds the page in that
        // column counts as well. Its height is asked at the minimum width, the width the view is
        // fixed to, because wrapped text is taller in a narrower column. With a scale of 50, a
        // column of 700 and the footer's 64, the whole is 814, used if it exceeds the opening
        // height.
        const QWidget* column = view.page()->parentWidget();
        const int whole = view.scale().sizeHint().height() +
                          column->heightForWidth(WindowSize::kMinimumWidth) +
                          OnboardingFooter::kHeight;
        return std::max(WindowSize::kOpeningHeight, whole);
    }

    // The page holds the model itself, since the view works on a reference to it.
    OnboardingModel m_model;
    QSize m_whole;
};

// Rating and count are optional, and an app given neither keeps both empty, so the samples can
// show rows with and without them.
FoundApp sampleApp(Store store, std::string id, std::string name,
                   std::optional<std::string> subtitle, std::optional<double> rating = {},
                   std::optional<std::int64_t> ratings = {})
{
    FoundApp app;
    app.store = store;
    app.storeID = std::move(id);
    app.name = std::move(name);
    app.subtitle = std::move(subtitle);
    app.face.rating = rating;
    app.face.ratingCount = ratings;
    return app;
}

// One store answers with three apps and the other with none, so both outcomes stand side by side.
// The answers and the results are filled separately and have to agree, which is why both use the
// same `apple` list. The app marked as mine is the first of that list, so the mark falls on a row
// that is shown.
AppStep::Values sampleAppStep()
{
    AppStep::Values values;
    values.query = "Habits";
    values.searching = OnboardingModel::Searching::answered;
    const std::vector<FoundApp> apple{
        sampleApp(Store::appStore, "1234567890", "Habits: Daily Tracker",
                  "Build streaks that last"),
        sampleApp(Store::appStore, "987654321", "Streaks – Habit Coach", std::nullopt, 4.7, 12840),
        sampleApp(Store::appStore, "555000111", "Habit List", std::nullopt)};
    values.answers[Store::appStore] = StoreAnswer::found(apple, std::nullopt);
    values.answers[Store::googlePlay] = StoreAnswer::found({}, std::string("habit"));
    values.results[Store::appStore] = apple;
    values.results[Store::googlePlay] = {};
    values.mine[Store::appStore] = apple.front();
    values.otherApps = {CatalogueApp{Store::appStore, "222", "Tide Log", std::nullopt, false}};
    return values;
}

// The proposals run from 12840 ratings down to 42 and carry one to three reasons each. The chosen
// countries overlap them in part: us, gb and fr are proposed and chosen, de, ca, au and jp are
// proposed only, and cn is chosen without being proposed.
CountriesStep::Values sampleCountriesStep()
{
    using Reason = CountryProposal::Reason;
    CountriesStep::Values values;
    values.proposals = {
        {"us", {Reason::ratings(12840), Reason::inLanguages({"en"})}},
        {"gb", {Reason::ratings(2210), Reason::inLanguages({"en"})}},
        {"fr", {Reason::ratings(860), Reason::inLanguages({"fr"}), Reason::macRegion()}},
        {"de", {Reason::ratings(420)}},
        {"ca", {Reason::ratings(315), Reason::inLanguages({"en", "fr"})}},
        {"au", {Reason::ratings(190)}},
        {"jp", {Reason::ratings(42)}}};
    // Countries, stores and marketCount are set by hand and nothing here derives one from another,
    // so a change to the first two calls for a look at the count.
    values.countries = {"us", "gb", "fr", "cn"};
    values.reading = OnboardingModel::ReadingCountries::reading(14);
    values.appLanguages = {"en", "fr"};
    values.stores = {Store::appStore, Store::googlePlay};
    values.marketCount = 7;
    return values;
}

// Checks and ticks are keyed by candidate id, so the listing and suggested candidates must be
// filled in before them. The three listing words show three states: one measured at place 4, one
// not ranked within 250, and one without a check.
KeywordsStep::Values sampleKeywordsStep()
{
    KeywordsStep::Values values;
    values.listing = {KeywordCandidate::fromName("habits"),
                      KeywordCandidate::fromName("daily tracker"),
                      KeywordCandidate::fromSubtitle("build streaks")};
    values.suggested = {KeywordCandidate::suggestedFor("habit tracker", "habit"),
                        KeywordCandidate::suggestedFor("habit tracker app", "habit"),
                        KeywordCandidate::suggestedFor("habit planner", "habit"),
                        KeywordCandidate::suggestedFor("daily tracker free", "daily tracker"),
                        KeywordCandidate::suggestedFor("daily tracker planner", "daily tracker")};
    values.checks[values.listing[0].id()] =
        Ideas::Checked::checked(ObservationStatus::measured(4), std::nullopt);
    values.checks[values.listing[1].id()] =
        Ideas::Checked::checked(ObservationStatus::notRanked(250), std::nullopt);
    values.suggesting = OnboardingModel::Suggesting::answered;
    values.suggestionPlace = Market::on(Store::appStore, "us", "en");
    // Two listing words and one suggestion are ticked, three in all, which is the number the plan
    // below starts with. Ticking another word here means raising that number too.
    values.ticked = {values.listing[0].id(), values.listing[1].id(), values.suggested[0].id()};
    values.chosenForYou = true;
    values.plan =
        OnboardingPlan{3, {"us", "gb", "fr", "de", "ca"}, {Store::appStore, Store::googlePlay}};
    return values;
}

// Both forms share the plan, the name and the daily time; when not running, the function returns
// before it touches `measuring`, which keeps its defaults. The running form has read and checked
// everything and has 3 of 18 searches back, so MeasureStep::phase finds it searching.
MeasureStep::Values sampleMeasureStep(bool running)
{
    MeasureStep::Values values;
    values.plan = OnboardingPlan{3, {"us", "gb", "fr"}, {Store::appStore, Store::googlePlay}};
    values.appName = "Habits";
    values.dailyTime = "09:07";
    if (!running) return values;
    values.measuring.measuringCase = OnboardingModel::Measuring::Case::running;
    auto& first = values.measuring.progress;
    first.listingsRead = 6;
    first.listings = 6;
    first.checked = 6;
    // The totals follow from the plan: three countries on two stores make 6 markets, and three
    // keywords in each of them make 18 searches. They are written out here, so they have to change
    // along with the plan.
    first.markets = 6;
    first.searched = 3;
    first.searches = 18;
    first.latest = {
        {"habit tracker",
         Market::on(Store::appStore, "us", "en"),
         ObservationStatus::measured(4),
         {}},
        {"daily tracker",
         Market::on(Store::googlePlay, "gb", "en"),
         ObservationStatus::notRanked(30),
         {}},
        {"habits", Market::on(Store::appStore, "fr", "fr"), ObservationStatus::measured(12), {}}};
    return values;
}

// The first column is full and the second nearly empty, so the step is seen with and without
// findings. The five places of the standing cover a high rank, a lower one, an absence, a
// corrected spelling and a keyword with no place yet.
CompetitorsStep::Values sampleCompetitorsStep()
{
    using Column = CompetitorsStep::Column;
    using Row = CompetitorsStep::Row;
    CompetitorsStep::Values values;
    const auto placeOf = [](std::string keyword, std::optional<YourPlace> place) {
        return KeywordPlace{std::move(keyword), std::move(place), std::string("us")};
    };
    Column apple;
    apple.store = Store::appStore;
    apple.standing = Standing{{placeOf("habit tracker", YourPlace::ranked(4)),
                               placeOf("daily habits", YourPlace::ranked(14)),
                               placeOf("streaks", YourPlace::absent(10)),
                               placeOf("habbit", YourPlace::corrected("habit")),
                               placeOf("routine planner", std::nullopt)}};
    // Makes a competitor found by a single search, so one keyword serves as the word found, the
    // word it is ahead on, its best place and its lead. The lead sets its rank against your place
    // 4, the place the standing above gives "habit tracker"; the two calls use ranks 1 and 2, both
    // ahead of it.
    const auto found = [](FoundApp app, std::string keyword, std::int64_t rank) {
        FoundCompetitor competitor;
        competitor.app = app;
        competitor.keywords = {keyword};
        competitor.ahead = {keyword};
        competitor.searches = 1;
        competitor.best = BestPlace{rank, keyword, "us"};
        competitor.countries = {"us"};
        competitor.lead = Lead{keyword, "us", rank, YourPlace::ranked(4)};
        return competitor;
    };
    const auto streaks =
        sampleApp(Store::appStore, "987654321", "Streaks – Habit Coach", std::nullopt, 4.7, 12840);
    const auto list = sampleApp(Store::appStore, "555000111", "Habit List", std::nullopt, 4.5, 930);
    // Each stands ahead on one of the five keywords, all five searched: the model's own words.
    const auto why = Strings::Onboarding::aheadOn(1, 5, 5);
    apple.rows = {Row{{streaks, found(streaks, "habit tracker", 1)}, why, true},
                  Row{{list, found(list, "habit tracker", 2)}, why, false}};
    apple.moreFound = 4;
    apple.searchedKeywords = 5;
    const auto loop = sampleApp(Store::appStore, "777", "Loop Habits", "Simple habit tracking");
    apple.rivalAnswer = StoreAnswer::found({loop}, std::nullopt);
    apple.rivalResults = {loop};
    // This list runs alongside rivalResults, with one entry for its one app; an app added there
    // needs an entry here.
    apple.rivalChosen = {false};
    Column play;
    play.store = Store::googlePlay;
    play.searchedKeywords = 3;
    play.rivalAnswer = StoreAnswer::found({}, std::nullopt);
    values.columns = {apple, play};
    values.nameChecks[Store::appStore] =
        OnboardingModel::NameCheck{"Habits: Daily Tracker", YourPlace::ranked(2)};
    values.discoveryCountries = 5;
    values.rivalQuery = "loop";
    values.rivalSearching = OnboardingModel::Searching::answered;
    values.rivalCountry = "us";
    return values;
}

// Stands in for the reading of local words with a fixed answer of three countries. It awaits
// nothing, so it runs to its end without suspending and needs neither a network nor a store of
// data.
QCoro::Task<std::optional<LocalWordsOfferReading>> sampleLocalWords()
{
    co_return LocalWordsOfferReading{{"cn", "jp", "kr"}, std::nullopt};
}

// Builds the face that the country chooser on the controls page is given: flag and name, then a
// small caret. The parent owns it, and the label and caret belong to the face.
QWidget* countryFace(const std::string& country, QWidget* parent)
{
    auto* face = new QWidget(parent);
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* name =
        new ToneLabel(toQString(Strings::flag(country) + " " + Strings::countryName(country)),
                      Palette::ink, face);
    name->setFont(Typeface::system(13, QFont::Medium));
    auto* caret = new PhIcon(Ph::caretUpDown, 11, PhWeight::bold, face);
    caret->setTone(Palette::graphite);
    row->addWidget(name);
    row->addWidget(caret);
    return face;
}

} // namespace

// No factory is passed, so the page comes from StepPages::make over the frozen model, as it does
// for the keywords step below. With no `prepare` either, both show a model to which no sample has
// been added.
QWidget* onboardingGalleryPage(QWidget* parent)
{
    return new OnboardingGalleryPage(OnboardingStep::welcome, parent);
}

QWidget* onboardingStepGalleryPage(QWidget* parent)
{
    return new OnboardingGalleryPage(OnboardingStep::keywords, parent);
}

namespace {

// The page is drawn from the sample values and ignores the model, while the second function puts
// the same app into the model, so that the footer's note and button agree with the page.
QWidget* onboardingAppSample(QWidget* parent, std::optional<QSize> screen)
{
    return new OnboardingGalleryPage(
        OnboardingStep::app, parent,
        [](OnboardingStep, OnboardingModel&, QWidget* page) -> QWidget* {
            return new AppStep(sampleAppStep(), {}, {}, page);
        },
        [](OnboardingModel& model) {
            // The loop names the member of the returned value directly, which keeps that temporary
            // alive until the loop ends. Reaching the map through a function that returns a
            // reference would not, unless the language version extends it.
            for (const auto& [store, app] : sampleAppStep().mine)
                model.toggleMine(app);
        },
        screen);
}

} // namespace

QWidget* onboardingAppGalleryPage(QWidget* parent)
{
    return onboardingAppSample(parent, std::nullopt);
}

namespace {

// The step gets its values and an empty second argument, so the page has no link to the model.
// Nothing is prepared, and the footer reads the model as it was constructed for this step.
QWidget* onboardingCountriesSample(QWidget* parent, std::optional<QSize> screen)
{
    return new OnboardingGalleryPage(
        OnboardingStep::countries, parent,
        [](OnboardingStep, OnboardingModel&, QWidget* page) -> QWidget* {
            return new CountriesStep(sampleCountriesStep(), {}, page);
        },
        {}, screen);
}

} // namespace

QWidget* onboardingCountriesGalleryPage(QWidget* parent)
{
    return onboardingCountriesSample(parent, std::nullopt);
}

namespace {

QWidget* onboardingKeywordsSample(QWidget* parent, std::optional<QSize> screen)
{
    return new OnboardingGalleryPage(
        OnboardingStep::keywords, parent,
        [](OnboardingStep, OnboardingModel&, QWidget* page) -> QWidget* {
            return new KeywordsStep(sampleKeywordsStep(), {}, page);
        },
        [](OnboardingModel& model) {
            // The ticks are ids, but the model toggles whole candidates, so each id is looked up
            // among the listing words and the suggestions together. Of the eight candidates three
            // match, and each is toggled once, since a second toggle would be expected to undo the
            // first.
            const auto values = sampleKeywordsStep();
            auto candidates = values.listing;
            candidates.insert(candidates.end(), values.suggested.begin(), values.suggested.end());
            for (const auto& candidate : candidates)
                if (std::ranges::find(values.ticked, candidate.id()) != values.ticked.end())
                    model.toggle(candidate);
        },
        screen);
}

} // namespace

QWidget* onboardingKeywordsGalleryPage(QWidget* parent)
{
    return onboardingKeywordsSample(parent, std::nullopt);
}

namespace {

QWidget* onboardingMeasureSample(QWidget* parent, std::optional<QSize> screen)
{
    return new OnboardingGalleryPage(
        OnboardingStep::measure, parent,
        [](OnboardingStep, OnboardingModel&, QWidget* page) -> QWidget* {
            // The empty function leaves the connect button without an effect, and the null icon
            // source means that the picture depends on no icons being loaded.
            return new MeasureStep(sampleMeasureStep(false), {}, nullptr, page);
        },
        {}, screen);
}

} // namespace

QWidget* onboardingMeasureGalleryPage(QWidget* parent)
{
    return onboardingMeasureSample(parent, std::nullopt);
}

namespace {

QWidget* onboardingCompetitorsSample(QWidget* parent, std::optional<QSize> screen)
{
    return new OnboardingGalleryPage(
        OnboardingStep::competitors, parent,
        [](OnboardingStep, OnboardingModel&, QWidget* page) -> QWidget* {
            return new CompetitorsStep(sampleCompetitorsStep(), {}, nullptr, page);
        },
        {}, screen);
}

} // namespace

QWidget* onboardingCompetitorsGalleryPage(QWidget* parent)
{
    return onboardingCompetitorsSample(parent, std::nullopt);
}

QWidget* onboardingLocalWordsGalleryPage(QWidget* parent)
{
    return new OnboardingGalleryPage(
        OnboardingStep::measure, parent,
        [](OnboardingStep, OnboardingModel& model, QWidget* page) -> QWidget* {
            // The step must be built from the form that is not running, because the offer is held
            // above the connect panel while nothing is being measured.
            auto* step = new MeasureStep(sampleMeasureStep(false), {}, nullptr, page);
            StepPorts ports;
            ports.readLocalWords = sampleLocalWords;
            // The offer needs the model, so this factory uses the one it is handed. It is created
            // without a parent, as setOffer takes ownership, and just the reading port is filled.
            step->setOffer(new LocalWordsOffer(model, std::move(ports)));
            return step;
        });
}

QWidget* onboardingMeasuringGalleryPage(QWidget* parent)
{
    // No `prepare` is given, so the running measurement exists in the page's own values and not in
    // the model.
    return new OnboardingGalleryPage(
        OnboardingStep::measure, parent,
        [](OnboardingStep, OnboardingModel&, QWidget* page) -> QWidget* {
            return new MeasureStep(sampleMeasureStep(true), {}, nullptr, page);
        });
}

QWidget* onboardingLaptopWelcomeGalleryPage(QWidget* parent)
{
    // The default factory and an empty `prepare` are spelled out to reach the `screen` argument
    // behind them.
    return new OnboardingGalleryPage(OnboardingStep::welcome, parent, StepPages::make, {},
                                     kLaptopScreen);
}

QWidget* onboardingLaptopAppGalleryPage(QWidget* parent)
{
    return onboardingAppSample(parent, kLaptopScreen);
}

QWidget* onboardingLaptopCountriesGalleryPage(QWidget* parent)
{
    return onboardingCountriesSample(parent, kLaptopScreen);
}

QWidget* onboardingLaptopKeywordsGalleryPage(QWidget* parent)
{
    return onboardingKeywordsSample(parent, kLaptopScreen);
}

QWidget* onboardingLaptopCompetitorsGalleryPage(QWidget* parent)
{
    return onboardingCompetitorsSample(parent, kLaptopScreen);
}

QWidget* onboardingLaptopMeasureGalleryPage(QWidget* parent)
{
    return onboardingMeasureSample(parent, kLaptopScreen);
}

// Shows the controls by themselves, without a model or an OnboardingGalleryPage around them. Rows
// of several controls end in a stretch, which keeps the controls at their own width on the leading
// side.
QWidget* onboardingControlsGalleryPage(QWidget* parent)
{
    namespace Texts = Strings::Onboarding;
    auto* page = new GalleryKit::Page(parent);
    const auto card = GalleryKit::panelColumn(page);

    card.column->addWidget(GalleryKit::eyebrow(QStringLiteral("quiet · outline"), card.body));
    auto* buttons = new QWidget(card.body);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(new QuietButton(toQString(Texts::setUpLater()), 13, true, buttons));
    row->addWidget(new QuietButton(toQString(Texts::back()), 12.5, false, buttons));
    row->addWidget(new OutlineButton(toQString(Texts::back()), false, buttons));
    // The small outline button is shown disabled, so this row covers that look as well as the
    // enabled ones.
    auto* compact = new OutlineButton(toQString(Texts::add()), true, buttons);
    compact->setEnabled(false);
    row->addWidget(compact);
    row->addStretch(1);
    card.column->addWidget(buttons);

    card.column->addWidget(GalleryKit::eyebrow(QStringLiteral("chips"), card.body));
    auto* chips = new QWidget(card.body);
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    // Each chip sets the fields that make its look and leaves the others at their defaults.
    // Designated fields must be named in the order the struct declares them.
    ChoiceChip::Values chosen{.title = QStringLiteral("habit tracker"), .chosen = true};
    ChoiceChip::Values open{.title = QStringLiteral("habit"), .detail = QStringLiteral("12")};
    ChoiceChip::Values off{.title = QStringLiteral("daily planner"), .enabled = false};
    ChoiceChip::Values working{.title = QStringLiteral("streaks"), .working = true};
    ChoiceChip::Values glyph{.title = toQString(Texts::add()), .glyph = Ph::plus};
    for (const auto& values : {chosen, open, off, working, glyph})
        chipRow->addWidget(new ChoiceChip(values, chips));
    chipRow->addStretch(1);
    card.column->addWidget(chips);

    card.column->addWidget(GalleryKit::eyebrow(QStringLiteral("country chooser"), card.body));
    // The face is built for "fr", one of the four countries on offer, and has to be changed by
    // hand if that list no longer holds it.
    card.column->addWidget(
        new CountryChooser({"us", "fr", "de", "jp"}, {}, countryFace("fr", card.body), card.body),
        0, Qt::AlignLeft);

    card.column->addWidget(GalleryKit::eyebrow(QStringLiteral("step heading"), card.body));
    auto* heading = new StepHeading(OnboardingStep::countries, toQString(Texts::countriesLead()),
                                    std::nullopt, StepHeading::kStepLeadWidth, card.body);
    card.column->addWidget(heading);
    // Set on the whole page once its controls are in place, so that the heading stands complete in
    // a still picture.
    Motion::setRevealsAtOnce(*page, true);
    page->column()->addWidget(card.panel);
    page->column()->addStretch(1);
    return page;
}

} // namespace tallisk
