#pragma once

#include "Base/TalliskError.h"

#include <string>

namespace tallisk {

// Thrown when a coded value (JSON or a stored name) cannot be turned back into its record. The
// cases follow the usual decoder families so that callers can tell a missing key from a value of
// the wrong type or a value that is well typed but means nothing. The database layer turns any of
// them into its own `corrupt` error.
class DecodingError final : public TalliskError {
public:
    enum class Case { typeMismatch, valueNotFound, keyNotFound, dataCorrupted };

    static DecodingError typeMismatch(std::string description);
    static DecodingError valueNotFound(std::string description);
    static DecodingError keyNotFound(std::string key);
    static DecodingError dataCorrupted(std::string description);

    Case errorCase() const noexcept { return m_case; }

private:
    DecodingError(Case errorCase, std::string text);

    Case m_case;
};

} // namespace tallisk
