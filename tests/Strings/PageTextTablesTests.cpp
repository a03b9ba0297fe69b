#include "Strings/Apps.h"
#include "Strings/Today.h"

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
    expectCatalogueTable({NamedText{"Apps.title", &Strings::Apps::title}});
}

} // namespace
} // namespace tallisk
