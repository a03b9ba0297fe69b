#include "Records/ReviewsFailure.h"
#include "Records/ReviewsStatus.h"
#include "Strings/Reviews.h"

#include "Support/TextCase.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;
namespace R = Strings::Reviews;

class ReviewsTexts : public testing::TextTable {};

TEST_P(ReviewsTexts, nameTheStoreOfTheAppOnScreen)
{
    checkRow();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewsTexts,
    ::testing::Values(
        TextCase{"tooLongApple", en,
                 [] { return R::failure(ReviewsFailure::tooLong(5970), Store::appStore); },
                 "Too long: App Store Connect takes 5,970 characters at most."},
        TextCase{"tooLongPlay", en,
                 [] { return R::failure(ReviewsFailure::tooLong(350), Store::googlePlay); },
                 "Too long: Google Play takes 350 characters at most."},
        TextCase{"tooLongFrench", fr,
                 [] { return R::failure(ReviewsFailure::tooLong(5970), Store::mac); },
                 "Trop long : App Store Connect accepte 5\u202F970 caractères au plus."},
        TextCase{"errorStatus", en,
                 [] { return R::failure(ReviewsFailure::server(503), Store::googlePlay); },
                 "Google Play answered with error 503: try again in a moment."},
        TextCase{"noAnswer", en,
                 [] { return R::failure(ReviewsFailure::server(0), Store::googlePlay); },
                 "Google Play didn't answer: try again in a moment."},
        TextCase{"oldReplyDeleted", en,
                 [] {
                     return R::failure(ReviewsFailure::oldReplyDeleted(ReviewsFailure::offline()),
                                       Store::appStore);
                 },
                 "Your old reply was deleted, but the new one wasn't sent: No connection: nothing "
                 "was sent. Your text is still here: send it again."},
        TextCase{"badCredentials", en,
                 [] { return R::failure(ReviewsFailure::badCredentials(), Store::iPad); },
                 "App Store Connect refused the key: it may have been revoked. Replace it in "
                 "Settings › Store Connections."},
        TextCase{"cannotDelete", en,
                 [] { return R::failure(ReviewsFailure::cannotDelete(), Store::googlePlay); },
                 "Google Play doesn't let apps delete a reply: change it instead."},
        TextCase{"failedServerZero", en, [] { return R::failed("server(0)", Store::appStore); },
                 "App Store Connect didn't answer at the last try: tried again after the next "
                 "measurement."},
        TextCase{"failedServer502", en, [] { return R::failed("server(502)", Store::googlePlay); },
                 "Google Play didn't answer at the last try: tried again after the next "
                 "measurement."},
        TextCase{"failedUnanswered", en, [] { return R::failed("unanswered", Store::appStore); },
                 "App Store Connect answered in a form Ranquill couldn't read: tried again after "
                 "the next measurement."},
        TextCase{"failedUnreadable", en, [] { return R::failed("unreadable", Store::googlePlay); },
                 "Google Play answered in a form Ranquill couldn't read: tried again after the "
                 "next measurement."},
        TextCase{"failedOffline", en, [] { return R::failed("offline", Store::appStore); },
                 "This computer had no connection at the last try. Press Refresh once it's back "
                 "online."},
        TextCase{"stateNeverRead", en, [] { return *R::state(std::nullopt, Store::appStore); },
                 "Not read yet: your reviews come after the next measurement, or now with "
                 "Refresh."},
        TextCase{"stateNotConnectedPlay", en,
                 [] { return *R::state(ReviewsStatus::notConnected(), Store::googlePlay); },
                 "Add your Google Play service account in Settings › Store Connections to read "
                 "and answer your reviews here."},
        TextCase{"stateFailed", en,
                 [] { return *R::state(ReviewsStatus::failed("keychain"), Store::appStore); },
                 "This computer's keychain didn't give the key. Open Ranquill once; if it keeps "
                 "happening, add the key again in Settings › Store Connections."},
        TextCase{"languageName", en, [] { return R::language("pt"); }, "Portuguese"},
        TextCase{"languageNameFrench", fr, [] { return R::language("de"); }, "Allemand"},
        TextCase{"languageUnknown", en, [] { return R::language("zz"); }, "zz"}),
    testing::textCaseName);

TEST(ReviewsTexts, aSuccessfulReadingHasNoSentence)
{
    EXPECT_EQ(R::state(ReviewsStatus::read({}), Store::appStore), std::nullopt);
}

} // namespace
} // namespace tallisk
