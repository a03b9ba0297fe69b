#include "ReadModels/PageTables.h"

#include "Base/AppIdentity.h"
#include "Records/Concept.h"
#include "Records/Phrase.h"
#include "Records/RankObservation.h"
#include "Records/TrackedApp.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Export.h"
#include "Strings/TextHelpers.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace tallisk::DataTables {

namespace {

// What the whole history is made from, read in one snapshot so that every observation meets the
// apps and phrases of its own moment.
struct HistoryRead {
    std::vector<TrackedApp> apps;
    std::vector<Phrase> phrases;
    std::vector<Concept> concepts;
    std::vector<RankObservation> finals;
};

// A phrase as the rows need it, worked out once however many days it was measured.
struct HistoryPhrase {
    const Phrase* phrase = nullptr;
    std::string country;    // the country's name, in the interface language
    std::string concept_;   // the concept's label, empty when the concept is gone
    std::string countryKey; // the stored code, composed, for the order
    std::string textKey;    // the text, composed, for the order
};

struct HistoryApp {
    std::string name;
    std::string store;
};

struct HistoryRow {
    std::size_t finalIndex = 0;
    std::int64_t appID = 0;
    const HistoryPhrase* phrase = nullptr;
};

std::string spreadCell(const ObservationStatus& status)
{
    const auto* measured = std::get_if<ObservationStatus::Measured>(&status.value);
    if (measured == nullptr || !measured->min || !measured->max || *measured->min == *measured->max)
        return {};
    return Strings::Export::spreadValue(*measured->min, *measured->max);
}

} // namespace

DataTable history(const TalliskDatabase& db, Day from, Day to)
{
    auto source = db.read([&](Connection& c) {
        HistoryRead read;
        read.apps = TalliskDatabase::apps(c);
        read.phrases = TalliskDatabase::phrases(c);
        read.concepts = TalliskDatabase::concepts(c);
        read.finals = TalliskDatabase::finalObservations(c, from, to);
        return read;
    });

    std::unordered_map<std::int64_t, HistoryApp> apps;
    for (const auto& app : source.apps) {
        if (app.id)
            apps.emplace(*app.id,
                         HistoryApp{app.displayName(), std::string(displayName(app.store))});
    }
    std::unordered_map<std::int64_t, std::string> concepts;
    for (const auto& concept_ : source.concepts) {
        if (concept_.id) concepts.emplace(*concept_.id, concept_.label);
    }
    // Country names are asked of the locale once per country, not once per phrase.
    std::unordered_map<std::string, std::string> countryNames;
    std::unordered_map<std::int64_t, HistoryPhrase> phrases;
    for (const auto& phrase : source.phrases) {
        if (!phrase.id) continue;
        const auto& country = phrase.market.country;
        auto name = countryNames.find(country);
        if (name == countryNames.end())
            name = countryNames.emplace(country, Strings::countryName(country)).first;
        const auto label = concepts.find(phrase.conceptID);
        phrases.emplace(*phrase.id,
                        HistoryPhrase{&phrase, name->second,
                                      label == concepts.end() ? std::string() : label->second,
                                      composed(country), composed(phrase.text)});
    }

    std::vector<HistoryRow> rows;
    rows.reserve(source.finals.size());
    for (std::size_t i = 0; i < source.finals.size(); ++i) {
        const auto& reading = source.finals[i];
        const auto phrase = phrases.find(reading.phraseID);
        if (phrase == phrases.end() || !apps.contains(reading.appID)) continue;
        rows.push_back(HistoryRow{i, reading.appID, &phrase->second});
    }
    // By day, app, country code and keyword. UTF-8 bytes compare as their scalars do, and app ids
    // compare as their twelve-digit zero-padded texts would.
    std::stable_sort(rows.begin(), rows.end(), [&](const HistoryRow& a, const HistoryRow& b) {
        const Day& dayA = source.finals[a.finalIndex].day;
        const Day& dayB = source.finals[b.finalIndex].day;
        if (dayA != dayB) return dayA < dayB;
        if (a.appID != b.appID) return a.appID < b.appID;
        if (a.phrase->countryKey != b.phrase->countryKey)
            return a.phrase->countryKey < b.phrase->countryKey;
        return a.phrase->textKey < b.phrase->textKey;
    });

    namespace Export = Strings::Export;
    DataTable table;
    table.name = std::string(Brand::name) + " · " + Export::history(from.string(), to.string());
    table.columns = {std::string(Export::day()),      std::string(Export::app()),
                     std::string(Export::store()),    std::string(Export::country()),
                     std::string(Export::word()),     std::string(Export::meaning()),
                     std::string(Export::position()), std::string(Export::spread())};
    table.rows.reserve(rows.size());
    for (const auto& row : rows) {
        const auto& reading = source.finals[row.finalIndex];
        const auto& app = apps.at(row.appID);
        table.rows.push_back({reading.day.string(), app.name, app.store, row.phrase->country,
                              row.phrase->phrase->text, row.phrase->concept_,
                              position(reading.status), spreadCell(reading.status)});
    }
    return table;
}

} // namespace tallisk::DataTables
