/*
 * Checks what is stored about an app's reviews: the reviews themselves, their replies and the
 * outcome of the last check. The fixture holds one app in an in-memory database. Reviews are saved
 * and read back through the database's own methods, and replyColumns looks at the raw row where
 * NULL and empty text must be told apart. The last test uses a database locked for writing, to
 * show that saving an empty list makes no write.
 */
#include "Records/ReviewsStatus.h"
#include "Records/StoreReview.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::addApp;
using testing::at;

const ReviewReply kThanks{
    .id = std::nullopt, .body = "Thanks!", .date = std::nullopt, .pending = false};

// Only the ID, the time and the reply vary. The rest is fixed, so two reviews compared whole can
// differ in nothing else.
StoreReview review(std::string id, std::string_view writtenAt,
                   std::optional<ReviewReply> reply = std::nullopt)
{
    return StoreReview{.id = std::move(id),
                       .rating = 4,
                       .title = "Nice",
                       .body = "Does the job.",
                       .author = "Sam",
                       .date = at(writtenAt),
                       .country = "us",
                       .language = std::nullopt,
                       .reply = std::move(reply)};
}

class Reviews : public ::testing::Test {
protected:
    // Declared before appID, whose initialiser writes the app into it.
    TalliskDatabase database = TalliskDatabase::inMemory();
    std::int64_t appID =
        database.write([](Connection& c) { return addApp(c, Store::appStore, "1", "Mine", true); });
    Instant readAt = at("2026-12-10 08:00:00.000");

    std::string replyColumns(std::string_view reviewID) const
    {
        return database.read([&](Connection& c) {
            // Joining with || gives NULL as soon as one part is NULL, so each column that may be
            // NULL is spelled out as 'NULL' first. A pending reply with only a body reads "NULL
            // Thanks! NULL 1". The review must exist, since the result of the step is not looked
            // at.
            Statement s(c,
                        "SELECT coalesce(reply_id, 'NULL') || ' ' || coalesce(reply_body, 'NULL') "
                        "|| ' ' || coalesce(reply_at, 'NULL') || ' ' || reply_pending AS reply "
                        "FROM review WHERE review_id = ?");
            s.bind(1, reviewID);
            s.step();
            return s.text("reply");
        });
    }
};

TEST_F(Reviews, statusIsNoneUntilCheckedThenTheLastCheck)
{
    EXPECT_EQ(database.reviewsStatus(appID), std::nullopt);
    database.setReviewsStatus(ReviewsStatus::read(at("2026-12-09 08:00:00.000")), appID,
                              at("2026-12-09 08:00:01.000"));
    database.setReviewsStatus(ReviewsStatus::failed("offline"), appID, readAt);
    EXPECT_EQ(database.reviewsStatus(appID),
              (ReviewsCheck{ReviewsStatus::failed("offline"), readAt}));
    // The second check took the place of the first: the app has one status row, not a history of
    // them.
    EXPECT_EQ(testing::rowCount(database, "review_status"), 1);
}

TEST_F(Reviews, aStoredStatusThatDoesNotDecodeReadsAsNone)
{
    // Three ways to be unreadable: no JSON at all, a read without its time, and a status of an
    // unknown name. Each must give no status instead of an exception.
    for (const char* stored : {"not json", R"({"read":{}})", R"({"unknown":{}})"}) {
        database.write([&](Connection& c) {
            // REPLACE is needed because every round writes the row of the same app.
            Statement s(c, "INSERT OR REPLACE INTO review_status (app_id, status, checked_at) "
                           "VALUES (?, ?, '2026-12-10 08:00:00.000')");
            s.bindAll(appID, stored);
            s.run();
        });
        EXPECT_EQ(database.reviewsStatus(appID), std::nullopt) << stored;
    }
}

TEST_F(Reviews, aPendingReplyWithoutIDOrDateIsStoredAsNullsAndReadBack)
{
    const auto pending = review(
        "r1", "2026-12-01 10:00:00.000",
        ReviewReply{.id = std::nullopt, .body = "Thanks!", .date = std::nullopt, .pending = true});
    database.saveReviews({pending}, appID, readAt);
    EXPECT_EQ(replyColumns("r1"), "NULL Thanks! NULL 1");
    EXPECT_EQ(database.reviews(appID), std::vector{pending});

    const auto answered = review("r2", "2026-12-02 10:00:00.000",
                                 ReviewReply{.id = "a9",
                                             .body = "Fixed in 2.1",
                                             .date = at("2026-12-03 11:00:00.000"),
                                             .pending = false});
    // Saving a second list leaves r1 in place: the reviews passed are added to the app's reviews
    // and do not stand for the whole set. The newer r2 then comes first.
    database.saveReviews({answered}, appID, readAt);
    EXPECT_EQ(database.reviews(appID), (std::vector{answered, pending}));
}

TEST_F(Reviews, savingAReviewAgainReplacesItsReplyToo)
{
    database.saveReviews({review("r1", "2026-12-01 10:00:00.000", kThanks)}, appID, readAt);
    // The same ID without a reply. The old reply must go, or a reply deleted in the store would
    // stay here for good.
    const auto bare = review("r1", "2026-12-01 10:00:00.000");
    database.saveReviews({bare}, appID, readAt);
    EXPECT_EQ(database.reviews(appID), std::vector{bare});
    EXPECT_EQ(replyColumns("r1"), "NULL NULL NULL 0");
}

TEST_F(Reviews, setReplyChangesOnlyTheReplyOfAStoredReview)
{
    const auto stored = review("r1", "2026-12-01 10:00:00.000", kThanks);
    database.saveReviews({stored}, appID, readAt);

    const ReviewReply newer{.id = "a1", .body = "Thank you!", .date = readAt, .pending = true};
    database.setReply(newer, "r1", appID);
    // A copy of the stored review with only the reply swapped, so comparing it whole also shows
    // that title, rating and date were left alone.
    auto expected = stored;
    expected.reply = newer;
    EXPECT_EQ(database.reviews(appID), std::vector{expected});

    database.setReply(std::nullopt, "r1", appID);
    expected.reply = std::nullopt;
    EXPECT_EQ(database.reviews(appID), std::vector{expected});

    // An ID that is not stored changes nothing: it raises no error and creates no review, as the
    // two checks below show.
    database.setReply(newer, "unknown", appID);
    EXPECT_EQ(database.reviews(appID), std::vector{expected});
    EXPECT_EQ(database.reviewIDs(appID), (std::set<std::string>{"r1"}));
}

TEST_F(Reviews, reviewsComeNewestFirstThenByDescendingID)
{
    // "a" and "b" share their time, so the ID decides and "b" goes first. "c" has the highest ID
    // but is a day older, so it comes last.
    database.saveReviews({review("a", "2026-12-01 10:00:00.000"),
                          review("c", "2026-11-30 10:00:00.000"),
                          review("b", "2026-12-01 10:00:00.000")},
                         appID, readAt);
    std::vector<std::string> order;
    for (const auto& stored : database.reviews(appID))
        order.push_back(stored.id);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(database.reviewIDs(appID), (std::set<std::string>{"a", "b", "c"}));
}

TEST(ReviewsWrites, anEmptyListTouchesNothingAndOtherAppsHaveNoReviews)
{
    testing::WriteLockedDatabase locked;
    // The write lock is held elsewhere: any write attempt would fail at once.
    EXPECT_NO_THROW(locked.database.saveReviews({}, 1, at("2026-12-10 08:00:00.000")));
    // The lock held by the other connection stops writers, not readers, so these reads still
    // answer. App 1 was never added, and an unknown app gives empty results, not an error.
    EXPECT_TRUE(locked.database.reviewIDs(1).empty());
    EXPECT_TRUE(locked.database.reviews(1).empty());
}

} // namespace
} // namespace tallisk
