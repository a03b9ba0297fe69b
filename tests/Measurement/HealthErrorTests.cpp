/*
 * Checks that the error for a nearly full disk cuts bytes down to whole megabytes and follows the
 * language in force, while what() stays in English.
 */
#include "Measurement/HealthError.h"

#include "Strings/Errors.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(HealthError, describesTheWholeMegabytesLeft)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(Strings::Errors::plain(HealthError::diskAlmostFull(1'999'999)),
              "only 1 MB left on the disk");
    // A negative amount is shown as 0; 1,999,999 bytes above are cut to 1, not rounded to 2.
    EXPECT_EQ(Strings::Errors::plain(HealthError::diskAlmostFull(-5)),
              "only 0 MB left on the disk");
}

TEST(HealthError, speaksTheLanguageInForceButLogsInEnglish)
{
    const Strings::ScopedLanguage french(UILanguage::fr);
    const auto error = HealthError::diskAlmostFull(150'000'000);
    EXPECT_EQ(Strings::Errors::plain(error), "il ne reste que 150 Mo sur le disque");
    EXPECT_STREQ(error.what(), "only 150 MB left on the disk");
    EXPECT_EQ(error.available(), 150'000'000);
}

} // namespace
} // namespace tallisk
