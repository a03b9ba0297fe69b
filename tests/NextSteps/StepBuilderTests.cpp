/*
 * Checks how StepBuilder gathers findings into steps. Each call to add brings an id, a function
 * that makes the step and one that updates it, so that findings with the same id end up in one
 * NextStep, and all hands the steps back. The first test follows the making and updating of steps,
 * the second the order of countries and readings inside one.
 */
#include "NextSteps/StepBuilder.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(StepBuilder, makesOncePerIdUpdatesEveryTimeAndKeepsFirstInsertionOrder)
{
    StepBuilder builder;
    int made = 0;
    int updated = 0;
    // “a” comes back after “b”, so the third call must find the first step again: two steps made,
    // three updates.
    for (const auto* id : {"a", "b", "a"}) {
        builder.add(
            id,
            [&] {
                ++made;
                return NextStep(id, NextStep::Kind::nearTop10, TrackedApp{}, std::nullopt, {});
            },
            [&](NextStep& step) {
                ++updated;
                // Stores the running number of the update: “a” collects 1 and 3, and “b” gets 2.
                step.order.push_back(updated);
            });
    }
    EXPECT_EQ(made, 2);
    EXPECT_EQ(updated, 3);
    const auto all = builder.all();
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0].id, "a");
    EXPECT_EQ(all[0].order, (std::vector<double>{1, 3}));
    EXPECT_EQ(all[1].id, "b");
}

TEST(StepBuilder, countriesComeOutOnceInTheSharedOrderAndTheReadingsFollowThem)
{
    StepBuilder builder;
    // “de” comes twice, to tell the countries, which lose duplicates, from the readings, which
    // don't.
    for (const auto* country : {"de", "us", "de", "se", "fr", "nz"}) {
        builder.add(
            "near|1|photo",
            [] {
                return NextStep("near|1|photo", NextStep::Kind::nearTop10, TrackedApp{}, "photo",
                                {});
            },
            [&](NextStep& step) {
                // The countries are added here and not by the maker, which runs only for the first
                // finding.
                step.countries.emplace_back(country);
                step.markets.emplace_back(country, 1);
                ListingDraft draft;
                draft.language.country = country;
                step.drafts.push_back(draft);
                step.track.push_back({"photo", "photo", Market::appStore(country, "en")});
            });
    }
    const auto step = builder.all().front();
    // Neither the order of insertion nor the alphabet: “fr” stands before “de”.
    const std::vector<std::string> order{"us", "fr", "de", "nz", "se"};
    EXPECT_EQ(step.countries, order);
    std::vector<std::string> markets, drafts, track;
    for (const auto& reading : step.markets)
        markets.push_back(reading.country);
    for (const auto& draft : step.drafts)
        drafts.push_back(draft.language.country);
    for (const auto& target : step.track)
        track.push_back(target.market.country);
    // Readings keep one per finding: both "de" readings stay, side by side.
    const std::vector<std::string> followed{"us", "fr", "de", "de", "nz", "se"};
    EXPECT_EQ(markets, followed);
    EXPECT_EQ(drafts, followed);
    EXPECT_EQ(track, followed);
}

} // namespace
} // namespace tallisk
