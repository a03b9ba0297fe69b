#pragma once

#include "Base/TalliskError.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// Why the raw answer archive, or a compression through it, failed.
class ArchiveError final : public TalliskError {
public:
    enum class Case {
        compression,   // the compression library stopped with `code()` (-5: the stream ends early)
        tooLarge,      // the data would inflate beyond `limit()` bytes, or is too large to take in
        badCountry,    // a country code that is not two letters
        badReference,  // a reference (or key) not of the form the archive writes
        noRandomBytes, // the system gave no random bytes for a fresh key
    };

    static ArchiveError compression(std::int32_t code);
    static ArchiveError tooLarge(std::size_t limit);
    static ArchiveError badCountry();
    static ArchiveError badReference();
    static ArchiveError noRandomBytes();

    Case errorCase() const noexcept { return m_case; }
    // The compression library's return code; 0 for the other cases.
    std::int32_t code() const noexcept { return m_code; }
    std::size_t limit() const noexcept { return m_limit; }

    // None for `noRandomBytes`, which only a broken system causes.
    std::optional<std::string> sentence() const override;

private:
    ArchiveError(Case errorCase, std::int32_t code, std::size_t limit, std::string text);

    Case m_case;
    std::int32_t m_code = 0;
    std::size_t m_limit = 0;
};

} // namespace tallisk
