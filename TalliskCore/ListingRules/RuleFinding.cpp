/*
 * Builds, describes and stores listing findings around one table, kCases, that ties each case to
 * its JSON name, payload shape and usual severity. The factories fill the shared fields of
 * FindingKind; the RuleFinding constructor then looks the severity up, and message picks the
 * sentence from the same fields. Writing JSON follows the payload shape in the table and reading
 * follows it back, so the factories, message and both JSON switches must agree on which field
 * holds what. isPreparable looks at severities alone, whether derived or read from storage.
 */
#include "ListingRules/RuleFinding.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Strings/Finding.h"
#include "Strings/Listing.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace tallisk {

namespace {

using Case = FindingKind::Case;

// What a case carries, and under which member names its JSON payload holds it.
enum class Payload {
    none,
    countLimit,     // "count", "limit"
    pluralSingular, // "plural", "singular"
    text,           // "_0": a text
    wordSlot,       // "word", "slot"
    id,             // "_0": an integer
    leftOf,         // "left", "of"
};

struct CaseInfo {
    Case which;
    std::string_view name;
    Payload payload;
    Severity severity; // `claim` depends on the slot instead
};

// Every case needs a row, because info relies on finding one. The names are the stored JSON
// members, so changing one makes findings already written under it unreadable; the order of the
// rows has no effect.
constexpr std::array kCases{
    CaseInfo{Case::tooLong, "tooLong", Payload::countLimit, Severity::blocking},
    CaseInfo{Case::empty, "empty", Payload::none, Severity::blocking},
    CaseInfo{Case::spaceAroundComma, "spaceAroundComma", Payload::none, Severity::warning},
    CaseInfo{Case::emptyKeyword, "emptyKeyword", Payload::none, Severity::warning},
    CaseInfo{Case::plural, "plural", Payload::pluralSingular, Severity::warning},
    CaseInfo{Case::duplicateWord, "duplicateWord", Payload::text, Severity::warning},
    CaseInfo{Case::wordApp, "wordApp", Payload::none, Severity::warning},
    CaseInfo{Case::alsoIn, "alsoIn", Payload::wordSlot, Severity::advice},
    CaseInfo{Case::competitorName, "competitorName", Payload::text, Severity::blocking},
    CaseInfo{Case::competitorWord, "competitorWord", Payload::text, Severity::warning},
    CaseInfo{Case::underFilled, "underFilled", Payload::countLimit, Severity::advice},
    CaseInfo{Case::brandMissing, "brandMissing", Payload::text, Severity::blocking},
    CaseInfo{Case::emoji, "emoji", Payload::none, Severity::blocking},
    CaseInfo{Case::claim, "claim", Payload::text, Severity::advice},
    CaseInfo{Case::allCaps, "allCaps", Payload::text, Severity::advice},
    CaseInfo{Case::targetMissing, "targetMissing", Payload::text, Severity::warning},
    CaseInfo{Case::unknownFact, "unknownFact", Payload::id, Severity::warning},
    CaseInfo{Case::mustKeep, "mustKeep", Payload::text, Severity::blocking},
    CaseInfo{Case::repairFailed, "repairFailed", Payload::text, Severity::advice},
    CaseInfo{Case::frozenChanged, "frozenChanged", Payload::none, Severity::blocking},
    CaseInfo{Case::removedWithoutReason, "removedWithoutReason", Payload::text, Severity::warning},
    CaseInfo{Case::wordsLeftOut, "wordsLeftOut", Payload::leftOf, Severity::advice},
};

const CaseInfo& info(Case which)
{
    return *std::find_if(kCases.begin(), kCases.end(),
                         [&](const CaseInfo& c) { return c.which == which; });
}

FindingKind made(Case which)
{
    // Fields the case does not use stay at their defaults. The defaulted equality depends on this,
    // since it compares them all.
    FindingKind kind;
    kind.which = which;
    return kind;
}

FindingKind withText(Case which, std::string text)
{
    FindingKind kind = made(which);
    kind.text = std::move(text);
    return kind;
}

FindingKind withCounts(Case which, std::int64_t count, std::int64_t limit)
{
    // Several cases share these two numbers, so their meaning comes from the case: a length and
    // its limit, or left and of for wordsLeftOut.
    FindingKind kind = made(which);
    kind.count = count;
    kind.limit = limit;
    return kind;
}

// A stored count is a JSON integer: 34.0 or 1.5 is refused rather than rounded.
std::int64_t countMember(const nlohmann::json& payload, std::string_view key)
{
    const nlohmann::json& value = requiredMember(payload, key);
    if (!value.is_number_integer())
        throw DecodingError::typeMismatch("Expected to decode Int for \"" + std::string(key) +
                                          "\" but found another value instead.");
    return integerValue(value, key);
}

} // namespace

FindingKind FindingKind::tooLong(std::int64_t count, std::int64_t limit)
{
    return withCounts(Case::tooLong, count, limit);
}
FindingKind FindingKind::empty()
{
    return made(Case::empty);
}
FindingKind FindingKind::spaceAroundComma()
{
    return made(Case::spaceAroundComma);
}
FindingKind FindingKind::emptyKeyword()
{
    return made(Case::emptyKeyword);
}
FindingKind FindingKind::plural(std::string plural, std::string singular)
{
    // text holds the plural and other the singular. Both are strings, so swapping them here would
    // compile and show only in the messages and the JSON.
    FindingKind kind = withText(Case::plural, std::move(plural));
    kind.other = std::move(singular);
    return kind;
}
FindingKind FindingKind::duplicateWord(std::string word)
{
    return withText(Case::duplicateWord, std::move(word));
}
FindingKind FindingKind::wordApp()
{
    return made(Case::wordApp);
}
FindingKind FindingKind::alsoIn(std::string word, ListingSlot slot)
{
    FindingKind kind = withText(Case::alsoIn, std::move(word));
    // This is the field that already holds the word; the slot the finding is about is stored in
    // RuleFinding.
    kind.slot = slot;
    return kind;
}
FindingKind FindingKind::competitorName(std::string item)
{
    return withText(Case::competitorName, std::move(item));
}
FindingKind FindingKind::competitorWord(std::string item)
{
    return withText(Case::competitorWord, std::move(item));
}
FindingKind FindingKind::underFilled(std::int64_t count, std::int64_t limit)
{
    return withCounts(Case::underFilled, count, limit);
}
FindingKind FindingKind::brandMissing(std::string brand)
{
    return withText(Case::brandMissing, std::move(brand));
}
FindingKind FindingKind::emoji()
{
    return made(Case::emoji);
}
FindingKind FindingKind::claim(std::string claim)
{
    return withText(Case::claim, std::move(claim));
}
FindingKind FindingKind::allCaps(std::string word)
{
    return withText(Case::allCaps, std::move(word));
}
FindingKind FindingKind::targetMissing(std::string word)
{
    return withText(Case::targetMissing, std::move(word));
}
FindingKind FindingKind::unknownFact(std::int64_t id)
{
    // The id travels in count. limit gets 0, its default, so a kind read back from JSON, where the
    // id alone is stored, equals the one made here.
    return withCounts(Case::unknownFact, id, 0);
}
FindingKind FindingKind::mustKeep(std::string word)
{
    return withText(Case::mustKeep, std::move(word));
}
FindingKind FindingKind::repairFailed(std::string message)
{
    return withText(Case::repairFailed, std::move(message));
}
FindingKind FindingKind::frozenChanged()
{
    return made(Case::frozenChanged);
}
FindingKind FindingKind::removedWithoutReason(std::string term)
{
    return withText(Case::removedWithoutReason, std::move(term));
}
FindingKind FindingKind::wordsLeftOut(std::int64_t left, std::int64_t of)
{
    return withCounts(Case::wordsLeftOut, left, of);
}

// The severity is looked up through this->kind because the parameter of the same name has been
// moved from by then. Members are set in the order of their declaration, so kind has to stay
// declared before severity.
RuleFinding::RuleFinding(ListingSlot slot, FindingKind kind)
    : slot(slot), kind(std::move(kind)), severity(info(this->kind.which).severity)
{
    // The table holds one severity per case, so the exception is made here: a claim in the title
    // blocks, while one in the short description keeps the table's advice.
    if (this->kind.which == Case::claim && slot == ListingSlot::title)
        severity = Severity::blocking;
}

std::string RuleFinding::message() const
{
    namespace F = Strings::Finding;
    const std::string_view label = Strings::Listing::label(slot);
    const std::string& t = kind.text;
    switch (kind.which) {
    case Case::tooLong:
        // The last argument is the excess: 34 characters against a limit of 30 gives 4.
        // underFilled below turns the subtraction round to give the room left, so 82 of 100 gives
        // 18.
        return F::tooLong(label, kind.count, kind.limit, kind.count - kind.limit);
    case Case::empty:
        return F::empty(label);
    case Case::spaceAroundComma:
        return F::spaceAroundComma(label);
    case Case::emptyKeyword:
        return F::emptyKeyword(label);
    case Case::plural:
        return F::plural(label, t, kind.other);
    case Case::duplicateWord:
        return F::duplicate(label, t);
    case Case::wordApp:
        return F::wordApp(label);
    case Case::alsoIn:
        // Two sentences cover this case: a slot other than name, an unset one included, reads as
        // the subtitle.
        return kind.slot == ListingSlot::name ? F::alsoInName(label, t)
                                              : F::alsoInSubtitle(label, t);
    case Case::competitorName:
        return F::competitorName(label, t);
    case Case::competitorWord:
        return F::competitorWord(label, t);
    case Case::underFilled:
        return F::underFilled(label, kind.count, kind.limit, kind.limit - kind.count);
    case Case::brandMissing:
        return F::brandMissing(label, t);
    case Case::emoji:
        return F::emoji(label);
    case Case::claim:
        // Follows the same split as the constructor, so the title's own sentence goes with the
        // blocking severity.
        return slot == ListingSlot::title ? F::claimInTitle(label, t) : F::claim(label, t);
    case Case::allCaps:
        return F::allCaps(label, t);
    case Case::targetMissing:
        return F::targetMissing(t);
    case Case::unknownFact:
        return F::unknownFact(kind.count);
    case Case::mustKeep:
        return F::mustKeep(label, t);
    case Case::repairFailed:
        return F::repairFailed(t);
    case Case::frozenChanged:
        return F::frozenChanged(label);
    case Case::removedWithoutReason:
        return F::removedWithoutReason(label, t);
    case Case::wordsLeftOut:
        return F::wordsLeftOut(kind.count, kind.limit);
    }
    // Reached only if which holds a value outside the enum. Having no default label lets the
    // compiler warn when a new case is not handled above.
    return {};
}

bool isPreparable(const std::vector<RuleFinding>& findings)
{
    // An empty list passes, and so do warnings and advice in any number.
    return std::none_of(findings.begin(), findings.end(), [](const RuleFinding& finding) {
        return finding.severity == Severity::blocking;
    });
}

std::string_view rawValue(Severity severity)
{
    switch (severity) {
    case Severity::advice:
        return "advice";
    case Severity::warning:
        return "warning";
    case Severity::blocking:
        return "blocking";
    }
    return "advice";
}

std::optional<Severity> severityFromRaw(std::string_view raw)
{
    // Searching through rawValue keeps one spelling for both directions. The match is exact, so
    // "Blocking" gives nothing.
    for (Severity severity : {Severity::advice, Severity::warning, Severity::blocking}) {
        if (rawValue(severity) == raw) return severity;
    }
    return std::nullopt;
}

void to_json(nlohmann::json& json, Severity severity)
{
    json = rawValue(severity);
}

void from_json(const nlohmann::json& json, Severity& severity)
{
    const std::string raw = stringValue(json, "severity");
    const auto known = severityFromRaw(raw);
    // An unknown word is an error rather than a fallback to some severity, and the caller's value
    // is untouched when this throws.
    if (!known)
        throw DecodingError::dataCorrupted("Cannot initialize Severity from invalid String value " +
                                           raw);
    severity = *known;
}

void to_json(nlohmann::json& json, const FindingKind& kind)
{
    const CaseInfo& c = info(kind.which);
    // Starting from an object matters for the cases without payload: they are written as {} and
    // not as null, and reading passes the payload through objectValue.
    nlohmann::json payload = nlohmann::json::object();
    switch (c.payload) {
    case Payload::none:
        break;
    case Payload::countLimit:
        payload = {{"count", kind.count}, {"limit", kind.limit}};
        break;
    case Payload::pluralSingular:
        payload = {{"plural", kind.text}, {"singular", kind.other}};
        break;
    case Payload::text:
        payload = {{"_0", kind.text}};
        break;
    case Payload::wordSlot:
        // An alsoIn kind whose slot was never set is written with name, so it reads back with a
        // slot and no longer equals the kind that was written.
        payload = {{"word", kind.text}, {"slot", kind.slot.value_or(ListingSlot::name)}};
        break;
    case Payload::id:
        payload = {{"_0", kind.count}};
        break;
    case Payload::leftOf:
        payload = {{"left", kind.count}, {"of", kind.limit}};
        break;
    }
    json = nlohmann::json{{std::string(c.name), std::move(payload)}};
}

void from_json(const nlohmann::json& json, FindingKind& kind)
{
    objectValue(json, "kind");
    const CaseInfo* found = nullptr;
    int named = 0;
    // The object is searched for the table's names, not the other way round, which is why foreign
    // members go unnoticed. {"empty": {}, "x": 1} counts one name and reads as empty; {"empty":
    // {}, "emoji": {}} counts two and is refused, as is an object with no case name.
    for (const CaseInfo& c : kCases) {
        if (!json.contains(c.name)) continue;
        found = &c;
        ++named;
    }
    if (named != 1)
        throw DecodingError::typeMismatch("Invalid number of keys found, expected one.");
    const nlohmann::json& payload = objectValue(json.at(found->name), found->name);
    // Values are gathered in a local, so a throw below leaves the caller's kind as it was.
    FindingKind read = made(found->which);
    switch (found->payload) {
    case Payload::none:
        break;
    case Payload::countLimit:
        read.count = countMember(payload, "count");
        read.limit = countMember(payload, "limit");
        break;
    case Payload::pluralSingular:
        read.text = requiredString(payload, "plural");
        read.other = requiredString(payload, "singular");
        break;
    case Payload::text:
        read.text = requiredString(payload, "_0");
        break;
    case Payload::wordSlot:
        read.text = requiredString(payload, "word");
        read.slot = requiredMember(payload, "slot").get<ListingSlot>();
        break;
    case Payload::id:
        read.count = countMember(payload, "_0");
        break;
    case Payload::leftOf:
        read.count = countMember(payload, "left");
        read.limit = countMember(payload, "of");
        break;
    }
    kind = std::move(read);
}

void to_json(nlohmann::json& json, const RuleFinding& finding)
{
    json = nlohmann::json{
        {"slot", finding.slot}, {"kind", finding.kind}, {"severity", finding.severity}};
}

void from_json(const nlohmann::json& json, RuleFinding& finding)
{
    objectValue(json, "finding");
    // The default constructor is used so that the severity comes from the JSON and not from the
    // table: a title claim stored as advice stays advice. As with the kind, the caller's finding
    // changes only once all three members have been read.
    RuleFinding read;
    read.slot = requiredMember(json, "slot").get<ListingSlot>();
    read.kind = requiredMember(json, "kind").get<FindingKind>();
    read.severity = requiredMember(json, "severity").get<Severity>();
    finding = std::move(read);
}

} // namespace tallisk
