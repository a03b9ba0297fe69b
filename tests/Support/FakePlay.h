#pragma once

#include "Consoles/PlayServiceAccount.h"
#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <optional>
#include <string>
#include <vector>

namespace tallisk::testing {

// A stand-in for Google's token endpoint, the Play Developer API and Cloud Storage on 127.0.0.1:
// the real curl transport reaches it for their https addresses. The token endpoint issues one
// token, and every API and storage request must carry it or gets Google's 401; everything else
// comes from scripts. Every request is logged.
class FakePlay {
public:
    static constexpr const char* apiHost = "androidpublisher.googleapis.com";
    static constexpr const char* tokenHost = "oauth2.googleapis.com";
    // The Cloud Storage JSON API, where the Play Console keeps its reports.
    static constexpr const char* storageHost = "storage.googleapis.com";
    static constexpr const char* token = "ya29.a0AfB_fake-play-token";

    FakePlay();

    // A service account with the test process's RSA key.
    static PlayServiceAccount account();

    void on(const std::string& method, const std::string& path,
            std::vector<LoopbackServer::Answer> script);
    // A Cloud Storage answer; `target` may carry "?query" to match only that exact target.
    void onStorage(const std::string& method, const std::string& target,
                   std::vector<LoopbackServer::Answer> script);
    // Replaces the token endpoint's answer.
    void tokenAnswer(LoopbackServer::Answer answer);

    // The API requests, in order; and the same as "METHOD target".
    std::vector<LoopbackServer::Request> apiRequests() const;
    std::vector<std::string> apiCalls() const;
    std::vector<double> waits() const;

    static LoopbackServer::Answer json(std::string body, int status = 200);
    // Google's error envelope.
    static LoopbackServer::Answer error(int status, const std::string& message,
                                        const std::string& reason);

    FakeSleeper sleeper;
    LoopbackServer server;
    LoopbackTransport transport{server};
};

} // namespace tallisk::testing
