#include "FirstRun/AppReference.h"

#include "Records/StoreIDForm.h"
#include "StoreAccess/GooglePlay/PlayPage.h"
#include "StoreAccess/StoreHosts.h"
#include "StoreAccess/Transport/CurlURL.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/ASCIIText.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <memory>

namespace tallisk {

namespace {

constexpr std::size_t kFewestDigits = 5;
constexpr std::size_t kMostDigits = 12;

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

// The host is the store's or one under it: "geo.itunes.apple.com" is, "evilitunes.apple.com"
// is not.
bool endsWithHost(std::string_view host, std::string_view name)
{
    if (!host.ends_with(name)) return false;
    return host.size() == name.size() || host[host.size() - name.size() - 1] == '.';
}

// The first "id" followed by at least five digits, cut to twelve digits.
std::optional<std::string> appStoreID(std::string_view path)
{
    for (std::size_t at = path.find("id"); at != std::string_view::npos;
         at = path.find("id", at + 1)) {
        const auto digits = path.substr(at + 2);
        const auto run = static_cast<std::size_t>(
            std::find_if_not(digits.begin(), digits.end(), isDigit) - digits.begin());
        if (run >= kFewestDigits) return std::string(digits.substr(0, std::min(run, kMostDigits)));
    }
    return std::nullopt;
}

// The value of the first query item named "id"; none when there is no such item or it has no
// "=" at all.
std::optional<std::string> idItem(std::string_view query)
{
    while (!query.empty()) {
        const auto end = query.find('&');
        const auto item = query.substr(0, end);
        const auto equals = item.find('=');
        if (percentDecoded(item.substr(0, equals)) == "id") {
            if (equals == std::string_view::npos) return std::nullopt;
            return percentDecoded(item.substr(equals + 1));
        }
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::optional<AppReference> fromLink(const CurlURL& handle, std::string_view host)
{
    const auto lowerHost = lowercasedASCII(host);
    if (endsWithHost(lowerHost, StoreHosts::kAppStoreWeb) ||
        endsWithHost(lowerHost, StoreHosts::kITunesLookup)) {
        const auto id = appStoreID(urlPart(handle, CURLUPART_PATH).value_or(""));
        if (!id) return std::nullopt;
        return AppReference::appStore(*id);
    }
    if (endsWithHost(lowerHost, StoreHosts::kGooglePlayWeb)) {
        const auto package = idItem(urlPart(handle, CURLUPART_QUERY).value_or(""));
        if (!package || !PlayPage::isPackage(*package)) return std::nullopt;
        return AppReference::googlePlay(*package);
    }
    return std::nullopt;
}

std::optional<AppReference> fromBareText(std::string_view text)
{
    if (text.size() >= kFewestDigits && text.size() <= kMostDigits &&
        std::all_of(text.begin(), text.end(), isDigit))
        return AppReference::appStore(std::string(text));
    if (PlayPage::isPackage(text)) return AppReference::googlePlay(std::string(text));
    return std::nullopt;
}

} // namespace

std::optional<AppReference> AppReference::parsing(std::string_view text)
{
    const auto trimmed = std::string(trimmedWhitespace(text));
    // Without a scheme curl refuses the text, which is then read as bare text: a link typed
    // without "https://" is no link.
    const CurlURL handle = parsedURL(trimmed);
    const auto host = handle ? urlPart(handle, CURLUPART_HOST) : std::nullopt;
    auto found = host && !host->empty() ? fromLink(handle, *host) : fromBareText(trimmed);
    // What is asked of the store, and stored when it answers, is a store id of the one form ever
    // written: a package name of more than 150 characters is none.
    if (found &&
        !isStoreIDForm(found->kind == Kind::googlePlay ? Store::googlePlay : Store::appStore,
                       found->id))
        return std::nullopt;
    return found;
}

} // namespace tallisk
