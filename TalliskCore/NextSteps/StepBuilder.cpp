/*
 * Merges findings by step id in a map, while a separate vector remembers the order in which ids
 * first came, since the map would return them sorted by id. Ordering of countries and of what
 * hangs on them waits until the steps are read out, so updates may append in any order.
 */
#include "NextSteps/StepBuilder.h"

#include "Strings/CountryOrder.h"

#include <algorithm>
#include <set>

namespace tallisk {

namespace {

// A country missing from the list counts as the first, as the list's own first one does.
template <typename Element, typename CountryOf>
void follow(std::vector<Element>& elements, const std::vector<std::string>& countries,
            CountryOf countryOf)
{
    const auto position = [&](const Element& element) {
        const auto found = std::find(countries.begin(), countries.end(), countryOf(element));
        return found == countries.end() ? std::ptrdiff_t{0} : found - countries.begin();
    };
    // The stable sort keeps entries of one country in the order the updates added them.
    std::stable_sort(elements.begin(), elements.end(),
                     [&](const Element& a, const Element& b) { return position(a) < position(b); });
}

} // namespace

void StepBuilder::add(const std::string& id, const std::function<NextStep()>& make,
                      const std::function<void(NextStep&)>& update)
{
    // make runs only for an unknown id; update runs on every call.
    auto found = m_steps.find(id);
    if (found == m_steps.end()) {
        m_order.push_back(id);
        found = m_steps.emplace(id, make()).first;
    }
    update(found->second);
}

std::vector<NextStep> StepBuilder::all() const
{
    std::vector<NextStep> steps;
    steps.reserve(m_order.size());
    for (const auto& id : m_order) {
        // Works on a copy, so the stored steps stay as collected and add can still follow.
        auto step = m_steps.at(id);
        // US, FR, US becomes FR, US here; sortedCountries then sets the final order, which must
        // stand before the three follow calls read it.
        const std::set<std::string> distinct(step.countries.begin(), step.countries.end());
        step.countries = sortedCountries({distinct.begin(), distinct.end()});
        follow(step.markets, step.countries,
               [](const MarketReading& reading) -> const std::string& { return reading.country; });
        follow(step.drafts, step.countries, [](const ListingDraft& draft) -> const std::string& {
            return draft.language.country;
        });
        follow(step.track, step.countries, [](const TrackTarget& target) -> const std::string& {
            return target.market.country;
        });
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace tallisk
