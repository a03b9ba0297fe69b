/*
 * Checks how one App Store lookup becomes a StorefrontReading, and how a walk over many countries
 * strings such readings together. The reading tests call OnboardingSetup::storefront against a
 * loopback store whose answers are registered beforehand. The walk tests hand
 * OnboardingSetup::readCountries scripted callbacks and compare the exact order of reads, reports
 * and pauses. The last test joins both halves, so that a refusal by the loopback store ends a real
 * walk.
 */
#include "FirstRun/Storefronts.h"

#include "Countries/OnboardingCountries.h"

#include "FirstRun/FirstRunStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace tallisk {

// GoogleTest finds this by argument-dependent lookup, so it stays outside the unnamed namespace
// below. It prints only the case number and the ratings: two readings that differ in languages or
// description look alike in a failure message.
void PrintTo(const StorefrontReading& reading, std::ostream* out)
{
    *out << static_cast<int>(reading.readingCase) << " ratings " << reading.ratings;
}

namespace {

using testing::FirstRunStore;
using testing::kLookupPath;
using testing::lookupAnswer;
using Answer = testing::LoopbackServer::Answer;
using Reading = StorefrontReading;

constexpr std::string_view kPuddle = "1234567890";

TEST(StorefrontReading, tellsFoundFromAbsentFromUnanswered)
{
    FirstRunStore store;
    store.lookup(kPuddle, "us",
                 Answer::text(lookupAnswer(kPuddle, 120, {"EN", "FR"}, "A diary of the sky.")));
    // A listing without a rating count still means the app is there: it reads as found with 0
    // ratings. It is asked for as "FR" below, so the country's letter case must not matter.
    store.lookup(kPuddle, "fr", Answer::text(lookupAnswer(kPuddle, std::nullopt, {"FR"}, "")));
    // The answer holds app 42 instead of the one asked for, which counts as absent, just like the
    // empty result for "it".
    store.lookup(kPuddle, "de", Answer::text(lookupAnswer("42", 9, {"DE"}, "Another app.")));
    store.lookup(kPuddle, "it", Answer::text(testing::emptyLookupAnswer()));
    // A body that is no lookup answer, or a 404 status, tells nothing about the app, so both read
    // as unanswered and not as notThere.
    store.lookup(kPuddle, "jp", Answer::text("<html>Service Unavailable</html>"));
    store.lookup(kPuddle, "es", Answer::withStatus(404));

    const auto read = [&](std::string_view country) {
        return OnboardingSetup::storefront(kPuddle, country, store.road.fetcher);
    };
    EXPECT_EQ(read("us"), Reading::found(120, {"en", "fr"}, "A diary of the sky."));
    EXPECT_EQ(read("FR"), Reading::found(0, {"fr"}, ""));
    EXPECT_EQ(read("de"), Reading::notThere());
    EXPECT_EQ(read("it"), Reading::notThere());
    EXPECT_EQ(read("jp"), Reading::unanswered());
    EXPECT_EQ(read("es"), Reading::unanswered());

    // A code that is no storefront is never sent.
    const auto sent = store.server->requests().size();
    EXPECT_EQ(read("zz"), Reading::unanswered());
    // Pasted into the address unchecked, this code would add a query parameter of its own.
    EXPECT_EQ(read("us&entity=x"), Reading::unanswered());
    EXPECT_EQ(store.server->requests().size(), sent);
}

TEST(StorefrontReading, aRefusingStoreOrNoNetworkStopsAtOnce)
{
    FirstRunStore store;
    store.lookup(kPuddle, "us", Answer::withStatus(403));
    // A 403 gives stop, where the 404 above gave unanswered: stop ends a whole walk, while
    // unanswered lets it go on to the next country.
    EXPECT_EQ(OnboardingSetup::storefront(kPuddle, "us", store.road.fetcher), Reading::stop());
    // The circuit is open now: the next read stops without waiting it out or sending.
    const auto sent = store.server->requests().size();
    const auto waited = store.sleeper.elapsed();
    EXPECT_EQ(OnboardingSetup::storefront(kPuddle, "gb", store.road.fetcher), Reading::stop());
    EXPECT_EQ(store.server->requests().size(), sent);
    // Only the sleep added by the second read is measured; whatever the first read slept is
    // subtracted.
    EXPECT_LT(store.sleeper.elapsed() - waited, 60.0);

    FirstRunStore offline;
    offline.goOffline();
    EXPECT_EQ(OnboardingSetup::storefront(kPuddle, "us", offline.road.fetcher), Reading::stop());
}

// A walk over scripted readings: what was read, reported and paused, in order.
struct Walk {
    std::map<std::string, Reading> readings; // unlisted countries read as notThere
    // The default -1 is never reached, because the count of reports starts at 0 and only grows.
    int reportsBeforeNo = -1;                // report answers false on this report (from 1)
    // The tests compare these strings exactly, and reads() depends on the "read " prefix.
    std::vector<std::string> events;

    void run(std::string_view first, const std::vector<std::string>& languages,
             const std::set<std::string>& skip, std::stop_source* stopAfterFirst = nullptr)
    {
        int reports = 0;
        // Stands in when the caller passes no source, so its token never asks for a stop and the
        // walk ends for other reasons.
        std::stop_source never;
        auto& source = stopAfterFirst ? *stopAfterFirst : never;
        OnboardingSetup::readCountries(
            first, languages, skip,
            [&](const std::string& country) {
                events.push_back("read " + country);
                const auto found = readings.find(country);
                return found == readings.end() ? Reading::notThere() : found->second;
            },
            [&] { events.emplace_back("pause"); },
            [&](const std::string& country, const Reading&) {
                events.push_back("report " + country);
                if (stopAfterFirst) source.request_stop();
                // The count goes up before it is compared: with reportsBeforeNo at 3, the third
                // report is the one that answers false.
                return ++reports != reportsBeforeNo;
            },
            source.get_token());
    }

    std::vector<std::string> reads() const
    {
        std::vector<std::string> out;
        for (const auto& event : events)
            if (event.starts_with("read ")) out.push_back(event.substr(5));
        return out;
    }
};

TEST(StorefrontWalk, readsFirstThenTheScanWithPausesBetweenReadsOnly)
{
    Walk walk;
    // The third report ends the walk, so no pause follows "report ch". "US" comes back as "us",
    // and German puts at and ch next.
    walk.reportsBeforeNo = 3;
    walk.run("US", {"de"}, {});
    EXPECT_THAT(walk.events, ::testing::ElementsAre("read us", "report us", "pause", "read at",
                                                    "report at", "pause", "read ch", "report ch"));
}

TEST(StorefrontWalk, scansByTheLanguagesFirstWasFoundWithWhenNoneAreKnown)
{
    Walk walk;
    // No languages are passed in, so the scan must take en and fr from this reading.
    walk.readings["us"] = Reading::found(10, {"en", "fr"}, "");
    walk.run("us", {}, {});
    const auto reads = walk.reads();
    ASSERT_EQ(reads.size(), 175U);
    // After us come eleven countries from au to sg in alphabetical order, then the alphabet starts
    // over at "at" with the countries left.
    EXPECT_EQ(std::vector(reads.begin(), reads.begin() + 16),
              (std::vector<std::string>{"us", "au", "be", "ca", "ch", "fr", "gb", "ie", "in", "lu",
                                        "nz", "sg", "at", "br", "cn", "de"}));
    // 175 reads have 174 gaps between them, and a pause belongs to a gap.
    EXPECT_EQ(std::count(walk.events.begin(), walk.events.end(), "pause"), 174);
}

TEST(StorefrontWalk, skippedCountriesAreNotReadAndFirstSkippedKeepsTheGivenLanguages)
{
    Walk walk;
    walk.reportsBeforeNo = 2;
    // Since us is skipped, there is no first reading to take languages from, and the given "de"
    // orders the scan as at, ch, de. With at skipped too, ch comes first and no pause precedes it.
    walk.run("us", {"de"}, {"us", "at"});
    EXPECT_THAT(walk.events,
                ::testing::ElementsAre("read ch", "report ch", "pause", "read de", "report de"));

    Walk everything;
    std::set<std::string> all(OnboardingCountries::all().begin(), OnboardingCountries::all().end());
    all.erase("us");
    everything.run("us", {}, all);
    EXPECT_THAT(everything.events, ::testing::ElementsAre("read us", "report us"));
}

TEST(StorefrontWalk, endsAfterAStopReadingOrOnceCancelled)
{
    Walk blocked;
    blocked.readings["us"] = Reading::stop();
    blocked.run("us", {}, {});
    EXPECT_THAT(blocked.events, ::testing::ElementsAre("read us", "report us"));

    Walk laterBlocked;
    laterBlocked.readings["at"] = Reading::stop();
    // An unanswered first country does not end the walk; the stop reading at "at" does, before ch
    // is read.
    laterBlocked.readings["us"] = Reading::unanswered();
    laterBlocked.run("us", {"de"}, {});
    EXPECT_EQ(laterBlocked.reads(), (std::vector<std::string>{"us", "at"}));

    Walk cancelled;
    std::stop_source source;
    // The stop is requested inside the first report, which still answers true, so the token alone
    // ends the walk, before any pause.
    cancelled.run("us", {}, {}, &source);
    EXPECT_THAT(cancelled.events, ::testing::ElementsAre("read us", "report us"));
}

TEST(StorefrontWalk, overTheLoopbackStoreReportsEachStorefrontAsItComes)
{
    FirstRunStore store;
    // Found in "DE", so at and ch are scanned next, and the 403 at ch ends the walk as its third
    // and last report.
    store.lookup(kPuddle, "us", Answer::text(lookupAnswer(kPuddle, 120, {"DE"}, "Sky diary.")));
    store.lookup(kPuddle, "at", Answer::text(lookupAnswer(kPuddle, 4, {"DE"}, "Himmel.")));
    store.lookup(kPuddle, "ch", Answer::withStatus(403));

    std::vector<std::pair<std::string, Reading>> reported;
    OnboardingSetup::readCountries(
        "us", {}, {},
        [&](const std::string& country) {
            return OnboardingSetup::storefront(kPuddle, country, store.road.fetcher);
        },
        [&] { store.sleeper.sleep(std::chrono::duration<double>(3.5), {}); },
        [&](const std::string& country, const Reading& reading) {
            reported.emplace_back(country, reading);
            return true;
        });
    ASSERT_EQ(reported.size(), 3U);
    EXPECT_EQ(reported[0], std::pair(std::string("us"), Reading::found(120, {"de"}, "Sky diary.")));
    EXPECT_EQ(reported[1], std::pair(std::string("at"), Reading::found(4, {"de"}, "Himmel.")));
    EXPECT_EQ(reported[2], std::pair(std::string("ch"), Reading::stop()));
    // One lookup for each reported storefront: the refused one is not sent again.
    EXPECT_EQ(store.received(kLookupPath), 3U);
}

} // namespace
} // namespace tallisk
