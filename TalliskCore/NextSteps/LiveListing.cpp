/*
 * Builds an app's current listing per country from stored data and works out how a phrase could be
 * added to it. listings() joins the visible lines from daily snapshots with the keyword field from
 * stored proposals, matched by locale. placement() then decides between adding words, moving a
 * phrase up from the keyword field, or doing nothing, and draft() turns that decision into the new
 * text of the affected fields. draft() expects the same listing and phrase that placement() was
 * given. The text helpers work on strings alone and do not touch the database.
 */
#include "NextSteps/LiveListing.h"

#include "ListingRules/ListingRules.h"
#include "Proposals/Proposal.h"
#include "Proposals/ProposalLanguage.h"
#include "NextSteps/NextStepsWords.h"
#include "Records/Calendar.h"
#include "Records/ListingSnapshot.h"
#include "Countries/StoreLocales.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Listing.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <array>

namespace tallisk {

namespace {

constexpr int kLookBacks = 30;

// Called with a blank as separator, it turns the comma-separated field into running text that
// Fiche::contains() can search word by word.
std::string joinedItems(std::string_view field, std::string_view separator)
{
    std::string joined;
    bool first = true;
    for (const auto item : ListingRules::keywordItems(field)) {
        if (!first) joined += separator;
        joined += item;
        first = false;
    }
    return joined;
}

std::string joinedWords(const std::vector<std::string>& words, std::string_view separator)
{
    std::string text;
    for (std::size_t index = 0; index < words.size(); ++index) {
        if (index > 0) text += separator;
        text += words[index];
    }
    return text;
}

// Must agree with secondField() below: this names the slot a text is put into, the other the field
// a snapshot stores it under.
ListingSlot secondSlot(Store store)
{
    return store == Store::googlePlay ? ListingSlot::shortDescription : ListingSlot::subtitle;
}

ListingField secondField(Store store)
{
    return store == Store::googlePlay ? ListingField::shortDescription : ListingField::subtitle;
}

// A field that is present but empty comes back as an empty string, not as none, so secondLine()
// accepts it and stops looking.
std::optional<std::string> fieldOf(const ListingSnapshot& snapshot, ListingField field)
{
    const auto found = snapshot.fields.find(field);
    if (found == snapshot.fields.end()) return std::nullopt;
    return found->second;
}

// The second line of the latest snapshot, or of the nearest older one that has it: the store
// sometimes leaves a field out of one day's page.
std::optional<std::string> secondLine(Connection& c, std::int64_t appID, const std::string& country,
                                      const DatedSnapshot& latest, Store store)
{
    if (auto text = fieldOf(latest.snapshot, secondField(store))) return text;
    Day before = latest.day;
    // Each round resumes from the day of the snapshot just read. The limit therefore counts
    // snapshots, not days, and gaps between them use up no rounds.
    for (int looked = 0; looked < kLookBacks; ++looked) {
        const auto older = TalliskDatabase::lastSnapshot(c, appID, country, before);
        if (!older) return std::nullopt;
        if (auto text = fieldOf(older->snapshot, secondField(store))) return text;
        before = older->day;
    }
    return std::nullopt;
}

// The first choice that covers the country wins. With no match, a language for this country alone
// is made up from the App Store table, or from the country code itself when the table lacks it.
ProposalLanguage languageOf(const std::vector<ProposalLanguage>& languages,
                            const std::string& country)
{
    for (const auto& language : languages) {
        if (std::find(language.countries.begin(), language.countries.end(), country) !=
            language.countries.end())
            return language;
    }
    const auto& table = StoreLocales::appStoreTable();
    const auto entry = table.find(lowercased(country));
    return {country, entry == table.end() ? country : entry->second.first, {country}};
}

// readOn is the day the proposal was created, and keep is empty when the proposal recorded no such
// words.
struct KeywordField {
    std::string text;
    Day readOn;
    std::vector<std::string> keep;
};

// By locale, the keyword field of the newest proposal that carries one.
std::map<std::string, KeywordField> keywordFields(const TalliskDatabase& db, std::int64_t appID)
{
    std::map<std::string, KeywordField> fields;
    const auto calendar = Calendar::current();
    // The first proposal met for a locale wins, so "newest" holds only as long as
    // ProposalTable::all() returns the newest first. A proposal without a keyword field is passed
    // over and leaves the locale open to an older one.
    for (Proposal& proposal : ProposalTable::all(db, appID)) {
        const auto keywords = proposal.facts.live.values.find(ListingSlot::keywords);
        if (keywords == proposal.facts.live.values.end() || fields.contains(proposal.locale))
            continue;
        fields.emplace(proposal.locale,
                       KeywordField{keywords->second, Day::of(proposal.createdAt, calendar),
                                    proposal.facts.keep.value_or(std::vector<std::string>{})});
    }
    return fields;
}

} // namespace

std::vector<FicheLine> LiveListing::lines() const
{
    if (store == Store::googlePlay) {
        return {{std::string(Strings::Listing::title()), first, limit(ListingSlot::title)},
                {std::string(Strings::Listing::shortDescription()), second,
                 limit(ListingSlot::shortDescription)}};
    }
    return {{std::string(Strings::Listing::name()), first, limit(ListingSlot::name)},
            {std::string(Strings::Listing::subtitle()), second, limit(ListingSlot::subtitle)}};
}

// None has two meanings for the keyword slot: the field is unknown, or the store has no such
// field. listings() leaves it unset for Google Play.
std::optional<std::string> LiveListing::text(ListingSlot slot) const
{
    if (slot == ListingSlot::keywords) return keywords;
    const bool play = store == Store::googlePlay;
    if (slot == (play ? ListingSlot::title : ListingSlot::name)) return first;
    if (slot == secondSlot(store)) return second;
    return std::nullopt;
}

bool LiveListing::keywordFieldCarries(std::string_view phrase) const
{
    if (!keywords) return false;
    const auto words = Fiche::words(phrase);
    // A phrase without words must answer false here, since all_of over an empty list would be
    // true.
    if (words.empty()) return false;
    // The words may sit in different items: the field "photo,editor" carries "photo editor".
    const auto items = joinedItems(*keywords, " ");
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& word) { return Fiche::contains(items, word); });
}

bool LiveListing::isKept(std::string_view word) const
{
    // The entry has to equal the whole text passed in. Asking to keep "photo" does not protect the
    // item "photo editor".
    const auto wanted = composedLowercase(trimmedBlanksAndTabs(word));
    return std::any_of(keep.begin(), keep.end(), [&](const std::string& entry) {
        return composedLowercase(entry) == wanted;
    });
}

namespace NextSteps {

std::map<std::string, LiveListing> listings(const TalliskDatabase& db, const TrackedApp& app,
                                            const std::set<std::string>& countries, Day today)
{
    if (!app.id) return {};
    const auto appID = *app.id;
    // Both lookups are made once, before the read block, and serve all the countries.
    const auto languages = ProposalLanguage::choices(db, app, today);
    const auto fields = app.store == Store::googlePlay ? std::map<std::string, KeywordField>{}
                                                       : keywordFields(db, appID);
    return db.read([&](Connection& c) {
        std::map<std::string, LiveListing> found;
        for (const auto& country : countries) {
            std::optional<DatedSnapshot> latest;
            if (auto snapshot = TalliskDatabase::snapshot(c, appID, country, today)) {
                latest = DatedSnapshot{today, std::move(*snapshot)};
            } else {
                latest = TalliskDatabase::lastSnapshot(c, appID, country, today);
            }
            if (!latest) continue;
            // The name is taken from the latest snapshot alone. If it is missing there, the
            // country gets no listing, whereas the second line may come from an older day than
            // listing.day.
            auto name = fieldOf(latest->snapshot, ListingField::name);
            if (!name) continue;
            auto second = secondLine(c, appID, country, *latest, app.store);
            if (!second) continue;
            LiveListing listing;
            listing.store = app.store;
            listing.day = latest->day;
            listing.first = std::move(*name);
            listing.second = std::move(*second);
            listing.language = languageOf(languages, country);
            // Matched by locale, not by country, so two countries served in the same language
            // share one keyword field and one list of kept words.
            if (const auto field = fields.find(listing.language.locale); field != fields.end()) {
                listing.keywords = field->second.text;
                listing.keywordsReadOn = field->second.readOn;
                listing.keep = field->second.keep;
            }
            found.emplace(country, std::move(listing));
        }
        return found;
    });
}

std::optional<NextStep::Placement> keywordItems(const std::vector<std::string>& words,
                                                const LiveListing& listing,
                                                const std::set<std::string>& brands)
{
    // Words from the visible lines and the known field together, so that a plural is also caught
    // when its singular stands in the name.
    std::set<std::string> have;
    for (const auto& text : {listing.first, listing.second, listing.keywords.value_or("")})
        for (auto& word : Fiche::words(text))
            have.insert(std::move(word));
    const auto field =
        listing.keywords ? std::optional(joinedItems(*listing.keywords, " ")) : std::nullopt;
    std::set<std::string> seen;
    std::vector<std::string> passed;
    for (const auto& word : words) {
        // Recorded before the other tests, so a repeated word is dropped whether or not its first
        // occurrence passed.
        if (!seen.insert(word).second) continue;
        if (!isSearchWord(word) || brands.contains(word) || isPluralPair(word, have)) continue;
        // With an unknown field this test cannot rule anything out, and a proposed word may turn
        // out to be there already.
        if (field && Fiche::contains(*field, word)) continue;
        passed.push_back(word);
    }
    if (passed.empty()) return std::nullopt;
    return NextStep::Placement::put(std::move(passed), ListingSlot::keywords);
}

// The slot is a wish, not a promise: outside Google Play, an absent phrase that the keyword field
// already carries becomes a move to the subtitle, even when the caller asked for the keyword slot.
std::optional<NextStep::Placement> placement(std::string_view phrase, const LiveListing& listing,
                                             ListingSlot slot, const std::set<std::string>& brands)
{
    const auto words = Fiche::words(phrase);
    // One brand word rejects the whole phrase for a visible line. For the keyword field,
    // keywordItems() drops just the brand words and keeps the rest.
    if (slot != ListingSlot::keywords && !brands.empty() &&
        std::any_of(words.begin(), words.end(),
                    [&](const std::string& word) { return brands.contains(word); }))
        return std::nullopt;
    const auto place = Fiche::place(phrase, listing.lines());
    switch (place.kind) {
    case FichePlace::Kind::name:
    case FichePlace::Kind::second:
    case FichePlace::Kind::both:
        return std::nullopt;
    case FichePlace::Kind::partly:
        // Only the missing words are placed: if "photo" already stands on a line, "photo editor"
        // adds "editor".
        if (slot == ListingSlot::keywords) return keywordItems(place.missing, listing, brands);
        return NextStep::Placement::put(place.missing, slot);
    case FichePlace::Kind::absent:
        break;
    }
    // The keyword field is read with less weight than a visible line: a phrase it already
    // carries gains most by moving up.
    if (listing.store != Store::googlePlay && listing.keywordFieldCarries(phrase))
        return NextStep::Placement::move(ListingSlot::subtitle);
    if (slot == ListingSlot::keywords) return keywordItems(words, listing, brands);
    // The phrase goes in as a single entry, which keeps its wording and order on a visible line.
    return NextStep::Placement::put({std::string(phrase)}, slot);
}

std::string appending(std::string_view word, std::string_view text)
{
    std::string_view line = trimmedBlanksAndTabs(text);
    if (line.empty()) {
        // An empty line becomes the word with its first character in upper case, "photo editor"
        // giving "Photo editor". Splitting by characters keeps a multi-byte first letter whole.
        const auto pieces = characters(word);
        if (pieces.empty()) return {};
        return uppercased(pieces.front()) + std::string(word.substr(pieces.front().size()));
    }
    std::string_view tail;
    // At most one closing mark is taken off and put back at the end: "Crop, filter." with
    // "collage" becomes "Crop, filter, collage."
    for (const std::string_view mark : {".", "!", "\u3002", "\uFF01"}) {
        if (line.ends_with(mark)) {
            tail = mark;
            line = trimmedBlanksAndTabs(line.substr(0, line.size() - mark.size()));
            break;
        }
    }
    std::string_view separator = ", ";
    // The first candidate found wins, so the order matters. The middle dot with blanks has to come
    // before the bare one, which would also match inside it and lose the blanks.
    for (const std::string_view candidate : {"\u30FB", " \u00B7 ", "\u00B7", "\u3001"}) {
        if (line.find(candidate) != std::string_view::npos) {
            separator = candidate;
            break;
        }
    }
    std::string result(line);
    result += separator;
    result += word;
    result += tail;
    return result;
}

std::string appendingKeyword(std::string_view word, std::string_view field)
{
    const auto trimmed = trimmedBlanksAndTabs(field);
    if (trimmed.empty()) return std::string(word);
    std::string result(trimmed);
    // A field that already ends in a comma gets no second one: both "photo" and "photo," become
    // "photo,editor".
    if (!result.ends_with(',')) result += ',';
    result += word;
    return result;
}

std::string removingKeywords(const std::set<std::int64_t>& positions, std::string_view field)
{
    std::vector<std::string> kept;
    std::int64_t position = 0;
    // Positions count the items as keywordItems() yields them, so they must come from a walk over
    // the same field, as in draft(). Removing {1} from "crop,filter,photo" leaves "crop,photo";
    // positions past the end have no effect.
    for (const auto item : ListingRules::keywordItems(field)) {
        if (!positions.contains(position)) kept.emplace_back(item);
        ++position;
    }
    return joinedWords(kept, ",");
}

ListingDraft draft(const NextStep::Placement& placement, std::string_view phrase,
                   const LiveListing& listing, std::int64_t appID)
{
    std::vector<ListingDraft::Field> fields;
    const auto slot = placement.slot;
    if (placement.placementCase == NextStep::Placement::Case::put) {
        // Words for the keyword field are joined by commas without blanks, while those for a
        // visible line read as a phrase.
        const bool intoField = slot == ListingSlot::keywords;
        auto words = joinedWords(placement.words, intoField ? "," : " ");
        if (intoField && listing.keywords) {
            fields.push_back(
                {slot, listing.keywords, appendingKeyword(words, *listing.keywords), {words}, {}});
        } else if (intoField) {
            // What the field would read is unknown: the draft can only say what to add.
            fields.push_back({slot, std::nullopt, std::nullopt, {words}, {}});
        } else {
            const auto live = listing.text(slot).value_or("");
            fields.push_back({slot, live, appending(words, live), {words}, {}});
        }
    } else {
        // A move changes up to two fields: the phrase is added to the target line, and items it
        // makes needless leave the keyword field.
        const auto live = listing.text(slot).value_or("");
        fields.push_back({slot, live, appending(phrase, live), {std::string(phrase)}, {}});
        if (listing.keywords) {
            const auto phraseWords = Fiche::words(phrase);
            const std::set<std::string> moved(phraseWords.begin(), phraseWords.end());
            std::set<std::int64_t> positions;
            std::vector<std::string> removed;
            std::int64_t position = 0;
            for (const auto item : ListingRules::keywordItems(*listing.keywords)) {
                const auto itemWords = Fiche::words(item);
                // An item goes only if all its words are in the moved phrase and the user did not
                // ask to keep it. Moving "photo editor" out of "photo,photo lab,editor" leaves
                // "photo lab". The empty test stops an item without words from matching.
                const bool takenOut =
                    !itemWords.empty() &&
                    std::all_of(itemWords.begin(), itemWords.end(),
                                [&](const std::string& word) { return moved.contains(word); }) &&
                    !listing.isKept(item);
                if (takenOut) {
                    positions.insert(position);
                    removed.emplace_back(trimmedBlanksAndTabs(item));
                }
                // Counts kept items too, or the positions would no longer fit the walk in
                // removingKeywords().
                ++position;
            }
            if (!positions.empty()) {
                fields.push_back({ListingSlot::keywords,
                                  listing.keywords,
                                  removingKeywords(positions, *listing.keywords),
                                  {},
                                  std::move(removed)});
            }
        }
    }
    // A draft that touches just the keyword field carries that field's reading day, which is none
    // when the field is unknown; any visible line makes it the snapshot's day. Each branch above
    // adds a field, so the list is not empty here.
    const bool onlyField = std::all_of(fields.begin(), fields.end(), [](const auto& field) {
        return field.slot == ListingSlot::keywords;
    });
    return ListingDraft{.appID = appID,
                        .store = listing.store,
                        .language = listing.language,
                        .fields = std::move(fields),
                        .readOn = onlyField ? listing.keywordsReadOn : std::optional(listing.day),
                        .shownName = listing.first,
                        .shownSecond = listing.second};
}

} // namespace NextSteps

} // namespace tallisk
