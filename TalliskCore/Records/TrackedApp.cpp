/*
 * Derives the name an app is shown under, decides which Apple twin holds the figures for a shared
 * store id, and converts the record to JSON and to a hash. The twin choice scans the given list by
 * store rank, and the yes-or-no form of that question goes through the same choice, so the two
 * cannot disagree.
 */
#include "Records/TrackedApp.h"

#include "Records/Detail/Hashing.h"
#include "Records/JSONCoding.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace tallisk {

namespace {

int holderRank(Store store)
{
    switch (store) {
    case Store::appStore:
        return 0;
    case Store::iPad:
        return 1;
    case Store::mac:
        return 2;
    case Store::googlePlay:
        break;
    }
    return 3;
}

} // namespace

std::string shownAppName(std::string_view storeName)
{
    static constexpr std::array<std::string_view, 3> kSeparators{":", " - ", " \u2013 "};
    // npos is the largest value, so std::min keeps the earliest separator and leaves npos when
    // none occurs. "Notes - Lists: Pro" has " - " at 5 and ":" at 13, is cut at 5 and gives
    // "Notes".
    auto cut = std::string_view::npos;
    for (const auto separator : kSeparators)
        cut = std::min(cut, storeName.find(separator));
    if (cut == std::string_view::npos) return std::string(storeName);
    return std::string(trimmedBlanksAndTabs(storeName.substr(0, cut)));
}

std::string TrackedApp::displayName() const
{
    return label ? *label : shownAppName(name);
}

bool TrackedApp::isDraft() const
{
    return storeID.starts_with("draft-");
}

TrackedApp TrackedApp::appleHolder(const std::vector<TrackedApp>& among) const
{
    if (store == Store::googlePlay) return *this;
    const TrackedApp* holder = nullptr;
    for (const auto& twin : among) {
        if (!isApple(twin.store) || twin.storeID != storeID) continue;
        // Strictly lower only: among equal ranks the first in the list wins.
        if (!holder || holderRank(twin.store) < holderRank(holder->store)) holder = &twin;
    }
    // No match in the list, an empty list included, leaves the app as its own holder.
    return holder ? *holder : *this;
}

bool TrackedApp::holdsItsFigures(const std::vector<TrackedApp>& among) const
{
    // Comparing stores is enough: the holder is either this app or a twin with the same store id.
    return appleHolder(among).store == store;
}

void to_json(nlohmann::json& json, const TrackedApp& app)
{
    json = nlohmann::json{
        {"store", app.store}, {"storeID", app.storeID}, {"name", app.name}, {"isMine", app.isMine}};
    if (app.id) json["id"] = *app.id;
    if (app.label) json["label"] = *app.label;
}

void from_json(const nlohmann::json& json, TrackedApp& app)
{
    objectValue(json, "app");
    // Decoding into a local leaves the caller's app untouched when a member is missing or
    // malformed and throws partway.
    TrackedApp decoded;
    decoded.id = optionalInteger(json, "id");
    decoded.store = requiredMember(json, "store").get<Store>();
    decoded.storeID = requiredString(json, "storeID");
    decoded.name = requiredString(json, "name");
    decoded.isMine = boolValue(requiredMember(json, "isMine"), "isMine");
    decoded.label = optionalString(json, "label");
    app = std::move(decoded);
}

} // namespace tallisk

std::size_t
std::hash<tallisk::TrackedApp>::operator()(const tallisk::TrackedApp& app) const noexcept
{
    // Covers the same fields as the defaulted equality, so equal apps hash alike.
    std::size_t seed = 0;
    tallisk::detail::hashCombine(seed, app.id);
    tallisk::detail::hashCombine(seed, tallisk::rawValue(app.store));
    tallisk::detail::hashCombine(seed, app.storeID);
    tallisk::detail::hashCombine(seed, app.name);
    tallisk::detail::hashCombine(seed, app.isMine);
    tallisk::detail::hashCombine(seed, app.label);
    return seed;
}
