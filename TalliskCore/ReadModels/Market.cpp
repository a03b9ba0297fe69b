/*
 * Builds the market page of one app in one country and judges how crowded search pages are. market
 * loads the listing and the finals once, turns each tracked cell of the country into a row through
 * rowOf, sorts the rows, and derives the absent phrases and the bands from them. judgedPage and
 * competitions both pick their page through shownPage; the first serves a single phrase, the
 * second many phrases with one shared read of store apps.
 */
#include "ReadModels/Market.h"

#include "ReadModels/History.h"
#include "ReadModels/KeywordDetail.h"
#include "Records/ListingSnapshot.h"
#include "Records/StoreApp.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <limits>
#include <set>

namespace tallisk::ReadModels {

namespace {

// Days of finals the weekly change needs: the current reading (today or yesterday) and the
// comparison up to nine days before it.
constexpr std::int64_t kMarketHistoryDays = 22;

// A sort key in which smaller comes first, by group and then by rank. The defaults are the last
// group, used for a missing status and for outcomes without a group of their own.
struct Order {
    int group = 4;
    std::int64_t rank = 0;
};

// Measured first by rank, then corrected and suspect by their rank (a missing one last), with
// not ranked between them and every other outcome at the end.
Order orderOf(const std::optional<ObservationStatus>& status)
{
    // The largest value puts a missing rank behind the known ones of its own group only: a
    // corrected reading without rank is {1, max} and still precedes not ranked, {2, 0}.
    constexpr auto kNoRank = std::numeric_limits<std::int64_t>::max();
    if (!status) return {};
    if (const auto* measured = status->as<ObservationStatus::Measured>())
        return {0, measured->rank};
    if (const auto* corrected = status->as<ObservationStatus::Corrected>())
        return {1, corrected->rank.value_or(kNoRank)};
    if (status->as<ObservationStatus::NotRanked>() != nullptr) return {2, 0};
    if (const auto* suspect = status->as<ObservationStatus::Suspect>())
        return {3, suspect->rank.value_or(kNoRank)};
    return {};
}

std::vector<SearchEntry> shownPage(Connection& c, std::int64_t phraseID, Day today)
{
    auto page = TalliskDatabase::serp(c, today, phraseID);
    if (page.empty()) page = TalliskDatabase::serp(c, today.adding(-1), phraseID);
    return page;
}

MarketRow rowOf(Connection& c, const TrackedApp& app, const std::string& country,
                const History& history, const std::vector<FicheLine>& lines, TrackedCell tracked,
                Day today)
{
    MarketRow row;
    row.phraseID = tracked.cell.phraseID;
    row.phrase = tracked.cell.phrase;
    row.concept_ = tracked.row.concept_.label;

    const auto page = judgedPage(c, app, row.phraseID, country, today);
    for (const auto& entry : page.entries) {
        // Only the shown list is cut at kTopApps; the competition below comes from judgedPage and
        // covers the whole page.
        if (row.top.size() == kTopApps) break;
        row.top.push_back(TopApp{entry.id, entry.name, entry.id == app.storeID});
    }
    row.competition = page.competition;
    row.delta7 = weeklyDelta(history, row.phraseID, today);
    if (!lines.empty()) row.place = Fiche::place(row.phrase, lines);
    // Moved last, because the id and the phrase above are read from the same cell.
    row.cell = std::move(tracked.cell);
    return row;
}

} // namespace

MarketModel market(const TalliskDatabase& database, const TrackedApp& app,
                   const std::string& country, Day today)
{
    MarketModel model{app, country, today, {}, Bands{}, std::nullopt};
    if (!app.id) return model;
    const std::int64_t appID = *app.id;

    database.read([&](Connection& c) {
        std::optional<DatedSnapshot> listing;
        if (auto todays = TalliskDatabase::snapshot(c, appID, country, today))
            listing = DatedSnapshot{today, std::move(*todays)};
        else
            listing = TalliskDatabase::lastSnapshot(c, appID, country, today.adding(1));
        // Without a listing the lines are empty, which leaves each row without a place and the
        // model without a fiche.
        const auto lines =
            listing ? Fiche::lines(listing->snapshot, app.store) : std::vector<FicheLine>{};

        // Read once for the whole page, so the weekly change of each row needs no query of its
        // own.
        const History history(c, appID, today.adding(-kMarketHistoryDays), today);
        for (auto& tracked : cells(c, app, today)) {
            if (tracked.row.phrase.market.country != country) continue;
            model.rows.push_back(rowOf(c, app, country, history, lines, std::move(tracked), today));
        }
        // Equal outcomes and ranks fall back to the phrase text, compared by bytes; rows equal in
        // that too keep the order cells gave them. Sorting before the fiche is built gives its
        // absent phrases the same order as the rows.
        std::stable_sort(model.rows.begin(), model.rows.end(),
                         [](const MarketRow& a, const MarketRow& b) {
                             const Order left = orderOf(a.cell.status);
                             const Order right = orderOf(b.cell.status);
                             if (left.group != right.group) return left.group < right.group;
                             if (left.rank != right.rank) return left.rank < right.rank;
                             return a.phrase < b.phrase;
                         });

        if (!lines.empty()) {
            ListingFiche fiche{listing->day, lines, {}};
            for (const auto& row : model.rows)
                if (row.place && row.place->kind == FichePlace::Kind::absent)
                    fiche.absent.push_back(row.phrase);
            model.fiche = std::move(fiche);
        }
    });

    // Needs only the finished rows, so it runs after the read has ended.
    for (const auto& row : model.rows)
        model.bands.add(row.cell.status);
    return model;
}

JudgedPage judgedPage(Connection& c, const TrackedApp& app, std::int64_t phraseID,
                      std::string_view country, Day today)
{
    JudgedPage page;
    page.entries = shownPage(c, phraseID, today);
    // Without a page there are no ids to look up, and apps and competition stay empty.
    if (page.entries.empty()) return page;
    std::vector<std::string> ids;
    ids.reserve(page.entries.size());
    for (const auto& entry : page.entries)
        ids.push_back(entry.id);
    page.apps = TalliskDatabase::storeApps(c, app.store, ids, country);
    std::vector<std::optional<AppFace>> faces;
    faces.reserve(page.entries.size());
    for (const auto& entry : page.entries) {
        // An entry never seen in the store still adds an empty face, so the list has one item per
        // entry of the page.
        const auto found = page.apps.find(entry.id);
        faces.push_back(found == page.apps.end() ? std::nullopt
                                                 : std::optional(found->second.face));
    }
    page.competition = Competition::of(faces);
    return page;
}

std::map<std::int64_t, std::optional<Competition>>
competitions(Connection& c, const TrackedApp& app,
             const std::vector<std::pair<std::int64_t, std::string>>& phrases, Day today)
{
    std::vector<std::vector<SearchEntry>> pages;
    pages.reserve(phrases.size());
    std::set<std::string> ids;
    // pages is filled in the order of phrases, so pages[i] belongs to phrases[i] below. The set
    // keeps an app found on several pages from being asked for twice.
    for (const auto& [phraseID, country] : phrases) {
        pages.push_back(shownPage(c, phraseID, today));
        for (const auto& entry : pages.back())
            ids.insert(entry.id);
    }
    // The sightings of one id stay in seen order, which is all the choice of a face needs.
    std::map<std::string, std::vector<StoreApp>> sightings;
    for (auto& sighting :
         TalliskDatabase::storeAppSightings(c, app.store, {ids.begin(), ids.end()}))
        sightings[sighting.storeID].push_back(std::move(sighting));

    std::map<std::int64_t, std::optional<Competition>> result;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        const std::string& country = phrases[i].second;
        std::vector<std::optional<AppFace>> faces;
        faces.reserve(pages[i].size());
        for (const auto& entry : pages[i]) {
            const auto found = sightings.find(entry.id);
            if (found == sightings.end()) {
                faces.emplace_back();
                continue;
            }
            // storeApps' choice, made here without copying every sighting of every page: the
            // latest sighting in the country, else the latest anywhere.
            const StoreApp* chosen = nullptr;
            // A sighting replaces the chosen one unless that would trade the right country for
            // another. For de, sightings in the order us, de, fr pick us, then de, and pass over
            // fr; a later de would win again. With none from de, each replaces the one before and
            // the last stays.
            for (const auto& sighting : found->second)
                if (chosen == nullptr || chosen->country != country || sighting.country == country)
                    chosen = &sighting;
            faces.emplace_back(chosen->face);
        }
        // A phrase id given twice keeps the result of its last entry.
        result[phrases[i].first] = Competition::of(faces);
    }
    return result;
}

} // namespace tallisk::ReadModels
