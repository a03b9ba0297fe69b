#include "Proposals/LongDescription.h"

#include "ReadModels/Fiche.h"
#include "Records/ParseError.h"
#include "Records/StoreIDForm.h"
#include "Records/Tracking.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <algorithm>

namespace tallisk::LongDescription {

namespace {

// The language the page is asked in: the one the app's tracking in that country searches in,
// else the listing's own locale.
std::string language(const FactsPack& pack, const TrackedApp& app, const TalliskDatabase& db)
{
    std::vector<TrackingRow> rows;
    try {
        rows = db.trackings();
    } catch (const StorageError&) {
        // The locale serves as well; the page is still worth reading.
        return pack.locale;
    }
    for (const TrackingRow& row : rows) {
        const Market& market = row.phrase.market;
        if (row.app.store == app.store && row.app.storeID == app.storeID &&
            market.store == Store::googlePlay && market.country == pack.country)
            return market.playLanguage();
    }
    return pack.locale;
}

std::int64_t countCharacters(std::string_view word, std::string_view text)
{
    std::string needle;
    for (std::string_view piece : whitespaceSeparated(searchFolded(word)))
        needle += piece;
    if (needle.empty()) return 0;
    const std::string haystack = searchFolded(text);
    std::int64_t found = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + needle.size()))
        ++found;
    return found;
}

std::int64_t countWords(const std::vector<std::string>& wordTokens, std::string_view text)
{
    const auto textTokens = Fiche::words(searchFolded(text));
    if (textTokens.size() < wordTokens.size()) return 0;
    std::int64_t found = 0;
    for (std::size_t i = 0; i + wordTokens.size() <= textTokens.size(); ++i)
        if (std::equal(wordTokens.begin(), wordTokens.end(), textTokens.begin() + i)) ++found;
    return found;
}

} // namespace

void read(FactsPack& pack, const TrackedApp& app, const TalliskDatabase& db, const Fetcher& fetcher,
          const FetchScope& scope)
{
    if (pack.store != Store::googlePlay) return;
    // The package goes into the page's address: only the form the store gives its apps is sent.
    if (!isStoreIDForm(Store::googlePlay, app.storeID)) return;
    const auto request =
        PlayDetails::request(app.storeID, language(pack, app, db), uppercased(pack.country));
    const auto outcome = fetcher.fetch(request, std::nullopt, Fetcher::Patience::background, scope);
    const HTTPResponse* answer = outcome.response();
    if (!answer || answer->status < 200 || answer->status > 299) return;
    std::optional<std::string> description;
    try {
        description = PlayDetails::description(answer->body);
    } catch (const ParseError&) {
        // A page we cannot read tells the AI nothing; the proposal goes on without it.
        return;
    }
    if (description) LongDescription::apply(*description, pack);
}

void apply(std::string_view description, FactsPack& pack)
{
    pack.descriptionLength = static_cast<std::int64_t>(characterCount(description));
    for (FactWord& word : pack.words)
        word.inDescription = count(word.text, description);
}

std::int64_t count(std::string_view word, std::string_view text)
{
    const auto wordTokens = Fiche::words(searchFolded(word));
    if (wordTokens.empty()) return 0;
    if (Fiche::hasUnspacedScript(word)) return countCharacters(word, text);
    return countWords(wordTokens, text);
}

} // namespace tallisk::LongDescription
