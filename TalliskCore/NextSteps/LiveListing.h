#pragma once

#include "NextSteps/NextStep.h"
#include "ReadModels/Fiche.h"
#include "Records/Day.h"
#include "Records/ListingSlot.h"
#include "Proposals/ProposalLanguage.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// The current listing of one app in one country: the two visible lines from the daily listing
// snapshots and, on the App Store, the keyword field as the newest stored proposal read it from
// the store console (the field is not public).
struct LiveListing {
    Store store = Store::appStore;
    Day day;            // of the snapshot the name was read from
    std::string first;  // the name, or Google Play's title
    std::string second; // the subtitle, or Google Play's short description
    std::optional<std::string> keywords;
    std::optional<Day> keywordsReadOn;
    std::vector<std::string> keep; // words the user asked to keep in the keyword field
    ProposalLanguage language;     // the store language the listing serves in that country

    // The two visible lines with their labels and limits.
    std::vector<FicheLine> lines() const;
    // The text of a slot this store has; none for another store's slot.
    std::optional<std::string> text(ListingSlot slot) const;
    // Whether the known keyword field holds every word of the phrase as a whole word.
    bool keywordFieldCarries(std::string_view phrase) const;
    // Whether the user asked to keep the word (compared composed and lower-cased).
    bool isKept(std::string_view word) const;

    bool operator==(const LiveListing&) const = default;
};

namespace NextSteps {

// The app's live listing in each of the countries that has a usable snapshot. Per country at
// most 32 snapshot reads: today's, the latest before, and up to 30 further back for the second
// line. Throws the database's errors.
std::map<std::string, LiveListing> listings(const TalliskDatabase& db, const TrackedApp& app,
                                            const std::set<std::string>& countries, Day today);

// Where the phrase's missing words go in the listing, aiming at `slot`; none when nothing is
// missing, or when a brand word would land on a visible line.
std::optional<NextStep::Placement> placement(std::string_view phrase, const LiveListing& listing,
                                             ListingSlot slot, const std::set<std::string>& brands);
// The words worth adding to the keyword field: search words, once each, not brands, not the
// plural or singular of a word the listing has, not already in the field.
std::optional<NextStep::Placement> keywordItems(const std::vector<std::string>& words,
                                                const LiveListing& listing,
                                                const std::set<std::string>& brands);

// A visible line with the word added after the line's own separator, its closing mark kept last.
std::string appending(std::string_view word, std::string_view text);
// The keyword field with the word (or comma-joined words) added after a comma, no space.
std::string appendingKeyword(std::string_view word, std::string_view field);
// The keyword field without the items at these positions (from 0), joined by commas.
std::string removingKeywords(const std::set<std::int64_t>& positions, std::string_view field);

// The listing text that carries out the placement.
ListingDraft draft(const NextStep::Placement& placement, std::string_view phrase,
                   const LiveListing& listing, std::int64_t appID);

} // namespace NextSteps

} // namespace tallisk
