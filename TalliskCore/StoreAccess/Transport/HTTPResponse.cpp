#include "StoreAccess/Transport/HTTPResponse.h"

#include <algorithm>

namespace tallisk {

namespace {

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return result;
}

} // namespace

HTTPResponse::HTTPResponse(int status,
                           const std::vector<std::pair<std::string, std::string>>& headers,
                           std::string body)
    : status(status), body(std::move(body))
{
    for (const auto& [name, value] : headers)
        this->headers.try_emplace(lowered(name), value);
}

std::string HTTPResponse::header(std::string_view name) const
{
    auto found = headers.find(lowered(name));
    return found == headers.end() ? std::string() : found->second;
}

} // namespace tallisk
