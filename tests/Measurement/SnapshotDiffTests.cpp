/*
 * Feeds pairs of listing snapshots to SnapshotDiff::changes and compares the returned list with an
 * expected one. Each pair is a row of the table at the end, and a single parameterised test body
 * runs all the rows. A row carries plain field maps, which the body wraps in ListingSnapshot just
 * before the call. The rows together pin down which fields count, how texts are compared and in
 * what order the changes come back.
 */
#include "Measurement/SnapshotDiff.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

using Fields = std::map<ListingField, std::string>;

struct DiffCase {
    const char* name;
    // nullopt stands for no earlier reading at all, whereas an empty map is a reading that held no
    // fields. Both must give no changes, so that a first sighting isn't reported as an edit.
    std::optional<Fields> old;
    Fields now;
    // Compared as a whole vector, so the order and the old and new texts must match too, not just
    // the set of fields.
    std::vector<FieldChange> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DiffCase. Failures then show the row's name.
void PrintTo(const DiffCase& c, std::ostream* os)
{
    *os << c.name;
}

class SnapshotDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(SnapshotDiffCases, reportsOnlyTextsBothReadingsHoldThatDiffer)
{
    const auto& c = GetParam();
    const auto old = c.old ? std::optional<ListingSnapshot>{ListingSnapshot{*c.old}} : std::nullopt;
    EXPECT_EQ(SnapshotDiff::changes(old, ListingSnapshot{c.now}), c.expected);
}

using F = ListingField;

// The lambda at the end turns the row's name into the test's suffix, so names must be unique and
// made of characters valid in an identifier. Fields is a sorted map, so the reversed old texts in
// everyTextInFieldOrder reach the diff in key order. In compositionIsNoChange the two names differ
// as code points, one é against e plus a combining accent, yet are canonically equivalent, so a
// plain string comparison would fail that row. Case and a trailing space, by contrast, do count.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotDiffCases,
    ::testing::Values(DiffCase{"firstReading", std::nullopt, Fields{{F::name, "Notes"}}, {}},
                      DiffCase{"oldWithoutFields", Fields{}, Fields{{F::name, "Notes"}}, {}},
                      DiffCase{"figuresAndIconNeverCount",
                               Fields{{F::name, "Notes"},
                                      {F::rating, "4.5"},
                                      {F::ratingCount, "10"},
                                      {F::installs, "1,000+"},
                                      {F::icon, "https://a/1.png"}},
                               Fields{{F::name, "Notes"},
                                      {F::rating, "4.7"},
                                      {F::ratingCount, "12"},
                                      {F::installs, "5,000+"},
                                      {F::icon, "https://a/2.png"}},
                               {}},
                      DiffCase{"everyTextInFieldOrder",
                               Fields{{F::shortDescription, "s1"},
                                      {F::screenshotsHash, "h1"},
                                      {F::descriptionHash, "d1"},
                                      {F::promotionalText, "p1"},
                                      {F::version, "1.0"},
                                      {F::keywords, "k1"},
                                      {F::subtitle, "t1"},
                                      {F::name, "n1"}},
                               Fields{{F::name, "n2"},
                                      {F::subtitle, "t2"},
                                      {F::keywords, "k2"},
                                      {F::version, "1.1"},
                                      {F::promotionalText, "p2"},
                                      {F::descriptionHash, "d2"},
                                      {F::screenshotsHash, "h2"},
                                      {F::shortDescription, "s2"}},
                               {{F::name, "n1", "n2"},
                                {F::subtitle, "t1", "t2"},
                                {F::keywords, "k1", "k2"},
                                {F::version, "1.0", "1.1"},
                                {F::promotionalText, "p1", "p2"},
                                {F::descriptionHash, "d1", "d2"},
                                {F::screenshotsHash, "h1", "h2"},
                                {F::shortDescription, "s1", "s2"}}},
                      DiffCase{"addedOrRemovedFieldIsNoChange",
                               Fields{{F::name, "Notes"}, {F::subtitle, "Quick notes"}},
                               Fields{{F::name, "Notes"}, {F::keywords, "notes,todo"}},
                               {}},
                      DiffCase{"emptiedTextIsAChange",
                               Fields{{F::subtitle, "Quick notes"}},
                               Fields{{F::subtitle, ""}},
                               {{F::subtitle, "Quick notes", ""}}},
                      DiffCase{"compositionIsNoChange",
                               Fields{{F::name, "Caf\u00e9"}},
                               Fields{{F::name, "Cafe\u0301"}},
                               {}},
                      DiffCase{"caseCounts",
                               Fields{{F::name, "notes"}},
                               Fields{{F::name, "Notes"}},
                               {{F::name, "notes", "Notes"}}},
                      DiffCase{"trailingSpaceCounts",
                               Fields{{F::name, "Notes"}},
                               Fields{{F::name, "Notes "}},
                               {{F::name, "Notes", "Notes "}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
