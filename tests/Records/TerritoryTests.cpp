/*
 * Checks the table from three-letter to two-letter territory codes against ICU's data, and the
 * lookup built on it.
 */
#include "Records/Territory.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <string>

namespace tallisk {
namespace {

TEST(Territory, holdsTheAssignedPairsAndTheNetherlandsAntilles)
{
    const auto& table = Territory::table();
    // Stops the test on a wrong size, since begin() and rbegin() below must not be read on an
    // empty table.
    ASSERT_EQ(table.size(), 250u);
    EXPECT_EQ(table.begin()->first, "ABW");
    EXPECT_EQ(table.rbegin()->first, "ZWE");
    EXPECT_EQ(table.at("FRA"), "fr");
    EXPECT_EQ(table.at("ANT"), "an");
    // Every other pair agrees with the territory data ICU carries.
    for (const auto& [alpha3, alpha2] : table) {
        if (alpha3 == "ANT") continue;
        std::string upper = alpha2;
        // The table holds lower case letters; plain ASCII arithmetic turns "fr" into "FR".
        for (char& c : upper)
            c = static_cast<char>(c - 'a' + 'A');
        EXPECT_EQ(std::string(icu::Locale("", upper.c_str()).getISO3Country()), alpha3) << alpha2;
    }
}

TEST(Territory, looksUpThreeLetterCodesInAnyCase)
{
    EXPECT_EQ(Territory::country("USA"), "us");
    EXPECT_EQ(Territory::country("usa"), "us");
    EXPECT_EQ(Territory::country("uSa"), "us");
    EXPECT_EQ(Territory::country("ANT"), "an");
    // Case is forgiven, but surrounding blanks, two-letter codes and unlisted codes are not.
    for (const char* code : {"US", "XKX", "", " USA", "USA "})
        EXPECT_EQ(Territory::country(code), std::nullopt) << code;
}

} // namespace
} // namespace tallisk
