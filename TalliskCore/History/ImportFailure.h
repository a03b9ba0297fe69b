#pragma once

#include "Base/CancellationError.h"
#include "Base/TalliskError.h"
#include "StoreAccess/Transport/URLError.h"

#include <array>
#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>

namespace tallisk {

// Why a history import stopped, over the importer's own set of cases. `Cases` gives:
//   enum class Case        -- the importer's cases; `server` among them
//   names                  -- each case's stored name, in the enum's order
//   subject                -- what could not be read, opening the error's message
// The stored form ("server(500)", "offline", ...) lands in the failed history status, so a
// case's name never changes once shipped.
template <typename Cases> class ImportFailure : public TalliskError {
public:
    using Case = typename Cases::Case;

    Case errorCase() const noexcept { return m_case; }
    // The answer's status for `server`; 0 stands for a transport failure.
    int status() const noexcept { return m_status; }
    std::string name() const { return storedName(m_case, m_status); }

    friend bool operator==(const ImportFailure& a, const ImportFailure& b)
    {
        return a.m_case == b.m_case && a.m_status == b.m_status;
    }

protected:
    explicit ImportFailure(Case failureCase, int status = 0)
        : TalliskError(message(failureCase, status)), m_case(failureCase), m_status(status)
    {
    }

private:
    // Appended piece by piece: GCC 12 misreads a chain of `+` on a temporary string as an
    // out-of-bounds copy when optimising.
    static std::string message(Case failureCase, int status)
    {
        std::string text(Cases::subject);
        text.append(" could not be read: ");
        text.append(storedName(failureCase, status));
        return text;
    }

    static std::string storedName(Case failureCase, int status)
    {
        if (failureCase == Case::server) return "server(" + std::to_string(status) + ")";
        const auto index = static_cast<std::size_t>(failureCase);
        return std::string(index < Cases::names.size() ? Cases::names[index] : "unreadable");
    }

    Case m_case;
    int m_status = 0;
};

// A network failure as an importer reports it. A stop is no failure of the far end: it ends the
// import, and its caller knows it stopped.
template <typename Failure>
[[noreturn]] void rethrowImportNetwork(const URLError& error, const std::stop_token& stop)
{
    if (error.errorCase() == URLError::Case::cancelled || stop.stop_requested())
        throw CancellationError();
    switch (error.errorCase()) {
    case URLError::Case::notConnectedToInternet:
    case URLError::Case::dataNotAllowed:
    case URLError::Case::internationalRoamingOff:
        throw Failure::offline();
    // An answer over the cap will not shrink on a second try.
    case URLError::Case::dataLengthExceedsMaximum:
        throw Failure::unreadable();
    default:
        throw Failure::server(0);
    }
}

} // namespace tallisk
