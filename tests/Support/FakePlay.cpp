/*
 * Scripts the API and storage hosts behind one fixed bearer token, which the token host hands out.
 * The constructor installs the gate and a default token answer, so a test only has to script the
 * calls it cares about. The server and the recorded waits share the sleeper's virtual clock.
 */
#include "Support/FakePlay.h"

#include "Support/JSONText.h"
#include "Support/TestKeys.h"

namespace tallisk::testing {

FakePlay::FakePlay()
{
    server.setClock([this] { return sleeper.now(); });
    server.setGate(
        [](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Answer> {
            // The token host has to pass without a token, since that is where a client gets its
            // first one.
            if (request.host != apiHost && request.host != storageHost) return std::nullopt;
            const auto header = request.headers.find("authorization");
            if (header != request.headers.end() && header->second == std::string("Bearer ") + token)
                return std::nullopt;
            return error(401, "Request had invalid authentication credentials.", "UNAUTHENTICATED");
        });
    tokenAnswer(json(std::string(R"({"access_token":")") + token +
                     R"(","expires_in":3599,"token_type":"Bearer"})"));
}

PlayServiceAccount FakePlay::account()
{
    return PlayServiceAccount{"ranquill@snapfix-412.iam.gserviceaccount.com", testRSAKey().pkcs8};
}

void FakePlay::on(const std::string& method, const std::string& path,
                  std::vector<LoopbackServer::Answer> script)
{
    server.on(method, apiHost, path, std::move(script));
}

void FakePlay::onStorage(const std::string& method, const std::string& target,
                         std::vector<LoopbackServer::Answer> script)
{
    server.on(method, storageHost, target, std::move(script));
}

void FakePlay::tokenAnswer(LoopbackServer::Answer answer)
{
    server.on("POST", tokenHost, "/token", std::move(answer));
}

// Leaves out token and storage requests, so a test can compare the API calls without counting the
// sign-in.
std::vector<LoopbackServer::Request> FakePlay::apiRequests() const
{
    std::vector<LoopbackServer::Request> requests;
    for (const auto& request : server.requests()) {
        if (request.host == apiHost) requests.push_back(request);
    }
    return requests;
}

std::vector<std::string> FakePlay::apiCalls() const
{
    std::vector<std::string> calls;
    for (const auto& request : apiRequests())
        calls.push_back(request.method + " " + request.target);
    return calls;
}

// Includes zero and negative waits, since the sleeper records those too.
std::vector<double> FakePlay::waits() const
{
    std::vector<double> seconds;
    for (const auto wait : sleeper.sleeps())
        seconds.push_back(wait.count());
    return seconds;
}

LoopbackServer::Answer FakePlay::json(std::string body, int status)
{
    auto answer = LoopbackServer::Answer::text(std::move(body), status);
    answer.contentType = "application/json; charset=UTF-8";
    return answer;
}

// The status appears both as the number in the body and as the HTTP status. Only `message` is
// escaped; `reason` goes between the quotes as it is and must need no escaping.
LoopbackServer::Answer FakePlay::error(int status, const std::string& message,
                                       const std::string& reason)
{
    return json(R"({"error":{"code":)" + std::to_string(status) + R"(,"message":)" +
                    jsonString(message) + R"(,"status":")" + reason + R"("}})",
                status);
}

} // namespace tallisk::testing
