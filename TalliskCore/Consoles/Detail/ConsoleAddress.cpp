/*
 * Reads addresses through libcurl's URL parser and compares them by origin, and takes queries and
 * paths apart by hand. parse() gives a full set of parts or none, so sameOrigin() can compare the
 * fields directly. firstItemValue() expects a query that is still encoded and decodes each piece
 * after splitting, so that an encoded "&" or "=" stays inside its value.
 */
#include "Consoles/Detail/ConsoleAddress.h"

#include "StoreAccess/Transport/CurlURL.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/ASCIIText.h"

#include <algorithm>
#include <memory>

namespace tallisk::consoleAddress {

namespace {

bool holdsControl(std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

} // namespace

std::optional<Parts> parse(std::string_view reference, const std::string* base)
{
    if (reference.empty() || holdsControl(reference)) return std::nullopt;
    const CurlURL handle = parsedURL(std::string(reference), base);
    if (!handle) return std::nullopt;
    Parts parts;
    auto full = urlPart(handle, CURLUPART_URL);
    auto scheme = urlPart(handle, CURLUPART_SCHEME);
    auto host = urlPart(handle, CURLUPART_HOST);
    // The flag supplies the scheme's port when none is written, so an https address with ":443"
    // and one without it compare equal.
    auto port = urlPart(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    auto path = urlPart(handle, CURLUPART_PATH);
    if (!full || !scheme || !host || host->empty() || !path) return std::nullopt;
    parts.full = std::move(*full);
    parts.scheme = lowercasedASCII(*scheme);
    parts.host = lowercasedASCII(*host);
    parts.port = port.value_or(std::string());
    parts.path = std::move(*path);
    parts.query = urlPart(handle, CURLUPART_QUERY).value_or(std::string());
    return parts;
}

bool sameOrigin(const Parts& a, const Parts& b)
{
    return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

std::optional<std::string> firstItemValue(std::string_view query, std::string_view name)
{
    std::size_t start = 0;
    // The bound includes the size, so an empty text or the piece after a last separator is still
    // examined; the next start is then size + 1 and ends the loop.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view item = query.substr(start, end - start);
        const std::size_t equals = item.find('=');
        if (percentDecoded(item.substr(0, equals)) == name) {
            // The first item of that name decides: in "a&a=1" the bare "a" gives none and the
            // second is not tried.
            if (equals == std::string_view::npos) return std::nullopt;
            return percentDecoded(item.substr(equals + 1));
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool plainPath(std::string_view path)
{
    const bool printable = std::all_of(path.begin(), path.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7F;
    });
    if (!printable) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        // Whole segments are compared: "/a/.." is refused, "/a/..b" passes.
        if (segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace tallisk::consoleAddress
