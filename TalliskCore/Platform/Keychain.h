#pragma once

#include "Base/Environment.h"
#include "Base/TalliskError.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {
class SecretStore;
}

namespace tallisk::Keychain {

// The account names the system keeps secrets under.
inline constexpr std::string_view webhookAccount = "alerts.webhook";
inline constexpr std::string_view appleAdsAccount = "appleads";
// The bearer token that identifies the user to the maker's services (backup, alert mail relay).
inline constexpr std::string_view serviceTokenAccount = "service.token";

// The label an item carries in the desktop's keyring: "Ranquill — " and the account name.
std::string label(std::string_view account);

// The one error of the secret store. `unavailable`: no Secret Service answers on this computer
// (no session bus, or no keyring running); `locked`: the item or its collection is locked and
// was not unlocked (prompts are off, or the user dismissed the prompt); `refused`: the service
// refused the operation, `status` being its error code.
class Failure final : public TalliskError {
public:
    enum class Case { unavailable, locked, refused };

    static Failure unavailable();
    static Failure locked();
    static Failure refused(std::int32_t status);

    Case errorCase() const noexcept { return m_case; }
    // 0 for `unavailable` and `locked`.
    std::int32_t status() const noexcept { return m_status; }

    std::optional<std::string> sentence() const override;

private:
    Failure(Case errorCase, std::int32_t status, std::string text);

    Case m_case;
    std::int32_t m_status;
};

// One refused read. `status` is the failure's status, or -1 for `unavailable` and -2 for
// `locked`, so that a report tells the three apart.
struct Refusal {
    std::string account;
    std::int32_t status = 0;
    bool operator==(const Refusal&) const = default;
};

std::int32_t refusalStatus(const Failure& failure);

// The reads refused in one process, first refusal per account, in the order they happened: the
// background agent reports them. Any thread may use it.
class Reads {
public:
    // Keeps the refusal unless the account already has one (the first status wins).
    void note(std::string_view account, std::int32_t status);
    std::vector<Refusal> refusals() const;

private:
    mutable std::mutex m_lock;
    std::vector<Refusal> m_refused;
};

// store.get(account), noting a refused read in `reads` before the failure goes on. An absent item
// is no refusal.
std::optional<std::string> get(const SecretStore& store, std::string_view account, Reads& reads);

// False exactly when TALLISK_NO_PROMPT is "1": the process must then never ask the user to unlock.
bool promptsAllowed(const Environment& environment);

// Any program of the user reads an unlocked item of the Secret Service: there is no per-program
// access list to widen, so nothing ever needs rewriting for the background agent or the helpers.
// Both answer empty and change nothing.
std::vector<std::string> toShare(const std::vector<std::string>& reported);
std::vector<Refusal> shareAll(const std::vector<std::string>& accounts);

} // namespace tallisk::Keychain
