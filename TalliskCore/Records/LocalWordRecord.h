#pragma once

#include "Records/Day.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// What one store's autocomplete said of a word, on the day it was asked.
struct StoreCheck {
    bool suggested = false;
    Day day;

    bool operator==(const StoreCheck&) const = default;
};

// One proposed local word of a phrase, already in the form it would be tracked in.
struct LocalCandidate {
    enum class Source { agent, you };

    std::string text;
    Source source = Source::agent;
    std::optional<StoreCheck> check; // the latest check; none while unchecked

    bool operator==(const LocalCandidate&) const = default;
};

// "agent" or "you", as stored in the words column.
std::string_view rawValue(LocalCandidate::Source source);
std::optional<LocalCandidate::Source> localSourceFromRaw(std::string_view raw);

// Everything decided about the local words of one phrase: one row of table local_word.
struct LocalWordRecord {
    std::int64_t phraseID = 0;
    std::optional<Day> askedOn; // the last day the agent answered for it
    bool keep = false;          // stays tracked as written
    std::string reason;         // the agent's reason for keeping it; empty otherwise
    std::vector<LocalCandidate> words;
    std::optional<std::int64_t> usedPhraseID; // the phrase tracked in its place
    std::optional<Day> usedOn;

    // A phrase with no row starts from this.
    static LocalWordRecord empty(std::int64_t phraseID);
    // Kept or replaced: it needs no more attention.
    bool isDone() const { return keep || usedPhraseID.has_value(); }

    bool operator==(const LocalWordRecord&) const = default;
};

// What a phrase replaced, for the keyword page of the phrase tracked in its place.
struct LocalWordReplaced {
    std::string was;
    Day until;

    bool operator==(const LocalWordReplaced&) const = default;
};

// The words column: a compact JSON array of {"text","source"} objects, with "check" ({"suggested",
// "day"}) only on checked candidates. Non-ASCII letters stay UTF-8.
std::string encodedLocalWords(const std::vector<LocalCandidate>& words);
// None for anything but such an array: a missing text or source, an unknown source, a day that is
// no day. A null "check" reads as unchecked.
std::optional<std::vector<LocalCandidate>> decodedLocalWords(std::string_view text);

} // namespace tallisk
