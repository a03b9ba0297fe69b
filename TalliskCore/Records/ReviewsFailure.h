#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tallisk {

// Why reading, answering or deleting a review failed.
struct ReviewsFailure {
    enum class Case {
        server,          // `number`: the status code, 0 when the service did not answer
        refused,         // `message`: the service's own words
        tooLong,         // `number`: the longest reply the store takes
        oldReplyDeleted, // `inner`: why the new reply was not sent after the old one went
        notConnected,
        badCredentials,
        notAllowed,
        offline,
        unreadable,
        empty,
        cannotDelete,
    };

    Case failureCase = Case::unreadable;
    std::int64_t number = 0;
    std::string message;
    std::shared_ptr<const ReviewsFailure> inner;

    static ReviewsFailure server(std::int64_t status) { return {Case::server, status, {}, {}}; }
    static ReviewsFailure refused(std::string message)
    {
        return {Case::refused, 0, std::move(message), {}};
    }
    static ReviewsFailure tooLong(std::int64_t maximum) { return {Case::tooLong, maximum, {}, {}}; }
    static ReviewsFailure oldReplyDeleted(ReviewsFailure inner)
    {
        return {
            Case::oldReplyDeleted, 0, {}, std::make_shared<const ReviewsFailure>(std::move(inner))};
    }
    static ReviewsFailure of(Case failureCase) { return {failureCase, 0, {}, {}}; }

    friend bool operator==(const ReviewsFailure& a, const ReviewsFailure& b)
    {
        if (a.failureCase != b.failureCase || a.number != b.number || a.message != b.message)
            return false;
        if (!a.inner || !b.inner) return !a.inner && !b.inner;
        return *a.inner == *b.inner;
    }
};

} // namespace tallisk
