/*
 * Turns an app reference, a planned name or an already stored app into a tracked row, and reports
 * refusals as errors that can phrase themselves for the user. Confirming an app fetches its store
 * record first, sorts the outcome into a body or an error, and writes only once a name has been
 * read from that body. The other operations ask no store and work on the database alone. Marking
 * an app unreleased or attaching phrases needs a row id, so those steps follow the upsert that
 * yields it.
 */
#include "FirstRun/AppAdder.h"

#include "Base/LibraryError.h"
#include "Records/StorefrontTable.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/AppStore/ITunesLookup.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"
#include "Strings/Errors.h"
#include "Text/UnicodeText.h"

#include <openssl/rand.h>

#include <array>
#include <vector>

namespace tallisk {

AppAdderError::AppAdderError(Case errorCase, std::string identifier, FailureReason reason,
                             std::string text)
    : TalliskError(std::move(text)), m_case(errorCase), m_identifier(std::move(identifier)),
      m_reason(reason)
{
}

AppAdderError AppAdderError::notFound(std::string identifier)
{
    // Built before the return because the identifier is moved away there.
    auto text = "not found: " + identifier;
    return AppAdderError(Case::notFound, std::move(identifier), FailureReason::appNotFound,
                         std::move(text));
}

AppAdderError AppAdderError::storeUnavailable(FailureReason reason)
{
    return AppAdderError(Case::storeUnavailable, {}, reason,
                         "store unavailable: " + std::string(rawValue(reason)));
}

std::optional<std::string> AppAdderError::sentence() const
{
    // Only this case has an identifier to name; the other is explained by its reason alone.
    if (m_case == Case::notFound) return Strings::Errors::storeDoesNotKnow(m_identifier);
    return Strings::Errors::failure(m_reason);
}

namespace AppAdder {

namespace {

constexpr std::string_view kDraftPrefix = "draft-";
constexpr std::size_t kDraftDigits = 8;

// The body of a readable answer; the store's refusals as the adder's errors.
std::string answerBody(const FetchOutcome& outcome, const std::string& identifier)
{
    switch (outcome.kind()) {
    case FetchOutcome::Case::ok:
        return outcome.response()->body;
    case FetchOutcome::Case::failed: {
        const auto reason = std::get<FetchOutcome::Failed>(outcome.value).reason;
        // These two reasons are taken as a verdict on this app, so the error carries its
        // identifier. Any other reason concerns the store and is passed on unchanged.
        if (reason == FailureReason::invalidResponse || reason == FailureReason::appNotFound)
            throw AppAdderError::notFound(identifier);
        throw AppAdderError::storeUnavailable(reason);
    }
    case FetchOutcome::Case::offline:
        break;
    }
    // The offline case breaks out of the switch to here, so the function returns a body or throws.
    throw AppAdderError::storeUnavailable(FailureReason::offline);
}

} // namespace

std::string draftStoreID()
{
    // Each byte gives two hexadecimal digits, so eight digits take four bytes.
    std::array<unsigned char, kDraftDigits / 2> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw LibraryError::randomBytes("no random bytes for a draft id");
    static constexpr std::string_view kHex = "0123456789abcdef";
    std::string id(kDraftPrefix);
    for (const auto byte : bytes) {
        // High half first: the byte 0xa3 adds "a" and then "3".
        id += kHex[byte >> 4];
        id += kHex[byte & 0x0f];
    }
    return id;
}

TrackedApp add(const AppReference& reference, std::optional<Store> as, bool isMine,
               const std::optional<std::string>& label, TalliskDatabase& db, const Fetcher& fetcher,
               std::string_view country, std::string_view language, const FetchScope& scope)
{
    const bool apple = reference.kind == AppReference::Kind::appStore;
    const auto request = apple ? ITunesLookup::request({reference.id}, country)
                               : PlayDetails::request(reference.id, language, country);
    const auto body = answerBody(
        fetcher.fetch(request, std::nullopt, Fetcher::Patience::background, scope), reference.id);

    TrackedApp app;
    app.storeID = reference.id;
    app.isMine = isMine;
    app.label = label;
    if (apple) {
        const auto readings = ITunesLookup::parse(body);
        // The answer must hold a record under the very id asked for; a readable answer without it
        // counts as not found.
        const auto reading = readings.find(reference.id);
        if (reading == readings.end()) throw AppAdderError::notFound(reference.id);
        // An App Store reference never lands on Google Play: if that is passed as the wish, the
        // store comes from the reading instead.
        app.store = as && isApple(*as) ? *as : reading->second.appleStore();
        app.name = reading->second.name;
    } else {
        const auto listing = PlayDetails::parse(body);
        const auto name = listing.fields.find(ListingField::name);
        // The name is the proof that the page describes an app, so a page without one is treated
        // as not found.
        if (name == listing.fields.end()) throw AppAdderError::notFound(reference.id);
        app.store = Store::googlePlay;
        app.name = name->second;
    }
    return db.upsert(app);
}

TrackedApp addUnreleased(std::string_view name, Store store,
                         const std::optional<std::string>& storeID, bool isMine,
                         TalliskDatabase& db)
{
    // A view into the caller's string, copied before it is stored. " 123 " becomes "123", while an
    // absent or blank id leaves it empty and leads to a draft id.
    const auto given = storeID ? trimmedWhitespace(*storeID) : std::string_view();
    TrackedApp app;
    app.store = store;
    app.storeID = given.empty() ? draftStoreID() : std::string(given);
    app.name = std::string(name);
    app.isMine = isMine;
    auto stored = db.upsert(app);
    // The id is taken from the stored row, since the app built above has none.
    if (stored.id) db.setUnreleased(*stored.id, true);
    return stored;
}

TrackedApp link(const TrackedApp& app, std::string_view storeID, std::string_view name,
                TalliskDatabase& db)
{
    if (!app.id) throw AppAdderError::notFound(app.storeID);
    return db.relink(*app.id, storeID, name);
}

TrackedApp alsoMeasure(const TrackedApp& app, Store target, TalliskDatabase& db, Day today)
{
    // The twin reuses the app's store id, which holds only between Apple stores. The checks come
    // before the first write, so a refusal here changes nothing.
    if (!app.id || app.store == Store::googlePlay || target == Store::googlePlay ||
        target == app.store)
        throw AppAdderError::notFound(app.storeID);

    auto twin =
        db.upsert(TrackedApp{std::nullopt, target, app.storeID, app.name, app.isMine, app.label});
    if (!twin.id) throw AppAdderError::notFound(app.storeID);
    if (db.unreleasedApps().contains(*app.id)) db.setUnreleased(*twin.id, true);

    std::vector<std::int64_t> phraseIDs;
    for (const auto& row : db.trackings()) {
        // The app's id is known to be set by now, so a row without an id cannot match.
        if (row.app.id != app.id) continue;
        const auto country = lowercased(row.phrase.market.country);
        const Market market(target, country, lowercased(row.phrase.market.language),
                            StorefrontTable::id(country));
        // The copied phrase keeps its concept, text, country and language; only the store of its
        // market changes.
        const auto phrase = db.addPhrase(row.phrase.conceptID, market, row.phrase.text);
        if (phrase.id) phraseIDs.push_back(*phrase.id);
    }
    // Called once with all collected ids, and with an empty list when the app has no trackings.
    db.track(*twin.id, phraseIDs, today);
    return twin;
}

} // namespace AppAdder

} // namespace tallisk
