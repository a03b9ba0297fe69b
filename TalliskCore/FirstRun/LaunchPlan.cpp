/*
 * Builds the launch plan of an app for one day and turns it into steps and an exportable table.
 * LaunchPlan::model reads the tracked cells, derives countries and keyword rows from them, adds
 * listings and brief, and sorts the rows. The model's steps method passes its fields to
 * LaunchPlan::steps, which needs no database, and DataTables::launchPlan prints the rows in the
 * order model left them.
 */
#include "FirstRun/LaunchPlan.h"

#include "Keywords/PopularityEstimates.h"
#include "Proposals/Proposal.h"
#include "ReadModels/Grid.h"
#include "ReadModels/Market.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Plan.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <set>

namespace tallisk {

namespace {

constexpr std::size_t kTopTen = 10;
// A country outside the plan's list sorts after every one in it.
constexpr std::size_t kUnlistedCountry = 99;

std::int64_t figureValue(const std::optional<PopularityFigure>& figure)
{
    // The -1 places a keyword without a figure below one whose figure is 0. Apple's own figure is
    // preferred to the estimate.
    if (!figure) return -1;
    if (const auto apple = figure->apple()) return *apple;
    return figure->estimateValue.value;
}

// Walks the top of the judged result page once, gathering the faces for the competition figure and
// counting apps with few ratings along the way.
LaunchKeyword keywordRow(Connection& c, const TrackedApp& app, const TrackedCell& cell, Day today)
{
    const Phrase& phrase = cell.row.phrase;
    LaunchKeyword row{.phraseID = phrase.id.value_or(0),
                      .keyword = phrase.text,
                      .country = phrase.market.country};
    const auto page = ReadModels::judgedPage(c, app, row.phraseID, row.country, today);
    const std::size_t kept = std::min(page.entries.size(), kTopTen);
    std::vector<std::optional<AppFace>> faces;
    std::int64_t small = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        const auto found = page.apps.find(page.entries[i].id);
        if (found == page.apps.end()) {
            // An empty face holds the place of an app the page knows nothing about, so faces keeps
            // one element per top entry.
            faces.emplace_back();
            continue;
        }
        faces.emplace_back(found->second.face);
        const auto ratings = found->second.face.ratingCount;
        // An app without a rating count is neither known nor small, but its face still goes into
        // the competition figure.
        if (!ratings) continue;
        ++row.known;
        // Strictly fewer: 99 ratings is small, 100 is not.
        if (*ratings < LaunchPlan::smallRatings) {
            ++small;
            row.smallAppIDs.push_back(page.entries[i].id);
        }
    }
    row.competition = Competition::of(faces);
    // Keeps "none are small" apart from "not known": seven known counts, all of 100 or more, give
    // 0, while no known count leaves the field empty.
    if (row.known > 0) row.smallApps = small;
    row.popularity = PopularityEstimates::figure(c, row.keyword, phrase.market);
    return row;
}

} // namespace

std::string_view rawValue(LaunchStep::State state)
{
    switch (state) {
    case LaunchStep::State::done:
        return "done";
    case LaunchStep::State::partly:
        return "partly";
    case LaunchStep::State::toDo:
        break;
    }
    return "toDo";
}

bool LaunchPlanModel::linked() const
{
    return !app.isDraft();
}

std::vector<LaunchStep> LaunchPlanModel::steps() const
{
    return LaunchPlan::steps(brief ? std::optional(brief->text) : std::nullopt, keywords, listings,
                             linked());
}

namespace LaunchPlan {

std::vector<LaunchStep> steps(const std::optional<std::string>& brief, std::int64_t keywords,
                              const std::vector<LaunchListing>& listings, bool linked)
{
    using State = LaunchStep::State;
    using Kind = LaunchStep::Kind;
    const auto written =
        std::count_if(listings.begin(), listings.end(),
                      [](const LaunchListing& listing) { return listing.written; });
    State listing = State::partly;
    // Zero is tested first because an app without store languages has 0 written of 0, which would
    // otherwise count as done. Two written of three gives partly.
    if (written == 0)
        listing = State::toDo;
    else if (written == static_cast<std::ptrdiff_t>(listings.size()))
        listing = State::done;
    // In the order of the numbers in Kind. A brief of white space alone leaves its step to do.
    return {
        {Kind::whatItDoes, brief && !trimmedWhitespace(*brief).empty() ? State::done : State::toDo},
        {Kind::keywords, keywords > 0 ? State::done : State::toDo},
        {Kind::listing, listing},
        {Kind::launch, linked ? State::done : State::toDo},
    };
}

std::int64_t done(const std::vector<LaunchStep>& steps)
{
    // A step that is partly done does not count.
    return std::count_if(steps.begin(), steps.end(), [](const LaunchStep& step) {
        return step.state == LaunchStep::State::done;
    });
}

LaunchPlanModel model(const TalliskDatabase& db, const TrackedApp& app, Day today)
{
    // The id is dereferenced below for the proposals and the brief, so a missing one has to stop
    // here.
    if (!app.id) throw StorageError::corrupt("app without id");
    LaunchPlanModel plan;
    plan.app = app;
    plan.day = today;
    const auto cells = ReadModels::cells(db, app, today);
    plan.keywords = static_cast<std::int64_t>(cells.size());
    // The set drops repeats and sorts, which gives plan.countries the ascending order that place
    // relies on below.
    std::set<std::string> countries;
    for (const auto& cell : cells)
        countries.insert(cell.row.phrase.market.country);
    plan.countries.assign(countries.begin(), countries.end());

    for (ProposalLanguage& language : ProposalLanguage::choices(db, app, today)) {
        // Looked up before the next line moves language away, since the lookup needs its locale.
        const bool written = ProposalTable::latest(db, *app.id, language.locale).has_value();
        plan.listings.push_back({std::move(language), written});
    }

    db.read([&](Connection& c) {
        for (const auto& cell : cells)
            plan.rows.push_back(keywordRow(c, app, cell, today));
    });
    // The index in plan.countries: with de, fr and us, fr gives 1.
    const auto place = [&](const std::string& country) {
        const auto found = std::find(plan.countries.begin(), plan.countries.end(), country);
        return found == plan.countries.end()
                   ? kUnlistedCountry
                   : static_cast<std::size_t>(found - plan.countries.begin());
    };
    std::stable_sort(plan.rows.begin(), plan.rows.end(),
                     [&](const LaunchKeyword& a, const LaunchKeyword& b) {
                         // With 40 in us, 40 in de and a third row without a figure, the order is
                         // de, us, then the third, whose -1 comes last.
                         const auto figureA = figureValue(a.popularity);
                         const auto figureB = figureValue(b.popularity);
                         if (figureA != figureB) return figureA > figureB;
                         const auto placeA = place(a.country);
                         const auto placeB = place(b.country);
                         if (placeA != placeB) return placeA < placeB;
                         return a.keyword < b.keyword;
                     });
    plan.brief = db.brief(*app.id);
    return plan;
}

} // namespace LaunchPlan

namespace DataTables {

DataTable launchPlan(const LaunchPlanModel& model)
{
    DataTable table{.name = model.app.displayName() + " · " +
                            std::string(Strings::Plan::launchPlan()) + " · " + model.day.string(),
                    .columns = {std::string(Strings::Plan::keyword()),
                                std::string(Strings::Plan::country()),
                                std::string(Strings::Plan::popularity()),
                                std::string(Strings::Plan::difficulty()),
                                std::string(Strings::Plan::smallAppsColumn())},
                    .rows = {}};
    for (const LaunchKeyword& row : model.rows) {
        // This is -1 when there is no figure, so the cell below tests row.popularity first and
        // stays empty instead of printing it. In the same way, a known 0 small apps prints as 0
        // and an unknown count as nothing.
        const auto figure = figureValue(row.popularity);
        table.rows.push_back({
            row.keyword,
            uppercased(row.country),
            row.popularity ? std::to_string(figure) : "",
            row.competition
                ? std::to_string(Competition::difficulty(row.competition->medianReviews))
                : "",
            row.smallApps ? std::to_string(*row.smallApps) : "",
        });
    }
    return table;
}

} // namespace DataTables

} // namespace tallisk
