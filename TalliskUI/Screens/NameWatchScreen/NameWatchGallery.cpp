/*
 * Builds the gallery's pictures of the name-watch page from made-up data. sampleNameWatch() makes
 * one full detail; the first page shows it as it is and the empty page shows it with its
 * countries, alert and name taken out. Both go through watchGalleryScreen(), which turns scrolling
 * and movement off, while the placeholder page needs no detail. All days count from one fixed
 * date.
 */
#include "NameWatchScreen/NameWatchGallery.h"

#include "Competitors/NameWatchDetail.h"
#include "GalleryKit.h"
#include "Theme/Panel.h"
#include "Motion/Motion.h"
#include "NameWatchScreen/NameWatchScreen.h"
#include "NameWatchScreen/NameWatchSkeleton.h"
#include "Records/Calendar.h"
#include "Strings/NameWatchDetail.h"
#include "Theme/QtText.h"

#include <QScrollArea>

#include <chrono>

namespace tallisk {

namespace {

using GalleryStanding = NameWatchDetail::Standing;

// A fixed date in place of the clock, so the days in the pictures stay the same from run to run.
constexpr Day kGalleryToday{2026, 3, 2};

NameWatchDetail::Result watchGalleryResult(int rank, std::string storeID, std::string name,
                                           std::optional<std::int64_t> ratings, bool isYou = false,
                                           bool isNewcomer = false)
{
    return {rank, std::move(storeID), std::move(name), ratings, isYou, isNewcomer};
}

// Fourteen days through today: the user's app near the top, dropping out once; the newcomer out
// of the top five until it comes in on `arrives` and climbs.
std::vector<NameWatchDetail::Point> watchGalleryDays(int arrives, bool gap)
{
    std::vector<NameWatchDetail::Point> days;
    for (int i = 0; i < 14; ++i) {
        // The last index, 13, is today and index 0 is thirteen days earlier, 17 February.
        const Day day = kGalleryToday.adding(i - 13, Calendar::utc());
        // The user's app is second on days 3, 8 and 13 and first on the others, before the two
        // exceptions below.
        GalleryStanding yours = GalleryStanding::at(i % 5 == 3 ? 2 : 1);
        if (i == 6) yours = GalleryStanding::notInTop();
        // Climbs one rank a day from 5 and stops at 2. With an arrival on day 8, days 8 to 11 give
        // 5, 4, 3 and 2, and it stays there; with an arrival on day 11 the row ends at 3.
        GalleryStanding theirs = i < arrives ? GalleryStanding::notInTop()
                                             : GalleryStanding::at(std::max(2, 5 - (i - arrives)));
        // Comes last because it overrides both standings: on a day without a search neither app
        // has one.
        if (gap && i == 4) {
            yours = GalleryStanding::notSearched();
            theirs = GalleryStanding::notSearched();
        }
        days.push_back({day, yours, theirs});
    }
    return days;
}

QWidget* watchGalleryScreen(QWidget* parent, NameWatchPage page)
{
    // The screen framed in a card, so the picture shows where the page begins and ends.
    auto* gallery = new GalleryKit::Page(parent, QMargins(32, 28, 32, 0), 0);
    auto* scroll = GalleryKit::cutOffScroll(*gallery);
    auto* card = new Panel(20);
    NameWatchInputs inputs;
    // The gallery page brings its own scroll area, so the screen must not put a second one inside
    // it.
    inputs.scrolls = false;
    inputs.animates = false;
    // Does nothing, so a click on the listing button opens no browser from the gallery.
    inputs.open = [](const QUrl&) {};
    auto* screen = new NameWatchScreen(std::move(page), std::move(inputs));
    // Settled, as a picture shows it: the entrances are the window's.
    Motion::setRevealsAtOnce(*screen, true);
    card->setContent(screen);
    scroll->setWidget(card);
    return gallery;
}

} // namespace

NameWatchDetail sampleNameWatch()
{
    NameWatchDetail detail;
    detail.app =
        TrackedApp{1, Store::appStore, "1234567890", "Habits: Daily Tracker", true, std::nullopt};
    // The same id as the third result below, just as the id in detail.app is that of the first;
    // the rows stand for the two apps of the page.
    detail.storeID = "6447001234";
    detail.name = "Habit Hero – Streak Planner";
    detail.today = kGalleryToday;
    Alert alert;
    alert.day = kGalleryToday.adding(-5, Calendar::utc());
    alert.kind = AlertKind::anotherAppOnName;
    alert.notified = true;
    detail.alert = alert;

    NameWatchDetail::Country us;
    us.market = "ios:us";
    us.country = "us";
    us.term = "habits daily tracker";
    us.searchedOn = kGalleryToday;
    us.searchedAt = GalleryKit::kNow - std::chrono::hours(2);
    // The rows differ in what they have to show: a long name, rating counts from 1 to 48210, one
    // app without a count, and a jump from rank 5 to 9.
    us.results = {
        watchGalleryResult(1, "1234567890", "Habits: Daily Tracker", 5412, true),
        watchGalleryResult(2, "1100220033", "Streaks", 48210),
        watchGalleryResult(3, "6447001234", "Habit Hero – Streak Planner", 1, false, true),
        watchGalleryResult(4, "1500600700", "Daily Habit Tracker & Routine Builder Pro", 932),
        watchGalleryResult(5, "1600700800", "Loop", std::nullopt),
        watchGalleryResult(9, "1700800900", "Done: A Simple Habit Tracker", 20113)};
    us.newSince = kGalleryToday.adding(-5, Calendar::utc());
    us.days = watchGalleryDays(8, true);

    // Starts as a copy, so whatever is not set again below, such as the search term, stays that of
    // the first country. A field that should differ has to be overwritten or cleared here.
    NameWatchDetail::Country gb = us;
    gb.market = "ios:gb";
    gb.country = "gb";
    gb.searchedOn = kGalleryToday.adding(-1, Calendar::utc());
    gb.searchedAt = std::nullopt;
    gb.results = {watchGalleryResult(1, "1234567890", "Habits: Daily Tracker", 812, true),
                  watchGalleryResult(2, "1100220033", "Streaks", 9021),
                  watchGalleryResult(3, "1600700800", "Loop", 70)};
    gb.newSince = std::nullopt;
    gb.days = watchGalleryDays(11, false);
    detail.countries = {us, gb};
    return detail;
}

QWidget* nameWatchGalleryPage(QWidget* parent)
{
    return watchGalleryScreen(parent, NameWatchPage::make(sampleNameWatch(), "hooks.slack.com"));
}

QWidget* nameWatchEmptyGalleryPage(QWidget* parent)
{
    NameWatchDetail detail = sampleNameWatch();
    detail.countries.clear();
    detail.alert = std::nullopt;
    detail.name = std::nullopt;
    // Makes the page show the mark for a followed app where the follow button would be.
    detail.followed = true;
    return watchGalleryScreen(parent, NameWatchPage::make(detail, std::nullopt));
}

QWidget* nameWatchSkeletonGalleryPage(QWidget* parent)
{
    auto* gallery = new GalleryKit::Page(parent, QMargins(32, 28, 32, 0), 0);
    auto* card = new Panel(20);
    card->setContent(
        new NameWatchSkeleton(toQString(Strings::NameWatchDetail::back("Habits: Daily Tracker"))));
    // The stretch lets the card fill the height of the page, which has no scroll area here.
    gallery->column()->addWidget(card, 1);
    return gallery;
}

} // namespace tallisk
