#pragma once

#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace tallisk::testing {

// One row of a text table: the language in force, the call that builds the text, and the text
// expected, for TEST_P tables of the catalogue.
// The call is a plain function, written as a captureless lambda: each row's lambda is a type of
// its own, and wrapping every one in std::function nearly doubled the tables' compile time.
struct TextCase {
    const char* name;
    UILanguage language;
    std::string (*call)();
    std::string expected;
};

inline constexpr UILanguage en = UILanguage::en;
inline constexpr UILanguage fr = UILanguage::fr;

// A catalogue text as an owned string, so plain texts and composed ones fill the same table.
inline std::string owned(std::string_view text)
{
    return std::string(text);
}

// The fixture of a TextCase table: each row's call, made with the row's language in force, gives
// the row's text.
class TextTable : public ::testing::TestWithParam<TextCase> {
protected:
    void checkRow() const
    {
        const Strings::ScopedLanguage scoped(GetParam().language);
        EXPECT_EQ(GetParam().call(), GetParam().expected);
    }
};

inline void PrintTo(const TextCase& textCase, std::ostream* out)
{
    *out << textCase.name;
}

// The test-name generator of INSTANTIATE_TEST_SUITE_P for TextCase tables.
inline std::string textCaseName(const ::testing::TestParamInfo<TextCase>& info)
{
    return info.param.name;
}

} // namespace tallisk::testing
