#pragma once

#include "Records/ParseError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Both are compiled once, in Support/ExpectParseError.cpp, for every test program that reads
// store answers.
namespace tallisk {

// Runs `read` and checks that it throws exactly `expected`: the same case and the same text.
::testing::AssertionResult throwsParseError(const std::function<void()>& read,
                                            const ParseError& expected);

// The bytes of a recorded answer under tests/fixtures/StoreAccess.
std::string storeFixture(const std::string& name);

} // namespace tallisk
