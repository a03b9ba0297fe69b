/*
 * Decides whether a build may update itself, answering no as soon as one condition on build kind,
 * feed address or key fails.
 */
#include "Agent/UpdateFeed.h"

#include "Text/Base64.h"

namespace tallisk {

namespace {

constexpr std::size_t kPublicKeyBytes = 32;

// Null both for a missing entry and for one of another type, so a key stored as raw bytes is
// refused like an absent one.
const std::string* text(const UpdateFeed::InfoDictionary& info, std::string_view key)
{
    auto found = info.find(key);
    if (found == info.end()) return nullptr;
    return std::get_if<std::string>(&found->second);
}

} // namespace

std::optional<UpdateFeed::InfoDictionary> UpdateFeed::buildInfo()
{
    return std::nullopt;
}

bool UpdateFeed::isConfigured(const std::optional<InfoDictionary>& info, BuildKind build)
{
    if (build != BuildKind::release) return false;
    if (!info || info->empty()) return false;
    // Compared as written: a trailing slash or another scheme is another feed.
    const auto* feed = text(*info, feedAddressKey);
    if (!feed || *feed != address) return false;
    const auto* key = text(*info, publicKeyKey);
    if (!key) return false;
    const auto bytes = base64Decode(*key);
    return bytes && bytes->size() == kPublicKeyBytes;
}

} // namespace tallisk
