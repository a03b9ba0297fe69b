/*
 * Cuts one script's text out of a page with two plain searches, the second starting behind the
 * marker so that an earlier closing tag is ignored.
 */
#include "StoreAccess/HTMLScript.h"

namespace tallisk::HTMLScript {

std::optional<std::string_view> body(std::string_view marker, std::string_view page)
{
    const auto at = page.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    const auto start = at + marker.size();
    const auto end = page.find("</script>", start);
    if (end == std::string_view::npos) return std::nullopt;
    return page.substr(start, end - start);
}

} // namespace tallisk::HTMLScript
