#pragma once

#include "Records/ParseError.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

namespace tallisk {

// Runs `read` and checks that it throws exactly `expected`: the same case and the same text.
inline ::testing::AssertionResult throwsParseError(const std::function<void()>& read,
                                                   const ParseError& expected)
{
    try {
        read();
    } catch (const ParseError& error) {
        if (error == expected) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "threw \"" << error.what() << "\", expected \"" << expected.what() << "\"";
    }
    return ::testing::AssertionFailure() << "threw nothing, expected \"" << expected.what() << "\"";
}

// The bytes of a recorded answer under tests/fixtures/StoreAccess.
inline std::string storeFixture(const std::string& name)
{
    std::ifstream file(std::string(TALLISK_FIXTURES_DIR) + "/StoreAccess/" + name,
                       std::ios::binary);
    if (!file) throw std::runtime_error("missing fixture " + name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace tallisk
