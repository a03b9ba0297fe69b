/*
 * Turns an exception, a FailureReason or a bare status code into one short sentence in the
 * language in force. Exceptions enter through the two plain overloads: the pointer one rethrows
 * and hands over to the reference one, which picks by dynamic type and passes parse errors to
 * parse and system errors to operatingSystem. The other functions take a reason, status or text
 * the caller already holds. An error without wording of its own ends as `unexpected` or in a
 * pattern that shows its number.
 */
#include "Strings/Errors.h"

#include "Base/TalliskError.h"
#include "Records/DecodingError.h"
#include "Records/ParseError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <initializer_list>

namespace tallisk::Strings::Errors {

namespace {

constexpr Text kServersUnavailable{"the store’s servers were unavailable (error {status})",
                                   "les serveurs du store étaient indisponibles (erreur {status})"};
constexpr Text kBackupRefused{"the backup service refused (error {status})",
                              "le service de sauvegarde a refusé (erreur {status})"};
constexpr Text kKeychainRefused{"the Keychain refused: {message}",
                                "le trousseau a refusé : {message}"};
constexpr Text kDatabaseRefused{"the database refused (code {code})",
                                "la base de données a refusé (code {code})"};
constexpr Text kStoreDoesNotKnow{"the store doesn’t know {text}", "le store ne connaît pas {text}"};
constexpr Text kSystemRefused{"the system refused (error {code})",
                              "le système a refusé (erreur {code})"};

bool oneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The copy is made in the language in force at this call, so a sentence kept by a caller does not
// follow a later change of language.
std::string owned(const Text& text)
{
    return std::string(text());
}

} // namespace

std::string plain(const std::exception& error)
{
    // The types are tried in this order and the first match decides. Building a sentence can
    // itself throw, for instance when memory runs out, so the whole choice sits inside the try.
    try {
        // The records below this catalogue cannot speak for themselves.
        if (const auto* parseError = dynamic_cast<const ParseError*>(&error))
            return parse(*parseError);
        if (dynamic_cast<const DecodingError*>(&error)) return owned(fileUnreadable);
        if (const auto* own = dynamic_cast<const TalliskError*>(&error)) {
            // An own error with no sentence stops at `unexpected` here and is not tested against
            // the library types below.
            if (auto sentence = own->sentence()) return *sentence;
            return owned(unexpected);
        }
        // JSON that cannot be read or written.
        if (dynamic_cast<const nlohmann::json::exception*>(&error)) return owned(fileUnreadable);
        // Also every std::filesystem::filesystem_error.
        if (const auto* system = dynamic_cast<const std::system_error*>(&error))
            return operatingSystem(system->code());
    } catch (...) {
        // A sentence that cannot be built (no memory) falls back to the plain one below.
    }
    return owned(unexpected);
}

std::string plain(std::exception_ptr error)
{
    // std::rethrow_exception must not be given a null pointer, so that case is answered first.
    if (!error) return owned(unexpected);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        // Caught by reference, the exception keeps its dynamic type, which the casts in the other
        // overload depend on.
        return plain(thrown);
    } catch (...) {
        return owned(unexpected);
    }
}

std::string failure(FailureReason reason)
{
    switch (reason) {
    case FailureReason::transient:
        return owned(storeDidNotAnswer);
    case FailureReason::blocked:
        return owned(storeAskedToSlowDown);
    case FailureReason::formatChanged:
    case FailureReason::invalidResponse:
        return owned(unreadableAnswer);
    case FailureReason::appNotFound:
        return owned(appNotShown);
    case FailureReason::offline:
        return owned(noConnection);
    case FailureReason::dayEnded:
        return owned(dayEnded);
    case FailureReason::runFailed:
        return owned(runFailed);
    }
    // The switch has no default, so a compiler can warn when a new reason lacks a case; a value
    // outside the enumerators lands here.
    return owned(unexpected);
}

std::string parse(const ParseError& error)
{
    // Both conditions are needed, since the status is dereferenced next. A server error with
    // status 503 reads "the store’s servers were unavailable (error 503)"; one without a status
    // reads as an unreadable answer.
    if (error.errorCase() == ParseError::Case::serverError && error.status())
        return serversUnavailable(*error.status());
    return owned(unreadableAnswer);
}

std::string serversUnavailable(int status)
{
    return fill(kServersUnavailable(), {{"status", digits(status)}});
}

std::string backupRefused(int status)
{
    return fill(kBackupRefused(), {{"status", digits(status)}});
}

std::string keychain(std::int32_t status)
{
    return fill(kKeychainRefused(), {{"message", digits(status)}});
}

std::string keyringRefusal(std::int32_t status)
{
    if (status == -1) return owned(noSecretService);
    if (status == -2) return owned(keyringLocked);
    return keychain(status);
}

std::string databaseRefused(int code)
{
    return fill(kDatabaseRefused(), {{"code", digits(code)}});
}

std::string operatingSystem(std::error_code code)
{
    // A number means an errno value only in these two categories; the same number from another
    // library's category would pick a wrong sentence below.
    if (code.category() != std::generic_category() && code.category() != std::system_category())
        return owned(unexpected);
    const int value = code.value();
    // An exhausted disk quota reads the same as a full disk.
    if (oneOf(value, {ENOSPC, EDQUOT})) return owned(diskFull);
    if (value == EROFS) return owned(diskReadOnly);
    if (oneOf(value, {EACCES, EPERM})) return owned(accessRefused);
    if (value == ENOENT) return owned(fileMissing);
    if (value == ETIMEDOUT) return owned(tookTooLong);
    if (oneOf(value, {ENETDOWN, ENETUNREACH})) return owned(noConnection);
    if (oneOf(value, {ECONNREFUSED, EHOSTUNREACH, EHOSTDOWN})) return owned(unreachable);
    // Any value not matched above keeps its number: on Linux EIO, which is 5, gives "the system
    // refused (error 5)".
    return fill(kSystemRefused(), {{"code", digits(value)}});
}

std::string unanswered(std::string_view reason)
{
    // Only the exact word "offline" means no connection; any other reason, an empty one included,
    // gets the App Store Connect sentence.
    return owned(reason == "offline" ? noConnection : ascUnanswered);
}

std::string storeDoesNotKnow(std::string_view text)
{
    return fill(kStoreDoesNotKnow(), {{"text", text}});
}

} // namespace tallisk::Strings::Errors
