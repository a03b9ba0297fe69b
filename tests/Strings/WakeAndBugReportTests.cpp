/*
 * Checks sentences of Strings::Settings and Strings::BugReport against their exact wording, in
 * English or French as the row asks. The rows of both tables go through the one test body below.
 * Each row wraps its call in a lambda, so the text is composed when the row is evaluated and not
 * when the table is built.
 */
#include "Strings/BugReport.h"
#include "Strings/Settings.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace S = Strings;

using testing::en;
using testing::fr;

class WakeAndBugReportTexts : public testing::TextTable {};

TEST_P(WakeAndBugReportTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The arguments are strings and must come out as they went in: times are not reformatted, and
// wakeTaken quotes the whole timer setting, asterisks included, inside its parentheses.
INSTANTIATE_TEST_SUITE_P(
    Wake, WakeAndBugReportTexts,
    ::testing::Values(
        TextCase{"wakeOn", en, [] { return S::Settings::wakeOn("09:08"); },
                 "The computer wakes at 09:08 every day."},
        TextCase{"wakeTakenFr", fr,
                 [] { return S::Settings::wakeTaken("OnCalendar=*-*-* 06:30:00"); },
                 "Cet ordinateur a déjà un réveil programmé (OnCalendar=*-*-* 06:30:00) : "
                 "Ranquill le laisse tel quel."},
        TextCase{"wakeBehind", en, [] { return S::Settings::wakeBehind("09:08", "10:00"); },
                 "The computer still wakes at 09:08, but the measurement is now at 10:00."},
        TextCase{"wakeMoveFr", fr, [] { return S::Settings::wakeMove("10:01"); },
                 "Déplacer le réveil à 10:01"},
        TextCase{"wakeFailed", en, [] { return S::Settings::wakeFailed("Not authorized"); },
                 "The system refused: Not authorized"}),
    testing::textCaseName);

// The region is optional: with GB the line ends in “· region GB”, and with nullopt the separator
// goes as well, leaving “Interface : Français”. apps(0, 0, 0, 0) still writes out its four counts
// instead of dropping the empty ones.
INSTANTIATE_TEST_SUITE_P(
    BugReport, WakeAndBugReportTexts,
    ::testing::Values(
        TextCase{"subject", en, [] { return S::BugReport::subject("0.1.19"); },
                 "Bug in Ranquill 0.1.19"},
        TextCase{"interfaceWithRegion", en,
                 [] { return S::BugReport::interface("English", std::string("GB")); },
                 "Interface: English · region GB"},
        TextCase{"interfaceFr", fr,
                 [] { return S::BugReport::interface("Français", std::nullopt); },
                 "Interface : Français"},
        TextCase{"appsNone", en, [] { return S::BugReport::apps(0, 0, 0, 0); },
                 "Apps: 0 yours, 0 followed · 0 keywords · 0 countries"},
        TextCase{"buttonHelpFr", fr, [] { return S::BugReport::buttonHelp("a@b.c"); },
                 "Ouvre un e-mail à a@b.c avec ce que Ranquill sait de cet ordinateur, pour le "
                 "contexte. Tu le relis avant d'envoyer."},
        TextCase{"copied", en, [] { return S::BugReport::copied("a@b.c"); },
                 "No mail app opened: the report is copied. Paste it into an email to a@b.c."}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
