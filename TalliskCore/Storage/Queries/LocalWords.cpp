/*
 * Keeps a record per phrase with its local words, the reason, the days involved and, where there
 * is one, the phrase used in its place. One row reader serves the single lookup and the full map,
 * and localWordReplaced follows the link backwards, from the phrase in use to the one it replaced.
 * Two plain lookups, for a phrase with its market and for the apps that track it, round this off.
 */
#include "Records/LocalWordRecord.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

namespace {

std::optional<Day> optionalDay(const Statement& row, std::string_view column)
{
    // NULL and a text that is no day both give no value, so a bad date does not fail the record.
    const auto text = row.optionalText(column);
    return text ? Day::parse(*text) : std::nullopt;
}

std::optional<std::string> dayText(const std::optional<Day>& day)
{
    // A missing day becomes an empty optional, which is bound as NULL and read back as no day by
    // optionalDay.
    return day ? std::optional<std::string>(day->string()) : std::nullopt;
}

} // namespace

LocalWordRecord TalliskDatabase::localWordRecord(const Statement& row)
{
    // Unlike the dates, words that do not decode throw, and that also ends the loading of the full
    // map.
    auto words = decodedLocalWords(row.text("words"));
    if (!words) throw StorageError::corrupt("local_word words");
    LocalWordRecord record;
    record.phraseID = row.int64("phrase_id");
    record.askedOn = optionalDay(row, "asked_on");
    record.keep = row.int64("keep") != 0;
    record.reason = row.text("reason");
    record.words = std::move(*words);
    record.usedPhraseID = row.optionalInt64("used_phrase_id");
    record.usedOn = optionalDay(row, "used_on");
    return record;
}

std::map<std::int64_t, LocalWordRecord> TalliskDatabase::localWordRecords(Connection& c)
{
    Statement s(c, "SELECT * FROM local_word");
    std::map<std::int64_t, LocalWordRecord> records;
    while (s.step()) {
        auto record = localWordRecord(s);
        // Taken before the record is moved, so the key does not rest on a moved-from object.
        const auto id = record.phraseID;
        records.insert_or_assign(id, std::move(record));
    }
    return records;
}

std::map<std::int64_t, LocalWordRecord> TalliskDatabase::localWordRecords() const
{
    return read([](Connection& c) { return localWordRecords(c); });
}

std::optional<LocalWordRecord> TalliskDatabase::localWordRecord(Connection& c,
                                                                std::int64_t phraseID)
{
    Statement s(c, "SELECT * FROM local_word WHERE phrase_id = ?");
    s.bind(1, phraseID);
    if (!s.step()) return std::nullopt;
    return localWordRecord(s);
}

void TalliskDatabase::saveLocalWordRecord(Connection& c, const LocalWordRecord& record)
{
    const auto words = encodedLocalWords(record.words);
    // The row is written whole, so the record must carry every field: saving one without usedOn
    // clears a day stored earlier.
    Statement s(c, "INSERT OR REPLACE INTO local_word (phrase_id, asked_on, keep, reason, words, "
                   "used_phrase_id, used_on)\nVALUES (?, ?, ?, ?, ?, ?, ?)");
    s.bindAll(record.phraseID, dayText(record.askedOn), record.keep, record.reason, words,
              record.usedPhraseID, dayText(record.usedOn));
    s.run();
}

void TalliskDatabase::saveLocalWordRecords(const std::vector<LocalWordRecord>& records)
{
    // An empty list returns before a write is begun.
    if (records.empty()) return;
    write([&](Connection& c) {
        for (const auto& record : records)
            saveLocalWordRecord(c, record);
    });
}

std::optional<LocalWordReplaced> TalliskDatabase::localWordReplaced(std::int64_t phraseID) const
{
    return read([&](Connection& c) -> std::optional<LocalWordReplaced> {
        // If phrases 7 and 9 both name 12 as used, from 3 May and 1 May, asking for 12 gives the
        // text of 9 and 1 May, as the earliest day wins. Rows without a used day do not count.
        Statement s(c, "SELECT phrase.text, local_word.used_on FROM local_word JOIN phrase ON "
                       "phrase.id = local_word.phrase_id\n"
                       "WHERE local_word.used_phrase_id = ? AND local_word.used_on IS NOT NULL\n"
                       "ORDER BY local_word.used_on LIMIT 1");
        s.bind(1, phraseID);
        if (!s.step()) return std::nullopt;
        const auto until = Day::parse(s.text("used_on"));
        // An unreadable day is answered like no replacement at all, without an error.
        if (!until) return std::nullopt;
        return LocalWordReplaced{s.text("text"), *until};
    });
}

std::optional<Phrase> TalliskDatabase::phrase(Connection& c, std::int64_t id)
{
    // The inner join means that a phrase whose market row is missing is not found, just like an
    // unknown id. A store name that does not parse gives no value either.
    Statement s(c, "SELECT phrase.concept_id, phrase.text, market.store, market.country, "
                   "market.language, market.storefront_id\n"
                   "FROM phrase JOIN market ON market.id = phrase.market_id WHERE phrase.id = ?");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    const auto store = storeFromRaw(s.text("store"));
    if (!store) return std::nullopt;
    return Phrase{
        id, s.int64("concept_id"),
        Market{*store, s.text("country"), s.text("language"), s.optionalText("storefront_id")},
        s.text("text")};
}

std::vector<std::int64_t> TalliskDatabase::trackers(Connection& c, std::int64_t phraseID)
{
    Statement s(c, "SELECT app_id FROM tracking WHERE phrase_id = ? ORDER BY app_id");
    s.bind(1, phraseID);
    std::vector<std::int64_t> apps;
    while (s.step())
        apps.push_back(s.int64("app_id"));
    return apps;
}

} // namespace tallisk
