#pragma once

#include "Base/TalliskError.h"

#include <memory>
#include <string>

namespace tallisk {

// The error the review clients and the reviews job raise. The sentence the user reads depends on
// the store of the app on screen: Strings::Reviews::failure(failure, store) gives it. what() is the
// case and its payload, for logs.
class ReviewsFailure final : public TalliskError {
public:
    enum class Case {
        server,          // status: the error status left after the retries; 0 when no answer came
        refused,         // reason: the store's own words
        tooLong,         // limit: the store's reply length
        oldReplyDeleted, // inner: why the new reply was not sent after the old one was deleted
        notConnected,
        badCredentials,
        notAllowed,
        offline,
        unreadable,
        empty,
        cannotDelete,
        insecure, // the secure connection to the console failed: nothing was sent
    };

    static ReviewsFailure server(int status);
    static ReviewsFailure refused(std::string reason);
    static ReviewsFailure tooLong(int limit);
    static ReviewsFailure oldReplyDeleted(const ReviewsFailure& inner);
    static ReviewsFailure notConnected();
    static ReviewsFailure badCredentials();
    static ReviewsFailure notAllowed();
    static ReviewsFailure offline();
    static ReviewsFailure unreadable();
    static ReviewsFailure empty();
    static ReviewsFailure cannotDelete();
    static ReviewsFailure insecure();

    Case failureCase() const noexcept { return m_case; }
    // The status of `server`, the limit of `tooLong`; 0 otherwise.
    int number() const noexcept { return m_number; }
    // The reason of `refused`; empty otherwise.
    const std::string& reason() const noexcept { return m_reason; }
    // The failure inside `oldReplyDeleted`; nullptr otherwise.
    const ReviewsFailure* inner() const noexcept { return m_inner.get(); }

    bool operator==(const ReviewsFailure& other) const;

private:
    ReviewsFailure(Case failureCase, int number, std::string reason,
                   std::shared_ptr<const ReviewsFailure> inner);

    Case m_case;
    int m_number = 0;
    std::string m_reason;
    std::shared_ptr<const ReviewsFailure> m_inner;
};

} // namespace tallisk
