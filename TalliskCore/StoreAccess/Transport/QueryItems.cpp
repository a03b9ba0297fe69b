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
        if (!out.empty()) out += '&';
        appendEncoded(out, item.name);
        out += '=';
        appendEncoded(out, item.value);
    }
    return out;
}

} // namespace

std::string percentEncoded(std::string_view text, std::string_view alsoAllowed)
{
    std::string out;
    out.reserve(text.size());
    appendEncoded(out, text, alsoAllowed);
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
    out.append(host);
    out.append(path);
    out += '?';
    out += encodedQuery(items);
    return out;
}

} // namespace tallisk
