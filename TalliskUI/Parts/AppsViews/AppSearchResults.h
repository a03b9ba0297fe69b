#pragma once

#include "FirstRun/AppSearch.h"
#include "Records/FoundCompetitor.h"
#include "Records/Store.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace tallisk {

class IconSource;

// What the stores answered a search by name on the apps page: the country searched, with a menu
// to search another, and one column per store (App Store, then Google Play) of the apps found, each
// with an Add button or a mark that it is already tracked. A pure view: it keeps nothing of its
// own, and every press goes back to its owner through the two actions.
class AppSearchResults final : public QWidget {
public:
    struct Inputs {
        std::map<Store, StoreAnswer> answers; // the last answer of each store searched
        bool searching = false;               // a search runs: waiting lines over any answer
        std::string country;                  // the country searched, two lower-case letters
        std::set<std::string> here;           // `FoundApp::id` of every tracked app
        std::optional<std::string> adding;    // `FoundApp::id` of the app being added
        const IconSource* icons = nullptr;    // where the icons come from; none: placeholders
    };

    AppSearchResults(Inputs inputs, std::function<void(const FoundApp&)> add,
                     std::function<void(const std::string&)> changeCountry,
                     QWidget* parent = nullptr);

    // The line under a found app's name: its subtitle, else its rating, else its store id.
    static std::string detail(const FoundApp& app);

private:
    QWidget* countryLine();
    QWidget* column(Store store);
    void addAnswer(Store store, QWidget* column);
    QWidget* row(const FoundApp& app, bool first, QWidget* parent);

    Inputs m_inputs;
    std::function<void(const FoundApp&)> m_add;
    std::function<void(const std::string&)> m_changeCountry;
};

} // namespace tallisk
