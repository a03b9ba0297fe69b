/*
 * Holds the small calculations behind a step: character counts of a drafted field, keys and hashes
 * that tell placements and targets apart, rank figures as text, and the days on which further
 * kinds of steps can begin. The field figures share one character counter, and both start days
 * share one helper and differ only in the offset they pass.
 */
#include "NextSteps/NextStep.h"

#include "Strings/Language.h"
#include "Text/UnicodeText.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace tallisk {

namespace {

// The old seed is shifted into the new one, so the order of calls matters: equal objects must be
// mixed in the same order.
template <typename T> void mix(std::size_t& seed, const T& value)
{
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

std::int64_t characters(const std::optional<std::string>& text)
{
    return text ? static_cast<std::int64_t>(characterCount(*text)) : 0;
}

// The day a kind of step can first appear for someone who started measuring recently.
std::optional<Day> startsAfter(const NextStepsReport& report, std::int64_t offset)
{
    if (report.olderMeasurements || !report.firstMeasured) return std::nullopt;
    const auto start = report.firstMeasured->adding(offset);
    // With a first measurement on the 1st and an offset of 6, the start is the 7th: it is returned
    // through the 6th, and nothing from the 7th on.
    if (report.day < start) return start;
    return std::nullopt;
}

} // namespace

std::int64_t ListingDraft::Field::over() const
{
    return std::max<std::int64_t>(0, characters(text) - limit(slot));
}

std::optional<std::int64_t> ListingDraft::Field::cost() const
{
    // An empty live text still counts as 0 characters, so a 12-character draft then costs 12; an
    // absent text gives no figure.
    if (!text || !live) return std::nullopt;
    return characters(text) - characters(live);
}

std::optional<std::int64_t> ListingDraft::Field::left() const
{
    if (!live) return std::nullopt;
    return limit(slot) - characters(live);
}

// Step ids contain this text and dismissals are kept by id, so a changed format would bring back
// steps that were put aside.
std::string NextStep::Placement::key() const
{
    if (placementCase == Case::move) return "move:" + std::string(rawValue(slot));
    std::string key = "put:" + std::string(rawValue(slot)) + ":";
    for (std::size_t index = 0; index < words.size(); ++index) {
        if (index > 0) key += ' ';
        key += words[index];
    }
    return key;
}

std::string NextStep::mean(double value)
{
    const double rounded = std::round(value); // half away from zero
    // Only an exactly whole value ends here: 12 gives "12", but 11.97 goes on to the format below
    // and gives "12.0".
    if (rounded == value) return std::to_string(static_cast<std::int64_t>(rounded));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    std::string text = buffer;
    if (Strings::language() == UILanguage::fr) {
        for (auto& c : text)
            if (c == '.') c = ',';
    }
    return text;
}

std::optional<NextStep::Kind> nextStepKind(int rawValue)
{
    // The bound is the size of allKinds, so a kind added to the enum must be listed there too or
    // its raw value is refused.
    if (rawValue < 0 || rawValue >= static_cast<int>(NextStep::allKinds.size()))
        return std::nullopt;
    return static_cast<NextStep::Kind>(rawValue);
}

StepLine::StepLine(const std::optional<std::string>& country, std::optional<WeekRanks> week,
                   std::string text)
    : week(std::move(week)), text(std::move(text))
{
    if (country) countries.push_back(*country);
}

std::optional<std::string> StepLine::country() const
{
    if (countries.empty()) return std::nullopt;
    return countries.front();
}

std::optional<Day> NextStepsReport::nearStarts() const
{
    return startsAfter(*this, 6);
}

std::optional<Day> NextStepsReport::lostStarts() const
{
    return startsAfter(*this, 13);
}

} // namespace tallisk

std::size_t std::hash<tallisk::NextStep::Placement>::operator()(
    const tallisk::NextStep::Placement& placement) const noexcept
{
    using tallisk::NextStep;
    std::size_t seed = 0;
    const bool isPut = placement.placementCase == NextStep::Placement::Case::put;
    tallisk::mix(seed, isPut ? 0 : 1);
    // Moves that differ only in words would share a hash, which is allowed because equality still
    // tells them apart.
    if (isPut) {
        tallisk::mix(seed, placement.words.size());
        for (const auto& word : placement.words)
            tallisk::mix(seed, word);
    }
    tallisk::mix(seed, std::string(tallisk::rawValue(placement.slot)));
    return seed;
}

std::size_t
std::hash<tallisk::TrackTarget>::operator()(const tallisk::TrackTarget& target) const noexcept
{
    std::size_t seed = 0;
    tallisk::mix(seed, target.text);
    tallisk::mix(seed, target.concept_);
    tallisk::mix(seed, std::string(tallisk::rawValue(target.market.store)));
    tallisk::mix(seed, target.market.country);
    tallisk::mix(seed, target.market.language);
    tallisk::mix(seed, target.market.storefrontID.has_value() ? 1 : 0);
    if (target.market.storefrontID) tallisk::mix(seed, *target.market.storefrontID);
    return seed;
}
