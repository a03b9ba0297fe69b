/*
 * Checks which id texts each store accepts, as a table of one store, one id and the expected
 * answer per case. Apple ids are digits, Play ids are package names, and both have a greatest
 * length that is tested on either side.
 */
#include "Records/StoreIDForm.h"

#include <gtest/gtest.h>

#include <string>

namespace tallisk {
namespace {

struct FormCase {
    const char* name;
    Store store;
    // Held as std::string rather than a C string so that an id can contain a NUL byte.
    std::string id;
    bool expected;
};

class StoreIDForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(StoreIDForm, acceptsOnlyTheStoresOwnIdForms)
{
    EXPECT_EQ(isStoreIDForm(GetParam().store, GetParam().id), GetParam().expected);
}

// The limits lie between 12 and 13 digits and between 150 and 151 characters. The full-width digit
// is several bytes in UTF-8, none of them an ASCII digit. The NUL case passes its length of 5,
// since otherwise the string would end at "com" and test nothing new.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreIDForm,
    ::testing::Values(FormCase{"appStoreDigits", Store::appStore, "284882215", true},
                      FormCase{"twelveDigits", Store::mac, "123456789012", true},
                      FormCase{"thirteenDigits", Store::iPad, "1234567890123", false},
                      FormCase{"appStoreEmpty", Store::appStore, "", false},
                      FormCase{"appStoreSign", Store::appStore, "-12", false},
                      FormCase{"appStorePackage", Store::appStore, "com.example", false},
                      FormCase{"appStoreFullWidthDigit", Store::appStore, "12\uFF13", false},
                      FormCase{"playPackage", Store::googlePlay, "com.Example_9.notes", true},
                      FormCase{"playLongest", Store::googlePlay, std::string(150, 'a'), true},
                      FormCase{"playTooLong", Store::googlePlay, std::string(151, 'a'), false},
                      FormCase{"playEmpty", Store::googlePlay, "", false},
                      FormCase{"playDash", Store::googlePlay, "com.example-notes", false},
                      FormCase{"playPath", Store::googlePlay, "../icons", false},
                      FormCase{"playSpace", Store::googlePlay, "com.example notes", false},
                      FormCase{"playNul", Store::googlePlay, std::string("com\0x", 5), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
