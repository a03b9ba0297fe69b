#pragma once

#include "Base/TalliskError.h"

#include <string>

namespace tallisk {

// A system library failed at work that a sound installation never fails: ICU without its data,
// OpenSSL without SHA-256 or random bytes. Nothing the user did or can mend from the program; the
// text says what failed, for the log, and the user reads the unexpected-error sentence.
class LibraryError final : public TalliskError {
public:
    enum class Case { unicode, hashing, randomBytes };

    static LibraryError unicode(std::string what) { return {Case::unicode, std::move(what)}; }
    static LibraryError hashing(std::string what) { return {Case::hashing, std::move(what)}; }
    static LibraryError randomBytes(std::string what)
    {
        return {Case::randomBytes, std::move(what)};
    }

    Case errorCase() const noexcept { return m_case; }

private:
    LibraryError(Case errorCase, std::string text)
        : TalliskError(std::move(text)), m_case(errorCase)
    {
    }

    Case m_case;
};

} // namespace tallisk
