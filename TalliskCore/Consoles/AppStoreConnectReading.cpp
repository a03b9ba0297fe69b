/*
 * Gathers an app's keywords and version states from App Store Connect into two summaries:
 * reading() for one locale's live and draft keywords, and status() for the editable version's
 * keywords in every listed locale together with the app info's state. Both list the app's versions
 * by state and platform, choose one, then use its id to list its localizations. Choosing works on
 * lists already fetched, so only the list() calls cost requests. Resources or attributes that are
 * absent become empty optionals, and a failure thrown by list() passes straight to the caller.
 */
#include "Consoles/AppStoreConnectClient.h"

#include "Records/InternetDate.h"

#include <date/date.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>

namespace tallisk {

namespace {

// States "A" and "B" give "A,B"; an empty span gives an empty text.
std::string joined(std::span<const std::string_view> states)
{
    std::string text;
    for (const std::string_view state : states) {
        if (!text.empty()) text += ',';
        text += state;
    }
    return text;
}

template <std::size_t N>
bool among(const std::array<std::string_view, N>& states, std::string_view state)
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

// Returns a copy, so the result may outlive the resource. The fallback stands in only for an
// absent attribute; one that is present but empty stays empty.
std::string attributeOr(const AppStoreConnectClient::Resource& resource, std::string_view name,
                        std::string fallback = {})
{
    const std::string* value = resource.attribute(name);
    return value ? *value : fallback;
}

// Keeps an absent attribute apart from an empty one, a difference that attributeOr with its
// default fallback loses.
std::optional<std::string> optionalAttribute(const AppStoreConnectClient::Resource& resource,
                                             std::string_view name)
{
    const std::string* value = resource.attribute(name);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

// An ISO 8601 date and time with a zone and no fraction: "2026-03-02T10:00:00Z" or with an offset
// such as "-07:00".
std::optional<date::sys_seconds> isoInstant(const std::string* text)
{
    // Any dot refuses the text before it is parsed, so "2026-03-02T10:00:00.5Z" counts as no date
    // instead of being rounded down to a whole second.
    if (!text || text->find('.') != std::string::npos) return std::nullopt;
    const auto instant = instantFromInternetDate(*text);
    if (!instant) return std::nullopt;
    return std::chrono::floor<std::chrono::seconds>(*instant);
}

// A whole decimal number with an optional sign, within 64 bits.
std::optional<std::int64_t> wholeNumber(const std::string* text)
{
    if (!text || text->empty()) return std::nullopt;
    std::string_view digits = *text;
    // std::from_chars takes a minus but no plus, so the plus is removed by hand. The check after
    // it keeps "+-5" from being read as -5 and refuses a lone "+".
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // For "12a" from_chars reports no error and stops after the 2, so the end must be compared
    // too. A number beyond 64 bits sets the error.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The result points into the given vector, which must outlive it. If several versions are
// editable, the first in list order is taken.
const AppStoreConnectClient::Resource*
firstEditable(const std::vector<AppStoreConnectClient::Resource>& versions)
{
    for (const auto& version : versions) {
        if (among(AppStoreConnectClient::editableVersionStates,
                  attributeOr(version, "appVersionState")))
            return &version;
    }
    return nullptr;
}

} // namespace

std::string_view AppStoreConnectClient::platform(Store store)
{
    return store == Store::mac ? "MAC_OS" : "IOS";
}

// An unknown state counts as not editable.
bool AppStoreConnectClient::infoIsEditable(const std::optional<std::string>& state)
{
    return state && among(editableInfoStates, *state);
}

std::vector<AppStoreConnectClient::Resource>
AppStoreConnectClient::versions(std::string_view appID, std::span<const std::string_view> states,
                                std::string_view platform) const
{
    // The states go out as one comma-separated filter value, which asks for versions in any of
    // them. No sort is requested, so callers can't assume that the result is ordered by date.
    return list(
        "/v1/apps/" + std::string(appID) + "/appStoreVersions",
        {{"filter[platform]", std::string(platform)}, {"filter[appVersionState]", joined(states)}});
}

std::optional<std::string> AppStoreConnectClient::keywords(std::string_view versionID,
                                                           std::string_view locale) const
{
    const auto localizations =
        list("/v1/appStoreVersions/" + std::string(versionID) + "/appStoreVersionLocalizations");
    for (const auto& localization : localizations) {
        const std::string* code = localization.attribute("locale");
        // The first localization with exactly this locale ends the search even when it has no
        // keywords. An empty result therefore means either no such localization or no keywords
        // attribute on it.
        if (code && *code == locale) return optionalAttribute(localization, "keywords");
    }
    return std::nullopt;
}

// Resources without a readable createdDate never displace another; if none has one, the first is
// returned. For no date, 5 January and 2 March, the choice moves from the first to the second and
// then to the third. Equal dates keep the earlier entry.
std::optional<AppStoreConnectClient::Resource>
AppStoreConnectClient::newest(const std::vector<Resource>& resources)
{
    if (resources.empty()) return std::nullopt;
    const Resource* best = &resources.front();
    std::optional<date::sys_seconds> bestDate = isoInstant(best->attribute("createdDate"));
    for (const auto& candidate : resources) {
        const auto date = isoInstant(candidate.attribute("createdDate"));
        if (date && (!bestDate || *bestDate < *date)) {
            best = &candidate;
            bestDate = date;
        }
    }
    return *best;
}

// Picks the highest "version" compared as a number: of "2", "10" and "9" it takes "10", where a
// text comparison would take "9".
std::optional<AppStoreConnectClient::Resource>
AppStoreConnectClient::latest(const std::vector<Resource>& resources)
{
    if (resources.empty()) return std::nullopt;
    const Resource* best = nullptr;
    std::int64_t bestNumber = 0;
    for (const auto& resource : resources) {
        const auto number = wholeNumber(resource.attribute("version"));
        // One unreadable number makes the comparison meaningless for the whole list, so the last
        // entry is returned: for "2", "x", "9" that is the "9", whatever the numbers before it
        // were.
        if (!number) return resources.back();
        // The null check lets the first resource in even when its number is zero or negative and
        // so not above the starting value.
        if (!best || bestNumber < *number) {
            best = &resource;
            bestNumber = *number;
        }
    }
    return *best;
}

// The requests multiply with pages and localizations: two pages whose latest versions have three
// localizations each take 1 + 2 * (1 + 1 + 3) = 11 list() calls.
std::map<std::string, std::set<std::string>>
AppStoreConnectClient::customPageKeywordsByLocale(std::string_view appID) const
{
    std::map<std::string, std::set<std::string>> byLocale;
    for (const auto& page : list("/v1/apps/" + std::string(appID) + "/appCustomProductPages")) {
        const auto version =
            latest(list("/v1/appCustomProductPages/" + page.id + "/appCustomProductPageVersions"));
        if (!version) continue;
        const auto localizations = list("/v1/appCustomProductPageVersions/" + version->id +
                                        "/appCustomProductPageLocalizations");
        for (const auto& localization : localizations) {
            const std::string* locale = localization.attribute("locale");
            if (!locale) continue;
            const auto words = list("/v1/appCustomProductPageLocalizations/" + localization.id +
                                    "/searchKeywords");
            // The keyword is the resource's id, not an attribute. The set merges words repeated
            // across pages, and a locale gets an entry only once it has a word.
            for (const auto& word : words)
                byLocale[*locale].insert(word.id);
        }
    }
    return byLocale;
}

std::set<std::string> AppStoreConnectClient::customPageKeywords(std::string_view appID,
                                                                std::string_view locale) const
{
    // Reads all locales to answer for one, so a caller that needs several should take the map
    // once. It is not const because the set found is moved out of it.
    auto byLocale = customPageKeywordsByLocale(appID);
    const auto found = byLocale.find(std::string(locale));
    return found == byLocale.end() ? std::set<std::string>{} : std::move(found->second);
}

ConnectReading AppStoreConnectClient::reading(std::string_view appID, std::string_view locale,
                                              Store store) const
{
    const std::string_view where = platform(store);
    ConnectReading reading;
    std::optional<Resource> live;
    auto onSale = versions(appID, onSaleStates, where);
    // A version on sale wins, and the first listed is taken. Only without one is a second request
    // made for approved versions, of which the newest by date counts as live.
    if (!onSale.empty()) {
        live = std::move(onSale.front());
    } else {
        live = newest(versions(appID, approvedStates, where));
    }
    if (live) {
        reading.live = keywords(live->id, locale);
        reading.liveVersion = optionalAttribute(*live, "versionString");
    }
    // The list needs a name of its own because draft points into it.
    const auto editable = versions(appID, editableVersionStates, where);
    if (const Resource* draft = firstEditable(editable)) {
        reading.draft = keywords(draft->id, locale);
        reading.draftVersion = optionalAttribute(*draft, "versionString");
    }
    // Read even when neither a live nor a draft version was found, as custom pages hang on the app
    // and not on a version.
    reading.keep = customPageKeywords(appID, locale);
    return reading;
}

AppStoreConnectClient::Status AppStoreConnectClient::status(std::string_view appID,
                                                            Store store) const
{
    Status status;
    const auto editable = versions(appID, editableVersionStates, platform(store));
    if (const Resource* version = firstEditable(editable)) {
        const auto localizations =
            list("/v1/appStoreVersions/" + version->id + "/appStoreVersionLocalizations");
        for (const auto& localization : localizations) {
            const std::string* locale = localization.attribute("locale");
            // A localization without keywords is recorded with an empty text, so its locale still
            // shows up in the map.
            if (locale) status.keywords[*locale] = attributeOr(localization, "keywords");
        }
        status.version = optionalAttribute(*version, "versionString");
        status.versionState = optionalAttribute(*version, "appVersionState");
    }
    const auto infos = list("/v1/apps/" + std::string(appID) + "/appInfos");
    // The first info in an editable state is preferred. Without one the first info listed supplies
    // the state, and with no infos the state stays unset.
    const auto chosen = std::find_if(infos.begin(), infos.end(), [](const Resource& info) {
        return among(editableInfoStates, attributeOr(info, "state"));
    });
    if (chosen != infos.end()) {
        status.infoState = optionalAttribute(*chosen, "state");
    } else if (!infos.empty()) {
        status.infoState = optionalAttribute(infos.front(), "state");
    }
    status.customPageKeywords = customPageKeywordsByLocale(appID);
    return status;
}

} // namespace tallisk
