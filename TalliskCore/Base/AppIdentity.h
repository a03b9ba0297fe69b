#pragma once

#include <optional>
#include <string_view>

namespace tallisk {

// Which of the two identities a build carries. Fixed when the program is built: a distributed build
// is `release`, a development build `owner`, so the two never share data, preferences or secrets.
enum class BuildKind { owner, release };

std::string_view rawValue(BuildKind kind);
std::optional<BuildKind> buildKindFromRaw(std::string_view raw);

namespace buildKind {
inline constexpr BuildKind current =
    TALLISK_BUILD_KIND_OWNER ? BuildKind::owner : BuildKind::release;
}

struct Brand {
    static constexpr std::string_view name = "Ranquill";
    static constexpr std::string_view agentBundle = "Ranquill Agent.app";
    // Where texts send the user for help and for a fresh copy: the maker's support address and
    // web site (a domain name with no scheme).
    static constexpr std::string_view supportAddress = "support@ranquill.app";
    static constexpr std::string_view website = "ranquill.app";
    // The address from which the maker's relay sends alert e-mails, as the alert settings name it.
    static constexpr std::string_view alertSender = "alerts@ranquill.app";
};

// The names under which one build lives on the machine. The two folder fields are paths relative to
// the user's library folder; on Linux only their last component names the data and logs folders.
struct AppIdentity {
    std::string_view bundleID;
    std::string_view agentBundleID;
    std::string_view launchAgentLabel;
    std::string_view preferencesDomain;
    std::string_view keychainService;
    std::string_view supportFolder;
    std::string_view logsFolder;

    bool operator==(const AppIdentity&) const = default;

    // The last component of `supportFolder` ("Ranquill", "Tallisk"): on Linux the name of the
    // identity's folders under the XDG data, state and config folders.
    constexpr std::string_view folderName() const
    {
        return supportFolder.substr(supportFolder.rfind('/') + 1);
    }

    static const AppIdentity release;
    static const AppIdentity owner;
    static const AppIdentity& of(BuildKind kind);
    static const AppIdentity& current();
};

inline constexpr AppIdentity kReleaseIdentity{
    "app.ranquill", "app.ranquill.agent",           "app.ranquill.agent", "app.ranquill",
    "app.ranquill", "Application Support/Ranquill", "Logs/Ranquill"};
inline constexpr AppIdentity kOwnerIdentity{
    "app.tallisk", "app.tallisk.agent",           "app.tallisk.agent", "app.tallisk",
    "app.tallisk", "Application Support/Tallisk", "Logs/Tallisk"};

inline const AppIdentity AppIdentity::release = kReleaseIdentity;
inline const AppIdentity AppIdentity::owner = kOwnerIdentity;

} // namespace tallisk
