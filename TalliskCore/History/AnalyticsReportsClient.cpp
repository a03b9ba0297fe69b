/*
 * Imports an app's search traffic from the App Store analytics reports into the database. Control
 * descends from report requests to reports, to daily instances and to segment files, whose rows
 * are summed into counts and saved. Console calls pass through `send`, which checks the address
 * and adds a bearer token, while segment files go through `download`, which sends none. Failures
 * travel as exceptions inside the client and become an outcome in `importSearchTraffic`. Read
 * marks in the database let a later run leave out instances already stored.
 */
#include "History/AnalyticsReportsClient.h"

#include "Base/CancellationError.h"
#include "Consoles/ASCAuth.h"
#include "Consoles/ConsoleTransfer.h"
#include "History/AppleReportFile.h"
#include "History/SearchTraffic.h"
#include "Records/JSONCoding.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/PagePattern.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "StoreAccess/Transport/URLError.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <tuple>

namespace tallisk {

namespace {

using Failure = AnalyticsImport::Failure;

// Built from `readable` on the first call and then shared by all clients for the rest of the run,
// so the patterns are not made again for each request.
const std::vector<std::unique_ptr<PagePattern>>& readablePatterns()
{
    static const auto patterns = [] {
        std::vector<std::unique_ptr<PagePattern>> made;
        for (const std::string_view source : AnalyticsReportsClient::readable)
            made.push_back(std::make_unique<PagePattern>(source));
        return made;
    }();
    return patterns;
}

// Only printable ASCII can name a console resource, and ICU's "$" also matches before a final
// line break: such a path never reaches the patterns.
bool printableASCII(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Both bounds are exclusive, which rules out the space (0x20) and delete (0x7F) along with
        // control characters and bytes above ASCII.
        return byte > 0x20 && byte < 0x7F;
    });
}

// Gives null both for a missing member and for a value that is no object, so lookups can be
// chained without a type test. The pointer looks into `object` and is valid only as long as that
// value lives unchanged.
const nlohmann::json* member(const nlohmann::json& object, std::string_view name)
{
    if (!object.is_object()) return nullptr;
    const auto found = object.find(std::string(name));
    return found == object.end() ? nullptr : &*found;
}

// A member of another type, such as a number or null, reads the same as a missing one.
const std::string* textMember(const nlohmann::json& object, std::string_view name)
{
    const auto* found = member(object, name);
    return found && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

const nlohmann::json* attributesOf(const nlohmann::json& item)
{
    const auto* attributes = member(item, "attributes");
    return attributes && attributes->is_object() ? attributes : nullptr;
}

std::string queryText(const AnalyticsReportsClient::Query& query)
{
    std::string out;
    for (const auto& [name, value] : query) {
        if (!out.empty()) out += '&';
        // Name and value are encoded separately, so the "=" and "&" added here remain the only
        // separators. The pairs a, 1 and b, 2 become a=1&b=2.
        out += percentEncoded(name) + "=" + percentEncoded(value);
    }
    return out;
}

// Orders by processing date, then by the numeric value of the report kind. Two instances equal in
// both compare as equivalent, which leaves their order to the stable sort of the caller.
bool readsBefore(const AnalyticsReportsClient::Instance& a,
                 const AnalyticsReportsClient::Instance& b)
{
    if (a.processingDate != b.processingDate) return a.processingDate < b.processingDate;
    return static_cast<int>(a.report) < static_cast<int>(b.report);
}

} // namespace

AnalyticsReportsClient::AnalyticsReportsClient(ASCCredentials credentials, HTTPTransport& transport,
                                               Clock now, std::stop_token stop)
    : m_credentials(std::move(credentials)), m_transport(transport), m_now(std::move(now)),
      m_stop(std::move(stop))
{
    // An empty clock would throw when called, so it is replaced by the system clock here and later
    // code can call `m_now` without a test.
    if (!m_now) m_now = [] { return std::chrono::system_clock::now(); };
}

// Decides which calls may leave this client: POST to the one creation path, GET to a path that
// matches a readable pattern, and no other method. A new endpoint therefore needs its pattern in
// `readable` before `pages` can ask for it.
bool AnalyticsReportsClient::allowed(std::string_view method, std::string_view path)
{
    if (!printableASCII(path)) return false;
    if (method == "POST") return path == creationPath;
    if (method != "GET") return false;
    const auto& patterns = readablePatterns();
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const auto& pattern) { return pattern->firstMatch(path).has_value(); });
}

std::string AnalyticsReportsClient::send(std::string_view method, const std::string& url,
                                         std::optional<std::string> body) const
{
    // The same rule judges the first address and is handed to the transfer below. It wants the
    // console's own secure origin, a readable path and a permitted pairing of method and path.
    const auto mayGo = [&](const std::string& address) {
        const auto path = consoleTransfer::pathOf(address);
        return consoleTransfer::sameSecureOrigin(address, base) && path && allowed(method, *path);
    };
    const auto address = consoleTransfer::resolved(url);
    if (!address || !mayGo(*address)) throw Failure::unreadable();
    // Made for each request from the current time, and only after the address has passed, so a
    // refused address ends before any token exists.
    std::string token;
    try {
        token = ASCAuth::token(m_credentials, m_now());
    } catch (const std::exception&) {
        throw Failure::badCredentials();
    }
    HTTPHeaders headers{{"Authorization", "Bearer " + token}, {"Accept", "application/json"}};
    if (body) headers.emplace("Content-Type", "application/json");
    HTTPRequest request(*address, std::string(method), std::move(headers), std::move(body));
    request.maxBodyBytes = maxAnswerBytes;
    request.pathAsIs = true;
    HTTPResponse response;
    try {
        response = consoleTransfer::send(m_transport, std::move(request), mayGo, m_stop);
    } catch (const URLError& error) {
        rethrowImportNetwork<Failure>(error, m_stop);
    }
    const int status = response.status;
    // Any 2xx status counts as success. 401 and 403 get cases of their own, while other statuses
    // keep their number, which `create` needs to recognise 409 and 422.
    if (status >= 200 && status <= 299) return std::move(response.body);
    if (status == 401) throw Failure::badCredentials();
    if (status == 403) throw Failure::notAllowed();
    throw Failure::server(status);
}

// Collects the items of a listing by following its next links until an answer has none. The result
// is the whole listing or an exception; items already gathered are dropped when a later page
// fails.
std::vector<nlohmann::json> AnalyticsReportsClient::pages(std::string_view path,
                                                          const Query& query) const
{
    std::string url = std::string(base) + std::string(path);
    if (!query.empty()) url += "?" + queryText(query);
    std::set<std::string> asked;
    std::vector<nlohmann::json> items;
    for (;;) {
        // An address seen before means the links run in a circle: A, B, A fails on the third round
        // instead of looping for good. The size test allows `maxPages` requests and fails the one
        // after.
        if (!asked.insert(url).second || asked.size() > maxPages) throw Failure::unreadable();
        nlohmann::json answer;
        try {
            // Failures from `send` keep their case, since callers tell them apart, and a
            // cancellation passes as it is. Other errors, such as text that does not parse, become
            // unreadable.
            answer = parseJSON(send("GET", url));
        } catch (const Failure&) {
            throw;
        } catch (const CancellationError&) {
            throw;
        } catch (const std::exception&) {
            throw Failure::unreadable();
        }
        const auto* data = member(answer, "data");
        if (!data || !data->is_array()) throw Failure::unreadable();
        // Checked for the whole page before anything is added, so callers can rely on each item
        // being an object.
        for (const auto& item : *data) {
            if (!item.is_object()) throw Failure::unreadable();
        }
        items.insert(items.end(), data->begin(), data->end());
        const auto* links = member(answer, "links");
        const std::string* next = links ? textMember(*links, "next") : nullptr;
        if (!next) return items;
        // A next link of another origin, or none that can be read, ends the listing in failure
        // rather than silently short.
        url = *next;
    }
}

std::vector<AnalyticsReportsClient::Request>
AnalyticsReportsClient::requests(std::string_view appleID) const
{
    std::vector<Request> found;
    for (const auto& item : pages("/v1/apps/" + std::string(appleID) + "/analyticsReportRequests",
                                  {{"limit", "200"}})) {
        const std::string* id = textMember(item, "id");
        const auto* attributes = attributesOf(item);
        const std::string* access = attributes ? textMember(*attributes, "accessType") : nullptr;
        // An item without an id or an access type is left out rather than failing the listing, as
        // neither can be made up.
        if (!id || !access) continue;
        // Only a literal true marks the request as stopped; a missing member or another type
        // leaves it counted as active.
        const auto* stopped = member(*attributes, "stoppedDueToInactivity");
        found.push_back(
            Request{*id, *access, stopped && stopped->is_boolean() && stopped->get<bool>()});
    }
    return found;
}

std::string AnalyticsReportsClient::creationBody(std::string_view access, std::string_view appleID)
{
    // nlohmann's objects keep their members sorted: the body is the same text every time.
    nlohmann::json body;
    // Indexing a null JSON value with a key turns it into an object, so the nested levels need no
    // setup.
    body["data"]["attributes"]["accessType"] = std::string(access);
    body["data"]["relationships"]["app"]["data"]["id"] = std::string(appleID);
    body["data"]["relationships"]["app"]["data"]["type"] = "apps";
    body["data"]["type"] = "analyticsReportRequests";
    return compactJSON(body);
}

// Asks the console for a new report request. An empty result means the console declined, which the
// import can live with; other failures are thrown.
std::optional<AnalyticsReportsClient::Request>
AnalyticsReportsClient::create(std::string_view access, std::string_view appleID) const
{
    std::string answerText;
    try {
        answerText = send("POST", std::string(base) + std::string(creationPath),
                          creationBody(access, appleID));
    } catch (const Failure& failure) {
        // Declined means status 403, which `send` has already turned into notAllowed, or 409 or
        // 422, which arrive as server failures with their number.
        const bool declined = failure.errorCase() == Failure::Case::notAllowed ||
                              (failure.errorCase() == Failure::Case::server &&
                               (failure.status() == 409 || failure.status() == 422));
        if (declined) return std::nullopt;
        throw;
    }
    nlohmann::json answer;
    try {
        answer = parseJSON(answerText);
    } catch (const std::exception&) {
        throw Failure::unreadable();
    }
    const auto* data = member(answer, "data");
    const std::string* id = data ? textMember(*data, "id") : nullptr;
    if (!id) throw Failure::unreadable();
    // Only the id is taken from the answer. The access type is the one asked for, and a new
    // request starts as not stopped.
    return Request{*id, std::string(access), false};
}

std::map<std::string, std::string> AnalyticsReportsClient::reports(std::string_view requestID) const
{
    std::map<std::string, std::string> found;
    for (const auto& item :
         pages("/v1/analyticsReportRequests/" + std::string(requestID) + "/reports",
               {{"limit", "200"}})) {
        const std::string* id = textMember(item, "id");
        const auto* attributes = attributesOf(item);
        const std::string* name = attributes ? textMember(*attributes, "name") : nullptr;
        // Keyed by name because the import looks reports up by their API name. If a name comes
        // twice, the later id replaces the earlier.
        if (id && name) found[*name] = *id;
    }
    return found;
}

std::vector<AnalyticsReportsClient::Instance>
AnalyticsReportsClient::instances(std::string_view reportID, AppleReport report) const
{
    std::vector<Instance> found;
    // Only daily instances are asked for. The limit sets the size of a page, not of the result,
    // since `pages` follows the links to the end.
    for (const auto& item : pages("/v1/analyticsReports/" + std::string(reportID) + "/instances",
                                  {{"filter[granularity]", "DAILY"}, {"limit", "200"}})) {
        const std::string* id = textMember(item, "id");
        const auto* attributes = attributesOf(item);
        const std::string* date = attributes ? textMember(*attributes, "processingDate") : nullptr;
        if (!id || !date) continue;
        // An instance whose date does not parse is left out, as the date is needed for the reading
        // order and for saving.
        if (const auto day = Day::parse(*date)) found.push_back(Instance{report, *id, *day});
    }
    return found;
}

std::string AnalyticsReportsClient::md5(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw Failure::unreadable();
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // Two hex digits and the closing zero. The padding matters: byte 10 has to give "0a", as a
        // bare "a" would shorten the text and fail the comparison with the checksum.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

std::string AnalyticsReportsClient::download(const std::string& url) const
{
    // A segment address is signed for the bearer alone: it travels over https or not at all.
    if (!consoleTransfer::isSecure(url)) throw Failure::unreadable();
    HTTPRequest request(url, "GET");
    request.maxBodyBytes = maxSegmentBytes;
    HTTPResponse response;
    try {
        response = consoleTransfer::send(
            m_transport, std::move(request),
            [](const std::string& target) { return consoleTransfer::isSecure(target); }, m_stop);
    } catch (const URLError& error) {
        rethrowImportNetwork<Failure>(error, m_stop);
    }
    if (response.status >= 200 && response.status <= 299) return std::move(response.body);
    // Statuses are not sorted into cases as in `send`: a 403 for a segment becomes server(403),
    // not notAllowed, so it says nothing about the key.
    throw Failure::server(response.status);
}

// Reads all segments of one instance into a single set of counts. One bad segment fails the whole
// instance, so sums over only part of its files are never returned.
AnalyticsReportsClient::Traffic AnalyticsReportsClient::traffic(std::string_view instanceID,
                                                                AppleReport report) const
{
    const auto segments =
        pages("/v1/analyticsReportInstances/" + std::string(instanceID) + "/segments", {});
    struct Segment {
        std::string url;
        std::string checksum;
    };
    std::vector<Segment> checked;
    for (const auto& segment : segments) {
        const auto* attributes = attributesOf(segment);
        const std::string* url = attributes ? textMember(*attributes, "url") : nullptr;
        const std::string* checksum = attributes ? textMember(*attributes, "checksum") : nullptr;
        // All segments are checked before the first download, so an entry without address or
        // checksum ends the work before any file is fetched.
        if (!url || !checksum || !consoleTransfer::pathOf(*url)) throw Failure::unreadable();
        checked.push_back({*url, *checksum});
    }

    Traffic traffic;
    // Tells an instance with no files yet from one whose files hold no counts; the import marks
    // only the latter as read.
    traffic.hasSegments = !checked.empty();
    // Counts are sums, so summing each segment's sums gives the sums of the joined rows, without
    // holding more than one segment's rows at a time.
    std::map<std::tuple<Day, std::string, int>, std::int64_t> sums;
    for (const auto& segment : checked) {
        std::string bytes = download(segment.url);
        std::string expected = segment.checksum;
        std::transform(expected.begin(), expected.end(), expected.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The checksum covers the bytes as downloaded, so it is compared before the file is
        // unpacked. `md5` writes lower case, hence the lowering of the expected text above.
        if (md5(bytes) != expected) throw Failure::damagedFile();
        std::vector<ReportRow> rows;
        try {
            rows = AppleReportFile::rows(bytes, maxInflatedBytes);
        } catch (const AppleReportFileError&) {
            throw Failure::damagedFile();
        }
        bytes.clear();
        // Segments may share a key: 3 in one file and 4 in the next for the same day, territory
        // and metric add up to 7.
        for (const auto& count : SearchTraffic::counts(rows, report))
            sums[{count.day, count.territory, static_cast<int>(count.metric)}] += count.value;
        // Days are taken from the rows and not from the counts, so a day that has rows but yields
        // no count is still handed on.
        const auto days = AppleReportFile::days(rows);
        traffic.days.insert(days.begin(), days.end());
    }
    // The map is sorted, so the counts come out by day, then territory, then metric, whatever the
    // order of the segments.
    for (const auto& [key, value] : sums) {
        const auto& [day, territory, metric] = key;
        traffic.counts.push_back(SearchTrafficCount{
            day, territory, static_cast<SearchTrafficCount::Metric>(metric), value});
    }
    return traffic;
}

AnalyticsImport AnalyticsReportsClient::importSearchTraffic(std::string_view appleID,
                                                            std::int64_t appID,
                                                            TalliskDatabase& db) const
{
    try {
        std::vector<Request> active;
        for (auto& request : requests(appleID))
            if (!request.stopped) active.push_back(std::move(request));
        const auto hasAccess = [&](std::string_view access) {
            return std::any_of(active.begin(), active.end(),
                               [&](const Request& request) { return request.access == access; });
        };
        // A refusal here is final only when no request is active at all. With a snapshot still
        // active the import goes on and reads that.
        if (!hasAccess("ONGOING")) {
            if (auto created = create("ONGOING", appleID)) {
                active.push_back(std::move(*created));
            } else if (active.empty()) {
                return AnalyticsImport::roleMissing();
            }
        }
        // A declined snapshot is passed over without a word, because by now at least one active
        // request exists to read from.
        if (!hasAccess("ONE_TIME_SNAPSHOT")) {
            if (auto created = create("ONE_TIME_SNAPSHOT", appleID))
                active.push_back(std::move(*created));
        }

        // The snapshot holds the past, the ongoing request what came after: the past first.
        std::vector<const Request*> order;
        for (const bool snapshot : {true, false})
            for (const auto& request : active)
                if ((request.access == "ONE_TIME_SNAPSHOT") == snapshot) order.push_back(&request);
        std::set<std::string> seen;
        std::vector<Instance> gathered;
        for (const Request* request : order) {
            // Guards against the same id turning up twice, which would list its instances twice.
            if (!seen.insert(request->id).second) continue;
            const auto byName = reports(request->id);
            for (const AppleReport report : kAllAppleReports) {
                const auto found = byName.find(std::string(apiName(report)));
                if (found == byName.end()) continue;
                auto listed = instances(found->second, report);
                gathered.insert(gathered.end(), std::make_move_iterator(listed.begin()),
                                std::make_move_iterator(listed.end()));
            }
        }
        // Sorting by date mixes the instances of both kinds of request. Being stable, it keeps the
        // snapshot's ahead of the ongoing one's where date and report are equal.
        std::stable_sort(gathered.begin(), gathered.end(), readsBefore);

        std::int64_t files = 0;
        std::optional<Failure> noted;
        for (const auto& instance : gathered) {
            // The instance still counts as gathered, so a run that finds nothing new ends as
            // imported with 0 files and not as preparing.
            if (db.wasRead(markSource, instance.id)) continue;
            Traffic read;
            try {
                read = traffic(instance.id, instance.report);
            } catch (const Failure& failure) {
                // Only the first failure is kept and the loop goes on. The failed instance gets no
                // read mark, so the next import tries it again.
                if (!noted) noted = failure;
                continue;
            }
            // Listed before its files were published: a later import reads it once they are.
            if (!read.hasSegments) continue;
            db.saveSearchTraffic(appID, instance.report, read.counts, read.days,
                                 instance.processingDate);
            // After the counts: a stop in between only has the instance read again.
            db.markRead(markSource, instance.id, appID, m_now());
            ++files;
        }
        // One failed instance makes the outcome failed even if others were read. Their counts are
        // saved and marked all the same, so the next run does not repeat them.
        if (noted) return AnalyticsImport::failed(*noted);
        const auto totals = db.searchTraffic(appID);
        // Both must be empty: stored traffic from an earlier run, or instances listed without
        // files, give imported instead, the latter with no last day if nothing is stored.
        if (totals.empty() && gathered.empty()) return AnalyticsImport::preparing();
        return AnalyticsImport::imported(files, totals.empty() ? std::nullopt
                                                               : std::optional(totals.back().day));
    } catch (const Failure& failure) {
        return AnalyticsImport::failed(failure);
    } catch (const std::exception&) {
        return AnalyticsImport::failed(Failure::unreadable());
    }
}

} // namespace tallisk
