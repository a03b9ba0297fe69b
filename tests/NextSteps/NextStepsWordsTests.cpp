/*
 * Checks the word rules on plain strings: which words are worth searching for, which pairs differ
 * by a plural "s", which text is an app's brand, and which keywords use letters foreign to a
 * market. No history or database is involved. The last rule looks up the market's languages, so
 * the same word can be foreign in one country and not in another.
 */
#include "NextSteps/ForeignLetters.h"
#include "NextSteps/NextStepsWords.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(NextStepsWords, searchWordsAreLongEnoughAndNoStopClaimOrNumber)
{
    for (const auto* word : {"the", "free", "app", "meilleur", "2024", "go", "", "für", "pro", "写",
                             "写真編集アプリ"}) {
        EXPECT_FALSE(NextSteps::isSearchWord(word)) << word;
    }
    // Two characters are enough for 写真 and 사진 but not for "go", so the least length depends on the
    // script. There is an upper bound as well: the five characters of 写真アプリ pass, while the seven
    // refused above do not.
    for (const auto* word : {"gym", "写真", "사진", "写真アプリ"})
        EXPECT_TRUE(NextSteps::isSearchWord(word)) << word;
}

TEST(NextStepsWords, pluralPairsArePlainLatinSPlurals)
{
    const std::set<std::string> photo{"photo"};
    EXPECT_TRUE(NextSteps::isPluralPair("photos", photo));
    // The pair holds in both directions, whichever of the two forms is in the set.
    EXPECT_TRUE(NextSteps::isPluralPair("photo", {"photos"}));
    EXPECT_TRUE(NextSteps::isPluralPair("fotos", {"foto"}));
    // Nothing but the final "s" is compared, not meaning, so "glass" passes as the plural of
    // "glas".
    EXPECT_TRUE(NextSteps::isPluralPair("glass", {"glas"}));
    EXPECT_FALSE(NextSteps::isPluralPair("photo", photo));
    // Case matters here, so words have to be in lower case before the call.
    EXPECT_FALSE(NextSteps::isPluralPair("Photos", photo));
    EXPECT_FALSE(NextSteps::isPluralPair("фотоs", {"фото"}));
    EXPECT_FALSE(NextSteps::isPluralPair("λέξηs", {"λέξη"}));
}

TEST(NextStepsWords, aBrandIsMadeOfTheAppsShownNameWords)
{
    TrackedApp app;
    app.name = "Nimbo Photo: Editor & Collage";
    EXPECT_TRUE(NextSteps::isBrand("nimbo", app));
    // Neither word order nor capitals matter.
    EXPECT_TRUE(NextSteps::isBrand("Photo Nimbo", app));
    // The shown name ends at the colon, so "editor" is not part of it, and one word from outside
    // is enough to refuse the text.
    EXPECT_FALSE(NextSteps::isBrand("nimbo editor", app));
    EXPECT_FALSE(NextSteps::isBrand("", app));
    // A label replaces the name as what is shown, so the words of the old name stop being the
    // brand.
    app.label = "Pixa";
    EXPECT_FALSE(NextSteps::isBrand("nimbo", app));
}

TEST(ForeignLetters, aKeywordIsForeignWhenNoLanguageOfTheMarketTypesItsLetters)
{
    struct Case {
        const char* text;
        Market market;
        bool foreign;
    };
    // Capitals are judged like small letters, so "CAFÉ" is as foreign in Britain as "café". Plain
    // Latin letters are accepted in Japan and Russia too, and text without letters is not foreign
    // anywhere it is tried.
    const Case cases[] = {
        {"café", Market::appStore("gb", "en"), true},
        {"CAFÉ", Market::appStore("gb", "en"), true},
        {"cafe", Market::appStore("gb", "en"), false},
        {"café", Market::appStore("fr", "fr"), false},
        // The United States lists English, then Spanish.
        {"niño", Market::appStore("us", "en"), false},
        {"garçon", Market::appStore("us", "en"), true},
        {"写真かめら", Market::appStore("jp", "ja"), false},
        {"사진", Market::appStore("jp", "ja"), true},
        {"photo editor", Market::appStore("jp", "ja"), false},
        {"photo editor", Market::appStore("ru", "ru"), false},
        {"2024 - #1!", Market::appStore("gb", "en"), false},
        {"фото", Market::appStore("ru", "ru"), false},
        {"фото", Market::appStore("ua", "uk"), false},
        {"фото", Market::appStore("fr", "fr"), true},
        {"photo", Market::appStore("br", "pt-br"), false},
        // Thai is not in the table: the market cannot be judged.
        {"café", Market::appStore("th", "th"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextSteps::isForeign(c.text, c.market), c.foreign)
            << c.text << " " << c.market.country;
}

} // namespace
} // namespace tallisk
