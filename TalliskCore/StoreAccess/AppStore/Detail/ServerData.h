#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

// The data an App Store web page (search page, product page) carries in its serialized-server-data
// script block.
namespace tallisk::ServerData {

// The decoded block of a page's bytes, an object. Throws ParseError: missing
// "serialized-server-data" when the block or its end is not there or holds no object, malformed
// "not JSON" when it does not decode.
nlohmann::json block(std::string_view body);

// The page's own data: the object at "data"[0]."data" of the block. Throws ParseError missing
// "data", "data[0]" or "data[0].data" for the first step that is not there.
const nlohmann::json& pageData(const nlohmann::json& block);

} // namespace tallisk::ServerData
