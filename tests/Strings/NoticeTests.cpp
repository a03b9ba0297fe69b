/*
 * Checks the finished wording of the short notices, in English and French, against literal texts.
 * A row pairs a language with a deferred call into the catalogue and the exact sentence expected,
 * and one shared test body hands each row to the common check. The calls sit in lambdas so that
 * building the table composes nothing: a text is made only when its callable is run. A new notice
 * needs a new row, not a new test.
 */
#include "Strings/Notice.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace NoticeStrings = Strings::Notice;

using testing::en;
using testing::fr;

// GoogleTest identifies a suite by its name as text across the whole program and wants one fixture
// class per name. The anonymous namespace does not keep two equal suite names apart, so the name
// has to stay unique among the test files linked together.
class NoticeTexts : public testing::TextTable {};

TEST_P(NoticeTexts, putTheirPiecesInUnchanged)
{
    testing::expectComposedCase(GetParam());
}

// A reason goes in without its own full stop: databaseUnreadable adds one after "the disk is
// full", while removeFailed ends on the reason itself. An empty reason is no special case and
// leaves the text ending in a colon and a space. 1 gives "1 row", but 0 takes the plural, "0
// rows". Long expected texts are adjacent literals joined by the compiler, so the space that ends
// a piece belongs to the sentence. The leading :: selects GoogleTest's namespace rather than the
// project's own testing namespace.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoticeTexts,
    ::testing::Values(
        TextCase{"databaseUnreadable", en,
                 [] { return NoticeStrings::databaseUnreadable("the disk is full"); },
                 "The database couldn’t be opened: the disk is full. Nothing is lost: a backup is "
                 "kept each day (Settings › Data › Backups). Quit and open Ranquill again once "
                 "the cause is fixed."},
        TextCase{"backgroundFailed", en, [] { return NoticeStrings::backgroundFailed(); },
                 "The last background measurement stopped on an error. It tries again within two "
                 "hours; if it keeps stopping, write to support@ranquill.app."},
        TextCase{"agentMissingFr", fr, [] { return NoticeStrings::agentMissing(); },
                 "Cette copie de Ranquill n'a pas son assistant de mesure : télécharge-la à "
                 "nouveau sur ranquill.app."},
        TextCase{"added", en, [] { return NoticeStrings::added("Acme"); }, "Added: Acme"},
        TextCase{"halfFollowedFr", fr,
                 [] { return NoticeStrings::halfFollowed("Acme", "pas de connexion"); },
                 "Acme a été ajouté, mais ses recherches n'ont pas pu être réglées : pas de "
                 "connexion. Appuie de nouveau sur Suivre pour finir."},
        TextCase{"notFoundInUS", en, [] { return NoticeStrings::notFoundInUS("Acme"); },
                 "No app “Acme” found in the US store."},
        TextCase{"addFailedEmptyReason", en, [] { return NoticeStrings::addFailed(""); },
                 "Couldn’t add it: "},
        TextCase{"removeFailed", en,
                 [] { return NoticeStrings::removeFailed("Apple Ads", "no connection"); },
                 "Couldn’t remove Apple Ads: no connection"},
        TextCase{"removeFailedFr", fr,
                 [] { return NoticeStrings::removeFailed("Apple Ads", "pas de connexion"); },
                 "Impossible de retirer Apple Ads : pas de connexion"},
        TextCase{"unknownCountry", en, [] { return NoticeStrings::unknownCountry("zz"); },
                 "Unknown App Store country: “zz”."},
        TextCase{"unknownCountryFr", fr, [] { return NoticeStrings::unknownCountry("zz"); },
                 "Pays App Store inconnu : « zz »."},
        TextCase{"trackedFr", fr, [] { return NoticeStrings::tracked("budget", "FR, US"); },
                 "Suivi : « budget » (FR, US). Première mesure au prochain passage."},
        TextCase{"copiedOne", en, [] { return NoticeStrings::copied(1); },
                 "Table copied (1 row): paste it into Excel, Numbers or Google Sheets."},
        TextCase{"copiedZero", en, [] { return NoticeStrings::copied(0); },
                 "Table copied (0 rows): paste it into Excel, Numbers or Google Sheets."},
        TextCase{"copiedTwelveFr", fr, [] { return NoticeStrings::copied(12); },
                 "Tableau copié (12 lignes) : colle-le dans Excel, Numbers ou Google Sheets."},
        TextCase{"saved", en, [] { return NoticeStrings::saved("keywords.csv"); },
                 "Saved: keywords.csv"},
        TextCase{"dailyAt", en, [] { return NoticeStrings::dailyAt("09:07"); },
                 "Daily measurement at 09:07."},
        TextCase{"dailyAtFr", fr, [] { return NoticeStrings::dailyAt("09:07"); },
                 "Mesure quotidienne à 09:07."},
        TextCase{"scheduleFailedFr", fr, [] { return NoticeStrings::scheduleFailed("x"); },
                 "Réglage impossible : x"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
