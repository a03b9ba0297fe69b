#pragma once

#include <exception>
#include <string>

namespace tallisk {

// The base of every error the product throws. Each area derives its own family (ParseError,
// StorageError, ...) carrying a case enumeration; what() returns the case's text exactly.
class TalliskError : public std::exception {
public:
    explicit TalliskError(std::string text) : m_text(std::move(text)) {}
    const char* what() const noexcept override { return m_text.c_str(); }
    const std::string& text() const noexcept { return m_text; }

private:
    std::string m_text;
};

} // namespace tallisk
