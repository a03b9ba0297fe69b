#include "ReviewsScreen/ReviewsScreen.h"

#include "AppModel/AppModel.h"
#include "Consoles/ReviewsJob.h"
#include "Controls/InkButton.h"
#include "Pages/PageSwitch.h"
#include "PageModels/ReviewsModel.h"
#include "ReviewsScreen/ReviewControls.h"
#include "ReviewsScreen/ReviewRow.h"
#include "UI/Support/Render.h"
#include "ReviewsScreen/ReviewsPage.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/URLError.h"
#include "Strings/Language.h"
#include "Strings/Reviews.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Working/OutcomeLine.h"

#include "Model/Support/ModelDataFolder.h"
#include "Model/Support/VirtualModelClock.h"
#include "Support/FakeSleeper.h"
#include "Support/TestKeys.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// 2 March 2026, 15:00 UTC.
constexpr std::chrono::system_clock::time_point kNow{std::chrono::seconds(1772463600)};
const ReviewsClock kClock{kNow, Calendar::utc()};

TrackedApp reviewsApp(Store store, bool isMine = true)
{
    TrackedApp app;
    app.id = store == Store::googlePlay ? 2 : 1;
    app.store = store;
    app.storeID = store == Store::googlePlay ? "com.habits" : "100";
    app.name = "Habits: Daily Tracker";
    app.isMine = isMine;
    return app;
}

StoreReview shownReview(int index, int stars = 5, std::optional<std::string> country = "fr",
                        bool answered = false)
{
    StoreReview review;
    review.id = "r" + std::to_string(index);
    review.rating = stars;
    review.title = "Title " + std::to_string(index);
    review.body = "Body";
    review.author = "ana";
    review.date = kNow - std::chrono::hours(index);
    review.country = std::move(country);
    if (answered) review.reply = ReviewReply{"resp", "Thanks", std::nullopt, false};
    return review;
}

std::vector<StoreReview> manyReviews(int count)
{
    std::vector<StoreReview> reviews;
    for (int i = 1; i <= count; ++i)
        reviews.push_back(shownReview(i));
    return reviews;
}

const ReviewsCheck kRead{ReviewsStatus::read(kNow - 2h), kNow - 2h};

struct Shown {
    std::unique_ptr<ReviewsModel> model;
    std::unique_ptr<ReviewsScreen> screen;
};

Shown showReviews(TrackedApp app, std::vector<StoreReview> reviews,
                  std::optional<ReviewsCheck> check = kRead,
                  std::set<Store> accounts = {Store::appStore, Store::googlePlay})
{
    Shown shown;
    shown.model = ReviewsModel::preview(app, std::move(reviews), check, std::move(accounts));
    shown.screen = std::make_unique<ReviewsScreen>(
        *shown.model, app, [] {}, false, kClock, nullptr);
    return shown;
}

std::vector<std::string> noteTexts(const ReviewsScreen& screen)
{
    std::vector<std::string> texts;
    for (const ReviewsNote* note : screen.notes())
        texts.push_back(note->text().toStdString());
    return texts;
}

std::vector<std::string> rowIDs(const ReviewsScreen& screen)
{
    std::vector<std::string> ids;
    for (const ReviewRow* row : screen.rows())
        ids.push_back(row->review().id);
    return ids;
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class OfflineConsoles final : public HTTPTransport {
public:
    HTTPResponse send(const HTTPRequest&, std::stop_token) override
    {
        throw URLError(URLError::Case::notConnectedToInternet);
    }
};

// The reviews page on a data folder, through the page area: it shows once the reviews model holds
// the page's app, and a reply sent without a connection says so under the composer and keeps it.
TEST(ReviewsPage, anOfflineSendSaysNothingWasSentUnderTheComposer)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto data = std::make_shared<testing::ModelDataFolder>();
    const TrackedApp habits = data->app(Store::appStore, "100", "Habits", true);
    StoreReview review = shownReview(1);
    data->db().saveReviews({review}, *habits.id, kNow);
    data->db().setReviewsStatus(ReviewsStatus::read(kNow), *habits.id, kNow);
    data->keychain->items["appstoreconnect"] = "key";
    OfflineConsoles offline;
    testing::FakeSleeper sleeper;
    const ASCCredentials key{"69a6de7f-03e1-47e3-e053-5b8c7c11a4d1", "2X9R4HXF34",
                             testing::newP256PEM()};
    data->consoles = [&]() -> std::optional<ReviewsJob> {
        return ReviewsJob(
            data->db(), offline, sleeper, Calendar::utc(),
            [&key](std::string_view) { return std::optional(key); },
            [] { return std::optional<PlayServiceAccount>(); });
    };
    AppModel::Services services;
    services.runtime = data;
    services.clock = std::make_shared<testing::VirtualModelClock>();
    AppModel model(std::move(services));
    QCoro::waitFor(model.refresh());
    testing::settleModel();

    PageSwitch area(model);
    model.setPage(Page::reviews());
    testing::settleModel();
    const auto* page = dynamic_cast<const ReviewsPage*>(area.shown());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->screen(), nullptr);
    ASSERT_EQ(page->screen()->rows().size(), 1u);
    ASSERT_NE(page->screen()->refreshButton(), nullptr);

    ReviewRow* row = page->screen()->rows()[0];
    row->replyButton()->click();
    ASSERT_NE(row->editor(), nullptr);
    row->editor()->field().setPlainText("Merci !");
    ASSERT_TRUE(row->sendButton()->isEnabled());
    row->sendButton()->click();
    ASSERT_NE(row->confirmation(), nullptr);
    for (QAbstractButton* button : row->confirmation()->buttons()) {
        if (button->text() == toQString(Strings::Reviews::send())) button->click();
    }
    testing::settleModel();

    row = page->screen()->rows().at(0);
    ASSERT_NE(row->editor(), nullptr);
    EXPECT_EQ(row->editor()->text(), QStringLiteral("Merci !"));
    ASSERT_NE(row->error(), nullptr);
    EXPECT_EQ(row->error()->message().text(), QStringLiteral("No connection: nothing was sent."));
    EXPECT_TRUE(row->sendButton()->isEnabled());
    flushDeletes();
}

TEST(ReviewsScreen, showsTwentyRowsUntilAskedForAll)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto twenty = showReviews(reviewsApp(Store::appStore), manyReviews(20));
    EXPECT_EQ(twenty.screen->rows().size(), 20u);
    EXPECT_EQ(twenty.screen->toggle(), nullptr);
    EXPECT_EQ(twenty.screen->showMore(), nullptr);

    auto shown = showReviews(reviewsApp(Store::appStore), manyReviews(21));
    ReviewsScreen& screen = *shown.screen;
    EXPECT_EQ(screen.rows().size(), 20u);
    EXPECT_EQ(screen.listTitle()->text(), QStringLiteral("21 REVIEWS"));
    ASSERT_NE(screen.toggle(), nullptr);
    EXPECT_EQ(screen.toggle()->text(), QStringLiteral("Show All 21"));
    ASSERT_NE(screen.showMore(), nullptr);
    EXPECT_EQ(screen.showMore()->text(), QStringLiteral("Show 1 More"));

    screen.showMore()->click();
    EXPECT_EQ(screen.rows().size(), 21u);
    EXPECT_EQ(screen.showMore(), nullptr);
    EXPECT_EQ(screen.toggle()->text(), QStringLiteral("Show Less"));

    // A filter that leaves 20 or fewer takes the toggle away.
    shown.model->setFilter(ReviewFilter{std::nullopt, 1, false});
    EXPECT_EQ(screen.toggle(), nullptr);
    EXPECT_EQ(screen.rows().size(), 0u);
    ASSERT_NE(screen.noneInFilter(), nullptr);
    EXPECT_EQ(screen.listTitle()->text(), QStringLiteral("0 REVIEWS"));
    flushDeletes();
}

TEST(ReviewsScreen, filtersByPlaceStarsAndAnsweredWithSteadyTabCounts)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto shown = showReviews(reviewsApp(Store::appStore),
                             {shownReview(1, 5, "fr", true), shownReview(2, 5, "fr"),
                              shownReview(3, 1, "us"), shownReview(4, 5, "fr")});
    ReviewsScreen& screen = *shown.screen;
    ASSERT_NE(screen.placeMenu(), nullptr);
    EXPECT_EQ(screen.placeMenu()->title(), QStringLiteral("All Countries"));
    const auto& places = screen.placeMenu()->items();
    ASSERT_EQ(places.size(), 4u); // all, a divider, France, United States
    EXPECT_FALSE(places[1].has_value());
    EXPECT_EQ(places[2]->title, QStringLiteral("🇫🇷 France"));

    places[2]->run();
    EXPECT_EQ(shown.model->filter().place, "fr");
    EXPECT_EQ(rowIDs(*shown.screen), (std::vector<std::string>{"r1", "r2", "r4"}));
    EXPECT_EQ(screen.placeMenu()->title(), QStringLiteral("🇫🇷 France"));

    screen.starsMenu()->items()[2]->run(); // 5 stars
    EXPECT_EQ(shown.model->filter(), (ReviewFilter{"fr", 5, false}));
    const auto tabTexts = [&] {
        return std::pair{screen.tabs()->tab(false).text(), screen.tabs()->tab(true).text()};
    };
    const auto before = tabTexts();
    screen.tabs()->tab(true).click();
    EXPECT_EQ(rowIDs(screen), (std::vector<std::string>{"r2", "r4"}));
    EXPECT_EQ(tabTexts(), before);
    EXPECT_EQ(shown.model->filter(), (ReviewFilter{"fr", 5, true}));

    // The menu as it opens names the same choices.
    std::unique_ptr<QMenu> menu(screen.starsMenu()->makeMenu(nullptr));
    EXPECT_EQ(menu->actions().size(), 7);

    // One place only: no place menu; the stars menu always stands.
    auto single = showReviews(reviewsApp(Store::appStore), {shownReview(1), shownReview(2)});
    EXPECT_EQ(single.screen->placeMenu(), nullptr);
    EXPECT_NE(single.screen->starsMenu(), nullptr);
    flushDeletes();
}

TEST(ReviewsScreen, whatShowsFollowsTheAppTheConsolesAndTheLastCheck)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    namespace Texts = Strings::Reviews;

    auto rival = showReviews(reviewsApp(Store::appStore, false), manyReviews(2));
    ASSERT_NE(rival.screen->emptyState(), nullptr);
    EXPECT_EQ(rival.screen->emptyState()->text(), toQString(Texts::yourAppsOnly()));
    EXPECT_EQ(rival.screen->refreshButton(), nullptr);
    EXPECT_TRUE(rival.screen->rows().empty());

    auto nothing = showReviews(reviewsApp(Store::appStore), {}, kRead, {});
    ASSERT_NE(nothing.screen->emptyState(), nullptr);
    EXPECT_EQ(nothing.screen->emptyState()->text(),
              toQString(Texts::notConnected(Store::appStore)));
    EXPECT_NE(nothing.screen->emptyState()->button(), nullptr);

    auto stored = showReviews(reviewsApp(Store::appStore), manyReviews(2), kRead, {});
    EXPECT_EQ(noteTexts(*stored.screen),
              std::vector<std::string>{std::string(Texts::notConnected(Store::appStore))});
    EXPECT_EQ(stored.screen->rows().size(), 2u);
    EXPECT_EQ(stored.screen->refreshButton(), nullptr);

    // An iPad app is served by the App Store Connect keys.
    auto iPad = showReviews(reviewsApp(Store::iPad), {}, std::nullopt, {Store::appStore});
    EXPECT_TRUE(iPad.screen->notes().empty());
    EXPECT_NE(iPad.screen->refreshButton(), nullptr);
    EXPECT_EQ(iPad.screen->readLine(), nullptr);
    EXPECT_EQ(iPad.screen->emptyState()->text(), toQString(Texts::notReadYet()));

    auto none = showReviews(reviewsApp(Store::appStore), {});
    EXPECT_EQ(none.screen->emptyState()->text(), toQString(Texts::noReviews(Store::appStore)));
    ASSERT_NE(none.screen->readLine(), nullptr);
    EXPECT_EQ(none.screen->readLine()->text(), toQString(Texts::readToday("13:00")));

    // A failed reading says why, without a button; a missing role sends to the settings.
    const ReviewsCheck failed{ReviewsStatus::failed("offline"), kNow};
    auto play = showReviews(reviewsApp(Store::googlePlay), {}, failed);
    ASSERT_EQ(play.screen->notes().size(), 1u);
    EXPECT_EQ(play.screen->notes()[0]->button(), nullptr);
    EXPECT_EQ(play.screen->emptyState(), nullptr);
    ASSERT_NE(play.screen->infoLine(), nullptr);
    EXPECT_EQ(play.screen->infoLine()->text(), toQString(Texts::playWeek()));
    const ReviewsCheck role{ReviewsStatus::roleMissing(), kNow};
    auto missing = showReviews(reviewsApp(Store::appStore), manyReviews(1), role);
    ASSERT_EQ(missing.screen->notes().size(), 1u);
    EXPECT_NE(missing.screen->notes()[0]->button(), nullptr);
    EXPECT_EQ(missing.screen->infoLine(), nullptr);
    flushDeletes();
}

TEST(ReviewsScreen, aReadingOfAnotherDayShowsItsShortDay)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto yesterday = kNow - 20h;
    EXPECT_EQ(
        ReviewsScreen::readWhen(ReviewsCheck{ReviewsStatus::read(yesterday), yesterday}, kClock),
        Strings::Reviews::readOn("1 Mar"));
    EXPECT_EQ(ReviewsScreen::readWhen(ReviewsCheck{ReviewsStatus::notConnected(), kNow}, kClock),
              std::nullopt);
}

TEST(ReviewRow, theCounterCountsTrimmedGraphemesAgainstTheStoresLimit)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto shown = showReviews(reviewsApp(Store::appStore), {shownReview(1)});
    shown.model->compose(shownReview(1));
    ReviewRow* row = shown.screen->rows().at(0);
    ASSERT_NE(row->editor(), nullptr);

    const auto type = [&](const std::string& text) {
        row->editor()->field().setPlainText(QString::fromStdString(text));
    };
    type("  \n ");
    EXPECT_EQ(row->counter()->text(), QStringLiteral("0 / 5,970"));
    EXPECT_FALSE(row->sendButton()->isEnabled());

    type(" " + std::string(5969, 'a') + "👍🏽\n");
    EXPECT_EQ(row->counter()->text(), QStringLiteral("5,970 / 5,970"));
    EXPECT_EQ(row->counter()->tone(), Palette::graphite);
    EXPECT_TRUE(row->sendButton()->isEnabled());

    type(std::string(5971, 'a'));
    EXPECT_EQ(row->counter()->text(), QStringLiteral("5,971 / 5,970"));
    EXPECT_EQ(row->counter()->tone(), Palette::loss);
    EXPECT_EQ(row->counter()->font().weight(), QFont::DemiBold);
    EXPECT_FALSE(row->sendButton()->isEnabled());

    // The draft lives in the model: Cancel drops it and reopening seeds the empty text again.
    row->cancelButton()->click();
    EXPECT_FALSE(shown.model->drafts().contains("r1"));
    EXPECT_NE(row->replyButton(), nullptr);

    auto play = showReviews(reviewsApp(Store::googlePlay), {shownReview(1, 5, std::nullopt)});
    play.model->compose(shownReview(1, 5, std::nullopt));
    ReviewRow* playRow = play.screen->rows().at(0);
    playRow->editor()->field().setPlainText(QString(351, QLatin1Char('a')));
    EXPECT_EQ(playRow->counter()->text(), QStringLiteral("351 / 350"));
    EXPECT_FALSE(playRow->sendButton()->isEnabled());
    flushDeletes();
}

TEST(ReviewRow, aReplyBoxOffersDeletionOnTheAppStoreOnly)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    StoreReview answered = shownReview(1, 4, "fr", true);
    answered.reply->pending = true;
    auto apple = showReviews(reviewsApp(Store::appStore), {answered});
    ReviewRow* row = apple.screen->rows().at(0);
    EXPECT_EQ(row->replyButton(), nullptr);
    ASSERT_NE(row->editLink(), nullptr);
    ASSERT_NE(row->deleteLink(), nullptr);
    row->deleteLink()->click();
    ASSERT_NE(row->confirmation(), nullptr);
    EXPECT_EQ(row->confirmation()->text(), toQString(Strings::Reviews::deleteMessage()));
    row->confirmation()->reject();

    StoreReview playAnswered = answered;
    playAnswered.country.reset();
    playAnswered.language = "pt_BR";
    auto play = showReviews(reviewsApp(Store::googlePlay), {playAnswered});
    ReviewRow* playRow = play.screen->rows().at(0);
    EXPECT_NE(playRow->editLink(), nullptr);
    EXPECT_EQ(playRow->deleteLink(), nullptr);

    // Editing seeds the composer with the published reply.
    playRow->editLink()->click();
    ASSERT_NE(playRow->editor(), nullptr);
    EXPECT_EQ(playRow->editor()->text(), QStringLiteral("Thanks"));
    flushDeletes();
}

TEST(ReviewRow, theMetaTextNamesThePlaceThenTheDate)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    StoreReview review = shownReview(1, 5, "fr");
    review.date = kNow - 49h;
    EXPECT_EQ(ReviewRow::meta(review, Store::appStore, kClock),
              "🇫🇷 France · " + Strings::Reviews::date(review.date, kNow, Calendar::utc()));
    review.country.reset();
    EXPECT_EQ(ReviewRow::meta(review, Store::mac, kClock),
              Strings::Reviews::date(review.date, kNow, Calendar::utc()));
    review.language = "pt_BR";
    EXPECT_EQ(ReviewRow::meta(review, Store::googlePlay, kClock),
              Strings::Reviews::language("pt") + " · " +
                  Strings::Reviews::date(review.date, kNow, Calendar::utc()));
}

TEST(ReviewRow, outsideTextIsPlainAndAnEmptyAuthorIsSomeone)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    StoreReview review = shownReview(1);
    review.title.clear();
    review.body = "<b>bold</b> & <i>not</i>";
    review.author.clear();
    auto shown = showReviews(reviewsApp(Store::appStore), {review});
    QStringList texts;
    for (const QLabel* label : shown.screen->rows().at(0)->findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("<b>bold</b> & <i>not</i>")));
    EXPECT_TRUE(texts.contains(toQString(Strings::Reviews::anonymous())));
    EXPECT_FALSE(texts.contains(QString()));
}

TEST(Stars, inkTheGivenStarsAndNameTheRating)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const Stars stars(3, 12);
    EXPECT_EQ(stars.accessibleName(), toQString(Strings::Reviews::outOfFive(3)));
    EXPECT_EQ(stars.sizeHint().height(), 12);
}

// The reply being written reads in the appearance's ink: made before it met a dark window, it
// still follows it.
TEST(ReplyEditor, writesInTheInkOfTheAppearance)
{
    QWidget holder;
    auto* editor = new ReplyEditor(QStringLiteral("Thanks!"), QStringLiteral("Reply"), &holder);
    editor->setGeometry(0, 0, 400, 120);
    testing::render(holder, QSize(400, 120), Appearance::dark);
    EXPECT_EQ(editor->field().palette().color(QPalette::Text),
              Palette::ink.resolve(Appearance::dark));
    testing::render(holder, QSize(400, 120), Appearance::light);
    EXPECT_EQ(editor->field().palette().color(QPalette::Text),
              Palette::ink.resolve(Appearance::light));
}

} // namespace
} // namespace tallisk
