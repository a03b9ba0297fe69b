#pragma once

#include "History/ImportFailure.h"
#include "Records/Day.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// The outcome of importing one app's App Store search traffic from the analytics reports. Never
// thrown by the import: the history job turns it into the app's App Store history status.
struct AnalyticsImport {
    // Why a step of the analytics client failed. Thrown inside the client; handed out inside the
    // outcome.
    struct FailureCases {
        enum class Case {
            server,         // an unexpected status; 0 stands for a transport failure
            badCredentials, // the console answered 401, or no token can be made from the key
            notAllowed,     // the console answered 403
            offline,        // the machine has no usable connection
            damagedFile,    // a segment failed its checksum or is no report file
            unreadable,     // an answer that cannot be read, or a request the client refused
        };
        static constexpr std::array<std::string_view, 6> names{
            "server", "badCredentials", "notAllowed", "offline", "damagedFile", "unreadable"};
        static constexpr std::string_view subject = "The App Store analytics reports";
    };

    class Failure final : public ImportFailure<FailureCases> {
    public:
        static Failure server(int status) { return Failure(Case::server, status); }
        static Failure badCredentials() { return Failure(Case::badCredentials); }
        static Failure notAllowed() { return Failure(Case::notAllowed); }
        static Failure offline() { return Failure(Case::offline); }
        static Failure damagedFile() { return Failure(Case::damagedFile); }
        static Failure unreadable() { return Failure(Case::unreadable); }

    private:
        using ImportFailure::ImportFailure;
    };

    enum class Case {
        imported,    // ran to its end; `files` instances read in this run, `lastDay` the newest
                     // day stored for the app
        failed,      // stopped on `failure`, or read to the end with `failure` the first noted
        preparing,   // nothing listed and nothing stored yet
        roleMissing, // no active report request, and the key may not create one
    };

    Case outcome = Case::preparing;
    std::int64_t files = 0;
    std::optional<Day> lastDay;
    std::optional<Failure> failure;

    static AnalyticsImport imported(std::int64_t files, std::optional<Day> lastDay)
    {
        return AnalyticsImport{Case::imported, files, lastDay, std::nullopt};
    }
    static AnalyticsImport failed(Failure failure)
    {
        return AnalyticsImport{Case::failed, 0, std::nullopt, std::move(failure)};
    }
    static AnalyticsImport preparing() { return AnalyticsImport{}; }
    static AnalyticsImport roleMissing()
    {
        return AnalyticsImport{Case::roleMissing, 0, std::nullopt, std::nullopt};
    }

    bool operator==(const AnalyticsImport&) const = default;
};

} // namespace tallisk
