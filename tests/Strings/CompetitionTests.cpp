/*
 * Checks the wording of the competition readout and of the before-and-after verdict in English and
 * French. Each row pairs a language and an expected text with a lambda, so the text is composed
 * when a test runs and not while the table is built. Two instantiations feed the same
 * parameterised test, which hands its row to the shared check.
 */
#include "Strings/Competition.h"
#include "Strings/Verdict.h"

#include "CatalogueChecks.h"

#include "Support/TextCase.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace CompetitionTexts = Strings::Competition;
namespace Verdict = Strings::Verdict;
using Level = Competition::Level;

using testing::en;
using testing::fr;
using testing::owned;

// The leading colons are needed: inside tallisk, plain testing names the project's own namespace,
// the one that supplies TextCase.
class ReadoutTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadoutTexts, readAsGivenInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Competition, ReadoutTexts,
    ::testing::Values(
        TextCase{"low", en, [] { return owned(CompetitionTexts::level(Level::low)); }, "low"},
        TextCase{"mediumFr", fr, [] { return owned(CompetitionTexts::level(Level::medium)); },
                 "moyenne"},
        TextCase{"high", en, [] { return owned(CompetitionTexts::level(Level::high)); }, "high"},
        TextCase{"veryHighFr", fr, [] { return owned(CompetitionTexts::level(Level::veryHigh)); },
                 "très forte"},
        TextCase{"median", en, [] { return CompetitionTexts::median("1.2k"); },
                 "top 10 median: 1.2k reviews"},
        TextCase{"medianFr", fr, [] { return CompetitionTexts::median("1.2k"); },
                 "médiane du top 10 : 1.2k avis"},
        TextCase{"detail", en,
                 [] {
                     // Of these three values, only the review count shows in the text: 1200 is
                     // shortened to 1.2 and k, with a narrow no-break space (U+202F) between them.
                     // The median rows above print their ready-made "1.2k" as given.
                     return CompetitionTexts::detail({1200, 6, Level::high});
                 },
                 "top 10 median: 1.2\u202Fk reviews"},
        TextCase{"detailFr", fr,
                 [] {
                     return CompetitionTexts::detail({120, 5, Level::medium});
                 },
                 "médiane du top 10 : 120 avis"},
        TextCase{"difficultyShort", en, [] { return CompetitionTexts::difficultyShort(0); },
                 "difficulty 0/100"},
        TextCase{"difficultyShortFr", fr, [] { return CompetitionTexts::difficultyShort(0); },
                 "difficulté 0/100"},
        TextCase{"difficultyHelp", en,
                 [] {
                     return CompetitionTexts::difficultyHelp({1000, 7, Level::medium});
                 },
                 "60/100: the top 10’s median review count is 1.0\u202Fk (7 of 10 apps known). "
                 "On this scale, 100 reviews make 40, 1,000 make 60, 10,000 make 80 and 100,000 "
                 "make 100."},
        TextCase{"difficultyHelpFr", fr,
                 [] {
                     // The stated scale adds 20 points for each tenfold rise, so 250 reviews give
                     // 20 × log10(250), about 47.96. The expected 47 shows the fraction dropped,
                     // not rounded. The second value, 10, is the number of apps known.
                     return CompetitionTexts::difficultyHelp({250, 10, Level::low});
                 },
                 "47/100 : la médiane des avis du top 10 est de 250 (10 apps sur 10 connues). Sur "
                 "cette échelle, 100 avis font 40, 1 000 font 60, 10 000 font 80 et 100 000 font "
                 "100."}),
    testing::textCaseName);

// The figures arrive as finished text, so the caller supplies the decimal mark: 8.5 in English,
// 8,5 in French. A fall reads as helped and a rise as hurt.
INSTANTIATE_TEST_SUITE_P(
    Verdict, ReadoutTexts,
    ::testing::Values(TextCase{"helped", en, [] { return Verdict::helped("12", "8.5"); },
                               "helped: from 12 to 8.5 on average"},
                      TextCase{"helpedFr", fr, [] { return Verdict::helped("12", "8,5"); },
                               "a aidé : de 12 à 8,5 en moyenne"},
                      TextCase{"hurt", en, [] { return Verdict::hurt("3", "7"); },
                               "hurt: from 3 to 7 on average"},
                      TextCase{"hurtFr", fr, [] { return Verdict::hurt("3", "7"); },
                               "a nui : de 3 à 7 en moyenne"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
