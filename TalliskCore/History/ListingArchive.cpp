/*
 * Turns one app's store page addresses into stored past listings by way of the web archive. An
 * import asks the index for captures, passes over those marked in the database, then fetches,
 * parses, stores and marks the rest in time order. The marks carry progress from one run to the
 * next, so a stop, a spent budget or a failure costs little rework. Index queries and page fetches
 * take the same route, get over getOnce, which paces each try and sorts the answers into failure
 * cases. Inside, failures travel as exceptions; importHistory turns them into an outcome.
 */
#include "History/ListingArchive.h"

#include "Base/AppIdentity.h"
#include "Base/CancellationError.h"
#include "Base/Sleeper.h"
#include "Base/Version.h"
#include "History/ArchivedListing.h"
#include "Records/ArchiveProgress.h"
#include "Records/JSONCoding.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/StoreHosts.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "StoreAccess/Transport/URLError.h"
#include "Text/ASCIIText.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tallisk {

namespace {

// An address a request can be made of: a host after the scheme, and no blank or control byte.
bool isUsableAddress(const std::string& url)
{
    // Compared as unsigned: where char is signed, a byte from 0x80 up would be negative and pass
    // for a control byte.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    return clean && url.find("://") != std::string::npos && !HTTPRequest(url).host().empty();
}

// The path of an address, without its scheme and host, query or fragment.
std::string_view pathOf(std::string_view url)
{
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
        url.remove_prefix(scheme + 3);
        const auto slash = url.find('/');
        url = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
    }
    return url.substr(0, url.find_first_of("?#"));
}

bool isDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Only an array of arrays of texts is an index answer.
bool isIndexAnswer(const nlohmann::json& answer)
{
    // An empty array passes too: it lists no captures, which is an answer and not a failure.
    if (!answer.is_array()) return false;
    return std::all_of(answer.begin(), answer.end(), [](const nlohmann::json& row) {
        return row.is_array() &&
               std::all_of(row.begin(), row.end(),
                           [](const nlohmann::json& cell) { return cell.is_string(); });
    });
}

// A capture's time as the index writes it, "yyyyMMddHHmmss": it becomes part of the capture's
// address and of what is kept, so nothing else is taken.
bool isCaptureTime(std::string_view text)
{
    return text.size() == 14 &&
           std::all_of(text.begin(), text.end(), [](char c) { return isASCIIDigit(c); });
}

// The key under which a capture is marked as read, such as "7:20200305101500". The app id keeps
// two apps captured in the same second apart. Looking up and marking must both build it here, and
// a change of form would orphan the marks already stored.
std::string fileID(std::int64_t appID, const std::string& timestamp)
{
    return std::to_string(appID) + ":" + timestamp;
}

} // namespace

// m_pacer is bound to the pacer made just before it. That relies on m_ownPacer being declared
// ahead of m_pacer, since members are initialised in the order of declaration.
ListingArchive::ListingArchive(HTTPTransport& transport, Sleeper& sleeper, HostPacer::Random random)
    : m_transport(transport), m_sleeper(sleeper), m_ownPacer(pacer(sleeper, std::move(random))),
      m_pacer(*m_ownPacer)
{
}

// m_ownPacer stays null here; requests reach the caller's pacer through the reference alone.
ListingArchive::ListingArchive(HTTPTransport& transport, Sleeper& sleeper, HostPacer& sharedPacer)
    : m_transport(transport), m_sleeper(sleeper), m_pacer(sharedPacer)
{
}

std::unique_ptr<HostPacer> ListingArchive::pacer(Sleeper& sleeper, HostPacer::Random random)
{
    return std::make_unique<HostPacer>(minInterval, jitter, sleeper, std::move(random));
}

std::string ListingArchive::userAgent()
{
    return std::string(Brand::name) + "/" + std::string(Tallisk::version) + " (+https://" +
           std::string(Brand::website) + ")";
}

// The position in this list becomes a capture's rank, so the order decides which address wins a
// month. With slug "notes" and store id "12" the paths are "/us/app/notes/id12" on both hosts;
// without a slug there is just "/us/app/id12".
std::vector<std::string> ListingArchive::addresses(const TrackedApp& app,
                                                   const std::optional<std::string>& slug)
{
    if (app.store == Store::googlePlay)
        return {std::string(StoreHosts::kGooglePlayWeb) + "/store/apps/details?id=" + app.storeID};
    if (slug && !slug->empty()) {
        const std::string page = "/us/app/" + *slug + "/id" + app.storeID;
        return {std::string(StoreHosts::kAppStoreWeb) + page,
                std::string(StoreHosts::kITunesLookup) + page + "?mt=8"};
    }
    return {std::string(StoreHosts::kAppStoreWeb) + "/us/app/id" + app.storeID};
}

// A store address can bring its own "?" and "=", which must reach the index as part of the value
// and not as query syntax.
std::string ListingArchive::encode(std::string_view address)
{
    return percentEncoded(address, "/");
}

std::string ListingArchive::getOnce(const std::string& url, std::stop_token stop)
{
    // Index queries and capture fetches share one slot: the archive counts them alike.
    m_pacer.wait(std::string(host), stop);
    // The slot is taken for each try, so a repeated request is paced as well as delayed by its
    // retry wait.
    HTTPRequest request(url, "GET", {{"User-Agent", userAgent()}});
    request.maxBodyBytes = maxAnswerBytes;
    HTTPResponse response;
    try {
        response = m_transport.send(request, stop);
    } catch (const URLError& error) {
        // This call does not return, so below the block the response is one the transport
        // delivered.
        rethrowImportNetwork<ArchiveImport::Failure>(error, stop);
    }
    // A member of a local is not moved on return by itself; without the move a body of up to 16
    // MiB would be copied.
    if (response.status >= 200 && response.status <= 299) return std::move(response.body);
    // Kept apart from the server case because get repeats that one, and a 429 must end the import
    // at once.
    if (response.status == 429) throw ArchiveImport::Failure::busy();
    // The path is tested rather than the whole address: an index query has the path
    // "/cdx/search/cdx", so a 404 there is a server failure.
    if (response.status == 404 && pathOf(url).starts_with("/web/")) return {};
    throw ArchiveImport::Failure::server(response.status);
}

std::string ListingArchive::get(const std::string& url, std::stop_token stop)
{
    // With two waits there are at most three tries: a failure at retry 0 waits 10 seconds, at
    // retry 1 30 seconds, and at retry 2 it is thrown on. Transport failures count as server(0)
    // and are repeated too; a cancellation is not caught here and passes straight through.
    for (std::size_t retry = 0;; ++retry) {
        try {
            return getOnce(url, stop);
        } catch (const ArchiveImport::Failure& failure) {
            if (failure.errorCase() != ArchiveImport::Failure::Case::server ||
                retry >= retryWaits.size())
                throw;
        }
        m_sleeper.sleep(retryWaits[retry], stop);
    }
}

std::vector<ListingArchive::Capture>
ListingArchive::captures(const std::vector<std::string>& addresses, std::stop_token stop)
{
    std::map<std::string, Capture> byMonth;
    for (std::size_t rank = 0; rank < addresses.size(); ++rank) {
        // The collapse on six timestamp digits, year and month, has the archive thin its rows to
        // one a month for this address. The map does the same across addresses.
        const std::string url = "https://" + std::string(host) +
                                "/cdx/search/cdx?url=" + encode(addresses[rank]) +
                                "&output=json&fl=timestamp,original,digest"
                                "&filter=statuscode:200&collapse=timestamp:6";
        if (!isUsableAddress(url)) continue;
        // A failure for one address gives up the whole look-up, including what earlier addresses
        // yielded, so a partial list is never taken for the full one.
        const std::string body = get(url, stop);
        nlohmann::json answer;
        try {
            answer = parseJSON(body);
        } catch (const std::exception&) {
            throw ArchiveImport::Failure::unreadable();
        }
        // Past this check each cell is known to be text, so the typed reads below cannot fail on a
        // cell of another kind.
        if (!isIndexAnswer(answer)) throw ArchiveImport::Failure::unreadable();
        // The first row names the columns.
        for (std::size_t index = 1; index < answer.size(); ++index) {
            const auto& row = answer[index];
            if (row.size() < 2 || !isCaptureTime(row[0].get_ref<const std::string&>())) continue;
            auto timestamp = row[0].get<std::string>();
            const std::string month = timestamp.substr(0, 6);
            const auto kept = byMonth.find(month);
            // Ranks only rise through the outer loop, so the first capture kept for a month stays.
            // If address 0 gave 20200320 and address 1 gives 20200302, the one of the 20th remains
            // although it is later.
            if (kept != byMonth.end() && kept->second.rank <= rank) continue;
            byMonth[month] = Capture{std::move(timestamp), row[1].get<std::string>(), rank};
        }
    }
    std::vector<Capture> chosen;
    for (auto& [month, capture] : byMonth)
        chosen.push_back(std::move(capture));
    // All timestamps have fourteen digits, so comparing them as text orders them by time.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Capture& a, const Capture& b) { return a.timestamp < b.timestamp; });
    return chosen;
}

ArchiveImport ListingArchive::importHistory(const TrackedApp& app,
                                            const std::optional<std::string>& slug,
                                            TalliskDatabase& db, std::int64_t pages,
                                            const Progress& progress, std::stop_token stop)
{
    // Marks and listings are stored under the app's id, so without one nothing is requested.
    if (!app.id) return ArchiveImport::failed(ArchiveImport::Failure::unreadable());
    const std::int64_t appID = *app.id;
    std::int64_t imported = 0;
    std::int64_t unreadable = 0;
    std::int64_t otherLanguage = 0;
    try {
        const auto found = captures(addresses(app, slug), stop);
        if (found.empty()) return ArchiveImport::none();
        const auto total = static_cast<std::int64_t>(found.size());
        // Stored before any page is read and counting the captures already marked, so the total is
        // there even when the reading stops early.
        db.setSetting(archiveTotalSetting(appID), std::to_string(total));

        // The pointers refer into found, which must not change while they are in use.
        std::vector<const Capture*> toRead;
        for (const auto& capture : found)
            if (!db.wasRead(kArchiveMarkSource, fileID(appID, capture.timestamp)))
                toRead.push_back(&capture);
        // Captures read in earlier runs count as examined: with 40 found and 25 marked, progress
        // starts at 25 of 40.
        std::int64_t examined = total - static_cast<std::int64_t>(toRead.size());
        if (progress) progress(examined, total);

        // Each examined capture raises exactly one of the three counts, so their sum is what this
        // call has spent of its budget: 6 imported, 1 unreadable and 3 in another language use up
        // 10 pages. A budget of 0 still queries the index but reads no page.
        for (const Capture* capture : toRead) {
            // What the budget leaves unread stays unmarked for a later run.
            if (imported + unreadable + otherLanguage >= pages) break;
            if (stop.stop_requested()) break;
            // "id_" asks for the capture as it was received, without the archive's additions.
            const std::string url = "https://" + std::string(host) + "/web/" + capture->timestamp +
                                    "id_/" + capture->original;
            if (!isUsableAddress(url)) continue;
            std::string page;
            try {
                page = get(url, stop);
            } catch (const ArchiveImport::Failure& failure) {
                // Only an oversized page is unreadable here: it is examined as an empty one.
                if (failure.errorCase() != ArchiveImport::Failure::Case::unreadable) throw;
            }
            if (!ArchivedListing::isEnglish(page)) {
                ++otherLanguage;
            } else if (const auto listing = ArchivedListing::read(app.store, page)) {
                db.saveArchivedListing(appID, capture->timestamp, capture->original, *listing);
                ++imported;
            } else {
                ++unreadable;
            }
            // After the listing is stored: a stop in between only has the capture read again,
            // and the replacing insert makes that harmless.
            db.markRead(kArchiveMarkSource, fileID(appID, capture->timestamp), appID,
                        m_sleeper.now());
            ++examined;
            if (progress) progress(examined, total);
        }
    } catch (const CancellationError&) {
    } catch (const ArchiveImport::Failure& failure) {
        // The outcome carries zero counts, yet listings stored and marked before the failure
        // remain, and the next run carries on after them.
        return ArchiveImport::failed(failure);
    } catch (const std::exception&) {
        return ArchiveImport::failed(ArchiveImport::Failure::unreadable());
    }
    // Reached at the end of the list, on a spent budget and on a stop alike; the caller has to
    // tell them apart by its own means.
    return ArchiveImport::imported(imported, unreadable, otherLanguage);
}

// Splits the path of the first result's page address into segments and takes the one before the
// id: "/us/app/notes/id12" gives "notes", while "/us/app/id12" gives none because "app" stands
// there.
std::optional<std::string> ListingArchive::slug(std::string_view lookup)
{
    std::string address;
    try {
        const auto answer = parseJSON(lookup);
        if (!answer.is_object()) return std::nullopt;
        const auto results = answer.find("results");
        if (results == answer.end() || !results->is_array() || results->empty())
            return std::nullopt;
        const auto& first = results->front();
        if (!first.is_object()) return std::nullopt;
        const auto view = first.find("trackViewUrl");
        if (view == first.end() || !view->is_string()) return std::nullopt;
        address = view->get<std::string>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The slug is built into request addresses later, so an address with a blank or line break is
    // refused whole.
    if (address.find_first_of(" \t\r\n") != std::string::npos) return std::nullopt;

    // The segments are views into address, which must stay unchanged until the result is copied
    // out.
    std::vector<std::string_view> segments;
    std::string_view path = pathOf(address);
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto segment = path.substr(0, slash);
        // The leading slash and doubled slashes yield empty segments; dropping them keeps the
        // segment before the id a real name.
        if (!segment.empty()) segments.push_back(segment);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    for (std::size_t index = 0; index < segments.size(); ++index) {
        const auto segment = segments[index];
        if (!segment.starts_with("id") || !isDigits(segment.substr(2))) continue;
        // The test for index 0 must come first, as there is no segment before it to look at.
        if (index == 0 || segments[index - 1] == "app") return std::nullopt;
        return std::string(segments[index - 1]);
    }
    return std::nullopt;
}

} // namespace tallisk
