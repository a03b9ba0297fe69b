/*
 * Builds the errors for unreadable store answers. Each factory composes the technical text, then
 * hands it to the private constructor with the values its case carries, leaving the other fields
 * empty.
 */
#include "Records/ParseError.h"

namespace tallisk {

namespace {

std::string inQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

// The text goes to the base class alone; the carried values are kept separately so that callers
// need not take them out of the message.
ParseError::ParseError(Case errorCase, std::string detail, std::string expected, std::string got,
                       std::optional<int> status, std::string text)
    : TalliskError(std::move(text)), m_case(errorCase), m_detail(std::move(detail)),
      m_expected(std::move(expected)), m_got(std::move(got)), m_status(status)
{
}

ParseError ParseError::missing(std::string part)
{
    // Composed before `part` is moved into the error; the other way round, the message could quote
    // an emptied string.
    auto text = "missing(" + inQuotes(part) + ")";
    return {Case::missing, std::move(part), {}, {}, std::nullopt, std::move(text)};
}

ParseError ParseError::malformed(std::string what)
{
    auto text = "malformed(" + inQuotes(what) + ")";
    return {Case::malformed, std::move(what), {}, {}, std::nullopt, std::move(text)};
}

ParseError ParseError::termMismatch(std::string expected, std::string got)
{
    // For "a" and "b" this reads termMismatch(expected: "a", got: "b").
    auto text = "termMismatch(expected: " + inQuotes(expected) + ", got: " + inQuotes(got) + ")";
    return {Case::termMismatch, {},           std::move(expected),
            std::move(got),     std::nullopt, std::move(text)};
}

ParseError ParseError::storefrontMismatch(std::string expected, std::string got)
{
    auto text =
        "storefrontMismatch(expected: " + inQuotes(expected) + ", got: " + inQuotes(got) + ")";
    return {Case::storefrontMismatch, {},           std::move(expected),
            std::move(got),           std::nullopt, std::move(text)};
}

ParseError ParseError::serverError(int status)
{
    return {Case::serverError, {}, {}, {}, status, "serverError(" + std::to_string(status) + ")"};
}

bool ParseError::operator==(const ParseError& other) const noexcept
{
    // The message is not compared, as it follows from the case and these values.
    return m_case == other.m_case && m_detail == other.m_detail && m_expected == other.m_expected &&
           m_got == other.m_got && m_status == other.m_status;
}

} // namespace tallisk
