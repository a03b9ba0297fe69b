#include "ReadModels/DataTable.h"
#include "Records/Calendar.h"
#include "Records/StoreReview.h"
#include "Records/TrackedApp.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <date/date.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// 2026-03-14 23:30 UTC: already the 15th in Paris.
const std::chrono::system_clock::time_point kTableLateEvening =
    date::sys_days{date::year{2026} / 3 / 14} + std::chrono::hours(23) + std::chrono::minutes(30);

TrackedApp tableApp(Store store)
{
    TrackedApp app;
    app.store = store;
    app.storeID = store == Store::googlePlay ? "com.snapfix.photo" : "1460391725";
    app.name = "SnapFix: Photo Repair";
    app.isMine = true;
    return app;
}

StoreReview tableReview(std::string id, std::chrono::system_clock::time_point date,
                        std::optional<std::string> country, std::optional<std::string> language)
{
    StoreReview review;
    review.id = std::move(id);
    review.rating = 4;
    review.title = "Great";
    review.body = "Loved it";
    review.author = "Ana";
    review.date = date;
    review.country = std::move(country);
    review.language = std::move(language);
    return review;
}

TEST(ReviewsTable, hasTheSevenColumnsOfTheStoreAndNoRowWithoutReviews)
{
    const auto apple = DataTables::reviews(tableApp(Store::iPad), {}, Calendar::utc());
    EXPECT_EQ(apple.name, "SnapFix · App Store · iPad · Reviews");
    EXPECT_EQ(apple.columns, (std::vector<std::string>{"Date", "Stars", "Title", "Review",
                                                       "Country", "Author", "Your Reply"}));
    EXPECT_TRUE(apple.rows.empty());
    const Strings::ScopedLanguage french(UILanguage::fr);
    const auto play = DataTables::reviews(tableApp(Store::googlePlay), {}, Calendar::utc());
    EXPECT_EQ(play.name, "SnapFix · Google Play · Avis");
    EXPECT_EQ(play.columns, (std::vector<std::string>{"Date", "Étoiles", "Titre", "Avis", "Langue",
                                                      "Auteur", "Ta réponse"}));
}

TEST(ReviewsTable, writesEachReviewNewestFirstOnItsDayInTheCalendar)
{
    auto replied = tableReview("10", kTableLateEvening, "us", std::nullopt);
    replied.reply = ReviewReply{std::nullopt, "Thanks, Ana!", std::nullopt, true};
    auto noCountry =
        tableReview("3", kTableLateEvening - std::chrono::hours(48), std::nullopt, std::nullopt);
    noCountry.author.clear();
    const std::vector<StoreReview> given{noCountry, replied,
                                         tableReview("9", kTableLateEvening, "fr", std::nullopt)};

    const auto table =
        DataTables::reviews(tableApp(Store::appStore), given, *Calendar::named("Europe/Paris"));

    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"2026-03-15", "4", "Great", "Loved it",
                                                       "France", "Ana", ""}));
    EXPECT_EQ(table.rows[1], (std::vector<std::string>{"2026-03-15", "4", "Great", "Loved it",
                                                       "United States", "Ana", "Thanks, Ana!"}));
    EXPECT_EQ(table.rows[2],
              (std::vector<std::string>{"2026-03-13", "4", "Great", "Loved it", "", "", ""}));
    EXPECT_EQ(given[0].id, "3"); // the caller's list is left as it was
}

TEST(ReviewsTable, namesThePlayReviewsLanguage)
{
    const auto table = DataTables::reviews(
        tableApp(Store::googlePlay),
        {tableReview("a", kTableLateEvening, std::nullopt, "pt_BR"),
         tableReview("b", kTableLateEvening - std::chrono::hours(1), std::nullopt, std::nullopt)},
        Calendar::utc());
    EXPECT_EQ(table.rows[0][4], "Portuguese");
    EXPECT_EQ(table.rows[1][4], "");
}

TEST(ReviewsTable, marksFormulaCellsInBothWrittenForms)
{
    auto review = tableReview("1", kTableLateEvening, "us", std::nullopt);
    review.title = "=HYPERLINK(\"http://x\")";
    review.body = "+1\tgreat\nreally";
    review.author = "@ana";
    const auto table = DataTables::reviews(tableApp(Store::appStore), {review}, Calendar::utc());

    EXPECT_EQ(table.csv(), "Date,Stars,Title,Review,Country,Author,Your Reply\n"
                           "2026-03-14,4,\"'=HYPERLINK(\"\"http://x\"\")\",\"'+1\tgreat\nreally\","
                           "United States,'@ana,\n");
    EXPECT_EQ(table.tsv(), "Date\tStars\tTitle\tReview\tCountry\tAuthor\tYour Reply\n"
                           "2026-03-14\t4\t'=HYPERLINK(\"http://x\")\t'+1 great really\t"
                           "United States\t'@ana\t\n");
}

} // namespace
} // namespace tallisk
