/*
 * Cuts a named data block out of a Google Play page and decodes it, and holds the checks for error
 * pages and package names. dataBlock looks for a server error just when the block cannot be found,
 * so a page that has its block is not searched for one.
 */
#include "StoreAccess/PlayPage.h"

#include "Records/ParseError.h"
#include "StoreAccess/Detail/JSONFields.h"
#include "StoreAccess/PagePattern.h"

#include <string>

namespace tallisk::PlayPage {
namespace {

bool isASCIILetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isPackageCharacter(char c)
{
    return isASCIILetter(c) || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

nlohmann::json dataBlock(std::string_view key, std::string_view page)
{
    // The closing quote is part of the marker, so that "ds:5" does not find "ds:50".
    const std::string marker = "AF_initDataCallback({key: '" + std::string(key) + "'";
    constexpr std::string_view kData = "data:";
    constexpr std::string_view kEnd = ", sideChannel: {}});</script>";
    auto start = page.find(marker);
    if (start != std::string_view::npos) start = page.find(kData, start + marker.size());
    // A failed search leaves npos in start and is handed on to end, so one test below covers a
    // missing marker, data or ending.
    auto end = start == std::string_view::npos ? start : page.find(kEnd, start + kData.size());
    if (end == std::string_view::npos) {
        if (const auto status = serverError(page)) throw ParseError::serverError(*status);
        throw ParseError::missing(std::string(key));
    }
    start += kData.size();
    auto value = JSONFields::decode(page.substr(start, end - start));
    if (!value) throw ParseError::malformed("not JSON");
    return std::move(*value);
}

std::optional<int> serverError(std::string_view page)
{
    static const PagePattern kErrorPage{R"(Error (5\d\d) \()"};
    const auto match = kErrorPage.firstMatch(page);
    if (!match || !match->groups.at(0)) return std::nullopt;
    // The pattern's \d also takes digits of other scripts; only ASCII digits read as a status.
    int status = 0;
    // "503" runs through 5, 50 and 503.
    for (const char c : *match->groups[0]) {
        if (c < '0' || c > '9') return std::nullopt;
        status = status * 10 + (c - '0');
    }
    return status;
}

bool isPackage(std::string_view text)
{
    if (text.empty() || !isASCIILetter(text.front())) return false;
    int pieces = 0;
    std::size_t start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        const auto piece =
            text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        // Refuses "com..app", a leading dot and a trailing dot, which leaves an empty last piece.
        if (piece.empty()) return false;
        for (const char c : piece)
            if (!isPackageCharacter(c)) return false;
        ++pieces;
        // "com" has one piece and fails; "com.app" has two and passes.
        if (dot == std::string_view::npos) return pieces >= 2;
        start = dot + 1;
    }
}

} // namespace tallisk::PlayPage
