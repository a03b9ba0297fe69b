/*
 * Finds a request's host and hashes whole requests for unordered containers. The hash mixes in
 * each field that operator== compares, so equal requests hash alike; a field added to the struct
 * belongs here too.
 */
#include "StoreAccess/Transport/HTTPRequest.h"

#include "StoreAccess/Transport/CurlURL.h"

namespace tallisk {

namespace {

void combine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

std::string HTTPRequest::host() const
{
    // Any scheme is read, so that an address of another kind still yields its host (or none).
    const CurlURL handle = parsedURL(url);
    if (!handle) return {};
    std::string name = urlPart(handle, CURLUPART_HOST).value_or(std::string());
    // curl keeps the brackets around an IPv6 host, so "[::1]" becomes "::1" here.
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    return name;
}

} // namespace tallisk

std::size_t
std::hash<tallisk::HTTPRequest>::operator()(const tallisk::HTTPRequest& request) const noexcept
{
    std::hash<std::string> text;
    std::size_t seed = text(request.url);
    tallisk::combine(seed, text(request.method));
    for (const auto& [name, value] : request.headers) {
        tallisk::combine(seed, text(name));
        tallisk::combine(seed, text(value));
    }
    tallisk::combine(seed, request.body ? text(*request.body) + 1 : 0);
    tallisk::combine(seed, request.followRedirects ? 1 : 0);
    tallisk::combine(seed, request.pathAsIs ? 1 : 0);
    // Adding 1 keeps a limit of 0, which gives 1, apart from no limit, which gives 0.
    tallisk::combine(seed, request.maxBodyBytes ? *request.maxBodyBytes + 1 : 0);
    tallisk::combine(seed, request.clientErrorsAsAnswers ? 1 : 0);
    return seed;
}
