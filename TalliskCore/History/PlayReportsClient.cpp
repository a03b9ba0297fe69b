/*
 * Imports an app's monthly store-listing reports from a Google Cloud Storage bucket into the
 * database. importListingTraffic drives it: it trades the service account for an access token,
 * lists the bucket under the app's prefix, downloads the reports not yet read, parses them with
 * PlayReportFile and stores the rows by month. Listing and downloading both go through get, which
 * keeps the token on one host. The steps signal trouble by throwing a PlayFailure, and
 * importListingTraffic turns what is thrown into a returned PlayImport. What has been read is
 * remembered in the database, so a later run picks up where an earlier one ended.
 */
#include "History/PlayReportsClient.h"

#include "Base/CancellationError.h"
#include "Consoles/ConsoleTransfer.h"
#include "Consoles/PlayAuth.h"
#include "History/PlayReportFile.h"
#include "Records/JSONCoding.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "StoreAccess/Transport/URLError.h"
#include "Text/ASCIIText.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace tallisk {

namespace {

using PlayFailure = PlayImport::Failure;

constexpr std::string_view kBucketPrefix = "pubsite_prod_";
constexpr std::string_view kAddressScheme = "gs://";
// Four digits of year and two of month, as in 202403.
constexpr std::size_t kMonthDigits = 6;

bool isBucketCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || isASCIIDigit(c) || c == '_';
}

// Rethrows the exception to sort it by type: a PlayFailure keeps its own reason, anything else is
// reported as unreadable. The pointer must hold an exception.
PlayImport failedOutcome(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PlayFailure& failure) {
        return PlayImport::failed(failure);
    } catch (...) {
        return PlayImport::failed(PlayFailure::unreadable());
    }
}

} // namespace

std::optional<std::string> PlayReportsBucket::parse(std::string_view text)
{
    text = trimmedWhitespace(text);
    if (text.starts_with(kAddressScheme)) text.remove_prefix(kAddressScheme.size());
    // Without a slash find gives npos, and substr then keeps the whole text.
    text = text.substr(0, text.find('/'));
    // The prefix with nothing after it names no bucket.
    if (!text.starts_with(kBucketPrefix) || text.size() == kBucketPrefix.size())
        return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), isBucketCharacter)) return std::nullopt;
    return std::string(text);
}

PlayReportsClient::PlayReportsClient(PlayServiceAccount account, HTTPTransport& transport,
                                     Clock now, std::stop_token stop)
    : m_account(std::move(account)), m_transport(transport), m_now(std::move(now)),
      m_stop(std::move(stop))
{
    // m_now is called without a check in accessToken and importListingTraffic, so an empty clock
    // is replaced here.
    if (!m_now) m_now = [] { return std::chrono::system_clock::now(); };
}

// The closing underscore keeps com.a from matching the reports of com.ab. It still matches those
// of com.a_b, which isReport sorts out.
std::string PlayReportsClient::prefix(std::string_view package)
{
    return std::string(reportsPrefix) + std::string(package) + "_";
}

bool PlayReportsClient::isReport(std::string_view name, std::string_view package)
{
    const std::string start = prefix(package);
    if (!name.starts_with(start)) return false;
    name.remove_prefix(start.size());
    // The exact length is what refuses a longer package: for com.a, a name going on with
    // "b_202403" has too many characters. It also guarantees the six characters that all_of reads,
    // so it must be tested first.
    return name.size() == kMonthDigits + reportEnding.size() && name.ends_with(reportEnding) &&
           std::all_of(name.begin(), name.begin() + kMonthDigits, isASCIIDigit);
}

// Works back from the ending and needs no package: a name with "_202403" before the ending gives
// "2024-03".
std::optional<std::string> PlayReportsClient::month(std::string_view name)
{
    if (!name.ends_with(reportEnding)) return std::nullopt;
    name.remove_suffix(reportEnding.size());
    // Room for the digits and the underscore before them; a shorter name would make the index
    // below wrap around.
    if (name.size() < kMonthDigits + 1) return std::nullopt;
    const auto digits = name.substr(name.size() - kMonthDigits);
    if (name[name.size() - kMonthDigits - 1] != '_' ||
        !std::all_of(digits.begin(), digits.end(), isASCIIDigit))
        return std::nullopt;
    return std::string(digits.substr(0, 4)) + "-" + std::string(digits.substr(4));
}

std::string PlayReportsClient::listAddress(std::string_view bucket, std::string_view prefix,
                                           const std::optional<std::string>& pageToken)
{
    // Appended piece by piece: GCC 12 misreads a chain of `+` on a temporary string as an
    // out-of-bounds copy when optimising.
    std::string url(host);
    url.append("/storage/v1/b/").append(percentEncoded(bucket));
    url.append("/o?prefix=").append(percentEncoded(prefix));
    // Asks for just the fields that list reads, which keeps the pages small against their size
    // cap. A field that list starts to use must be added here.
    url.append("&fields=items(name,generation),nextPageToken");
    if (pageToken) url.append("&pageToken=").append(percentEncoded(*pageToken));
    return url;
}

std::string PlayReportsClient::downloadAddress(std::string_view bucket, std::string_view name)
{
    std::string url(host);
    url.append("/storage/v1/b/").append(percentEncoded(bucket));
    // Cloud Storage takes the object name as a single path segment, so a slash inside it has to be
    // encoded. alt=media asks for the content; without it the answer is the object's metadata.
    url.append("/o/").append(percentEncoded(name)).append("?alt=media");
    return url;
}

// Hands back the status unjudged, since list and download read the same status differently. What
// it throws itself is for a bad address or a failed transfer.
PlayReportsClient::Answer PlayReportsClient::get(const std::string& url, const std::string& token,
                                                 std::size_t cap) const
{
    const auto sameOrigin = [](const std::string& address) {
        return consoleTransfer::sameSecureOrigin(address, host);
    };
    const auto address = consoleTransfer::resolved(url);
    // Comes before the request is built, so the bearer token is not put on a request to another
    // host. send gets the same test for redirects.
    if (!address || !sameOrigin(*address)) throw PlayFailure::unreadable();
    HTTPRequest request(*address, "GET", {{"Authorization", "Bearer " + token}});
    request.maxBodyBytes = cap;
    request.pathAsIs = true;
    try {
        auto response = consoleTransfer::send(m_transport, std::move(request), sameOrigin, m_stop);
        return Answer{response.status, std::move(response.body)};
    } catch (const URLError& error) {
        // Has to throw, as there is no Answer to return after it.
        rethrowImportNetwork<PlayFailure>(error, m_stop);
    }
}

// Signs an assertion with the account's key and trades it at the token endpoint. Runs once per
// import; the token is then passed along and not stored in the client.
std::string PlayReportsClient::accessToken() const
{
    std::string assertion;
    try {
        assertion = PlayAuth::assertion(m_account, m_now(), scope);
    } catch (const std::exception&) {
        // Signing happens before any network traffic, so a failure here is put down to the account
        // data.
        throw PlayFailure::badCredentials();
    }
    HTTPRequest request = PlayAuth::tokenRequest(assertion);
    request.maxBodyBytes = maxAnswerBytes;
    HTTPResponse response;
    try {
        // The token endpoint is fixed: a redirect away from it is never followed.
        response = consoleTransfer::send(
            m_transport, std::move(request), [](const std::string&) { return false; }, m_stop);
    } catch (const URLError& error) {
        rethrowImportNetwork<PlayFailure>(error, m_stop);
    }
    if (response.status < 200 || response.status > 299) {
        // An OAuth token endpoint answers 400, not just 401, when it refuses a grant, so both mean
        // the credentials and not the server.
        if (response.status == 400 || response.status == 401) throw PlayFailure::badCredentials();
        throw PlayFailure::server(response.status);
    }
    try {
        const auto answer = parseJSON(response.body);
        if (answer.is_object()) {
            const auto token = answer.find("access_token");
            if (token != answer.end() && token->is_string()) return token->get<std::string>();
        }
    } catch (const std::exception&) {
    }
    // Reached by a body that is no JSON, is no object or has no token string; the empty handler
    // above lets a parse error arrive here as well.
    throw PlayFailure::unreadable();
}

// Follows nextPageToken until a page comes without one. A failure on any page throws, so callers
// get the full list or nothing.
std::vector<PlayReportsClient::Object> PlayReportsClient::list(std::string_view bucket,
                                                               std::string_view prefix,
                                                               const std::string& token) const
{
    std::vector<Object> objects;
    std::set<std::string> tokens;
    std::optional<std::string> pageToken;
    for (;;) {
        const auto answer = get(listAddress(bucket, prefix, pageToken), token, maxAnswerBytes);
        if (answer.status < 200 || answer.status > 299) {
            if (answer.status == 401) throw PlayFailure::badCredentials();
            if (answer.status == 403) throw PlayFailure::permissionMissing();
            if (answer.status == 404) throw PlayFailure::bucketNotFound();
            throw PlayFailure::server(answer.status);
        }
        nlohmann::json page;
        try {
            page = parseJSON(answer.body);
        } catch (const std::exception&) {
            throw PlayFailure::unreadable();
        }
        if (!page.is_object()) throw PlayFailure::unreadable();
        // A page without items is no error: nothing may match the prefix, and a page token can
        // still follow.
        if (const auto items = page.find("items"); items != page.end() && items->is_array()) {
            for (const auto& item : *items) {
                if (!item.is_object()) continue;
                const auto name = item.find("name");
                if (name == item.end() || !name->is_string()) continue;
                const auto generation = item.find("generation");
                // An object without a generation is kept with an empty one; an item without a name
                // is skipped, as it could not be downloaded.
                objects.push_back(Object{name->get<std::string>(),
                                         generation != item.end() && generation->is_string()
                                             ? generation->get<std::string>()
                                             : std::string()});
            }
        }
        const auto next = page.find("nextPageToken");
        if (next == page.end() || !next->is_string()) return objects;
        pageToken = next->get<std::string>();
        // A token seen before would loop forever, and the cap ends a chain of new ones. With a cap
        // of N, at most N + 1 pages are fetched, the first needing no token.
        if (!tokens.insert(*pageToken).second || tokens.size() > maxPageTokens)
            throw PlayFailure::unreadable();
    }
}

// Its failures concern one report: importListingTraffic notes them and goes on to the next file.
std::string PlayReportsClient::download(std::string_view bucket, std::string_view name,
                                        const std::string& token) const
{
    auto answer = get(downloadAddress(bucket, name), token, maxReportBytes);
    if (answer.status >= 200 && answer.status <= 299) return std::move(answer.body);
    if (answer.status == 403) throw PlayFailure::permissionMissing();
    throw PlayFailure::server(answer.status);
}

// Handles the reports oldest first and one at a time, each saved and marked before the next is
// fetched. An exception that the inner handlers do not name ends the run, but files already marked
// stay imported.
PlayImport PlayReportsClient::importListingTraffic(std::string_view package,
                                                   std::string_view bucket, std::int64_t appID,
                                                   TalliskDatabase& db) const
{
    try {
        const std::string token = accessToken();
        auto objects = list(bucket, prefix(package), token);
        std::vector<Object> reports;
        for (auto& object : objects)
            if (isReport(object.name, package)) reports.push_back(std::move(object));
        if (reports.empty()) return PlayImport::nothingYet();
        // One app's report names differ only in their month: name order is month order.
        std::stable_sort(reports.begin(), reports.end(),
                         [](const Object& a, const Object& b) { return a.name < b.name; });

        std::int64_t files = 0;
        // Keeps the first failure while the remaining files are still read. The run then counts as
        // failed even if others were saved; a failed file gets no mark, so the next run tries it
        // again.
        std::optional<PlayFailure> noted;
        for (const auto& report : reports) {
            // Cloud Storage gives an object a new generation when it is overwritten, so a report
            // replaced under the same name no longer matches its mark and is read again.
            const std::string file = report.name + "#" + report.generation;
            if (db.wasRead(markSource, file)) continue;
            const auto reportMonth = month(report.name);
            // isReport has already required the digits and ending that month looks for, so names
            // from the filter above pass.
            if (!reportMonth) continue;
            std::vector<PlayListingRow> rows;
            try {
                rows = PlayReportFile::listing(
                    PlayReportFile::rows(download(bucket, report.name, token)));
            } catch (const PlayFailure& failure) {
                if (!noted) noted = failure;
                continue;
            } catch (const PlayReportFileError&) {
                if (!noted) noted = PlayFailure::damagedFile();
                continue;
            }
            db.savePlayListing(appID, *reportMonth, rows);
            // After the rows: a stop in between only has the report read again, and the month's
            // replacement makes that harmless.
            db.markRead(markSource, file, appID, m_now());
            ++files;
        }
        if (noted) return PlayImport::failed(*noted);
        // Read back from the database and not taken from this run, so a run with no new files
        // still reports the last stored day.
        const auto totals = db.playListing(appID);
        const auto terms = db.playSearchTerms(appID);
        return PlayImport::imported(
            files, totals.empty() ? std::nullopt : std::optional(totals.back().day), terms.empty());
    } catch (...) {
        return failedOutcome(std::current_exception());
    }
}

} // namespace tallisk
