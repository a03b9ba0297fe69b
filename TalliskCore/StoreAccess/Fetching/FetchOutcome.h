#pragma once

#include "Records/FailureReason.h"
#include "StoreAccess/Transport/HTTPResponse.h"

#include <iosfwd>
#include <utility>
#include <variant>

namespace tallisk {

// How one store request through the fetcher ended: an answer to use, a failure of this request,
// or no network at all.
struct FetchOutcome {
    struct Ok {
        HTTPResponse response;
        bool operator==(const Ok&) const = default;
    };
    struct Failed {
        FailureReason reason;
        bool operator==(const Failed&) const = default;
    };
    struct Offline {
        bool operator==(const Offline&) const = default;
    };

    enum class Case { ok, failed, offline };

    std::variant<Ok, Failed, Offline> value = Offline{};

    static FetchOutcome ok(HTTPResponse response) { return {Ok{std::move(response)}}; }
    static FetchOutcome failed(FailureReason reason) { return {Failed{reason}}; }
    static FetchOutcome offline() { return {Offline{}}; }

    Case kind() const { return static_cast<Case>(value.index()); }
    // The answer of an `ok` outcome; null otherwise.
    const HTTPResponse* response() const
    {
        const auto* answer = std::get_if<Ok>(&value);
        return answer ? &answer->response : nullptr;
    }

    bool operator==(const FetchOutcome&) const = default;
};

// "ok(<status>)", "failed(<reason>)" or "offline", for logs and tests.
std::ostream& operator<<(std::ostream& out, const FetchOutcome& outcome);

} // namespace tallisk
