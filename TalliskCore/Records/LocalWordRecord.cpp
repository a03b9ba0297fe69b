/*
 * Keeps a phrase's candidate words as JSON text and reads them back. Encoding writes each
 * candidate as an object; decoding passes each array item to `decodedCandidate` and answers with
 * none, not an exception, when the text does not fit. Candidates keep their order in both
 * directions.
 */
#include "Records/LocalWordRecord.h"

#include <nlohmann/json.hpp>

namespace tallisk {

namespace {

std::optional<LocalCandidate> decodedCandidate(const nlohmann::json& item)
{
    if (!item.is_object()) return std::nullopt;
    const auto text = item.find("text");
    const auto source = item.find("source");
    if (text == item.end() || !text->is_string() || source == item.end() || !source->is_string())
        return std::nullopt;
    const auto kind = localSourceFromRaw(source->get_ref<const std::string&>());
    if (!kind) return std::nullopt;
    LocalCandidate candidate{text->get<std::string>(), *kind, std::nullopt};
    const auto check = item.find("check");
    // The check may be missing or null, and the candidate then counts as unchecked. A check that
    // is present must be complete: without a boolean "suggested" or a valid "day" the whole
    // candidate is refused.
    if (check == item.end() || check->is_null()) return candidate;
    if (!check->is_object()) return std::nullopt;
    const auto suggested = check->find("suggested");
    const auto day = check->find("day");
    if (suggested == check->end() || !suggested->is_boolean() || day == check->end() ||
        !day->is_string())
        return std::nullopt;
    const auto parsed = Day::parse(day->get_ref<const std::string&>());
    if (!parsed) return std::nullopt;
    candidate.check = StoreCheck{suggested->get<bool>(), *parsed};
    return candidate;
}

} // namespace

std::string_view rawValue(LocalCandidate::Source source)
{
    return source == LocalCandidate::Source::you ? "you" : "agent";
}

std::optional<LocalCandidate::Source> localSourceFromRaw(std::string_view raw)
{
    if (raw == "agent") return LocalCandidate::Source::agent;
    if (raw == "you") return LocalCandidate::Source::you;
    return std::nullopt;
}

LocalWordRecord LocalWordRecord::empty(std::int64_t phraseID)
{
    LocalWordRecord record;
    // The other members keep their defaults: no words, not kept, no phrase used, so `isDone` is
    // false.
    record.phraseID = phraseID;
    return record;
}

std::string encodedLocalWords(const std::vector<LocalCandidate>& words)
{
    auto array = nlohmann::json::array();
    for (const auto& word : words) {
        nlohmann::json item{{"text", word.text}, {"source", std::string(rawValue(word.source))}};
        if (word.check)
            item["check"] = {{"suggested", word.check->suggested},
                             {"day", word.check->day.string()}};
        array.push_back(std::move(item));
    }
    // `dump` throws on text that is not valid UTF-8, so encoding can fail where decoding only
    // returns none.
    return array.dump();
}

std::optional<std::vector<LocalCandidate>> decodedLocalWords(std::string_view text)
{
    // The false argument turns parse exceptions off; malformed text yields a discarded value,
    // tested on the next line.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) return std::nullopt;
    std::vector<LocalCandidate> words;
    for (const auto& item : json) {
        auto candidate = decodedCandidate(item);
        // One bad item rejects the whole list, so a caller never gets a shortened one. An empty
        // array is valid and gives an empty list.
        if (!candidate) return std::nullopt;
        words.push_back(std::move(*candidate));
    }
    return words;
}

} // namespace tallisk
