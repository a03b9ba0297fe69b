/*
 * Checks keyword cells first as data, then as widgets. A cell struct such as PositionCell turns
 * its value into a DrawnCell through drawn(); the DrawnCell holds runs of text with font and tone,
 * measures itself and cuts its text to a given room, and a CellView paints it. Tables cover
 * wording, tone and help, while the other tests measure sizes, wrapping and alignment in panels
 * laid out at narrow and wide widths.
 */
#include "KeywordCells/KeywordCells.h"
#include "KeywordCells/KeywordPanels.h"

#include "Controls/OutlineButton.h"
#include "Records/FailureReason.h"
#include "Strings/Competition.h"
#include "Strings/Language.h"
#include "Theme/Typeface.h"
#include "UI/Support/Render.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>

#include <limits>

namespace tallisk {
namespace {

// The first run's tone: what colour the cell reads in.
Tone toneOf(const DrawnCell& cell)
{
    // The cell must have at least one run: front() on an empty container is undefined.
    return cell.runs.front().tone;
}

// Holds the cell already drawn, so its wording was chosen when the case was built, not when the
// test runs.
struct CellCase {
    // Becomes the GoogleTest parameter name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    DrawnCell cell;
    QString text;
    Tone tone;
    QString help;
};

class KeywordCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(KeywordCell, readsInItsToneWithItsHelp)
{
    const CellCase& c = GetParam();
    EXPECT_EQ(c.cell.text(), c.text);
    EXPECT_EQ(toneOf(c.cell), c.tone);
    EXPECT_EQ(c.cell.help, c.help);
}

// The table leaves depth at 250, so the row that expects "Not in top 30" proves that the number
// comes from the status and not from this argument.
DrawnCell position(std::optional<ObservationStatus> status, std::int64_t depth = 250)
{
    return PositionCell{std::move(status), depth}.drawn();
}

// The cases are built under English: the catalogue answers in the language in force.
std::vector<CellCase> cellCases()
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const QString dash = QStringLiteral("\u2014");
    Competition veryHigh{12000, 10, Competition::Level::veryHigh};
    // The colour follows the stored level, not the score (0 for a single review).
    Competition oddlyHigh{1, 6, Competition::Level::high};
    // A missing change and a change of 0 are different cases: the first gives a dash, the second
    // "=". The sign of a change picks gain or loss, and the help puts it into words, so -3 reads
    // "down 3". The difficulty rows take their expected help from difficultyHelp with the same
    // Competition; they check that the cell passes its data on, not the wording itself.
    return {
        {"rankOne", position(ObservationStatus::measured(1)), "#1", Palette::signal, ""},
        {"rankTen", position(ObservationStatus::measured(10, 8, 12)), "#10", Palette::signal, ""},
        {"rankEleven", position(ObservationStatus::measured(11)), "#11", Palette::ink, ""},
        // The depth the search covered, as recorded with the reading.
        {"notRankedQuotesTheSearchedDepth", position(ObservationStatus::notRanked(30)),
         "Not in top 30", Palette::graphite, ""},
        {"corrected", position(ObservationStatus::corrected("calender", 4)), "calender",
         Palette::amberInk,
         QString::fromUtf8("The store searches “calender” instead of what people type: your rank "
                           "is measured on its results.")},
        {"suspectWhateverItsRank", position(ObservationStatus::suspect("canary", 2)),
         "Being checked", Palette::amberInk, ""},
        {"failed", position(ObservationStatus::failed(FailureReason::offline)), "Not measured",
         Palette::graphite, ""},
        {"skipped", position(ObservationStatus::skipped(SkipReason::noRunThatDay)), "Not measured",
         Palette::graphite, ""},
        {"noReading", position(std::nullopt), "Not measured", Palette::graphite, ""},
        {"noChange", ChangeCell{std::nullopt}.drawn(), dash, Palette::graphite, ""},
        {"sameAsAWeekAgo", ChangeCell{0}.drawn(), "=", Palette::graphite, ""},
        {"gain", ChangeCell{1}.drawn(), "+1", Palette::gain, "up 1 in 7 days"},
        {"loss", ChangeCell{-3}.drawn(), "-3", Palette::loss, "down 3 in 7 days"},
        {"noPopularity", PopularityCell{std::nullopt}.drawn(), dash, Palette::graphite,
         "Not known yet: connect Apple Ads in Settings to see it."},
        {"popularity", PopularityCell{120}.drawn(), "120", Palette::ink, ""},
        {"veryHighDifficulty", DifficultyCell{veryHigh}.drawn(), "81  very high", Palette::loss,
         QString::fromStdString(Strings::Competition::difficultyHelp(veryHigh))},
        {"difficultyFollowsTheStoredLevel", DifficultyCell{oddlyHigh}.drawn(), "0  high",
         Palette::amber, QString::fromStdString(Strings::Competition::difficultyHelp(oddlyHigh))},
    };
}

// GoogleTest calls cellCases() while it registers the tests, before any test body runs. A language
// set in the body would come too late for these texts, hence the scope inside the function.
INSTANTIATE_TEST_SUITE_P(Cases, KeywordCell, ::testing::ValuesIn(cellCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PositionCell, readsTheDepthInTheLanguageInForce)
{
    // Must be in force before position() is called, since the cell's text is composed there.
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(position(ObservationStatus::notRanked(250)).text(), QStringLiteral("Hors top 250"));
}

// A long corrected term takes two lines in a narrow column and is cut after the second.
TEST(PositionCell, cutsALongCorrectedTermAfterTwoLines)
{
    const DrawnCell cell =
        position(ObservationStatus::corrected("an extremely long corrected search term that the "
                                              "store chose instead of the typed one",
                                              std::nullopt));
    // Line height comes from the second run's font, so this cell needs at least two runs.
    const double line = QFontMetricsF(cell.runs[1].font).height();
    // A width of 120 makes the text wrap and stops it at two lines; size() without a width,
    // checked last, measures it on a single line.
    EXPECT_DOUBLE_EQ(cell.size(120).height(), 2 * line);
    EXPECT_LE(cell.size(120).width(), 120);
    EXPECT_DOUBLE_EQ(cell.size().height(), line);
}

// A single line cut to its room ends with "…" against its last letter kept, never after a space:
// "Not estimated…", not "Not estimated …".
TEST(DrawnCell, aCutLineEndsWithAnEllipsisAgainstItsLastLetter)
{
    const QFont font = Typeface::system(12);
    DrawnCell cell;
    cell.runs.push_back(
        CellRun::label(QStringLiteral("Not estimated yet"), font, Palette::graphite));
    const QFontMetricsF metrics(font);
    // Room for the words with their trailing space, the ellipsis and one spare point. "Not
    // estimated …" would therefore fit, which shows that the space is dropped on purpose and not
    // for lack of room.
    const double room = metrics.horizontalAdvance(QStringLiteral("Not estimated ")) +
                        metrics.horizontalAdvance(u'…') + 1;
    EXPECT_EQ(cell.shownText(room), QString::fromUtf8("Not estimated…"));
    EXPECT_EQ(cell.shownText(1000), QStringLiteral("Not estimated yet"));
}

struct MeterCase {
    const char* name;
    double value;
    double fill;
};

class MeterFill : public ::testing::TestWithParam<MeterCase> {};

TEST_P(MeterFill, fillsInProportionButNeverUnderAStub)
{
    // A full meter is 56 wide, so 0.5 gives 28 and 1.2 is held at 56. Zero, -1 and NaN all give
    // the stub of 3. NaN compares false with every number, so a clamp with its operands the wrong
    // way round would let it through.
    EXPECT_DOUBLE_EQ(Meter::fillWidth(GetParam().value), GetParam().fill);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeterFill,
    ::testing::Values(MeterCase{"zeroShowsAStub", 0, 3}, MeterCase{"half", 0.5, 28},
                      MeterCase{"overFull", 1.2, 56}, MeterCase{"negative", -1, 3},
                      MeterCase{"notANumber", std::numeric_limits<double>::quiet_NaN(), 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The figure stands in a 24-point frame, the meter 8 points after it.
TEST(PopularityCell, setsItsFigureInAFrameBeforeTheMeter)
{
    const DrawnCell cell = PopularityCell{7}.drawn();
    // With a single digit, the frame and not the text sets the first width, so the total is 88;
    // the 56 is the meter's full width.
    EXPECT_DOUBLE_EQ(cell.size().width(), 24 + 8 + 56);
}

TEST(CellView, paintsItsCellInTheAppearanceWithItsHelpAsPlainText)
{
    // Qt shows a tooltip that looks like rich text as HTML, so tags in a note have to arrive
    // escaped to be read as typed.
    CellView view(NoteMark{"<b>why</b>: brand"}.drawn());
    EXPECT_TRUE(view.toolTip().contains(QStringLiteral("&lt;b&gt;why&lt;/b&gt;")));
    CellView rank(PositionCell{ObservationStatus::measured(3), 250}.drawn());
    const QImage image = testing::render(rank, rank.sizeHint(), Appearance::dark);
    const QColor signal = Palette::signal.resolve(Appearance::dark);
    int signalPixels = 0;
    for (int x = 0; x < image.width(); ++x) {
        // Antialiasing blends glyph edges with the background, so pixels within a tolerance are
        // counted instead of looking for one exact colour at a fixed place.
        for (int y = 0; y < image.height(); ++y)
            signalPixels += testing::nearColour(image.pixelColor(x, y), signal, 12) ? 1 : 0;
    }
    EXPECT_GT(signalPixels, 10);
}

// The sentence wraps in a narrow window while the button keeps its size at the right end.
TEST(PopularityHint, wrapsItsSentenceAndKeepsItsButton)
{
    PopularityHint hint(QStringLiteral("Connect Apple Ads to see how often people search each "
                                       "keyword: Ranquill only reads it, it never spends."));
    const QSize button = hint.button().sizeHint();
    // The height of wrapped text depends on its width, so it is asked for at 360 rather than taken
    // from the size hint.
    hint.resize(360, hint.heightForWidth(360));
    hint.show();
    EXPECT_EQ(hint.button().size(), button);
    // QRect::right() is left + width - 1, so a margin of 16 puts the button's last column at 343.
    EXPECT_EQ(hint.button().geometry().right(), 360 - 16 - 1);
    // The sentence must fill two lines; the 1 taken off allows for a fractional font height
    // against a whole-pixel widget height.
    EXPECT_GT(hint.sentence().height(), 2 * QFontMetricsF(hint.sentence().font()).height() - 1);
}

TEST(Dial, isAtLeastSeventyTwoPointsTallEvenWithAnEmptyLabel)
{
    Dial dial(QString(), new QLabel(QStringLiteral("#4")));
    // Neither the empty label nor the requested height of 10 can account for 72, so the minimum
    // has to come from the dial itself.
    dial.resize(200, 10);
    dial.show();
    EXPECT_GE(dial.minimumSizeHint().height(), 72);
}

// A caption too wide for its card takes two whole lines, not one line's height with both drawn in
// it.
TEST(Dial, givesACaptionThatWrapsTheHeightOfTwoLines)
{
    QWidget row;
    auto* line = new QHBoxLayout(&row);
    line->setContentsMargins(0, 0, 0, 0);
    // Once added to the layout the dial belongs to row, which deletes it with its children; row
    // itself lives on the stack.
    auto* dial = new Dial(QStringLiteral("MEILLEURE PLACE"), new QLabel(QStringLiteral("9e")));
    line->addWidget(dial);
    row.resize(110, 80);
    row.show();
    // The layout has to settle at 110 wide before sizeHint() is read, so that the height can
    // account for the wrapped caption. The second pass applies that height before anything is
    // measured.
    QApplication::processEvents();
    row.resize(row.width(), row.sizeHint().height());
    QApplication::processEvents();
    const double lineHeight = QFontMetricsF(dial->caption().font()).lineSpacing();
    EXPECT_GE(dial->caption().height(), static_cast<int>(2 * lineHeight) - 1);
    // QRect::bottom() is the last row inside the caption, so the content may not start above that
    // row.
    EXPECT_GE(dial->content()->geometry().top(), dial->caption().geometry().bottom());
}

// A caption that fits on one line takes one line's height, so the captions of a row share one line
// above their figures.
TEST(Dial, aCaptionThatFitsTakesOneLineBesideTheOthers)
{
    QWidget row;
    auto* line = new QHBoxLayout(&row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto* best = new Dial(QStringLiteral("MEILLEURE PLACE"), new QLabel(QStringLiteral("14e")));
    auto* week = new Dial(QStringLiteral("SUR 7 JOURS"), new QLabel(QStringLiteral("7")));
    line->addWidget(week);
    line->addWidget(best);
    // 432 less the spacing of 12 leaves 420, or 210 a card if shared equally, against the 110 that
    // makes the same caption wrap in the test above.
    row.resize(432, 72);
    row.show();
    QApplication::processEvents();
    row.resize(row.width(), row.sizeHint().height());
    QApplication::processEvents();
    // Rounded up because widget heights are whole pixels: a line spacing of 14.2 would need 15.
    const int oneLine =
        static_cast<int>(std::ceil(QFontMetricsF(best->caption().font()).lineSpacing()));
    EXPECT_EQ(best->caption().height(), week->caption().height());
    EXPECT_LE(best->caption().height(), oneLine);
    // Each caption's own position is relative to its parent, so both are mapped to the row before
    // they are compared.
    EXPECT_EQ(best->caption().mapTo(&row, QPoint()).y(), week->caption().mapTo(&row, QPoint()).y());
}
} // namespace
} // namespace tallisk
