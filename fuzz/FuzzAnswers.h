#pragma once

#include "FuzzInput.h"

#include "Base/Sleeper.h"
#include "StoreAccess/Transport/HTTPTransport.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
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

// One input of a family of answer readers: the first byte picks the reader, the second the
// answer's status among `statuses`, and the rest is the answer.
template <std::size_t N, typename Read>
int readAnswer(const std::uint8_t* data, std::size_t size, const std::array<int, N>& statuses,
               Read read)
{
    if (size < 2) return 0;
    read(data[0], statuses[data[1] % N], bytes(data + 2, size - 2));
    return 0;
}

} // namespace tallisk::fuzz
