/*
 * Carries out what is decided about a local word: switching phrases to it, keeping them as
 * written, adding it as a candidate or storing a check result. The work of each function sits in a
 * single db.write, where a phrase's record is read, changed and saved through the same connection.
 * Words are compared by key() and stored in the form typed() gives, so a difference in case or
 * accents alone does not make a new word.
 */
#include "LocalWords/LocalWords.h"

#include "Storage/TalliskDatabase.h"

#include <algorithm>

namespace tallisk::LocalWords {

namespace {

LocalWordRecord recordOf(Connection& c, std::int64_t phraseID)
{
    auto stored = TalliskDatabase::localWordRecord(c, phraseID);
    // A phrase without a stored record starts from an empty one, so callers can change and save it
    // without telling the two cases apart.
    return stored ? std::move(*stored) : LocalWordRecord::empty(phraseID);
}

// Moves every app tracking `from` onto `to` from `today`; an app already tracking `to` keeps its
// earlier day.
void moveTracking(Connection& c, std::int64_t from, std::int64_t to, Day today)
{
    for (const auto app : TalliskDatabase::trackers(c, from)) {
        TalliskDatabase::track(c, app, to, today);
        TalliskDatabase::untrack(c, app, from);
    }
}

} // namespace

std::vector<std::int64_t> use(std::string_view word, const std::vector<std::int64_t>& phraseIDs,
                              Day today, TalliskDatabase& db)
{
    const auto local = typed(word);
    if (!usable(local)) return {};
    const auto localKey = key(local);
    return db.write([&](Connection& c) {
        std::vector<std::int64_t> switched;
        for (const auto id : phraseIDs) {
            const auto phrase = TalliskDatabase::phrase(c, id);
            // A phrase that already is this word stays as it is. Moving a phrase onto itself would
            // also lose it, since moveTracking untracks the old id after tracking the new one.
            if (!phrase || key(phrase->text) == localKey) continue;
            const auto added =
                TalliskDatabase::addPhrase(c, phrase->conceptID, phrase->market, local);
            const auto newID = added.id.value_or(0);
            moveTracking(c, id, newID, today);
            auto record = recordOf(c, id);
            record.keep = false;
            // Choosing the same replacement again leaves usedOn at the day of the first switch.
            if (record.usedPhraseID != newID) {
                record.usedPhraseID = newID;
                record.usedOn = today;
            }
            TalliskDatabase::saveLocalWordRecord(c, record);
            switched.push_back(newID);
        }
        return switched;
    });
}

void keep(const std::vector<std::int64_t>& phraseIDs, TalliskDatabase& db)
{
    db.write([&](Connection& c) {
        for (const auto id : phraseIDs) {
            auto record = recordOf(c, id);
            record.keep = true;
            TalliskDatabase::saveLocalWordRecord(c, record);
        }
    });
}

bool addOwn(std::string_view word, const std::vector<std::int64_t>& phraseIDs, TalliskDatabase& db)
{
    const auto own = typed(word);
    if (!usable(own)) return false;
    const auto ownKey = key(own);
    return db.write([&](Connection& c) {
        bool has = false;
        for (const auto id : phraseIDs) {
            const auto phrase = TalliskDatabase::phrase(c, id);
            if (!phrase || key(phrase->text) == ownKey) continue;
            auto record = recordOf(c, id);
            // Set before the duplicate test, so a phrase that already lists the word counts as
            // having it, though nothing is saved for it.
            has = true;
            const bool known =
                std::ranges::any_of(record.words, [&](const LocalCandidate& candidate) {
                    return key(candidate.text) == ownKey;
                });
            if (known) continue;
            record.words.push_back({own, LocalCandidate::Source::you, std::nullopt});
            TalliskDatabase::saveLocalWordRecord(c, record);
        }
        return has;
    });
}

void recordCheck(const StoreCheck& check, std::string_view word, std::int64_t phraseID,
                 TalliskDatabase& db)
{
    const auto wordKey = key(word);
    db.write([&](Connection& c) {
        auto record = TalliskDatabase::localWordRecord(c, phraseID);
        if (!record) return;
        // Matching by key gives the check to each spelling of the word in the record, not just to
        // the first one found.
        for (auto& candidate : record->words)
            if (key(candidate.text) == wordKey) candidate.check = check;
        TalliskDatabase::saveLocalWordRecord(c, *record);
    });
}

} // namespace tallisk::LocalWords
