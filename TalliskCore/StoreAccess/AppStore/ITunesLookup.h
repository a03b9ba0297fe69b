#pragma once

#include "Records/AppFace.h"
#include "Records/Store.h"
#include "StoreAccess/Transport/HTTPRequest.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// What the App Store's public lookup says of one app.
struct LookupReading {
    std::string name;
    std::optional<std::string> version;
    std::string description;              // empty when the store gives none
    std::vector<std::string> screenshots; // addresses, in the store's order
    std::optional<double> rating; // none for an app nobody rated, even where the store says 0
    std::optional<std::int64_t> ratingCount;
    std::optional<std::string> icon;    // the 128-pixel icon address
    std::vector<std::string> languages; // lower-case ISO codes
    std::optional<std::string> kind;    // "software", "mac-software", ...
    bool runsOniPhone = false;
    bool runsOniPad = false;

    AppFace face() const;
    // The store the app belongs to: the Mac App Store for Mac software, the iPad store for an app
    // that runs on iPad and not on iPhone, else the App Store.
    Store appleStore() const;

    bool operator==(const LookupReading&) const = default;
};

// The App Store's public lookup: a JSON answer describing one or more apps by id. Pure; callable
// from any thread.
namespace ITunesLookup {

// The lookup of `appIDs` (App Store ids) in one country. Never fails.
HTTPRequest request(const std::vector<std::string>& appIDs, std::string_view country);

// The readings of an answer by app id (decimal text). A record without an integer id or a name
// text is left out, and an app the answer does not describe is simply missing. Throws ParseError
// when the answer is no JSON object with a "results" array; nothing partial.
std::map<std::string, LookupReading> parse(std::string_view body);

} // namespace ITunesLookup

} // namespace tallisk
