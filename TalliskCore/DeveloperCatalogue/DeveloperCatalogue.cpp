/*
 * Builds the requests and reads the answers for developer listings on the App Store and Google
 * Play, and stores the apps the user picks. The parsers only turn text into values: JSON goes
 * through JSONFields, Play's HTML through patterns over its links, and an unusable answer comes
 * out as none, an empty list or a ParseError, depending on the function. A developer is first
 * found from one app's answer, then the developer's id or page address leads to the listing. add()
 * alone touches the database, and returns just the apps it wrote.
 */
#include "DeveloperCatalogue/DeveloperCatalogue.h"

#include "Records/AppFace.h"
#include "Records/ParseError.h"
#include "Records/StoreApp.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/JSONFields.h"
#include "StoreAccess/GooglePlay/PlayPage.h"
#include "StoreAccess/HTMLText.h"
#include "StoreAccess/PagePattern.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/StoreHosts.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/UnicodeText.h"

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tallisk::DeveloperCatalogue {
namespace {

using JSONFields::member;
using nlohmann::json;

// Link path, link kind ("developer" or "dev") and link text of a developer link.
const PagePattern& developerLink()
{
    // (?s) lets the link text run over several lines, and the lazy group stops at the first
    // closing tag. For href="/store/apps/dev?id=57" group 0 is the path with its query, group 1 is
    // "dev" and group 2 the inner HTML.
    static const PagePattern pattern{
        R"re((?s)<a [^>]*href="(/store/apps/(developer|dev)\?id=[^"]+)"[^>]*>(.*?)</a>)re"};
    return pattern;
}

// Package and inner HTML of an app link.
const PagePattern& appLink()
{
    // The quote must follow the package directly, so a link with further query items, such as
    // "&hl=en", doesn't match.
    static const PagePattern pattern{
        R"re((?s)<a [^>]*href="/store/apps/details\?id=([A-Za-z0-9._]+)"[^>]*>(.*?)</a>)re"};
    return pattern;
}

// Where an app link carries the app's name, in order of preference.
const std::array<const PagePattern*, 2>& appNames()
{
    // The span pattern wants plain text directly inside, which passes over spans that only wrap
    // other tags. Both patterns are statics, so the pointers in the array stay valid.
    static const PagePattern span{R"re(<span[^>]*>([^<]+)</span>)re"};
    static const PagePattern title{R"re(\btitle="([^"]+)")re"};
    static const std::array<const PagePattern*, 2> patterns{&span, &title};
    return patterns;
}

// An icon on the image host, without its size suffix.
const PagePattern& appIcon()
{
    // The host's dots are escaped so that each matches a dot and not any character. The capture
    // ends before "=s", so an address ending in "=s64" gives the part in front, to which a caller
    // can add its own size.
    static const PagePattern pattern{[] {
        std::string host;
        for (const char c : StoreHosts::kGooglePlayImage) {
            if (c == '.') host += '\\';
            host += c;
        }
        return R"re(<img [^>]*src="(https://)re" + host + R"re(/[^"=]+)=s[0-9]+[^"]*")re";
    }()};
    return pattern;
}

// A developer or app name captured from a page, as plain text.
std::string cleaned(std::string_view captured)
{
    // Tags are removed before entities are decoded; the other way round, an escaped "&lt;b&gt;" in
    // a name would be cut out as if it were a tag.
    static const PagePattern tag{R"re(<[^>]*>)re"};
    std::string text = HTMLText::decodeEntities(tag.replacingMatches(captured, ""));
    std::string spaced;
    spaced.reserve(text.size());
    // Runs before the trim, so a no-break space at either end goes too. Both bytes are compared
    // because C2 also begins other characters, "©" for one.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // U+00A0, the no-break space, in UTF-8.
        if (text[i] == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
            spaced += ' ';
            ++i;
        } else {
            spaced += text[i];
        }
    }
    return std::string(trimmedWhitespace(spaced));
}

// The value of the first query item `name` of an address, percent-decoded.
std::optional<std::string> queryValue(std::string_view address, std::string_view name)
{
    const auto question = address.find('?');
    if (question == std::string_view::npos) return std::nullopt;
    std::string_view query = address.substr(question + 1);
    // The fragment is cut first so that it can't end up in the last value. Without a "#", find
    // gives npos and substr keeps the whole query.
    query = query.substr(0, query.find('#'));
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        const auto equals = item.find('=');
        // Names are compared as written, without decoding. An item without "=" is all name, so a
        // bare "id" matches and gives an empty string rather than none.
        if (item.substr(0, equals) == name)
            return equals == std::string_view::npos ? std::string()
                                                    : percentDecoded(item.substr(equals + 1));
        if (amp == std::string_view::npos) break;
        query = query.substr(amp + 1);
    }
    return std::nullopt;
}

// `from` is never empty.
std::string replacingAll(std::string_view text, std::string_view from, std::string_view to)
{
    // An empty `from` would match without moving `start` on, and the loop would not end. Inserted
    // text is not searched again: "&amp;amp;" becomes "&amp;", not "&".
    std::string replaced;
    for (std::size_t start = 0;;) {
        const auto at = text.find(from, start);
        replaced += text.substr(start, at == std::string_view::npos ? at : at - start);
        if (at == std::string_view::npos) return replaced;
        replaced += to;
        start = at + from.size();
    }
}

// The argument must start with a slash, since it is put straight after the host.
std::string playAddress(std::string_view pathAndQuery)
{
    std::string address = "https://";
    address += StoreHosts::kGooglePlayWeb;
    address += pathAndQuery;
    return address;
}

} // namespace

// An OAuth scope is a name in the form of an address; it goes to the token callback and is not
// fetched.
std::string playReportingScope()
{
    std::string scope = "https://";
    scope += StoreHosts::kGoogleAPIs;
    scope += "/auth/playdeveloperreporting";
    return scope;
}

HTTPRequest appleRequest(std::string_view developer, std::string_view country)
{
    // A developer id is digits and a country two letters, which no escaping changes; anything
    // else still stays one value of the query.
    std::string url = "https://";
    url += StoreHosts::kITunesLookup;
    url += "/lookup?id=" + percentEncoded(developer);
    // The reader compares the number of apps with the same appleCap to judge whether the list is
    // whole, so limit and cap must stay one constant.
    url += "&entity=software&limit=" + std::to_string(appleCap);
    url += "&country=" + percentEncoded(lowercased(country));
    return HTTPRequest(std::move(url), "GET",
                       {{"User-Agent", std::string(StoreConstants::safariUA)}});
}

// Gives none instead of throwing when the answer has no usable artistId. A single result that is
// no object rejects the whole answer.
std::optional<AppleDeveloper> parseAppleDeveloper(std::string_view body, std::string_view app)
{
    const auto root = JSONFields::decode(body);
    if (!root || !root->is_object()) return std::nullopt;
    const json* results = JSONFields::array(member(&*root, "results"));
    if (!results || results->empty()) return std::nullopt;
    for (const auto& element : *results)
        if (!element.is_object()) return std::nullopt;

    // The first result stands in when no trackId equals the app's id. Ids are compared as text
    // because the app's id is a string.
    const json* chosen = &results->front();
    for (const auto& element : *results) {
        const auto id = JSONFields::integer(member(&element, "trackId"));
        if (id && std::to_string(*id) == app) {
            chosen = &element;
            break;
        }
    }
    const auto artist = JSONFields::integer(member(chosen, "artistId"));
    if (!artist) return std::nullopt;
    // The name is filled from artistName, then sellerName, and in the end from the id.
    AppleDeveloper developer{std::to_string(*artist), {}};
    if (auto name = JSONFields::text(member(chosen, "artistName")))
        developer.name = std::move(*name);
    else if (auto seller = JSONFields::text(member(chosen, "sellerName")))
        developer.name = std::move(*seller);
    else
        developer.name = developer.id;
    return developer;
}

// Throws ParseError when there is no results array; results that are no objects are skipped. Apps
// come out in the order of the answer, each joined by its id to what ITunesLookup read for it.
AppleCatalogue parseApple(std::string_view body)
{
    const auto root = JSONFields::decode(body);
    if (!root) throw ParseError::malformed("not JSON");
    if (!root->is_object()) throw ParseError::missing("root");
    const json* results = JSONFields::array(member(&*root, "results"));
    if (!results) throw ParseError::missing("results");
    // These pointers reach into `root`, which must stay alive and unchanged until the function
    // returns.
    std::vector<const json*> elements;
    for (const auto& element : *results)
        if (element.is_object()) elements.push_back(&element);

    AppleCatalogue catalogue;
    // The first artist entry settles the search even when it has no name; the fallback after the
    // loop then tries the first element.
    for (const json* element : elements) {
        if (JSONFields::text(member(element, "wrapperType")) == "artist") {
            catalogue.developer = JSONFields::text(member(element, "artistName"));
            break;
        }
    }
    const auto readings = ITunesLookup::parse(body);
    for (const json* element : elements) {
        const auto id = JSONFields::integer(member(element, "trackId"));
        // An entry without a trackId, such as the artist's own, is no app.
        if (!id) continue;
        const auto reading = readings.find(std::to_string(*id));
        if (reading == readings.end()) continue;
        catalogue.apps.push_back(CatalogueApp{reading->second.appleStore(), reading->first,
                                              reading->second.name, reading->second.icon, false});
    }
    if (!catalogue.developer && !elements.empty())
        catalogue.developer = JSONFields::text(member(elements.front(), "artistName"));
    return catalogue;
}

// Keeps the console's order and names; a reading adds only the store kind and the icon. An app
// without a reading gets appStore, as nothing here tells whether it is an iPad or Mac app.
std::vector<CatalogueApp> fromAccount(const std::vector<SeenApp>& seen,
                                      const std::map<std::string, LookupReading>& readings)
{
    std::vector<CatalogueApp> apps;
    apps.reserve(seen.size());
    for (const auto& app : seen) {
        // The lookup knows only what the public store shows: an app it does not return exists in
        // the console alone, so it is not released yet.
        if (const auto reading = readings.find(app.id); reading != readings.end())
            apps.push_back(CatalogueApp{reading->second.appleStore(), app.id, app.name,
                                        reading->second.icon, false});
        else
            apps.push_back(CatalogueApp{Store::appStore, app.id, app.name, std::nullopt, true});
    }
    return apps;
}

HTTPRequest playAccountRequest(std::string_view token, const std::optional<std::string>& pageToken)
{
    // The first request leaves pageToken out altogether; later ones pass back the token the
    // previous page gave.
    std::string url =
        pageToken ? storeAddress(StoreHosts::kPlayDeveloperReporting, "/v1beta1/apps:search",
                                 {{"pageSize", "1000"}, {"pageToken", *pageToken}})
                  : storeAddress(StoreHosts::kPlayDeveloperReporting, "/v1beta1/apps:search",
                                 {{"pageSize", "1000"}});
    return HTTPRequest(
        std::move(url), "GET",
        {{"Authorization", "Bearer " + std::string(token)}, {"Accept", "application/json"}});
}

// Throws only when the body is no JSON object. An object without an apps array is a valid page
// with no apps.
PlayAccountPage parsePlayAccount(std::string_view body)
{
    const auto root = JSONFields::decode(body);
    if (!root) throw ParseError::malformed("not JSON");
    if (!root->is_object()) throw ParseError::missing("root");

    PlayAccountPage page;
    const json* apps = JSONFields::array(member(&*root, "apps"));
    // One element that is no object leaves this page without apps, but its next token is still
    // read.
    bool allObjects = apps != nullptr;
    if (apps)
        for (const auto& element : *apps)
            allObjects = allObjects && element.is_object();
    if (allObjects) {
        for (const auto& element : *apps) {
            auto package = JSONFields::text(member(&element, "packageName"));
            if (!package || !PlayPage::isPackage(*package)) continue;
            // The fallback copies the package name here, before the package is moved into the app
            // below.
            auto name = JSONFields::text(member(&element, "displayName")).value_or(*package);
            page.apps.push_back(
                CatalogueApp{Store::googlePlay, std::move(*package), std::move(name), {}, false});
        }
    }
    // An empty token counts as none; otherwise the reader would go on asking past the last page.
    if (auto next = JSONFields::text(member(&*root, "nextPageToken")); next && !next->empty())
        page.next = std::move(next);
    return page;
}

// The first developer link on the page decides. The result holds a list address, a showcase
// address or both, and the reader prefers the list.
std::optional<PlayDeveloper> playDeveloper(std::string_view detailsPage)
{
    const auto link = developerLink().firstMatch(detailsPage);
    if (!link || !link->groups[0]) return std::nullopt;
    // An "&" inside an HTML attribute is written "&amp;", which has to be undone before the text
    // can serve as an address.
    const std::string address =
        playAddress(replacingAll(std::string(*link->groups[0]), "&amp;", "&"));
    if (!detail::isAddress(address)) return std::nullopt;

    PlayDeveloper developer;
    developer.name = link->groups[2] ? cleaned(*link->groups[2]) : std::string();
    if (link->groups[1] == "dev") {
        // A numeric id has a showcase page of its own; its plain list lives under the name.
        developer.showcase = address;
        if (!developer.name.empty()) {
            // Spaces are kept through the encoding and then turned into "+": "Blue Fox & Co" gives
            // "Blue+Fox+%26+Co".
            const std::string id = replacingAll(percentEncoded(developer.name, " "), " ", "+");
            developer.list = playAddress("/store/apps/developer?id=" + id);
        }
    } else {
        // In this kind of link the id is the developer's name, so a link without text can still be
        // named: "?id=Blue+Fox" gives "Blue Fox".
        developer.list = address;
        if (developer.name.empty())
            developer.name = replacingAll(queryValue(address, "id").value_or(""), "+", " ");
    }
    return developer;
}

HTTPRequest playRequest(std::string_view page, std::string_view country, std::string_view language)
{
    std::string url(page);
    // A developer address already has a query, so the language and country join it with "&":
    // "?id=7" with "en" and "de" becomes "?id=7&hl=en&gl=DE".
    url += page.find('?') == std::string_view::npos ? '?' : '&';
    url += encodedQuery({{"hl", language}, {"gl", uppercased(country)}});
    return HTTPRequest(std::move(url), "GET",
                       {{"User-Agent", std::string(StoreConstants::chromeUA)}});
}

// Walks the app links from top to bottom, so apps come out in page order. A page without such
// links gives an empty list, not an error.
std::vector<CatalogueApp> parsePlayDeveloper(std::string_view page)
{
    std::vector<CatalogueApp> apps;
    std::unordered_set<std::string> seen;
    std::size_t from = 0;
    while (const auto link = appLink().firstMatch(page, from)) {
        // `whole` is a view into `page`, so the pointer difference is its offset: a match at 100
        // that is 40 long resumes the search at 140.
        from = static_cast<std::size_t>(link->whole.data() - page.data()) + link->whole.size();
        // An empty match would not move the search on and the loop would never end.
        if (link->whole.empty()) break;
        if (!link->groups[0] || !PlayPage::isPackage(*link->groups[0])) continue;
        std::string package(*link->groups[0]);
        // The first link to a package wins; later links to the same app are ignored.
        if (!seen.insert(package).second) continue;
        const std::string_view inner = link->groups[1].value_or(std::string_view{});

        std::string name;
        // A match that cleans to nothing, such as a span of spaces, lets the next pattern try. If
        // none gives a name, the package takes its place.
        for (const PagePattern* pattern : appNames()) {
            const auto match = pattern->firstMatch(inner);
            if (!match || !match->groups[0]) continue;
            name = cleaned(*match->groups[0]);
            if (!name.empty()) break;
        }
        if (name.empty()) name = package;

        std::optional<std::string> icon;
        if (const auto image = appIcon().firstMatch(inner); image && image->groups[0]) {
            // Puts a fixed size in place of the suffix that appIcon() left out of its capture.
            std::string address = std::string(*image->groups[0]) + "=s128";
            if (detail::isAddress(address)) icon = std::move(address);
        }
        apps.push_back(CatalogueApp{Store::googlePlay, std::move(package), std::move(name),
                                    std::move(icon), false});
    }
    return apps;
}

std::vector<TrackedApp> add(const std::vector<CatalogueApp>& apps, TalliskDatabase& db,
                            std::string_view country, std::chrono::system_clock::time_point now)
{
    // Reading the tracked apps and storing the new ones happen in one write on the same
    // connection, so each decision rests on the state being changed.
    const auto written = db.write([&](Connection& c) {
        std::unordered_map<std::string, TrackedApp> tracked;
        for (auto& app : TalliskDatabase::apps(c)) {
            // This key must be built exactly as CatalogueApp::id() builds it, or the lookup below
            // finds no app and known ones count as new.
            std::string key(rawValue(app.store));
            key += ':';
            key += app.storeID;
            tracked.emplace(std::move(key), std::move(app));
        }
        std::vector<std::pair<TrackedApp, bool>> stored;
        for (const auto& app : apps) {
            const auto existing = tracked.find(app.id());
            const bool known = existing != tracked.end();
            // An app that is already the user's own is left alone and is missing from the result.
            // One tracked but not theirs becomes theirs and keeps its tracked name and label.
            if (known && existing->second.isMine) continue;
            TrackedApp mine{std::nullopt, app.store,
                            app.storeID,  known ? existing->second.name : app.name,
                            true,         known ? existing->second.label : std::nullopt};
            // The flag travels beside the stored app because it is set by a separate call once the
            // write is done.
            stored.emplace_back(TalliskDatabase::upsert(c, mine), app.unreleased);
        }
        return stored;
    });

    // Uses the ids the upsert gave, so it has to come after the write. The flag is only ever set
    // here, not cleared, for a released app.
    for (const auto& [app, unreleased] : written)
        if (unreleased && app.id) db.setUnreleased(*app.id, true);

    // Covers every picked app with an icon, including those skipped above as already the user's
    // own.
    std::vector<StoreApp> faces;
    for (const auto& app : apps)
        if (app.icon)
            faces.push_back(StoreApp{app.store, app.storeID, std::string(country), app.name,
                                     AppFace{app.icon, std::nullopt, std::nullopt}, now});
    db.saveStoreApps(faces);

    std::vector<TrackedApp> out;
    out.reserve(written.size());
    for (const auto& pair : written)
        out.push_back(pair.first);
    return out;
}

} // namespace tallisk::DeveloperCatalogue
