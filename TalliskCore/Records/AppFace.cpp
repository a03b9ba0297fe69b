/*
 * Derives icon addresses of one fixed size from those the stores give, and converts an app's face
 * to and from JSON and to a hash. Both icon builders keep everything up to the last slash, replace
 * what follows and pass the result through the same address check that JSON reading applies.
 */
#include "Records/AppFace.h"

#include "Records/DecodingError.h"
#include "Records/Detail/Hashing.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

namespace detail {

bool isAddress(std::string_view text)
{
    if (text.empty()) return false;
    for (const char c : text) {
        // Plain char may be signed; without the cast, the bytes of non-ASCII UTF-8 text would be
        // negative and be refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

} // namespace detail

namespace {

std::optional<std::string> address(std::string text)
{
    if (!detail::isAddress(text)) return std::nullopt;
    return text;
}

} // namespace

std::optional<std::string> AppFace::appStoreIcon(std::string_view sized)
{
    const auto slash = sized.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    // "a/b/60x60bb.jpg" becomes "a/b/128x128bb.png"; the slash itself is kept.
    return address(std::string(sized.substr(0, slash + 1)) + "128x128bb.png");
}

std::optional<std::string> AppFace::playIcon(std::string_view address)
{
    const auto slash = address.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    // The first non-empty piece between "=" signs of the last path part: its image name.
    const auto last = address.substr(slash + 1);
    const auto begin = last.find_first_not_of('=');
    if (begin == std::string_view::npos) return std::nullopt;
    // For "abc=w240" the name is "abc". Without a later "=" the length is huge, and substr stops
    // at the end of the text.
    const auto name = last.substr(begin, last.find('=', begin) - begin);
    // Qualified because the parameter hides the helper function of the same name.
    return tallisk::address(std::string(address.substr(0, slash + 1)) + std::string(name) +
                            "=s128");
}

void to_json(nlohmann::json& json, const AppFace& face)
{
    json = nlohmann::json::object();
    if (face.icon) json["icon"] = *face.icon;
    if (face.rating) json["rating"] = jsonNumber(*face.rating);
    if (face.ratingCount) json["ratingCount"] = *face.ratingCount;
}

void from_json(const nlohmann::json& json, AppFace& face)
{
    objectValue(json, "face");
    AppFace decoded;
    decoded.icon = optionalString(json, "icon");
    // A bad icon fails the whole read instead of being dropped.
    if (decoded.icon && !detail::isAddress(*decoded.icon))
        throw DecodingError::dataCorrupted("Invalid URL string.");
    decoded.rating = optionalDouble(json, "rating");
    decoded.ratingCount = optionalInteger(json, "ratingCount");
    // Assigned last, so a failed read leaves the caller's face untouched.
    face = std::move(decoded);
}

} // namespace tallisk

std::size_t std::hash<tallisk::AppFace>::operator()(const tallisk::AppFace& face) const noexcept
{
    std::size_t seed = 0;
    tallisk::detail::hashCombine(seed, face.icon);
    tallisk::detail::hashCombine(seed, face.rating);
    tallisk::detail::hashCombine(seed, face.ratingCount);
    return seed;
}
