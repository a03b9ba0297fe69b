#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {

// One HTTP answer, whatever its status. Header names are in lower case; the body holds the bytes
// as received (possibly empty).
struct HTTPResponse {
    int status = 0;
    std::map<std::string, std::string> headers;
    std::string body;

    HTTPResponse() = default;
    // Lower-cases every header name. When two names differ only in case, the first one met stays.
    // Header fields in the order received.
    HTTPResponse(int status, const std::vector<std::pair<std::string, std::string>>& headers,
                 std::string body = {});

    // The value of a header by name in any case; empty when the answer has no such field.
    std::string header(std::string_view name) const;

    bool operator==(const HTTPResponse&) const = default;
};

} // namespace tallisk
