#pragma once

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <string>
#include <string_view>
#include <variant>

namespace tallisk {

// What the last attempt to read an app's reviews gave.
struct ReviewsStatus {
    // No console key or service account is stored for the app's store.
    struct NotConnected {
        bool operator==(const NotConnected&) const = default;
    };
    // The App Store Connect key may not read this app's reviews.
    struct RoleMissing {
        bool operator==(const RoleMissing&) const = default;
    };
    // The Google Play service account may not read this app's reviews.
    struct PermissionMissing {
        bool operator==(const PermissionMissing&) const = default;
    };
    struct Read {
        std::chrono::system_clock::time_point at;
        bool operator==(const Read&) const = default;
    };
    // `code`: "offline", "badCredentials", "keychain", "insecure", "server(<status>)", or any other
    // text for an answer of no use ("unreadable", "unanswered").
    struct Failed {
        std::string code;
        bool operator==(const Failed&) const = default;
    };

    enum class Case { notConnected, roleMissing, permissionMissing, read, failed };

    std::variant<NotConnected, RoleMissing, PermissionMissing, Read, Failed> value;

    static ReviewsStatus notConnected() { return {NotConnected{}}; }
    static ReviewsStatus roleMissing() { return {RoleMissing{}}; }
    static ReviewsStatus permissionMissing() { return {PermissionMissing{}}; }
    static ReviewsStatus read(std::chrono::system_clock::time_point at) { return {Read{at}}; }
    static ReviewsStatus failed(std::string code) { return {Failed{std::move(code)}}; }

    Case statusCase() const noexcept { return static_cast<Case>(value.index()); }
    // The case's payload, or nullptr when the status is another case.
    template <typename Payload> const Payload* as() const noexcept
    {
        return std::get_if<Payload>(&value);
    }

    bool operator==(const ReviewsStatus&) const = default;
};

// The case name: "notConnected", "roleMissing", "permissionMissing", "read", "failed".
std::string_view caseName(ReviewsStatus::Case statusCase);

// JSON: one key, the case name, holding {} or {"_0": value}: {"read":{"_0":<seconds since
// 2001>}}, {"failed":{"_0":"offline"}}, {"notConnected":{}}. Keys that name no case are ignored
// when decoding; exactly one case key must remain.
void to_json(nlohmann::json& json, const ReviewsStatus& status);
void from_json(const nlohmann::json& json, ReviewsStatus& status);

// The last check of an app's reviews: what it gave and when it ran.
struct ReviewsCheck {
    ReviewsStatus status;
    std::chrono::system_clock::time_point at;

    bool operator==(const ReviewsCheck&) const = default;
};

// The tally of one pass of the reviews job: the apps whose reviews were read, and the reviews those
// readings returned and stored.
struct ReviewsReport {
    int apps = 0;
    int reviews = 0;

    bool operator==(const ReviewsReport&) const = default;
};

} // namespace tallisk
