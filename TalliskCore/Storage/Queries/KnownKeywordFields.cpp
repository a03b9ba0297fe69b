/*
 * Recovers from an app's proposals the keyword field that was live when each was made, along with
 * the words to keep. The facts of a proposal are JSON text, and a proposal that does not read is
 * passed over, so one bad row does not cost the others. The newest comes first, and two proposals
 * for one locale give two entries.
 */
#include "Records/KnownKeywordField.h"
#include "Records/ListingSlot.h"
#include "Storage/Statement.h"
#include "Storage/StoredTime.h"
#include "Storage/TalliskDatabase.h"

#include <nlohmann/json.hpp>

namespace tallisk {

namespace {

// The facts' live listing and kept words; none when the facts do not read or hold no keyword
// field.
std::optional<KnownKeywordField> knownField(std::string locale, Instant createdAt,
                                            std::string_view facts)
{
    // With exceptions turned off, malformed text comes back as a discarded value, tested on the
    // next line.
    const auto json = nlohmann::json::parse(facts, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("live")) return std::nullopt;
    ListingText live;
    std::vector<std::string> keep;
    try {
        live = json.at("live").get<ListingText>();
        // A missing "keep" gives an empty list, but one of the wrong type rejects the whole
        // proposal.
        if (const auto found = json.find("keep"); found != json.end())
            keep = found->get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    const auto keywords = live.values.find(ListingSlot::keywords);
    if (keywords == live.values.end()) return std::nullopt;
    return KnownKeywordField{std::move(locale), createdAt, keywords->second, std::move(keep)};
}

} // namespace

std::vector<KnownKeywordField> TalliskDatabase::knownKeywordFields(Connection& c,
                                                                   std::int64_t appID)
{
    // The id settles the order of proposals with the same created_at.
    Statement s(c, "SELECT locale, created_at, facts FROM proposal WHERE app_id = ? "
                   "ORDER BY created_at DESC, id DESC");
    s.bind(1, appID);
    std::vector<KnownKeywordField> found;
    while (s.step()) {
        // Like any unreadable proposal, one without a readable date is left out.
        const auto createdAt = instantFromStored(s.text("created_at"));
        if (!createdAt) continue;
        if (auto field = knownField(s.text("locale"), *createdAt, s.text("facts")))
            found.push_back(std::move(*field));
    }
    return found;
}

std::vector<KnownKeywordField> TalliskDatabase::knownKeywordFields(std::int64_t appID) const
{
    return read([&](Connection& c) { return knownKeywordFields(c, appID); });
}

} // namespace tallisk
