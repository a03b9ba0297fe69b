/*
 * Pins the wording of the side navigation's texts, plus one question from Strings::Apps, in
 * English and French. The rows pair a language and a composing lambda with the expected string,
 * and the fixture's checkRow, which takes no argument, checks the row GoogleTest has set as the
 * current parameter.
 */
#include "Strings/Apps.h"
#include "Strings/SideNav.h"
#include "Support/TextCase.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

namespace S = Strings;
using testing::en;
using testing::fr;
using testing::owned;
using testing::TextCase;

class SideNavTexts : public testing::TextTable {};

TEST_P(SideNavTexts, readAsWorded)
{
    checkRow();
}

// The second argument of stores stands for Google Play; with both false the text falls back to
// “App Store”. Zero has its own sentence in draftKeywords but stays a plain count in inTopTenHelp.
// An empty search keeps its quotes, “”, and moreMatches(1200) prints the number without a
// thousands separator. Test names must stay unique within the instantiation and use letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Texts, SideNavTexts,
    ::testing::Values(
        TextCase{"storesNeither", en, [] { return owned(S::SideNav::stores(false, false)); },
                 "App Store"},
        TextCase{"storesPlayOnly", fr, [] { return owned(S::SideNav::stores(false, true)); },
                 "Google Play"},
        TextCase{"storesBothFr", fr, [] { return owned(S::SideNav::stores(true, true)); },
                 "App Store et Google Play"},
        TextCase{"draftKeywordsZero", en, [] { return S::SideNav::draftKeywords(0); },
                 "No keyword measured yet"},
        TextCase{"draftKeywordsZeroFr", fr, [] { return S::SideNav::draftKeywords(0); },
                 "Aucun mot-clé mesuré"},
        TextCase{"draftKeywordsOne", en, [] { return S::SideNav::draftKeywords(1); },
                 "1 keyword measured"},
        TextCase{"draftKeywordsSeven", en, [] { return S::SideNav::draftKeywords(7); },
                 "7 keywords measured"},
        TextCase{"inTopTenHelpZero", en, [] { return S::SideNav::inTopTenHelp(0); },
                 "0 keywords in the top 10 on the latest day measured"},
        TextCase{"noAppMatchesEmpty", en, [] { return S::SideNav::noAppMatches(""); },
                 "No app matches “”."},
        TextCase{"noAppMatchesFr", fr, [] { return S::SideNav::noAppMatches("zen"); },
                 "Aucune app ne correspond à « zen »."},
        TextCase{"moreMatchesFr", fr, [] { return S::SideNav::moreMatches(1200); },
                 "1200 de plus : tape la suite du nom."},
        TextCase{"seeAllCompetitors", en, [] { return S::SideNav::seeAllCompetitors(9); },
                 "See All 9 Competitors"},
        TextCase{"removeAppFr", fr, [] { return S::SideNav::removeApp("Zen"); }, "Retirer Zen…"},
        TextCase{"removeQuestionFr", fr, [] { return S::Apps::removeQuestion("Zen"); },
                 "Retirer Zen ?"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
