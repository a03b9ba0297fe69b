#pragma once

#include "AppModel/AppModelState.h"
#include "Records/PopularityFigure.h"
#include "Records/Store.h"
#include "Records/TheirKeywords.h"
#include "Records/TrackedApp.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace tallisk {

class InkButton;
class OutlineButton;
class PopularityHint;
class ToneLabel;
class WorkLabel;

// What the keyword-ideas page shows: the keyword-ideas slot of the app on screen and the few
// values around it, all read from the window model.
struct IdeasShown {
    IdeasSlot slot;
    std::string seed;                   // the field's text
    std::string country;                // the picker's choice
    std::vector<std::string> countries; // the picker's choices, in order
    Store store = Store::appStore;
    std::optional<std::string> productName; // the product named in the eyebrow
    std::optional<TrackedApp> positionsApp; // the app whose positions the list shows
    std::vector<TrackedApp> competitors;    // the app's competitors, for their keywords' menu
    bool operator==(const IdeasShown&) const = default;
};

// The keyword-ideas page: a seed word and a country, the store's suggestions for them, each one
// measured (the app's position and the top ten's difficulty) with its popularity, and a button
// that adds it to the daily measurement. A view of `IdeasShown`: it keeps nothing but what it is
// shown and hands every action on. `show` updates it in place, so the field keeps its focus.
class IdeasScreen final : public QWidget {
public:
    struct Actions {
        std::function<void(std::string seed)> setSeed;
        std::function<void(std::string country)> setCountry;
        std::function<void()> find;
        std::function<void()> checkAll;
        std::function<void(const WordIdea& idea)> check;
        std::function<void(const WordIdea& idea)> follow;
        std::function<void()> openSettings;
        std::function<void(const TheirKeywords::Target& target)> theirKeywords;
    };

    // `scrolls` false: the natural height from the top (pictures).
    IdeasScreen(IdeasShown shown, Actions actions, bool scrolls = true, QWidget* parent = nullptr);

    void show(IdeasShown shown);
    const IdeasShown& shown() const { return m_shown; }

    // The store's name on the page ("App Store · iPad") and the depth of its searches.
    static QString storeLabel(Store store);

    QLineEdit& seedField() const { return *m_field; }
    QComboBox& countryPicker() const { return *m_picker; }
    InkButton& searchButton() const { return *m_search; }
    // The parts shown now; null when absent.
    QWidget* theirKeywordsMenu() const { return m_menu; }
    PopularityHint* hint() const { return m_hint; }
    QWidget* results() const { return m_results; }
    QAbstractButton* measureAllButton() const { return m_measureAll; }
    // The list's count line and the rows, in list order; each row's action and measure buttons.
    ToneLabel* countLine() const { return m_count; }
    const std::vector<QWidget*>& rows() const { return m_rows; }

private:
    QWidget* page();
    QWidget* header(QWidget* parent);
    QWidget* searchBar(QWidget* parent);
    void showSearchBar();
    void showHint();
    void showResults();
    QWidget* list(QWidget* parent);
    QWidget* columns(QWidget* parent);
    QWidget* line(const WordIdea& idea, QWidget* parent);
    QWidget* measure(const WordIdea& idea, QWidget* parent);
    QWidget* popularity(const WordIdea& idea, QWidget* parent);

    IdeasShown m_shown;
    Actions m_actions;
    bool m_scrolls;
    bool m_shownOnce = false;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_menu = nullptr;
    QLineEdit* m_field = nullptr;
    QComboBox* m_picker = nullptr;
    InkButton* m_search = nullptr;
    WorkLabel* m_searchLabel = nullptr;
    QWidget* m_hintSlot = nullptr;
    PopularityHint* m_hint = nullptr;
    QWidget* m_resultsSlot = nullptr;
    QWidget* m_results = nullptr;
    QAbstractButton* m_measureAll = nullptr;
    ToneLabel* m_count = nullptr;
    std::vector<QWidget*> m_rows;
};

} // namespace tallisk
