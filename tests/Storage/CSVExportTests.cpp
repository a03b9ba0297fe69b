/*
 * Compares the CSV export of final observations with a stored file, byte for byte, and pins the
 * header and the empty result. The seed fills an in-memory database with texts that are awkward in
 * CSV: commas, quotes, line breaks, accents, and leading characters a spreadsheet takes for a
 * formula. The export then reads that database for a span of days.
 */
#include "Storage/CSVExport.h"
#include "Storage/TalliskDatabase.h"

#include "Support/Fixtures.h"

#include "QueryHelpers.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::execute;

std::string fixture(const char* name)
{
    return testing::fixtureBytes(std::string("Storage/") + name);
}

// Names, phrases, details, notes and tags that need quoting or a formula mark, in two markets.
// Finals on 2026-03-01 and 03-02, with a sample and finals outside that span that must not show.
TalliskDatabase seededExport()
{
    auto database = TalliskDatabase::inMemory();
    // A sample of -1 marks a final; the row with sample 0 on 2026-03-02 is a single reading. Rows
    // and tags go in out of order, app 2 before app 1 and zeta before Alpha, so the export cannot
    // pass by echoing insertion order. The char(13, 10) puts a line break inside a note, which has
    // to stay within one quoted field.
    execute(database, R"(
        INSERT INTO app (id, store, store_id, name)
            VALUES (1, 'ios', '111', 'Snap, Pro'), (2, 'android', 'com.x', 'Über "Cam"');
        INSERT INTO market (id, store, country, language)
            VALUES (1, 'ios', 'us', 'en'), (2, 'android', 'fr', 'fr');
        INSERT INTO concept (id, label) VALUES (1, 'photo'), (2, '=cmd'), (3, 'café');
        INSERT INTO phrase (id, concept_id, market_id, text)
            VALUES (10, 1, 1, 'photo, editor'), (11, 1, 2, 'éditeur "photo"'),
                   (20, 2, 1, '@home'), (30, 3, 2, 'café crème');
        INSERT INTO concept_note (concept_id, note, updated_at)
            VALUES (1, 'Line one' || char(13, 10) || 'line two', '2026-03-01 00:00:00.000'),
                   (2, '-minus, with comma', '2026-03-01 00:00:00.000');
        INSERT INTO concept_tag (concept_id, tag) VALUES (1, 'zeta'), (1, 'Alpha'), (3, '+plus');
        INSERT INTO observation (day, app_id, phrase_id, sample, status_kind, rank, rank_min,
                                 rank_max, detail, samples, total_count, measured_at, source)
            VALUES
            ('2026-03-01', 2, 10, -1, 'notRanked', NULL, NULL, NULL, '250', 3, NULL,
             '2026-03-01 09:00:00.000', 'play-search'),
            ('2026-03-01', 1, 10, -1, 'measured', 3, 2, 4, NULL, 3, 250,
             '2026-03-01 09:00:00.000', 'appstore-native'),
            ('2026-03-01', 1, 20, -1, 'suspect', 5, NULL, NULL, '=HYPERLINK("x")', 1, 10,
             '2026-03-01 09:00:00.000', 'appstore-native'),
            ('2026-03-02', 2, 11, -1, 'failed', NULL, NULL, NULL, 'transient', 1, NULL,
             '2026-03-02 09:00:00.000', 'play-search'),
            ('2026-03-02', 2, 30, -1, 'corrected', 7, NULL, NULL, '+cafe', 2, 30,
             '2026-03-02 09:00:00.000', 'play-search'),
            ('2026-03-02', 1, 10, 0, 'measured', 9, NULL, NULL, NULL, 1, 250,
             '2026-03-02 09:00:00.000', 'appstore-native'),
            ('2026-02-28', 1, 10, -1, 'measured', 1, NULL, NULL, NULL, 1, 250,
             '2026-02-28 09:00:00.000', 'appstore-native'),
            ('2026-03-03', 1, 10, -1, 'measured', 1, NULL, NULL, NULL, 1, 250,
             '2026-03-03 09:00:00.000', 'appstore-native');
    )");
    return database;
}

TEST(CSVExport, writesFinalsOfTheSpanMarkedQuotedAndInOrder)
{
    const auto database = seededExport();
    // Both ends of the span count. The finals of 2026-02-28 and 2026-03-03 lie one day outside on
    // either side, so an end that is off by one shows up as an extra line.
    EXPECT_EQ(CSVExport::finals(database, Day{2026, 3, 1}, Day{2026, 3, 2}), fixture("finals.csv"));
}

TEST(CSVExport, spanWithoutFinalsGivesTheHeaderLineAlone)
{
    const auto database = seededExport();
    const std::string headerOnly = std::string(CSVExport::header) + "\n";
    EXPECT_EQ(CSVExport::finals(database, Day{2026, 4, 1}, Day{2026, 4, 30}), headerOnly);
    // A span that runs backwards is empty, neither an error nor swapped; swapped, it would hold
    // the seeded finals.
    EXPECT_EQ(CSVExport::finals(database, Day{2026, 3, 2}, Day{2026, 3, 1}), headerOnly);
    // The checks above build on the header constant itself and would follow any change to it.
    // Spelling the columns out here makes a renamed or moved column fail.
    EXPECT_EQ(headerOnly, "day,app,store,country,concept,phrase,status,rank,rank_min,rank_max,"
                          "detail,samples,results,source,note,tags\n");
}

} // namespace
} // namespace tallisk
