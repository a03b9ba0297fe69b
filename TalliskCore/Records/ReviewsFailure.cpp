/*
 * Builds the failures of the review clients and job, each through a factory that fills only the
 * payload its case uses. The private constructor turns case and payload into the log text once, at
 * creation, and hands it to the base class. A failure may hold another one, and both the text and
 * the comparison follow that chain inward.
 */
#include "Records/ReviewsFailure.h"

namespace tallisk {

namespace {

std::string reviewsFailureText(ReviewsFailure::Case failureCase, int number,
                               const std::string& reason, const ReviewsFailure* inner)
{
    using Case = ReviewsFailure::Case;
    switch (failureCase) {
    case Case::server:
        return "server(" + std::to_string(number) + ")";
    case Case::refused:
        return "refused(" + reason + ")";
    case Case::tooLong:
        return "tooLong(" + std::to_string(number) + ")";
    case Case::oldReplyDeleted:
        // The inner text is nested whole: a server failure with status 503 gives
        // "oldReplyDeleted(server(503))".
        return "oldReplyDeleted(" + std::string(inner ? inner->what() : "") + ")";
    case Case::notConnected:
        return "notConnected";
    case Case::badCredentials:
        return "badCredentials";
    case Case::notAllowed:
        return "notAllowed";
    case Case::offline:
        return "offline";
    case Case::unreadable:
        return "unreadable";
    case Case::empty:
        return "empty";
    case Case::cannotDelete:
        return "cannotDelete";
    case Case::insecure:
        return "insecure";
    }
    return {};
}

} // namespace

// The base class is initialised before the members, so the text is made while `reason` and `inner`
// are still intact; only then are they moved from.
ReviewsFailure::ReviewsFailure(Case failureCase, int number, std::string reason,
                               std::shared_ptr<const ReviewsFailure> inner)
    : TalliskError(reviewsFailureText(failureCase, number, reason, inner.get())),
      m_case(failureCase), m_number(number), m_reason(std::move(reason)), m_inner(std::move(inner))
{
}

ReviewsFailure ReviewsFailure::server(int status)
{
    return {Case::server, status, {}, nullptr};
}

ReviewsFailure ReviewsFailure::refused(std::string reason)
{
    return {Case::refused, 0, std::move(reason), nullptr};
}

ReviewsFailure ReviewsFailure::insecure()
{
    return {Case::insecure, 0, {}, nullptr};
}

ReviewsFailure ReviewsFailure::tooLong(int limit)
{
    return {Case::tooLong, limit, {}, nullptr};
}

ReviewsFailure ReviewsFailure::oldReplyDeleted(const ReviewsFailure& inner)
{
    // Takes its own copy of the inner failure, so the caller's may go out of scope. Copies of the
    // outer failure share that one, which is const and so cannot change under them.
    return {Case::oldReplyDeleted, 0, {}, std::make_shared<const ReviewsFailure>(inner)};
}

ReviewsFailure ReviewsFailure::notConnected()
{
    return {Case::notConnected, 0, {}, nullptr};
}

ReviewsFailure ReviewsFailure::badCredentials()
{
    return {Case::badCredentials, 0, {}, nullptr};
}

ReviewsFailure ReviewsFailure::notAllowed()
{
    return {Case::notAllowed, 0, {}, nullptr};
}

ReviewsFailure ReviewsFailure::offline()
{
    return {Case::offline, 0, {}, nullptr};
}

ReviewsFailure ReviewsFailure::unreadable()
{
    return {Case::unreadable, 0, {}, nullptr};
}

ReviewsFailure ReviewsFailure::empty()
{
    return {Case::empty, 0, {}, nullptr};
}

ReviewsFailure ReviewsFailure::cannotDelete()
{
    return {Case::cannotDelete, 0, {}, nullptr};
}

bool ReviewsFailure::operator==(const ReviewsFailure& other) const
{
    if (m_case != other.m_case || m_number != other.m_number || m_reason != other.m_reason)
        return false;
    // With either side lacking an inner failure, they are equal only if both lack it; this also
    // keeps the next line from dereferencing null.
    if (!m_inner || !other.m_inner) return !m_inner && !other.m_inner;
    // Compares contents, not pointers, so failures built separately can be equal.
    return *m_inner == *other.m_inner;
}

} // namespace tallisk
