/*
 * Derives a phrase's opening score from what its search page showed, and converts the niche
 * finder's values to and from stored text, JSON and hashes. In Facts, reach() builds on
 * withinReach(), which builds on open(), and takes the difficulty from the median. Nothing is
 * cached, so each call works from the current fields.
 */
#include "Records/NicheFinder.h"

#include "Records/Competition.h"
#include "Records/Detail/Hashing.h"
#include "Records/JSONCoding.h"

#include <algorithm>

namespace tallisk::NicheFinder {

std::string_view rawValue(Source source)
{
    switch (source) {
    case Source::names:
        return "names";
    case Source::suggested:
        return "suggested";
    }
    // Reached only by a value outside the enumerators, which would then be stored as "names".
    return "names";
}

std::optional<Source> sourceFromRaw(std::string_view raw)
{
    // Compares through rawValue(), so both directions share one spelling; a new source must also
    // join this list to be readable.
    for (const auto source : {Source::names, Source::suggested}) {
        if (rawValue(source) == raw) return source;
    }
    return std::nullopt;
}

int Facts::open() const
{
    // The floor matters for long result lists: 14 results give 0 places, not -4.
    return std::max(0, 10 - results);
}

int Facts::withinReach() const
{
    // With 6 results, 3 of them weak, this is 4 + 3 = 7. The cap holds the sum at 10 if the two
    // counts overlap.
    return std::min(10, open() + weak);
}

std::optional<int> Facts::difficulty() const
{
    if (!medianRatings) return std::nullopt;
    return Competition::difficulty(*medianRatings);
}

std::optional<int> Facts::reach() const
{
    if (!medianRatings) return std::nullopt;
    const int places = std::clamp(withinReach(), 0, 10);
    const int hardness = std::clamp(Competition::difficulty(*medianRatings), 0, 100);
    // Places weigh 20 points and ease 80, computed in tenths; the 5 rounds to the nearest point.
    // With 5 places and difficulty 41: (100 + 472 + 5) / 10 = 57.
    return (20 * places + 8 * (100 - hardness) + 5) / 10;
}

void to_json(nlohmann::json& json, const TopApp& app)
{
    json = nlohmann::json{{"id", app.id}, {"name", app.name}};
    if (app.icon) json["icon"] = *app.icon;
    if (app.rating) json["rating"] = jsonNumber(*app.rating);
    if (app.ratings) json["ratings"] = *app.ratings;
}

void from_json(const nlohmann::json& json, TopApp& app)
{
    objectValue(json, "top app");
    // Filled apart and moved in last, so an exception on the way leaves `app` as it was.
    TopApp decoded;
    decoded.id = requiredString(json, "id");
    decoded.name = requiredString(json, "name");
    decoded.icon = optionalString(json, "icon");
    decoded.rating = optionalDouble(json, "rating");
    decoded.ratings = optionalInteger(json, "ratings");
    app = std::move(decoded);
}

std::string_view rawValue(Run::End end)
{
    switch (end) {
    case Run::End::finished:
        return "finished";
    case Run::End::stopped:
        return "stopped";
    case Run::End::offline:
        return "offline";
    case Run::End::unanswered:
        return "unanswered";
    case Run::End::blocked:
        return "blocked";
    }
    return "finished";
}

std::optional<Run::End> runEndFromRaw(std::string_view raw)
{
    // An end absent from this list could be written but would read back as none.
    for (const auto end : {Run::End::finished, Run::End::stopped, Run::End::offline,
                           Run::End::unanswered, Run::End::blocked}) {
        if (rawValue(end) == raw) return end;
    }
    return std::nullopt;
}

} // namespace tallisk::NicheFinder

std::size_t std::hash<tallisk::NicheFinder::Niche>::operator()(
    const tallisk::NicheFinder::Niche& niche) const noexcept
{
    std::size_t seed = 0;
    tallisk::detail::hashCombine(seed, tallisk::rawValue(niche.store));
    tallisk::detail::hashCombine(seed, niche.country);
    tallisk::detail::hashCombine(seed, niche.genre);
    tallisk::detail::hashCombine(seed, niche.market);
    return seed;
}

std::size_t std::hash<tallisk::NicheFinder::TopApp>::operator()(
    const tallisk::NicheFinder::TopApp& app) const noexcept
{
    std::size_t seed = 0;
    tallisk::detail::hashCombine(seed, app.id);
    tallisk::detail::hashCombine(seed, app.name);
    tallisk::detail::hashCombine(seed, app.icon);
    tallisk::detail::hashCombine(seed, app.rating);
    tallisk::detail::hashCombine(seed, app.ratings);
    return seed;
}
