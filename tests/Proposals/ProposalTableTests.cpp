/*
 * Checks that proposals survive being stored: a saved one reads back equal, can be marked as
 * prepared, and is found again as the latest for its app and locale. The fixture builds a full
 * proposal for a seeded app, and `damage` then rewrites single columns in the database to make
 * rows that no longer read. Such rows are skipped, not reported as errors, and the tests fix how
 * far `latest` and `all` look past them.
 */
#include "Proposals/Proposal.h"

#include "ReadModels/ReadModelSeeds.h"
#include "Storage/Statement.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tallisk {
namespace {

using std::chrono::seconds;

class ProposalStore : public ::testing::Test {
protected:
    testing::ReadModelSeeds seeds;
    // Declared after `seeds`, which creates it; `proposal` relies on its id being set.
    TrackedApp app = seeds.addApp("100");
    const Proposal::Instant noon =
        Day{2026, 3, 10}.startDate(Calendar::utc()) + std::chrono::hours(12);

    // A default `at` stands for "not given" and becomes noon, so two plain calls share the same
    // instant.
    Proposal proposal(std::string_view locale = "en-US", Proposal::Instant at = {}) const
    {
        Proposal p;
        p.appID = *app.id;
        p.store = Store::appStore;
        p.country = "us";
        p.locale = std::string(locale);
        p.createdAt = at == Proposal::Instant{} ? noon : at;
        p.model = "claude";
        p.facts.app = "Fit Life";
        p.facts.locale = p.locale;
        // Taken once the facts are filled in; changing them afterwards would leave the hash out of
        // step.
        p.factsHash = p.facts.hash();
        p.text = ListingText{Store::appStore, {{ListingSlot::name, "Fit Life: Gym / Diet"}}};
        p.targets = {ProposalTarget{"gym", 7, "ranks 12th"}};
        p.why = {"Gym is searched."};
        p.findings = {RuleFinding(ListingSlot::name, FindingKind::tooLong(34, 30))};
        p.usage = AIUsage{10, 20, 3, 4};
        return p;
    }
    // A column name cannot be bound as a parameter, so it is joined into the SQL; the value and
    // the id are bound in the order of their marks.
    void damage(std::int64_t id, std::string_view column, std::string_view value)
    {
        seeds.database.write([&](Connection& c) {
            Statement s(c, "UPDATE proposal SET " + std::string(column) + " = ? WHERE id = ?");
            s.bindAll(value, id);
            s.run();
        });
    }
};

TEST_F(ProposalStore, aSavedProposalReadsBackEqualAndIsMarkedPrepared)
{
    Proposal first = proposal();
    first.id = 99; // ignored: saving always makes a new row
    const Proposal saved = ProposalTable::save(seeds.database, first);
    ASSERT_TRUE(saved.id);
    EXPECT_NE(*saved.id, 99);
    EXPECT_EQ(ProposalTable::latest(seeds.database, *app.id, "en-US"), saved);
    // The name is 34 long for a limit of 30, and that finding blocks preparation.
    EXPECT_FALSE(saved.isPreparable());

    ProposalTable::markPrepared(seeds.database, *saved.id, noon + seconds(60), "Prepared 1.2");
    const auto prepared = ProposalTable::latest(seeds.database, *app.id, "en-US");
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->preparedAt, noon + seconds(60));
    EXPECT_EQ(prepared->preparedDetail, "Prepared 1.2");
    // Marking an id that does not exist neither fails nor adds a row.
    ProposalTable::markPrepared(seeds.database, 12345, noon, "nothing");
    EXPECT_EQ(ProposalTable::all(seeds.database, *app.id).size(), 1U);
}

TEST_F(ProposalStore, theLatestIsTheNewestThatReadsAmongTwenty)
{
    const auto older = ProposalTable::save(seeds.database, proposal());
    const auto sameInstant = ProposalTable::save(seeds.database, proposal());
    ProposalTable::save(seeds.database, proposal("fr-FR", noon + seconds(5)));
    // At equal times the row saved last wins. The French one is five seconds newer but belongs to
    // another locale.
    EXPECT_EQ(ProposalTable::latest(seeds.database, *app.id, "en-US")->id, sameInstant.id);

    // Still valid JSON, but not a complete target, so the row is skipped and the older one takes
    // its place.
    damage(*sameInstant.id, "targets", R"([{"word":"gym","why":"x"}])");
    EXPECT_EQ(ProposalTable::latest(seeds.database, *app.id, "en-US")->id, older.id);
    EXPECT_EQ(ProposalTable::all(seeds.database, *app.id).size(), 2U);

    // Twenty newer rows with an unknown store fill the whole range `latest` looks at, so it finds
    // nothing although `older` still reads. `all` has no such limit and returns both readable
    // rows, newest first.
    for (int i = 1; i <= 20; ++i) {
        const auto row = ProposalTable::save(seeds.database, proposal("en-US", noon + seconds(i)));
        damage(*row.id, "store", "windows");
    }
    EXPECT_FALSE(ProposalTable::latest(seeds.database, *app.id, "en-US"));
    const auto all = ProposalTable::all(seeds.database, *app.id);
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0].locale, "fr-FR");
    EXPECT_EQ(all[1].id, older.id);
}

TEST_F(ProposalStore, rowsWrittenBeforeLaterColumnsReadWithTheirDefaults)
{
    const auto saved = ProposalTable::save(seeds.database, proposal());
    seeds.database.write([&](Connection& c) {
        // An empty list and a NULL must read as no removed words and no description, without
        // making the row unreadable.
        Statement s(c, "UPDATE proposal SET removed = '[]', description = NULL WHERE id = ?");
        s.bind(1, *saved.id);
        s.run();
    });
    const auto read = ProposalTable::latest(seeds.database, *app.id, "en-US");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->removed.empty());
    EXPECT_FALSE(read->longDescription);

    Proposal advised = proposal();
    // A name of 10 out of 30 is only advice, so unlike the finding in `proposal` it does not
    // block.
    advised.findings = {RuleFinding(ListingSlot::name, FindingKind::underFilled(10, 30))};
    EXPECT_TRUE(advised.isPreparable());
}

} // namespace
} // namespace tallisk
