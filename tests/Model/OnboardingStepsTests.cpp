/*
 * Runs the keywords, competitors and measure steps of OnboardingModel against a scripted store, a
 * virtual clock and a fake owner. Database rows and store answers are put in place before
 * openAt(), since entering a step starts its searches, and runUntil() then waits for counts such
 * as checks() or asked() to reach the expected number. Committing a step ends its run, so an
 * answer held back by a gate and let go later must change nothing. The measure tests write
 * observations by hand and move the clock pause by pause, because the watch learns of a result
 * only when it next looks.
 */
#include "Pages/Onboarding/OnboardingModel.h"

#include "Agent/Runtime.h"
#include "Countries/OnboardingCountries.h"
#include "StoreAccess/StoreHosts.h"
#include "FirstRun/KeywordTracking.h"
#include "Records/RankObservation.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Notice.h"
#include "Strings/Onboarding.h"
#include "Strings/TextHelpers.h"
#include "Strings/Toolbar.h"
#include "Work/WindowWork.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Support/RunKit.h"
#include "Support/StepsRig.h"
#include "Support/StoreAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::pageOf;
using testing::StepsRig;
using Step = OnboardingStep;
using Measuring = OnboardingModel::Measuring;
using namespace std::chrono_literals;

SearchResult page(const std::vector<std::string>& ids)
{
    // The order of the ids is the ranking: in {"999", "111111"} the app 111111 has rank 2.
    return SearchResult::page(pageOf(ids), std::nullopt, std::nullopt);
}

std::vector<std::string> texts(const std::vector<KeywordCandidate>& candidates)
{
    std::vector<std::string> out;
    for (const auto& candidate : candidates)
        out.push_back(candidate.text);
    return out;
}

std::vector<std::string> storeIDs(const std::vector<FoundApp>& apps)
{
    std::vector<std::string> ids;
    for (const auto& app : apps)
        ids.push_back(app.storeID);
    return ids;
}

std::vector<std::string> rowIDs(const std::vector<OnboardingModel::CompetitorRow>& rows)
{
    std::vector<std::string> ids;
    for (const auto& row : rows)
        ids.push_back(row.app.storeID);
    return ids;
}

FoundApp found(std::string storeID)
{
    // Only the id is given; the name is made from it, so "205" becomes "App 205". storeID is read
    // twice here and therefore copied, not moved.
    return FoundApp{Store::appStore, storeID, "App " + storeID, std::nullopt, AppFace{}};
}

// The keywords step

TEST(OnboardingKeywordsStep, buildsCandidatesFromTheListingsThenSuggestsAndChecksThem)
{
    StepsRig rig;
    rig.track(Store::appStore, "111111", "Puddle: Rain Radar");
    // The same words in other letter case and after a dash instead of a colon, so that both
    // listings lead to the same two candidates.
    rig.track(Store::googlePlay, "com.puddle", "Puddle - RAIN RADAR");
    // Of the four suggestions two survive. "Rain Radar: Storm App" reads like a title, and "Rain
    // radar" has the key of a candidate from the listing; "rain radar live" and "rain sounds"
    // remain.
    rig.store->suggest("rain radar", {"rain radar live", "Rain Radar: Storm App"});
    rig.store->suggest("rain", {"rain sounds", "Rain radar"});
    rig.store->scripted.script(Store::appStore, "rain radar", "fr", {page({"999", "111111"})});
    rig.store->scripted.script(Store::appStore, "rain sounds", "fr", {SearchResult::offline()});
    auto& model = *rig.model;
    rig.openAt(Step::keywords);
    // Two candidates from the listings and two suggestions make four checks. Waiting for the last
    // of them means the suggestions have been answered as well.
    ASSERT_TRUE(rig.runUntil([&] { return model.checks().size() == 4; }));

    // One candidate per keyword whatever its case, App Store spelling first; the store's
    // suggestions that are new and read like no app's title.
    EXPECT_EQ(texts(model.listing()), (std::vector<std::string>{"puddle", "rain radar"}));
    EXPECT_EQ(texts(model.suggested()),
              (std::vector<std::string>{"rain radar live", "rain sounds"}));
    EXPECT_EQ(model.suggesting(), OnboardingModel::Suggesting::answered);
    ASSERT_TRUE(model.suggestionPlace());
    EXPECT_EQ(*model.suggestionPlace(), *OnboardingCountries::market("fr", Store::appStore));
    // Candidates from the listings start ticked; suggestions wait for the user.
    EXPECT_EQ(model.ticked(), (std::vector<std::string>{"puddle", "rain radar"}));
    const auto& radar = model.checks().at("rain radar");
    ASSERT_FALSE(radar.isUnavailable());
    EXPECT_EQ(radar.reading->status.as<ObservationStatus::Measured>()->rank, 2);
    // An offline answer still counts as a finished check, but one without a reading, so
    // isUnavailable() must be asked before reading is used.
    EXPECT_TRUE(model.checks().at("rain sounds").isUnavailable());

    // Ticks compare keys, and the keywords come in candidate order, not tick order.
    model.toggle(KeywordCandidate::fromName("Rain Radar"));
    // The toggle before this one takes off "rain radar" in spite of its capitals, this one adds
    // "rain sounds", and the next puts "rain radar" back as the last tick. It still comes second
    // in tickedKeywords().
    model.toggle(model.suggested()[1]);
    model.toggle(model.listing()[1]);
    EXPECT_EQ(model.tickedKeywords(),
              (std::vector<std::string>{"puddle", "rain radar", "rain sounds"}));
    EXPECT_EQ(model.plan().keywords, 3);

    // Every keyword in every country, on the store of each of the user's apps.
    EXPECT_TRUE(QCoro::waitFor(model.commitKeywords()));
    // 3 keywords in 2 countries, fr and us, for 2 apps make 12 trackings.
    EXPECT_EQ(rig.trackedTexts().size(), 12U);
    EXPECT_EQ(rig.owner->refreshes, 1);

    // Back on the step with the same apps: nothing is asked again and the ticks stay; a keyword
    // unticked since goes from the trackings the first commit wrote.
    const auto asks = rig.store->suggestionAsks();
    // Both counts are taken before the step is prepared again, so equal counts afterwards mean the
    // store was asked nothing.
    const auto searches = rig.store->searched().size();
    QCoro::waitFor(model.prepareKeywords());
    EXPECT_EQ(rig.store->suggestionAsks(), asks);
    EXPECT_EQ(rig.store->searched().size(), searches);
    EXPECT_EQ(model.ticked().size(), 3U);
    model.toggle(model.listing()[0]);
    EXPECT_TRUE(QCoro::waitFor(model.commitKeywords()));
    const auto tracked = rig.trackedTexts();
    // Without "puddle", 2 keywords in 2 countries for 2 apps are left: the second commit removed 4
    // rows as well as keeping 8.
    EXPECT_EQ(tracked.size(), 8U);
    EXPECT_TRUE(std::none_of(tracked.begin(), tracked.end(),
                             [](const std::string& text) { return text.ends_with(" puddle"); }));
}

TEST(OnboardingKeywordsStep, chooseForMeReplacesTheTicksAndAnEleventhTickChangesNothing)
{
    StepsRig rig;
    rig.track(Store::appStore, "111111", "Puddle: Rain Radar");
    // Six suggestions for each of the two seeds, none of them a duplicate, give the twelve waited
    // for below.
    rig.store->suggest("rain radar", {"rain radar live", "rain radar map", "rain radar alerts",
                                      "rain radar pro", "rain radar uk", "rain radar free"});
    rig.store->suggest("rain", {"rain sounds", "rain gauge", "rain alarm", "rain tracker",
                                "rain forecast", "rain today"});
    auto& model = *rig.model;
    rig.openAt(Step::keywords);
    ASSERT_TRUE(rig.runUntil([&] { return model.suggested().size() == 12; }));

    // Two keywords from the listing are ticked already, so eight of the twelve suggestions fit
    // under the cap of ten: indexes 0 to 7 get in, and index 8 would be the eleventh. A toggle
    // over the cap is ignored and takes nothing else out.
    for (const auto& candidate : model.suggested())
        model.toggle(candidate);
    EXPECT_EQ(model.ticked().size(), OnboardingKeywords::cap);
    EXPECT_TRUE(model.isTicked(model.suggested()[7]));
    EXPECT_FALSE(model.isTicked(model.suggested()[8]));

    // Starts from a full set of ticks that includes "puddle". That it is gone afterwards shows the
    // old ticks were replaced and not merely added to.
    model.chooseForMe();
    EXPECT_TRUE(model.chosenForYou());
    EXPECT_LE(model.ticked().size(), OnboardingKeywords::cap);
    // The app's name is no keyword of its own.
    EXPECT_EQ(std::count(model.ticked().begin(), model.ticked().end(), "puddle"), 0);
    EXPECT_EQ(model.plan().keywords, static_cast<int>(model.ticked().size()));
}

TEST(OnboardingKeywordsStep, aCheckThatAnswersAfterContinueIsDropped)
{
    StepsRig rig;
    rig.track(Store::appStore, "111111", "Puddle: Rain Radar");
    // The search for this term stays unanswered until the gate is set, which leaves its check in
    // flight for as long as the test needs.
    auto& gate = rig.store->hold("rain radar");
    auto& model = *rig.model;
    rig.openAt(Step::keywords);
    // Two searches begun means the held one is truly under way. Committing earlier would test a
    // check that had never started.
    ASSERT_TRUE(rig.runUntil([&] { return rig.store->searched().size() == 2; }));
    // No suggestions were scripted for this store, and an empty answer is told apart from an
    // answered one.
    EXPECT_EQ(model.suggesting(), OnboardingModel::Suggesting::silent);

    EXPECT_TRUE(QCoro::waitFor(model.commitKeywords()));
    // Set after the commit, so the answer reaches a run that has already ended.
    gate.set_value();
    rig.settle();
    // A second round, because the answer that lands in the first may itself queue more work; a
    // check wrongly kept would show by now.
    rig.settle();
    EXPECT_EQ(model.checks().count("rain radar"), 0U);
    EXPECT_EQ(rig.store->searched(), (std::vector<std::string>{"puddle", "rain radar"}));
}

// The competitors step

// The user's App Store app with two keywords tracked in France: eight apps stand ahead of it on
// "rain radar", two of them on "storm" too.
struct DiscoveryRig : StepsRig {
    // Initialised after the StepsRig base, whose database it needs, and before the constructor's
    // body, which tracks keywords for it.
    TrackedApp puddle = track(Store::appStore, "111111", "Puddle");

    DiscoveryRig()
    {
        // Discovery takes its keywords from these trackings when none are ticked in the run, so
        // they have to exist before the step is opened.
        OnboardingSetup::track({"rain radar", "storm"}, {"fr"}, {puddle}, {}, today(), db());
        // 111111 is ninth, which puts eight apps ahead of it.
        store->scripted.script(
            Store::appStore, "rain radar", "fr",
            {page({"201", "202", "203", "204", "205", "206", "207", "208", "111111"})});
        store->scripted.script(Store::appStore, "storm", "fr", {page({"201", "202", "111111"})});
        // Answers the separate search for the app's own name, where it ranks first.
        store->scripted.script(Store::appStore, "Puddle", "fr", {page({"111111"})});
    }
};

TEST(OnboardingCompetitorsStep, discoveryPreselectsTheAppsAheadOnMostKeywordsAndPagesTheRest)
{
    DiscoveryRig rig;
    auto& model = *rig.model;
    rig.openAt(Step::competitors);
    // asked() is checked too, so that a discovery not yet begun is not taken for a finished one.
    ASSERT_TRUE(rig.runUntil([&] { return !model.discovering() && model.asked() == 2; }));
    // The search for the app's name is no part of asked(), so it needs a wait of its own.
    ASSERT_TRUE(rig.runUntil([&] { return !model.nameChecks().empty(); }));

    EXPECT_EQ(model.discoveryPlan().keywords, (std::vector<std::string>{"rain radar", "storm"}));
    EXPECT_EQ(model.stores(), std::vector<Store>{Store::appStore});
    // Two keywords in the one country where they are tracked. The model's wider country list does
    // not count here.
    EXPECT_EQ(model.toAsk(), 2);
    // 201 and 202 are ahead on both keywords, 203 to 208 on one, so only the first two are chosen
    // unasked.
    EXPECT_EQ(storeIDs(model.competitors()), (std::vector<std::string>{"201", "202"}));
    EXPECT_TRUE(model.hasCompetitors());
    EXPECT_EQ(model.nameChecks().at(Store::appStore),
              (OnboardingModel::NameCheck{"Puddle", YourPlace::ranked(1)}));
    ASSERT_TRUE(model.standing(Store::appStore));
    EXPECT_EQ(model.standing(Store::appStore)->searched(), 2);

    auto rows = model.competitorRows(Store::appStore);
    EXPECT_EQ(rowIDs(rows), (std::vector<std::string>{"201", "202", "203"}));
    EXPECT_EQ(model.why(rows[0]), Strings::Onboarding::aheadOn(2, 2, 2));
    // Eight apps were found and the folded list shows three, which leaves five.
    EXPECT_EQ(model.moreFound(Store::appStore), 5);

    // Chosen apps keep a row after the folded list; the store's choice is the user's now.
    model.toggleCompetitor(found("205"));
    model.toggleCompetitor(found("207"));
    EXPECT_EQ(rowIDs(model.competitorRows(Store::appStore)),
              (std::vector<std::string>{"201", "202", "203", "205", "207"}));
    // The rows of 205 and 207 no longer count as hidden: 8 found less 5 shown.
    EXPECT_EQ(model.moreFound(Store::appStore), 3);
    // Apps picked from what discovery found are not counted as added by hand.
    EXPECT_TRUE(model.byHand().empty());
    model.showMore(Store::appStore);
    EXPECT_EQ(model.competitorRows(Store::appStore).size(), 8U);
    EXPECT_EQ(model.moreFound(Store::appStore), 0);
    EXPECT_TRUE(model.canShowLess(Store::appStore));

    // Joins 201, 202, 205 and 207 as the fifth and last one allowed for this store, so the toggle
    // of 204 that follows is ignored.
    model.toggleCompetitor(found("203"));
    EXPECT_TRUE(model.competitorsFull(Store::appStore));
    model.toggleCompetitor(found("204"));
    EXPECT_EQ(model.competitors().size(), 5U);

    // Entering the step again asks nothing and leaves a touched choice alone.
    const auto searched = rig.store->searched().size();
    // The finished searches are used again, so asked() still equals toAsk() and the five chosen
    // apps are not reset to the two of the preselection.
    QCoro::waitFor(model.startDiscovery());
    EXPECT_EQ(rig.store->searched().size(), searched);
    EXPECT_FALSE(model.discovering());
    EXPECT_EQ(model.asked(), model.toAsk());
    EXPECT_EQ(model.competitors().size(), 5U);
}

TEST(OnboardingCompetitorsStep, savingWritesTheChosenAppsWithTheUsersKeywordsAndLinksThem)
{
    DiscoveryRig rig;
    // The two apps that discovery will preselect get a lookup answer each, as saving writes them
    // as new apps.
    rig.answerLookup("201", "Cloudy");
    rig.answerLookup("202", "Stormy");
    auto& model = *rig.model;
    rig.openAt(Step::competitors);
    ASSERT_TRUE(rig.runUntil([&] { return !model.discovering() && model.asked() == 2; }));
    model.toggleMine(FoundApp{Store::appStore, "111111", "Puddle", std::nullopt, AppFace{}});

    EXPECT_TRUE(QCoro::waitFor(model.commitCompetitors()));
    std::vector<std::string> apps;
    for (const auto& app : rig.db().apps())
        apps.push_back(app.storeID + (app.isMine ? " mine" : ""));
    EXPECT_EQ(apps, (std::vector<std::string>{"111111 mine", "201", "202"}));
    // Without keywords ticked in this run, each competitor takes those of the user's app.
    EXPECT_EQ(rig.trackedTexts().size(), 6U);
    const auto links = rig.db().competitorLinks();
    ASSERT_EQ(links.count(*rig.puddle.id), 1U);
    // The links are kept under the user's app, one for each competitor saved.
    EXPECT_EQ(links.at(*rig.puddle.id).size(), 2U);

    // Saving ended the run: a late answer of it changes nothing.
    const CompetitorSearch late{"storm", *OnboardingCountries::market("fr", Store::appStore)};
    // The 1 is the number of the discovery run that saving ended. take() refuses it with false,
    // and the answer is not counted either, so asked() stays at 2.
    EXPECT_FALSE(model.take(page({"209"}), late, 1));
    EXPECT_EQ(model.asked(), 2);

    // Unticked and saved again, what this run wrote goes again.
    model.toggleCompetitor(found("202"));
    EXPECT_TRUE(QCoro::waitFor(model.commitCompetitors()));
    apps.clear();
    for (const auto& app : rig.db().apps())
        apps.push_back(app.storeID);
    EXPECT_EQ(apps, (std::vector<std::string>{"111111", "201"}));
}

TEST(OnboardingCompetitorsStep, savingStopsTheDiscoveryLanesBeforeTheirNextSearch)
{
    DiscoveryRig rig;
    // Holds the first of the two keywords, so that "storm" is still to be asked when the step is
    // saved.
    auto& gate = rig.store->hold("rain radar");
    auto& model = *rig.model;
    rig.openAt(Step::competitors);
    // Waits for the held search to have begun, not ended; committing now catches discovery between
    // two searches.
    ASSERT_TRUE(rig.runUntil([&] {
        const auto searched = rig.store->searched();
        return std::find(searched.begin(), searched.end(), "rain radar") != searched.end();
    }));
    EXPECT_TRUE(model.discovering());

    // Returns while the search is still held, so saving does not wait for it.
    EXPECT_TRUE(QCoro::waitFor(model.commitCompetitors()));
    EXPECT_FALSE(model.discovering());
    gate.set_value();
    rig.settle();
    rig.settle();
    const auto searched = rig.store->searched();
    // With the gate open the lane could go on to "storm". That it was not asked shows the lane
    // looked at its run again before the next search.
    EXPECT_EQ(std::count(searched.begin(), searched.end(), "storm"), 0);
    // The held answer came too late to be counted.
    EXPECT_EQ(model.asked(), 0);
    EXPECT_FALSE(model.discovering());
}

TEST(OnboardingCompetitorsStep, aGooglePlayAppIsCheckedAndDiscoveredOnGooglePlayInThreeCountries)
{
    StepsRig rig;
    rig.track(Store::googlePlay, "com.puddle", "Puddle: Rain Radar");
    // The only term with a scripted page; "com.puddle" stands second in it, hence the rank of 2
    // below.
    rig.store->scripted.script(Store::googlePlay, "rain radar", "fr",
                               {page({"com.other", "com.puddle"})});
    auto& model = *rig.model;
    rig.openAt(Step::keywords);
    ASSERT_TRUE(rig.runUntil([&] { return model.checks().size() == 2; }));
    EXPECT_EQ(model.suggestionPlace(), OnboardingCountries::market("fr", Store::googlePlay));
    const auto& radar = model.checks().at("rain radar");
    ASSERT_FALSE(radar.isUnavailable());
    EXPECT_EQ(radar.reading->status.as<ObservationStatus::Measured>()->rank, 2);

    // Taking "us" out and adding it again after "de" makes the list fr, de, us, gb, so its order
    // differs from the starting one and from the alphabet.
    model.removeCountry("us");
    for (const auto* country : {"de", "us", "gb"})
        model.addCountry(country);
    // Started directly, without moving to the competitors step; the keywords are the two ticked
    // here, since none are tracked yet.
    QCoro::waitFor(model.startDiscovery());
    ASSERT_TRUE(rig.runUntil([&] { return !model.nameChecks().empty(); }));
    EXPECT_EQ(model.stores(), std::vector<Store>{Store::googlePlay});
    // 2 keywords in the first 3 countries make 6 searches. "gb" is the fourth and is left out.
    EXPECT_EQ(model.toAsk(), 6);
    EXPECT_EQ(model.asked(), 6);
    std::set<std::string> countries;
    for (const auto& call : rig.store->scripted.calls()) {
        EXPECT_EQ(call.store, Store::googlePlay);
        // With a capital this is the search for the app's name, not the keyword "puddle". It is
        // made in the first country alone.
        if (call.term == "Puddle") {
            EXPECT_EQ(call.country, "fr");
        }
        countries.insert(call.country);
    }
    EXPECT_EQ(countries, (std::set<std::string>{"de", "fr", "us"}));
    EXPECT_TRUE(rig.store->scripted.lookupCalls().empty());
}

TEST(OnboardingCompetitorsStep, aPastedLinkIsWrittenAtOnceAndTickedUnlessItIsYoursOrElsewhere)
{
    StepsRig rig;
    const auto puddle = rig.track(Store::appStore, "111111", "Puddle");
    OnboardingSetup::track({"rain radar"}, {"fr"}, {puddle}, {}, rig.today(), rig.db());
    rig.answerLookup("555555", "Rival");
    auto& model = *rig.model;
    rig.openAt(Step::competitors);
    ASSERT_TRUE(rig.runUntil([&] { return model.asked() == 1 && !model.discovering(); }));
    ASSERT_EQ(model.stores(), std::vector<Store>{Store::appStore});

    // Dots and letters read as a Google Play package name. The step works on the App Store only,
    // so the text is refused with a message naming the other store.
    model.setRivalQuery("com.rival.app");
    QCoro::waitFor(model.runRivalSearch());
    EXPECT_EQ(model.rivalMessage(), Strings::Onboarding::notOnYourStore(Store::googlePlay));
    model.setRivalQuery("111111");
    QCoro::waitFor(model.runRivalSearch());
    EXPECT_EQ(model.rivalMessage(), Strings::Notice::isYours("Puddle"));
    // Neither refused text left an app behind; the one counted is Puddle.
    EXPECT_EQ(rig.db().apps().size(), 1U);

    // The outer spaces are dropped. Success clears the message left by the text before and empties
    // the field.
    model.setRivalQuery(" 555555 ");
    QCoro::waitFor(model.runRivalSearch());
    EXPECT_EQ(model.rivalMessage(), std::nullopt);
    EXPECT_EQ(model.rivalQuery(), "");
    EXPECT_EQ(storeIDs(model.competitors()), std::vector<std::string>{"555555"});
    EXPECT_EQ(storeIDs(model.byHand()), std::vector<std::string>{"555555"});
    EXPECT_EQ(rig.db().apps().size(), 2U);
    const auto rows = model.competitorRows(Store::appStore);
    // "rain radar" has no scripted page, so discovery found no one and the pasted app has the only
    // row.
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(model.why(rows[0]), Strings::Onboarding::addedByYouNotFound());

    // Unticked, its row stays; saving deletes the app this run wrote.
    model.toggleCompetitor(model.competitors()[0]);
    // byHand() keeps the row, so the app can be ticked again; it leaves the database only with the
    // commit below.
    EXPECT_EQ(model.competitorRows(Store::appStore).size(), 1U);
    EXPECT_TRUE(QCoro::waitFor(model.commitCompetitors()));
    EXPECT_EQ(rig.db().apps().size(), 1U);
}

TEST(OnboardingCompetitorsStep, aHandNameSearchKeepsTheStepsStoresAndLeavesOutTheUsersApps)
{
    StepsRig rig;
    const auto puddle = rig.track(Store::appStore, "111111", "Puddle");
    OnboardingSetup::track({"rain radar"}, {"us"}, {puddle}, {}, rig.today(), rig.db());
    // The answer holds the user's own 111111 beside 222222, so the single row expected below shows
    // that it was filtered out.
    rig.parts->server.on("GET", std::string(kAppStoreSearchHost),
                         testing::nativeSearchTarget("rain"),
                         testing::LoopbackServer::Answer::text(
                             testing::nativeSearchAnswer("rain", {"111111", "222222"})));
    auto& model = *rig.model;
    rig.openAt(Step::competitors);
    ASSERT_TRUE(rig.runUntil([&] { return model.asked() == 1 && !model.discovering(); }));

    model.setRivalQuery("rain");
    QCoro::waitFor(model.runRivalSearch());
    EXPECT_EQ(model.rivalSearching(), OnboardingModel::Searching::answered);
    // No entry at all, not an empty one: Google Play is outside the step's stores and was not
    // asked.
    EXPECT_EQ(model.rivalAnswers().count(Store::googlePlay), 0U);
    EXPECT_EQ(storeIDs(model.rivalResults(Store::appStore)), std::vector<std::string>{"222222"});

    // Ticked from the hand search, the app is the user's choice and counts as added by hand.
    model.toggleCompetitor(model.rivalResults(Store::appStore)[0]);
    EXPECT_EQ(storeIDs(model.byHand()), std::vector<std::string>{"222222"});
    // Unticks and ticks the same app once more. It must not be entered in byHand() a second time.
    model.toggleCompetitor(model.rivalResults(Store::appStore)[0]);
    model.toggleCompetitor(model.rivalResults(Store::appStore)[0]);
    EXPECT_EQ(model.byHand().size(), 1U);
    // Marks the store whose choice the user has changed, which later discovery must leave alone.
    EXPECT_EQ(model.touched(), std::set<Store>{Store::appStore});
}

TEST(OnboardingCompetitorsStep, theFooterNamesARivalFollowedInBothStoresOnce)
{
    StepsRig rig;
    const auto puddle = rig.track(Store::appStore, "111111", "Puddle");
    OnboardingSetup::track({"rain radar"}, {"us"}, {puddle}, {}, rig.today(), rig.db());
    auto& model = *rig.model;
    rig.openAt(Step::competitors);
    ASSERT_TRUE(rig.runUntil([&] { return model.asked() == 1 && !model.discovering(); }));
    ASSERT_EQ(model.step(), Step::competitors);
    const auto rival = [](Store store, std::string storeID, std::string name) {
        return FoundApp{store, std::move(storeID), std::move(name), std::nullopt, AppFace{}};
    };
    // The app's own summary, which the app step's footer shows, names the rivals the same way.
    model.toggleMine(rival(Store::appStore, "111111", "Puddle"));
    model.toggleCompetitor(rival(Store::appStore, "201", "Coinwise"));
    model.toggleCompetitor(rival(Store::appStore, "202", "Spendly"));
    model.toggleCompetitor(rival(Store::googlePlay, "com.coinwise", "Coinwise"));
    model.toggleCompetitor(rival(Store::googlePlay, "com.ledgerly", "Ledgerly"));
    // Four apps but three names: Coinwise is followed in both stores and is named once, at its
    // first place.
    ASSERT_EQ(model.competitors().size(), 4U);
    const auto names =
        Strings::Onboarding::competitors(Strings::list({"Coinwise", "Spendly", "Ledgerly"}));
    EXPECT_EQ(model.footerNote(),
              (OnboardingModel::Note{OnboardingModel::Note::Kind::picked, names}));
    ASSERT_TRUE(model.pickedSummary());
    EXPECT_EQ(*model.pickedSummary(),
              Strings::Onboarding::yourApp("Puddle", "App Store") + " · " + names);
}

// The measure step

// The user's App Store app tracking two keywords in France, at the measure step.
struct MeasureRig : StepsRig {
    TrackedApp puddle = track(Store::appStore, "111111", "Puddle");

    MeasureRig()
    {
        // The page opened at landing is that of the user's product as the owner shows it, so the
        // owner needs one before the measurement ends.
        Product product;
        product.id = "mine|Puddle";
        product.isMine = true;
        owner->shown = {product};
        OnboardingSetup::track({"rain radar", "storm"}, {"fr"}, {puddle}, {}, today(), db());
        // Comes last, since opening the step reads the product and the trackings set up above.
        openAt(Step::measure);
    }

    // The first sample of the day of one of the two tracked phrases.
    void measured(std::size_t phrase = 0)
    {
        // phrase is an index into the rows of trackings(), 0 or 1 here; at() throws for a larger
        // one.
        const auto row = db().trackings().at(phrase);
        RankObservation observation;
        observation.day = today();
        observation.appID = *puddle.id;
        observation.phraseID = *row.phrase.id;
        observation.sample = 0;
        // The rank itself plays no part in these tests; what counts is that the phrase has a
        // result for the day.
        observation.status = ObservationStatus::measured(4);
        // Taken from the virtual clock the watch waits on, so the result is never dated apart from
        // the model's own time.
        observation.measuredAt = clock->now();
        observation.source = "test";
        db().record(observation);
    }
    std::optional<std::string> stored() { return db().setting(OnboardingRecord::key); }
};

TEST(OnboardingMeasureStep, preparingShowsTheAppleAppThePlanAndTheDailyTime)
{
    StepsRig rig;
    rig.data->schedule = LaunchAgent::Schedule{7, 5};
    // The Google Play app is tracked first, so an App Store icon below is a preference and not the
    // order of the rows.
    const auto play = rig.track(Store::googlePlay, "com.puddle", "Puddle - Rain");
    const auto apple = rig.track(Store::appStore, "111111", "Puddle: Rain Radar");
    OnboardingSetup::track({"rain radar"}, {"us", "fr"}, {play, apple}, {}, rig.today(), rig.db());
    auto& model = *rig.model;
    rig.openAt(Step::measure);

    // Hour 7 and minute 5 are both filled up to two digits.
    EXPECT_EQ(model.dailyTime(), "07:05");
    EXPECT_EQ(model.appName(), "Puddle");
    ASSERT_TRUE(model.iconApp());
    EXPECT_EQ(model.iconApp()->store, Store::appStore);
    // One keyword makes four trackings here, in 2 countries for 2 apps, but the plan counts it
    // once.
    EXPECT_EQ(model.plan().keywords, 1);
    EXPECT_EQ(model.plan().countries, (std::vector<std::string>{"fr", "us"}));
    EXPECT_EQ(model.plan().stores, (std::vector<Store>{Store::appStore, Store::googlePlay}));
}

// The quit while the first measurement's watch reads its progress: the watch ends at its next wait
// instead of polling on a clock that no longer waits, and its work ends within the quit's limit.
TEST(OnboardingMeasureStep, aQuitEndsTheWatchWithinTheQuitLimit)
{
    MeasureRig rig;
    rig.model->primary();
    ASSERT_EQ(rig.model->measuring().measuringCase, Measuring::Case::running);
    rig.pass(OnboardingModel::watchPause);
    // The watch must be back in a wait before the quit, as that wait is what the quit has to end.
    ASSERT_TRUE(rig.runUntil([&] { return rig.clock->pendingWaits() > 0; }));
    rig.data->requestQuit();
    // The model is destroyed inside the quit, and the result says whether its work ended within
    // the limit.
    EXPECT_TRUE(quitWindowWork(*rig.clock, [&] { rig.model.reset(); }));
}

TEST(OnboardingMeasureStep, landsOnTheTodayPageOnceTheFirstResultHasShownAWhile)
{
    MeasureRig rig;
    auto& model = *rig.model;
    // An app taken over from the catalogue but not yet in the database. It is written in the
    // background once measuring starts, which takes the number of apps from 1 to 2.
    model.setOtherApps(
        {CatalogueApp{Store::appStore, "777777", "Puddle Pro", std::nullopt, false}});

    model.primary();
    EXPECT_EQ(rig.owner->measures, 1);
    EXPECT_TRUE(model.presentingMeasurement());
    EXPECT_TRUE(model.isShown());
    EXPECT_EQ(model.measuring().measuringCase, Measuring::Case::running);
    rig.settle();
    // Saved when the measurement starts, not when it lands, so a program closed in between does
    // not open the introduction again.
    EXPECT_EQ(rig.stored(), "finished");
    // Never asked before; the apps kept from the catalogue are written meanwhile.
    ASSERT_TRUE(rig.runUntil([&] { return rig.owner->facesFilled == 1; }));
    EXPECT_EQ(rig.owner->permissionsAsked, 1);
    EXPECT_TRUE(model.otherApps().empty());
    EXPECT_EQ(rig.db().apps().size(), 2U);

    // A first result at 0.9 s: landing at the first look more than 3.5 s after it.
    rig.measured();
    // The looks come 0.9 s apart. The first one, at 0.9 s, sees the result; those at 1.8, 2.7 and
    // 3.6 s are at most 2.7 s later, so no page opens yet.
    for (int cycle = 1; cycle <= 4; ++cycle) {
        rig.pass(OnboardingModel::watchPause);
        EXPECT_TRUE(rig.owner->pages.empty()) << cycle;
    }
    EXPECT_EQ(model.measuring().progress.searched, 1);
    // The fifth look, at 4.5 s, comes 3.6 s after the result and is the first past the 3.5 s.
    rig.pass(OnboardingModel::watchPause);
    ASSERT_TRUE(rig.runUntil([&] { return !model.presentingMeasurement(); }));
    EXPECT_EQ(rig.owner->pages, std::vector<Page>{Page::today("mine|Puddle")});
    EXPECT_FALSE(model.isShown());

    // After landing the main window is refreshed until every phrase was searched.
    const auto refreshes = rig.owner->refreshes;
    rig.pass(OnboardingModel::followPause);
    EXPECT_EQ(rig.owner->refreshes, refreshes + 1);
    // With the second phrase searched, the next look refreshes one last time and the loop ends,
    // which leaves no wait pending.
    rig.measured(1);
    rig.pass(OnboardingModel::followPause);
    EXPECT_EQ(rig.owner->refreshes, refreshes + 2);
    EXPECT_EQ(rig.clock->pendingWaits(), 0U);
    // Its end only stops the refreshes: the icons fetched stay those of the kept catalogue apps.
    EXPECT_EQ(rig.owner->facesFilled, 1);
}

TEST(OnboardingMeasureStep, aPressAfterTheFirstSecondLandsOnceAndTheWatchNeverAgain)
{
    MeasureRig rig;
    auto& model = *rig.model;
    model.primary();
    rig.pass(500ms);
    // At 0.5 s a press is ignored, so a double click on the button does not skip the measurement.
    model.primary();
    rig.settle();
    EXPECT_TRUE(model.presentingMeasurement());

    rig.pass(OnboardingModel::watchPause);
    // 1.4 s have passed, so this press lands, even though no result has come yet.
    model.primary();
    ASSERT_TRUE(rig.runUntil([&] { return !model.presentingMeasurement(); }));
    EXPECT_EQ(rig.owner->pages.size(), 1U);
    EXPECT_EQ(rig.owner->refreshes, 1);

    // The watch ended with the press: it lands no second time, and only the follow loop
    // refreshes, until both phrases are searched.
    rig.measured(0);
    // Both phrases are searched before the follow loop first looks, so it refreshes once, from 1
    // to 2, and ends.
    rig.measured(1);
    rig.clock->advance(60s);
    rig.settle();
    // A second long advance gives a loop still running the chance to show itself in the counts
    // below.
    rig.clock->advance(60s);
    rig.settle();
    EXPECT_EQ(rig.owner->pages.size(), 1U);
    EXPECT_EQ(rig.owner->refreshes, 2);
}

TEST(OnboardingMeasureStep, aResultlessMeasurementStallsAfterNinetySeconds)
{
    MeasureRig rig;
    auto& model = *rig.model;
    model.primary();
    // 100 looks at 0.9 s apart reach exactly 90 s, which is not yet over the limit; the look at
    // 90.9 s is.
    for (int cycle = 0; cycle < 100; ++cycle)
        rig.pass(OnboardingModel::watchPause);
    EXPECT_EQ(model.measuring().measuringCase, Measuring::Case::running);
    rig.pass(OnboardingModel::watchPause);
    EXPECT_EQ(model.measuring().measuringCase, Measuring::Case::stalled);
    EXPECT_TRUE(model.presentingMeasurement());

    // A result turns it back to running, and lands more than 3.5 s on.
    rig.measured();
    rig.pass(OnboardingModel::watchPause);
    EXPECT_EQ(model.measuring().measuringCase, Measuring::Case::running);
    // Three more looks bring the time since the result to 2.7 s, the one after them to 3.6 s.
    for (int cycle = 0; cycle < 3; ++cycle)
        rig.pass(OnboardingModel::watchPause);
    EXPECT_TRUE(model.presentingMeasurement());
    rig.pass(OnboardingModel::watchPause);
    EXPECT_TRUE(rig.runUntil([&] { return !model.presentingMeasurement(); }));
    // Gives the follow loop its last missing phrase, so that it ends and the test leaves no wait
    // behind.
    rig.measured(1);
    rig.pass(OnboardingModel::followPause);
    EXPECT_EQ(rig.clock->pendingWaits(), 0U);
}

TEST(OnboardingMeasureStep, settingUpLaterDuringTheMeasurementEndsTheWatchWithoutLanding)
{
    MeasureRig rig;
    auto& model = *rig.model;
    model.primary();
    rig.pass(OnboardingModel::watchPause);
    model.setUpLater();
    EXPECT_FALSE(model.isShown());
    rig.settle();
    // This page comes from setUpLater() itself, which opens the main window at once.
    EXPECT_EQ(rig.owner->pages.size(), 1U);
    // The progress was already "finished" when measuring began, and putting the setup off now does
    // not turn it into a skipped one.
    EXPECT_EQ(rig.db().setting(OnboardingRecord::key), "finished");

    rig.measured(0);
    rig.measured(1);
    // Both phrases have results, so a watch still alive would land within these advances and a
    // follow loop would refresh. Pages and refreshes both stay at 1.
    rig.clock->advance(10s);
    rig.settle();
    rig.clock->advance(10s);
    rig.settle();
    EXPECT_EQ(rig.owner->pages.size(), 1U);
    EXPECT_EQ(rig.owner->refreshes, 1);
    EXPECT_EQ(rig.clock->pendingWaits(), 0U);
}

TEST(OnboardingMeasureStep, aMeasurementThatCannotStartKeepsTheStepAndSaysSo)
{
    MeasureRig rig;
    rig.owner->measureStarts = false;
    auto& model = *rig.model;
    model.primary();
    rig.settle();
    EXPECT_EQ(model.appMessage(), Strings::Toolbar::measureFailed(Strings::Notice::noDatabase()));
    // Equal to a fresh value: the failed start leaves no trace of a run, and the step can be tried
    // again.
    EXPECT_EQ(model.measuring(), Measuring{});
    EXPECT_FALSE(model.presentingMeasurement());
    // "finished" is written only when the measurement really starts, so the next start of the
    // program comes back to this step.
    EXPECT_EQ(rig.stored(), "at:measure");
    EXPECT_EQ(rig.clock->pendingWaits(), 0U);
}

} // namespace
} // namespace tallisk
