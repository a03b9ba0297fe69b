/*
 * Percent-encodes and decodes text and builds store addresses from it. Encoding runs through
 * appendEncoded, which works byte by byte, so UTF-8 text needs no special care: "é" goes out as
 * %C3%A9.
 */
#include "StoreAccess/Transport/QueryItems.h"

#include "Text/ASCIIText.h"

namespace tallisk {
namespace {

bool isUnreserved(unsigned char c)
{
    return isASCIIAlphanumeric(static_cast<char>(c)) || c == '-' || c == '.' || c == '_' ||
           c == '~';
}

void appendEncoded(std::string& out, std::string_view text, std::string_view alsoAllowed = {})
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        // Plain char may be signed, and a negative value would index outside kHex. 0xC3 splits
        // into 12 and 3, hence "C3".
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte) || alsoAllowed.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
}

template <typename Items> std::string encodedItems(const Items& items)
{
    std::string out;
    for (const auto& item : items) {
        // Each item adds at least "=", so out is empty only before the first one.
        if (!out.empty()) out += '&';
        appendEncoded(out, item.name);
        out += '=';
        appendEncoded(out, item.value);
    }
    return out;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string percentEncoded(std::string_view text, std::string_view alsoAllowed)
{
    std::string out;
    out.reserve(text.size());
    appendEncoded(out, text, alsoAllowed);
    return out;
}

std::string percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a trailing "%4" is copied as written.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // The loop's own step passes the third character. Decoded text is not read again:
                // "%2541" gives "%41".
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string encodedQuery(std::initializer_list<QueryItem> items)
{
    return encodedItems(items);
}

std::string encodedQuery(const std::vector<QueryItem>& items)
{
    return encodedItems(items);
}

std::string storeAddress(std::string_view host, std::string_view path,
                         std::initializer_list<QueryItem> items)
{
    std::string out = "https://";
    // Host and path go in as given, so the caller must already have escaped what needs it. The "?"
    // follows even when there are no items.
    out.append(host);
    out.append(path);
    out += '?';
    out += encodedQuery(items);
    return out;
}

} // namespace tallisk
