/*
 * Builds each archive error through a named factory that fills in the one number its case carries,
 * if any, and zero for the rest; sentence() separately picks the wording for the user by case.
 */
#include "Keeping/ArchiveError.h"

#include "Strings/Archive.h"

namespace tallisk {

ArchiveError::ArchiveError(Case errorCase, std::int32_t code, std::size_t limit, std::string text)
    : TalliskError(std::move(text)), m_case(errorCase), m_code(code), m_limit(limit)
{
}

ArchiveError ArchiveError::compression(std::int32_t code)
{
    // The library's code is kept as a number and in the text: -5 gives "compression(-5)".
    return {Case::compression, code, 0, "compression(" + std::to_string(code) + ")"};
}

ArchiveError ArchiveError::tooLarge(std::size_t limit)
{
    return {Case::tooLarge, 0, limit, "tooLarge(" + std::to_string(limit) + ")"};
}

ArchiveError ArchiveError::badCountry()
{
    return {Case::badCountry, 0, 0, "badCountry"};
}

ArchiveError ArchiveError::badReference()
{
    return {Case::badReference, 0, 0, "badReference"};
}

ArchiveError ArchiveError::noRandomBytes()
{
    return {Case::noRandomBytes, 0, 0, "noRandomBytes"};
}

std::optional<std::string> ArchiveError::sentence() const
{
    // The wording depends on the case alone; neither the code nor the limit appears in it.
    // noRandomBytes leaves the switch and yields none.
    switch (m_case) {
    case Case::compression:
        return std::string(Strings::Archive::damaged());
    case Case::tooLarge:
        return std::string(Strings::Archive::tooLarge());
    case Case::badCountry:
        return std::string(Strings::Archive::badCountry());
    case Case::badReference:
        return std::string(Strings::Archive::badReference());
    case Case::noRandomBytes:
        break;
    }
    return std::nullopt;
}

} // namespace tallisk
