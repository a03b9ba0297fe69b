#pragma once

#include "AppModel/AppModelState.h"
#include "DeveloperCatalogue/CatalogueList.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

// The state of the developer-catalogue sheet and its selection rules: the lists read from the
// user's store accounts or the stores' developer pages, the apps ticked, the filter, and the
// answer of the last commit. Apps already present (`here`) show ticked and can never be ticked,
// unticked, counted or committed. Ids are `CatalogueApp::id` ("ios:123").
class CatalogueModel {
public:
    enum class State { reading, read, nothing };

    // `keepsForLater`: the first-run window only notes the ticked apps; the apps page adds them.
    CatalogueModel(std::set<std::string> here, bool keepsForLater, std::set<std::string> chosen);

    State state = State::reading;
    std::vector<CatalogueList> lists;
    std::set<std::string> chosen;
    std::string filter;
    bool working = false;
    std::optional<ActionOutcome> outcome;

    const std::set<std::string>& here() const { return m_here; }
    bool keepsForLater() const { return m_keepsForLater; }

    // The list's apps whose name (or store id, in lower case) holds the filter, in list order;
    // the name is compared without regard to case or diacritics.
    std::vector<CatalogueApp> shown(const CatalogueList& list) const;
    void toggle(const CatalogueApp& app);
    // Ticks or unticks every shown app of the list; hidden apps and other lists keep their state.
    void choose(bool tick, const CatalogueList& list);
    // The apps a commit hands over: ticked ones of every list, in order, filter or not.
    std::vector<CatalogueApp> chosenApps() const;
    // The read's lists, then its state: `read` when a list holds an app, else `nothing`.
    void land(std::vector<CatalogueList> read);

private:
    std::set<std::string> m_here;
    bool m_keepsForLater;
};

} // namespace tallisk
