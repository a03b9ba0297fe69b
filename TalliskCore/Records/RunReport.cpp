/*
 * Turns a run report into JSON text form and back. Writing builds the object in one step and adds
 * the error afterwards. Reading checks the value's shape, takes the day, then fills the other
 * fields through two small helpers that turn a missing or null member into 0 or an empty list. The
 * two directions share their member names only as repeated literals, so a field added or renamed
 * in one has to be changed in the other as well.
 */
#include "Records/RunReport.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

namespace {

std::int64_t countOrZero(const nlohmann::json& object, std::string_view key)
{
    return optionalInteger(object, key).value_or(0);
}

// A missing list and an empty one both come back empty. The elements are read one by one under the
// list's own key, so a single element that is no string throws, and no shortened list is returned.
std::vector<std::string> linesOrEmpty(const nlohmann::json& object, std::string_view key)
{
    std::vector<std::string> lines;
    const auto* member = optionalMember(object, key);
    if (!member) return lines;
    if (!member->is_array())
        throw DecodingError::typeMismatch("Expected to decode an array for \"" + std::string(key) +
                                          "\" but found something else.");
    for (const auto& line : *member)
        lines.push_back(stringValue(line, key));
    return lines;
}

} // namespace

void to_json(nlohmann::json& json, const RunReport& report)
{
    json = nlohmann::json{{"day", report.day},
                          {"searches", report.searches},
                          {"measured", report.measured},
                          {"notRanked", report.notRanked},
                          {"corrected", report.corrected},
                          {"suspect", report.suspect},
                          {"failed", report.failed},
                          {"skipped", report.skipped},
                          {"open", report.open},
                          {"canariesPassed", report.canariesPassed},
                          {"canariesTotal", report.canariesTotal},
                          {"stoppedOffline", report.stoppedOffline},
                          {"problems", report.problems},
                          {"listingsFailed", report.listingsFailed},
                          {"hostsStopped", report.hostsStopped}};
    // Left out rather than written as null, so a report without an error has no such member and
    // reads back as none.
    if (report.error) json["error"] = *report.error;
}

void from_json(const nlohmann::json& json, RunReport& report)
{
    objectValue(json, "run report");
    // Starts from the day's empty report, so whatever the text lacks keeps its empty value: an
    // object with just "day" and "measured": 3 gives measured 3, every other count 0, no error and
    // no lines.
    RunReport decoded{requiredMember(json, "day").get<Day>()};
    decoded.searches = countOrZero(json, "searches");
    decoded.measured = countOrZero(json, "measured");
    decoded.notRanked = countOrZero(json, "notRanked");
    decoded.corrected = countOrZero(json, "corrected");
    decoded.suspect = countOrZero(json, "suspect");
    decoded.failed = countOrZero(json, "failed");
    decoded.skipped = countOrZero(json, "skipped");
    decoded.open = countOrZero(json, "open");
    decoded.canariesPassed = countOrZero(json, "canariesPassed");
    decoded.canariesTotal = countOrZero(json, "canariesTotal");
    if (const auto* offline = optionalMember(json, "stoppedOffline"))
        decoded.stoppedOffline = boolValue(*offline, "stoppedOffline");
    decoded.error = optionalString(json, "error");
    decoded.problems = linesOrEmpty(json, "problems");
    decoded.listingsFailed = countOrZero(json, "listingsFailed");
    decoded.hostsStopped = linesOrEmpty(json, "hostsStopped");
    // Assigned last: when a member above throws, the caller's report still holds what it held
    // before.
    report = std::move(decoded);
}

} // namespace tallisk
