#pragma once

#include "Records/ListingSnapshot.h"
#include "Records/Store.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// Reads an app's name and its subtitle (App Store) or short description (Google Play) out of a
// store page captured by the web archive, whatever generation of the store's site the page comes
// from. The pages come from outside: patterns run under a time limit, embedded data is searched
// to a fixed depth, and a compressed body inflates to a capped size. Pure; callable from any
// thread; nothing here throws.
namespace ArchivedListing {

// The most a compressed capture may inflate to; a larger one is read as the bytes it came as.
inline constexpr std::size_t kMaxPageBytes = std::size_t{32} * 1024 * 1024;

// The title and subtitle of the page's embedded server data.
struct Lockup {
    std::string title;
    std::optional<std::string> subtitle;

    bool operator==(const Lockup&) const = default;
};

// The page as UTF-8 text, a gzip body inflated first (kept as it came when it does not inflate);
// ill-formed sequences become U+FFFD.
std::string text(std::string_view page);
// The language declared on the page's root element, as written; none when none is declared.
std::optional<std::string> language(std::string_view page);
// True when the declared language begins with "en" in any case, or none is declared.
bool isEnglish(std::string_view page);
// The listing of a captured page of the store: the name always, and the subtitle (App Store
// stores) or short description (Google Play) when the page shows one. None when no rule finds a
// name or the name cleans to nothing.
std::optional<ListingSnapshot> read(Store store, std::string_view page);
// The first "lockup" object with a title in the page's serialized server data, searched depth
// first in the order the page writes it, at most six levels down and the first five elements of
// each array.
std::optional<Lockup> serializedLockup(std::string_view pageText);
// The name of the first linked-data description of a software or mobile application.
std::optional<std::string> softwareName(std::string_view pageText);
// A fragment of a page as plain text: comments and tags removed, entities decoded, direction
// marks dropped, white space runs made one blank, trimmed.
std::string clean(std::string_view fragment);

} // namespace ArchivedListing

} // namespace tallisk
