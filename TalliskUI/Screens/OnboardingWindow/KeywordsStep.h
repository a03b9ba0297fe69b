#pragma once

#include "FirstRun/OnboardingKeywords.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "FirstRun/OnboardingPlan.h"
#include "Records/IdeaCheck.h"
#include "Records/Market.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

class ChoiceChip;
class OutlineButton;
class Panel;
class ToneLabel;

// The capsule of one market: the country's flag and the store's name on paper, edged in rule,
// the place in words as its tooltip.
class MarketTag final : public QWidget {
public:
    static constexpr int kHeight = 22;

    explicit MarketTag(const Market& market, QWidget* parent = nullptr);

    // The store's label, the same in every language.
    static QString storeLabel(Store store);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The page of the keywords step: the candidates of the app's listing and the store's suggestions
// grouped by what was typed, as chips to tick (at most 10, with the app's place and difficulty
// under each once checked), and beside them what the daily measuring will cost. It keeps nothing:
// the first-run model gathers, checks and ticks, and the page shows it as it comes.
class KeywordsStep final : public QWidget {
public:
    using Suggesting = OnboardingModel::Suggesting;

    struct Values {
        std::vector<KeywordCandidate> listing;
        std::vector<KeywordCandidate> suggested;
        std::map<std::string, Ideas::Checked> checks; // by candidate key
        Suggesting suggesting = Suggesting::idle;
        std::optional<Market> suggestionPlace;
        std::vector<std::string> ticked; // candidate keys
        bool chosenForYou = false;
        bool hasCompetitors = false;
        OnboardingPlan plan;
        bool operator==(const Values&) const = default;
    };
    struct Actions {
        std::function<void(const KeywordCandidate& candidate)> toggle;
        std::function<void()> chooseForMe;
    };
    // The suggestions of one typed beginning, in the store's order.
    struct Group {
        std::string prefix;
        std::vector<KeywordCandidate> items;
        bool operator==(const Group&) const = default;
    };

    static constexpr int kPlanWidth = 316;
    static constexpr std::size_t kCap = OnboardingKeywords::cap;
    static constexpr std::size_t kShownMarkets = 8;

    static Values valuesOf(const OnboardingModel& model);
    static Actions actionsOn(OnboardingModel& model);

    // Follows the model from now on.
    explicit KeywordsStep(OnboardingModel& model, QWidget* parent = nullptr);
    KeywordsStep(Values values, Actions actions, QWidget* parent = nullptr);

    const Values& values() const { return m_values; }
    void setValues(Values values);

    // The suggested candidates grouped by prefix, in order of each prefix's first appearance;
    // prefixes that are canonically equivalent are one.
    static std::vector<Group> groups(const std::vector<KeywordCandidate>& suggested);
    // The chip's tooltip: where the candidate comes from, then what its check says.
    static std::string help(const KeywordCandidate& candidate,
                            const std::optional<Ideas::Checked>& check);

    Panel& keywordsPanel() const { return *m_keywords; }
    Panel& planPanel() const { return *m_plan; }
    OutlineButton& chooseButton() const { return *m_choose; }
    ToneLabel& tickedCount() const { return *m_tickedCount; }
    ToneLabel& capLine() const { return *m_capLine; }
    // Every candidate chip on screen by key: listing chips first, then the groups'.
    const std::vector<std::pair<std::string, ChoiceChip*>>& chips() const { return m_chips; }
    ChoiceChip* chip(const std::string& key) const;
    // The group rows on screen, in order.
    const std::vector<QWidget*>& groupRows() const { return m_groupRows; }
    // The market tags of the plan panel, in order.
    const std::vector<MarketTag*>& marketTags() const { return m_tags; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QWidget* keywordsContent();
    QWidget* planContent();
    QWidget* heading(QWidget* parent);
    QWidget* chipFor(const KeywordCandidate& candidate, QWidget* parent);
    QWidget* groupsView(QWidget* parent);
    QWidget* suggestionState(QWidget* parent);

    Values m_values;
    Actions m_actions;
    Panel* m_keywords;
    Panel* m_plan;
    OutlineButton* m_choose = nullptr;
    ToneLabel* m_tickedCount = nullptr;
    ToneLabel* m_capLine = nullptr;
    std::vector<std::pair<std::string, ChoiceChip*>> m_chips;
    std::vector<QWidget*> m_groupRows;
    std::vector<MarketTag*> m_tags;
    // The pointer is over the keywords panel: the figures that land then wait until it leaves.
    bool m_pointerOnKeywords = false;
    // The checks whose figures the chips show.
    std::map<std::string, Ideas::Checked> m_shownChecks;
    // The prefixes whose rows have entered once: a row rebuilt later shows in place.
    std::set<std::string> m_entered;
};

} // namespace tallisk
