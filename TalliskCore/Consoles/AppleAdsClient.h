#pragma once

#include "Consoles/AppleAdsAuth.h"
#include "Consoles/AppleAdsCredentials.h"
#include "Consoles/AppleAdsPopularity.h"
#include "Records/PopularityRow.h"

#include <chrono>
#include <exception>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace tallisk {

class Fetcher;

// Reads the store-ads popularity of terms across countries: a fresh client secret, a token and
// the ad account for every call, then one query per group of countries, every page of it. Each
// request waits for the one before; an open circuit is not waited for. Any thread may call.
class AppleAdsClient {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // What one call read. `refused`: the countries the service refused (a 400 naming them), in
    // the order met. `failure`: the last failure of a later group that was no refusal; the rows
    // read are still good, but some countries went unanswered.
    struct Answer {
        std::vector<PopularityRow> rows;
        std::vector<std::string> refused;
        std::exception_ptr failure;
    };

    // The fetcher must outlive the client. Hosts that AppleAdsHosts does not accept make every
    // call fail with noToken before anything is sent.
    AppleAdsClient(const Fetcher& fetcher, AppleAdsCredentials credentials, Clock now,
                   AppleAdsHosts hosts = {});

    // The first group is asked as a whole and any failure of it ends the call, as does an answer
    // that says the credentials or the address are wrong (a 4xx other than a refusal) in any
    // group. A later group refused as a whole is asked country by country. An empty group is
    // skipped. Throws badPrivateKey, noToken, noAdAccount, queryFailed(reason) or ParseError;
    // also the last later-group failure when no row at all was read.
    Answer popularity(const std::vector<std::string>& terms,
                      const std::vector<std::vector<std::string>>& groups,
                      const AppleAdsPopularity::Week& week, std::stop_token stop = {}) const;
    // The same with one group: any failure ends the call.
    std::vector<PopularityRow> popularity(const std::vector<std::string>& terms,
                                          const std::vector<std::string>& countries,
                                          const AppleAdsPopularity::Week& week,
                                          std::stop_token stop = {}) const;

    std::chrono::system_clock::time_point now() const { return m_now(); }

private:
    struct Session;

    const Fetcher& m_fetcher;
    AppleAdsCredentials m_credentials;
    Clock m_now;
    AppleAdsHosts m_hosts;
};

} // namespace tallisk
