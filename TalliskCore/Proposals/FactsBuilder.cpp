/*
 * Builds a FactsPack from the database in a single read. The head of the pack comes from the first
 * country's listing; then, country by country, the tracked keywords of that country become words.
 * For each word the stored figures, the search page and the place in that country's listing are
 * gathered, and the text functions of this namespace phrase them in French. The raw values go into
 * the word's reading alongside, so that views can phrase them again in another language.
 */
#include "Proposals/FactsBuilder.h"

#include "Countries/StoreLocales.h"
#include "Keywords/PopularityEstimates.h"
#include "ReadModels/Grid.h"
#include "ReadModels/History.h"
#include "ReadModels/KeywordDetail.h"
#include "Records/ListingSnapshot.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"
#include "Text/UnicodeText.h"

#include <cstdio>

namespace tallisk::FactsBuilder {

namespace {

// The first day every reading of a keyword is looked back to for its best rank.
constexpr Day kEarliest{2000, 1, 1};
// The seven-day move looks back about a week from the latest of the last two days.
constexpr std::int64_t kHistoryDays = 22;

std::string dayText(Day day)
{
    return day.string();
}

// What is stored of one keyword beside its search page, read together.
struct KeywordFigures {
    std::optional<BestRank> best;
    std::optional<std::int64_t> popularity; // the weekly figure of the country, any store
    std::optional<PopularityFigure> figure; // of the phrase's own market
};

KeywordFigures figures(Connection& c, std::int64_t appID, const GridCell& cell,
                       const Market& market, std::string_view country, Day today)
{
    // The best rank of all the phrase's finals through today, the earliest day on a tie: one seek
    // in the best-rank index (reading every final made a pack of a busy app take most of a second).
    return KeywordFigures{TalliskDatabase::bestFinalRank(c, appID, cell.phraseID, kEarliest, today),
                          TalliskDatabase::popularity(c, cell.phrase, country),
                          PopularityEstimates::figure(c, cell.phrase, market)};
}

struct LiveListing {
    Day day;
    ListingSnapshot snapshot;
};

// Today's snapshot, else the latest before today.
std::optional<LiveListing> liveListing(Connection& c, std::int64_t appID, std::string_view country,
                                       Day today)
{
    if (auto snapshot = TalliskDatabase::snapshot(c, appID, country, today))
        return LiveListing{today, std::move(*snapshot)};
    // The snapshot's own day is returned with it, so the pack's liveDay shows how old the listing
    // is.
    if (auto dated = TalliskDatabase::lastSnapshot(c, appID, country, today))
        return LiveListing{dated->day, std::move(dated->snapshot)};
    return std::nullopt;
}

// Copies the listing fields the store has into their slots. A field missing from the snapshot gets
// no slot at all, while an empty one gets an empty text; pack() relies on that difference to set
// keywordsKnown.
ListingText slotTexts(const ListingSnapshot& snapshot, Store store)
{
    ListingText text{store, {}};
    const auto take = [&](ListingField field, ListingSlot slot) {
        if (const auto value = snapshot.fields.find(field); value != snapshot.fields.end())
            text.values[slot] = value->second;
    };
    if (store == Store::googlePlay) {
        take(ListingField::name, ListingSlot::title);
        take(ListingField::shortDescription, ListingSlot::shortDescription);
    } else {
        take(ListingField::name, ListingSlot::name);
        take(ListingField::subtitle, ListingSlot::subtitle);
        take(ListingField::keywords, ListingSlot::keywords);
    }
    return text;
}

// What stays the same for all words of a pack. It holds references only, so it must not outlive
// the read callback that owns the connection and the history.
struct WordInputs {
    Connection& c;
    const TrackedApp& app;
    const History& history;
    Day today;
};

// Builds one word from a tracked cell. The caller has checked that the app has an id, which is
// dereferenced here, and passes the listing lines of the same country as the cell.
FactWord word(const WordInputs& in, const TrackedCell& tracked, std::string_view country,
              const std::vector<FicheLine>& lines, bool severalCountries)
{
    const GridCell& cell = tracked.cell;
    const Market& market = tracked.row.phrase.market;
    const auto stored = figures(in.c, *in.app.id, cell, market, country, in.today);
    const auto& best = stored.best;
    auto [top, competition] = rivals(in.c, in.app, cell.phraseID, country, in.today);

    FactWord fact;
    fact.id = cell.phraseID;
    fact.text = cell.phrase;
    fact.concept_ = tracked.row.concept_.label;
    fact.status = status(cell.status, in.app.store);
    fact.cap = searchCap(market.store);
    // Any status gives the word a day, even one that is not a rank, such as a failed measure; only
    // a measured one gives it a rank.
    if (cell.status) {
        if (const auto* measured = cell.status->as<ObservationStatus::Measured>())
            fact.rank = measured->rank;
        fact.day = dayText(cell.day);
    }
    fact.move7 = ReadModels::weeklyDelta(in.history, cell.phraseID, in.today);
    if (best) {
        fact.best = best->rank;
        fact.bestDay = dayText(best->day);
    }
    // Without listing lines nothing can be said of the place, so it is "inconnu" and not "absent",
    // which would claim that the listing was looked at.
    fact.place = lines.empty() ? std::string("inconnu")
                               : place(Fiche::place(cell.phrase, lines), in.app.store);
    fact.popularity = stored.popularity;
    // The qualified name is needed because the local variable `competition` hides the function.
    if (competition) fact.competition = FactsBuilder::competition(*competition);
    fact.top = std::move(top);
    if (severalCountries) fact.country = std::string(country);

    FactReading reading{.status = cell.status, .medianReviews = std::nullopt, .estimate = {}};
    if (competition) reading.medianReviews = competition->medianReviews;
    const auto& figure = stored.figure;
    // A figure that is not an estimate adds nothing here, so the AI is not told of a store figure
    // as if it were the system's own estimate.
    if (figure && figure->isEstimate()) {
        fact.estimate = estimate(figure->estimateValue);
        reading.estimate = figure->estimateValue;
    }
    fact.reading = std::move(reading);
    return fact;
}

} // namespace

FactsPack pack(const TalliskDatabase& db, const TrackedApp& app,
               const std::vector<std::string>& countries, std::string_view locale, Day today)
{
    if (!app.id) throw StorageError::corrupt("app without id");
    // Taken before any word is built, because competition() puts French in force while it runs.
    const UILanguage language = Strings::language();
    std::vector<std::string> codes;
    // Lower case here, because the codes are compared as they stand with the market's country
    // further down.
    for (const std::string& country : countries)
        codes.push_back(lowercased(country));
    if (codes.empty()) throw StorageError::corrupt("no country given");
    // Refers into `codes`, which must not change from here on; the loop below also relies on the
    // address of its first element.
    const std::string& country = codes.front();
    const bool several = codes.size() > 1;

    // One snapshot for the whole pack: each keyword's figures and search page, read in a
    // transaction of their own, cost more than the reads themselves.
    return db.read([&](Connection& c) {
        const auto live = liveListing(c, *app.id, country, today);
        // With today on the 23rd and 22 days of history, the window starts on the 1st of the same
        // month.
        const History history(c, *app.id, today.adding(-kHistoryDays), today);
        const auto cells = ReadModels::cells(c, app, today);

        FactsPack pack;
        pack.app = app.displayName();
        pack.store = app.store;
        pack.country = country;
        pack.locale = std::string(locale);
        pack.day = dayText(today);
        // Without any snapshot the listing keeps its store but has no slots, liveDay stays absent
        // and keywordsKnown comes out false.
        pack.live = live ? slotTexts(live->snapshot, app.store) : ListingText{app.store, {}};
        if (live) pack.liveDay = dayText(live->day);
        pack.keywordsKnown = pack.live.values.contains(ListingSlot::keywords);

        const WordInputs inputs{c, app, history, today};
        for (const std::string& code : codes) {
            std::vector<FicheLine> lines;
            // Comparing addresses picks out the first entry, whose snapshot has already been read.
            // The other entries read their own, as a word's place must be judged against the
            // listing of its own country.
            if (&code == &codes.front()) {
                if (live) lines = Fiche::lines(live->snapshot, app.store);
            } else if (const auto other = liveListing(c, *app.id, code, today)) {
                lines = Fiche::lines(other->snapshot, app.store);
            }
            // The cells are read once and filtered for each country, which puts the words in the
            // order of the countries and, within one, in the order of the cells.
            for (const TrackedCell& tracked : cells)
                if (tracked.row.phrase.market.country == code)
                    pack.words.push_back(word(inputs, tracked, code, lines, several));
        }

        // Looked up for the first country only; one that is not in the table leaves the list
        // empty.
        if (app.store != Store::googlePlay) {
            const auto& table = StoreLocales::appStoreTable();
            if (const auto entry = table.find(country); entry != table.end())
                pack.otherLanguages = entry->second.second;
        }
        if (several) pack.markets = codes;
        pack.explanations = language == UILanguage::fr ? "fr" : "en";
        return pack;
    });
}

// Wraps the country in a list of one, so the words carry no country and the pack no markets.
FactsPack pack(const TalliskDatabase& db, const TrackedApp& app, std::string_view country,
               std::string_view locale, Day today)
{
    return pack(db, app, std::vector<std::string>{std::string(country)}, locale, today);
}

} // namespace tallisk::FactsBuilder
