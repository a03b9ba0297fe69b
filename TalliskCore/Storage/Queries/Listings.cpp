/*
 * Writes and reads the daily listing snapshots, the change events that go with them and the
 * experiments that such changes open. Saving a listing codes the snapshot first, then stores
 * snapshot, store app, rating and changes on one connection, and last an experiment that points to
 * one of the stored changes. Days are stored as text and compared as text in SQL, so Day::string
 * has to sort in date order. Rows whose day or field name does not parse raise
 * StorageError::corrupt.
 */
#include "Records/ChangeEvent.h"
#include "Records/Experiment.h"
#include "Records/ExperimentWindow.h"
#include "Records/JSONCoding.h"
#include "Records/ListingSnapshot.h"
#include "Records/RatingReading.h"
#include "Records/StoreApp.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>

namespace tallisk {

namespace {

std::string snapshotText(const ListingSnapshot& snapshot)
{
    return compactJSON(nlohmann::json(snapshot));
}

// Nothing is caught here, so a snapshot that does not read throws to the caller instead of passing
// for a missing one.
ListingSnapshot snapshotFromText(std::string_view text)
{
    return parseJSON(text).get<ListingSnapshot>();
}

// Takes the fields as finished text, so that both ways of saving a snapshot and putListing share
// one statement. A row that clashes on the table's unique key is replaced whole.
void putSnapshot(Connection& c, Day day, std::int64_t appID, std::string_view country,
                 std::string_view fields, Instant takenAt)
{
    Statement s(c, "INSERT OR REPLACE INTO snapshot (day, app_id, country, fields, taken_at) "
                   "VALUES (?, ?, ?, ?, ?)");
    s.bindAll(day.string(), appID, country, fields, takenAt);
    s.run();
}

// The body of a listing write once its snapshot is coded, so that coding happens before the
// database is touched.
std::vector<ChangeEvent> putListing(Connection& c, Day day, std::int64_t appID,
                                    std::string_view country, std::string_view fields,
                                    Instant takenAt, const std::optional<StoreApp>& storeApp,
                                    const std::vector<ChangeEvent>& changes, bool opensExperiment,
                                    const std::optional<RatingReading>& rating)
{
    putSnapshot(c, day, appID, country, fields, takenAt);
    // Store app and rating are optional: without a value, this call writes nothing for them.
    if (storeApp) TalliskDatabase::insertStoreApps(c, {*storeApp});
    if (rating) TalliskDatabase::keepRating(c, appID, country, *rating);

    // Holds the saved copies in the order of the input. They carry the row ids that the experiment
    // below needs, so the changes must be saved before it.
    std::vector<ChangeEvent> stored;
    stored.reserve(changes.size());
    for (const auto& change : changes)
        stored.push_back(TalliskDatabase::save(c, change));

    if (opensExperiment) {
        // Picks the first change whose field is among ExperimentWindow::fields, so one save opens
        // at most one experiment. If the second and third of three changes have such a field, the
        // second opens it and the third does not.
        const auto opening = std::find_if(stored.begin(), stored.end(), [](const ChangeEvent& e) {
            return std::ranges::find(ExperimentWindow::fields, e.field) !=
                   ExperimentWindow::fields.end();
        });
        // Without a fitting change no experiment is opened, even though the caller asked for one.
        // The id can be read without a test because save has just set it on each stored change.
        if (opening != stored.end()) {
            TalliskDatabase::save(
                c, Experiment{.id = std::nullopt,
                              .changeID = *opening->id,
                              .appID = appID,
                              .country = std::string(country),
                              .openedOn = day,
                              .verdictOn = day.adding(ExperimentWindow::verdictDay)});
        }
    }
    // The caller gets the changes with their ids; whether an experiment was opened is not
    // reported.
    return stored;
}

// Reads columns by name, so the order that SELECT * gives them in does not matter. A missing
// before or after stays without a value and is not turned into an empty text.
ChangeEvent changeRow(const Statement& row)
{
    const auto field = listingFieldFromRaw(row.text("field"));
    const auto day = Day::parse(row.text("day"));
    if (!field || !day) throw StorageError::corrupt("change_event");
    return ChangeEvent{.id = row.optionalInt64("id"),
                       .appID = row.int64("app_id"),
                       .country = row.text("country"),
                       .field = *field,
                       .before = row.optionalText("before"),
                       .after = row.optionalText("after"),
                       .day = *day};
}

// Expects a statement with its parameters bound and not yet stepped. One corrupt row throws and so
// fails the whole list.
std::vector<ChangeEvent> changeRows(Statement& s)
{
    std::vector<ChangeEvent> events;
    while (s.step())
        events.push_back(changeRow(s));
    return events;
}

// Both days must parse, or the row counts as corrupt; like changeRow, it has to be called while
// the statement stands on a row.
Experiment experimentRow(const Statement& row)
{
    const auto openedOn = Day::parse(row.text("opened_on"));
    const auto verdictOn = Day::parse(row.text("verdict_on"));
    if (!openedOn || !verdictOn) throw StorageError::corrupt("experiment");
    return Experiment{.id = row.optionalInt64("id"),
                      .changeID = row.int64("change_id"),
                      .appID = row.int64("app_id"),
                      .country = row.text("country"),
                      .openedOn = *openedOn,
                      .verdictOn = *verdictOn};
}

} // namespace

std::optional<ListingSnapshot> TalliskDatabase::snapshot(Connection& c, std::int64_t appID,
                                                         std::string_view country, Day day)
{
    // Matches the exact day only; lastSnapshot is the one that looks further back.
    Statement s(c, "SELECT fields FROM snapshot WHERE app_id = ? AND country = ? AND day = ?");
    s.bindAll(appID, country, day.string());
    if (!s.step()) return std::nullopt;
    return snapshotFromText(s.text("fields"));
}

std::optional<ListingSnapshot> TalliskDatabase::snapshot(std::int64_t appID,
                                                         std::string_view country, Day day) const
{
    return read([&](Connection& c) { return snapshot(c, appID, country, day); });
}

std::optional<DatedSnapshot> TalliskDatabase::lastSnapshot(Connection& c, std::int64_t appID,
                                                           std::string_view country, Day before)
{
    // The strict comparison leaves out the given day itself. With snapshots on 1, 3 and 5 May,
    // asking before 5 May gives the one of 3 May, and asking before 1 May gives none.
    Statement s(c, "SELECT day, fields FROM snapshot WHERE app_id = ? AND country = ? AND day < ? "
                   "ORDER BY day DESC LIMIT 1");
    s.bindAll(appID, country, before.string());
    if (!s.step()) return std::nullopt;
    const auto day = Day::parse(s.text("day"));
    // A row was found, so an unreadable day is an error here and not the same as having no earlier
    // snapshot.
    if (!day) throw StorageError::corrupt("snapshot day");
    return DatedSnapshot{*day, snapshotFromText(s.text("fields"))};
}

std::optional<DatedSnapshot>
TalliskDatabase::lastSnapshot(std::int64_t appID, std::string_view country, Day before) const
{
    return read([&](Connection& c) { return lastSnapshot(c, appID, country, before); });
}

void TalliskDatabase::saveSnapshot(Connection& c, Day day, std::int64_t appID,
                                   std::string_view country, const ListingSnapshot& snapshot,
                                   Instant takenAt)
{
    putSnapshot(c, day, appID, country, snapshotText(snapshot), takenAt);
}

void TalliskDatabase::saveSnapshot(Day day, std::int64_t appID, std::string_view country,
                                   const ListingSnapshot& snapshot, Instant takenAt)
{
    // Coded before write is entered, so a snapshot that fails to code never reaches the database.
    // That is why this form calls putSnapshot and not the overload above, which would code it
    // inside the write.
    const auto fields = snapshotText(snapshot);
    write([&](Connection& c) { putSnapshot(c, day, appID, country, fields, takenAt); });
}

std::vector<ChangeEvent>
TalliskDatabase::saveListing(Connection& c, Day day, std::int64_t appID, std::string_view country,
                             const ListingSnapshot& snapshot, Instant takenAt,
                             const std::optional<StoreApp>& storeApp,
                             const std::vector<ChangeEvent>& changes, bool opensExperiment,
                             const std::optional<RatingReading>& rating)
{
    // The snapshot is coded while the arguments are made, so a failure there comes before the
    // first statement of putListing.
    return putListing(c, day, appID, country, snapshotText(snapshot), takenAt, storeApp, changes,
                      opensExperiment, rating);
}

std::vector<ChangeEvent>
TalliskDatabase::saveListing(Day day, std::int64_t appID, std::string_view country,
                             const ListingSnapshot& snapshot, Instant takenAt,
                             const std::optional<StoreApp>& storeApp,
                             const std::vector<ChangeEvent>& changes, bool opensExperiment,
                             const std::optional<RatingReading>& rating)
{
    const auto fields = snapshotText(snapshot);
    // One write call covers the whole listing, so its parts are stored through the same
    // connection.
    return write([&](Connection& c) {
        return putListing(c, day, appID, country, fields, takenAt, storeApp, changes,
                          opensExperiment, rating);
    });
}

ChangeEvent TalliskDatabase::save(Connection& c, const ChangeEvent& change)
{
    // The event's own id is not bound, so saving an event that already has one adds a new row
    // instead of updating the old.
    Statement s(c, "INSERT INTO change_event (app_id, country, field, before, after, day) VALUES "
                   "(?, ?, ?, ?, ?, ?)");
    s.bindAll(change.appID, change.country, rawValue(change.field), change.before, change.after,
              change.day.string());
    s.run();
    auto stored = change;
    // Has to follow the run directly: another insert on this connection would change the value.
    stored.id = c.lastInsertRowID();
    return stored;
}

ChangeEvent TalliskDatabase::save(const ChangeEvent& change)
{
    return write([&](Connection& c) { return save(c, change); });
}

Experiment TalliskDatabase::save(Connection& c, const Experiment& experiment)
{
    // changeID must be the id of a change that is already stored, which is why putListing saves
    // the changes first. The experiment's own id is ignored, as with change events.
    Statement s(c, "INSERT INTO experiment (change_id, app_id, country, opened_on, verdict_on) "
                   "VALUES (?, ?, ?, ?, ?)");
    s.bindAll(experiment.changeID, experiment.appID, experiment.country,
              experiment.openedOn.string(), experiment.verdictOn.string());
    s.run();
    auto stored = experiment;
    stored.id = c.lastInsertRowID();
    return stored;
}

Experiment TalliskDatabase::save(const Experiment& experiment)
{
    return write([&](Connection& c) { return save(c, experiment); });
}

std::vector<ChangeEvent> TalliskDatabase::changes(Connection& c, std::int64_t appID,
                                                  const std::optional<std::string>& country)
{
    // The second parameter exists only in the text with a country, so the bind below depends on
    // the same condition. The id orders changes within one day.
    Statement s(c, country ? "SELECT * FROM change_event WHERE app_id = ? AND country = ? "
                             "ORDER BY day, id"
                           : "SELECT * FROM change_event WHERE app_id = ? ORDER BY day, id");
    s.bind(1, appID);
    if (country) s.bind(2, *country);
    return changeRows(s);
}

std::vector<ChangeEvent> TalliskDatabase::changes(Connection& c, std::int64_t appID, Day from,
                                                  Day to)
{
    // Both ends belong to the range: 3 May to 5 May gives the changes of three days, and equal
    // ends give a single day. A start after the end gives none.
    Statement s(c, "SELECT * FROM change_event WHERE app_id = ? AND day >= ? AND day <= ? "
                   "ORDER BY day, id");
    s.bindAll(appID, from.string(), to.string());
    return changeRows(s);
}

std::vector<ChangeEvent> TalliskDatabase::changes(std::int64_t appID,
                                                  const std::optional<std::string>& country) const
{
    return read([&](Connection& c) { return changes(c, appID, country); });
}

std::vector<Experiment> TalliskDatabase::experiments(Connection& c,
                                                     std::optional<std::int64_t> appID)
{
    // Without an app the text has no parameter and the experiments of all apps are returned, so
    // the bind below is made under the same condition.
    Statement s(c, appID ? "SELECT * FROM experiment WHERE app_id = ? ORDER BY opened_on, id"
                         : "SELECT * FROM experiment ORDER BY opened_on, id");
    if (appID) s.bind(1, *appID);
    std::vector<Experiment> found;
    while (s.step())
        found.push_back(experimentRow(s));
    return found;
}

std::vector<Experiment> TalliskDatabase::experiments(std::optional<std::int64_t> appID) const
{
    return read([&](Connection& c) { return experiments(c, appID); });
}

} // namespace tallisk
