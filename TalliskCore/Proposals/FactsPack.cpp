/*
 * Converts facts packs to and from JSON and computes their digests. Writing goes through the
 * to_json overloads, nested records included, and storedJSON then gives the exact text that sha()
 * hashes. Both digests start from a copy without readings and days, and measuresHash() strips
 * further fields. Since stored digests depend on that text, a changed key, a new field that is
 * always written or another way of escaping changes the digest of packs whose facts are the same.
 */
#include "Proposals/FactsPack.h"

#include "Records/JSONCoding.h"
#include "Records/ListingHash.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace tallisk {

namespace {

using nlohmann::json;

// An absent value writes no key, not even null. A new field added this way leaves the text, and so
// the digest, of packs without it unchanged.
template <typename T> void putOptional(json& object, const char* key, const std::optional<T>& value)
{
    if (value) object[key] = *value;
}

std::vector<std::string> strings(const json& value, std::string_view what)
{
    std::vector<std::string> items;
    for (const json& item : arrayValue(value, what))
        items.push_back(stringValue(item, what));
    return items;
}

std::optional<std::vector<std::string>> optionalStrings(const json& object, std::string_view key)
{
    if (const json* member = optionalMember(object, key)) return strings(*member, key);
    return std::nullopt;
}

std::optional<bool> optionalBool(const json& object, std::string_view key)
{
    if (const json* member = optionalMember(object, key)) return boolValue(*member, key);
    return std::nullopt;
}

// Reads a nested value through the from_json of its type; a missing or null member gives nothing.
template <typename T> std::optional<T> optionalRecord(const json& object, std::string_view key)
{
    if (const json* member = optionalMember(object, key)) return member->get<T>();
    return std::nullopt;
}

template <typename T> std::vector<T> records(const json& object, std::string_view key)
{
    std::vector<T> items;
    for (const json& item : arrayValue(requiredMember(object, key), key))
        items.push_back(item.get<T>());
    return items;
}

// Everything a digest leaves out of the days: the pack's day keeps its key with an empty text.
FactsPack withoutDays(FactsPack pack)
{
    pack.day.clear();
    pack.liveDay.reset();
    for (FactWord& word : pack.words)
        word.day.reset();
    return pack;
}

} // namespace

// Writes "a/b" as "a\/b". Both are the same string to a JSON reader, but their bytes differ and so
// would their digests, so text to be hashed has to come from here and not from promptJSON.
std::string storedJSON(const json& value)
{
    const std::string written = compactJSON(value);
    // Outside strings JSON has no "/", so every one met is inside a string.
    std::string escaped;
    escaped.reserve(written.size());
    for (char c : written) {
        if (c == '/') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string promptJSON(const json& value)
{
    return compactJSON(value);
}

// A reading settles the answer alone: if it holds no status the result is false, and the text is
// not consulted. The prefix is the one FactsBuilder::status writes for a keyword beyond the cap.
bool FactWord::isNotRanked() const
{
    if (reading)
        return reading->status &&
               reading->status->statusCase() == ObservationStatus::Case::notRanked;
    return status.starts_with("absente");
}

bool FactWord::isCorrected() const
{
    if (reading)
        return reading->status &&
               reading->status->statusCase() == ObservationStatus::Case::corrected;
    // The facts name the store that searched; packs stored before that always named Apple.
    return status.starts_with("Apple cherche") || status.starts_with("Google Play cherche");
}

// Works on a copy, so the pack itself keeps its readings for the views. A reset reading leaves no
// key in the JSON.
FactsPack FactsPack::forAI() const
{
    FactsPack copy = *this;
    for (FactWord& word : copy.words)
        word.reading.reset();
    return copy;
}

// Dropping the readings first gives a pack stored with them the same digest as one with equal
// facts stored without them.
std::string FactsPack::hash() const
{
    return sha(withoutDays(forAI()));
}

// Removes from the copy what can differ between two packs with the same measures: the user's
// constraints, the draft, the suggestions and the estimates. The store's popularity figure, the
// markets and the brief remain, so a change in one of them gives another digest. A new field that
// is not a measure has to be cleared here as well.
std::string FactsPack::measuresHash() const
{
    FactsPack pack = withoutDays(forAI());
    pack.keep.reset();
    pack.frozen.reset();
    pack.draftKeywords.reset();
    pack.descriptionLength.reset();
    pack.explanations.reset();
    pack.suggestions.clear();
    // The flag and the slot go together, so a pack that holds the keywords field and one that
    // lacks it can still match.
    pack.keywordsKnown = false;
    pack.live.values.erase(ListingSlot::keywords);
    for (FactWord& word : pack.words) {
        word.suggested.reset();
        word.estimate.reset();
        word.inDescription.reset();
    }
    return sha(pack);
}

std::string FactsPack::sha(const FactsPack& pack)
{
    std::string stored;
    try {
        stored = storedJSON(json(pack));
    } catch (const json::exception&) {
        // Cannot happen with the replacing writer; the digest of nothing keeps callers going.
    }
    return ListingHash::sha256(stored);
}

void to_json(json& out, const FactRival& rival)
{
    out = json{{"rank", rival.rank}, {"name", rival.name}, {"isYou", rival.isYou}};
    putOptional(out, "subtitle", rival.subtitle);
}

void from_json(const json& in, FactRival& rival)
{
    // Called for its check alone; the result is not used.
    objectValue(in, "rival");
    rival = FactRival{.rank = requiredExactInteger(in, "rank"),
                      .name = requiredString(in, "name"),
                      .subtitle = optionalString(in, "subtitle"),
                      .isYou = boolValue(requiredMember(in, "isYou"), "isYou")};
}

void to_json(json& out, const FactEstimate& estimate)
{
    out = json{{"value", estimate.value}, {"basis", estimate.basis}};
}

void from_json(const json& in, FactEstimate& estimate)
{
    objectValue(in, "estimate");
    estimate = FactEstimate{.value = requiredExactInteger(in, "value"),
                            .basis = requiredString(in, "basis")};
}

void to_json(json& out, const FactReading& reading)
{
    // Starts as an object because a reading may have none of its three values. Left as null it
    // would be read back as absent, and the word would fall back to its stored text.
    out = json::object();
    putOptional(out, "status", reading.status);
    putOptional(out, "medianReviews", reading.medianReviews);
    putOptional(out, "estimate", reading.estimate);
}

void from_json(const json& in, FactReading& reading)
{
    objectValue(in, "reading");
    reading = FactReading{.status = optionalRecord<ObservationStatus>(in, "status"),
                          .medianReviews = optionalExactInteger(in, "medianReviews"),
                          .estimate = optionalRecord<PopularityEstimate>(in, "estimate")};
}

void to_json(json& out, const FactWord& word)
{
    // The order of the keys in this list has no effect on the output, which sorts them.
    out = json{{"id", word.id},         {"text", word.text}, {"concept", word.concept_},
               {"status", word.status}, {"cap", word.cap},   {"place", word.place},
               {"top", word.top}};
    putOptional(out, "rank", word.rank);
    putOptional(out, "day", word.day);
    putOptional(out, "move7", word.move7);
    putOptional(out, "best", word.best);
    putOptional(out, "bestDay", word.bestDay);
    putOptional(out, "popularity", word.popularity);
    putOptional(out, "competition", word.competition);
    putOptional(out, "country", word.country);
    putOptional(out, "suggested", word.suggested);
    putOptional(out, "estimate", word.estimate);
    putOptional(out, "inDescription", word.inDescription);
    putOptional(out, "reading", word.reading);
}

void from_json(const json& in, FactWord& word)
{
    objectValue(in, "word");
    // Assigns a whole new word, so nothing the target held before survives. The designated
    // initialisers must follow the order in which FactWord declares its fields, or this does not
    // compile.
    word = FactWord{.id = requiredExactInteger(in, "id"),
                    .text = requiredString(in, "text"),
                    .concept_ = requiredString(in, "concept"),
                    .status = requiredString(in, "status"),
                    .rank = optionalExactInteger(in, "rank"),
                    .cap = requiredExactInteger(in, "cap"),
                    .day = optionalString(in, "day"),
                    .move7 = optionalExactInteger(in, "move7"),
                    .best = optionalExactInteger(in, "best"),
                    .bestDay = optionalString(in, "bestDay"),
                    .place = requiredString(in, "place"),
                    .popularity = optionalExactInteger(in, "popularity"),
                    .competition = optionalString(in, "competition"),
                    .top = records<FactRival>(in, "top"),
                    .country = optionalString(in, "country"),
                    .suggested = optionalBool(in, "suggested"),
                    .estimate = optionalRecord<FactEstimate>(in, "estimate"),
                    .inDescription = optionalExactInteger(in, "inDescription"),
                    .reading = optionalRecord<FactReading>(in, "reading")};
}

void to_json(json& out, const FactsPack& pack)
{
    // Made an object up front so that a pack without suggestions writes {} and not null, as
    // from_json expects an object under this key.
    json suggestions = json::object();
    for (const auto& [prefix, completions] : pack.suggestions)
        suggestions[prefix] = completions;
    // These keys are written even when their value is empty, since from_json requires them;
    // `words` starts as an array so that a pack without words gives [].
    out = json{{"app", pack.app},
               {"store", pack.store},
               {"country", pack.country},
               {"locale", pack.locale},
               {"day", pack.day},
               {"live", pack.live},
               {"keywordsKnown", pack.keywordsKnown},
               {"words", json::array()},
               {"otherLanguages", pack.otherLanguages},
               {"suggestions", std::move(suggestions)}};
    for (const FactWord& word : pack.words)
        out["words"].push_back(word);
    putOptional(out, "liveDay", pack.liveDay);
    putOptional(out, "keep", pack.keep);
    putOptional(out, "frozen", pack.frozen);
    putOptional(out, "draftKeywords", pack.draftKeywords);
    putOptional(out, "markets", pack.markets);
    putOptional(out, "descriptionLength", pack.descriptionLength);
    putOptional(out, "explanations", pack.explanations);
    // An empty brief is written too, because isNotOut() goes by its presence and not by its text.
    putOptional(out, "brief", pack.brief);
}

void from_json(const json& in, FactsPack& pack)
{
    objectValue(in, "facts");
    // Decodes into a local pack that replaces the target only at the end. If a member is missing
    // or of the wrong type and an exception is thrown, the caller's pack stays as it was, and
    // optional fields absent from the JSON cannot keep old values.
    FactsPack decoded;
    decoded.app = requiredString(in, "app");
    decoded.store = requiredMember(in, "store").get<Store>();
    decoded.country = requiredString(in, "country");
    decoded.locale = requiredString(in, "locale");
    decoded.day = requiredString(in, "day");
    decoded.live = requiredMember(in, "live").get<ListingText>();
    decoded.liveDay = optionalString(in, "liveDay");
    decoded.keywordsKnown = boolValue(requiredMember(in, "keywordsKnown"), "keywordsKnown");
    decoded.words = records<FactWord>(in, "words");
    decoded.otherLanguages = strings(requiredMember(in, "otherLanguages"), "otherLanguages");
    // Each key is the typed prefix and its value the list of completions.
    for (const auto& [prefix, completions] :
         objectValue(requiredMember(in, "suggestions"), "suggestions").items())
        decoded.suggestions.emplace(prefix, strings(completions, "suggestions"));
    decoded.keep = optionalStrings(in, "keep");
    decoded.frozen = optionalRecord<std::vector<ListingSlot>>(in, "frozen");
    decoded.draftKeywords = optionalString(in, "draftKeywords");
    decoded.markets = optionalStrings(in, "markets");
    decoded.descriptionLength = optionalExactInteger(in, "descriptionLength");
    decoded.explanations = optionalString(in, "explanations");
    decoded.brief = optionalString(in, "brief");
    pack = std::move(decoded);
}

} // namespace tallisk
