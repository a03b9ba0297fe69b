#pragma once

#include "Consoles/AppleAdsAuth.h"
#include "Records/Day.h"
#include "Records/PopularityRow.h"
#include "StoreAccess/Transport/HTTPRequest.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// The store-ads popularity query: the weekly search popularity of terms per country. Pure
// builders and readers; AppleAdsClient strings them together.
namespace AppleAdsPopularity {

// A Sunday-to-Saturday week, both days included.
struct Week {
    Day start;
    Day end;
    bool operator==(const Week&) const = default;
};

// The most rows the service hands out in one page: a larger page size is refused outright.
inline constexpr std::int64_t pageSize = 5000;

inline constexpr std::string_view aclsPath = "/v1/acls";
inline constexpr std::string_view queryPath = "/v1/insights/apps/search-term-popularity/query";

// The last complete Sunday-to-Saturday week before the day's own week (Gregorian, UTC): a
// Sunday gives the week that ended the day before, a Saturday the one that ended a week before.
Week lastCompleteWeek(Day day);

// The list of the token's access rights, which names the ad account.
HTTPRequest aclsRequest(std::string_view token, std::string_view api = AppleAdsHosts{}.api);
// "result"."acls"[0]."adAccount"."id". A list read without that account throws noAdAccount (a
// refusal of the keys); a body that holds no list ("result"."acls" an array) throws noAdAccount
// with the reason "invalidResponse".
std::int64_t parseAdAccount(std::string_view body);

// One page of the query: every term in every country (upper-cased, in the given order) for the
// week, from row `offset`. Body: compact JSON with sorted members.
HTTPRequest request(std::string_view token, std::int64_t adAccountID,
                    const std::vector<std::string>& terms,
                    const std::vector<std::string>& countries, const Week& week,
                    std::int64_t offset = 0, std::string_view api = AppleAdsHosts{}.api);

// What one page said: its rows, how many elements its "rows" array held (read or not), and the
// total the service gave for the whole query when it gave one.
struct Page {
    std::vector<PopularityRow> rows;
    std::size_t elements = 0;
    std::optional<std::int64_t> total;
};
// A row reads when it has a term, a country and a popularity from 1 to 100; any other is skipped.
// Throws ParseError: malformed("not JSON"), missing("root"), missing("result"),
// missing("result.rows"), or malformed("result.rows: none reads") for rows none of which reads.
Page parsePage(std::string_view body);
std::vector<PopularityRow> parse(std::string_view body);

// Whether a refusal's body names the country: its code in capitals as a word of its own, in the
// error's texts (the whole body when it is no JSON).
bool namesCountry(std::string_view body, std::string_view country);

} // namespace AppleAdsPopularity
} // namespace tallisk
