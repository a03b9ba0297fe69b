/*
 * Reads a past day again from its archived answers and checks which rows change. The fixture
 * archives a recorded page, stores samples with the wrong status a broken reader gave them, and
 * lets Reparse::day replace them and work out the finals anew. The three numbers of its report are
 * the samples read again, those whose answer is missing or cannot be opened, and those whose
 * answer the reader rejects. Samples of the last two kinds must keep their rows.
 */
#include "Measurement/Reparse.h"

#include "Keeping/RawArchive.h"
#include "Measurement/DayResults.h"
#include "Records/Concept.h"
#include "Records/StoreApp.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/ExpectParseError.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// The day before kReparseToday, so it is over and its finals can be settled.
constexpr Day kReparseDay{2026, 3, 9};
constexpr Day kReparseToday{2026, 3, 10};
const Clock::time_point kMorning = std::chrono::sys_days{2026y / 3 / 9} + 8h;
const Clock::time_point kNow = std::chrono::sys_days{2026y / 3 / 10} + 9h;

// One Mac phrase tracked by two apps, searched three times on the day. The recorded answer ranks
// 1234567890, 987654321 and 555, in that order.
class ReadingADayAgain : public ::testing::Test {
protected:
    // Declared before the archive, which lives inside it: members are built in this order and
    // destroyed in reverse.
    testing::TemporaryFolder folder;
    RawArchive archive{folder / "raw"};
    TalliskDatabase db = TalliskDatabase::inMemory();
    std::int64_t appA = 0;
    std::int64_t appB = 0;
    std::int64_t phraseID = 0;
    const std::string answer = storeFixture("web-search.html");

    void SetUp() override
    {
        // App A stands second in the recorded answer and app B third, so a correct reading gives
        // places 2 and 3.
        appA = *db.upsert({std::nullopt, Store::mac, "987654321", "Snap Edit", true, {}}).id;
        appB = *db.upsert({std::nullopt, Store::mac, "555", "Other", false, {}}).id;
        const auto concept_ = db.addConcept("photo editor");
        phraseID =
            *db.addPhrase(*concept_.id, Market::on(Store::mac, "us", "en"), "photo editor").id;
        db.track(appA, phraseID, Day{2026, 3, 1});
        db.track(appB, phraseID, Day{2026, 3, 1});
    }

    // Storing the same body again gives a separate file, so a test can damage one copy and leave
    // the others whole.
    std::string kept(std::string_view body)
    {
        return archive.store(body, kReparseDay, Store::mac, "us",
                             RawArchive::key({"photo editor"}));
    }

    // A sample as the broken reader stored it: not ranked within the Mac cap.
    RankObservation sample(std::int64_t app, std::int64_t number, std::optional<std::string> rawRef,
                           ObservationStatus status = ObservationStatus::notRanked(15))
    {
        RankObservation observation;
        observation.day = kReparseDay;
        observation.appID = app;
        observation.phraseID = phraseID;
        observation.sample = number;
        observation.status = std::move(status);
        // Wrong on purpose, like the default status: the recorded answer has 3 results, so a 99
        // left over shows a row that was not read again.
        observation.totalCount = 99;
        // Samples 0, 1 and 2 fall at 8:00, 12:00 and 16:00.
        observation.measuredAt = kMorning + std::chrono::hours(number * 4);
        observation.source = "mac-web";
        observation.rawRef = std::move(rawRef);
        return observation;
    }

    // The finals the measuring run left for the day, from the samples as stored.
    void closeTheDayAsTheRunDid()
    {
        // Has to run after the samples are recorded, because it works from the rows in the
        // database.
        const auto finals = DayResults::results(kReparseDay, db.trackings(), true,
                                                db.observations(kReparseDay), db, kNow)
                                .finals;
        db.record(finals);
    }

    // Sorted by app and then sample number, so that whole days can be compared before and after.
    std::vector<RankObservation> dayRows() const
    {
        auto rows = db.observations(kReparseDay);
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return std::tie(a.appID, a.sample) < std::tie(b.appID, b.sample);
        });
        return rows;
    }

    // The row must exist, since the result of the search is not checked. The reference points into
    // rows and is good only as long as that vector.
    const RankObservation& row(const std::vector<RankObservation>& rows, std::int64_t app,
                               std::int64_t number) const
    {
        return *std::find_if(rows.begin(), rows.end(), [&](const RankObservation& o) {
            return o.appID == app && o.sample == number;
        });
    }
};

TEST_F(ReadingADayAgain, givesTheSamplesAndFinalsTheMendedReaderReads)
{
    const auto first = kept(answer);
    const auto second = kept(answer);
    const auto damaged = kept(answer);
    {
        // Overwrites the stored file with too few bytes to unpack; its reference stays well
        // formed.
        std::ofstream out(archive.root() / damaged, std::ios::binary | std::ios::trunc);
        out << "\x1f\x8b\x08 cut short";
    }
    // Sample 0 of both apps comes from the same search, so they share one answer.
    db.record({sample(appA, 0, first), sample(appA, 1, second), sample(appA, 2, damaged),
               sample(appB, 0, first)});
    closeTheDayAsTheRunDid();
    // Refers to an answer that is read again, but on another day, so its row must not change.
    RankObservation otherDay = sample(appA, 0, first);
    otherDay.day = Day{2026, 3, 8};
    db.record(otherDay);

    const auto report = Reparse::day(kReparseDay, db, archive, kReparseToday, kNow);

    // Three samples were read from two files: the count is of samples, not of answers.
    EXPECT_EQ(report, (Reparse::Report{3, 1, 0}));
    const auto rows = dayRows();
    // Four samples and one final for each app.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(row(rows, appA, 0).status, ObservationStatus::measured(2));
    EXPECT_EQ(row(rows, appA, 0).totalCount, 3);
    EXPECT_EQ(row(rows, appA, 0).rawRef, first);
    EXPECT_EQ(row(rows, appA, 1).status, ObservationStatus::measured(2));
    EXPECT_EQ(row(rows, appA, 2), sample(appA, 2, damaged)) << "a damaged answer keeps its row";
    EXPECT_EQ(row(rows, appB, 0).status, ObservationStatus::measured(3));

    const auto& finalA = row(rows, appA, RankObservation::final);
    // The damaged sample stays "not ranked within 15" and is taken as place 16. The places 2, 2
    // and 16 give the middle 2, the best 2 and the worst 16.
    EXPECT_EQ(finalA.status, ObservationStatus::measured(2, 2, 16));
    EXPECT_EQ(finalA.samples, 3);
    EXPECT_EQ(row(rows, appB, RankObservation::final).status, ObservationStatus::measured(3, 3, 3));

    EXPECT_EQ(db.observations(Day{2026, 3, 8}), std::vector<RankObservation>{otherDay});
    const auto leader = db.storeApp(Store::mac, "1234567890", "us");
    ASSERT_TRUE(leader);
    // The app is dated by the morning's search, not by the time of this second reading.
    EXPECT_EQ(leader->seenAt, kMorning);
    EXPECT_TRUE(db.storeApp(Store::mac, "555", "us"));
}

TEST_F(ReadingADayAgain, aDamagedOrPrunedArchiveLeavesTheDayAsItWasAndSaysSo)
{
    const auto damaged = kept(answer);
    std::filesystem::resize_file(archive.root() / damaged, 12);
    const auto pruned = kept(answer);
    std::filesystem::remove(archive.root() / pruned);
    // Three samples lack a usable answer: one cut short, one deleted, and one that was measured
    // but has no reference.
    db.record({sample(appA, 0, damaged), sample(appA, 1, pruned),
               sample(appA, 2, std::nullopt, ObservationStatus::measured(4)),
               sample(appB, 0, std::nullopt, ObservationStatus::failed(FailureReason::transient))});
    closeTheDayAsTheRunDid();
    const auto before = dayRows();

    const auto report = Reparse::day(kReparseDay, db, archive, kReparseToday, kNow);

    // The failed sample had no answer to keep, so it is not missing one.
    EXPECT_EQ(report, (Reparse::Report{0, 3, 0}));
    // This covers the finals too: with nothing read again they keep their old values.
    EXPECT_EQ(dayRows(), before);
}

TEST_F(ReadingADayAgain, opensOnlyReferencesOfTheArchivesOwnForm)
{
    // A readable answer outside the archive folder, reachable by a crafted reference.
    {
        std::ofstream out(folder / "outside.gz", std::ios::binary);
        // A proper gzip of a readable page, so a refusal comes from the form of the reference and
        // not from the content.
        out << RawArchive::gzip(answer);
    }
    // The second begins like a real reference. The third is absolute, and joining an absolute path
    // to a folder drops the folder.
    const std::vector<std::string> crafted{"../outside.gz", "2026-03-09/mac/us/../../../outside.gz",
                                           (folder / "outside.gz").string()};
    for (std::size_t i = 0; i < crafted.size(); ++i)
        db.record(sample(appA, static_cast<std::int64_t>(i), crafted[i]));

    const auto report = Reparse::day(kReparseDay, db, archive, kReparseToday, kNow);

    // A refused reference is counted like a missing answer.
    EXPECT_EQ(report, (Reparse::Report{0, 3, 0}));
    EXPECT_EQ(row(dayRows(), appA, 0).status, ObservationStatus::notRanked(15));
}

TEST_F(ReadingADayAgain, anAnswerTheReaderRejectsCountsFailedAndKeepsItsRow)
{
    // The file unpacks, but the page holds no results the reader can accept, so it counts as
    // rejected, not as missing.
    const auto otherTerm = kept("<html><head><title>Nothing</title></head></html>");
    db.record(sample(appA, 0, otherTerm));

    EXPECT_EQ(Reparse::day(kReparseDay, db, archive, kReparseToday, kNow),
              (Reparse::Report{0, 0, 1}));
    EXPECT_EQ(row(dayRows(), appA, 0), sample(appA, 0, otherTerm));
}

TEST_F(ReadingADayAgain, todayStaysOpenSoARowWithOneSampleGetsNoFinal)
{
    db.record(sample(appB, 0, kept(answer)));

    // Here the day read again is also today, so more samples may still come. In the first test app
    // B got a final from a single sample because its day was over.
    EXPECT_EQ(Reparse::day(kReparseDay, db, archive, kReparseDay, kNow),
              (Reparse::Report{1, 0, 0}));
    const auto rows = dayRows();
    // The one row is the sample itself, now at place 3.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].status, ObservationStatus::measured(3));
}

} // namespace
} // namespace tallisk
