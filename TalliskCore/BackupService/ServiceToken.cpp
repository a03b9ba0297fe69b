/*
 * Proves a token by making one real read with it, and sorts the resulting failure into token
 * refused or anything else.
 */
#include "BackupService/ServiceToken.h"

#include "BackupService/BackupClient.h"
#include "Base/Version.h"

namespace tallisk::ServiceToken {

void check(std::string_view token, std::string machine, HTTPTransport& transport,
           std::string address, Day today)
{
    // The lambda owns a copy of the token, so the client doesn't depend on the caller's
    // string_view.
    const BackupClient client([kept = std::string(token)] { return kept; }, std::move(machine),
                              transport, std::string(Tallisk::version), std::move(address));
    if (!client.configured()) throw BackupFailure::noToken();
    // What the answer holds does not matter, only that the service took the token.
    client.read(today, today, {});
}

bool refusesToken(const std::exception_ptr& failure)
{
    if (!failure) return false;
    try {
        // Rethrowing is how the type behind an exception_ptr is found; the catch-all keeps other
        // failures from escaping.
        std::rethrow_exception(failure);
    } catch (const BackupFailure& refused) {
        return refused.errorCase() == BackupFailure::Case::refused &&
               (refused.status() == 401 || refused.status() == 403);
    } catch (...) {
        return false;
    }
}

} // namespace tallisk::ServiceToken
