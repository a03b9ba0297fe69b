#pragma once

#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace tallisk::testing {

// One row of a text table: the language in force, the call that builds the text, and the text
// expected, for TEST_P tables of the catalogue.
struct TextCase {
    const char* name;
    UILanguage language;
    std::function<std::string()> call;
    std::string expected;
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
