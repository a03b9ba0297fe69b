#include "LocalWords/Vocabulary.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(Vocabulary, readsTheListsOfAFolderFoldedAndLettersOnly)
{
    const testing::TemporaryFolder folder;
    testing::writeFileBytes(folder / "ngerman", "Kalorienzähler\r\nZähler\nStraße\n\nco2\n");
    testing::writeFileBytes(folder / "american-english", "counter\ncan't\n");
    // Both Portuguese spellings serve the one language.
    testing::writeFileBytes(folder / "portuguese", "contador\n");
    testing::writeFileBytes(folder / "brazilian", "calorias\n");

    const auto vocabulary = Vocabulary::fromFolder(folder.path());
    EXPECT_TRUE(vocabulary.holds("de", "kalorienzähler"));
    EXPECT_TRUE(vocabulary.holds("de", "KALORIENZA\xcc\x88HLER")) << "decomposed and capitalised";
    EXPECT_TRUE(vocabulary.holds("de", "straße"));
    EXPECT_FALSE(vocabulary.holds("de", "co2"));
    EXPECT_FALSE(vocabulary.holds("en", "can't"));
    EXPECT_FALSE(vocabulary.holds("en", "cant"));
    EXPECT_TRUE(vocabulary.holds("pt", "contador"));
    EXPECT_TRUE(vocabulary.holds("pt", "calorias"));
    EXPECT_FALSE(vocabulary.has("fr")) << "a missing list means the language is absent";
    EXPECT_FALSE(vocabulary.holds("fr", "compteur"));
}

} // namespace
} // namespace tallisk
