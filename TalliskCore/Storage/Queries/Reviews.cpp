/*
 * Stores an app's reviews with their replies and, in a second table, the outcome and time of the
 * last check for reviews. A review and its reply share one row: saveReviews writes both, setReply
 * changes the reply alone, and storedReview puts the two together again on reading. The check's
 * status is kept as JSON text, written by setReviewsStatus and parsed by reviewsStatus. reviewIDs
 * gives the stored ids without loading the texts.
 */
#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Records/ReviewsStatus.h"
#include "Records/StoreReview.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

namespace {

StoreReview storedReview(const Statement& row)
{
    StoreReview review;
    review.id = row.text("review_id");
    review.rating = row.integer("rating");
    review.title = row.text("title");
    review.body = row.text("body");
    review.author = row.text("author");
    review.date = row.instant("written_at", "review");
    review.country = row.optionalText("country");
    review.language = row.optionalText("language");
    // The reply body alone says whether there is a reply; the other reply columns follow it.
    if (const auto body = row.optionalText("reply_body")) {
        // A reply may lack an id or a date and is still a reply; those two fields just stay empty.
        review.reply = ReviewReply{.id = row.optionalText("reply_id"),
                                   .body = *body,
                                   .date = row.optionalInstant("reply_at", "review"),
                                   .pending = row.int64("reply_pending") != 0};
    }
    return review;
}

} // namespace

// An empty result has two meanings that the caller cannot tell apart: no check was stored for the
// app, or its stored status could not be decoded.
std::optional<ReviewsCheck> TalliskDatabase::reviewsStatus(Connection& c, std::int64_t appID)
{
    Statement s(c, "SELECT status, checked_at FROM review_status WHERE app_id = ?");
    s.bind(1, appID);
    if (!s.step()) return std::nullopt;
    ReviewsStatus status;
    try {
        // Only a DecodingError is turned into an empty result. The checked_at column is read after
        // the try, so an error from it reaches the caller.
        status = parseJSON(s.text("status")).get<ReviewsStatus>();
    } catch (const DecodingError&) {
        // The next check writes a sound status over it; until then the app reads as not checked.
        return std::nullopt;
    }
    return ReviewsCheck{std::move(status), s.instant("checked_at", "review_status")};
}

std::optional<ReviewsCheck> TalliskDatabase::reviewsStatus(std::int64_t appID) const
{
    return read([&](Connection& c) { return reviewsStatus(c, appID); });
}

void TalliskDatabase::setReviewsStatus(Connection& c, const ReviewsStatus& status,
                                       std::int64_t appID, Instant at)
{
    // reviewsStatus parses exactly this text, so a change to the JSON form of ReviewsStatus must
    // still accept rows already stored.
    const std::string coded = compactJSON(nlohmann::json(status));
    Statement s(
        c, "INSERT OR REPLACE INTO review_status (app_id, status, checked_at) VALUES (?, ?, ?)");
    s.bindAll(appID, coded, at);
    s.run();
}

void TalliskDatabase::setReviewsStatus(const ReviewsStatus& status, std::int64_t appID, Instant at)
{
    write([&](Connection& c) { setReviewsStatus(c, status, appID, at); });
}

void TalliskDatabase::saveReviews(Connection& c, const std::vector<StoreReview>& reviews,
                                  std::int64_t appID, Instant readAt)
{
    // The conflicting row is replaced whole, reply included. A review passed in without a reply
    // therefore clears one that setReply had stored for it.
    Statement s(c, "INSERT OR REPLACE INTO review (app_id, review_id, rating, title, body, author, "
                   "written_at, country, language,\n"
                   "                               reply_id, reply_body, reply_at, reply_pending, "
                   "read_at)\n"
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& review : reviews) {
        const auto& reply = review.reply;
        // Without a reply the id, body and date columns get NULL and reply_pending gets false; the
        // NULL body is what storedReview goes by. The body is wrapped in std::optional because a
        // plain string and std::nullopt have no common type for the conditional, while id and date
        // are optional already.
        s.bindAll(appID, review.id, review.rating, review.title, review.body, review.author,
                  review.date, review.country, review.language, reply ? reply->id : std::nullopt,
                  reply ? std::optional<std::string>(reply->body) : std::nullopt,
                  reply ? reply->date : std::nullopt, reply && reply->pending, readAt);
        s.run();
        // Resetting after each run leaves the statement ready for the next review's bindings; the
        // first round starts on a fresh statement and needs none.
        s.reset();
    }
}

void TalliskDatabase::saveReviews(const std::vector<StoreReview>& reviews, std::int64_t appID,
                                  Instant readAt)
{
    // With nothing to save, no write is started at all.
    if (reviews.empty()) return;
    write([&](Connection& c) { saveReviews(c, reviews, appID, readAt); });
}

std::set<std::string> TalliskDatabase::reviewIDs(Connection& c, std::int64_t appID)
{
    Statement s(c, "SELECT review_id FROM review WHERE app_id = ?");
    s.bind(1, appID);
    std::set<std::string> ids;
    while (s.step())
        ids.insert(s.text("review_id"));
    return ids;
}

std::set<std::string> TalliskDatabase::reviewIDs(std::int64_t appID) const
{
    return read([&](Connection& c) { return reviewIDs(c, appID); });
}

void TalliskDatabase::setReply(Connection& c, const std::optional<ReviewReply>& reply,
                               std::string_view reviewID, std::int64_t appID)
{
    // Passing no reply removes the stored one, by setting its columns to NULL and the pending mark
    // to false. The rest of the review stays as it was, and a review that is not stored is not
    // created. The row is found by app and review id together, so the same review id under another
    // app is left alone.
    Statement s(c,
                "UPDATE review SET reply_id = ?, reply_body = ?, reply_at = ?, reply_pending = ? "
                "WHERE app_id = ? AND review_id = ?");
    s.bindAll(reply ? reply->id : std::nullopt,
              reply ? std::optional<std::string>(reply->body) : std::nullopt,
              reply ? reply->date : std::nullopt, reply && reply->pending, appID, reviewID);
    s.run();
}

void TalliskDatabase::setReply(const std::optional<ReviewReply>& reply, std::string_view reviewID,
                               std::int64_t appID)
{
    write([&](Connection& c) { setReply(c, reply, reviewID, appID); });
}

std::vector<StoreReview> TalliskDatabase::reviews(Connection& c, std::int64_t appID)
{
    // The review id settles the order of reviews written at the same instant, so repeated reads
    // list them alike.
    Statement s(c,
                "SELECT * FROM review WHERE app_id = ? ORDER BY written_at DESC, review_id DESC");
    s.bind(1, appID);
    std::vector<StoreReview> found;
    while (s.step())
        found.push_back(storedReview(s));
    return found;
}

std::vector<StoreReview> TalliskDatabase::reviews(std::int64_t appID) const
{
    return read([&](Connection& c) { return reviews(c, appID); });
}

} // namespace tallisk
