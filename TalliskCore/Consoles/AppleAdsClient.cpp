#include "Consoles/AppleAdsClient.h"

#include "StoreAccess/Fetching/Fetcher.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tallisk {

namespace {

using AppleAdsAuth::Failure;

// No more pages than this for one query: a service that kept saying "more" would otherwise
// hold the agent forever.
constexpr int kMostPages = 200;

// The raw name of why a fetch brought no answer to use: its failure reason, or "offline".
std::string unansweredReason(const FetchOutcome& outcome)
{
    if (const auto* failed = std::get_if<FetchOutcome::Failed>(&outcome.value))
        return std::string(rawValue(failed->reason));
    if (outcome.kind() == FetchOutcome::Case::offline) return "offline";
    return std::string(rawValue(FailureReason::invalidResponse));
}

Failure fetchFailure(const FetchOutcome& outcome)
{
    return Failure::queryFailed(unansweredReason(outcome));
}

// A server down or busy, a timeout or no network say nothing of the keys: only the token
// endpoint's refusal statuses do.
std::string tokenFrom(const FetchOutcome& answer)
{
    const auto* response = answer.response();
    if (!response) throw Failure::noToken(unansweredReason(answer));
    if (AppleAdsAuth::refusesKeys(response->status)) throw Failure::noToken();
    const std::string invalid(rawValue(FailureReason::invalidResponse));
    if (response->status < 200 || response->status > 299) throw Failure::noToken(invalid);
    try {
        return AppleAdsAuth::parseToken(response->body);
    } catch (const Failure&) {
        throw Failure::noToken(invalid);
    }
}

// Only an answer about the keys is a refusal: the token just given refused (401), or a list of
// access rights read without an account. A missing page, another status, an answer that is no
// such list or an account server that could not be asked say nothing of them.
std::int64_t accountFrom(const FetchOutcome& answer)
{
    const auto* response = answer.response();
    if (!response) throw Failure::noAdAccount(unansweredReason(answer));
    if (response->status == 401) throw Failure::noAdAccount();
    if (response->status < 200 || response->status > 299)
        throw Failure::noAdAccount(std::string(rawValue(FailureReason::invalidResponse)));
    return AppleAdsPopularity::parseAdAccount(response->body);
}

} // namespace

// One call's token and account, and how each country list it asks ends.
struct AppleAdsClient::Session {
    struct Query {
        enum class End { answered, refused, failed };
        End end = End::answered;
        std::vector<PopularityRow> rows;
        std::exception_ptr failure;
        bool fatal = false; // the credentials or the address are wrong: asking on is pointless
    };

    const AppleAdsClient& client;
    FetchScope scope;
    std::string token;
    std::int64_t account = 0;

    void open()
    {
        const auto& hosts = client.m_hosts;
        if (!hosts.valid()) throw Failure::noToken();
        const auto secret = AppleAdsAuth::clientSecret(client.m_credentials, client.m_now(),
                                                       AppleAdsAuth::lifetime, hosts.identity);
        const auto tokenAnswer = client.m_fetcher.fetch(
            AppleAdsAuth::tokenRequest(client.m_credentials.clientID, secret, hosts.identity),
            std::nullopt, Fetcher::Patience::background, scope);
        token = tokenFrom(tokenAnswer);

        const auto aclsAnswer =
            client.m_fetcher.fetch(AppleAdsPopularity::aclsRequest(token, hosts.api), std::nullopt,
                                   Fetcher::Patience::background, scope);
        account = accountFrom(aclsAnswer);
    }

    Query ask(const std::vector<std::string>& terms, const std::vector<std::string>& countries,
              const AppleAdsPopularity::Week& week) const
    {
        Query query;
        try {
            std::int64_t offset = 0;
            for (int page = 0; page < kMostPages; ++page) {
                const auto outcome = client.m_fetcher.fetch(
                    AppleAdsPopularity::request(token, account, terms, countries, week, offset,
                                                client.m_hosts.api),
                    std::nullopt, Fetcher::Patience::background, scope);
                const auto* response = outcome.response();
                if (!response) throw fetchFailure(outcome);
                if (response->status < 200 || response->status > 299) {
                    const auto named = std::ranges::any_of(countries, [&](const auto& country) {
                        return AppleAdsPopularity::namesCountry(response->body, country);
                    });
                    if (response->status == 400 && named) {
                        query.end = Query::End::refused;
                        query.rows.clear();
                        return query;
                    }
                    query.fatal = response->status != 400;
                    throw fetchFailure(FetchOutcome::failed(FailureReason::invalidResponse));
                }
                auto read = AppleAdsPopularity::parsePage(response->body);
                std::ranges::move(read.rows, std::back_inserter(query.rows));
                offset += static_cast<std::int64_t>(read.elements);
                if (static_cast<std::int64_t>(read.elements) < AppleAdsPopularity::pageSize) break;
                if (read.total && offset >= *read.total) break;
            }
        } catch (const std::exception&) {
            query.end = Query::End::failed;
            query.rows.clear();
            query.failure = std::current_exception();
        }
        return query;
    }
};

AppleAdsClient::AppleAdsClient(const Fetcher& fetcher, AppleAdsCredentials credentials, Clock now,
                               AppleAdsHosts hosts)
    : m_fetcher(fetcher), m_credentials(std::move(credentials)), m_now(std::move(now)),
      m_hosts(std::move(hosts))
{
}

AppleAdsClient::Answer
AppleAdsClient::popularity(const std::vector<std::string>& terms,
                           const std::vector<std::vector<std::string>>& groups,
                           const AppleAdsPopularity::Week& week, std::stop_token stop) const
{
    using End = Session::Query::End;
    Session session{*this, FetchScope{std::move(stop)}, {}, 0};
    session.open();

    Answer answer;
    const auto take = [&](Session::Query& query) {
        std::ranges::move(query.rows, std::back_inserter(answer.rows));
    };
    for (std::size_t index = 0; index < groups.size(); ++index) {
        const auto& group = groups[index];
        if (group.empty()) continue;
        auto query = session.ask(terms, group, week);
        if (index == 0) {
            // The first group holds the countries every account can ask for: nothing of it is a
            // refusal to live with.
            if (query.end == End::failed) std::rethrow_exception(query.failure);
            if (query.end == End::refused)
                throw Failure::queryFailed(std::string(rawValue(FailureReason::invalidResponse)));
            take(query);
            continue;
        }
        if (query.end == End::answered) {
            take(query);
        } else if (query.end == End::failed) {
            if (query.fatal) std::rethrow_exception(query.failure);
            answer.failure = query.failure;
        } else if (group.size() == 1) {
            answer.refused.push_back(group.front());
        } else {
            for (const auto& country : group) {
                auto alone = session.ask(terms, {country}, week);
                if (alone.end == End::answered) {
                    take(alone);
                } else if (alone.end == End::refused) {
                    answer.refused.push_back(country);
                } else {
                    if (alone.fatal) std::rethrow_exception(alone.failure);
                    answer.failure = alone.failure;
                }
            }
        }
    }
    if (answer.rows.empty() && answer.failure) std::rethrow_exception(answer.failure);
    return answer;
}

std::vector<PopularityRow> AppleAdsClient::popularity(const std::vector<std::string>& terms,
                                                      const std::vector<std::string>& countries,
                                                      const AppleAdsPopularity::Week& week,
                                                      std::stop_token stop) const
{
    return popularity(terms, std::vector<std::vector<std::string>>{countries}, week,
                      std::move(stop))
        .rows;
}

} // namespace tallisk
