#include "Proposals/KeepWords.h"

#include "Consoles/ASCError.h"
#include "Platform/Keychain.h"
#include "Strings/Errors.h"
#include "Strings/Keep.h"

#include <exception>

namespace tallisk {

namespace {

KeepWords unread(const std::optional<std::vector<std::string>>& given, std::string note)
{
    KeepWords result;
    result.words = given;
    if (!given) result.note = std::move(note);
    return result;
}

// The keyring's own refusal carries its error code; a keyring that is missing or stays locked has
// none worth showing, so its sentence says which it is.
std::string keyringReason(const Keychain::Failure& failure)
{
    if (failure.errorCase() == Keychain::Failure::Case::refused)
        return Strings::Keep::keychain(failure.status());
    return Strings::Errors::plain(failure);
}

} // namespace

KeepWords KeepWords::resolve(const std::optional<std::vector<std::string>>& given, bool dryRun,
                             const Credentials& credentials, const Read& read)
{
    if (dryRun) return unread(given, std::string(Strings::Keep::notReadInDryRun()));

    std::optional<ASCCredentials> key;
    try {
        key = credentials();
    } catch (const Keychain::Failure& failure) {
        return unread(given, Strings::Keep::failed(keyringReason(failure)));
    } catch (const std::exception& error) {
        return unread(given,
                      Strings::Keep::failed(Strings::Keep::keys(Strings::Errors::plain(error))));
    }
    if (!key) return unread(given, std::string(Strings::Keep::notLinked()));

    ConnectReading reading;
    try {
        reading = read(*key);
    } catch (const ASCError& error) {
        return unread(given, Strings::Keep::failed(error.message()));
    } catch (const std::exception& error) {
        return unread(given, Strings::Keep::failed(Strings::Errors::plain(error)));
    }

    KeepWords result;
    // A std::set of UTF-8 texts is already in code point order.
    result.words =
        given ? *given : std::vector<std::string>(reading.keep.begin(), reading.keep.end());
    result.liveKeywords = reading.live;
    result.liveVersion = reading.liveVersion;
    result.draftKeywords = reading.draft;
    return result;
}

} // namespace tallisk
