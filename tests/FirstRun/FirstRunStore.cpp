/*
 * Builds the store answers that the first-run tests are served by a loopback server.
 * FirstRunStore::lookup and hints register an answer under the address that the production request
 * builders give, so a route matches what the live code asks for. The free functions write the JSON
 * bodies to pass to lookup, while hints writes its property list itself. Afterwards received
 * counts the requests that came in for a path.
 */
#include "FirstRun/FirstRunStore.h"

#include "StoreAccess/AppStore/AppleHints.h"
#include "StoreAccess/AppStore/ITunesLookup.h"

#include "Support/JSONText.h"

namespace tallisk::testing {

namespace {

// The path and query of a store address, as the loopback server matches it.
std::string targetOf(const HTTPRequest& request)
{
    const auto scheme = request.url.find("://");
    return request.url.substr(request.url.find('/', scheme + 3));
}

std::string xmlEscaped(std::string_view text)
{
    // One pass over the input, so the ampersand of an entity just written is not escaped again.
    // Quotes stay as they are, which is enough for text between tags but not for an attribute
    // value.
    std::string out;
    for (const char character : text) {
        if (character == '&')
            out += "&amp;";
        else if (character == '<')
            out += "&lt;";
        else if (character == '>')
            out += "&gt;";
        else
            out += character;
    }
    return out;
}

} // namespace

// Call this before goOffline(), which destroys the server that the route is registered on; the
// same holds for hints and received.
void FirstRunStore::lookup(std::string_view appID, std::string_view country,
                           LoopbackServer::Answer answer)
{
    server->on("GET", "itunes.apple.com",
               targetOf(ITunesLookup::request({std::string(appID)}, country)), std::move(answer));
}

void FirstRunStore::hints(std::string_view prefix, const Market& market,
                          const std::vector<std::string>& terms)
{
    std::string body = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>hints</key>
	<array>
)";
    // Counts up from 0 in the order of the terms, so the first term given has priority 0. Without
    // terms the array is left empty, and the document is still well formed.
    int priority = 0;
    for (const auto& term : terms) {
        body += "\t\t<dict>\n\t\t\t<key>priority</key>\n\t\t\t<integer>" +
                std::to_string(priority++) + "</integer>\n\t\t\t<key>term</key>\n\t\t\t<string>" +
                xmlEscaped(term) + "</string>\n\t\t\t<key>url</key>\n\t\t\t<string>" +
                "https://search.itunes.apple.com/WebObjects/MZSearch.woa/wa/search?term=" +
                xmlEscaped(term) + "</string>\n\t\t</dict>\n";
    }
    body += "\t</array>\n</dict>\n</plist>\n";
    auto answer = LoopbackServer::Answer::text(std::move(body));
    answer.contentType = "text/xml; charset=UTF-8";
    server->on("GET", "search.itunes.apple.com",
               targetOf(AppleHints::request(prefix, market.storefrontID.value_or(""))),
               std::move(answer));
}

std::size_t FirstRunStore::received(std::string_view path) const
{
    std::size_t count = 0;
    // Compares the path without its query, so lookups of different ids or countries count
    // together.
    for (const auto& request : server->requests())
        count += request.path == path ? 1 : 0;
    return count;
}

std::string lookupAnswer(std::string_view appID, std::optional<std::int64_t> ratings,
                         const std::vector<std::string>& languages, std::string_view description)
{
    std::string codes;
    for (const auto& language : languages) {
        if (!codes.empty()) codes += ",";
        codes += jsonString(language);
    }
    // Ends with its own comma when filled, so the object stays valid JSON with or without it.
    // Without ratings the average goes too, not just the count.
    std::string rating;
    if (ratings) {
        rating = R"("averageUserRating":4.71,"averageUserRatingForCurrentVersion":4.71,)"
                 R"("userRatingCount":)" +
                 std::to_string(*ratings) + R"(,"userRatingCountForCurrentVersion":)" +
                 std::to_string(*ratings) + ",";
    }
    // The id goes in unquoted as a JSON number, so it has to be all digits. The language codes and
    // the description have already been quoted by jsonString.
    return R"({
 "resultCount":1,
 "results": [
{"isGameCenterEnabled":false,"features":["iosUniversal"],"supportedDevices":["iPhone5s-iPhone5s","iPadAir-iPadAir"],"advisories":[],
"kind":"software","artworkUrl512":"https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/cc/icon.png/512x512bb.jpg",
"artworkUrl100":"https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/cc/icon.png/100x100bb.jpg",
"languageCodesISO2A":[)" +
           codes + R"(],"fileSizeBytes":"48211968",)" + rating + R"("trackId":)" +
           std::string(appID) +
           R"(,"trackName":"Puddle – Weather Diary","bundleId":"com.puddle.diary","version":"4.12.1",)"
           R"("primaryGenreName":"Weather","primaryGenreId":6001,"price":0.00,"currency":"USD",)"
           R"("description":)" +
           jsonString(description) + R"(}]
}
)";
}

std::string emptyLookupAnswer()
{
    return "{\n \"resultCount\":0,\n \"results\": []\n}\n";
}

} // namespace tallisk::testing
