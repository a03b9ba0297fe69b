/*
 * Checks how a facts pack is cut down until its prompt fits a budget. The budgets are mostly not
 * literal: a test builds the pack it expects, measures it with `size` and passes that as the
 * limit, so the cutting must stop at exactly that candidate. The result holds the pack and `left`,
 * the number of keywords dropped; trimming rivals leaves it at 0.
 */
#include "Proposals/PackFitting.h"

#include "Proposals/ProposalKit.h"
#include "Proposals/ProposerPrompts.h"
#include "Text/UnicodeText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::acmePack;
using testing::factWord;

// Counts Unicode scalars of the rendered prompt, not bytes. The budget must be in the same unit,
// or the exact limits used below would stop at another candidate.
std::int64_t size(const FactsPack& pack)
{
    return static_cast<std::int64_t>(scalars(Proposer::user(pack, std::nullopt, {})).size());
}

std::vector<std::int64_t> ids(const FactsPack& pack)
{
    std::vector<std::int64_t> kept;
    for (const FactWord& word : pack.words)
        kept.push_back(word.id);
    return kept;
}

TEST(PackFitting, aPackThatFitsComesBackUnchanged)
{
    FactsPack pack = acmePack();
    pack.words[0] = factWord(7, "photo editor", 12, 10);
    // The limit is inclusive: a budget equal to the size cuts nothing.
    const auto fitted = Proposer::fitting(pack, size(pack));
    EXPECT_EQ(fitted.pack, pack);
    EXPECT_EQ(fitted.left, 0);
}

TEST(PackFitting, rivalCutsKeepTheUsersAppWhateverItsRank)
{
    FactsPack pack = acmePack();
    pack.words[0] = factWord(7, "photo editor", 12, 10, 8);
    pack.words[1] = factWord(9, "collage maker", 2, 10);
    FactsPack atThree = pack;
    // Word 7 keeps ranks 1, 2, 3 and the user's app at 8, so four entries; word 9 has no own app
    // and keeps three.
    for (FactWord& word : atThree.words)
        std::erase_if(word.top, [](const FactRival& r) { return r.rank > 3 && !r.isYou; });

    const auto fitted = Proposer::fitting(pack, size(atThree));
    EXPECT_EQ(fitted.pack, atThree);
    EXPECT_EQ(fitted.left, 0);
    ASSERT_EQ(fitted.pack.words[0].top.size(), 4U);
    EXPECT_TRUE(fitted.pack.words[0].top.back().isYou);
    EXPECT_EQ(fitted.pack.words[0].top.back().rank, 8);
}

TEST(PackFitting, keywordCutsLeaveTheLeastTellingWordsOutFirst)
{
    FactsPack pack = acmePack();
    // Place outweighs rank: words 1 and 2 rank 2nd and 1st, yet they go before the unranked word 3
    // because neither has a known place.
    auto unplaced = factWord(1, "unplaced ranked", 2);
    unplaced.place = "absent";
    auto unknown = factWord(2, "unknown place", 1);
    unknown.place = "inconnu";
    auto unranked = factWord(3, "placed unranked", std::nullopt);
    auto far = factWord(4, "placed far", 180);
    auto popular = factWord(5, "placed popular", 40);
    popular.popularity = 60;
    auto quiet = factWord(6, "placed quiet", 40);
    quiet.popularity = 20;
    pack.words = {unplaced, unknown, unranked, far, popular, quiet};

    // Six words: passes keep 5, 4, 3, 2, then 1; each budget stops at its own pass.
    const std::vector<std::vector<std::int64_t>> passes{
        {2, 3, 4, 5, 6}, {3, 4, 5, 6}, {4, 5, 6}, {5, 6}, {5}};
    for (const auto& expected : passes) {
        FactsPack target = pack;
        std::erase_if(target.words, [&](const FactWord& word) {
            return std::find(expected.begin(), expected.end(), word.id) == expected.end();
        });
        // The last pass drops 6 and keeps 5, so words are chosen by weight and not simply cut from
        // the front.
        const auto fitted = Proposer::fitting(pack, size(target));
        EXPECT_EQ(ids(fitted.pack), expected);
        EXPECT_EQ(fitted.left, 6 - static_cast<std::int64_t>(expected.size()));
    }
    // A lower weight means the word is kept longer.
    EXPECT_LT(Proposer::weight(far), Proposer::weight(unranked));
    EXPECT_LT(Proposer::weight(popular), Proposer::weight(quiet));
    EXPECT_LT(Proposer::weight(quiet), Proposer::weight(unknown));
}

TEST(PackFitting, theLastCandidateComesBackWhenNothingFits)
{
    FactsPack pack = acmePack();
    pack.words.resize(1);
    // No prompt fits in 10, so the smallest candidate is returned although it is over budget: the
    // only keyword stays and nothing counts as left out.
    auto fitted = Proposer::fitting(pack, 10);
    EXPECT_EQ(ids(fitted.pack), (std::vector<std::int64_t>{7}));
    EXPECT_EQ(fitted.left, 0);

    pack.words.clear();
    fitted = Proposer::fitting(pack, 10);
    EXPECT_TRUE(fitted.pack.words.empty());
    EXPECT_EQ(fitted.left, 0);
}

} // namespace
} // namespace tallisk
