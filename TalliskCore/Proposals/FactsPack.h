#pragma once

#include "Records/ListingSlot.h"
#include "Records/ObservationStatus.h"
#include "Records/PopularityEstimate.h"
#include "Records/Store.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// One app at the top of a keyword's search, as the AI is told of it.
struct FactRival {
    std::int64_t rank = 0; // 1-based place in the stored result page
    std::string name;
    std::optional<std::string> subtitle;
    bool isYou = false; // the user's own app

    bool operator==(const FactRival&) const = default;
};

// How often a keyword is searched, by the system's own estimate, and how that was worked out.
struct FactEstimate {
    std::int64_t value = 0; // 5 (never suggested) to 95
    std::string basis;      // French, for the AI

    bool operator==(const FactEstimate&) const = default;
};

// The measured values behind a keyword's texts, kept for the system's own views: never sent to
// the AI and never part of a digest.
struct FactReading {
    std::optional<ObservationStatus> status;
    std::optional<std::int64_t> medianReviews; // of the keyword's top ten
    std::optional<PopularityEstimate> estimate;

    bool operator==(const FactReading&) const = default;
};

// One tracked keyword of the market, with what was measured of it. The texts are French: they
// are what the AI reads.
struct FactWord {
    std::int64_t id = 0; // the measured phrase; the AI cites it as a factId
    std::string text;
    std::string concept_; // JSON "concept" ("concept" is a C++ keyword)
    std::string status;
    std::optional<std::int64_t> rank; // only when the day's reading is a measured rank
    std::int64_t cap = 0;             // the store's search cap
    std::optional<std::string> day;   // "YYYY-MM-DD" of the reading used
    std::optional<std::int64_t> move7;
    std::optional<std::int64_t> best;
    std::optional<std::string> bestDay;
    std::string place;
    std::optional<std::int64_t> popularity; // the store's own figure, never an estimate
    std::optional<std::string> competition;
    std::vector<FactRival> top;
    std::optional<std::string> country; // only when the pack covers several markets
    std::optional<bool> suggested;
    std::optional<FactEstimate> estimate;
    std::optional<std::int64_t> inDescription;
    std::optional<FactReading> reading;

    // From the reading when there is one, else from the French status text: a keyword outside
    // the results read, a search the store corrected to another term (by whichever store).
    bool isNotRanked() const;
    bool isCorrected() const;
    // The word's measured state in one line, in the interface language: the explanation of the
    // reading, else the stored French text in French, else the rank as an ordinal ("–" without).
    std::string statusText() const;
    // How crowded the word's top ten is, with its median review count; for a word without a
    // reading, the stored French text in French only.
    std::optional<std::string> competitionText() const;

    bool operator==(const FactWord&) const = default;
};

// Everything known of one app in one store and listing language on one day, in the form it is
// sent to the AI service and stored beside each proposal.
struct FactsPack {
    std::string app; // the brand the AI must keep
    Store store = Store::appStore;
    std::string country; // lower case; the first market's when the pack covers several
    std::string locale;
    std::string day; // "YYYY-MM-DD"
    ListingText live;
    std::optional<std::string> liveDay;
    bool keywordsKnown = false; // `live` holds the App Store keywords field
    std::vector<FactWord> words;
    std::vector<std::string> otherLanguages;
    std::map<std::string, std::vector<std::string>> suggestions; // by typed prefix
    std::optional<std::vector<std::string>> keep;
    std::optional<std::vector<ListingSlot>> frozen;
    std::optional<std::string> draftKeywords;
    std::optional<std::vector<std::string>> markets; // only when two or more
    std::optional<std::int64_t> descriptionLength;
    std::optional<std::string> explanations; // "en" or "fr"; anything else means French
    std::optional<std::string> brief;        // present only for an app not yet released

    // A copy without the words' readings: what the AI is sent.
    FactsPack forAI() const;
    // The facts hash stored with a proposal: every input but the days counts.
    std::string hash() const;
    // Equal for two packs that hold the same measured facts, whatever the user's constraints,
    // the store's suggestions and the days.
    std::string measuresHash() const;
    // An empty brief counts: the pack is still one of an app not yet released.
    bool isNotOut() const { return brief.has_value(); }

    // SHA-256 of the stored form, 64 lower-case hexadecimal digits.
    static std::string sha(const FactsPack& pack);

    bool operator==(const FactsPack&) const = default;
};

// The stored and hashed form of a pack: compact, keys in ascending order at every depth, "/"
// written as "\/"; text that is not UTF-8 is replaced rather than refused, so no two packs ever
// fall back to one digest. Prompts embed `promptJSON`, which writes "/" as it is.
std::string storedJSON(const nlohmann::json& value);
std::string promptJSON(const nlohmann::json& value);

// JSON with the field names as keys; absent optionals are left out, and read as absent when
// missing or null. Whole numbers are read only from JSON integers.
void to_json(nlohmann::json& json, const FactRival& rival);
void from_json(const nlohmann::json& json, FactRival& rival);
void to_json(nlohmann::json& json, const FactEstimate& estimate);
void from_json(const nlohmann::json& json, FactEstimate& estimate);
void to_json(nlohmann::json& json, const FactReading& reading);
void from_json(const nlohmann::json& json, FactReading& reading);
void to_json(nlohmann::json& json, const FactWord& word);
void from_json(const nlohmann::json& json, FactWord& word);
void to_json(nlohmann::json& json, const FactsPack& pack);
void from_json(const nlohmann::json& json, FactsPack& pack);

} // namespace tallisk
