/*
 * Checks the lines that explain where a reading comes from: which store search was used, how many
 * results and searches stand behind it, which servers answered, how far the ranks spread and which
 * checks ran on its market. A test builds a reading in memory, stores check results in the
 * database when it needs them, and compares the text that ReadModels::provenance returns. The
 * first line describes the search, and the others appear only when there is something to tell. The
 * last test covers the helpers that recognize readings from the backup service by their source
 * name.
 */
#include "ReadModels/Provenance.h"

#include "ReadModelSeeds.h"
#include "Records/BackupSource.h"
#include "Records/CanaryRecord.h"
#include "Strings/Language.h"
#include "Strings/Provenance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Lines = std::vector<std::string>;

const Day kProvenanceDay{2026, 3, 10};
// 13:00 UTC, which Paris writes 14:00 in March.
const Instant kProvenanceAt = kProvenanceDay.startDate(Calendar::utc()) + std::chrono::hours(13);

// Builds a final reading in which only the status, the source and the two counts vary. Unless a
// test says otherwise it stands for 3 searches and 250 results read, the numbers seen in most of
// the expected lines.
RankObservation provenanceReading(ObservationStatus status, std::string source,
                                  std::optional<std::int64_t> samples = 3,
                                  std::optional<std::int64_t> totalCount = 250)
{
    return RankObservation{kProvenanceDay,
                           1,
                           1,
                           RankObservation::final,
                           std::move(status),
                           samples,
                           totalCount,
                           kProvenanceAt,
                           std::move(source),
                           std::nullopt,
                           std::nullopt};
}

class Provenances : public ::testing::Test {
protected:
    const Strings::ScopedLanguage english{UILanguage::en};
    testing::ReadModelSeeds seeds;
    // The time zone is fixed so that the expected hour does not depend on the machine that runs
    // the tests.
    const Calendar paris = *Calendar::named("Europe/Paris");

    // The last argument is the number of the search within the day. It is given only for a sample,
    // and leaving it out describes the reading as the day's final one.
    Lines lines(const RankObservation& observation, const Market& market,
                std::optional<std::int64_t> provisional = std::nullopt)
    {
        return ReadModels::provenance(seeds.database, observation, market, paris, provisional)
            .lines;
    }
    // Stores one check result for the day of the readings. The market is a key such as "ios:us",
    // and an empty result means that the check could not decide, in which case the detail says
    // why.
    void check(std::string market, std::string kind, std::optional<bool> passed,
               std::string detail = "")
    {
        seeds.database.recordCanary(CanaryRecord{kProvenanceDay, std::move(market), std::move(kind),
                                                 passed, std::move(detail), kProvenanceAt});
    }
};

TEST_F(Provenances, aProvisionalSampleSaysWhichSearchOfTheDayItIs)
{
    // The sample has no count of searches, so the 2 in the line comes from the argument passed to
    // lines.
    const auto sample =
        provenanceReading(ObservationStatus::measured(8), "appstore-native", std::nullopt, 300);
    EXPECT_EQ(lines(sample, Market::appStore("fr", "fr"), 2),
              Lines{"App Store app search (iPhone, France) · 300 results read · search 2 of 3 at "
                    "14:00, provisional"});
}

TEST_F(Provenances, theSearchLineNamesTheStoreSearchAndCountsWhatIsKnown)
{
    const auto measured = ObservationStatus::measured(8);
    // No count of results: no results piece; no count of searches: one search.
    EXPECT_EQ(lines(provenanceReading(measured, "native", std::nullopt, std::nullopt),
                    Market::appStore("fr", "fr")),
              Lines{"App Store app search (iPhone, France) · 1 search at 14:00"});
    // The Mac and iPad stores read as the App Store's search.
    EXPECT_EQ(lines(provenanceReading(measured, "native"), Market(Store::mac, "fr", "fr", "1")),
              Lines{"App Store app search (iPhone, France) · 250 results read · 3 searches at "
                    "14:00"});
    EXPECT_EQ(lines(provenanceReading(measured, "play-web", 3, 30),
                    Market(Store::googlePlay, "de", "de", std::nullopt)),
              Lines{"Google Play search (web, Germany) · 30 results read · 3 searches at 14:00"});
}

TEST_F(Provenances, aMeasuredSpreadWithServersAndThePassedChecksOfItsMarket)
{
    // Both checks passed on the reading's own market, and each adds its own line, the cross-check
    // first and the name check after it.
    check("ios:us", "crosscheck", true);
    check("ios:us", "name:Notes", true);
    check("ios:gb", "name:Notes", false); // another market's check is not this reading's
    // The source holds the name of the search, then after the "@" the servers, separated by
    // commas.
    const auto reading =
        provenanceReading(ObservationStatus::measured(8, 5, 12), "appstore-native@a1,a2");
    // Servers and spread share one line. The word "rank" is in lower case because it follows the
    // servers; with no servers before it, it opens the line with a capital.
    EXPECT_EQ(lines(reading, Market::appStore("us", "en")),
              (Lines{"App Store app search (iPhone, United States) · 250 results read · 3 "
                     "searches at 14:00",
                     "Apple servers: a1, a2 · rank from 5 to 12 depending on the search",
                     Strings::Provenance::sameOrder(),
                     "Check passed: your app comes up in the top 3 when its name is searched ✓"}));
}

// A source name and the extra line it must produce, if any.
struct OriginCase {
    const char* name;
    const char* source;
    std::optional<std::string> line;
};

class ProvenanceOrigin : public Provenances, public ::testing::WithParamInterface<OriginCase> {};

TEST_P(ProvenanceOrigin, tellsReadingsTakenFromTheBackupService)
{
    const auto found = lines(provenanceReading(ObservationStatus::measured(8), GetParam().source),
                             Market::appStore("fr", "fr"));
    // The first line is taken from the result itself, because other tests cover its wording.
    // Comparing the whole list still proves that no further line was added.
    Lines expected{found.front()};
    if (GetParam().line) expected.push_back(*GetParam().line);
    EXPECT_EQ(found, expected);
}

// The ending of the source name decides: "-network" points to another user's computer and
// "-backup" to the server. A plain name is the user's own search and needs no explanation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProvenanceOrigin,
    ::testing::Values(
        OriginCase{"network", "appstore-native-network",
                   "Measured by another Ranquill user's computer on the same search: yours didn't "
                   "measure that day."},
        OriginCase{"backup", "appstore-native-backup",
                   "Measured by Ranquill's server: your computer didn't measure that day."},
        // Only the name before the "@" counts: after it stand the servers.
        OriginCase{"networkAfterTheAt", "appstore-native@a1-network", "Apple server: a1-network"},
        OriginCase{"ownSearch", "appstore-native", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpreadCase {
    const char* name;
    Store store;
    ObservationStatus status;
    const char* source;
    std::optional<std::string> line;
};

class ProvenanceSpread : public Provenances, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(ProvenanceSpread, writesTheServersAndTheSpreadOfTheDaysRanks)
{
    const auto& param = GetParam();
    // Google Play has no cross-check, so the third line, when any, is the last.
    const Market market(param.store, "fr", "fr", std::nullopt);
    const auto found = lines(provenanceReading(param.status, param.source), market);
    ASSERT_FALSE(found.empty());
    // With a single line there is nothing beyond the search line, and this is compared with an
    // empty expectation. Otherwise the last line is the one under test.
    EXPECT_EQ(found.size() > 1 ? std::optional(found.back()) : std::nullopt, param.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProvenanceSpread,
    ::testing::Values(
        SpreadCase{"spreadWithinTheCap", Store::appStore, ObservationStatus::measured(8, 5, 12),
                   "native", "Rank from 5 to 12 depending on the search"},
        SpreadCase{"spreadBeyondTheMacCap", Store::mac, ObservationStatus::measured(8, 5, 20),
                   "native", "Rank from 5 to more than 15 depending on the search"},
        SpreadCase{"noSpreadWhenAllSearchesAgree", Store::appStore,
                   ObservationStatus::measured(8, 8, 8), "native@a1", "Apple server: a1"},
        SpreadCase{"nothingAfterTheAt", Store::googlePlay, ObservationStatus::measured(8, 5, 12),
                   "native@", "Rank from 5 to 12 depending on the search"},
        SpreadCase{"nothingBeforeTheAt", Store::googlePlay, ObservationStatus::measured(8),
                   "@a1,a2", std::nullopt},
        SpreadCase{"emptyServerNamesDropped", Store::googlePlay,
                   ObservationStatus::measured(8, 5, 12), "native@a1,,a2,",
                   "Apple servers: a1, a2 · rank from 5 to 12 depending on the search"},
        SpreadCase{"onlyAMeasuredFinalHasASpread", Store::googlePlay,
                   ObservationStatus::suspect("crosscheck", 8), "native", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Provenances, onlyTheIPhoneStoreHasACrossCheckLineAndEveryNameCheckHasOne)
{
    // An empty result for the cross-check still gives a line, the one saying that there was none.
    check("ios:fr", "crosscheck", std::nullopt);
    // B is stored before A, yet A's inconclusive line is expected first, so the lines do not
    // follow the order of storing.
    check("ios:fr", "name:B", false);
    check("ios:fr", "name:A", std::nullopt, "the store gave no answer");
    check("ipad:fr", "crosscheck", false);
    const auto reading = provenanceReading(ObservationStatus::measured(8), "native");

    const auto iPhone = lines(reading, Market::appStore("fr", "fr"));
    EXPECT_EQ(
        Lines(iPhone.begin() + 1, iPhone.end()),
        (Lines{Strings::Provenance::noCrossCheck(), "Check inconclusive: the store gave no answer",
               "Check failed: your app no longer comes up in the top 3 when its name is "
               "searched ⚠"}));
    // The iPad market has a failed cross-check of its own, but this store shows no such line. The
    // name checks stored for "ios:fr" must not appear here either, so only the search line is
    // left.
    EXPECT_EQ(lines(reading, Market(Store::iPad, "fr", "fr", "1")).size(), 1U);
}

TEST(BackupSources, tellNetworkAndBackupReadingsByTheNameBeforeTheAt)
{
    EXPECT_TRUE(BackupImport::isNetwork("play-web-network@x"));
    // A network reading counts as a backup reading too, but not the other way round: a "-backup"
    // source is not a network one.
    EXPECT_TRUE(BackupImport::isBackup("play-web-network"));
    EXPECT_TRUE(BackupImport::isBackup("appstore-native-backup@a1"));
    EXPECT_FALSE(BackupImport::isNetwork("appstore-native-backup"));
    // The ending stands after the "@", where it is part of a server's name and says nothing about
    // the origin.
    EXPECT_FALSE(BackupImport::isBackup("appstore-native@x-backup"));
    EXPECT_FALSE(BackupImport::isBackup(""));
}

} // namespace
} // namespace tallisk
