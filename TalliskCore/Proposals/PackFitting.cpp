/*
 * Shrinks a facts pack until the user prompt built from it fits a limit, rebuilding the prompt
 * after each cut to count its scalars. Rival lists are cut first, at ever lower ranks; if that is
 * not enough, the words are ordered by weight and the tail is dropped about a tenth at a time. The
 * caller's pack is left as it was.
 */
#include "Proposals/PackFitting.h"

#include "Proposals/ProposerPrompts.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <set>

namespace tallisk::Proposer {

namespace {

constexpr std::array<std::int64_t, 3> kRivalCuts{5, 3, 1};

std::int64_t size(const FactsPack& pack)
{
    return static_cast<std::int64_t>(scalars(user(pack, std::nullopt, {})).size());
}

// The user's own app stays in every list whatever its rank.
FactsPack cutRivals(FactsPack pack, std::int64_t threshold)
{
    for (FactWord& word : pack.words)
        std::erase_if(word.top, [&](const FactRival& rival) {
            return !rival.isYou && rival.rank > threshold;
        });
    return pack;
}

} // namespace

Weight weight(const FactWord& word)
{
    // A missing rank becomes the largest value so that it sorts last, and popularity is negated so
    // that 60 (-60) comes before 20 (-20).
    return Weight{.unplaced = word.place == "inconnu" || word.place == "absent",
                  .rank = word.rank.value_or(std::numeric_limits<std::int64_t>::max()),
                  .negatedPopularity = -word.popularity.value_or(0)};
}

Fitted fitting(const FactsPack& pack, std::int64_t limit)
{
    if (size(pack) <= limit) return {pack, 0};
    FactsPack cut = pack;
    for (std::int64_t threshold : kRivalCuts) {
        cut = cutRivals(std::move(cut), threshold);
        if (size(cut) <= limit) return {cut, 0};
    }

    const std::size_t n = cut.words.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indices are sorted, not the words, so the words that survive keep the pack's own order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return weight(cut.words[a]) < weight(cut.words[b]);
    });

    FactsPack candidate = cut;
    // Counts in tenths of a word: 25 words give 225, so 22 are kept, then 198 gives 19 and 171
    // gives 17. Below 20 a single word is kept and the loop ends, whether or not the prompt fits.
    std::int64_t h = 9 * static_cast<std::int64_t>(n);
    while (true) {
        std::int64_t keep = h / 10;
        if (keep < 2) keep = 1;
        std::set<std::int64_t> kept;
        for (std::size_t i = 0; i < order.size() && static_cast<std::int64_t>(i) < keep; ++i)
            kept.insert(cut.words[order[i]].id);
        candidate = cut;
        std::erase_if(candidate.words,
                      [&](const FactWord& word) { return !kept.contains(word.id); });
        if (size(candidate) <= limit || h < 20) break;
        h = 9 * keep;
    }
    const auto left = static_cast<std::int64_t>(pack.words.size() - candidate.words.size());
    return {std::move(candidate), left};
}

} // namespace tallisk::Proposer
