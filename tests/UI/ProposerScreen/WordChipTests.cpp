/*
 * Checks what a keyword chip shows for each state of its measurement: the place it writes with its
 * face and colour, the tooltip that sums up the facts, and the drawn capsule. Two builders make
 * the facts, one with a typed reading and one with only a stored status sentence, so that both
 * sources are held to the same result. The place cases run from one table, and the language is set
 * to English wherever a text is compared.
 */
#include "ProposerScreen/WordChip.h"

#include "Strings/Language.h"
#include "Theme/Typeface.h"
#include "UI/Support/Render.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// Builds a fact that always has a reading, even when the status within it is empty. The cap of 250
// matches the number in the not-ranked cases, so ">250" reads the same whether it comes from the
// cap or from the status.
FactWord chipFact(std::optional<std::int64_t> rank, std::optional<ObservationStatus> status)
{
    FactWord word;
    word.id = 7;
    word.text = "timer";
    word.rank = rank;
    word.cap = 250;
    word.reading = FactReading{std::move(status), std::nullopt, std::nullopt};
    return word;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores, as GoogleTest requires.
struct ChipPlaceCase {
    const char* name;
    std::optional<FactWord> fact;
    const char* place;
    bool numeral;
    Tone tone;
};

class WordChipPlace : public ::testing::TestWithParam<ChipPlaceCase> {};

TEST_P(WordChipPlace, writesTheRankAMarkOrAWordInItsFaceAndColour)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const ChipPlaceCase& c = GetParam();
    const WordChip chip({"timer", c.fact, std::nullopt, false});
    EXPECT_EQ(chip.placeText(), QString::fromUtf8(c.place));
    // Compares family and size one by one, which leaves other font attributes free to differ:
    // numerals are set at 14, words at 11.5.
    EXPECT_EQ(chip.placeFont().family(),
              (c.numeral ? Typeface::numeral(14) : Typeface::system(11.5)).family());
    EXPECT_EQ(chip.placeFont().pointSizeF(),
              (c.numeral ? Typeface::numeral(14) : Typeface::system(11.5)).pointSizeF());
    EXPECT_EQ(chip.placeTone(), c.tone);
}

// Removes the reading, so the chip has only the stored sentence to go by.
FactWord chipFactWithoutReading(const char* status)
{
    FactWord word = chipFact(std::nullopt, std::nullopt);
    word.reading.reset();
    word.status = status;
    return word;
}

// The stored French sentences must give the same place as their typed counterparts: "absente des
// 250 premiers" and notRanked(250) both read ">250", even though the chip is shown in English. A
// failure writes an en dash in the numeral face, which keeps it apart from "new", the word for a
// keyword without a fact.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordChipPlace,
    ::testing::Values(
        ChipPlaceCase{"notMeasured", std::nullopt, "new", false, Palette::graphite},
        ChipPlaceCase{"ranked", chipFact(12, ObservationStatus::measured(12)), "12", true,
                      Palette::signal},
        ChipPlaceCase{"notRanked", chipFact(std::nullopt, ObservationStatus::notRanked(250)),
                      ">250", true, Palette::graphite},
        ChipPlaceCase{"notRankedFromTheStoredText",
                      chipFactWithoutReading("absente des 250 premiers"), ">250", true,
                      Palette::graphite},
        ChipPlaceCase{"corrected",
                      chipFact(std::nullopt, ObservationStatus::corrected("timers", 4)),
                      "corrected", false, Palette::graphite},
        ChipPlaceCase{"correctedFromTheStoredText",
                      chipFactWithoutReading("Apple cherche « timers » à la place"), "corrected",
                      false, Palette::graphite},
        ChipPlaceCase{"failed",
                      chipFact(std::nullopt, ObservationStatus::failed(FailureReason::offline)),
                      "\u2013", true, Palette::graphite}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordChip, sumsUpWhatIsMeasuredInItsTooltip)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(WordChip::help(std::nullopt), "A keyword Ranquill doesn’t measure yet.");

    FactWord bare = chipFactWithoutReading("12e");
    // The rank comes from the field and is written in the language in force: the stored "12e"
    // appears as "12th".
    bare.rank = 12;
    EXPECT_EQ(WordChip::help(bare), "timer: 12th · popularity unknown");
    // Zero differs from unset: unset says nothing about the description, 0 says the word is
    // absent, and 2 further down says "2 times".
    bare.inDescription = 0;
    EXPECT_EQ(WordChip::help(bare),
              "timer: 12th · popularity unknown · absent from the live long description");

    FactWord measured = chipFact(3, ObservationStatus::measured(3));
    measured.reading->medianReviews = 250;
    PopularityEstimate estimate;
    estimate.value = 35;
    measured.reading->estimate = estimate;
    measured.inDescription = 2;
    const std::string withEstimate = WordChip::help(measured);
    // Only the beginning and the end are pinned; how the rank is worded between them is left open
    // here.
    EXPECT_TRUE(withEstimate.starts_with("timer: ")) << withEstimate;
    EXPECT_TRUE(withEstimate.ends_with(" · popularity ~35, an estimate · competition medium (top "
                                       "10 median: 250 reviews) · 2 times in the live long "
                                       "description"))
        << withEstimate;
    // Apple's own figure wins over an estimate.
    measured.popularity = 61;
    // With both an estimate of 35 and Apple's 61 present, the text names 61, without the tilde and
    // the words "an estimate".
    EXPECT_NE(WordChip::help(measured).find(" · Apple popularity 61 · competition"),
              std::string::npos);

    const WordChip chip({"timer", std::nullopt, std::nullopt, false});
    EXPECT_TRUE(chip.toolTip().contains(QStringLiteral("measure yet")));
}

TEST(WordChip, drawsAStruckWordInGraphiteOnAPaperCapsule)
{
    // The last field marks the word as struck, which turns its tone from ink to graphite although
    // it is ranked fourth.
    WordChip struck({"timer", chipFact(4, ObservationStatus::measured(4)), "pop. 40", true});
    EXPECT_EQ(struck.wordTone(), Palette::graphite);
    EXPECT_EQ(WordChip({"timer", std::nullopt, std::nullopt, false}).wordTone(), Palette::ink);
    const QSize size = struck.sizeHint();
    // A detail makes the chip wider than without.
    EXPECT_GT(size.width(),
              WordChip({"timer", chipFact(4, ObservationStatus::measured(4)), std::nullopt, true})
                  .sizeHint()
                  .width());
    // The image has exactly the chip's hinted size, so row 0 is the capsule's top edge and the
    // pixel positions below hold.
    const QImage image = testing::render(struck, size, Appearance::light);
    // A hairline along the capsule's top; its rounded end leaves the corner outside.
    EXPECT_TRUE(testing::near(image.pixelColor(size.width() / 2, 0),
                              Palette::rule.resolve(Appearance::light)));
    EXPECT_EQ(image.pixelColor(0, 0), Palette::paper.resolve(Appearance::light));
    // Five pixels in at mid-height lies inside the capsule, past its border, and shows the fill.
    EXPECT_EQ(image.pixelColor(5, size.height() / 2), Palette::paper.resolve(Appearance::light));
}

} // namespace
} // namespace tallisk
