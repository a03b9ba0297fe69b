/*
 * Maps a build kind to its text and back, and to the set of names that build uses.
 */
#include "Base/AppIdentity.h"

namespace tallisk {

std::string_view rawValue(BuildKind kind)
{
    return kind == BuildKind::owner ? "owner" : "release";
}

std::optional<BuildKind> buildKindFromRaw(std::string_view raw)
{
    // The match is exact and case-sensitive: "Owner" or an empty text gives nullopt.
    if (raw == "owner") return BuildKind::owner;
    if (raw == "release") return BuildKind::release;
    return std::nullopt;
}

const AppIdentity& AppIdentity::of(BuildKind kind)
{
    return kind == BuildKind::owner ? owner : release;
}

const AppIdentity& AppIdentity::current()
{
    static const AppIdentity& identity = of(buildKind::current);
    return identity;
}

} // namespace tallisk
