#include "Pages/NextSteps/NextStepsModel.h"
#include "Pages/NextSteps/ToDoPage.h"

#include "NextSteps/BetterKeywordFinder.h"
#include "NextSteps/NextStep.h"
#include "Records/BetterKeywords.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// The made-up markets are searched on this day. A card made for the same day says "Today", and one
// made a day later names the date, "9 Mar".
const Day kToDoToday{2025, 3, 9};

// The id 12 is also the key under which a report keeps this app's weekly scan, so the two have to
// stay equal.
TrackedApp photoLabApp(Store store = Store::appStore)
{
    TrackedApp app;
    app.id = 12;
    app.store = store;
    app.storeID = "1200";
    app.name = "Photo Lab";
    app.isMine = true;
    return app;
}

// Only the country and the rank vary; the other figures are fixed because the tests expect them
// word for word, such as popularity 41 against 30 and difficulty 22 against 35. An empty rank
// stands for an app not found within `depth`, here the first 250.
BetterKeywordReading::Market market(std::string country, std::optional<std::int64_t> rank)
{
    BetterKeywordReading::Market made;
    made.country = std::move(country);
    made.popularity = 41;
    made.estimated = true;
    made.yourPopularity = 30;
    made.difficulty = 22;
    made.yourDifficulty = 35;
    made.rank = rank;
    made.depth = 250;
    made.popularAndEasier = true;
    made.searchedOn = kToDoToday;
    return made;
}

NextStep betterStep(std::vector<BetterKeywordReading::Market> markets,
                    std::optional<std::string> word = "calendrier", Store store = Store::appStore)
{
    // The country codes are collected before `markets` is moved into the reading below; afterwards
    // the vector could no longer be relied on.
    std::vector<std::string> countries;
    for (const auto& each : markets)
        countries.push_back(each.country);
    NextStep step("better|12|calendrier", NextStep::Kind::betterKeyword, photoLabApp(store),
                  std::move(word), countries);
    step.better = BetterKeywordReading{std::move(markets)};
    return step;
}

TEST(ToDoBetterCard, showsTheChosenMarketElseTheLead)
{
    // The ranked market leads: fr is ranked, be is not.
    const auto step = betterStep({market("be", std::nullopt), market("fr", 14)});

    // No market has the country "zz", so the choice is ignored and the leading market is shown.
    const auto lead = ToDoBetterCard::make(step, std::string("zz"), false, kToDoToday);
    ASSERT_TRUE(lead);
    EXPECT_EQ(lead->shown.country, "fr");
    ASSERT_EQ(lead->countries.size(), 2u);
    // The buttons keep the order of the markets, be before fr, even though fr leads. Only the mark
    // moves, to the second one.
    EXPECT_FALSE(lead->countries[0].chosen);
    EXPECT_TRUE(lead->countries[1].chosen);
    EXPECT_EQ(lead->countries[1].name, "France");
    EXPECT_EQ(lead->countries[1].help, "Shows its figures in France.");
    EXPECT_EQ(lead->phrase, "“calendrier”");
    EXPECT_EQ(lead->track.help, "Adds “calendrier” to the daily measurement (BE, FR).");
    EXPECT_EQ(lead->shown.rank.legend, "Your Rank Today");
    EXPECT_EQ(lead->shown.rank.text, "14th");
    EXPECT_EQ(lead->shown.rank.note, "without tracking it");

    // An unranked market can still be chosen over the leading one. The day after the search is
    // passed too, so the legend has to give the date instead of "Today".
    auto chosen = ToDoBetterCard::make(step, std::string("be"), true, kToDoToday.adding(1));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->shown.country, "be");
    EXPECT_TRUE(chosen->countries[0].chosen);
    EXPECT_TRUE(chosen->tracked);
    EXPECT_EQ(chosen->trackedTitle, "Tracked");
    EXPECT_EQ(chosen->shown.rank.legend, "Your Rank on 9 Mar");
    EXPECT_EQ(chosen->shown.rank.text, "Not ranked");
    EXPECT_EQ(chosen->shown.rank.note, "not in the first 250");
}

TEST(ToDoBetterCard, aStepWithoutReadingOrWordStillReadsSoundly)
{
    // A reading with no markets counts the same as no reading at all: neither has figures to show,
    // so no card is made.
    NextStep bare = betterStep({});
    EXPECT_FALSE(ToDoBetterCard::make(bare, std::nullopt, false, kToDoToday));
    bare.better.reset();
    EXPECT_FALSE(ToDoBetterCard::make(bare, std::nullopt, false, kToDoToday));

    // A missing word does not prevent the card, since the market's figures can be shown without
    // it.
    const auto wordless = ToDoBetterCard::make(betterStep({market("fr", 3)}, std::nullopt),
                                               std::nullopt, false, kToDoToday);
    ASSERT_TRUE(wordless);
    EXPECT_EQ(wordless->phrase, "“”");
    EXPECT_EQ(wordless->track.help, "Adds “” to the daily measurement (FR).");
}

TEST(ToDoMeter, speaksItsFiguresAndSaysWhatIsMissing)
{
    auto figures = market("fr", 3);
    auto popularity = ToDoMeter::popularity(figures, Store::appStore);
    EXPECT_EQ(popularity.valueText, "41");
    EXPECT_EQ(popularity.referenceText, "yours: 30");
    EXPECT_EQ(popularity.qualifier, "estimated");
    EXPECT_EQ(popularity.qualifierHelp,
              "Estimated from the App Store’s suggestions: Apple’s own figure comes once Apple Ads "
              "is connected in Settings.");
    EXPECT_EQ(popularity.accessibility, "Popularity: estimated, 41. Your keywords’ middle: 30.");
    // Unlike popularity, the difficulty is spoken without "estimated", although the same reading
    // is marked so.
    EXPECT_EQ(ToDoMeter::difficulty(figures, Store::appStore).accessibility,
              "Difficulty: 22. Your keywords’ middle: 35.");

    // Halves go away from zero.
    figures.yourPopularity = 29.5;
    EXPECT_EQ(ToDoMeter::popularity(figures, Store::appStore).referenceText, "yours: 30");
    // The negative half tells the rounding rules apart: -2.5 becomes -3 away from zero, but -2
    // when rounded up or to even. The 29.5 above gives 30 under all three.
    figures.yourPopularity = -2.5;
    EXPECT_EQ(ToDoMeter::popularity(figures, Store::appStore).referenceText, "yours: -3");

    // The changes to `figures` add up from here on. Without a figure of the user's own, the
    // reference and its spoken sentence both go and a note says why, while the value 41 stays.
    figures.yourPopularity.reset();
    figures.estimated = false;
    popularity = ToDoMeter::popularity(figures, Store::googlePlay);
    EXPECT_EQ(popularity.value, 41);
    EXPECT_FALSE(popularity.reference);
    EXPECT_FALSE(popularity.referenceText);
    EXPECT_EQ(popularity.note, "too few of yours to compare");
    EXPECT_EQ(popularity.accessibility, "Popularity: 41.");

    figures.popularity.reset();
    EXPECT_EQ(ToDoMeter::popularity(figures, Store::appStore).accessibility, "Popularity: .");
    figures.difficulty.reset();
    // The reason for a missing difficulty depends on the store: Google Play has no review counts
    // to offer, while for the iPad store there were too few of them.
    const auto play = ToDoMeter::difficulty(figures, Store::googlePlay);
    EXPECT_EQ(play.absent, "Google Play shows no review counts");
    EXPECT_EQ(play.accessibility, "Difficulty: Google Play shows no review counts.");
    EXPECT_FALSE(play.valueText);
    EXPECT_EQ(ToDoMeter::difficulty(figures, Store::iPad).absent,
              "too few review counts in its top 10");
}

// A step near the top 10 with one reading per country, all with the phrase id 70. It has nothing
// to track and no drafts, so a test that wants those buttons must add them.
NextStep toDoNearStep(std::vector<std::string> countries)
{
    NextStep step("near|12|photo editor|put:subtitle:editor", NextStep::Kind::nearTop10,
                  photoLabApp(), "photo editor", countries);
    step.placement = NextStep::Placement::put({"editor"}, ListingSlot::subtitle);
    for (const auto& country : countries) {
        MarketReading reading;
        reading.country = country;
        reading.phraseID = 70;
        step.markets.push_back(reading);
    }
    return step;
}

TEST(ToDoChangeRow, colourEachKindAndItsVerdict)
{
    NextStep corrected("corrected|12|x", NextStep::Kind::storeCorrects, photoLabApp(), "x", {"us"});
    // The three flags are, in order, whether the row is open, whether its keyword is tracked, and
    // whether that tracking is still being written.
    const auto row = ToDoChangeRow::make(corrected, kToDoToday, false, false, false);
    EXPECT_EQ(row.glyph, ToDoGlyph::swap);
    EXPECT_EQ(row.hue, Hue::amber);
    EXPECT_EQ(row.legendHue, Hue::amberInk);

    NextStep verdict("verdict|12|4", NextStep::Kind::verdict, photoLabApp(), std::nullopt, {"us"});
    // A verdict stays graphite without a reading, and also when keywords were only hurt, like "a"
    // going from rank 5 to 9. One that was helped, like "b" from 9 to 5, is enough for the gain
    // colour, even beside a hurt one.
    EXPECT_EQ(ToDoChangeRow::make(verdict, kToDoToday, false, false, false).hue, Hue::graphite);
    verdict.verdict = VerdictReading{};
    verdict.verdict->hurt.push_back({1, "a", 5, 9});
    EXPECT_EQ(ToDoChangeRow::make(verdict, kToDoToday, false, false, false).hue, Hue::graphite);
    verdict.verdict->helped.push_back({2, "b", 9, 5});
    EXPECT_EQ(ToDoChangeRow::make(verdict, kToDoToday, false, false, false).legendHue, Hue::gain);
}

TEST(ToDoChangeRow, offersOnlyTheButtonsTheStepCanUse)
{
    auto step = toDoNearStep({"us"});
    auto row = ToDoChangeRow::make(step, kToDoToday, false, false, false);
    EXPECT_EQ(row.legend, "Near the Top 10");
    EXPECT_EQ(row.title, "Add “editor” to your subtitle");
    EXPECT_FALSE(row.track);
    EXPECT_FALSE(row.prepare);
    EXPECT_FALSE(row.localWords);
    ASSERT_TRUE(row.keyword);
    // The phrase id comes from the step's market reading and tells the keyword button what to
    // open.
    EXPECT_EQ(row.keywordPhrase, 70);
    EXPECT_EQ(row.keyword->help,
              "Opens “photo editor” (United States): its ranks, its top 10, its changes.");
    EXPECT_EQ(row.toggle, "Show the Details");
    EXPECT_EQ(ToDoChangeRow::make(step, kToDoToday, true, false, false).toggle, "Hide the Details");

    // Each button needs its own material: something to track brings the Track button, and a draft
    // brings Prepare.
    step.track = {{"photo editor", "Photo editor", Market::on(Store::appStore, "us", "en")}};
    step.drafts.emplace_back();
    row = ToDoChangeRow::make(step, kToDoToday, false, false, false);
    EXPECT_EQ(row.track,
              ToDoTrack::available(
                  {"Track", "Adds “photo editor” to the daily measurement (US).", true}));
    EXPECT_EQ(row.prepare->title, "Prepare");
    EXPECT_EQ(ToDoChangeRow::make(step, kToDoToday, false, false, true).track,
              ToDoTrack::working());
    // A written tracking wins over one still being written, open or not.
    for (const bool expanded : {false, true})
        EXPECT_EQ(ToDoChangeRow::make(step, kToDoToday, expanded, true, true).track,
                  ToDoTrack::doneAs("Tracked"));

    // The markets still carry the phrase id 70, but without a word there is no keyword to open, so
    // the id is left out together with the button.
    step.word.reset();
    row = ToDoChangeRow::make(step, kToDoToday, false, false, false);
    EXPECT_FALSE(row.keyword);
    EXPECT_FALSE(row.keywordPhrase);
}

TEST(ToDoChangeRow, summaryNamesTheFirstLinesCountriesOnlyForSeveralCountries)
{
    const std::vector<StepLine> lines{
        {std::vector<std::string>{"fr", "be"}, std::nullopt, "14th on average"},
        {std::vector<std::string>{}, std::nullopt, "second"}};
    // The step's own countries decide whether any are named. This step has one, so the two in the
    // line are left out, and the second line is never used.
    EXPECT_EQ(ToDoChangeRow::summaryOf(toDoNearStep({"fr"}), lines), "14th on average");
    EXPECT_EQ(ToDoChangeRow::summaryOf(toDoNearStep({"fr", "be"}), lines),
              "France and Belgium · 14th on average");
    const std::vector<StepLine> three{
        {std::vector<std::string>{"fr", "be", "ch"}, std::nullopt, "t"}};
    // The number of countries in the line decides how they are written: two get their full names,
    // three are shortened to codes.
    EXPECT_EQ(ToDoChangeRow::summaryOf(toDoNearStep({"fr", "be"}), three), "FR, BE, CH · t");
    const std::vector<StepLine> bare{{std::vector<std::string>{}, std::nullopt, "t"}};
    EXPECT_EQ(ToDoChangeRow::summaryOf(toDoNearStep({"fr", "be"}), bare), "t");
    // With no lines at all the summary is empty, so the first line must not be read unchecked.
    EXPECT_EQ(ToDoChangeRow::summaryOf(toDoNearStep({"fr", "be"}), {}), "");
}

NextStepsReport toDoReportOf(std::vector<NextStep> steps)
{
    NextStepsReport report;
    report.day = kToDoToday;
    report.firstMeasured = Day{2025, 1, 1};
    report.measuredDays = 60;
    report.steps = std::move(steps);
    return report;
}

TEST(ToDoPageValues, thePhotoLabPageHasItsCardAndItsRow)
{
    // The two steps part ways on the page: the one near the top 10 becomes a row of changes, the
    // better keyword a card. The headline counts both.
    NextStepsModel model(toDoReportOf({toDoNearStep({"us"}), betterStep({market("fr", 14)})}), {},
                         DismissalStore::memory(std::nullopt));
    auto page = model.page(photoLabApp(), {}, {});
    EXPECT_EQ(page.headline, "2 things to do for Photo Lab");
    ASSERT_EQ(page.changes.rows.size(), 1u);
    EXPECT_EQ(page.changes.rows[0].legend, "Near the Top 10");
    ASSERT_TRUE(page.better);
    EXPECT_EQ(page.better->detail, "");
    ASSERT_EQ(page.better->cards.size(), 1u);
    EXPECT_FALSE(page.better->empty);

    // The card and the row are addressed by the ids that the page gave them, so a page has to be
    // made before anything can be chosen or opened.
    model.choose("fr", page.better->cards[0].id);
    model.toggle(page.changes.rows[0].id);
    page = model.page(photoLabApp(), {}, {});
    EXPECT_TRUE(page.changes.rows[0].expanded);
    EXPECT_EQ(page.better->cards[0].shown.country, "fr");
}

TEST(ToDoPageValues, aWeekWithoutBetterKeywordShowsItsEmptyPanel)
{
    auto report = toDoReportOf({toDoNearStep({"us"})});
    BetterKeywords::Week week;
    week.week = Day{2025, 3, 3};
    week.done = true;
    week.next = Day{2025, 3, 10};
    // Filed under the app's id, 12. This finished scan is why the better keyword panel appears
    // although the report has no such step.
    report.scans[12] = week;
    NextStepsModel model(report, {}, DismissalStore::memory(std::nullopt));

    const auto page = model.page(photoLabApp(), {}, {});
    ASSERT_TRUE(page.better);
    EXPECT_TRUE(page.better->cards.empty());
    // Compared with what BetterKeywords itself says of the week, so a new wording there does not
    // break this check.
    EXPECT_EQ(page.better->detail, BetterKeywords::summary(week));
    ASSERT_TRUE(page.better->empty);
    EXPECT_EQ(page.better->empty->title, "No better keyword this week");
    EXPECT_EQ(page.better->empty->lines, BetterKeywords::emptyLines(week));
}

} // namespace
} // namespace tallisk
