/*
 * Checks how the interface language is chosen and how it is then held while texts are built. The
 * choice goes through sources in order: the TALLISK_LANGUAGE variable, the stored setting, the
 * preferred languages read from the environment, and English when none decides. Tables cover that
 * order and the reading of the locale variables, and plain tests cover the conversions between raw
 * values, choices and languages. The last tests cover the two places a language is held: a scope
 * that belongs to one thread, and a process-wide value that the first call fixes.
 */
#include "Strings/Language.h"

#include "Strings/Settings.h"

#include <gtest/gtest.h>

#include <thread>

namespace tallisk {
namespace {

// One row for the order of sources. The three inputs are listed from strongest to weakest, and an
// absent stored value (nullopt) differs from a stored "system", though both pass the question on
// to the preferred list.
struct ChoiceCase {
    const char* name;
    Environment environment;
    std::optional<std::string> stored;
    std::vector<std::string> preferred;
    UILanguage expected;
};

// gtest finds this by argument lookup and prints the row's name in a failure, instead of the raw
// bytes of the struct.
void PrintTo(const ChoiceCase& choiceCase, std::ostream* out)
{
    *out << choiceCase.name;
}

class LanguageOrder : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageOrder, takesTheFirstSourceThatDecides)
{
    const auto& param = GetParam();
    EXPECT_EQ(languageChoice::resolve(param.environment, param.stored, param.preferred),
              param.expected);
}

// Each row lets a weaker source disagree or stay empty, so the result shows which one decided. The
// variable counts only as an exact lower-case code: with "FR" it is passed over, and the stored
// "en" wins over the preferred "fr". A stored "de" acts like "system". For {"de-DE", "fr-CA",
// "en-US"} the first tag is skipped as neither English nor French, and the second gives French.
// The lambda turns names into gtest suffixes, so they must be unique here and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageOrder,
    ::testing::Values(
        ChoiceCase{
            "variableBeatsStored", {{"TALLISK_LANGUAGE", "fr"}}, "en", {"en"}, UILanguage::fr},
        ChoiceCase{"variableBeatsPreferred",
                   {{"TALLISK_LANGUAGE", "en"}},
                   std::nullopt,
                   {"fr"},
                   UILanguage::en},
        ChoiceCase{
            "upperCaseVariableIgnored", {{"TALLISK_LANGUAGE", "FR"}}, "en", {"fr"}, UILanguage::en},
        ChoiceCase{
            "variableWithRegionIgnored", {{"TALLISK_LANGUAGE", "fr_FR"}}, "en", {}, UILanguage::en},
        ChoiceCase{"emptyVariableIgnored", {{"TALLISK_LANGUAGE", ""}}, "fr", {}, UILanguage::fr},
        ChoiceCase{"storedBeatsPreferred", {}, "fr", {"en-GB"}, UILanguage::fr},
        ChoiceCase{
            "storedSystemAsksPreferred", {}, "system", {"de-DE", "fr-CA", "en-US"}, UILanguage::fr},
        ChoiceCase{"storedUnknownActsAsSystem", {}, "de", {"fr"}, UILanguage::fr},
        ChoiceCase{"nothingStoredAsksPreferred", {}, std::nullopt, {"fr"}, UILanguage::fr},
        ChoiceCase{
            "noPreferredEnglishOrFrench", {}, std::nullopt, {"de-DE", "pt-BR"}, UILanguage::en},
        ChoiceCase{"noPreferredAtAll", {}, std::nullopt, {}, UILanguage::en}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UILanguage, firstOfPreferredLanguagesReadsOnlyTheFirstPieceOfEachTag)
{
    // Case doesn't matter here, unlike for the variable, and an underscore splits a tag just as a
    // hyphen does.
    EXPECT_EQ(firstLanguage({"FR_ca"}), UILanguage::fr);
    // A leading separator makes an empty piece, which is skipped, so "fr" is still the first
    // piece.
    EXPECT_EQ(firstLanguage({"_fr"}), UILanguage::fr);
    // The first two tags have no piece at all and are passed over. "en-fr" then gives English,
    // because its second piece is not read.
    EXPECT_EQ(firstLanguage({"", "--", "en-fr"}), UILanguage::en);
    // "fra" has to fail: a piece must equal the code, not merely begin with it.
    EXPECT_EQ(firstLanguage({"fra", "C", "POSIX", "fr"}), UILanguage::fr);
    EXPECT_EQ(firstLanguage({"de", "en", "fr"}), UILanguage::en);
}

struct PreferredCase {
    const char* name;
    Environment environment;
    std::vector<std::string> expected;
};

void PrintTo(const PreferredCase& preferredCase, std::ostream* out)
{
    *out << preferredCase.name;
}

class PreferredLanguages : public ::testing::TestWithParam<PreferredCase> {};

TEST_P(PreferredLanguages, followLanguageThenTheMessagesLocale)
{
    EXPECT_EQ(languageChoice::preferredLanguages(GetParam().environment), GetParam().expected);
}

// LANGUAGE is split at its colons with empty entries dropped, then the locale is added at the end
// without its encoding: "de_DE:fr::en" with LANG "en_GB.UTF-8" gives de_DE, fr, en, en_GB. Only
// one locale variable is used, LC_ALL before LC_MESSAGES before LANG, and an empty LC_ALL counts
// as not set. A suffix such as "@euro" is cut as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferredLanguages,
    ::testing::Values(
        PreferredCase{"languageListFirst",
                      {{"LANGUAGE", "de_DE:fr::en"}, {"LANG", "en_GB.UTF-8"}},
                      {"de_DE", "fr", "en", "en_GB"}},
        PreferredCase{"lcAllOverridesTheOthers",
                      {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}},
                      {"fr_FR"}},
        PreferredCase{"lcMessagesOverridesLang",
                      {{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE@euro"}, {"LANG", "fr_FR"}},
                      {"de_DE"}},
        PreferredCase{"langAlone", {{"LANG", "fr_CA.utf8"}}, {"fr_CA"}},
        PreferredCase{"nothingSet", {{"HOME", "/home/ann"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageChoice, readsTheProcessLanguageFromTheEnvironmentAndTheStoredChoice)
{
    // Runs the whole chain from one environment: the locale decides alone, then loses to a stored
    // choice, which in turn loses to the variable.
    EXPECT_EQ(languageChoice::forThisProcess({{"LANG", "fr_FR.UTF-8"}}, std::nullopt),
              UILanguage::fr);
    EXPECT_EQ(languageChoice::forThisProcess({{"LANG", "fr_FR.UTF-8"}}, "en"), UILanguage::en);
    EXPECT_EQ(
        languageChoice::forThisProcess({{"LANG", "en_US.UTF-8"}, {"TALLISK_LANGUAGE", "fr"}}, "en"),
        UILanguage::fr);
}

TEST(LanguageChoice, rawValuesStoredValuesAndResolution)
{
    EXPECT_EQ(languageChoiceFromStored(std::nullopt), LanguageChoice::system);
    EXPECT_EQ(languageChoiceFromStored("fr"), LanguageChoice::french);
    // The two readers treat an unknown value differently. The stored one falls back to system, so
    // a bad setting still gives a usable choice, while the raw one below returns nullopt and
    // leaves the decision to its caller.
    EXPECT_EQ(languageChoiceFromStored("English"), LanguageChoice::system);
    EXPECT_EQ(languageChoiceFromRaw("English"), std::nullopt);
    EXPECT_EQ(languageChoiceFromRaw("system"), LanguageChoice::system);
    EXPECT_EQ(rawValue(LanguageChoice::english), "en");
    EXPECT_EQ(uiLanguageFromRaw("fr"), UILanguage::fr);
    EXPECT_EQ(uiLanguageFromRaw("Fr"), std::nullopt);
    EXPECT_EQ(resolve(LanguageChoice::french, {"en"}), UILanguage::fr);
    EXPECT_EQ(resolve(LanguageChoice::system, {"fr-CA"}), UILanguage::fr);
    EXPECT_EQ(localeIdentifier(UILanguage::fr), "fr_FR");
    EXPECT_EQ(localeIdentifier(UILanguage::en), "en_GB");
    // Changing this key would leave choices saved under the old one unread.
    EXPECT_EQ(languageChoice::storageKey, "language");
}

// English and French are labelled in their own language, so a reader can find theirs whatever the
// interface shows.
TEST(LanguageChoice, onlyTheSystemLabelFollowsTheInterfaceLanguage)
{
    for (UILanguage language : kUILanguages) {
        const Strings::ScopedLanguage scoped(language);
        EXPECT_EQ(label(LanguageChoice::english), "English");
        EXPECT_EQ(label(LanguageChoice::french), "Français");
    }
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(label(LanguageChoice::system), "Comme l'ordinateur");
    // Opens inside the French scope, which is still alive. The two end in reverse order of
    // declaration, so each restores what it found.
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(label(LanguageChoice::system), "System");
}

TEST(ScopedLanguage, nestsRestoresAndStaysOnItsThread)
{
    // Needs a thread with no scope open. A scope left behind by an earlier test would show up
    // here.
    EXPECT_EQ(Strings::scoped(), std::nullopt);
    {
        const Strings::ScopedLanguage french(UILanguage::fr);
        EXPECT_EQ(Strings::language(), UILanguage::fr);
        EXPECT_EQ(Strings::locale(), "fr_FR");
        {
            const Strings::ScopedLanguage english(UILanguage::en);
            EXPECT_EQ(Strings::language(), UILanguage::en);
        }
        EXPECT_EQ(Strings::language(), UILanguage::fr);
        // Starts with a value, so the nullopt checked below can only have been written by the
        // other thread.
        std::optional<UILanguage> onOtherThread = UILanguage::fr;
        // join ends the thread before the captured variable is read. The French scope is still
        // open here, so an empty result there shows that scopes don't cross threads.
        std::thread([&] { onOtherThread = Strings::scoped(); }).join();
        EXPECT_EQ(onOtherThread, std::nullopt);
    }
    EXPECT_EQ(Strings::scoped(), std::nullopt);
}

// The value lasts for the rest of the process. The test therefore relies on no earlier call in the
// same run having chosen another language.
TEST(ProcessLanguage, isFixedByTheFirstChoice)
{
    Strings::setProcessLanguage(UILanguage::en);
    Strings::setProcessLanguage(UILanguage::fr);
    EXPECT_EQ(Strings::processLanguage(), UILanguage::en);
    // With no scope open on this thread, the language in force is the process one.
    EXPECT_EQ(Strings::language(), UILanguage::en);
}

} // namespace
} // namespace tallisk
