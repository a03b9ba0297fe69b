/*
 * Runs the plain texts of the page-text tables through the shared typographic checks, one table
 * per test. Each test builds a list that pairs a printable name with the address of a catalogue
 * text, and the check then reads the English and the French form of every entry. A counted text
 * contributes its one and other forms as separate entries, because the check takes plain texts
 * only. The last test reads texts that are reached through functions, once per language in force.
 * No expected wording is compared here; the form of the texts alone is at stake.
 */
#include "Strings/Apps.h"
#include "Strings/Lists.h"
#include "Strings/Niche.h"
#include "Strings/Notice.h"
#include "Strings/Settings.h"
#include "Strings/Sidebar.h"
#include "Strings/Today.h"
#include "Strings/Toolbar.h"
#include "Strings/Work.h"

#include "PageTextChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::expectCatalogueTable;
using testing::NamedText;

// Every plain text and counted form of the page texts, aliases included: both languages present,
// no no-break space, the computer never called a Mac, the product name never elided.
TEST(PageTextTables, Today)
{
    // The list is written by hand, so a text added to the table is checked only once it is entered
    // here as well. Each pointer is dereferenced without a test, so it must point at an existing
    // text. A counted text has no single pair of forms: placesAhead gives two entries, and a fault
    // in the French plural is traced as "Today.placesAhead other (fr)".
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

TEST(PageTextTables, Apps)
{
    // Even a single entry makes two checks, traced as "Apps.title (en)" and "Apps.title (fr)". An
    // empty form fails in either language, which is how a text left untranslated shows up.
    expectCatalogueTable({NamedText{"Apps.title", &Strings::Apps::title}});
}

TEST(PageTextTables, Notice)
{
    // The checks are expectations, not assertions, so a faulty form does not end the test and one
    // run reports all the faults of the table. The name is typed apart from the pointer, and the
    // two have to be changed together: a stale name would trace the failure to the wrong text.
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

TEST(PageTextTables, Toolbar)
{
    // Button and progress labels are where an ellipsis is likely, and it has to be the single
    // character: "Wait…" passes and "Wait..." fails. In French, the space before a colon or a
    // question mark has to be an ordinary one, since both no-break spaces are refused.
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

TEST(PageTextTables, Sidebar)
{
    // The rule on "Mac" searches by substring and by case. "Mac App Store" passes anywhere in a
    // text, and "Mac" passes when it is the whole text, but "on this Mac" fails, and so would a
    // word that merely begins with those letters, such as "Machine".
    expectCatalogueTable({NamedText{"Sidebar.competitors", &Strings::Sidebar::competitors},
                          NamedText{"Sidebar.findKeywords", &Strings::Sidebar::findKeywords},
                          NamedText{"Sidebar.proposeListing", &Strings::Sidebar::proposeListing},
                          NamedText{"Sidebar.settings", &Strings::Sidebar::settings},
                          NamedText{"Sidebar.appearance", &Strings::Sidebar::appearance},
                          NamedText{"Sidebar.noApp", &Strings::Sidebar::noApp},
                          NamedText{"Sidebar.noAppHint", &Strings::Sidebar::noAppHint},
                          NamedText{"Sidebar.addApp", &Strings::Sidebar::addApp}});
}

TEST(PageTextTables, Work)
{
    // adding and measuring cannot be entered in this list, because a function has no pair of forms
    // to point at; the last test reads them instead.
    expectCatalogueTable({NamedText{"Work.working", &Strings::Work::working},
                          NamedText{"Work.removing", &Strings::Work::removing},
                          NamedText{"Work.searching", &Strings::Work::searching},
                          NamedText{"Work.stop", &Strings::Work::stop}});
}

TEST(PageTextTables, Lists)
{
    expectCatalogueTable({NamedText{"Lists.showLess", &Strings::Lists::showLess}});
}

TEST(PageTextTables, Niche)
{
    // Work has a stop text of its own, checked in its own test. The table prefix in the name keeps
    // the two apart in a failure message.
    expectCatalogueTable({NamedText{"Niche.stop", &Strings::Niche::stop}});
}

TEST(PageTextTables, Settings)
{
    expectCatalogueTable(
        {NamedText{"Settings.languageSystem", &Strings::Settings::languageSystem},
         NamedText{"Settings.appearanceSystem", &Strings::Settings::appearanceSystem}});
}

// Plain texts that share their name with a composed form are functions; each language in turn.
TEST(PageTextTables, plainFormsOfComposedNames)
{
    // A call returns the text of one language only, so both forms are seen by calling again under
    // each language. The scoped object has to stay alive while the two functions run, and
    // declaring it inside the loop ends its life before the next pass sets another language. The
    // names given here carry no language suffix, unlike those built by the table check, so both
    // passes are traced as "Work.adding".
    for (UILanguage language : kUILanguages) {
        const Strings::ScopedLanguage scoped(language);
        testing::expectCatalogueForm("Work.adding", Strings::Work::adding());
        testing::expectCatalogueForm("Work.measuring", Strings::Work::measuring());
    }
}

} // namespace
} // namespace tallisk
