/*
 * Checks the wording of the text catalogue in English and French, one GoogleTest case per
 * namespace or family. A table case hands labelled addresses of texts to expectCatalogueTable,
 * which applies the shared rules; texts that exist as functions have no such address and are
 * called under each language in turn. The last case tests the rules themselves, feeding them
 * faulty forms while GoogleTest's failure reports are captured, then sound forms that must pass.
 * The tables are lists kept by hand, so a text added to the catalogue needs an entry of its own
 * here. No case hands a result to another.
 */
#include "Strings/Apps.h"
#include "Strings/Bands.h"
#include "Strings/Charts.h"
#include "Strings/Coherence.h"
#include "Strings/Competition.h"
#include "Strings/Competitors.h"
#include "Strings/Export.h"
#include "Strings/Grid.h"
#include "Strings/Guide.h"
#include "Strings/Headline.h"
#include "Strings/Health.h"
#include "Strings/Ideas.h"
#include "Strings/Import.h"
#include "Strings/Keyword.h"
#include "Strings/Keywords.h"
#include "Strings/Listing.h"
#include "Strings/Lists.h"
#include "Strings/LocalWords.h"
#include "Strings/Market.h"
#include "Strings/Measuring.h"
#include "Strings/Move.h"
#include "Strings/NameWatchDetail.h"
#include "Strings/Nav.h"
#include "Strings/Niche.h"
#include "Strings/Notes.h"
#include "Strings/Notice.h"
#include "Strings/Onboarding.h"
#include "Strings/Overview.h"
#include "Strings/OverviewScale.h"
#include "Strings/Plan.h"
#include "Strings/Provenance.h"
#include "Strings/Reviews.h"
#include "Strings/RivalChanges.h"
#include "Strings/Seal.h"
#include "Strings/Settings.h"
#include "Strings/Setup.h"
#include "Strings/SideNav.h"
#include "Strings/Sidebar.h"
#include "Strings/Sources.h"
#include "Strings/Status.h"
#include "Strings/Steps.h"
#include "Strings/ToDo.h"
#include "Strings/ToWatch.h"
#include "Strings/Today.h"
#include "Strings/Toolbar.h"
#include "Strings/Verdict.h"
#include "Strings/Webhook.h"
#include "Strings/Work.h"

#include "CatalogueChecks.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::expectCatalogueTable;
using testing::NamedText;

// Every plain text and counted form of the catalogue, aliases included, one test per namespace or
// family: both languages present, the typography of each language, no no-break space, the
// computer never called a Mac nor sent to a macOS-only place, the product name never elided.
TEST(CatalogueTables, Today)
{
    // Each entry pairs a label with the address of a text rather than with a string already picked
    // for one language, so the check can look at both languages. A counted text has no single
    // wording: its one and other forms are texts of their own and need an entry each. Here 31
    // plain texts and 5 counted ones (placesAhead, failedYesterday, keywordsAhead, gained, lost)
    // give 31 + 2 × 5 = 41 entries. Listing one form and forgetting the other still compiles, and
    // this table then leaves the forgotten form unchecked.
    expectCatalogueTable(
        {NamedText{"Today.whatMoved", &Strings::Today::whatMoved},
         NamedText{"Today.sevenDays", &Strings::Today::sevenDays},
         NamedText{"Today.noMoveYet", &Strings::Today::noMoveYet},
         NamedText{"Today.movesAfterFirst", &Strings::Today::movesAfterFirst},
         NamedText{"Today.twoDaysNeeded", &Strings::Today::twoDaysNeeded},
         NamedText{"Today.toWatch", &Strings::Today::toWatch},
         NamedText{"Today.nothingToReport", &Strings::Today::nothingToReport},
         NamedText{"Today.quiet", &Strings::Today::quiet},
         NamedText{"Today.placesAhead one", &Strings::Today::placesAhead.one},
         NamedText{"Today.placesAhead other", &Strings::Today::placesAhead.other},
         NamedText{"Today.aheadWhileAbsent", &Strings::Today::aheadWhileAbsent},
         NamedText{"Today.sinceYesterday", &Strings::Today::sinceYesterday},
         NamedText{"Today.newToday", &Strings::Today::newToday},
         NamedText{"Today.noMeasureSinceChange", &Strings::Today::noMeasureSinceChange},
         NamedText{"Today.failedYesterday one", &Strings::Today::failedYesterday.one},
         NamedText{"Today.failedYesterday other", &Strings::Today::failedYesterday.other},
         NamedText{"Today.reasonOnHover", &Strings::Today::reasonOnHover},
         NamedText{"Today.formatChanged", &Strings::Today::formatChanged},
         NamedText{"Today.listingReadWaits", &Strings::Today::listingReadWaits},
         NamedText{"Today.hostBlocked", &Strings::Today::hostBlocked},
         NamedText{"Today.canaryFailed", &Strings::Today::canaryFailed},
         NamedText{"Today.appNotFound", &Strings::Today::appNotFound},
         NamedText{"Today.daysMissing", &Strings::Today::daysMissing},
         NamedText{"Today.byCountry", &Strings::Today::byCountry},
         NamedText{"Today.inTheTop10", &Strings::Today::inTheTop10},
         NamedText{"Today.whoIsAhead", &Strings::Today::whoIsAhead},
         NamedText{"Today.whoIsAheadDetail", &Strings::Today::whoIsAheadDetail},
         NamedText{"Today.noOneAhead", &Strings::Today::noOneAhead},
         NamedText{"Today.noOneAheadDetail", &Strings::Today::noOneAheadDetail},
         NamedText{"Today.keywordsAhead one", &Strings::Today::keywordsAhead.one},
         NamedText{"Today.keywordsAhead other", &Strings::Today::keywordsAhead.other},
         NamedText{"Today.noRatingYet", &Strings::Today::noRatingYet},
         NamedText{"Today.follow", &Strings::Today::follow},
         NamedText{"Today.following", &Strings::Today::following},
         NamedText{"Today.sealHelp", &Strings::Today::sealHelp},
         NamedText{"Today.top10Help", &Strings::Today::top10Help},
         NamedText{"Today.correctedHelp", &Strings::Today::correctedHelp},
         NamedText{"Today.gained one", &Strings::Today::gained.one},
         NamedText{"Today.gained other", &Strings::Today::gained.other},
         NamedText{"Today.lost one", &Strings::Today::lost.one},
         NamedText{"Today.lost other", &Strings::Today::lost.other}});
}

// The second argument of TEST names what the table covers, so a failing run already points to the
// header to open, and a filter such as CatalogueTables.Apps runs this table alone. The name must
// stay unique within CatalogueTables: GoogleTest builds a class name from the two arguments, and a
// second Apps in this suite would not compile.
TEST(CatalogueTables, Apps)
{
    // The outer braces make the list and the inner ones make the entry. Keep both even for a
    // single text, so that a second one can follow after a comma without any change to the call.
    expectCatalogueTable({NamedText{"Apps.title", &Strings::Apps::title}});
}

TEST(CatalogueTables, Notice)
{
    // The compiler checks the address but not the label. Renaming or removing a text in its header
    // breaks the build here, which is the cue to update the entry. A label left over from a copied
    // line builds without complaint, and a failure would then point at the wrong text. Change the
    // two halves of an entry together.
    expectCatalogueTable(
        {NamedText{"Notice.noDatabase", &Strings::Notice::noDatabase},
         NamedText{"Notice.tryAgain", &Strings::Notice::tryAgain},
         NamedText{"Notice.close", &Strings::Notice::close},
         NamedText{"Notice.pasteALink", &Strings::Notice::pasteALink},
         NamedText{"Notice.trackNeeds", &Strings::Notice::trackNeeds},
         NamedText{"Notice.invalidMeaning", &Strings::Notice::invalidMeaning},
         NamedText{"Notice.copied one", &Strings::Notice::copied.one},
         NamedText{"Notice.copied other", &Strings::Notice::copied.other},
         NamedText{"Notice.opensAsIs", &Strings::Notice::opensAsIs},
         NamedText{"Notice.openFromApplications", &Strings::Notice::openFromApplications}});
}

TEST(CatalogueTables, Toolbar)
{
    // Toolbar::measuring is a text, so its address can be listed, while Strings::Work::measuring
    // is a function and is checked by a call further down. The same member name can therefore need
    // a table entry in one namespace and a call in another; the declaration decides, not the name.
    expectCatalogueTable(
        {NamedText{"Toolbar.measureNow", &Strings::Toolbar::measureNow},
         NamedText{"Toolbar.measuring", &Strings::Toolbar::measuring},
         NamedText{"Toolbar.measureHelp", &Strings::Toolbar::measureHelp},
         NamedText{"Toolbar.measuringInBackground", &Strings::Toolbar::measuringInBackground},
         NamedText{"Toolbar.alreadyMeasuring", &Strings::Toolbar::alreadyMeasuring},
         NamedText{"Toolbar.measuredOffline", &Strings::Toolbar::measuredOffline},
         NamedText{"Toolbar.exportMenu", &Strings::Toolbar::exportMenu},
         NamedText{"Toolbar.exportHelp", &Strings::Toolbar::exportHelp},
         NamedText{"Toolbar.copyTable", &Strings::Toolbar::copyTable},
         NamedText{"Toolbar.saveForSpreadsheets", &Strings::Toolbar::saveForSpreadsheets},
         NamedText{"Toolbar.exportTable", &Strings::Toolbar::exportTable},
         NamedText{"Toolbar.exportHistory", &Strings::Toolbar::exportHistory}});
}

TEST(CatalogueTables, Sidebar)
{
    // Sidebar.settings and Sidebar.competitors are texts, whereas Strings::Settings and
    // Strings::Competitors are namespaces with tables of their own. Checking the texts here says
    // nothing about those namespaces, and the capital letter is what tells the two kinds of name
    // apart.
    expectCatalogueTable({NamedText{"Sidebar.competitors", &Strings::Sidebar::competitors},
                          NamedText{"Sidebar.findKeywords", &Strings::Sidebar::findKeywords},
                          NamedText{"Sidebar.proposeListing", &Strings::Sidebar::proposeListing},
                          NamedText{"Sidebar.settings", &Strings::Sidebar::settings},
                          NamedText{"Sidebar.appearance", &Strings::Sidebar::appearance},
                          NamedText{"Sidebar.noApp", &Strings::Sidebar::noApp},
                          NamedText{"Sidebar.noAppHint", &Strings::Sidebar::noAppHint},
                          NamedText{"Sidebar.addApp", &Strings::Sidebar::addApp}});
}

TEST(CatalogueTables, Work)
{
    // Two more names of Strings::Work, adding and measuring, are functions because they share
    // their name with a composed form. A function gives no address of a text, so
    // plainFormsOfComposedNames checks them by calling them. If a text listed here becomes such a
    // function, its entry stops compiling and the check has to move to that test.
    expectCatalogueTable({NamedText{"Work.working", &Strings::Work::working},
                          NamedText{"Work.removing", &Strings::Work::removing},
                          NamedText{"Work.searching", &Strings::Work::searching},
                          NamedText{"Work.stop", &Strings::Work::stop}});
}

TEST(CatalogueTables, Lists)
{
    expectCatalogueTable({NamedText{"Lists.showLess", &Strings::Lists::showLess}});
}

TEST(CatalogueTables, Niche)
{
    expectCatalogueTable({NamedText{"Niche.stop", &Strings::Niche::stop},
                          NamedText{"Niche.popularity", &Strings::Niche::popularity},
                          NamedText{"Niche.difficulty", &Strings::Niche::difficulty},
                          NamedText{"Niche.country", &Strings::Niche::country}});
}

TEST(CatalogueTables, Settings)
{
    expectCatalogueTable(
        {NamedText{"Settings.languageSystem", &Strings::Settings::languageSystem},
         NamedText{"Settings.appearanceSystem", &Strings::Settings::appearanceSystem}});
}

TEST(CatalogueTables, Keywords)
{
    // Strings::Keywords and Strings::Keyword are two namespaces one letter apart, and both declare
    // popularity. An entry labelled Keywords.popularity that took &Strings::Keyword::popularity
    // would compile and check the other namespace's text, leaving this one out. Look at the final
    // s in both halves when adding or copying a line.
    expectCatalogueTable(
        {NamedText{"Keywords.title", &Strings::Keywords::title},
         NamedText{"Keywords.lead", &Strings::Keywords::lead},
         NamedText{"Keywords.findAndAdd", &Strings::Keywords::findAndAdd},
         NamedText{"Keywords.noKeyword", &Strings::Keywords::noKeyword},
         NamedText{"Keywords.noneInFilter", &Strings::Keywords::noneInFilter},
         NamedText{"Keywords.measuredHow", &Strings::Keywords::measuredHow},
         NamedText{"Keywords.allCountries", &Strings::Keywords::allCountries},
         NamedText{"Keywords.searchPrompt", &Strings::Keywords::searchPrompt},
         NamedText{"Keywords.asList", &Strings::Keywords::asList},
         NamedText{"Keywords.byCountry", &Strings::Keywords::byCountry},
         NamedText{"Keywords.keyword", &Strings::Keywords::keyword},
         NamedText{"Keywords.country", &Strings::Keywords::country},
         NamedText{"Keywords.position", &Strings::Keywords::position},
         NamedText{"Keywords.positionHelp", &Strings::Keywords::positionHelp},
         NamedText{"Keywords.change", &Strings::Keywords::change},
         NamedText{"Keywords.changeHelp", &Strings::Keywords::changeHelp},
         NamedText{"Keywords.best", &Strings::Keywords::best},
         NamedText{"Keywords.bestHelp", &Strings::Keywords::bestHelp},
         NamedText{"Keywords.popularity", &Strings::Keywords::popularity},
         NamedText{"Keywords.difficulty", &Strings::Keywords::difficulty},
         NamedText{"Keywords.difficultyHelp", &Strings::Keywords::difficultyHelp},
         NamedText{"Keywords.notMeasured", &Strings::Keywords::notMeasured},
         NamedText{"Keywords.doubtful", &Strings::Keywords::doubtful},
         NamedText{"Keywords.popularityUnknown", &Strings::Keywords::popularityUnknown},
         NamedText{"Keywords.difficultyUnknown", &Strings::Keywords::difficultyUnknown},
         NamedText{"Keywords.popularityHint", &Strings::Keywords::popularityHint},
         NamedText{"Keywords.connectAppleAds", &Strings::Keywords::connectAppleAds}});
}

TEST(CatalogueTables, Grid)
{
    expectCatalogueTable(
        {NamedText{"Grid.title", &Strings::Grid::title},
         NamedText{"Grid.keyword", &Strings::Grid::keyword},
         NamedText{"Grid.notTrackedInCountry", &Strings::Grid::notTrackedInCountry},
         NamedText{"Grid.notTrackedHere", &Strings::Grid::notTrackedHere},
         NamedText{"Grid.storeCorrects", &Strings::Grid::storeCorrects},
         NamedText{"Grid.paleProvisional", &Strings::Grid::paleProvisional},
         NamedText{"Grid.noMeasureHover", &Strings::Grid::noMeasureHover}});
}

TEST(CatalogueTables, Plan)
{
    // Plan::keyword and Plan::keywords are two plain texts, not the two forms of a counted one, so
    // each is listed under its bare name. Throughout the tables a label ends in the separate word
    // one or other just where the address ends in .one or .other.
    expectCatalogueTable(
        {NamedText{"Plan.name", &Strings::Plan::name},
         NamedText{"Plan.keyword", &Strings::Plan::keyword},
         NamedText{"Plan.keywords", &Strings::Plan::keywords},
         NamedText{"Plan.stepKeywords", &Strings::Plan::stepKeywords},
         NamedText{"Plan.popularity", &Strings::Plan::popularity},
         NamedText{"Plan.difficulty", &Strings::Plan::difficulty},
         NamedText{"Plan.inTheName", &Strings::Plan::inTheName},
         NamedText{"Plan.inTheSubtitle", &Strings::Plan::inTheSubtitle},
         NamedText{"Plan.inTheShortDescription", &Strings::Plan::inTheShortDescription}});
}

TEST(CatalogueTables, ToDo)
{
    expectCatalogueTable({NamedText{"ToDo.popularity", &Strings::ToDo::popularity},
                          NamedText{"ToDo.difficulty", &Strings::ToDo::difficulty}});
}

TEST(CatalogueTables, Onboarding)
{
    expectCatalogueTable({NamedText{"Onboarding.keywords", &Strings::Onboarding::keywords},
                          NamedText{"Onboarding.everyDay", &Strings::Onboarding::everyDay}});
}

TEST(CatalogueTables, OverviewScale)
{
    // allCountries is a member of Keywords and Reviews too, and each of the three is listed in its
    // own table. Changing the wording in one namespace reaches the others only where they are
    // aliases of it, so read the declarations before relying on that.
    expectCatalogueTable(
        {NamedText{"OverviewScale.allCountries", &Strings::OverviewScale::allCountries},
         NamedText{"OverviewScale.lastThirtyDays", &Strings::OverviewScale::lastThirtyDays}});
}

TEST(CatalogueTables, Reviews)
{
    expectCatalogueTable({NamedText{"Reviews.allCountries", &Strings::Reviews::allCountries},
                          NamedText{"Reviews.openSettings", &Strings::Reviews::openSettings},
                          NamedText{"Reviews.titleColumn", &Strings::Reviews::titleColumn}});
}

TEST(CatalogueTables, Keyword)
{
    // The names thirtyDays, ninetyDays and over7Days carry a fixed number, and these texts are
    // plain ones: one entry each, with no one and other forms. Strings::Keyword::experiment does
    // not fit in this list because it is a function; plainFormsOfComposedNames calls it in each
    // language instead.
    expectCatalogueTable(
        {NamedText{"Keyword.period", &Strings::Keyword::period},
         NamedText{"Keyword.thirtyDays", &Strings::Keyword::thirtyDays},
         NamedText{"Keyword.ninetyDays", &Strings::Keyword::ninetyDays},
         NamedText{"Keyword.all", &Strings::Keyword::all},
         NamedText{"Keyword.over7Days", &Strings::Keyword::over7Days},
         NamedText{"Keyword.bestRank", &Strings::Keyword::bestRank},
         NamedText{"Keyword.popularity", &Strings::Keyword::popularity},
         NamedText{"Keyword.popularityHelp", &Strings::Keyword::popularityHelp},
         NamedText{"Keyword.competition", &Strings::Keyword::competition},
         NamedText{"Keyword.competitionUnknownHelp", &Strings::Keyword::competitionUnknownHelp},
         NamedText{"Keyword.notEnoughReviews", &Strings::Keyword::notEnoughReviews},
         NamedText{"Keyword.appStoreOnly", &Strings::Keyword::appStoreOnly},
         NamedText{"Keyword.correction", &Strings::Keyword::correction},
         NamedText{"Keyword.correctionHelp", &Strings::Keyword::correctionHelp},
         NamedText{"Keyword.chartRank", &Strings::Keyword::chartRank},
         NamedText{"Keyword.rankOverTime", &Strings::Keyword::rankOverTime},
         NamedText{"Keyword.rankOneAtTop", &Strings::Keyword::rankOneAtTop},
         NamedText{"Keyword.footnote", &Strings::Keyword::footnote},
         NamedText{"Keyword.chartSegment", &Strings::Keyword::chartSegment},
         NamedText{"Keyword.chartChange", &Strings::Keyword::chartChange},
         NamedText{"Keyword.chartAfterFirst", &Strings::Keyword::chartAfterFirst},
         NamedText{"Keyword.chartFirstDay", &Strings::Keyword::chartFirstDay},
         NamedText{"Keyword.topTen", &Strings::Keyword::topTen},
         NamedText{"Keyword.changedIn7Days", &Strings::Keyword::changedIn7Days},
         NamedText{"Keyword.newEntry", &Strings::Keyword::newEntry},
         NamedText{"Keyword.rankingAfterFirst", &Strings::Keyword::rankingAfterFirst},
         NamedText{"Keyword.sevenDaysBefore", &Strings::Keyword::sevenDaysBefore},
         NamedText{"Keyword.since", &Strings::Keyword::since},
         NamedText{"Keyword.tooEarly", &Strings::Keyword::tooEarly},
         NamedText{"Keyword.noChange", &Strings::Keyword::noChange},
         NamedText{"Keyword.whereRankComesFrom", &Strings::Keyword::whereRankComesFrom},
         NamedText{"Keyword.whereMeasureComesFrom", &Strings::Keyword::whereMeasureComesFrom},
         NamedText{"Keyword.noMeasureYet", &Strings::Keyword::noMeasureYet}});
}

TEST(CatalogueTables, Market)
{
    // detail is the one counted text of this table, so 14 plain texts and its 2 forms make 16
    // entries. Turning a plain text into a counted one changes its type, and its bare address no
    // longer names a single text: replace the entry with two, for .one and .other.
    expectCatalogueTable(
        {NamedText{"Market.keywords", &Strings::Market::keywords},
         NamedText{"Market.detail one", &Strings::Market::detail.one},
         NamedText{"Market.detail other", &Strings::Market::detail.other},
         NamedText{"Market.keywordMeaning", &Strings::Market::keywordMeaning},
         NamedText{"Market.rank", &Strings::Market::rank},
         NamedText{"Market.sevenDays", &Strings::Market::sevenDays},
         NamedText{"Market.competition", &Strings::Market::competition},
         NamedText{"Market.topFive", &Strings::Market::topFive},
         NamedText{"Market.inName", &Strings::Market::inName},
         NamedText{"Market.inSubtitle", &Strings::Market::inSubtitle},
         NamedText{"Market.inShortDescription", &Strings::Market::inShortDescription},
         NamedText{"Market.nameAndSubtitle", &Strings::Market::nameAndSubtitle},
         NamedText{"Market.nameAndShortDescription", &Strings::Market::nameAndShortDescription},
         NamedText{"Market.notInListing", &Strings::Market::notInListing},
         NamedText{"Market.notEnoughReviews", &Strings::Market::notEnoughReviews},
         NamedText{"Market.playShowsNoReviews", &Strings::Market::playShowsNoReviews}});
}

TEST(CatalogueTables, Overview)
{
    // downloadsFromSearch and installsFromListing each have a companion whose name ends in Help.
    // The companion is a separate member, so an entry for the short name does not cover it. When a
    // text gains such a companion, give the new name its own line.
    expectCatalogueTable(
        {NamedText{"Overview.measuringNow", &Strings::Overview::measuringNow},
         NamedText{"Overview.notMeasuredToday", &Strings::Overview::notMeasuredToday},
         NamedText{"Overview.latestFigures", &Strings::Overview::latestFigures},
         NamedText{"Overview.downloadsFromSearch", &Strings::Overview::downloadsFromSearch},
         NamedText{"Overview.downloadsFromSearchHelp", &Strings::Overview::downloadsFromSearchHelp},
         NamedText{"Overview.installsFromListing", &Strings::Overview::installsFromListing},
         NamedText{"Overview.installsFromListingHelp", &Strings::Overview::installsFromListingHelp},
         NamedText{"Overview.thirtyDays", &Strings::Overview::thirtyDays},
         NamedText{"Overview.figuresWaiting", &Strings::Overview::figuresWaiting},
         NamedText{"Overview.figuresFailed", &Strings::Overview::figuresFailed},
         NamedText{"Overview.averagePositionHelp", &Strings::Overview::averagePositionHelp},
         NamedText{"Overview.weekAfterMeasuring", &Strings::Overview::weekAfterMeasuring},
         NamedText{"Overview.sameAsLastWeek", &Strings::Overview::sameAsLastWeek},
         NamedText{"Overview.goingUp", &Strings::Overview::goingUp},
         NamedText{"Overview.goingDown", &Strings::Overview::goingDown},
         NamedText{"Overview.sevenDays", &Strings::Overview::sevenDays},
         NamedText{"Overview.nothingUp", &Strings::Overview::nothingUp},
         NamedText{"Overview.nothingDown", &Strings::Overview::nothingDown},
         NamedText{"Overview.whatToDo", &Strings::Overview::whatToDo},
         NamedText{"Overview.fromYourMeasures", &Strings::Overview::fromYourMeasures},
         NamedText{"Overview.nothingToDo", &Strings::Overview::nothingToDo}});
}

TEST(CatalogueTables, Setup)
{
    expectCatalogueTable(
        {NamedText{"Setup.title", &Strings::Setup::title},
         NamedText{"Setup.hide", &Strings::Setup::hide},
         NamedText{"Setup.hideHelp", &Strings::Setup::hideHelp},
         NamedText{"Setup.keywords", &Strings::Setup::keywords},
         NamedText{"Setup.competitors", &Strings::Setup::competitors},
         NamedText{"Setup.playReports", &Strings::Setup::playReports},
         NamedText{"Setup.adminKey", &Strings::Setup::adminKey},
         NamedText{"Setup.appleAds", &Strings::Setup::appleAds},
         NamedText{"Setup.firstWeek", &Strings::Setup::firstWeek},
         NamedText{"Setup.competitorsDetail", &Strings::Setup::competitorsDetail},
         NamedText{"Setup.storeConnectionDetail", &Strings::Setup::storeConnectionDetail},
         NamedText{"Setup.playReportsDetail", &Strings::Setup::playReportsDetail},
         NamedText{"Setup.adminKeyDetail", &Strings::Setup::adminKeyDetail},
         NamedText{"Setup.appleAdsDetail", &Strings::Setup::appleAdsDetail},
         NamedText{"Setup.firstWeekNotStarted", &Strings::Setup::firstWeekNotStarted},
         NamedText{"Setup.keywordsAction", &Strings::Setup::keywordsAction},
         NamedText{"Setup.competitorsAction", &Strings::Setup::competitorsAction},
         NamedText{"Setup.seeTraffic", &Strings::Setup::seeTraffic},
         NamedText{"Setup.connectAction", &Strings::Setup::connectAction}});
}

TEST(CatalogueTables, Nav)
{
    expectCatalogueTable({NamedText{"Nav.overview", &Strings::Nav::overview},
                          NamedText{"Nav.keywords", &Strings::Nav::keywords},
                          NamedText{"Nav.findKeywords", &Strings::Nav::findKeywords},
                          NamedText{"Nav.improve", &Strings::Nav::improve},
                          NamedText{"Nav.keywordsHelp one", &Strings::Nav::keywordsHelp.one},
                          NamedText{"Nav.keywordsHelp other", &Strings::Nav::keywordsHelp.other},
                          NamedText{"Nav.toDoHelp one", &Strings::Nav::toDoHelp.one},
                          NamedText{"Nav.toDoHelp other", &Strings::Nav::toDoHelp.other},
                          NamedText{"Nav.competitor", &Strings::Nav::competitor},
                          NamedText{"Nav.switchApp", &Strings::Nav::switchApp},
                          NamedText{"Nav.yourApps", &Strings::Nav::yourApps},
                          NamedText{"Nav.addOrRemoveApps", &Strings::Nav::addOrRemoveApps}});
}

TEST(CatalogueTables, SideNav)
{
    // Sidebar, Nav and SideNav are three namespaces with a table each, and their members overlap:
    // addOrRemoveApps is in Nav and SideNav, findKeywords in Nav and Sidebar. An address taken
    // from the wrong one of them compiles, so compare the namespace in the label with the one in
    // the address.
    expectCatalogueTable({NamedText{"SideNav.addOrRemoveApps", &Strings::SideNav::addOrRemoveApps},
                          NamedText{"SideNav.live", &Strings::SideNav::live}});
}

TEST(CatalogueTables, Ideas)
{
    expectCatalogueTable({NamedText{"Ideas.title", &Strings::Ideas::title}});
}

TEST(CatalogueTables, Coherence)
{
    expectCatalogueTable(
        {NamedText{"Coherence.noneRanked", &Strings::Coherence::noneRanked},
         NamedText{"Coherence.noWeekBefore", &Strings::Coherence::noWeekBefore},
         NamedText{"Coherence.previousApp", &Strings::Coherence::previousApp},
         NamedText{"Coherence.nextApp", &Strings::Coherence::nextApp},
         NamedText{"Coherence.notNearYourApps", &Strings::Coherence::notNearYourApps}});
}

TEST(CatalogueTables, Export)
{
    // Single words go through the same checks as full sentences. keyword and keywords are two
    // separate plain texts here, and so are yes, no and unknown; a further value of that kind
    // needs its own line, since nothing ties these entries together.
    expectCatalogueTable({NamedText{"Export.keyword", &Strings::Export::keyword},
                          NamedText{"Export.word", &Strings::Export::word},
                          NamedText{"Export.meaning", &Strings::Export::meaning},
                          NamedText{"Export.country", &Strings::Export::country},
                          NamedText{"Export.rank", &Strings::Export::rank},
                          NamedText{"Export.position", &Strings::Export::position},
                          NamedText{"Export.over7Days", &Strings::Export::over7Days},
                          NamedText{"Export.best", &Strings::Export::best},
                          NamedText{"Export.popularity", &Strings::Export::popularity},
                          NamedText{"Export.difficulty", &Strings::Export::difficulty},
                          NamedText{"Export.competition", &Strings::Export::competition},
                          NamedText{"Export.reviews", &Strings::Export::reviews},
                          NamedText{"Export.day", &Strings::Export::day},
                          NamedText{"Export.spread", &Strings::Export::spread},
                          NamedText{"Export.idea", &Strings::Export::idea},
                          NamedText{"Export.alreadyTracked", &Strings::Export::alreadyTracked},
                          NamedText{"Export.live", &Strings::Export::live},
                          NamedText{"Export.characters", &Strings::Export::characters},
                          NamedText{"Export.proposal", &Strings::Export::proposal},
                          NamedText{"Export.keywords", &Strings::Export::keywords},
                          NamedText{"Export.yes", &Strings::Export::yes},
                          NamedText{"Export.no", &Strings::Export::no},
                          NamedText{"Export.unknown", &Strings::Export::unknown}});
}

TEST(CatalogueTables, Notes)
{
    expectCatalogueTable({NamedText{"Notes.title", &Strings::Notes::title},
                          NamedText{"Notes.help", &Strings::Notes::help},
                          NamedText{"Notes.sharedEverywhere", &Strings::Notes::sharedEverywhere},
                          NamedText{"Notes.placeholder", &Strings::Notes::placeholder},
                          NamedText{"Notes.save", &Strings::Notes::save},
                          NamedText{"Notes.saving", &Strings::Notes::saving},
                          NamedText{"Notes.saved", &Strings::Notes::saved},
                          NamedText{"Notes.tags", &Strings::Notes::tags},
                          NamedText{"Notes.addTag", &Strings::Notes::addTag},
                          NamedText{"Notes.yourTags", &Strings::Notes::yourTags},
                          NamedText{"Notes.allTags", &Strings::Notes::allTags},
                          NamedText{"Notes.allHelp", &Strings::Notes::allHelp},
                          NamedText{"Notes.filterHelp", &Strings::Notes::filterHelp}});
}

TEST(CatalogueTables, Import)
{
    // A plural name does not show that a text is counted. notes and tagged have one and other
    // forms and take two lines each, while onlyNotes, importNotes and notesAdded are plain and
    // take one. That gives 2 × 2 + 3 = 7 entries.
    expectCatalogueTable({NamedText{"Import.notes one", &Strings::Import::notes.one},
                          NamedText{"Import.notes other", &Strings::Import::notes.other},
                          NamedText{"Import.tagged one", &Strings::Import::tagged.one},
                          NamedText{"Import.tagged other", &Strings::Import::tagged.other},
                          NamedText{"Import.onlyNotes", &Strings::Import::onlyNotes},
                          NamedText{"Import.importNotes", &Strings::Import::importNotes},
                          NamedText{"Import.notesAdded", &Strings::Import::notesAdded}});
}

TEST(CatalogueTables, Webhook)
{
    expectCatalogueTable({NamedText{"Webhook.saving", &Strings::Webhook::saving}});
}

TEST(CatalogueTables, RivalChanges)
{
    // quiet is a counted text here but a plain one in Strings::Today, so the same member name
    // takes two entries in this table and one in the other. Look at the declaration before copying
    // a line between tables: the name alone does not settle the number of entries.
    expectCatalogueTable(
        {NamedText{"RivalChanges.title", &Strings::RivalChanges::title},
         NamedText{"RivalChanges.span one", &Strings::RivalChanges::span.one},
         NamedText{"RivalChanges.span other", &Strings::RivalChanges::span.other},
         NamedText{"RivalChanges.noneFollowed", &Strings::RivalChanges::noneFollowed},
         NamedText{"RivalChanges.quiet one", &Strings::RivalChanges::quiet.one},
         NamedText{"RivalChanges.quiet other", &Strings::RivalChanges::quiet.other},
         NamedText{"RivalChanges.byApp", &Strings::RivalChanges::byApp},
         NamedText{"RivalChanges.notReadYet", &Strings::RivalChanges::notReadYet},
         NamedText{"RivalChanges.nothingYet", &Strings::RivalChanges::nothingYet},
         NamedText{"RivalChanges.alertDetail", &Strings::RivalChanges::alertDetail}});
}

TEST(CatalogueTables, Guide)
{
    expectCatalogueTable({NamedText{"Guide.done", &Strings::Guide::done}});
}

TEST(CatalogueTables, LocalWords)
{
    expectCatalogueTable({NamedText{"LocalWords.done", &Strings::LocalWords::done},
                          NamedText{"LocalWords.title", &Strings::LocalWords::title},
                          NamedText{"LocalWords.legend", &Strings::LocalWords::legend}});
}

TEST(CatalogueTables, Charts)
{
    // The entry named mac gets no exemption from the rule that the computer is never called a Mac.
    // The rule is about the machine and not about the store: the sound form in the last test holds
    // "the Mac App Store" and has to pass, while "measuring failed on this Mac" has to be caught.
    expectCatalogueTable({NamedText{"Charts.title", &Strings::Charts::title},
                          NamedText{"Charts.help", &Strings::Charts::help},
                          NamedText{"Charts.notInChartsHelp", &Strings::Charts::notInChartsHelp},
                          NamedText{"Charts.waiting", &Strings::Charts::waiting},
                          NamedText{"Charts.mac", &Strings::Charts::mac},
                          NamedText{"Charts.googlePlay", &Strings::Charts::googlePlay},
                          NamedText{"Charts.lastDays", &Strings::Charts::lastDays},
                          NamedText{"Charts.emptyChart", &Strings::Charts::emptyChart}});
}

TEST(CatalogueTables, Competitors)
{
    // followTop and topFollowed are two different counted texts whose names are the same words
    // turned round, and their four lines are easy to swap. With appsFound and stopped they make 4
    // counted texts, so 7 plain texts + 2 × 4 forms come to 15 entries.
    expectCatalogueTable(
        {NamedText{"Competitors.pageLead", &Strings::Competitors::pageLead},
         NamedText{"Competitors.appsFound one", &Strings::Competitors::appsFound.one},
         NamedText{"Competitors.appsFound other", &Strings::Competitors::appsFound.other},
         NamedText{"Competitors.nothingMeasured", &Strings::Competitors::nothingMeasured},
         NamedText{"Competitors.noKeyword", &Strings::Competitors::noKeyword},
         NamedText{"Competitors.alone", &Strings::Competitors::alone},
         NamedText{"Competitors.notInTheList", &Strings::Competitors::notInTheList},
         NamedText{"Competitors.addByLink", &Strings::Competitors::addByLink},
         NamedText{"Competitors.followTop one", &Strings::Competitors::followTop.one},
         NamedText{"Competitors.followTop other", &Strings::Competitors::followTop.other},
         NamedText{"Competitors.topFollowed one", &Strings::Competitors::topFollowed.one},
         NamedText{"Competitors.topFollowed other", &Strings::Competitors::topFollowed.other},
         NamedText{"Competitors.allFollowed", &Strings::Competitors::allFollowed},
         NamedText{"Competitors.stopped one", &Strings::Competitors::stopped.one},
         NamedText{"Competitors.stopped other", &Strings::Competitors::stopped.other}});
}

TEST(CatalogueTables, NameWatchDetail)
{
    // dismiss, dismissHelp and dismissed are three members, each with its own line. Strings::Steps
    // also has a dismiss, which is checked in the table of Steps under that label and not here.
    expectCatalogueTable(
        {NamedText{"NameWatchDetail.seeListing", &Strings::NameWatchDetail::seeListing},
         NamedText{"NameWatchDetail.seeListingHelp", &Strings::NameWatchDetail::seeListingHelp},
         NamedText{"NameWatchDetail.dismiss", &Strings::NameWatchDetail::dismiss},
         NamedText{"NameWatchDetail.dismissHelp", &Strings::NameWatchDetail::dismissHelp},
         NamedText{"NameWatchDetail.dismissed", &Strings::NameWatchDetail::dismissed},
         NamedText{"NameWatchDetail.you", &Strings::NameWatchDetail::you},
         NamedText{"NameWatchDetail.noRatings", &Strings::NameWatchDetail::noRatings},
         NamedText{"NameWatchDetail.chartTitle", &Strings::NameWatchDetail::chartTitle},
         NamedText{"NameWatchDetail.notInTopFive", &Strings::NameWatchDetail::notInTopFive},
         NamedText{"NameWatchDetail.notSearched", &Strings::NameWatchDetail::notSearched},
         NamedText{"NameWatchDetail.alertSettings", &Strings::NameWatchDetail::alertSettings},
         NamedText{"NameWatchDetail.nothingKept", &Strings::NameWatchDetail::nothingKept}});
}

TEST(CatalogueTables, Steps)
{
    expectCatalogueTable({NamedText{"Steps.dismiss", &Strings::Steps::dismiss}});
}

TEST(CatalogueTables, ToWatch)
{
    // ToWatch::nameWatchDetail is a text, while Strings::NameWatchDetail is a namespace with its
    // own table just above. Likewise Today.toWatch is a text of Today and not part of this
    // namespace. None of these entries stands in for another.
    expectCatalogueTable({NamedText{"ToWatch.newTag", &Strings::ToWatch::newTag},
                          NamedText{"ToWatch.nameWatchDetail", &Strings::ToWatch::nameWatchDetail},
                          NamedText{"ToWatch.opensItsPage", &Strings::ToWatch::opensItsPage}});
}

// Plain texts that share their name with a composed form are functions; each language in turn.
TEST(CatalogueTables, plainFormsOfComposedNames)
{
    // The table entries leave the choice of language to the check, but a function returns one
    // wording per call, so the loop has to visit the languages itself. Each of the three functions
    // is called once per entry of kUILanguages: with English and French that makes six checks. A
    // language added to that list is covered here without a change to the loop.
    for (UILanguage language : kUILanguages) {
        // The object needs a name. An unnamed ScopedLanguage would be destroyed at the end of its
        // own statement, before the calls below had run. As a local of the loop body it lasts
        // through the three checks and is destroyed before the next turn creates its own.
        const Strings::ScopedLanguage scoped(language);
        // The call without arguments selects the plain form, as opposed to the composed form of
        // the same name. No language is passed to the function or to the check, so both depend on
        // the one set just above; moved out of the loop, this line would check a single language.
        // Another plain text that shares its name with a composed form belongs in this list.
        testing::expectCatalogueForm("Work.adding", Strings::Work::adding());
        testing::expectCatalogueForm("Work.measuring", Strings::Work::measuring());
        testing::expectCatalogueForm("Keyword.experiment", Strings::Keyword::experiment());
    }
}

// The measurement texts: health, measuring, readings, provenance, seal, headline, competition,
// verdicts and listing fields.
TEST(CatalogueTables, Health)
{
    // Texts about permissions, such as notificationsOff and allowNotifications, may not send the
    // reader to a place that exists on macOS alone, and texts about a stopped measure may not call
    // the computer a Mac. The last test shows two wordings that the rules refuse: "open System
    // Settings" and "measuring failed on this Mac".
    expectCatalogueTable(
        {NamedText{"Health.backupUnsound", &Strings::Health::backupUnsound},
         NamedText{"Health.stoppedBeforeTheEnd", &Strings::Health::stoppedBeforeTheEnd},
         NamedText{"Health.lookupsStopped", &Strings::Health::lookupsStopped},
         NamedText{"Health.appleAdsStopped", &Strings::Health::appleAdsStopped},
         NamedText{"Health.serverStopped", &Strings::Health::serverStopped},
         NamedText{"Health.notificationsOff", &Strings::Health::notificationsOff},
         NamedText{"Health.notificationsNotAsked", &Strings::Health::notificationsNotAsked},
         NamedText{"Health.allowNotifications", &Strings::Health::allowNotifications}});
}

TEST(CatalogueTables, Measuring)
{
    // Move.move belongs to Strings::Move and not to Strings::Measuring: a test can stand for a
    // family of namespaces. A failure in this test may therefore concern another header, and the
    // first part of the label tells which one.
    expectCatalogueTable(
        {NamedText{"Measuring.setUp", &Strings::Measuring::setUp},
         NamedText{"Measuring.fixKeychain", &Strings::Measuring::fixKeychain},
         NamedText{"Measuring.fixing", &Strings::Measuring::fixing},
         NamedText{"Measuring.keysStoredAgain", &Strings::Measuring::keysStoredAgain},
         NamedText{"Measuring.setUpAgain", &Strings::Measuring::setUpAgain},
         NamedText{"Measuring.offlineReason", &Strings::Measuring::offlineReason},
         NamedText{"Move.move", &Strings::Move::move}});
}

TEST(CatalogueTables, Status)
{
    // Bands::top10 is checked here with the texts of Status. Bands, Move, Sources, Competition,
    // Verdict and Listing have no test that bears their name alone, so to see whether one of their
    // texts is covered, search for its label and not for a test of that name.
    expectCatalogueTable({NamedText{"Status.suspectOrder", &Strings::Status::suspectOrder},
                          NamedText{"Status.suspectCheck", &Strings::Status::suspectCheck},
                          NamedText{"Status.measuring", &Strings::Status::measuring},
                          NamedText{"Status.yesterdayToday", &Strings::Status::yesterdayToday},
                          NamedText{"Status.suspect", &Strings::Status::suspect},
                          NamedText{"Status.none", &Strings::Status::none},
                          NamedText{"Status.inProgress", &Strings::Status::inProgress},
                          NamedText{"Bands.top10", &Strings::Bands::top10}});
}

TEST(CatalogueTables, Provenance)
{
    expectCatalogueTable({NamedText{"Provenance.fromNetwork", &Strings::Provenance::fromNetwork},
                          NamedText{"Provenance.fromBackup", &Strings::Provenance::fromBackup},
                          NamedText{"Provenance.namePassed", &Strings::Provenance::namePassed},
                          NamedText{"Provenance.nameFailed", &Strings::Provenance::nameFailed},
                          NamedText{"Sources.appStorePage", &Strings::Sources::appStorePage},
                          NamedText{"Sources.iTunesAPI", &Strings::Sources::iTunesAPI}});
}

TEST(CatalogueTables, Seal)
{
    // noMissingDay is a plain text and missingDays a counted one, so the two names take three
    // entries. In all, 6 plain texts and the 3 counted ones (checks, missingDays, failures) make 6
    // + 2 × 3 = 12 entries.
    expectCatalogueTable(
        {NamedText{"Seal.noMissingDay", &Strings::Seal::noMissingDay},
         NamedText{"Seal.suspect", &Strings::Seal::suspect},
         NamedText{"Seal.blocksSearches", &Strings::Seal::blocksSearches},
         NamedText{"Seal.unreadablePages", &Strings::Seal::unreadablePages},
         NamedText{"Seal.stoppedAnswering", &Strings::Seal::stoppedAnswering},
         NamedText{"Seal.noMeasureYet", &Strings::Seal::noMeasureYet},
         NamedText{"Seal.checks one", &Strings::Seal::checks.one},
         NamedText{"Seal.checks other", &Strings::Seal::checks.other},
         NamedText{"Seal.missingDays one", &Strings::Seal::missingDays.one},
         NamedText{"Seal.missingDays other", &Strings::Seal::missingDays.other},
         NamedText{"Seal.failures one", &Strings::Seal::failures.one},
         NamedText{"Seal.failures other", &Strings::Seal::failures.other}});
}

TEST(CatalogueTables, Headline)
{
    // noMeasureYet is a member of Keyword, Seal and Headline, and each has its entry under its own
    // namespace. A failure on one label does not tell whether the others share the wording: that
    // depends on whether the headers declare them as aliases or as separate texts.
    expectCatalogueTable({NamedText{"Headline.noMeasureYet", &Strings::Headline::noMeasureYet},
                          NamedText{"Headline.firstDay", &Strings::Headline::firstDay},
                          NamedText{"Headline.nothingMoved", &Strings::Headline::nothingMoved}});
}

TEST(CatalogueTables, CompetitionVerdictListing)
{
    // The labels matter more in a table of three namespaces, because the test name does not single
    // one out. Competition is a namespace here, whereas Keyword, Market and Export each have a
    // text called competition; those are checked in their own tables.
    expectCatalogueTable({NamedText{"Competition.low", &Strings::Competition::low},
                          NamedText{"Competition.medium", &Strings::Competition::medium},
                          NamedText{"Competition.high", &Strings::Competition::high},
                          NamedText{"Competition.veryHigh", &Strings::Competition::veryHigh},
                          NamedText{"Verdict.noEffect", &Strings::Verdict::noEffect},
                          NamedText{"Verdict.notEnough", &Strings::Verdict::notEnough},
                          NamedText{"Listing.name", &Strings::Listing::name},
                          NamedText{"Listing.title", &Strings::Listing::title},
                          NamedText{"Listing.subtitle", &Strings::Listing::subtitle},
                          NamedText{"Listing.shortDescription",
                                    &Strings::Listing::shortDescription},
                          NamedText{"Listing.keywords", &Strings::Listing::keywords}});
}

// The checks themselves: each rule catches the fault it names, and sound forms pass.
TEST(CatalogueChecks, catchTheFaultsTheyName)
{
    // Each form is paired with the language it is judged in, because the languages ask for
    // opposite things. "Mesure: faite" is faulty in French, where a space goes before the colon,
    // and "Measure : done" is faulty in English, where none does. In the same way «meteo» lacks
    // the inner spaces that French quotation marks take, and « meteo » is French punctuation in an
    // English text. Give a new rule a form here that breaks it, or nothing shows that the rule can
    // fail.
    const std::vector<std::pair<std::string_view, UILanguage>> faulty{
        {"", UILanguage::en},
        {"Mesure\u00A0: faite", UILanguage::fr},
        {"Mesure\u202F: faite", UILanguage::fr},
        {"la mesure d'Ranquill", UILanguage::fr},
        {"measuring failed on this Mac", UILanguage::en},
        {"open System Settings", UILanguage::en},
        {"Fixing...", UILanguage::en},
        {"Mesure: faite", UILanguage::fr},
        {"Measure : done", UILanguage::en},
        {"l’app", UILanguage::fr},
        {"le store a cherché «meteo»", UILanguage::fr},
        {"the store searched « meteo »", UILanguage::en},
    };
    // The array is created afresh for each form, so its count starts at zero. If one array served
    // the whole loop, the first form caught would leave it above zero for good, and a later form
    // that slipped through would look caught. The mode limits the capture to the current thread,
    // which is enough as long as the check reports its failures on the thread that calls it.
    for (const auto& [form, language] : faulty) {
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            // This line is expected to fail, and the reporter above puts the failure in the array
            // instead of in the test's result. Inside namespace tallisk the bare name testing
            // means tallisk::testing, which holds the catalogue checks; GoogleTest's own names
            // need the leading colons, as in ::testing::TestPartResultArray. Dropping those colons
            // makes the compiler look for them in the wrong namespace.
            testing::expectLiteralForm("faulty", form, language);
        }
        // This has to stay after the inner block, where the reporter is destroyed and GoogleTest's
        // normal reporting returns. Inside the block its own failure would land in the array too,
        // and the test would pass although a form had slipped through. Comparing with zero leaves
        // room for a form that breaks several rules at once. The message prints the form because
        // the label passed to the check is the same for the whole list.
        EXPECT_GT(failures.size(), 0) << "not caught: " << form;
    }
    // A sound form guards against rules that are too strict, and this one goes through without the
    // capture, so any failure counts. Judged as French, it has a colon with no space before it in
    // 14:05, which shows that a time is not taken for punctuation as "Mesure: faite" is. It also
    // names the Mac App Store, which must not set off the rule about calling the computer a Mac.
    testing::expectLiteralForm("sound", "Mesure complète à 14:05 · the Mac App Store",
                               UILanguage::fr);
    testing::expectComposedForm("grouped", "1\u202F234 recherches aujourd'hui", UILanguage::fr);
}

} // namespace
} // namespace tallisk
