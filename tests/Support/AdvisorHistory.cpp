/*
 * Fills an in-memory database with made-up history. Apps, phrases and trackings go through
 * m_scenario, which is built on the same db, while readings, result pages, snapshots and proposals
 * are written to db directly. Apps and phrases have to come first, because the direct writes are
 * filed under their ids and dereference them without a check.
 */
#include "Support/AdvisorHistory.h"

#include "Proposals/Proposal.h"
#include "Records/Calendar.h"
#include "Records/ListingSlot.h"
#include "Records/RankObservation.h"

namespace tallisk::testing {

TrackedApp AdvisorHistory::own(std::string_view storeID, std::string_view name, Store store)
{
    return m_scenario.ownApp(store, storeID, name);
}

TrackedApp AdvisorHistory::competitor(std::string_view storeID, std::string_view name, Store store)
{
    return m_scenario.app(store, storeID, name);
}

Phrase AdvisorHistory::track(const TrackedApp& app, std::string_view text, const Market& market,
                             std::optional<Day> since)
{
    const auto phrase = m_scenario.phrase(text, market);
    track(app, phrase, since);
    return phrase;
}

void AdvisorHistory::track(const TrackedApp& app, const Phrase& phrase, std::optional<Day> since)
{
    // With today at its default of 15 March 2024, leaving out since starts the tracking on 14
    // February 2024.
    m_scenario.track(app, phrase, since.value_or(today.adding(-30)));
}

void AdvisorHistory::final(const TrackedApp& app, const Phrase& phrase, Day day,
                           ObservationStatus status)
{
    RankObservation observation;
    observation.day = day;
    observation.appID = *app.id;
    observation.phraseID = *phrase.id;
    observation.sample = RankObservation::final;
    observation.status = std::move(status);
    observation.samples = 3;
    observation.source = "native";
    db.record(observation);
}

void AdvisorHistory::ranks(const TrackedApp& app, const Phrase& phrase, Day last,
                           const std::vector<std::optional<std::int64_t>>& ranks)
{
    // Ranks are given oldest first: three of them ending on 15 March start at last.adding(1 - 3),
    // the 13th. The size is cast to a signed type before the subtraction, which would otherwise
    // wrap below zero. An empty vector writes nothing.
    Day day = last.adding(1 - static_cast<std::int64_t>(ranks.size()));
    for (const auto& rank : ranks) {
        // An empty entry is not a gap in the history: that day gets a notRanked reading of its
        // own.
        final(app, phrase, day,
              rank ? ObservationStatus::measured(*rank)
                   : ObservationStatus::notRanked(searchCap(phrase.market.store)));
        day = day.adding(1);
    }
}

void AdvisorHistory::top(const Phrase& phrase, Day day, std::vector<SearchEntry> entries)
{
    db.saveSerp(day, *phrase.id, entries);
}

void AdvisorHistory::listing(const TrackedApp& app, std::string_view country, Day day,
                             std::optional<std::string> name, std::optional<std::string> second)
{
    ListingSnapshot snapshot;
    if (name) snapshot.fields[ListingField::name] = *name;
    if (second) {
        snapshot.fields[app.store == Store::googlePlay ? ListingField::shortDescription
                                                       : ListingField::subtitle] = *second;
    }
    // The reading time is the start of the day in UTC, so the stored history does not depend on
    // the time zone of the machine.
    db.saveSnapshot(day, *app.id, country, snapshot, day.startDate(Calendar::utc()));
}

void AdvisorHistory::proposal(const TrackedApp& app, std::string_view locale,
                              std::chrono::system_clock::time_point createdAt,
                              std::optional<std::string> keywords,
                              std::optional<std::vector<std::string>> keep)
{
    Proposal stored;
    stored.appID = *app.id;
    stored.store = app.store;
    stored.country = "us";
    stored.locale = std::string(locale);
    stored.createdAt = createdAt;
    stored.model = "test";
    stored.facts.store = app.store;
    stored.facts.live = ListingText{app.store, {}};
    // Without keywords the slot stays absent from the live text, which differs from a slot holding
    // an empty string.
    if (keywords) stored.facts.live.values[ListingSlot::keywords] = *keywords;
    stored.facts.keep = std::move(keep);
    stored.text = ListingText{app.store, {}};
    ProposalTable::save(db, stored);
}

} // namespace tallisk::testing
