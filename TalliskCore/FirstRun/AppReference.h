#pragma once

#include "Records/Store.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// An app named in one of the two store families: an App Store id (5 to 12 decimal digits) or a
// Google Play package name (150 characters at most, as every stored store id). Made from whatever
// the user pastes, which is outside input: only the checked identifier is kept, never the rest of
// the text.
struct AppReference {
    enum class Kind { appStore, googlePlay };

    Kind kind = Kind::appStore;
    std::string id;

    static AppReference appStore(std::string id) { return {Kind::appStore, std::move(id)}; }
    static AppReference googlePlay(std::string package)
    {
        return {Kind::googlePlay, std::move(package)};
    }
    // The reference of an app of `store`: a package on Google Play, an App Store id elsewhere.
    static AppReference on(Store store, std::string id)
    {
        return store == Store::googlePlay ? googlePlay(std::move(id)) : appStore(std::move(id));
    }

    // A store web link (App Store, its older host, Google Play), a bare App Store id or a bare
    // package name, trimmed first; none for anything else. A link typed without its scheme counts
    // as bare text.
    static std::optional<AppReference> parsing(std::string_view text);

    bool operator==(const AppReference&) const = default;
};

} // namespace tallisk
