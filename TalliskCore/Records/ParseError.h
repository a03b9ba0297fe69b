#pragma once

#include "Base/TalliskError.h"

#include <optional>
#include <string>

namespace tallisk {

// Thrown by the readers of store answers when an answer cannot be read. what() is a short
// technical description ("missing(\"root\")"); the sentence the user reads comes from the text
// catalogue.
class ParseError final : public TalliskError {
public:
    enum class Case { missing, malformed, termMismatch, storefrontMismatch, serverError };

    // A part every readable answer has is absent; `part` names it.
    static ParseError missing(std::string part);
    // A part is present but cannot be read; `what` says what (for instance "duplicate results").
    static ParseError malformed(std::string what);
    // The answer is for another term than `expected`; `got` is the term it repeats.
    static ParseError termMismatch(std::string expected, std::string got);
    // The answer is for another store front than `expected`.
    static ParseError storefrontMismatch(std::string expected, std::string got);
    // The store's page reported a server error with this status (500 to 599).
    static ParseError serverError(int status);

    Case errorCase() const noexcept { return m_case; }
    // The text that `missing` or `malformed` carries; empty for the other cases.
    const std::string& detail() const noexcept { return m_detail; }
    // What the two mismatch cases carry; empty for the other cases.
    const std::string& expected() const noexcept { return m_expected; }
    const std::string& got() const noexcept { return m_got; }
    // The status number of `serverError`; none for the other cases.
    std::optional<int> status() const noexcept { return m_status; }

    bool operator==(const ParseError& other) const noexcept;

private:
    ParseError(Case errorCase, std::string detail, std::string expected, std::string got,
               std::optional<int> status, std::string text);

    Case m_case;
    std::string m_detail;
    std::string m_expected;
    std::string m_got;
    std::optional<int> m_status;
};

} // namespace tallisk
