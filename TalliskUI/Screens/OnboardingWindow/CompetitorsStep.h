#pragma once

#include "Pages/Onboarding/OnboardingModel.h"
#include "Records/FoundCompetitor.h"
#include "Records/Store.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;

namespace tallisk {

class IconSource;
class ChoiceChip;
class OutlineButton;
class Panel;
class PanelTitle;
class ToneLabel;

// The page of the competitors step: where the user's app stands on each searched keyword, per
// store; per store, the apps found ahead of it, each with a chip to follow it (five a store at
// most); and at the bottom a search by hand for a competitor the keywords did not meet. It keeps
// only whether the keyword lists are unfolded: every list, count and decision is the first-run
// model's, and every action goes back to it.
class CompetitorsStep final : public QWidget {
public:
    using Searching = OnboardingModel::Searching;
    using NameCheck = OnboardingModel::NameCheck;

    // One row of a store's column, with what the model says of it.
    struct Row {
        OnboardingModel::CompetitorRow row;
        std::string why;
        bool chosen = false;
        bool operator==(const Row&) const = default;
    };
    // What one store shows.
    struct Column {
        Store store = Store::appStore;
        std::optional<Standing> standing;
        std::vector<Row> rows;
        bool full = false;
        std::int64_t moreFound = 0;
        bool canShowLess = false;
        // The keyword searches the store answered; none without a tally.
        std::optional<std::int64_t> searchedKeywords;
        // The hand search: the store's answer, and its apps that are not the user's.
        std::optional<StoreAnswer> rivalAnswer;
        std::vector<FoundApp> rivalResults;
        std::vector<bool> rivalChosen; // per rival result
        bool operator==(const Column&) const = default;
    };
    struct Values {
        std::vector<Column> columns; // in the model's store order
        std::map<Store, NameCheck> nameChecks;
        std::size_t discoveryCountries = 0;
        bool discovering = false;
        std::int64_t asked = 0;
        std::int64_t toAsk = 0;
        std::int64_t unanswered = 0;
        std::string rivalQuery;
        Searching rivalSearching = Searching::idle;
        std::optional<std::string> rivalMessage;
        bool adding = false;
        // The country a store found nothing in: the first discovery country, else the search's.
        std::string rivalCountry;
        bool operator==(const Values&) const = default;
    };
    struct Actions {
        std::function<void(const FoundApp& app)> toggle;
        std::function<void(Store store)> showMore;
        std::function<void(Store store)> showLess;
        std::function<void(const std::string& query)> setRivalQuery;
        std::function<void()> searchRival;
    };

    // Keyword lists longer than this fold to `kFolded` lines.
    static constexpr std::size_t kFoldAbove = 5;
    static constexpr std::size_t kFolded = 5;
    // The competitor search covers this many of the plan's countries.
    static constexpr std::int64_t kSearchedCountries = 3;

    static Values valuesOf(const OnboardingModel& model);
    static Actions actionsOn(OnboardingModel& model);

    // Follows the model from now on.
    // The apps' icons come from `icons`; none: placeholders.
    explicit CompetitorsStep(OnboardingModel& model, const IconSource* icons = nullptr,
                             QWidget* parent = nullptr);
    CompetitorsStep(Values values, Actions actions, const IconSource* icons = nullptr,
                    QWidget* parent = nullptr);

    const Values& values() const { return m_values; }
    void setValues(Values values);

    // The stores that have a standing, in column order.
    static std::vector<std::pair<Store, Standing>> standings(const Values& values);
    // The first keyword a store searched as another term, with that term.
    static std::optional<std::pair<std::string, std::string>>
    correctedPair(const std::vector<std::pair<Store, Standing>>& standings);
    // The name check reads well only at rank 3 or better.
    static bool nameCheckGood(const NameCheck& check);
    // A hand search may start: the query is not blank, no search runs and nothing is being added.
    static bool rivalSearchAllowed(const Values& values);

    bool everyKeyword() const { return m_everyKeyword; }
    void setEveryKeyword(bool every);

    // The place panel; none while no store has a standing.
    Panel* placePanel() const { return m_placePanel; }
    PanelTitle* placeTitle() const { return m_placeTitle; }
    // The keyword lines shown per store.
    const std::map<Store, std::vector<QWidget*>>& keywordLines() const { return m_keywordLines; }
    // Each store's column panel, title and follow chips (by app id, in row order).
    Panel* column(Store store) const;
    PanelTitle* columnTitle(Store store) const;
    const std::vector<std::pair<std::string, ChoiceChip*>>& chips(Store store) const;
    // The hand search: its field, button, and the chips of its results per store.
    QLineEdit& rivalField() const { return *m_field; }
    ToneLabel& rivalStillText() const { return *m_stillText; }
    OutlineButton& rivalButton() const { return *m_searchButton; }
    const std::vector<std::pair<std::string, ChoiceChip*>>& rivalChips(Store store) const;
    QWidget& byHandPanel() const;

private:
    void rebuild();
    void rebuildTop();
    void rebuildByHand();
    void refreshField();
    QWidget* placeContent();
    QWidget* storeStanding(Store store, const Standing& standing, QWidget* parent);
    QWidget* columnContent(const Column& column);
    QWidget* emptyColumn(const Column& column, QWidget* parent);
    QWidget* rowView(const Column& column, const Row& row, bool first, QWidget* parent);
    QWidget* rivalColumn(const Column& column, QWidget* parent);
    ChoiceChip* followChip(const FoundApp& app, bool chosen, bool full, QWidget* parent);
    QWidget* fieldView(QWidget* parent);

    Values m_values;
    Actions m_actions;
    const IconSource* m_icons = nullptr;
    bool m_everyKeyword = false;
    QWidget* m_top;
    Panel* m_byHand;
    QWidget* m_results = nullptr;
    QLineEdit* m_field = nullptr;
    ToneLabel* m_stillText = nullptr;
    OutlineButton* m_searchButton = nullptr;
    Panel* m_placePanel = nullptr;
    PanelTitle* m_placeTitle = nullptr;
    std::map<Store, std::vector<QWidget*>> m_keywordLines;
    std::map<Store, Panel*> m_columns;
    std::map<Store, PanelTitle*> m_columnTitles;
    std::map<Store, std::vector<std::pair<std::string, ChoiceChip*>>> m_chips;
    std::map<Store, std::vector<std::pair<std::string, ChoiceChip*>>> m_rivalChips;
};

} // namespace tallisk
