#pragma once

#include "StoreAccess/Fetching/Fetcher.h"

#include <cstddef>
#include <string_view>

namespace tallisk {

// The one way images named by store answers (icons, screenshots) are downloaded. Their addresses
// are outside input, so only https is spoken, on every hop: redirects are followed here, one at a
// time through the fetcher, and one to any other scheme ends the download. The body is capped far
// below the transport's own limit.
namespace ImageFetch {

inline constexpr std::size_t maxBytes = std::size_t{8} * 1024 * 1024;
inline constexpr int maxRedirects = 5;

// GET `url` with `headers` through the fetcher's pacing, retries and circuits (the circuit of each
// hop's host), reading at most `cap` body bytes. An address that is not https, a redirect without
// a usable https address or one redirect too many fail as `invalidResponse`; a redirect answer is
// never handed back. Never throws.
FetchOutcome fetch(const Fetcher& fetcher, std::string_view url, const HTTPHeaders& headers,
                   Fetcher::Patience patience, const FetchScope& scope = {},
                   std::size_t cap = maxBytes);

} // namespace ImageFetch

} // namespace tallisk
