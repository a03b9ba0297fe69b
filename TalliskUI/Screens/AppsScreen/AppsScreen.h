#pragma once

#include "AppModel/AppModelState.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppSearch.h"
#include "Records/FoundCompetitor.h"
#include "Records/TrackedApp.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMessageBox;
class QVBoxLayout;

namespace tallisk {

class IconSource;
class AstroCard;
class CatalogueSheet;
class CharterField;
class InkButton;
class OutcomeLine;
class WorkLabel;

// What the apps page shows of the window model, as plain values.
struct AppsValues {
    std::vector<TrackedApp> apps;              // every tracked app, in product order
    std::set<std::int64_t> unreleased;         // apps whose store page does not show them yet
    std::map<std::int64_t, int> phraseCounts;  // keywords tracked, by app id
    std::map<std::int64_t, std::string> roles; // the role line of each app, by app id
    std::string storeCountry = "us";           // where name searches look unless changed
    std::optional<AstroPreview> astroPreview;  // a surveyed keyword-tool export
    std::optional<ActionOutcome> astroOutcome; // the last answer of the import card
    std::set<std::string> yourAppKeys;         // "store:storeID" of the user's own apps
    bool operator==(const AppsValues&) const = default;
};

// What the apps page asks of the window model. Each asking action answers when the model has
// done, on the window's thread; the work itself runs on the model's workers.
struct AppsActions {
    using Answer = QCoro::Task<ActionOutcome>;
    std::function<QCoro::Task<std::map<Store, StoreAnswer>>(std::string name, std::string country)>
        findApps;
    std::function<Answer(std::string text, bool isMine, std::string label)> addApp;
    std::function<Answer(FoundApp app, bool isMine, std::string label, std::string country)>
        addFound;
    std::function<Answer(std::string name, Store store, std::string storeID, bool isMine)>
        addUnreleased;
    std::function<Answer(TrackedApp draft, std::string text)> linkDraft;
    std::function<Answer(TrackedApp app, Store store)> alsoMeasure;
    std::function<QCoro::Task<>(TrackedApp app)> removeApp;
    std::function<Answer(TrackedApp app, std::string concept_, std::string country,
                         std::string language, std::string phrase)>
        track;
    std::function<QCoro::Task<>()> chooseAstro;
    std::function<QCoro::Task<>()> importAstro;
    std::function<void()> cancelAstro;
    // The developer catalogue's lists as read; none given: no catalogue button.
    std::function<QCoro::Task<std::vector<CatalogueList>>()> readCatalogue;
    std::function<Answer(std::vector<CatalogueApp> apps)> addCatalogue;
};

// The apps page: the page title, then a card to find and add apps, the keyword-tool import card,
// a card for an app not out yet, the list of tracked apps and a card to track a keyword. The
// screen keeps the page's own state (typed texts, busy flags, the answers under each control),
// which lives as long as the screen; what it lists comes from the values, set again whenever the
// window model changes.
class AppsScreen final : public QWidget {
public:
    // The found apps' icons come from `icons`; none: placeholders.
    AppsScreen(AppsValues values, AppsActions actions, bool scrolls,
               const IconSource* icons = nullptr, QWidget* parent = nullptr);

    void setValues(AppsValues values);
    const AppsValues& values() const { return m_values; }

    // The stores an own App Store app could also be measured on, among `apps`: iPad and the Mac,
    // those it is not measured on yet, offered by the app holding the Apple figures only.
    static std::vector<Store> twins(const TrackedApp& app, const std::vector<TrackedApp>& apps);

    // The page's actions, as its controls start them.
    void search();
    void add();
    void submit();
    void addFound(const FoundApp& app);
    void addDraft();
    void link(const TrackedApp& app);
    void alsoMeasure(const TrackedApp& app, Store store);
    void askToRemove(const TrackedApp& app);
    void track();
    void openCatalogue();

    // The controls, for the ones that look at them.
    CharterField& findField() const { return *m_link; }
    CharterField& shortNameField() const { return *m_label; }
    QCheckBox& mineSwitch() const { return *m_mine; }
    InkButton& submitButton() const { return *m_submit; }
    CharterField& draftNameField() const { return *m_draftName; }
    QComboBox& draftStorePicker() const { return *m_draftStore; }
    CharterField& draftIDField() const { return *m_draftID; }
    InkButton& draftAddButton() const { return *m_draftAdd; }
    QComboBox& trackAppPicker() const { return *m_trackApp; }
    CharterField& meaningField() const { return *m_concept; }
    CharterField& countryField() const { return *m_country; }
    CharterField& languageField() const { return *m_language; }
    CharterField& wordField() const { return *m_phrase; }
    InkButton& trackButton() const { return *m_track; }
    QWidget& trackedList() const { return *m_list; }
    AstroCard& astroCard() const { return *m_astro; }
    // The open removal confirmation; null when none is open.
    QMessageBox* removal() const { return m_removal; }
    // The open developer-catalogue sheet; null when none is open.
    CatalogueSheet* catalogue() const { return m_catalogue; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* page();
    QWidget* findCard(QWidget* parent);
    QWidget* notOutCard(QWidget* parent);
    QWidget* trackCard(QWidget* parent);
    void rebuildList();
    QWidget* appRow(const TrackedApp& app, QWidget* parent);
    QWidget* linkField(const TrackedApp& app, QWidget* parent);
    void refreshFind();
    void refreshSubmit();
    void refreshResults();
    void refreshDraft();
    void refreshTrack();
    void refreshTrackApps();
    std::string searchCountry() const;
    std::optional<TrackedApp> chosenTrackApp() const;
    void showLine(QVBoxLayout& layout, OutcomeLine*& line,
                  const std::optional<ActionOutcome>& outcome, int index);

    QCoro::Task<> runSearch(std::string name, std::string country);
    QCoro::Task<> runAdd();
    QCoro::Task<> runAddFound(FoundApp app);
    QCoro::Task<> runAddDraft();
    QCoro::Task<> runLink(TrackedApp app, std::string text);
    QCoro::Task<> runAlsoMeasure(TrackedApp app, Store store);
    QCoro::Task<> runRemove(TrackedApp app);
    QCoro::Task<> runTrack(TrackedApp app);
    QCoro::Task<> runCatalogueRead();
    QCoro::Task<std::optional<ActionOutcome>> commitCatalogue(std::vector<CatalogueApp> apps);
    QCoro::Task<> runAstro(std::function<QCoro::Task<>()> action);

    AppsValues m_values;
    AppsActions m_actions;
    const IconSource* m_icons = nullptr;

    // The find card.
    bool m_adding = false;
    bool m_searching = false;
    std::optional<ActionOutcome> m_message;
    std::map<Store, StoreAnswer> m_answers;
    std::optional<std::string> m_searchCountry;
    std::optional<std::string> m_addingFound;
    // The not-out card.
    bool m_draftAdding = false;
    std::optional<ActionOutcome> m_draftMessage;
    // The tracked apps.
    std::optional<std::string> m_twinning;
    std::optional<std::int64_t> m_removingID;
    std::optional<std::int64_t> m_linking;
    std::map<std::int64_t, QString> m_linkText;
    std::optional<std::pair<std::int64_t, ActionOutcome>> m_rowMessage;
    // The track card.
    bool m_tracking = false;
    std::optional<ActionOutcome> m_trackMessage;

    CharterField* m_link = nullptr;
    CharterField* m_label = nullptr;
    QCheckBox* m_mine = nullptr;
    InkButton* m_submit = nullptr;
    WorkLabel* m_submitLabel = nullptr;
    QVBoxLayout* m_findColumn = nullptr;
    OutcomeLine* m_findLine = nullptr;
    QWidget* m_results = nullptr;
    CharterField* m_draftName = nullptr;
    QComboBox* m_draftStore = nullptr;
    CharterField* m_draftID = nullptr;
    QCheckBox* m_draftMine = nullptr;
    InkButton* m_draftAdd = nullptr;
    WorkLabel* m_draftLabel = nullptr;
    QVBoxLayout* m_draftColumn = nullptr;
    OutcomeLine* m_draftLine = nullptr;
    QWidget* m_list = nullptr;
    QComboBox* m_trackApp = nullptr;
    CharterField* m_concept = nullptr;
    CharterField* m_country = nullptr;
    CharterField* m_language = nullptr;
    CharterField* m_phrase = nullptr;
    InkButton* m_track = nullptr;
    WorkLabel* m_trackLabel = nullptr;
    QVBoxLayout* m_trackColumn = nullptr;
    OutcomeLine* m_trackLine = nullptr;
    AstroCard* m_astro = nullptr;
    QMessageBox* m_removal = nullptr;
    CatalogueSheet* m_catalogue = nullptr;
};

} // namespace tallisk
