#pragma once

#include "Records/AppFace.h"
#include "Records/ListingSnapshot.h"
#include "StoreAccess/Transport/HTTPRequest.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

// The public details page of a Google Play app: its listing, its face and its long description,
// read from the page's "ds:5" data block. Pure; callable from any thread.
namespace tallisk::PlayDetails {

// The details page of `package` in a language (a market's Google Play language) and a country
// (sent in capitals). Never fails.
HTTPRequest request(std::string_view package, std::string_view language, std::string_view country);

// The listing: name, short description, description and screenshot fingerprints, rating, rating
// count, installs and version; a part the page lacks leaves its field out. Throws ParseError when
// the data block, the app record or its name cannot be read.
ListingSnapshot parse(std::string_view page);

// The face of the page's app. Throws ParseError when the data block or the app record cannot be
// read.
AppFace face(std::string_view page);

// The face held by an app record (an array, as the details page and search cards carry it): icon,
// rating and rating count, each absent when the record lacks it. Never fails; a record that is
// absent or no array gives an empty face.
AppFace face(const nlohmann::json* record);

// The long description as plain text: line-break tags as line feeds, other tags as one space each,
// entities decoded. Nothing when the page holds no description; throws ParseError only when the
// data block cannot be read.
std::optional<std::string> description(std::string_view page);

} // namespace tallisk::PlayDetails
