/*
 * Cuts the JSON of a named data block out of a Google Play page by plain text search, and reads
 * the page's other signs: error status, title and package links. Both dataBlock and
 * errorPageStatus look for the block first and turn to serverError when it is absent, since error
 * text may also occur inside a good page. The title functions share one separator list, so
 * matching a term and naming the one found split titles alike. No state is kept between calls
 * beyond constants and a compiled pattern.
 */
#include "StoreAccess/GooglePlay/PlayPage.h"

#include "Records/ParseError.h"
#include "StoreAccess/JSONFields.h"
#include "StoreAccess/HTMLText.h"
#include "StoreAccess/PagePattern.h"
#include "StoreAccess/TermMatching.h"
#include "Text/ASCIIText.h"

#include <array>
#include <string>

namespace tallisk::PlayPage {
namespace {

bool isPackageCharacter(char c)
{
    return isASCIIAlphanumeric(c) || c == '_';
}

constexpr std::array<std::string_view, 3> kTitleSeparators{" - ", " \u2013 ", " \u2014 "};

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    // The size test must come first: for a shorter text the unsigned subtraction would wrap and
    // substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The undecoded text of data block `key` in a page; nothing when the page does not carry it.
std::optional<std::string_view> blockText(std::string_view key, std::string_view page)
{
    // The closing quote belongs to the marker, so a search for "ds:1" does not stop at "ds:10".
    const std::string marker = "AF_initDataCallback({key: '" + std::string(key) + "'";
    constexpr std::string_view kData = "data:";
    constexpr std::string_view kEnd = ", sideChannel: {}});</script>";
    auto start = page.find(marker);
    if (start != std::string_view::npos) start = page.find(kData, start + marker.size());
    // A failed earlier search passes its npos on to `end`, so the one test below covers all three
    // searches.
    auto end = start == std::string_view::npos ? start : page.find(kEnd, start + kData.size());
    if (end == std::string_view::npos) return std::nullopt;
    start += kData.size();
    // The result is a view into `page` and must not outlive its bytes.
    return page.substr(start, end - start);
}

} // namespace

nlohmann::json dataBlock(std::string_view key, std::string_view page)
{
    const auto text = blockText(key, page);
    if (!text) {
        if (const auto status = serverError(page)) throw ParseError::serverError(*status);
        throw ParseError::missing(std::string(key));
    }
    auto value = JSONFields::decode(*text);
    if (!value) throw ParseError::malformed("not JSON");
    return std::move(*value);
}

std::optional<int> errorPageStatus(std::string_view key, std::string_view page)
{
    if (blockText(key, page)) return std::nullopt;
    return serverError(page);
}

std::optional<int> serverError(std::string_view page)
{
    static const PagePattern kErrorPage{R"(Error (5\d\d) \()"};
    const auto match = kErrorPage.firstMatch(page);
    if (!match || !match->groups.at(0)) return std::nullopt;
    // The pattern's \d also takes digits of other scripts; only ASCII digits read as a status.
    int status = 0;
    for (const char c : *match->groups[0]) {
        if (!isASCIIDigit(c)) return std::nullopt;
        status = status * 10 + (c - '0');
    }
    return status;
}

bool isPackage(std::string_view text)
{
    // The letter rule binds the first piece only: "com.1app" passes, "1com.app" does not.
    if (text.empty() || !isASCIILetter(text.front())) return false;
    int pieces = 0;
    std::size_t start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        const auto piece =
            text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        // Catches doubled and trailing dots; after "com.app." the start equals the size, which
        // substr accepts and answers with an empty piece.
        if (piece.empty()) return false;
        for (const char c : piece)
            if (!isPackageCharacter(c)) return false;
        ++pieces;
        if (dot == std::string_view::npos) return pieces >= 2;
        start = dot + 1;
    }
}

bool titleMatches(std::string_view title, std::string_view term)
{
    const auto t = TermMatching::normalized(title);
    const auto e = TermMatching::normalized(term);
    if (t == e) return true;
    for (const auto separator : kTitleSeparators) {
        if (startsWith(t, e + std::string(separator))) return true;
        if (endsWith(t, std::string(separator) + e)) return true;
    }
    // For the term "notes", "notes, apps on google play" matches, while "notes, lists, google
    // play" does not, as it may belong to the longer term "notes, lists".
    const auto head = e + ", ";
    if (!startsWith(t, head)) return false;
    const std::string_view rest = std::string_view(t).substr(head.size());
    return rest.find(", ") == std::string_view::npos &&
           rest.find("google play") != std::string_view::npos;
}

std::optional<std::string> searchedTerm(std::string_view page)
{
    auto title = HTMLText::title(page);
    if (!title) return std::nullopt;
    auto cut = std::string::npos;
    for (const auto separator : kTitleSeparators) {
        const auto at = title->rfind(separator);
        // The rightmost separator of any kind wins, so "a - b – c" gives "a - b".
        if (at != std::string::npos && (cut == std::string::npos || at > cut)) cut = at;
    }
    if (cut != std::string::npos) title->resize(cut);
    return title;
}

std::optional<std::string> firstDetailsPackage(const nlohmann::json* value)
{
    if (value == nullptr) return std::nullopt;
    if (value->is_string()) {
        constexpr std::string_view kMarker = "details?id=";
        const auto& text = value->get_ref<const std::string&>();
        const auto at = text.find(kMarker);
        if (at == std::string::npos) return std::nullopt;
        auto end = at + kMarker.size();
        // Stops at the first character no package can hold: "details?id=com.a.b&hl=en" yields
        // "com.a.b".
        while (end < text.size() && (isPackageCharacter(text[end]) || text[end] == '.'))
            ++end;
        auto package = text.substr(at + kMarker.size(), end - at - kMarker.size());
        if (!isPackage(package)) return std::nullopt;
        return package;
    }
    if (value->is_array()) {
        // An element without a valid package does not end the search; the next one is tried.
        for (const auto& element : *value)
            if (auto package = firstDetailsPackage(&element)) return package;
    }
    return std::nullopt;
}

} // namespace tallisk::PlayPage
