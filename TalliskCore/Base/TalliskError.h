#pragma once

#include <exception>
#include <optional>
#include <string>

namespace tallisk {

// The base of every error the product throws. Each area derives its own family (ParseError,
// StorageError, ...) carrying a case enumeration; what() returns the case's text exactly.
class TalliskError : public std::exception {
public:
    explicit TalliskError(std::string text) : m_text(std::move(text)) {}
    const char* what() const noexcept override { return m_text.c_str(); }
    const std::string& text() const noexcept { return m_text; }

    // The one sentence the user reads for this error, in the interface language in force. A family
    // with sentences of its own overrides this and builds them through Strings, so the sentences
    // never depend on what() (English, for logs). None means nothing better than "an unexpected
    // error" is known. Must not throw.
    virtual std::optional<std::string> sentence() const { return std::nullopt; }

private:
    std::string m_text;
};

} // namespace tallisk
