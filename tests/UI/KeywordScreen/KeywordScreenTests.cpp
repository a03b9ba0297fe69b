/*
 * Checks how the page of one keyword turns a KeywordDetailModel into what is seen. Most tests take
 * the gallery's sample model, change the fields under test, build a screen with screenOf and
 * search its child widgets for the expected text; KeywordCards is also asked directly, without a
 * screen. A screen gets its own copy of the model, so a later change to the model shows only in a
 * screen built afterwards. Expected texts depend on the interface language, which each test sets
 * before it builds a screen.
 */
#include "KeywordScreen/KeywordScreen.h"

#include "Figures/Readout.h"
#include "Instruments/StatusValue.h"
#include "KeywordCells/KeywordPanels.h"
#include "KeywordScreen/KeywordCards.h"
#include "KeywordScreen/KeywordGallery.h"
#include "Pages/Keyword/KeywordNotesModel.h"
#include "Records/KeywordNotes.h"
#include "Strings/Keyword.h"
#include "Strings/Language.h"
#include "Strings/TextHelpers.h"
#include "Theme/ClampedText.h"
#include "Theme/OrdinalFigure.h"
#include "Theme/QtText.h"
#include "UI/Support/Render.h"
#include "UI/Support/TypedChildren.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace tallisk {
namespace {

// Gathers the text of all labels below the widget, then that of its clamped lines, so the order is
// not the one on the screen. Hidden labels count too: finding a text here does not prove that it
// can be seen.
QStringList texts(const QWidget& widget)
{
    QStringList found;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) found << label->text();
    }
    for (const ClampedText* line : testing::typedChildren<ClampedText>(widget))
        found << line->text();
    return found;
}

// Takes the model by value and moves it into a shared constant, so callers can go on changing
// theirs. The defaults give a still screen without notes or period callback. The notes model is
// passed as a bare pointer: the caller owns it and keeps it alive as long as the screen.
std::unique_ptr<KeywordScreen> screenOf(KeywordDetailModel model, bool scrolls = false,
                                        KeywordNotesModel* notes = nullptr,
                                        std::function<void(int)> setDays = {})
{
    KeywordScreen::Inputs inputs;
    inputs.model = std::make_shared<const KeywordDetailModel>(std::move(model));
    inputs.scrolls = scrolls;
    inputs.notes = notes;
    inputs.setDays = std::move(setDays);
    return std::make_unique<KeywordScreen>(std::move(inputs));
}

struct StatusCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters
    // and digits.
    const char* name;
    // Empty when the keyword has not been measured yet.
    std::optional<ObservationStatus> status;
    // Set only for a measurement that is still provisional.
    std::optional<std::int64_t> samplesSoFar;
    QString title;
    // The reading: a readout's figure or text, or a status value's text.
    QString reading;
};

class KeywordHeader : public ::testing::TestWithParam<StatusCase> {};

// The widget behind reading() depends on the status: a Readout in some cases, a StatusValue in the
// others. The test accepts either and compares its text, so the cases need not say which one they
// expect.
TEST_P(KeywordHeader, showsTheReadingOfEachStatusWithItsProvenanceTitle)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    KeywordDetailModel model = keywordGalleryModel();
    model.current = GetParam().status;
    model.currentSamplesSoFar = GetParam().samplesSoFar;
    EXPECT_EQ(KeywordCards::provenanceTitle(model), GetParam().title);
    const auto screen = screenOf(model);
    QWidget* reading = screen->reading();
    if (const auto* readout = dynamic_cast<const Readout*>(reading)) {
        // The readout keeps number and suffix apart; joined, they can be compared with a plain
        // "14th".
        EXPECT_EQ(readout->figure() + readout->suffix(), GetParam().reading);
    } else {
        const auto* value = dynamic_cast<const StatusValue*>(reading);
        // Stops here if the reading is neither of the two kinds, before the pointer is used.
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->text(), GetParam().reading);
    }
    // A provisional rank needs both a sample count and a measured status: the case "measured" has
    // rank 14 but no count, so it gives nothing. The 14 is fixed here, so a new provisional case
    // must use that rank as well.
    EXPECT_EQ(KeywordScreen::provisional(model),
              GetParam().samplesSoFar && model.current &&
                      model.current->as<ObservationStatus::Measured>()
                  ? std::optional<std::int64_t>(14)
                  : std::nullopt);
}

// Only a measured status puts its rank in the title, and an unranked one has a title with its
// search depth; the rest share the general title. The readings follow the status: depth 250 gives
// ">250", a correction gives the corrected keyword, a suspect 40 gives "40?", a failure gives an
// empty text and no status gives an ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Statuses, KeywordHeader,
    ::testing::Values(
        StatusCase{"measured", ObservationStatus::measured(14), std::nullopt,
                   "Where This 14th Comes From", "14th"},
        StatusCase{"provisional", ObservationStatus::measured(14), 2, "Where This 14th Comes From",
                   "14th"},
        StatusCase{"notRanked", ObservationStatus::notRanked(250), std::nullopt,
                   QString::fromStdString(Strings::Keyword::whereNotRankedComesFrom(250)), ">250"},
        StatusCase{"corrected", ObservationStatus::corrected("habit tracking", 3), std::nullopt,
                   "Where This Measurement Comes From", "habit tracking"},
        StatusCase{"failed", ObservationStatus::failed(FailureReason::transient), std::nullopt,
                   "Where This Measurement Comes From", ""},
        StatusCase{"suspect", ObservationStatus::suspect("too far", 40), std::nullopt,
                   "Where This Measurement Comes From", "40?"},
        StatusCase{"notYetMeasured", std::nullopt, std::nullopt,
                   "Where This Measurement Comes From", "…"}),
    [](const auto& info) { return std::string(info.param.name); });

// The ordinals of the provenance title and of the best rank keep their suffix raised and smaller,
// not as plain text after the number.
TEST(KeywordScreen, ranksShowTheirOrdinalSuffixRaised)
{
    for (const auto& [language, title, best] :
         {std::tuple{UILanguage::en, QString("Where This 14th Comes From"), QString("9th")},
          std::tuple{UILanguage::fr, QString::fromUtf8("D'où vient ce 14e"), QString("9e")}}) {
        const Strings::ScopedLanguage chosen(language);
        KeywordDetailModel model = keywordGalleryModel();
        model.current = ObservationStatus::measured(14);
        // Differs from the current 14, so the figure for the best rank cannot be mistaken for the
        // one in the title.
        model.best = BestRank{9, Day{2026, 6, 1}};
        const auto screen = screenOf(model);
        QStringList figures;
        for (const QWidget* child : screen->findChildren<QWidget*>()) {
            const auto* figure = dynamic_cast<const OrdinalFigure*>(child);
            if (figure == nullptr) continue;
            figures << figure->text();
            // Holds for every ordinal figure on the screen, not just for the two looked up below.
            EXPECT_GT(figure->ordinal().raise, 0) << figure->text().toStdString();
            EXPECT_LT(figure->ordinal().suffixFont.pointSizeF(),
                      figure->ordinal().numberFont.pointSizeF());
        }
        // Without these two lookups the test would pass on a screen that has no ordinal figure at
        // all.
        EXPECT_TRUE(figures.contains(title)) << figures.join('|').toStdString();
        EXPECT_TRUE(figures.contains(best)) << figures.join('|').toStdString();
        // The title must not appear a second time as a plain label, where its suffix could not be
        // raised.
        EXPECT_FALSE(texts(*screen).contains(title));
    }
}

TEST(KeywordScreen, theTopResultsMarkTheOwnAppAndNoteADifferentDayRank)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    KeywordDetailModel model = keywordGalleryModel();
    // Listed 4th while the day's rank is 14th: the note says so.
    EXPECT_TRUE(KeywordCards::showsRankNote(model));
    auto screen = screenOf(model);
    const QStringList shown = texts(*screen);
    EXPECT_TRUE(shown.contains(toQString(Strings::Keyword::oneSearch("14th"))));
    // A result without a name shows its store id; the own app's place is in the signal colour.
    EXPECT_TRUE(shown.contains("500"));
    EXPECT_TRUE(shown.contains(toQString(Strings::Keyword::newEntry())));

    // Now the day's rank equals the listed place, 4, and there is nothing to explain.
    model.current = ObservationStatus::measured(4);
    EXPECT_FALSE(KeywordCards::showsRankNote(model));
    // With no results listed, the measured 4 has no place to agree with, so the note is back.
    // Clearing the status then removes it again, as there is no rank left to explain.
    model.serp.clear();
    EXPECT_TRUE(KeywordCards::showsRankNote(model));
    model.current.reset();
    EXPECT_FALSE(KeywordCards::showsRankNote(model));
    // The earlier screen still holds the model as it was; the emptied one needs a new screen.
    screen = screenOf(model);
    EXPECT_TRUE(texts(*screen).contains(toQString(Strings::Keyword::rankingAfterFirst())));
}

TEST(KeywordScreen, theExperimentCardShowsTheChangeTheAveragesAndTheVerdictDay)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    KeywordDetailModel model = keywordGalleryModel();
    auto screen = screenOf(model);
    QStringList shown = texts(*screen);
    EXPECT_TRUE(shown.contains("17.4"));
    EXPECT_TRUE(shown.contains("14.2"));
    EXPECT_TRUE(shown.contains("?"));
    EXPECT_TRUE(shown.contains(toQString(Strings::Keyword::verdictOn("20 Mar"))));
    EXPECT_TRUE(shown.contains(toQString(Strings::Keyword::replaces(
        "Streaks, goals and gentle reminders", "Build better routines"))));
    EXPECT_TRUE(shown.contains(toQString(Strings::Keyword::tooEarly())));

    // The description is a fingerprint: no replacement line; no progress: dashes.
    model.experiment->field = ListingField::descriptionHash;
    model.experiment->phrases.clear();
    screen = screenOf(model);
    shown = texts(*screen);
    // Counts whole texts that are just a dash, so a dash inside a longer sentence does not disturb
    // the number.
    EXPECT_EQ(shown.count(QStringLiteral("\u2014")), 2);
    // The list's own contains() compares whole texts. Joining them first finds the words inside
    // any label.
    EXPECT_FALSE(shown.join('\n').contains("gentle reminders"));

    model.experiment.reset();
    screen = screenOf(model);
    EXPECT_TRUE(texts(*screen).contains(toQString(Strings::Keyword::noChange())));
}

TEST(KeywordScreen, aNarrowDifficultyDialShowsAShorterFormRatherThanACutOne)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const KeywordDetailModel model = keywordGalleryModel();
    const QString reviews = toQString(Strings::Count::reviews(1'234, Strings::compactCount(1'234)));
    const std::vector<DrawnCell> forms = KeywordCards::competitionForms(model);
    // The forms are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(forms.size(), 3U);
    // The forms run from longest to shortest: first the review count is dropped, then the "/ 100",
    // while the score and its level stay in all three.
    EXPECT_EQ(forms[0].text(), "61 / 100  high · " + reviews);
    EXPECT_EQ(forms[1].text(), "61 / 100  high");
    EXPECT_EQ(forms[2].text(), "61  high");

    FittingCell cell(forms);
    // A hidden widget gets its resize event only once it is shown. Shown first, it reacts to each
    // resize below at once.
    cell.show();
    // Each width shows the widest form that fits it whole; below the narrowest, the narrowest.
    const struct {
        int width;
        std::size_t form;
    } widths[] = {{static_cast<int>(std::ceil(forms[0].size().width())), 0},
                  {static_cast<int>(std::ceil(forms[0].size().width())) - 1, 1},
                  {static_cast<int>(std::ceil(forms[1].size().width())) - 1, 2},
                  {10, 2}};
    // The widths come from the forms' measured sizes, so they hold for any font. If the first form
    // measured 150.3, it would fit at 151 and give way to the second at 150; one pixel less than
    // the second needs leads to the third. A width of 10 fits none of them and still shows the
    // third.
    for (const auto& each : widths) {
        cell.resize(each.width, cell.sizeHint().height());
        EXPECT_EQ(cell.shown().text(), forms[each.form].text()) << each.width;
    }

    // Without a competition figure there is a single form, with nothing to shorten.
    KeywordDetailModel unknown = model;
    unknown.competition.reset();
    EXPECT_EQ(KeywordCards::competitionForms(unknown).size(), 1U);
}

// In the window's page column, at its opening width and at 1366 points, the difficulty dial
// shows all four of its pieces in either language.
TEST(KeywordScreen, theDifficultyDialKeepsItsReviewCountInThePageColumn)
{
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage chosen(language);
        KeywordDetailModel model = keywordGalleryModel();
        model.competition->medianReviews = 179;
        // The first form is the longest, so a cell that shows it has dropped no piece.
        const QString full = KeywordCards::competitionForms(model).front().text();
        for (const int window : {1440, 1366}) {
            const auto screen = screenOf(model);
            // Takes 264 from the window's width, which leaves 1176 and 1102 for the screen. The
            // cell picks its form by the width it is given, so the screen must be laid out at this
            // size before the cell is asked.
            testing::render(*screen, QSize(window - 264, 900), Appearance::light);
            std::vector<const FittingCell*> cells;
            for (const QWidget* child : screen->findChildren<QWidget*>()) {
                if (const auto* cell = dynamic_cast<const FittingCell*>(child))
                    cells.push_back(cell);
            }
            // Exactly one fitting cell on the screen means that the one read below is the
            // difficulty dial.
            ASSERT_EQ(cells.size(), 1u);
            EXPECT_EQ(cells.front()->shown().text(), full) << window;
        }
    }
}

TEST(KeywordScreen, theDialsReadTheFiguresAndSayWhyOneIsMissing)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    KeywordDetailModel model = keywordGalleryModel();
    EXPECT_EQ(KeywordCards::competition(model).text(),
              "61 / 100  high · " +
                  toQString(Strings::Count::reviews(1'234, Strings::compactCount(1'234))));
    EXPECT_EQ(KeywordCards::correction(model).text(), toQString(Strings::Keyword::none()));
    model.current = ObservationStatus::corrected("habit tracking", 3);
    EXPECT_EQ(KeywordCards::correction(model).text(), "“habit tracking”");

    // From here on each change adds to the earlier ones, so the order of the steps matters.
    model.competition.reset();
    EXPECT_EQ(KeywordCards::competition(model).text(),
              toQString(Strings::Keyword::notEnoughReviews()));
    EXPECT_EQ(KeywordCards::competitionHelp(model),
              toQString(Strings::Keyword::competitionUnknownHelp()));
    // The competition is still unset from above, yet the store's message now takes the place of
    // the one about too few reviews.
    model.phrase.market = Market::googlePlay("us", "en");
    EXPECT_EQ(KeywordCards::competition(model).text(), toQString(Strings::Keyword::appStoreOnly()));

    model.estimate.reset();
    EXPECT_EQ(KeywordCards::popularity(model)->text(), "Not estimated yet");
    // A popularity figure is shown on its own; it does not need the estimate that was just
    // removed.
    model.popularity = 55;
    EXPECT_EQ(KeywordCards::popularity(model)->text(), "55 / 100");
    EXPECT_EQ(KeywordCards::popularityHelp(model), toQString(Strings::Keyword::popularityHelp()));

    const auto screen = screenOf(model);
    // The competition and the estimate are both missing by now, and still no dial is left out:
    // each says why it has no figure.
    EXPECT_EQ(screen->dials().size(), 5U);
}

TEST(KeywordScreen, thePeriodSwitchShowsOnlyLiveAndTheNotesPanelOnlyWithANotesModel)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Declared before the screen because the callback writes to it by reference.
    std::vector<int> chosen;
    auto live =
        screenOf(keywordGalleryModel(), true, nullptr, [&](int days) { chosen.push_back(days); });
    // The screen that scrolls has the switch; the still one below has none. The notes panel
    // depends only on whether a notes model was given.
    ASSERT_NE(live->periodSwitch(), nullptr);
    EXPECT_EQ(live->notesPanel(), nullptr);
    const auto tabs = live->periodSwitch()->findChildren<QAbstractButton*>();
    ASSERT_EQ(tabs.size(), 3);
    tabs.at(2)->click();
    tabs.at(1)->click();
    // The third tab was clicked first and the second after it, so the days arrive as 3650 and then
    // 90, one call for each click.
    EXPECT_EQ(chosen, (std::vector<int>{3650, 90}));

    // Owned here and declared before the screen that points to it, so it is destroyed after that
    // screen.
    const auto notes = KeywordNotesModel::preview(KeywordNotes::empty());
    auto still = screenOf(keywordGalleryModel(), false, notes.get());
    EXPECT_EQ(still->periodSwitch(), nullptr);
    EXPECT_NE(still->notesPanel(), nullptr);
}

} // namespace
} // namespace tallisk
