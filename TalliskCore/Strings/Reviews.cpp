#include "Strings/Reviews.h"

#include "Records/ReviewsFailure.h"
#include "Records/ReviewsStatus.h"
#include "Strings/TextHelpers.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace tallisk::Strings::Reviews {

namespace {

constexpr Text kNotConnectedApple{
    "Add an App Store Connect key in Settings › Store Connections to read and answer your reviews "
    "here.",
    "Ajoute une clé App Store Connect dans Réglages › Connexions aux stores pour lire tes avis et "
    "y répondre ici."};
constexpr Text kNotConnectedPlay{
    "Add your Google Play service account in Settings › Store Connections to read and answer your "
    "reviews here.",
    "Ajoute ton compte de service Google Play dans Réglages › Connexions aux stores pour lire tes "
    "avis et y répondre ici."};

constexpr Text kNoAnswer{"{store} didn't answer: try again in a moment.",
                         "{store} n'a pas répondu : réessaie dans un instant."};
constexpr Text kErrorStatus{"{store} answered with error {status}: try again in a moment.",
                            "{store} a répondu avec l'erreur {status} : réessaie dans un instant."};
constexpr Text kRefused{"{store} refused it: {reason}", "{store} l'a refusé : {reason}"};
constexpr Text kTooLong{"Too long: {store} takes {limit} characters at most.",
                        "Trop long : {store} accepte {limit} caractères au plus."};
constexpr Text kOldReplyDeleted{
    "Your old reply was deleted, but the new one wasn't sent: {why} Your text is still here: "
    "send it again.",
    "Ton ancienne réponse a été supprimée, mais la nouvelle n'a pas été envoyée : {why} Ton texte "
    "est toujours là : renvoie-le."};
constexpr Text kNotAllowedApple{
    "This App Store Connect key can't answer reviews: it needs the Admin, App Manager or "
    "Customer Support role.",
    "Cette clé App Store Connect ne peut pas répondre aux avis : il lui faut le rôle Admin, App "
    "Manager ou Customer Support."};
constexpr Text kNotAllowedPlay{
    "Your service account can't answer reviews: give it “Reply to reviews” for this app in the "
    "Play Console's Users and permissions.",
    "Ton compte de service ne peut pas répondre aux avis : donne-lui « Répondre aux avis » pour "
    "cette app dans Utilisateurs et autorisations de la Play Console."};
constexpr Text kNothingSent{"No connection: nothing was sent.",
                            "Pas de connexion : rien n'a été envoyé."};
constexpr Text kUnreadableNow{
    "{store} answered in a form Ranquill couldn't read: try again in a moment.",
    "{store} a répondu sous une forme que Ranquill n'a pas pu lire : réessaie dans un instant."};
constexpr Text kEmpty{"Write your reply first.", "Écris d'abord ta réponse."};

constexpr Text kFailedOffline{
    "This computer had no connection at the last try. Press Refresh once it's back online.",
    "Cet ordinateur n'avait pas de connexion au dernier essai. Appuie sur Actualiser une fois la "
    "connexion revenue."};
constexpr Text kFailedKey{
    "{store} refused the key: it may have been revoked. Replace it in Settings › Store "
    "Connections.",
    "{store} a refusé la clé : elle a peut-être été révoquée. Remplace-la dans Réglages › "
    "Connexions aux stores."};
constexpr Text kFailedKeychain{
    "This computer's keychain didn't give the key. Open Ranquill once; if it keeps happening, add "
    "the key again in Settings › Store Connections.",
    "Le trousseau de cet ordinateur n'a pas donné la clé. Ouvre Ranquill une fois ; si cela se "
    "répète, ajoute de nouveau la clé dans Réglages › Connexions aux stores."};
constexpr Text kFailedServer{
    "{store} didn't answer at the last try: tried again after the next measurement.",
    "{store} n'a pas répondu au dernier essai : nouvel essai après la prochaine mesure."};
constexpr Text kFailedUnreadable{
    "{store} answered in a form Ranquill couldn't read: tried again after the next measurement.",
    "{store} a répondu sous une forme que Ranquill n'a pas pu lire : nouvel essai après la "
    "prochaine mesure."};

std::string withStore(const Text& text, Store store)
{
    return fill(text(), {{"store", consoleName(store)}});
}

} // namespace

std::string_view consoleName(Store store)
{
    return isApple(store) ? "App Store Connect" : "Google Play";
}

std::string notConnected(Store store)
{
    return std::string(isApple(store) ? kNotConnectedApple() : kNotConnectedPlay());
}

std::string failure(const ReviewsFailure& failure, Store store)
{
    using Case = ReviewsFailure::Case;
    switch (failure.failureCase()) {
    case Case::server:
        if (failure.number() == 0) return withStore(kNoAnswer, store);
        return fill(kErrorStatus(),
                    {{"store", consoleName(store)}, {"status", digits(failure.number())}});
    case Case::refused:
        return fill(kRefused(), {{"store", consoleName(store)}, {"reason", failure.reason()}});
    case Case::tooLong:
        return fill(kTooLong(),
                    {{"store", consoleName(store)}, {"limit", grouped(failure.number())}});
    case Case::oldReplyDeleted: {
        const std::string why = failure.inner() ? Reviews::failure(*failure.inner(), store) : "";
        return fill(kOldReplyDeleted(), {{"why", why}});
    }
    case Case::notConnected:
        return notConnected(store);
    case Case::badCredentials:
        return failed("badCredentials", store);
    case Case::notAllowed:
        return std::string(isApple(store) ? kNotAllowedApple() : kNotAllowedPlay());
    case Case::offline:
        return std::string(kNothingSent());
    case Case::unreadable:
        return withStore(kUnreadableNow, store);
    case Case::empty:
        return std::string(kEmpty());
    case Case::cannotDelete:
        return std::string(playKeepsReplies());
    }
    return {};
}

std::string failed(std::string_view code, Store store)
{
    if (code == "offline") return std::string(kFailedOffline());
    if (code == "badCredentials") return withStore(kFailedKey, store);
    if (code == "keychain") return std::string(kFailedKeychain());
    if (code.starts_with("server(")) return withStore(kFailedServer, store);
    return withStore(kFailedUnreadable, store);
}

std::optional<std::string> state(const std::optional<ReviewsStatus>& status, Store store)
{
    if (!status) return std::string(notReadYet());
    switch (status->statusCase()) {
    case ReviewsStatus::Case::notConnected:
        return notConnected(store);
    case ReviewsStatus::Case::roleMissing:
        return std::string(roleMissing());
    case ReviewsStatus::Case::permissionMissing:
        return std::string(permissionMissing());
    case ReviewsStatus::Case::read:
        return std::nullopt;
    case ReviewsStatus::Case::failed:
        return failed(status->as<ReviewsStatus::Failed>()->code, store);
    }
    return std::nullopt;
}

std::string language(std::string_view code)
{
    const std::string text(code);
    const icu::Locale spoken(text.c_str());
    const icu::Locale names(std::string(locale()).c_str());
    icu::UnicodeString name;
    spoken.getDisplayLanguage(names, name);
    // ICU gives the code back when it has no name for it.
    if (name.isEmpty() || name == icu::UnicodeString::fromUTF8(text)) return text;
    const UChar32 first = name.char32At(0);
    name.replace(0, U16_LENGTH(first), icu::UnicodeString(static_cast<UChar32>(u_toupper(first))));
    std::string written;
    name.toUTF8String(written);
    return written;
}

} // namespace tallisk::Strings::Reviews
