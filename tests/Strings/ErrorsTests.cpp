/*
 * Checks that a failure of whatever kind reaches the user as one short sentence in the language in
 * force. An error built in a row is wrapped in an exception pointer by plainOf and passed to
 * plain, which picks the sentence from the error's type and code. Other rows call the Errors
 * functions directly for failures known by a reason, a word or a number. Several kinds share a
 * sentence on purpose, and the English detail carried by an exception must not show up in the
 * result.
 */
#include "Strings/Errors.h"

#include "Base/CancellationError.h"
#include "Records/DecodingError.h"
#include "Records/ParseError.h"
#include "Storage/StorageError.h"
#include "StoreAccess/Transport/URLError.h"
#include "Support/JSONValue.h"
#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

namespace tallisk {
namespace {

using Strings::Errors::plain;
using testing::TextCase;
namespace Errors = Strings::Errors;

using testing::en;
using testing::fr;

// The pointer holds a copy made with the static type Error, not the dynamic one. Pass the concrete
// error: through a reference to a base class the copy would be sliced, and plain would see only
// the base.
template <typename Error> std::string plainOf(const Error& error)
{
    return plain(std::make_exception_ptr(error));
}

// Takes an errno value. The message is deliberately recognisable English, so a sentence built from
// what() instead of the code would fail the comparison, most visibly in the French rows.
std::system_error osError(int code)
{
    return std::system_error(code, std::generic_category(), "English words");
}

// What the JSON library throws when a value is not what it was taken for.
nlohmann::json::exception jsonError()
{
    try {
        // Calling at() with a key on a null value throws a type_error. The non-const operator[]
        // would not do here, as it turns a null into an object and adds the key.
        static_cast<void>(nlohmann::json().at("key"));
    } catch (const nlohmann::json::type_error& error) {
        // Returning by value as the base class slices the type_error, so plain is tested with the
        // library's general exception and can't depend on the derived type.
        return error;
    }
    // Reached only if at() returned normally. Without this throw the function would run off its
    // end with no value to return.
    throw std::logic_error("a null value had a member");
}

class ErrorSentences : public testing::TextTable {};

TEST_P(ErrorSentences, readAsOneSentenceInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The sentences are coarser than the cases: being offline and losing the connection both read "no
// connection", and a bad response and an undecodable one both read as an unreadable answer. A case
// with no sentence of its own, such as too many redirects, falls back to the general network
// failure. The "curl: 28" detail in the first row must not appear.
INSTANTIATE_TEST_SUITE_P(
    Network, ErrorSentences,
    ::testing::Values(
        TextCase{"timedOut", en,
                 [] { return plainOf(URLError(URLError::Case::timedOut, "curl: 28")); },
                 "the server took too long to answer"},
        TextCase{"timedOutFr", fr, [] { return plainOf(URLError(URLError::Case::timedOut)); },
                 "le serveur a mis trop de temps à répondre"},
        TextCase{"certificate", en,
                 [] { return plainOf(URLError(URLError::Case::serverCertificateUntrusted)); },
                 "the secure connection failed"},
        TextCase{"noHost", fr, [] { return plainOf(URLError(URLError::Case::dnsLookupFailed)); },
                 "le serveur est injoignable"},
        TextCase{"offline", en,
                 [] { return plainOf(URLError(URLError::Case::notConnectedToInternet)); },
                 "no connection"},
        TextCase{"connectionLost", fr,
                 [] { return plainOf(URLError(URLError::Case::networkConnectionLost)); },
                 "pas de connexion"},
        TextCase{"badServerResponse", en,
                 [] { return plainOf(URLError(URLError::Case::badServerResponse)); },
                 "the server’s answer couldn’t be read"},
        TextCase{"undecodableFr", fr,
                 [] { return plainOf(URLError(URLError::Case::cannotDecodeContentData)); },
                 "la réponse du serveur n'a pas pu être lue"},
        TextCase{"takenTooLarge", en,
                 [] {
                     // The same case as in the tooLargeFr row below, but built through unanswered
                     // with status 200, and it gives another sentence: the answer couldn't be
                     // read, instead of being too large. The case alone therefore doesn't decide
                     // the wording.
                     return plainOf(
                         URLError::unanswered({}, URLError::Case::dataLengthExceedsMaximum, 200));
                 },
                 "the server’s answer couldn’t be read"},
        // No sentence carries the loading system's raw code.
        TextCase{"redirectsFr", fr,
                 [] { return plainOf(URLError(URLError::Case::httpTooManyRedirects)); },
                 "le réseau a échoué"},
        TextCase{"tooLargeFr", fr,
                 [] { return plainOf(URLError(URLError::Case::dataLengthExceedsMaximum)); },
                 "la réponse du serveur était trop volumineuse"}),
    testing::textCaseName);

// Only the server error shows its number; the other parse errors keep their details, such as
// "root", out of the text. The failure reasons are enum values rather than exceptions, yet the
// ones that match an exception reuse its sentence: formatChanged reads like a missing field, and
// offline like the network error.
INSTANTIATE_TEST_SUITE_P(
    Store, ErrorSentences,
    ::testing::Values(
        TextCase{"serverError", en, [] { return plainOf(ParseError::serverError(503)); },
                 "the store’s servers were unavailable (error 503)"},
        TextCase{"serverErrorFr", fr, [] { return plainOf(ParseError::serverError(503)); },
                 "les serveurs du store étaient indisponibles (erreur 503)"},
        TextCase{"missing", en, [] { return plainOf(ParseError::missing("root")); },
                 "the store answered in a form Ranquill couldn’t read"},
        TextCase{"termMismatchFr", fr, [] { return plainOf(ParseError::termMismatch("a", "b")); },
                 "le store a répondu sous une forme que Ranquill n'a pas pu lire"},
        TextCase{"transient", en, [] { return Errors::failure(FailureReason::transient); },
                 "the store didn’t answer: try again in a moment"},
        TextCase{"blockedFr", fr, [] { return Errors::failure(FailureReason::blocked); },
                 "le store a demandé de ralentir : réessaie dans quelques minutes"},
        TextCase{"formatChanged", en, [] { return Errors::failure(FailureReason::formatChanged); },
                 "the store answered in a form Ranquill couldn’t read"},
        TextCase{"invalidResponse", en,
                 [] { return Errors::failure(FailureReason::invalidResponse); },
                 "the store answered in a form Ranquill couldn’t read"},
        TextCase{"appNotFoundFr", fr, [] { return Errors::failure(FailureReason::appNotFound); },
                 "le store ne montre pas cette app"},
        TextCase{"offlineFr", fr, [] { return Errors::failure(FailureReason::offline); },
                 "pas de connexion"},
        TextCase{"dayEnded", en, [] { return Errors::failure(FailureReason::dayEnded); },
                 "the day ended before the store answered"},
        TextCase{"runFailedFr", fr, [] { return Errors::failure(FailureReason::runFailed); },
                 "la mesure a échoué sur cet ordinateur"}),
    testing::textCaseName);

// SQLite's extended codes keep the primary code in their low byte, and the sentence depends on
// that byte. SQLITE_BUSY_SNAPSHOT is 517, or 5 + 2 × 256, so it reads as busy;
// SQLITE_READONLY_DBMOVED is 1032, or 8 + 4 × 256, so it is reported as code 8. A record that
// can't be read shares the sentence of a file that isn't a database.
INSTANTIATE_TEST_SUITE_P(
    Database, ErrorSentences,
    ::testing::Values(
        TextCase{"busyVariant", en,
                 [] { return plainOf(StorageError::sqlite(SQLITE_BUSY_SNAPSHOT, "busy")); },
                 "the database was busy: try again in a moment"},
        TextCase{"locked", fr, [] { return plainOf(StorageError::sqlite(SQLITE_LOCKED, "")); },
                 "la base de données était occupée : réessaie dans un instant"},
        TextCase{"readOnlyRefused", en,
                 [] { return plainOf(StorageError::sqlite(SQLITE_READONLY_DBMOVED, "")); },
                 "the database refused (code 8)"},
        TextCase{"full", fr, [] { return plainOf(StorageError::sqlite(SQLITE_FULL, "")); },
                 "le disque est plein"},
        TextCase{"notADatabase", en,
                 [] { return plainOf(StorageError::sqlite(SQLITE_NOTADB, "")); },
                 "the database is damaged"},
        TextCase{"recordUnreadable", fr,
                 [] { return plainOf(StorageError::corrupt("app without id")); },
                 "la base de données est abîmée"}),
    testing::textCaseName);

// An errno without a sentence of its own is shown by number, as E2BIG is with 7. std::future_error
// carries an error code too, but it derives from std::logic_error and not std::system_error, so it
// ends in the unexpected error.
INSTANTIATE_TEST_SUITE_P(
    System, ErrorSentences,
    ::testing::Values(
        TextCase{"noSpace", fr, [] { return plainOf(osError(ENOSPC)); }, "le disque est plein"},
        TextCase{"readOnly", en, [] { return plainOf(osError(EROFS)); }, "the disk is read-only"},
        TextCase{"fileSystemRefused", fr,
                 [] {
                     // filesystem_error derives from std::system_error, so it needs no handling of
                     // its own. This row uses the system category where osError uses the generic
                     // one; neither the path nor the English text may show.
                     return plainOf(std::filesystem::filesystem_error(
                         "cannot create folder", "/x",
                         std::error_code(EACCES, std::system_category())));
                 },
                 "l'accès a été refusé"},
        TextCase{"missing", en, [] { return plainOf(osError(ENOENT)); },
                 "a file or folder is missing"},
        TextCase{"otherErrno", en, [] { return plainOf(osError(E2BIG)); },
                 "the system refused (error 7)"},
        TextCase{"otherCategory", fr,
                 [] { return plainOf(std::future_error(std::future_errc::broken_promise)); },
                 "une erreur inattendue"}),
    testing::textCaseName);

// These rows cover what is left when no family matches. An int isn't a std::exception, so it needs
// a catch-all. An empty exception pointer must be answered before any rethrow, since
// std::rethrow_exception requires one that isn't null. A cancellation has no sentence of its own
// here. In unanswered, the word "offline" is singled out, and "timeout" gets the general App Store
// Connect sentence.
INSTANTIATE_TEST_SUITE_P(
    Other, ErrorSentences,
    ::testing::Values(
        TextCase{"ownErrorWithoutSentence", en,
                 [] { return plainOf(TalliskError("English detail")); }, "an unexpected error"},
        TextCase{"englishTextNeverShown", fr,
                 [] { return plainOf(std::runtime_error("disk on fire")); },
                 "une erreur inattendue"},
        TextCase{"notAnException", en, [] { return plain(std::make_exception_ptr(42)); },
                 "an unexpected error"},
        TextCase{"nothingThrown", fr, [] { return plain(std::exception_ptr()); },
                 "une erreur inattendue"},
        TextCase{"unreadableJSON", fr, [] { return plainOf(jsonError()); },
                 "un fichier n'a pas pu être lu"},
        TextCase{"decoding", en, [] { return plainOf(DecodingError::keyNotFound("ids")); },
                 "a file couldn’t be read"},
        TextCase{"unansweredOffline", fr, [] { return Errors::unanswered("offline"); },
                 "pas de connexion"},
        TextCase{"unansweredOther", en, [] { return Errors::unanswered("timeout"); },
                 "App Store Connect didn’t say which key reads this app: try again in a moment"},
        TextCase{"keychain", fr, [] { return Errors::keychain(-25293); },
                 "le trousseau a refusé : -25293"},
        TextCase{"storeDoesNotKnow", fr, [] { return Errors::storeDoesNotKnow("id123"); },
                 "le store ne connaît pas id123"},
        TextCase{"cancelled", fr, [] { return plainOf(CancellationError()); },
                 "une erreur inattendue"}),
    testing::textCaseName);

// Stands for any error family that brings its own sentence, in contrast to the plain TalliskError
// above, which gets the unexpected error.
class SpeakingError final : public TalliskError {
public:
    SpeakingError() : TalliskError("speaking") {}
    // The text is fetched when the sentence is asked for, not when the error is built, so it
    // follows the language in force at that moment.
    std::optional<std::string> sentence() const override { return std::string(Errors::badTime()); }
};

TEST(ErrorSentences, ownFamiliesSpeakThroughTheirSentenceHook)
{
    // It has to be a named variable: an unnamed temporary would be destroyed at the end of this
    // statement, before the checks run.
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(plain(SpeakingError()), "cette heure n'existe pas");
    // The reference keeps the temporary alive until the end of the test. plain is called directly
    // here because plainOf would copy the error as a bare TalliskError, losing the override and
    // with it the sentence.
    const TalliskError& asBase = SpeakingError();
    EXPECT_EQ(plain(asBase), "cette heure n'existe pas");
}

} // namespace
} // namespace tallisk
