#pragma once

#include "Base/TalliskError.h"

#include <optional>
#include <string>

namespace tallisk {

// The backup client's own failures. `refused`: the service answered with a status outside 200 to
// 299; `noToken`: no request could be built (no token, no valid machine identifier, or no service
// address in this build), which callers take as a computer not connected to the service and keep
// quiet about; `unreadable`: a date in an answer could not be read.
class BackupFailure final : public TalliskError {
public:
    enum class Case { refused, noToken, unreadable };

    static BackupFailure refused(int status);
    static BackupFailure noToken();
    static BackupFailure unreadable();

    Case errorCase() const noexcept { return m_case; }
    // The refused status; 0 for the other cases.
    int status() const noexcept { return m_status; }

    // A refusal that says the list itself can never be taken: a 4xx status other than the ones that
    // speak of the credentials (401, 403) or ask to come back later (408, 429). Sending it again
    // would be refused again, so it is dropped rather than kept.
    bool refusesForGood() const noexcept;

    std::optional<std::string> sentence() const override;

private:
    BackupFailure(Case errorCase, int status, std::string text);

    Case m_case;
    int m_status;
};

} // namespace tallisk
