/*
 * Turns the outcome of a read into a test result that passes only on a ParseError equal to the
 * expected one, and loads fixtures from the StoreAccess folder; an exception of another type goes
 * through to the caller.
 */
#include "StoreAccess/ExpectParseError.h"

#include "Support/Fixtures.h"

namespace tallisk {

::testing::AssertionResult throwsParseError(const std::function<void()>& read,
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

std::string storeFixture(const std::string& name)
{
    return testing::fixtureBytes("StoreAccess/" + name);
}

} // namespace tallisk
