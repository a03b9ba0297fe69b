#pragma once

#include "Consoles/ASCCredentials.h"
#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tallisk::testing {

// A stand-in for the App Store Connect API on 127.0.0.1: the real curl transport reaches it for
// https://api.appstoreconnect.apple.com addresses. It checks every request's bearer token against
// the keys made for the test (signature, key id, issuer, audience, lifetime, and issue time on the
// virtual clock) and answers 401 as the console does to a bad or revoked key; everything else comes
// from scripts. Every request is logged, the token's issue time with it.
class FakeConsole {
public:
    static constexpr const char* host = "api.appstoreconnect.apple.com";

    struct Logged {
        LoopbackServer::Request request;
        std::string token;                  // the bearer token as sent; empty when none
        std::optional<std::int64_t> issued; // its "iat" when the token verified
    };

    FakeConsole();

    // A new P-256 key the console accepts, or answers 401 to once revoked.
    ASCCredentials newKey(std::string keyID, bool revoked = false);

    void on(const std::string& method, const std::string& path,
            std::vector<LoopbackServer::Answer> script);

    std::vector<Logged> log() const;
    // The decoded query items of a logged request, in order.
    static std::vector<std::pair<std::string, std::string>>
    queryOf(const LoopbackServer::Request& request);

    // Answers in the console's own shapes. `attributes`: JSON texts by name.
    static std::string
    resource(const std::string& type, const std::string& id,
             std::initializer_list<std::pair<std::string, std::string>> attributes);
    // A list answer; `next` the full address of the next page.
    static std::string page(std::initializer_list<std::string> resources,
                            const std::string& self = "/v1/apps",
                            std::optional<std::string> next = std::nullopt);
    static std::string page(const std::vector<std::string>& resources,
                            const std::string& self = "/v1/apps",
                            std::optional<std::string> next = std::nullopt);
    // A page of customer reviews with the responses they include, as the reviews list answers.
    static std::string reviewsPage(const std::vector<std::string>& reviews,
                                   const std::vector<std::string>& included,
                                   const std::string& self,
                                   std::optional<std::string> next = std::nullopt);
    static std::string errors(int status, const std::string& code, const std::string& title,
                              std::optional<std::string> detail);
    static LoopbackServer::Answer json(std::string body, int status = 200);

    FakeSleeper sleeper;
    LoopbackServer server;
    LoopbackTransport transport{server};

private:
    struct Key {
        std::string issuerID;
        std::string privateKeyPEM;
        bool revoked = false;
    };
    std::optional<LoopbackServer::Answer> check(const LoopbackServer::Request& request);

    std::map<std::string, Key> m_keys; // by key id; filled before requests start
    mutable std::mutex m_mutex;
    std::map<std::string, std::int64_t> m_issued; // by token
};

} // namespace tallisk::testing
