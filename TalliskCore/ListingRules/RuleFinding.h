#pragma once

#include "Records/ListingSlot.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// How grave a finding is: a blocking one keeps a proposal from being prepared in a store console,
// anything above advice asks the AI for a repair, advice is only shown.
enum class Severity { advice, warning, blocking };

// "advice", "warning", "blocking".
std::string_view rawValue(Severity severity);
std::optional<Severity> severityFromRaw(std::string_view raw);

// What is wrong in a listing, with the words or numbers that describe it. Each case is made by
// the static function of its name; only the fields its comment names are used, the others keep
// their defaults, so two kinds are equal exactly when case and payload are.
struct FindingKind {
    enum class Case {
        tooLong,              // count, limit
        empty,                //
        spaceAroundComma,     //
        emptyKeyword,         //
        plural,               // text: the plural, other: the singular
        duplicateWord,        // text: the word
        wordApp,              //
        alsoIn,               // text: the word, slot: the field that already holds it
        competitorName,       // text: the keyword item
        competitorWord,       // text: the keyword item
        underFilled,          // count, limit
        brandMissing,         // text: the brand
        emoji,                //
        claim,                // text: the claim phrase or word
        allCaps,              // text: the word
        targetMissing,        // text: the targeted word
        unknownFact,          // count: the fact id
        mustKeep,             // text: the word to keep
        repairFailed,         // text: the failure's message
        frozenChanged,        //
        removedWithoutReason, // text: the removed term
        wordsLeftOut,         // count: left, limit: of
    };

    Case which = Case::empty;
    std::string text;
    std::string other;
    std::int64_t count = 0;
    std::int64_t limit = 0;
    std::optional<ListingSlot> slot;

    static FindingKind tooLong(std::int64_t count, std::int64_t limit);
    static FindingKind empty();
    static FindingKind spaceAroundComma();
    static FindingKind emptyKeyword();
    static FindingKind plural(std::string plural, std::string singular);
    static FindingKind duplicateWord(std::string word);
    static FindingKind wordApp();
    static FindingKind alsoIn(std::string word, ListingSlot slot);
    static FindingKind competitorName(std::string item);
    static FindingKind competitorWord(std::string item);
    static FindingKind underFilled(std::int64_t count, std::int64_t limit);
    static FindingKind brandMissing(std::string brand);
    static FindingKind emoji();
    static FindingKind claim(std::string claim);
    static FindingKind allCaps(std::string word);
    static FindingKind targetMissing(std::string word);
    static FindingKind unknownFact(std::int64_t id);
    static FindingKind mustKeep(std::string word);
    static FindingKind repairFailed(std::string message);
    static FindingKind frozenChanged();
    static FindingKind removedWithoutReason(std::string term);
    static FindingKind wordsLeftOut(std::int64_t left, std::int64_t of);

    bool operator==(const FindingKind&) const = default;
};

// One fault found in a listing. Made with (slot, kind), which sets the severity from the kind; a
// decoded finding keeps the severity it was stored with.
struct RuleFinding {
    ListingSlot slot = ListingSlot::name;
    FindingKind kind;
    Severity severity = Severity::blocking;

    RuleFinding() = default;
    RuleFinding(ListingSlot slot, FindingKind kind);

    // The finding's sentence in the interface language, led by the label of its own slot.
    std::string message() const;

    bool operator==(const RuleFinding&) const = default;
};

// Whether a listing with these findings may be prepared in a store console: none is blocking.
bool isPreparable(const std::vector<RuleFinding>& findings);

void to_json(nlohmann::json& json, Severity severity);
void from_json(const nlohmann::json& json, Severity& severity);
// An object with one member named after the case, holding the payload: {"tooLong": {"count": 34,
// "limit": 30}}, {"empty": {}}, {"duplicateWord": {"_0": "photo"}}. Reading ignores members that
// are no case name and payload members it does not need; counts must be JSON integers.
void to_json(nlohmann::json& json, const FindingKind& kind);
void from_json(const nlohmann::json& json, FindingKind& kind);
// {"slot": "keywords", "kind": {…}, "severity": "warning"}.
void to_json(nlohmann::json& json, const RuleFinding& finding);
void from_json(const nlohmann::json& json, RuleFinding& finding);

} // namespace tallisk
