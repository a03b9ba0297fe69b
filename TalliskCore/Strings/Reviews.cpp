/*
 * Turns the state of a store's reviews, the figures of their page and the outcome of a reply into
 * sentences in the language in force. Where the stores need different wording, byStore picks it;
 * where only the console's name differs, service supplies it to a shared pattern. state and
 * failure each switch over a record's case, and both hand over to failed for a reason that a past
 * reading can also have, so the reader meets the same words in both places.
 */
#include "Strings/Reviews.h"

#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/ReviewsFailure.h"
#include "Records/ReviewsStatus.h"
#include "Strings/Capitalised.h"
#include "Strings/Onboarding.h"
#include "Strings/TextHelpers.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace tallisk::Strings::Reviews {

namespace {

constexpr Text kReadToday{"Read today at {time}", "Lus aujourd'hui à {time}"};
constexpr Text kReadOn{"Read on {day}", "Lus le {day}"};
constexpr Text kNotConnectedPlay{
    "Add your Google Play service account in Settings › Store Connections to read and answer your "
    "reviews here.",
    "Ajoute ton compte de service Google Play dans Réglages › Connexions aux stores pour lire tes "
    "avis et y répondre ici."};
constexpr Text kNotConnectedApple{
    "Add an App Store Connect key in Settings › Store Connections to read and answer your reviews "
    "here.",
    "Ajoute une clé App Store Connect dans Réglages › Connexions aux stores pour lire tes avis et "
    "y "
    "répondre ici."};
constexpr Text kNoReviewsPlay{"No review written or changed on Google Play in the last week.",
                              "Aucun avis écrit ou modifié sur Google Play la dernière semaine."};
constexpr Text kNoReviewsApple{"No review yet on the App Store.",
                               "Aucun avis pour l'instant sur l'App Store."};

constexpr Counted kStars{{"1 Star", "1 étoile"}, {"{n} Stars", "{n} étoiles"}};
constexpr Text kAll{"All {n}", "Tous {n}"};
constexpr Text kUnanswered{"Unanswered · {n}", "Sans réponse · {n}"};
constexpr Counted kOutOfFive{{"1 star out of 5", "1 étoile sur 5"},
                             {"{n} stars out of 5", "{n} étoiles sur 5"}};
constexpr Text kCounter{"{used} / {limit}", "{used} / {limit}"};
constexpr Text kPublicOnPlay{"Public on Google Play, under your app’s name.",
                             "Publique sur Google Play, au nom de ton app."};
constexpr Text kPublicOnApple{"Public on the App Store, under your app’s name.",
                              "Publique sur l'App Store, au nom de ton app."};
constexpr Text kSendMessagePlay{
    "Everyone who reads this review on Google Play will see it, under your app’s name.",
    "Tous ceux qui lisent cet avis sur Google Play la verront, au nom de ton app."};
constexpr Text kSendMessageApple{
    "Everyone who reads this review on the App Store will see it, under your app’s name.",
    "Tous ceux qui lisent cet avis sur l'App Store la verront, au nom de ton app."};
constexpr Text kSentPlay{"Reply sent: it shows on Google Play.",
                         "Réponse envoyée : elle s'affiche sur Google Play."};
constexpr Text kSentApple{"Reply sent: Apple checks it before it shows.",
                          "Réponse envoyée : Apple la vérifie avant de l'afficher."};

// Failures of a reading, a reply or a deletion; {service} names the store's console.
constexpr Text kServerError{"{service} answered with error {code}: try again in a moment.",
                            "{service} a répondu une erreur {code} : réessaie dans un instant."};
constexpr Text kNoAnswer{"{service} didn’t answer: try again in a moment.",
                         "{service} n'a pas répondu : réessaie dans un instant."};
constexpr Text kRefused{"{service} refused it: {message}", "{service} l'a refusée : {message}"};
constexpr Text kTooLong{"Too long: {service} takes {max} characters at most.",
                        "Trop long : {service} prend {max} caractères au plus."};
// {inner} takes a whole sentence written by failure, so the pattern puts no punctuation of its own
// after it.
constexpr Text kOldReplyDeleted{
    "Your old reply was deleted, but the new one wasn’t sent: {inner} Your text is still here: "
    "send it again.",
    "Ton ancienne réponse a été supprimée, mais la nouvelle n'est pas partie : {inner} Ton texte "
    "est toujours là : renvoie-le."};
constexpr Text kNotAllowedApple{
    "This App Store Connect key can’t answer reviews: it needs the Admin, App Manager or Customer "
    "Support role.",
    "Cette clé App Store Connect ne peut pas répondre aux avis : il lui faut le rôle « Admin », "
    "« App Manager » ou « Customer Support »."};
constexpr Text kNotAllowedPlay{
    "Your service account can’t answer reviews: give it “Reply to reviews” for this app in the "
    "Play Console’s Users and permissions.",
    "Ton compte de service ne peut pas répondre aux avis : donne-lui « Répondre aux avis » pour "
    "cette app dans Utilisateurs et autorisations de la Play Console."};
constexpr Text kOffline{"No connection: nothing was sent.", "Pas de connexion : rien n'est parti."};
constexpr Text kUnreadable{
    "{service} answered in a form Ranquill couldn’t read: try again in a moment.",
    "{service} a répondu sous une forme que Ranquill n'a pas pu lire : réessaie dans un instant."};
constexpr Text kEmpty{"Write your reply first.", "Écris d'abord ta réponse."};
constexpr Text kInsecure{"The secure connection to {service} failed: nothing was sent.",
                         "La connexion sécurisée à {service} a échoué : rien n'est parti."};

// The last reading's failure, by the reason the reviews job stored.
constexpr Text kFailedOffline{
    "This computer had no connection at the last try. Press Refresh once it’s back online.",
    "Cet ordinateur n'avait pas de connexion au dernier essai. Appuie sur « Actualiser » une fois "
    "reconnecté."};
constexpr Text kFailedCredentials{
    "{service} refused the key: it may have been revoked. Replace it in Settings › Store "
    "Connections.",
    "{service} a refusé la clé : elle a peut-être été révoquée. Remplace-la dans Réglages › "
    "Connexions aux stores."};
constexpr Text kFailedKeyring{
    "The computer’s keyring didn’t give the key. Open Ranquill once; if it keeps happening, add "
    "the key again in Settings › Store Connections.",
    "Le trousseau de l'ordinateur n'a pas donné la clé. Ouvre Ranquill une fois ; si ça continue, "
    "remets la clé dans Réglages › Connexions aux stores."};
constexpr Text kFailedDatabase{
    "Ranquill couldn’t keep the reviews in its database: tried again after the next measurement.",
    "Ranquill n'a pas pu garder les avis dans sa base de données : nouvel essai après la "
    "prochaine mesure."};
constexpr Text kFailedNetwork{
    "The connection to {service} failed at the last try: tried again after the next measurement.",
    "La connexion à {service} a échoué au dernier essai : nouvel essai après la prochaine "
    "mesure."};
constexpr Text kFailedInsecure{
    "The secure connection to {service} failed at the last try: tried again after the next "
    "measurement.",
    "La connexion sécurisée à {service} a échoué au dernier essai : nouvel essai après la "
    "prochaine mesure."};
constexpr Text kFailedServer{
    "{service} didn’t answer at the last try: tried again after the next measurement.",
    "{service} n'a pas répondu au dernier essai : nouvel essai après la prochaine mesure."};
constexpr Text kFailedUnreadable{
    "{service} answered in a form Ranquill couldn’t read: tried again after the next measurement.",
    "{service} a répondu sous une forme que Ranquill n'a pas pu lire : nouvel essai après la "
    "prochaine mesure."};

// Console names are no words to translate.
std::string_view service(Store store)
{
    // Any value other than googlePlay takes the Apple side, here and in byStore. A store added to
    // the enum would therefore read as Apple's until both get a branch for it.
    return store == Store::googlePlay ? "Google Play" : "App Store Connect";
}

// The texts come by reference and only the chosen one is called. Callers pass constants that last
// as long as the program, so the view returned does not depend on anything local.
std::string_view byStore(Store store, const Text& play, const Text& apple)
{
    return store == Store::googlePlay ? play() : apple();
}

// ICU holds its text in UTF-16, while the functions here pass std::string in UTF-8. toUTF8String
// appends to the string it is given, so the result has to start empty.
std::string fromUnicode(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace

std::string readToday(std::string_view time)
{
    return fill(kReadToday(), {{"time", time}});
}

std::string readOn(std::string_view day)
{
    return fill(kReadOn(), {{"day", day}});
}

std::string_view notConnected(Store store)
{
    return byStore(store, kNotConnectedPlay, kNotConnectedApple);
}

std::string_view noReviews(Store store)
{
    return byStore(store, kNoReviewsPlay, kNoReviewsApple);
}

std::optional<std::string> state(const std::optional<ReviewsStatus>& status, Store store)
{
    // No status at all means that no check is known for this app, which is different from a check
    // that failed.
    if (!status) return std::string(notReadYet());
    using Case = ReviewsStatus::Case;
    switch (status->statusCase()) {
    case Case::read:
        return std::nullopt;
    case Case::failed:
        // as() is dereferenced without a test: the case just matched is what tells that the record
        // holds a Failed.
        return failed(status->as<ReviewsStatus::Failed>()->code, store);
    case Case::notConnected:
        return std::string(notConnected(store));
    case Case::roleMissing:
        return std::string(roleMissing());
    case Case::permissionMissing:
        // This case leaves the switch so that its sentence ends the function, which then returns a
        // value on every path. The switch has no default, so a case added to the record needs its
        // own branch here, or it would be shown as a missing permission.
        break;
    }
    return std::string(permissionMissing());
}

std::string language(std::string_view code)
{
    const std::string written = Onboarding::languageName(code);
    // A result equal to the code means no name was found. It is returned before the capital is
    // added, so an unknown "xx" stays "xx" and does not turn into "Xx".
    if (written == code) return written;
    return capitalised(written);
}

std::string stars(std::int64_t n)
{
    return kStars(n);
}

std::string all(std::int64_t n)
{
    return fill(kAll(), {{"n", grouped(n)}});
}

std::string unanswered(std::int64_t n)
{
    return fill(kUnanswered(), {{"n", grouped(n)}});
}

// Asks ICU for the pattern that suits the locale, then writes the day with it. `date` and `now` go
// through the same calendar, so both are read in the same zone.
std::string date(std::chrono::system_clock::time_point date,
                 std::chrono::system_clock::time_point now, const Calendar& calendar)
{
    const Day day = Day::of(date, calendar);
    // Calendar years are compared, not the time elapsed: on 2 January, a review from 30 December
    // shows its year though it is three days old.
    const bool thisYear = day.year == Day::of(now, calendar).year;
    UErrorCode status = U_ZERO_ERROR;
    // The std::string gives ICU the terminated text it needs; it is a temporary, but Locale copies
    // what it reads. Strings:: is required, since plain `locale` would name the variable being
    // declared.
    const icu::Locale locale(std::string(Strings::locale()).c_str());
    // createInstance hands over a pointer that the caller must delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    // A skeleton says which fields are wanted, not how they are laid out: the locale decides their
    // order, spaces and punctuation.
    const icu::UnicodeString skeleton(thisYear ? "dMMM" : "dMMMyyyy");
    icu::UnicodeString pattern;
    // The generator may be null after a failure, so it is used only when its creation succeeded.
    // An ICU warning, such as the use of a fallback locale, still counts as success.
    if (U_SUCCESS(status)) pattern = generator->getBestPattern(skeleton, status);
    // getBestPattern reports into the same status, so this one test covers both steps. The fixed
    // pattern replaces whatever was left in `pattern`, and the date is still written: "5 Mar", or
    // "5 Mar 2024" for another year.
    if (U_FAILURE(status)) pattern = thisYear ? "d MMM" : "d MMM yyyy";
    // The day is already the calendar's: written as a day, it no longer depends on a zone.
    return format(day, fromUnicode(pattern));
}

std::string outOfFive(std::int64_t n)
{
    return kOutOfFive(n);
}

std::string counter(std::int64_t used, std::int64_t limit)
{
    // Both numbers are grouped in the same way, so they can be compared at a glance near the
    // limit.
    return fill(kCounter(), {{"used", grouped(used)}, {"limit", grouped(limit)}});
}

std::string_view publicOn(Store store)
{
    return byStore(store, kPublicOnPlay, kPublicOnApple);
}

std::string_view sendMessage(Store store)
{
    return byStore(store, kSendMessagePlay, kSendMessageApple);
}

std::string_view sent(Store store)
{
    return byStore(store, kSentPlay, kSentApple);
}

// Writes one sentence for each case of the record. `store` must be the one the request went to, as
// it decides both the console named and the advice given.
std::string failure(const ReviewsFailure& failure, Store store)
{
    const std::string_view name = service(store);
    using Case = ReviewsFailure::Case;
    switch (failure.failureCase()) {
    case Case::server:
        // Number 0 stands for no answer at all, so it gets a sentence without a code: 503 reads
        // "answered with error 503", 0 reads "didn’t answer". The code goes through digits, unlike
        // the quantities, which are grouped.
        if (failure.number() == 0) return fill(kNoAnswer(), {{"service", name}});
        return fill(kServerError(), {{"service", name}, {"code", digits(failure.number())}});
    case Case::refused:
        // The reason is put in as the record holds it; it is not translated here.
        return fill(kRefused(), {{"service", name}, {"message", failure.reason()}});
    case Case::tooLong:
        // Here the number is the longest reply accepted, not an error code: 5970 reads "5,970" in
        // English.
        return fill(kTooLong(), {{"service", name}, {"max", grouped(failure.number())}});
    case Case::oldReplyDeleted: {
        // The failure that stopped the new reply is nested in this one and written by the same
        // function, for the same store. Reviews:: is needed because the parameter hides the
        // function's name. Without a nested failure, {inner} is filled with an empty text.
        const std::string inner =
            failure.inner() ? Reviews::failure(*failure.inner(), store) : std::string();
        return fill(kOldReplyDeleted(), {{"inner", inner}});
    }
    case Case::notConnected:
        return std::string(notConnected(store));
    case Case::badCredentials:
        // Uses the wording of a failed reading, which tells how to replace the key. The word
        // passed must stay equal to the one failed compares with, or the sentence for an
        // unreadable answer would appear.
        return failed("badCredentials", store);
    case Case::notAllowed:
        return std::string(byStore(store, kNotAllowedPlay, kNotAllowedApple));
    case Case::offline:
        return std::string(kOffline());
    case Case::unreadable:
        return fill(kUnreadable(), {{"service", name}});
    case Case::empty:
        return std::string(kEmpty());
    case Case::insecure:
        return fill(kInsecure(), {{"service", name}});
    case Case::cannotDelete:
        // Leaves the switch for the return below it, as permissionMissing does in state.
        break;
    }
    return std::string(playKeepsReplies());
}

// The reason is compared as plain text, so these words must stay equal to the stored ones.
// Renaming one on either side alone sends it to the last sentence.
std::string failed(std::string_view reason, Store store)
{
    const std::string_view name = service(store);
    if (reason == "offline") return std::string(kFailedOffline());
    if (reason == "badCredentials") return fill(kFailedCredentials(), {{"service", name}});
    // The stored word is keychain though the sentence speaks of a keyring: the sentence can be
    // reworded freely, the stored word cannot.
    if (reason == "keychain") return std::string(kFailedKeyring());
    if (reason == "database") return std::string(kFailedDatabase());
    if (reason == "network") return fill(kFailedNetwork(), {{"service", name}});
    if (reason == "insecure") return fill(kFailedInsecure(), {{"service", name}});
    // Only the start is compared, as more follows the bracket: "server(500)" and "server(503)"
    // give the same sentence, and the code is not shown.
    if (reason.starts_with("server(")) return fill(kFailedServer(), {{"service", name}});
    // Whatever matched nothing above ends here, an empty reason included. A new reason needs its
    // own line before this one to get its own words.
    return fill(kFailedUnreadable(), {{"service", name}});
}

} // namespace tallisk::Strings::Reviews
