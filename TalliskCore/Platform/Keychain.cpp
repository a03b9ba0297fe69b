/*
 * Gives failures of the secret store one error type and remembers which accounts could not be
 * read. A read through get asks the store and, on a Failure, records the account with its mapped
 * number in the caller's Reads before the failure goes on. The same mapping chooses the failure's
 * sentence.
 */
#include "Platform/Keychain.h"

#include "Base/AppIdentity.h"
#include "Platform/SecretStore.h"
#include "Strings/Errors.h"

#include <algorithm>

namespace tallisk::Keychain {

std::string label(std::string_view account)
{
    std::string text(Brand::name);
    text += " — ";
    text += account;
    return text;
}

Failure::Failure(Case errorCase, std::int32_t status, std::string text)
    : TalliskError(std::move(text)), m_case(errorCase), m_status(status)
{
}

Failure Failure::unavailable()
{
    return Failure(Case::unavailable, 0, "no Secret Service is available");
}

Failure Failure::locked()
{
    return Failure(Case::locked, 0, "the keyring is locked");
}

Failure Failure::refused(std::int32_t status)
{
    return Failure(Case::refused, status,
                   "the Secret Service refused (status " + std::to_string(status) + ")");
}

std::optional<std::string> Failure::sentence() const
{
    return Strings::Errors::keyringRefusal(refusalStatus(*this));
}

std::int32_t refusalStatus(const Failure& failure)
{
    // The stored status is 0 for both unavailable and locked, so the case decides: locked() gives
    // -2 here, while refused(5) gives 5.
    switch (failure.errorCase()) {
    case Failure::Case::unavailable:
        return -1;
    case Failure::Case::locked:
        return -2;
    case Failure::Case::refused:
        break;
    }
    return failure.status();
}

void Reads::note(std::string_view account, std::int32_t status)
{
    const std::lock_guard guard(m_lock);
    const bool known = std::any_of(m_refused.begin(), m_refused.end(),
                                   [&](const Refusal& r) { return r.account == account; });
    // The search and the append share one lock, so two threads noting the same account cannot both
    // add it.
    if (!known) m_refused.push_back(Refusal{std::string(account), status});
}

std::vector<Refusal> Reads::refusals() const
{
    const std::lock_guard guard(m_lock);
    return m_refused;
}

std::optional<std::string> get(const SecretStore& store, std::string_view account, Reads& reads)
{
    try {
        return store.get(account);
    } catch (const Failure& failure) {
        reads.note(account, refusalStatus(failure));
        // Rethrows the same failure. An exception of another type passes through without being
        // noted.
        throw;
    }
}

bool promptsAllowed(const Environment& environment)
{
    const auto found = environment.find("TALLISK_NO_PROMPT");
    // An unset variable, an empty one or "0" leaves prompts on.
    return found == environment.end() || found->second != "1";
}

std::vector<std::string> toShare(const std::vector<std::string>&)
{
    return {};
}

std::vector<Refusal> shareAll(const std::vector<std::string>&)
{
    return {};
}

} // namespace tallisk::Keychain
