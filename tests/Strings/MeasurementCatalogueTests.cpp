/*
 * Checks the typography of the measurement texts, then checks the checker. One table gathers plain
 * texts by address and counted texts as their singular and plural entries, and goes to expectTable
 * in one call. Another test pins which counts take the singular in French. The last one feeds
 * deliberately faulty strings to expectLiteralForm while failures are intercepted, then passes
 * sound strings with no interception, so a rule that is too lax or too strict shows up.
 */
#include "Strings/Bands.h"
#include "Strings/Competition.h"
#include "Strings/Headline.h"
#include "Strings/Health.h"
#include "Strings/Listing.h"
#include "Strings/Measuring.h"
#include "Strings/Move.h"
#include "Strings/Provenance.h"
#include "Strings/Seal.h"
#include "Strings/Sources.h"
#include "Strings/Status.h"
#include "Strings/Verdict.h"

#include "CatalogueChecks.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::catalogue::NamedText;

// The argument is used twice, as the label and as the object, so it must be a path relative to
// Strings. Move::move, for instance, becomes the label "Move::move" and the address of
// Strings::Move::move.
#define TALLISK_TEXT(name) NamedText{#name, &Strings::name}

// Every plain and counted text of the measurement namespaces; the composed ones are checked on
// what they build, in the tables of their own tests.
std::vector<NamedText> measurementTexts()
{
    // The list is kept by hand: a plain text added to one of these namespaces goes unchecked by
    // this table until it gets a line here.
    std::vector<NamedText> table{
        TALLISK_TEXT(Health::backupUnsound),
        TALLISK_TEXT(Health::stoppedBeforeTheEnd),
        TALLISK_TEXT(Health::lookupsStopped),
        TALLISK_TEXT(Health::appleAdsStopped),
        TALLISK_TEXT(Health::serverStopped),
        TALLISK_TEXT(Health::notificationsOff),
        TALLISK_TEXT(Health::notificationsNotAsked),
        TALLISK_TEXT(Health::allowNotifications),
        TALLISK_TEXT(Measuring::setUp),
        TALLISK_TEXT(Measuring::fixKeychain),
        TALLISK_TEXT(Measuring::fixing),
        TALLISK_TEXT(Measuring::keysStoredAgain),
        TALLISK_TEXT(Measuring::setUpAgain),
        TALLISK_TEXT(Measuring::offlineReason),
        TALLISK_TEXT(Move::move),
        TALLISK_TEXT(Status::suspectOrder),
        TALLISK_TEXT(Status::suspectCheck),
        TALLISK_TEXT(Status::measuring),
        TALLISK_TEXT(Status::yesterdayToday),
        TALLISK_TEXT(Status::suspect),
        TALLISK_TEXT(Status::none),
        TALLISK_TEXT(Status::inProgress),
        TALLISK_TEXT(Bands::top10),
        TALLISK_TEXT(Provenance::fromNetwork),
        TALLISK_TEXT(Provenance::fromBackup),
        TALLISK_TEXT(Provenance::namePassed),
        TALLISK_TEXT(Provenance::nameFailed),
        TALLISK_TEXT(Sources::appStorePage),
        TALLISK_TEXT(Sources::iTunesAPI),
        TALLISK_TEXT(Seal::noMissingDay),
        TALLISK_TEXT(Seal::suspect),
        TALLISK_TEXT(Seal::blocksSearches),
        TALLISK_TEXT(Seal::unreadablePages),
        TALLISK_TEXT(Seal::stoppedAnswering),
        TALLISK_TEXT(Seal::noMeasureYet),
        TALLISK_TEXT(Headline::noMeasureYet),
        TALLISK_TEXT(Headline::firstDay),
        TALLISK_TEXT(Headline::nothingMoved),
        TALLISK_TEXT(Competition::low),
        TALLISK_TEXT(Competition::medium),
        TALLISK_TEXT(Competition::high),
        TALLISK_TEXT(Competition::veryHigh),
        TALLISK_TEXT(Verdict::noEffect),
        TALLISK_TEXT(Verdict::notEnough),
        TALLISK_TEXT(Listing::name),
        TALLISK_TEXT(Listing::title),
        TALLISK_TEXT(Listing::subtitle),
        TALLISK_TEXT(Listing::shortDescription),
        TALLISK_TEXT(Listing::keywords),
    };
    // A counted text has no single form to point at, so countedEntries yields labelled entries for
    // it, and these are appended to the plain ones. The braced list needs the three calls to
    // return the same type, or auto can't be deduced.
    for (auto counted : {testing::catalogue::countedEntries("Seal::checks (one)", "Seal::checks (other)",
                                                 Strings::Seal::checks),
                         testing::catalogue::countedEntries("Seal::missingDays (one)",
                                                 "Seal::missingDays (other)",
                                                 Strings::Seal::missingDays),
                         testing::catalogue::countedEntries("Seal::failures (one)", "Seal::failures (other)",
                                                 Strings::Seal::failures)})
        table.insert(table.end(), counted.begin(), counted.end());
    return table;
}

TEST(MeasurementCatalogue, everyTextKeepsTheTypographyInBothLanguages)
{
    testing::catalogue::expectTable(measurementTexts());
}

TEST(MeasurementCatalogue, countedTextsTakeTheSingularOnlyForOne)
{
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the expectations below run.
    const Strings::ScopedLanguage french(UILanguage::fr);
    // Only exactly 1 takes the singular. 0 reads "contrôles réussis", and -1 reads "échecs"
    // although its magnitude is one, so the rule looks at the value and not at its absolute value.
    EXPECT_EQ(Strings::Seal::checks(0), "0 contrôles réussis");
    EXPECT_EQ(Strings::Seal::missingDays(1), "1 jour manquant en 7 jours");
    EXPECT_EQ(Strings::Seal::failures(-1), "-1 échecs");
}

// The checks themselves: each rule catches the fault it names.
TEST(CatalogueChecks, catchTheFaultsTheyName)
{
    // The language is part of the fault. A colon with no space before it is wrong in French, and
    // one with a space is wrong in English; guillemets with inner spaces are reported in English,
    // and guillemets without them in French. Both kinds of no-break space before a French colon
    // are reported as well.
    const std::vector<std::pair<std::string_view, UILanguage>> faulty{
        {"", UILanguage::en},
        {"Mesure\u00A0: faite", UILanguage::fr},
        {"Mesure\u202F: faite", UILanguage::fr},
        {"la mesure d'Ranquill", UILanguage::fr},
        {"measuring failed on this Mac", UILanguage::en},
        {"open System Settings", UILanguage::en},
        {"Fixing...", UILanguage::en},
        {"Mesure: faite", UILanguage::fr},
        {"Measure : done", UILanguage::en},
        {"l’app", UILanguage::fr},
        {"le store a cherché «meteo»", UILanguage::fr},
        {"the store searched « meteo »", UILanguage::en},
    };
    // The inner block ends the fake reporter before the expectation that follows. If the reporter
    // were still alive there, a "not caught" failure would land in the array and the test would
    // pass.
    for (const auto& [form, language] : faulty) {
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            testing::catalogue::expectLiteralForm("faulty", form, language);
        }
        // The test asks for at least one failure, not an exact number, since one string may break
        // several rules. It shows that the string was reported, not which rule did it.
        EXPECT_GT(failures.size(), 0) << "not caught: " << form;
    }
    // Nothing intercepts these last two calls, so a rule that is too strict fails the test
    // directly. The colon in 14:05 must pass in French without a space before it.
    testing::catalogue::expectLiteralForm("sound", "Mesure complète à 14:05 · the Mac App Store",
                                 UILanguage::fr);
    // The escape takes exactly four hex digits, so the 234 after it stays text. The narrow space
    // is accepted here between digits, while the table above expects it to be reported before a
    // colon.
    testing::catalogue::expectComposedForm("grouped", "1\u202F234 recherches aujourd'hui", UILanguage::fr);
}

} // namespace
} // namespace tallisk
