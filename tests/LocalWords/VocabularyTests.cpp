/*
 * Loads word lists from a folder, where the file name decides the language, and asks the result
 * which words it holds. Small files written to a temporary folder stand for the system's lists.
 */
#include "LocalWords/Vocabulary.h"

#include "Base/CancellationError.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <stop_token>

namespace tallisk {
namespace {

TEST(Vocabulary, readsTheListsOfAFolderFoldedAndLettersOnly)
{
    const testing::TemporaryFolder folder;
    // Windows line ends and the empty line are harmless. "co2" is dropped whole for its digit, as
    // "can't" is for its apostrophe, and neither comes back in a shortened form.
    testing::writeFileBytes(folder / "ngerman", "Kalorienzähler\r\nZähler\nStraße\n\nco2\n");
    testing::writeFileBytes(folder / "american-english", "counter\ncan't\n");
    // Both Portuguese spellings serve the one language.
    testing::writeFileBytes(folder / "portuguese", "contador\n");
    testing::writeFileBytes(folder / "brazilian", "calorias\n");

    const auto vocabulary = Vocabulary::fromFolder(folder.path());
    EXPECT_TRUE(vocabulary.holds("de", "kalorienzähler"));
    // The bytes are U+0308, the combining diaeresis, after a plain A. The escape ends at the H
    // because that is no hex digit.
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

// The quit's stop reaches the readers of the lists, which run on threads of their own.
TEST(Vocabulary, aStopRequestEndsTheReadingWithCancellation)
{
    const testing::TemporaryFolder folder;
    testing::writeFileBytes(folder / "french", "compteur\n");
    std::stop_source quit;
    // Stopping before the call keeps the outcome independent of how fast the threads read.
    quit.request_stop();
    EXPECT_THROW(Vocabulary::fromFolder(folder.path(), quit.get_token()), CancellationError);
}

} // namespace
} // namespace tallisk
