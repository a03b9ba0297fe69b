#pragma once

#include "Records/Calendar.h"
#include "Records/Concept.h"
#include "Records/Market.h"
#include "Records/Phrase.h"
#include "Records/RankObservation.h"
#include "Records/TrackedApp.h"
#include "Storage/StoredTime.h"
#include "Storage/TalliskDatabase.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tallisk::testing {

// A small measured world for the read models, written through the database's own operations.
class ReadModelSeeds {
public:
    TalliskDatabase database = TalliskDatabase::inMemory();

    TrackedApp addApp(std::string_view storeID = "100", Store store = Store::appStore)
    {
        return database.upsert(
            TrackedApp{std::nullopt, store, std::string(storeID), "App", true, std::nullopt});
    }

    // A followed app that is not the user's own.
    TrackedApp addCompetitor(std::string_view storeID, std::string_view name,
                             Store store = Store::appStore)
    {
        return database.upsert(TrackedApp{std::nullopt, store, std::string(storeID),
                                          std::string(name), false, std::nullopt});
    }

    // A phrase of the concept labelled `label` (created when new) in an App Store market of
    // `country`, tracked by the app since `since`.
    Phrase track(const TrackedApp& app, std::string_view label, std::string_view country, Day since,
                 std::string_view language = "en", std::string_view text = {})
    {
        const auto keyword = database.addConcept(label);
        const auto phrase = database.addPhrase(*keyword.id, Market::appStore(country, language),
                                               text.empty() ? label : text);
        database.track(*app.id, *phrase.id, since);
        return phrase;
    }

    // A phrase of the concept labelled `label` in `market`, tracked by the app since `since`.
    Phrase trackIn(const TrackedApp& app, std::string_view label, const Market& market, Day since)
    {
        const auto keyword = database.addConcept(label);
        const auto phrase = database.addPhrase(*keyword.id, market, label);
        database.track(*app.id, *phrase.id, since);
        return phrase;
    }

    // An observation at `hour` o'clock UTC of its day; sample RankObservation::final for a final.
    void observe(const TrackedApp& app, const Phrase& phrase, Day day, std::int64_t sample,
                 ObservationStatus status, int hour = 12)
    {
        const Instant at = day.startDate(Calendar::utc()) + std::chrono::hours(hour);
        database.record(RankObservation{day, *app.id, *phrase.id, sample, std::move(status),
                                        std::nullopt, std::nullopt, at, "native", std::nullopt,
                                        std::nullopt});
    }
};

} // namespace tallisk::testing
