#pragma once

#include "Countries/OnboardingCountries.h"
#include "LocalWords/Vocabulary.h"
#include "Records/Concept.h"
#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/TrackedApp.h"
#include "Storage/TalliskDatabase.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallisk::testing {

// A database of apps, concepts and phrases in real markets, with a tiny word list: enough to tell
// English, German and French keywords apart without the system's lists.
struct LocalWordsWorld {
    TalliskDatabase db = TalliskDatabase::inMemory();
    Day today{2026, 3, 10};
    Vocabulary vocabulary{{{"en", {"calorie", "counter", "photo", "editor", "water"}},
                           {"de", {"Kalorienzähler", "Kalorien", "Zähler", "Wasser"}},
                           {"fr", {"compteur", "calories", "eau"}}}};

    static Market market(std::string_view country, Store store = Store::appStore)
    {
        const auto found = OnboardingCountries::market(country, store);
        if (!found) throw std::invalid_argument("no market for " + std::string(country));
        return *found;
    }

    std::int64_t app(std::string name, bool mine = true, Store store = Store::appStore,
                     std::optional<std::string> label = std::nullopt)
    {
        const auto stored =
            db.upsert(TrackedApp{std::nullopt, store, "id-" + name, name, mine, std::move(label)});
        return *stored.id;
    }

    std::int64_t phrase(std::string_view concept_, const Market& market, std::string_view text)
    {
        const auto made = db.addConcept(concept_);
        return *db.addPhrase(*made.id, market, text).id;
    }

    // A phrase tracked by the apps from `since`.
    std::int64_t tracked(std::string_view concept_, const Market& market, std::string_view text,
                         std::initializer_list<std::int64_t> apps, Day since = Day{2026, 1, 5})
    {
        const auto id = phrase(concept_, market, text);
        for (const auto app : apps)
            db.track(app, id, since);
        return id;
    }
};

} // namespace tallisk::testing
