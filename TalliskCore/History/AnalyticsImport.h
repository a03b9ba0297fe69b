#pragma once

#include "Base/TalliskError.h"
#include "Records/Day.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// The outcome of importing one app's App Store search traffic from the analytics reports. Never
// thrown by the import: the history job turns it into the app's App Store history status.
struct AnalyticsImport {
    // Why a step of the analytics client failed. Thrown inside the client; handed out inside the
    // outcome.
    class Failure final : public TalliskError {
    public:
        enum class Case {
            server,         // an unexpected status; 0 stands for a transport failure
            badCredentials, // the console answered 401, or no token can be made from the key
            notAllowed,     // the console answered 403
            offline,        // the machine has no usable connection
            damagedFile,    // a segment failed its checksum or is no report file
            unreadable,     // an answer that cannot be read, or a request the client refused
        };

        static Failure server(int status);
        static Failure badCredentials();
        static Failure notAllowed();
        static Failure offline();
        static Failure damagedFile();
        static Failure unreadable();

        Case errorCase() const noexcept { return m_case; }
        int status() const noexcept { return m_status; }
        // The form stored in a failed history status: "server(500)", "offline", ...
        std::string name() const;

        bool operator==(const Failure& other) const
        {
            return m_case == other.m_case && m_status == other.m_status;
        }

    private:
        Failure(Case failureCase, int status);

        Case m_case;
        int m_status = 0;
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
