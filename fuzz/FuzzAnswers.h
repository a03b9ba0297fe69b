#pragma once

#include "Base/Sleeper.h"
#include "StoreAccess/Transport/HTTPTransport.h"

#include <chrono>
#include <string>
#include <string_view>

namespace tallisk::fuzz {

// The moment the programs' clients believe it is.
inline const std::chrono::system_clock::time_point kNow{std::chrono::seconds(1'765'000'000)};

// Every request answered with the same status and body, as a service that always says one thing.
class OneAnswer final : public HTTPTransport {
public:
    OneAnswer(int status, std::string_view body) : m_status(status), m_body(body) {}
    HTTPResponse send(const HTTPRequest&, std::stop_token) override
    {
        return HTTPResponse(m_status, {{"Content-Type", "application/json"}}, m_body);
    }

private:
    int m_status;
    std::string m_body;
};

// Retries and pacing wait for nothing.
class NoWait final : public Sleeper {
public:
    std::chrono::system_clock::time_point now() const override { return kNow; }
    void sleep(std::chrono::duration<double>, std::stop_token) override {}
};

} // namespace tallisk::fuzz
