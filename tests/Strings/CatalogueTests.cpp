#include "CatalogueChecks.h"
#include "CatalogueSource.h"

#include "Strings/Errors.h"
#include "Strings/Seal.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {
namespace {

using testing::CatalogueLiteral;

const std::filesystem::path kCatalogue = TALLISK_STRINGS_DIR;

const CatalogueLiteral* literalAt(const std::vector<CatalogueLiteral>& literals,
                                  std::string_view where)
{
    const auto found = std::find_if(literals.begin(), literals.end(),
                                    [&](const CatalogueLiteral& l) { return l.where == where; });
    return found == literals.end() ? nullptr : &*found;
}

// Every text of the catalogue as its sources write it: plain and counted texts of every
// namespace, error sentences, and the patterns of composed texts with their {names}. Both
// languages present, the typography of each language, no no-break space, the computer never
// called a Mac nor sent to a macOS-only place, the product name never elided.
TEST(Catalogue, everyTextKeepsTheRulesOfItsLanguage)
{
    for (const CatalogueLiteral& literal : testing::catalogueLiterals(kCatalogue)) {
        testing::expectLiteralForm(literal.where, literal.en, UILanguage::en);
        testing::expectLiteralForm(literal.where, literal.fr, UILanguage::fr);
    }
}

// The reading reaches texts of every shape and gives them as the program holds them.
TEST(Catalogue, readsEveryShapeOfTextAsTheProgramHoldsIt)
{
    const auto literals = testing::catalogueLiterals(kCatalogue);
    const auto expectSame = [&](std::string_view where, const Strings::Text& text) {
        const CatalogueLiteral* found = literalAt(literals, where);
        ASSERT_NE(found, nullptr) << where;
        EXPECT_EQ(found->en, text.en) << where;
        EXPECT_EQ(found->fr, text.fr) << where;
    };
    // A plain text split over several literals, and both forms of a counted text.
    expectSame("Errors.h: agentRefused", Strings::Errors::agentRefused);
    expectSame("Seal.h: checks #1", Strings::Seal::checks.one);
    expectSame("Seal.h: checks #2", Strings::Seal::checks.other);
    // The pattern of a composed text, private to its source file.
    const CatalogueLiteral* pattern = literalAt(literals, "Seal.cpp: kComplete");
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->fr, "Mesure complète à {time}");
    // A table of texts keyed by numbers.
    const CatalogueLiteral* category = literalAt(literals, "Charts.cpp: kCategories #1");
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->en, "Business");
    // An alias adds no text of its own.
    EXPECT_EQ(literalAt(literals, "TextHelpers.cpp: kRunFailed"), nullptr);
}

TEST(Catalogue, readsLiteralsAsTheCompilerDoesAndRefusesWhatItCannotRead)
{
    const testing::TemporaryFolder folder;
    const auto write = [&](std::string_view source) {
        std::ofstream(folder / "Sample.h", std::ios::binary) << source;
    };
    write(R"cpp(#include "Strings/Text.h"
// inline constexpr Text commented{"no", "non"};
inline constexpr Text a{"it\u2019s "
                        "fine", "c'est \"bon\""};
inline constexpr const Text& alias = a;
std::string counted(const Counted& pattern, std::int64_t n, std::string_view why = {});
constexpr std::array<std::pair<std::int64_t, Text>, 1> kTable{{{1'000, {"k", "k"}}}};
)cpp");
    const auto literals = testing::catalogueLiterals(folder.path());
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_EQ(literals[0].where, "Sample.h: a");
    EXPECT_EQ(literals[0].en, "it\u2019s fine");
    EXPECT_EQ(literals[0].fr, "c'est \"bon\"");
    EXPECT_EQ(literals[1].where, "Sample.h: kTable");

    // A text without its French, or a literal of a kind the reader does not decode, stops the
    // check instead of slipping past it.
    write(R"cpp(inline constexpr Text a{"only English"};)cpp");
    EXPECT_THROW(testing::catalogueLiterals(folder.path()), std::runtime_error);
    write(R"cpp(inline constexpr Text a{u8"x", "y"};)cpp");
    EXPECT_THROW(testing::catalogueLiterals(folder.path()), std::runtime_error);
}

// The checks themselves: each rule catches the fault it names, and sound forms pass.
TEST(CatalogueChecks, catchTheFaultsTheyName)
{
    const std::vector<std::pair<std::string_view, UILanguage>> faulty{
        {"", UILanguage::en},
        {"Mesure\u00A0: faite", UILanguage::fr},
        {"Mesure\u202F: faite", UILanguage::fr},
        {"la mesure d'Ranquill", UILanguage::fr},
        {"la mesure d'{app}", UILanguage::fr},
        {"measuring failed on this Mac", UILanguage::en},
        {"open System Settings", UILanguage::en},
        {"Fixing...", UILanguage::en},
        {"Mesure: faite", UILanguage::fr},
        {"Measure : done", UILanguage::en},
        {"l’app", UILanguage::fr},
        {"le store a cherché «meteo»", UILanguage::fr},
        {"the store searched « meteo »", UILanguage::en},
    };
    for (const auto& [form, language] : faulty) {
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            testing::expectLiteralForm("faulty", form, language);
        }
        EXPECT_GT(failures.size(), 0) << "not caught: " << form;
    }
    testing::expectLiteralForm("sound", "Mesure complète à 14:05 · the Mac App Store",
                               UILanguage::fr);
    testing::expectComposedForm("grouped", "1\u202F234 recherches aujourd'hui", UILanguage::fr);
}

} // namespace
} // namespace tallisk
