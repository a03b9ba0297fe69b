/*
 * Turns a finished name-watch detail into display values, without reading a database or the
 * network. The make function sets the page's two names first, then walks the countries once,
 * giving each a strip of result cards and a chart, and fills in the texts and the store link last.
 * Charts split each day into the two apps' standings, and the same run finder serves both the
 * hatched bands and the ranked stretches. The store link is built only from parts that pass a
 * character check.
 */
#include "ReadModels/NameWatchPage.h"

#include "Records/Calendar.h"
#include "Strings/ClockTime.h"
#include "Strings/NameWatchDetail.h"
#include "Strings/Ratings.h"
#include "Strings/TextHelpers.h"
#include "StoreAccess/Transport/QueryItems.h"

#include <algorithm>
#include <cctype>

namespace tallisk {

namespace {

using WatchStanding = NameWatchDetail::Standing;
using WatchKind = WatchStanding::Kind;

// Scans once and jumps past each run it finds, so runs never touch or overlap. For out, ranked,
// out, out the runs of out are 0 to 1 and 2 to 4, with the end index excluded.
std::vector<NameWatchPage::Run> watchRuns(const std::vector<WatchStanding>& standings,
                                          WatchKind kind)
{
    std::vector<NameWatchPage::Run> runs;
    std::size_t i = 0;
    while (i < standings.size()) {
        if (standings[i].kind != kind) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < standings.size() && standings[j].kind == kind)
            ++j;
        runs.push_back({i, j});
        i = j;
    }
    return runs;
}

// Empty text is refused, as all_of alone would accept it. The cast matters because the character
// functions are undefined for negative char values.
bool linkPartOnlyOf(const std::string& text, bool (*allowed)(unsigned char))
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [allowed](char c) {
        return allowed(static_cast<unsigned char>(c));
    });
}

bool isLinkDigit(unsigned char c)
{
    return std::isdigit(c) != 0;
}

bool isLinkLetter(unsigned char c)
{
    return std::isalpha(c) != 0;
}

bool isPackageLinkCharacter(unsigned char c)
{
    return std::isalnum(c) != 0 || c == '.' || c == '_';
}

std::string upperRegion(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

NameWatchPage::Card watchCard(const NameWatchDetail::Result& result,
                              const NameWatchDetail::Country& country)
{
    namespace Texts = Strings::NameWatchDetail;
    NameWatchPage::Card card;
    card.rank = result.rank;
    card.storeID = result.storeID;
    card.name = result.name;
    // Only a missing count gives the no-ratings text; a count of zero is still formatted as a
    // number.
    card.ratings = result.ratingCount ? Strings::Ratings::count(*result.ratingCount)
                                      : std::string(Texts::noRatings());
    card.isYou = result.isYou;
    card.isNewcomer = result.isNewcomer;
    // The user's own app takes precedence for the tag, even when it is also marked as a newcomer.
    // A newcomer in a country without a known first day keeps its flag but gets no tag.
    if (result.isYou) {
        card.tag = std::string(Texts::you());
    } else if (result.isNewcomer && country.newSince) {
        card.tag = Texts::newSince(*country.newSince);
    }
    // Rank 5 is still within the shown top five, and rank 6 is the first beyond it.
    card.beyond = result.rank >= 6;
    return card;
}

NameWatchPage::Chart watchChart(const NameWatchDetail::Country& country,
                                const std::string& yourName, const std::string& theirName)
{
    NameWatchPage::Chart chart;
    chart.id = country.id();
    chart.countryName = Strings::countryName(country.country);
    chart.days = country.days;
    // The two standings are split into parallel lists with one entry per day, so the run indexes
    // found below are also indexes into the chart's days.
    std::vector<WatchStanding> theirs;
    std::vector<WatchStanding> yours;
    for (const auto& point : country.days) {
        theirs.push_back(point.theirs);
        yours.push_back(point.yours);
    }
    if (country.newSince) {
        const auto found = std::find_if(
            country.days.begin(), country.days.end(),
            [&](const NameWatchDetail::Point& point) { return point.day == *country.newSince; });
        // The marker needs the first day to be among the charted days and the app to be ranked on
        // it; otherwise there is no rank to place it at.
        if (found != country.days.end() && found->theirs.kind == WatchKind::rank) {
            chart.firstSeen = NameWatchPage::FirstSeen{
                static_cast<std::size_t>(found - country.days.begin()), found->theirs.rank,
                Strings::NameWatchDetail::firstSeen(*country.newSince, found->theirs.rank)};
        }
    }
    chart.yoursOut = std::any_of(yours.begin(), yours.end(), [](const WatchStanding& each) {
        return each.kind == WatchKind::notInTop;
    });
    // The watched app's lane is added even when it has no runs, so it is always the first lane.
    // The user's lane appears only when that app was out on some day.
    chart.lanes.push_back({theirName, false, NameWatchPage::out(theirs)});
    if (chart.yoursOut) chart.lanes.push_back({yourName, true, NameWatchPage::out(yours)});
    // Guards front and back, which are undefined on an empty list; both labels then stay empty.
    if (!country.days.empty()) {
        chart.start = Strings::shortDay(country.days.front().day);
        chart.end = Strings::shortDay(country.days.back().day);
    }
    // Judged from the watched app's standings alone.
    chart.unsearched = std::any_of(theirs.begin(), theirs.end(), [](const WatchStanding& each) {
        return each.kind == WatchKind::notSearched;
    });
    chart.summary =
        NameWatchPage::summary(theirs, theirName) + " " + NameWatchPage::summary(yours, yourName);
    return chart;
}

} // namespace

NameWatchPage NameWatchPage::make(const NameWatchDetail& detail,
                                  const std::optional<std::string>& outside)
{
    namespace Texts = Strings::NameWatchDetail;
    NameWatchPage page;
    page.detail = detail;
    page.yourName = detail.app.displayName();
    // An app without a known name is shown by its store id, and this fallback is also what the
    // charts, title and follow text use.
    page.theirName = detail.name.value_or(detail.storeID);

    std::vector<std::string> lead;
    if (const auto since = detail.since())
        lead.push_back(Texts::since(*since, detail.newCountries()));
    lead.emplace_back(Texts::why(detail.app.store));
    // Adds a space before every part but the first, so the lead has no stray space when the since
    // sentence is missing.
    for (std::size_t i = 0; i < lead.size(); ++i)
        page.lead += (i ? " " : "") + lead[i];

    for (const auto& country : detail.countries) {
        Strip strip;
        strip.id = country.id();
        strip.country = country.country;
        strip.countryName = Strings::countryName(country.country);
        strip.term = country.term;
        strip.note = Texts::searched(country.searchedOn, detail.today,
                                     country.searchedAt ? std::optional(clock(*country.searchedAt))
                                                        : std::nullopt);
        bool newcomerShown = false;
        for (const auto& result : country.results) {
            strip.cards.push_back(watchCard(result, country));
            newcomerShown = newcomerShown || result.isNewcomer;
        }
        // Relies on the newcomer flag in the results rather than comparing store ids, so a strip
        // in which no result carries the flag gets the text.
        if (!newcomerShown) strip.absent = Texts::notThereNow(page.theirName);
        page.strips.push_back(std::move(strip));
        page.charts.push_back(watchChart(country, page.yourName, page.theirName));
    }

    // The first country decides which storefront the link opens; without countries us is used, so
    // a link is still possible.
    const std::string linkCountry =
        detail.countries.empty() ? std::string("us") : detail.countries.front().country;
    page.back = Texts::back(page.yourName);
    page.title = Texts::title(page.theirName, detail.term());
    page.follow = Texts::follow(page.theirName);
    page.listing = listingLink(detail.app.store, detail.storeID, linkCountry);
    if (detail.alert) {
        page.dismiss = std::string(Texts::dismiss());
        page.told = Texts::told(detail.alert->notified, outside);
    }
    if (detail.countries.empty()) page.empty = std::string(Texts::nothingKept());
    return page;
}

std::vector<NameWatchPage::Run> NameWatchPage::out(const std::vector<WatchStanding>& standings)
{
    return watchRuns(standings, WatchKind::notInTop);
}

std::vector<NameWatchPage::Run> NameWatchPage::lines(const std::vector<WatchStanding>& standings)
{
    return watchRuns(standings, WatchKind::rank);
}

// The best rank is the smallest number seen and stays unset if the app was never ranked. Standings
// of 4, 2, out and not searched give 2 days in the top, best 2, 1 day out and 1 unsearched.
std::string NameWatchPage::summary(const std::vector<WatchStanding>& standings,
                                   const std::string& name)
{
    std::int64_t inTop = 0;
    std::int64_t out = 0;
    std::int64_t unsearched = 0;
    std::optional<std::int64_t> best;
    for (const auto& standing : standings) {
        switch (standing.kind) {
        case WatchKind::rank:
            ++inTop;
            if (!best || standing.rank < *best) best = standing.rank;
            break;
        case WatchKind::notInTop:
            ++out;
            break;
        case WatchKind::notSearched:
            ++unsearched;
            break;
        }
    }
    return Strings::NameWatchDetail::standing(name, inTop, best, out, unsearched);
}

std::string NameWatchPage::clock(std::chrono::system_clock::time_point date)
{
    return Strings::clockTime(date, Calendar::current());
}

std::optional<std::string> NameWatchPage::listingLink(Store store, const std::string& storeID,
                                                      const std::string& country)
{
    // Checked before either store's branch, so both links depend on it: us passes, while usa and
    // u1 give no link.
    if (country.size() != 2 || !linkPartOnlyOf(country, isLinkLetter)) return std::nullopt;
    if (store == Store::googlePlay) {
        if (!linkPartOnlyOf(storeID, isPackageLinkCharacter)) return std::nullopt;
        // Only the Google Play link uses the upper-case region; the App Store path keeps the
        // country's case as given.
        const std::string region = upperRegion(country);
        return storeAddress(kGooglePlayWebHost, "/store/apps/details",
                            {{"id", storeID}, {"gl", region}});
    }
    // A package name such as com.example.app is refused here, since an App Store id must be digits
    // only.
    if (!linkPartOnlyOf(storeID, isLinkDigit)) return std::nullopt;
    return "https://" + std::string(kAppStoreWebHost) + "/" + percentEncoded(country) + "/app/id" +
           percentEncoded(storeID);
}

} // namespace tallisk
