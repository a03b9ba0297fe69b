#pragma once

#include "Proposals/FactsPack.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tallisk::testing {

// A measured keyword of a pack, ranked `rank` (none: not ranked), with `rivals` named "Rival 1"…
// and the user's own app at `ownRank` when given.
inline FactWord factWord(std::int64_t id, std::string text, std::optional<std::int64_t> rank = 12,
                         int rivals = 0, std::optional<std::int64_t> ownRank = std::nullopt)
{
    FactWord word;
    word.id = id;
    word.text = text;
    word.concept_ = std::move(text);
    word.status = rank ? std::to_string(*rank) + "e" : "absente des 250 premiers";
    word.rank = rank;
    word.cap = 250;
    word.place = "nom";
    for (int i = 1; i <= rivals; ++i)
        word.top.push_back(
            FactRival{i, "Rival " + std::to_string(i), std::nullopt, ownRank && *ownRank == i});
    return word;
}

// The App Store pack of "Acme Photo" in the US, with its live listing and two keywords.
inline FactsPack acmePack()
{
    FactsPack pack;
    pack.app = "Acme Photo";
    pack.store = Store::appStore;
    pack.country = "us";
    pack.locale = "en-US";
    pack.day = "2026-03-10";
    pack.live = ListingText{Store::appStore,
                            {{ListingSlot::name, "Acme Photo: Editor"},
                             {ListingSlot::subtitle, "Edit pictures fast"},
                             {ListingSlot::keywords, "collage,filters"}}};
    pack.liveDay = "2026-03-10";
    pack.keywordsKnown = true;
    pack.words = {factWord(7, "photo editor"), factWord(9, "collage maker", std::nullopt)};
    pack.explanations = "en";
    return pack;
}

} // namespace tallisk::testing
