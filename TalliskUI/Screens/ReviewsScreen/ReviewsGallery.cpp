/*
 * Builds two reviews pages from fixed sample records, so that a picture of them comes out the same
 * each time. Each page function makes an app, its reviews and the outcome of a last check, hands
 * them to ReviewsModel::preview, and gives the model to galleryOf, which puts a real ReviewsScreen
 * over it inside a card. Dates are offsets from GalleryKit::kNow, and the screen gets that same
 * instant with a UTC calendar, so what it writes about dates depends neither on the machine's
 * clock nor on its time zone.
 */
#include "ReviewsScreen/ReviewsGallery.h"

#include "GalleryKit.h"
#include "Motion/Motion.h"
#include "Pages/Reviews/ReviewsModel.h"
#include "ReviewsScreen/ReviewsScreen.h"
#include "Theme/Panel.h"

#include <QScrollArea>

#include <chrono>
#include <utility>
#include <vector>

namespace tallisk {

namespace {

using namespace std::chrono_literals;

TrackedApp galleryApp(Store store)
{
    TrackedApp app;
    app.id = store == Store::googlePlay ? 2 : 1;
    app.store = store;
    app.storeID = store == Store::googlePlay ? "com.example.habits" : "1234567890";
    app.name = "Habits: Daily Tracker";
    app.isMine = true;
    return app;
}

// The age is taken off kNow, so a larger one makes an older review: 300h is twelve and a half days
// back. Country comes before language, so a Google Play sample has to pass nullopt for the country
// to reach the language.
StoreReview galleryReview(std::string id, int rating, std::string title, std::string body,
                          std::string author, std::chrono::hours age,
                          std::optional<std::string> country,
                          std::optional<std::string> language = std::nullopt)
{
    StoreReview review;
    review.id = std::move(id);
    review.rating = rating;
    review.title = std::move(title);
    review.body = std::move(body);
    review.author = std::move(author);
    review.date = GalleryKit::kNow - age;
    review.country = std::move(country);
    review.language = std::move(language);
    return review;
}

std::vector<StoreReview> appStoreReviews()
{
    auto answered = galleryReview("r1", 5, "Finally a tracker I keep using",
                                  "Three months in and I haven’t missed a day. The widget is "
                                  "perfect.",
                                  "mila_k", 5h, "gb");
    answered.reply = ReviewReply{"resp-1", "Thank you Mila! Three months is a real streak.",
                                 GalleryKit::kNow - 2h, false};
    auto pending = galleryReview("r2", 3, "Good but the reminders are late",
                                 "Reminders come ten minutes after the time I set.", "", 30h, "fr");
    pending.reply = ReviewReply{std::nullopt, "Thanks, a fix is on its way in the next update.",
                                GalleryKit::kNow - 20h, true};
    // Order matters here: reviewsGalleryPage picks the review to be answered by its index, 2,
    // which has to be one without a reply.
    return {answered, pending,
            galleryReview("r3", 1, "", "Lost all my habits after the update <b>again</b>.", "jon",
                          1h, "us"),
            galleryReview("r4", 4, "Nice design", "", "anna", 300h, "de")};
}

// A page in a card, at its natural height, settled as a picture shows it; the model lives as long
// as the page.
QWidget* galleryOf(QWidget* parent, std::unique_ptr<ReviewsModel> model, const QString& title)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    const auto card = GalleryKit::panelColumn(nullptr, 16, 10);
    card.column->addWidget(GalleryKit::eyebrow(title, card.body));
    ReviewsModel* shown = model.release();
    // The unique_ptr has let go of the model, so from here the page is its owner and deletes it
    // with its other children.
    shown->setParent(page);
    // The app is dereferenced without a test, so the model passed in must hold one. Scrolling is
    // off, which lets the screen take its natural height.
    auto* screen = new ReviewsScreen(
        *shown, *shown->app(), [] {}, false, ReviewsClock{GalleryKit::kNow, Calendar::utc()},
        card.body);
    Motion::setRevealsAtOnce(*screen, true);
    card.column->addWidget(screen);
    scroll->setWidget(card.panel);
    return page;
}

} // namespace

QWidget* reviewsGalleryPage(QWidget* parent)
{
    const auto app = galleryApp(Store::appStore);
    auto model = ReviewsModel::preview(
        app, appStoreReviews(),
        ReviewsCheck{ReviewsStatus::read(GalleryKit::kNow - 3h), GalleryKit::kNow - 3h},
        {Store::appStore});
    // One reply being written, with the sentence of a failed first attempt.
    const auto unanswered = model->reviews()[2];
    // The review was copied out of the model, so its id stays good for setDraft whatever compose
    // does to the model's own list.
    model->compose(unanswered);
    model->setDraft(unanswered.id, "Sorry Jon! Your habits are kept: open Settings › Restore.");
    return galleryOf(parent, std::move(model), QStringLiteral("App Store"));
}

QWidget* reviewsPlayGalleryPage(QWidget* parent)
{
    const auto app = galleryApp(Store::googlePlay);
    std::vector<StoreReview> reviews{
        galleryReview("gp:1", 5, "", "Muito bom, uso todos os dias.", "Ana Souza", 4h, std::nullopt,
                      "pt_BR"),
        galleryReview("gp:2", 2, "", "Too many notifications.", "", 50h, std::nullopt, "en-GB")};
    reviews[0].reply = ReviewReply{std::nullopt, "Obrigado, Ana!", GalleryKit::kNow - 1h, false};
    // A failed check beside reviews already held: the screen still draws its controls and list,
    // and leaves out the line that tells when the store was read.
    auto model = ReviewsModel::preview(
        app, std::move(reviews),
        ReviewsCheck{ReviewsStatus::failed("server(503)"), GalleryKit::kNow - 1h},
        {Store::googlePlay});
    return galleryOf(parent, std::move(model), QStringLiteral("Google Play"));
}

} // namespace tallisk
