/*
 * Stores header fields under lower-cased names and lower-cases the name asked for as well, so
 * lookups ignore case. An empty result from header can also mean a field with an empty value.
 */
#include "StoreAccess/Transport/HTTPResponse.h"

#include "Text/ASCIIText.h"

namespace tallisk {

HTTPResponse::HTTPResponse(int status,
                           const std::vector<std::pair<std::string, std::string>>& headers,
                           std::string body)
    : status(status), body(std::move(body))
{
    for (const auto& [name, value] : headers)
        this->headers.try_emplace(lowercasedASCII(name), value);
}

std::string HTTPResponse::header(std::string_view name) const
{
    auto found = headers.find(lowercasedASCII(name));
    return found == headers.end() ? std::string() : found->second;
}

} // namespace tallisk
