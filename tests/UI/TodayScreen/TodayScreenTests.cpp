/*
 * Checks what the Today page shows for a given TodayModel: its notes when there is nothing to
 * tell, its lists when there is, and the order of its panels. Each test starts from a bare day or
 * the gallery's sample, sets the fields it needs, builds a TodayScreen and reads texts or
 * positions back from its parts. The model is complete before the screen is built, and the
 * language is fixed before anything that produces text.
 */
#include "TodayScreen/TodayScreen.h"

#include "TodayScreen/TodayGallery.h"

#include "Attention/AttentionPanel.h"
#include "Grid/GridView.h"
#include "Instruments/ReadingStrip.h"
#include "DayPanels/CountryLadder.h"
#include "DayPanels/RivalsPanel.h"
#include "Strings/Language.h"
#include "Strings/Today.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/WrappedText.h"
#include "UI/Support/Pointer.h"
#include "UI/Support/Render.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kTodayDay{2026, 3, 5};

// A day with no moves, failures or grid cells, so whatever a test adds is the only cause of what
// appears. The default seal stands for a day without a run.
TodayModel quietDay(SealState seal = SealState{SealState::NoRunToday{}})
{
    TodayModel model;
    model.app = TrackedApp{1, Store::appStore, "1001", "Habits", true, std::nullopt};
    model.day = kTodayDay;
    model.seal = std::move(seal);
    return model;
}

// Every text the widget shows, labels and wrapped texts alike.
QStringList textsIn(const QWidget& widget)
{
    QStringList texts;
    // Visibility is not checked here, so hidden labels count too. A text expected to be absent
    // must therefore not exist in the widget tree at all, rather than just be hidden.
    for (const QWidget* child : widget.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(child)) texts << label->text();
        if (const auto* wrapped = dynamic_cast<const WrappedText*>(child)) texts << wrapped->text();
    }
    return texts;
}

QString q(std::string_view text)
{
    // The size is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

TEST(TodayScreen, withoutMovesSaysWhyByTheDaysSeal)
{
    // Both guards last until the end of the test and come before the first screen, since the
    // expected texts are literal English.
    const Strings::ScopedLanguage english(UILanguage::en);
    const testing::ScopedReduceMotion still(true);
    TodayScreen before(quietDay(), false, {});
    QStringList texts = textsIn(before.movers());
    EXPECT_TRUE(texts.contains("No move yet"));
    EXPECT_TRUE(texts.contains("Moves will show after the first measurements."));

    // The same empty day with a partly complete seal: measurements exist now, so the note must
    // move from waiting for the first ones to needing two days.
    TodayScreen measured(quietDay(SealState{SealState::Partial{2, 0}}), false, {});
    texts = textsIn(measured.movers());
    EXPECT_TRUE(texts.contains(q(Strings::Today::twoDaysNeeded())));
    EXPECT_FALSE(texts.contains(q(Strings::Today::movesAfterFirst())));

    // Nothing to watch: the quiet note in place of the attention list.
    texts = textsIn(measured.watchlist());
    EXPECT_TRUE(texts.contains("TO WATCH"));
    EXPECT_TRUE(texts.contains("Nothing to report"));
    EXPECT_TRUE(texts.contains("No competitor overtook you, no correction, no failure."));
    // The cast is made on a pointer so that another type gives null; on a reference it would
    // throw.
    EXPECT_EQ(dynamic_cast<AttentionPanel*>(&measured.watchlist()), nullptr);
}

TEST(TodayScreen, listsTheMovesThatOpenTheirPhraseAndHandsTheDayToTheAttentionList)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const testing::ScopedReduceMotion still(true);
    TodayModel model = quietDay(SealState{SealState::Partial{1, 0}});
    model.moves = {MoveRow{Move{41, "habit tracker", "fr", Store::appStore, 12, 5}, {}},
                   MoveRow{Move{42, "timer", "us", Store::appStore, 5, 12}, {}}};
    // Failures give the day something to report, so the watchlist slot now holds an AttentionPanel
    // where the quiet day above had its note.
    model.failedYesterday = 2;
    std::vector<std::int64_t> opened;
    TodayScreen screen(model, false,
                       {[&opened](std::int64_t id) { opened.push_back(id); }, {}, {}, {}});
    screen.resize(1180, 2000);
    screen.show();
    const QStringList texts = textsIn(screen.movers());
    EXPECT_FALSE(texts.contains("No move yet"));
    EXPECT_TRUE(texts.contains("habit tracker"));
    EXPECT_TRUE(texts.contains("France"));
    EXPECT_TRUE(texts.contains("5"));
    ASSERT_NE(dynamic_cast<AttentionPanel*>(&screen.watchlist()), nullptr);

    QLabel* timer = nullptr;
    for (auto* label : screen.movers().findChildren<QLabel*>())
        if (label->text() == "timer") timer = label;
    ASSERT_NE(timer, nullptr);
    // The label sits two levels below the clickable row, so this depends on how the row is nested.
    // The click goes to the row's middle, away from the label, to show that the whole row opens
    // the phrase; id 42 proves it was the second move.
    QWidget* row = timer->parentWidget()->parentWidget();
    testing::click(*row, QPointF(row->width() / 2.0, row->height() / 2.0));
    EXPECT_EQ(opened, (std::vector<std::int64_t>{42}));
}

TEST(TodayScreen, theAppsAheadAndTheCountryLadderStandBetweenTheMovesAndTheGrid)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const testing::ScopedReduceMotion still(true);
    TodayScreen screen(quietDay(), false, {});
    // Rendering at a fixed size lays the panels out; before that their positions would mean
    // nothing.
    testing::render(screen, QSize(1180, 3200), Appearance::light);
    const auto top = [&screen](const QWidget& part) { return part.mapTo(&screen, QPoint()).y(); };
    // Top plus height is the first line below the panel, so panels that touch still pass the order
    // checks.
    const auto bottom = [&](const QWidget& part) { return top(part) + part.height(); };
    EXPECT_LE(bottom(screen.movers()), top(screen.rivals()));
    EXPECT_LE(bottom(screen.rivals()), top(screen.ladder()));
    EXPECT_LE(bottom(screen.ladder()), top(screen.grid()));
    // A panel with no height would satisfy the order checks too, so the heights are tested
    // separately.
    EXPECT_GT(screen.rivals().height(), 0);
    EXPECT_GT(screen.ladder().height(), 0);
}

TEST(TodayScreen, countsBandsOverEveryCellOfTheGrid)
{
    TodayModel model = quietDay();
    EXPECT_EQ(TodayScreen::bands(model), Bands());
    model.grid.columns = {"us", "fr"};
    // Row "b" has no cell for "us", which leaves three cells in a grid of two rows and two
    // columns. The bands must count those three and nothing for the gap.
    model.grid.rows = {
        GridRow{1,
                "a",
                {{"us", GridCell{1, "a", ObservationStatus::measured(3), kTodayDay, {}}},
                 {"fr", GridCell{2, "a", ObservationStatus::measured(30), kTodayDay, {}}}}},
        GridRow{
            2, "b", {{"fr", GridCell{3, "b", ObservationStatus::notRanked(15), kTodayDay, {}}}}}};
    const std::vector<std::optional<ObservationStatus>> all{ObservationStatus::measured(3),
                                                            ObservationStatus::measured(30),
                                                            ObservationStatus::notRanked(15)};
    EXPECT_EQ(TodayScreen::bands(model), Bands(all));

    // The grid closes the page, for the app's store.
    model.app.store = Store::mac;
    TodayScreen screen(model, false, {});
    // The keyword count follows cells and not rows: "a" in two countries and "b" in one make 3,
    // while the two columns give the 2 countries.
    EXPECT_EQ(screen.grid().title().detail().text(), "3 keywords · 2 countries");
}

// The preview's sample day speaks the preview's language, seal and headline included, and counts
// the keywords and countries its grid shows.
TEST(TodayScreen, theSampleDaySpeaksTheLanguageOfThePictureAndCountsItsGrid)
{
    struct Case {
        UILanguage language;
        const char* eyebrow;
        const char* seal;
        const char* headline;
    };
    for (const Case& each :
         {Case{UILanguage::en, "TODAY · TUESDAY 15 DECEMBER · 16 KEYWORDS IN 4 COUNTRIES",
               "Measurement complete at 07:00 · 51 searches today · 4 checks passed · no missing "
               "day",
               "Two keywords rise, one falls. Apple still corrects “habbit” to “habit”."},
          Case{UILanguage::fr, "AUJOURD'HUI · MARDI 15 DÉCEMBRE · 16 MOTS DANS 4 PAYS",
               "Mesure complète à 07:00 · 51 recherches aujourd'hui · 4 contrôles réussis · aucun "
               "jour manquant",
               "Deux mots montent, un recule. Apple corrige toujours « habbit » en « habit »."}}) {
        // Chosen before the sample is built, because the model already carries finished text such
        // as sealText. Set afterwards, it would leave the seal in the previous language.
        const Strings::ScopedLanguage chosen(each.language);
        const TodayModel model = todayGalleryModel();
        std::size_t cells = 0;
        for (const auto& row : model.grid.rows)
            cells += row.cells.size();
        // Cells are counted as in the grid's title, one for each phrase in each country. The
        // eyebrow's 16 and 4 come from these two fields, so they have to match the grid beside
        // them.
        EXPECT_EQ(model.phraseCount, std::int64_t(cells));
        EXPECT_EQ(model.countryCount, std::int64_t(model.grid.columns.size()));

        TodayScreen screen(model, false, {});
        testing::render(screen, {1180, 1600}, Appearance::light);
        const auto texts = textsIn(screen);
        EXPECT_TRUE(texts.contains(q(each.eyebrow)));
        EXPECT_EQ(model.sealText, each.seal);
        EXPECT_TRUE(texts.contains(q(each.headline)));
    }
}

} // namespace
} // namespace tallisk
