#include "Proposals/PackSuggestions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

FactsPack packOf(const std::vector<std::string>& texts)
{
    FactsPack pack;
    std::int64_t id = 0;
    for (const auto& text : texts) {
        FactWord word;
        word.id = ++id;
        word.text = text;
        // A mark left from an earlier pass: apply always decides afresh.
        word.suggested = true;
        pack.words.push_back(std::move(word));
    }
    return pack;
}

std::vector<std::optional<bool>> marks(const FactsPack& pack)
{
    std::vector<std::optional<bool>> out;
    for (const auto& word : pack.words)
        out.push_back(word.suggested);
    return out;
}

TEST(DemandApply, marksEachWordWhoseListsWereReadAndLeavesTheOthersUnknown)
{
    const Demand::SuggestionLists lists{
        {"photo editor", {"Photo Editor", "photo editor app"}},
        {"photo", {"photo collage", "photo editor pro"}},
        {"filters", {}},
    };
    // Suggested in its own list, written in another case; suggested in its first word's list; its
    // own list read and empty; only its first word's list read, without it; never asked, as the
    // prefixes are compared as typed.
    auto pack = packOf({"photo editor", "photo collage", "filters", "photo filters", "PHOTO"});

    Demand::apply(lists, pack);

    EXPECT_EQ(pack.suggestions, lists);
    EXPECT_EQ(marks(pack),
              (std::vector<std::optional<bool>>{true, true, false, false, std::nullopt}));
}

TEST(DemandApply, noListsLeaveEveryWordUnknownAndThePacksListsEmpty)
{
    auto pack = packOf({"photo editor"});
    pack.suggestions = {{"old", {"old"}}};

    Demand::apply({}, pack);

    EXPECT_TRUE(pack.suggestions.empty());
    EXPECT_EQ(pack.words.front().suggested, std::nullopt);
}

} // namespace
} // namespace tallisk
