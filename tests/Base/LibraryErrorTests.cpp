#include "Base/LibraryError.h"

#include "Strings/Errors.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// A system library that fails (ICU without its data, OpenSSL without SHA-256) fails as one of the
// product's own errors: the jobs that catch those carry on, the log keeps what failed and the
// user reads the unexpected-error sentence.
TEST(LibraryError, aBrokenSystemLibraryIsOneOfTheProductsErrors)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    for (const auto& error : {LibraryError::unicode("ICU could not read a text"),
                              LibraryError::hashing("SHA-256 is not available")}) {
        try {
            throw error;
        } catch (const TalliskError& caught) {
            EXPECT_EQ(std::string(caught.what()), error.text());
            EXPECT_EQ(Strings::Errors::plain(caught), "an unexpected error");
        }
    }
}

} // namespace
} // namespace tallisk
