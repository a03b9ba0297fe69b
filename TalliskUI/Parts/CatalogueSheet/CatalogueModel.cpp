/*
 * Holds the selection rules of a catalogue, apart from any widget. The lists arrive through land,
 * while ticks are kept as a set of ids beside them, so filtering or replacing the lists leaves the
 * ticks alone. Both the bulk choice and the views go through shown, and a commit takes chosenApps,
 * which ignores the filter.
 */
#include "CatalogueSheet/CatalogueModel.h"

#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <algorithm>

namespace tallisk {

CatalogueModel::CatalogueModel(std::set<std::string> here, bool keepsForLater,
                               std::set<std::string> chosen)
    : chosen(std::move(chosen)), m_here(std::move(here)), m_keepsForLater(keepsForLater)
{
}

std::vector<CatalogueApp> CatalogueModel::shown(const CatalogueList& list) const
{
    const auto needle = searchFolded(trimmedWhitespace(filter));
    // A filter that is empty or only white space shows the whole list.
    if (needle.empty()) return list.apps;
    std::vector<CatalogueApp> shown;
    for (const auto& app : list.apps) {
        if (searchFolded(app.name).find(needle) != std::string::npos ||
            lowercased(app.storeID).find(needle) != std::string::npos)
            shown.push_back(app);
    }
    return shown;
}

void CatalogueModel::toggle(const CatalogueApp& app)
{
    const auto id = app.id();
    if (m_here.contains(id)) return;
    // Erasing returns how many ids went: 0 means the app was not ticked, so it is ticked now.
    if (!chosen.erase(id)) chosen.insert(id);
}

void CatalogueModel::choose(bool tick, const CatalogueList& list)
{
    for (const auto& app : shown(list)) {
        const auto id = app.id();
        if (m_here.contains(id)) continue;
        if (tick) {
            chosen.insert(id);
        } else {
            chosen.erase(id);
        }
    }
}

std::vector<CatalogueApp> CatalogueModel::chosenApps() const
{
    std::vector<CatalogueApp> apps;
    for (const auto& list : lists) {
        for (const auto& app : list.apps) {
            const auto id = app.id();
            // The ticks handed to the constructor may include apps already here, so they are left
            // out again at this point. A ticked id that no list holds yields nothing.
            if (chosen.contains(id) && !m_here.contains(id)) apps.push_back(app);
        }
    }
    return apps;
}

void CatalogueModel::land(std::vector<CatalogueList> read)
{
    lists = std::move(read);
    const bool any = std::any_of(lists.begin(), lists.end(),
                                 [](const CatalogueList& list) { return !list.apps.empty(); });
    state = any ? State::read : State::nothing;
}

} // namespace tallisk
