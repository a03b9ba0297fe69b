/*
 * Extracts the JSON embedded in a store web page and steps down to the part that describes the
 * page. The first function returns the decoded block by value, and the second returns a reference
 * into that block, so the caller has to keep the block in a variable while using the page data.
 */
#include "StoreAccess/AppStore/Detail/ServerData.h"

#include "Records/ParseError.h"
#include "StoreAccess/JSONFields.h"
#include "StoreAccess/HTMLScript.h"
#include "StoreAccess/HTMLText.h"

namespace tallisk::ServerData {
namespace {

// The tag is given in full, attribute order and quoting included.
constexpr std::string_view kMarker =
    R"(<script type="application/json" id="serialized-server-data">)";

} // namespace

nlohmann::json block(std::string_view body)
{
    const std::string text = HTMLText::decodeUTF8(body);
    const auto script = HTMLScript::body(kMarker, text);
    if (!script) throw ParseError::missing("serialized-server-data");
    auto decoded = JSONFields::decode(*script);
    if (!decoded) throw ParseError::malformed("not JSON");
    if (!decoded->is_object()) throw ParseError::missing("serialized-server-data");
    return std::move(*decoded);
}

// Passing a temporary block would leave the returned reference dangling.
const nlohmann::json& pageData(const nlohmann::json& block)
{
    const auto* data = JSONFields::array(JSONFields::member(&block, "data"));
    if (!data) throw ParseError::missing("data");
    // front() must not be called on an empty array, so an empty one is reported like a first
    // element of the wrong type.
    const auto* first = data->empty() ? nullptr : JSONFields::object(&data->front());
    if (!first) throw ParseError::missing("data[0]");
    const auto* page = JSONFields::object(JSONFields::member(first, "data"));
    if (!page) throw ParseError::missing("data[0].data");
    return *page;
}

} // namespace tallisk::ServerData
