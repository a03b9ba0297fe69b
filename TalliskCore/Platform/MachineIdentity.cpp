#include "Platform/MachineIdentity.h"

#include "Base/LibraryError.h"
#include "Platform/Preferences.h"
#include "Records/ListingHash.h"
#include "Text/ASCIIText.h"
#include "Text/UnicodeText.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

namespace tallisk {

namespace {

// A kept or read id: what systemd writes, 32 hexadecimal digits (any other non-empty text of
// plain ASCII is taken as it stands, so an odd but stable file still gives a stable identifier).
bool isUsableID(std::string_view id)
{
    return !id.empty() && id.size() <= 128 && std::ranges::all_of(id, [](char c) {
        return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
}

std::optional<std::string> fileID(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    const auto id = std::string(trimmedWhitespace(text.str()));
    // systemd writes "uninitialized" while the id is being made on first boot.
    if (!isUsableID(id) || id == "uninitialized") return std::nullopt;
    return id;
}

std::string randomID()
{
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw LibraryError::randomBytes("no random bytes for the machine identifier");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (const unsigned char byte : bytes) {
        id += kHex[byte >> 4];
        id += kHex[byte & 0x0F];
    }
    return id;
}

} // namespace

std::string MachineIdentity::hashed(std::string_view rawID)
{
    std::string salted(kSalt);
    salted.append(rawID);
    return ListingHash::sha256(salted);
}

std::string MachineIdentity::identifier(Preferences& preferences,
                                        const std::filesystem::path& machineIDFile)
{
    if (const auto id = fileID(machineIDFile)) return hashed(*id);
    std::string kept;
    preferences.modify(kPreferenceKey, [&](std::optional<Preferences::Value> current) {
        if (current && current->is_string() && isUsableID(current->get<std::string>())) {
            kept = current->get<std::string>();
        } else {
            kept = randomID();
        }
        return std::optional<Preferences::Value>(kept);
    });
    return hashed(kept);
}

} // namespace tallisk
