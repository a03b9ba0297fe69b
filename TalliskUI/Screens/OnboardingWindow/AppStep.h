#pragma once

#include "CatalogueSheet/CatalogueSheet.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppSearch.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "OnboardingWindow/StepPorts.h"
#include "Records/FoundCompetitor.h"
#include "Records/Store.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace tallisk {

class OutlineButton;
class ToneLabel;

// The page of the app step: a search of both stores by name (or a pasted store link, which adds
// that very app), one column per store of the apps found in the store's order, a chip on each to
// mark it as the user's own (one per store), and, once one is marked, a panel to pick the
// developer's other apps from their catalogue for later. It keeps only its catalogue sheet: what
// it shows comes from the first-run model and every press goes back to it.
class AppStep final : public QWidget {
public:
    struct Values {
        std::string query;
        std::string searchCountry = "us";
        OnboardingModel::Searching searching = OnboardingModel::Searching::idle;
        std::map<Store, StoreAnswer> answers;
        std::map<Store, FoundApp> mine;
        // The rows of each store's column: the model's `results`.
        std::map<Store, std::vector<FoundApp>> results;
        std::vector<CatalogueApp> otherApps;
        bool adding = false;
        bool operator==(const Values&) const = default;
    };
    struct Actions {
        std::function<void(std::string)> setQuery;
        std::function<void(std::string)> setSearchCountry;
        std::function<void()> search;
        std::function<void(const FoundApp&)> toggleMine;
        std::function<void(std::vector<CatalogueApp>)> setOtherApps;
    };

    static constexpr std::array kColumns{Store::appStore, Store::googlePlay};

    static Values valuesOf(const OnboardingModel& model);
    static Actions actionsOn(OnboardingModel& model);

    // Follows the model from now on.
    AppStep(OnboardingModel& model, StepPorts ports, QWidget* parent = nullptr);
    AppStep(Values values, Actions actions, StepPorts ports, QWidget* parent = nullptr);

    const Values& values() const { return m_values; }
    void setValues(Values values);

    // Whether the text is not blank and nothing is being searched or added.
    static bool searchAllowed(const Values& values);
    // The line under a found app's name: its subtitle, else its rating, else its store id.
    static std::string secondLine(const FoundApp& app);

    QLineEdit& field() const { return *m_field; }
    ToneLabel& stillText() const { return *m_stillText; }
    OutlineButton& searchButton() const { return *m_searchButton; }
    QWidget& countryLabel() const { return *m_countryLabel; }
    // The column of a store, under its title; the others panel (none while no app is marked).
    QWidget* column(Store store) const;
    QWidget* othersPanel() const { return m_others; }
    OutlineButton* catalogueButton() const { return m_catalogueButton; }
    ToneLabel* notListed() const { return m_notListed; }

    // Opens the catalogue sheet over a new catalogue model, reading the catalogue again.
    void openCatalogue();
    CatalogueSheet* catalogue() const { return m_catalogue; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* searchBar();
    void rebuildColumns();
    void rebuildOthers();
    void refreshBar();
    QWidget* answer(Store store, QWidget* parent);
    QWidget* rows(Store store, QWidget* parent);
    QWidget* row(const FoundApp& app, QWidget* parent);
    bool still() const;

    Values m_values;
    Actions m_actions;
    StepPorts m_ports;
    QLineEdit* m_field = nullptr;
    ToneLabel* m_stillText = nullptr;
    ToneLabel* m_countryText = nullptr;
    QWidget* m_countryLabel = nullptr;
    OutlineButton* m_searchButton = nullptr;
    std::map<Store, QVBoxLayout*> m_columnBodies;
    std::map<Store, QWidget*> m_answers;
    QVBoxLayout* m_results = nullptr;
    QVBoxLayout* m_page = nullptr;
    ToneLabel* m_notListed = nullptr;
    QWidget* m_others = nullptr;
    OutlineButton* m_catalogueButton = nullptr;
    QPointer<CatalogueSheet> m_catalogue;
    bool m_appeared = false;
};

} // namespace tallisk
