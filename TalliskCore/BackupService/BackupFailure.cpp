/*
 * Builds the backup client's failures and answers what a caller asks of one: whether a refusal is
 * final and which sentence goes with it. The factories pair a real status with `refused` and 0
 * with the other cases.
 */
#include "BackupService/BackupFailure.h"

#include "Strings/Errors.h"

namespace tallisk {

BackupFailure::BackupFailure(Case errorCase, int status, std::string text)
    : TalliskError(std::move(text)), m_case(errorCase), m_status(status)
{
}

BackupFailure BackupFailure::refused(int status)
{
    return {Case::refused, status, "refused(" + std::to_string(status) + ")"};
}

BackupFailure BackupFailure::noToken()
{
    return {Case::noToken, 0, "noToken"};
}

BackupFailure BackupFailure::unreadable()
{
    return {Case::unreadable, 0, "unreadable"};
}

bool BackupFailure::refusesForGood() const noexcept
{
    if (m_case != Case::refused || m_status < 400 || m_status > 499) return false;
    // 404 gives true here, 429 gives false, and 500 has already left above.
    return m_status != 401 && m_status != 403 && m_status != 408 && m_status != 429;
}

std::optional<std::string> BackupFailure::sentence() const
{
    switch (m_case) {
    case Case::refused:
        return Strings::Errors::backupRefused(m_status);
    case Case::unreadable:
        return std::string(Strings::Errors::backupUnreadable());
    case Case::noToken:
        return std::string(Strings::Errors::servicesNotConnected());
    }
    // Reached only by a value outside the enumeration.
    return std::nullopt;
}

} // namespace tallisk
