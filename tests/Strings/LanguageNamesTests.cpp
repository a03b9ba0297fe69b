/*
 * Checks how a store's language code becomes a readable name in the language in force, and that a
 * code without a name comes back unchanged.
 */
#include "Strings/LanguageNames.h"

#include "Strings/Language.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(LanguageNames, storeLanguagesAreNamedInTheLanguageInForce)
{
    {
        // Closed before the French scope opens. The region shows only for some codes: "pt-BR"
        // keeps Brazil, while "it-IT" reads the same as "it".
        const Strings::ScopedLanguage english{UILanguage::en};
        EXPECT_EQ(Strings::languageName("pt-BR"), "Portuguese (Brazil)");
        EXPECT_EQ(Strings::languageName("it"), "Italian");
        EXPECT_EQ(Strings::languageName("it-IT"), "Italian");
        EXPECT_EQ(Strings::languageName("zh-CN"), Strings::languageName("zh-Hans"));
        EXPECT_EQ(Strings::languageName("fr-FR"), "French");
        EXPECT_EQ(Strings::languageName("es-419"), "Spanish (Latin America)");
    }
    const Strings::ScopedLanguage french{UILanguage::fr};
    EXPECT_EQ(Strings::languageName("pt-BR"), "portugais (Brésil)");
    EXPECT_EQ(Strings::languageName("en-US"), "anglais (É.-U.)");
    // Only store languages have names; anything else comes back as given.
    for (const char* code : {"en", "fr", "pt", "zh", "en-us", "es-US", ""})
        EXPECT_EQ(Strings::languageName(code), code);
}

} // namespace
} // namespace tallisk
