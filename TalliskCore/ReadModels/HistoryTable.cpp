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
    std::vector<FinalReading> finals;
};

// A phrase as the rows need it, worked out once however many days it was measured.
struct HistoryPhrase {
    const Phrase* phrase = nullptr;
    std::string country;    // the country's name, in the interface language
    std::string concept_;   // the concept's label, empty when the concept is gone
    std::string countryKey; // the stored code, composed, for the order
    std::string textKey;    // the text, composed, for the order
    std::size_t order = 0;  // its place by country key, then text key, among all phrases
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
        read.finals = TalliskDatabase::finalReadings(c, from, to);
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

    // The phrases placed once by country and text (UTF-8 bytes compare as their scalars do), so
    // that ordering the rows compares numbers.
    std::vector<HistoryPhrase*> byKey;
    byKey.reserve(phrases.size());
    for (auto& entry : phrases)
        byKey.push_back(&entry.second);
    std::sort(byKey.begin(), byKey.end(), [](const HistoryPhrase* a, const HistoryPhrase* b) {
        if (a->countryKey != b->countryKey) return a->countryKey < b->countryKey;
        return a->textKey < b->textKey;
    });
    for (std::size_t place = 0; place < byKey.size(); ++place) {
        // Phrases of equal keys share a place, so the read's order decides between them.
        const bool tied = place > 0 && byKey[place]->countryKey == byKey[place - 1]->countryKey &&
                          byKey[place]->textKey == byKey[place - 1]->textKey;
        byKey[place]->order = tied ? byKey[place - 1]->order : place;
    }

    std::vector<HistoryRow> rows;
    rows.reserve(source.finals.size());
    for (std::size_t i = 0; i < source.finals.size(); ++i) {
        const auto& reading = source.finals[i];
        const auto phrase = phrases.find(reading.phraseID);
        if (phrase == phrases.end() || !apps.contains(reading.appID)) continue;
        rows.push_back(HistoryRow{i, reading.appID, &phrase->second});
    }
    // By day, app, country code and keyword. The read gives the days and apps in order already, so
    // only each run of one day and app is ordered, by the phrase's place; equal places keep the
    // read's order.
    for (auto start = rows.begin(); start != rows.end();) {
        const Day& day = source.finals[start->finalIndex].day;
        const std::int64_t appID = start->appID;
        const auto end = std::find_if(start, rows.end(), [&](const HistoryRow& row) {
            return row.appID != appID || source.finals[row.finalIndex].day != day;
        });
        std::stable_sort(start, end, [](const HistoryRow& a, const HistoryRow& b) {
            return a.phrase->order < b.phrase->order;
        });
        start = end;
    }

    namespace Export = Strings::Export;
    DataTable table;
    table.name = std::string(Brand::name) + " · " + Export::history(from.string(), to.string());
    table.columns = {std::string(Export::day()),      std::string(Export::app()),
                     std::string(Export::store()),    std::string(Export::country()),
                     std::string(Export::word()),     std::string(Export::meaning()),
                     std::string(Export::position()), std::string(Export::spread())};
    table.rows.reserve(rows.size());
    // Rows come day by day and app by app: each day's text and app are looked up once per run.
    std::string dayText;
    Day shownDay;
    const HistoryApp* app = nullptr;
    std::int64_t appID = 0;
    for (const auto& row : rows) {
        const auto& reading = source.finals[row.finalIndex];
        if (dayText.empty() || reading.day != shownDay) {
            shownDay = reading.day;
            dayText = shownDay.string();
        }
        if (app == nullptr || row.appID != appID) {
            appID = row.appID;
            app = &apps.at(appID);
        }
        table.rows.push_back({dayText, app->name, app->store, row.phrase->country,
                              row.phrase->phrase->text, row.phrase->concept_,
                              position(reading.status), spreadCell(reading.status)});
    }
    return table;
}

} // namespace tallisk::DataTables
