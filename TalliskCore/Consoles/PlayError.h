#pragma once

#include "Base/TalliskError.h"

#include <string>

namespace tallisk {

// The error of the Google Play key functions and of the Play listing publisher. message() is the
// sentence the user reads, in the interface language; what() is the same sentence in English.
class PlayError final : public TalliskError {
public:
    enum class Case {
        forbidden,        // answer 403; detail: Google's message
        languageMissing,  // detail: the listing language that does not exist
        rejected,         // answer 400, 409 or 412; detail: Google's message
        refusedByTallisk, // detail: what the program refused to send
        server,           // status: 429 or 5xx after the retries, or an unexpected token status
        unreadable,       // detail: what could not be read
        badCredentials,   // Google refused the service account
        unreadableKey,    // the private key cannot be read or cannot sign
        notPreparable,    // the proposal has a blocking rule finding
        offline,          // no usable connection
    };

    static PlayError forbidden(std::string message);
    static PlayError languageMissing(std::string language);
    static PlayError rejected(std::string message);
    static PlayError refusedByTallisk(std::string what);
    static PlayError server(int status);
    static PlayError unreadable(std::string what);
    static PlayError badCredentials();
    static PlayError unreadableKey();
    static PlayError notPreparable();
    static PlayError offline();

    Case errorCase() const noexcept { return m_case; }
    // The text payload; empty for the cases without one.
    const std::string& detail() const noexcept { return m_detail; }
    int status() const noexcept { return m_status; }

    std::string message() const;
    std::optional<std::string> sentence() const override { return message(); }

    bool operator==(const PlayError& other) const
    {
        return m_case == other.m_case && m_detail == other.m_detail && m_status == other.m_status;
    }

private:
    PlayError(Case errorCase, std::string detail, int status);
    static PlayError make(Case errorCase, std::string detail = {}, int status = 0);

    Case m_case;
    std::string m_detail;
    int m_status;
};

} // namespace tallisk
