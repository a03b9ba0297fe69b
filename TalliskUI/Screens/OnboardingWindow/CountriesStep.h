#pragma once

#include "Pages/Onboarding/OnboardingModel.h"
#include "Records/CountryProposal.h"
#include "Records/Store.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class CountryChooser;
class OutlineButton;
class Panel;
class PanelTitle;

// The chip of one measured country: its flag and name on a paper capsule, and, when it may go, a
// small close button that turns ink in a faint ink disc under the pointer.
class MeasuredCountry final : public QWidget {
public:
    MeasuredCountry(std::string country, bool removable, std::function<void()> remove,
                    QWidget* parent = nullptr);

    const std::string& country() const { return m_country; }
    // The close button; none when the chip cannot be removed.
    QAbstractButton* closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_country;
    QAbstractButton* m_close = nullptr;
};

// The page of the countries step: on the left the countries proposed for the user's app with
// their reasons, filling in while the app's store pages are read; on the right the countries to
// measure as removable chips, a chooser to add one, one bulk action and the daily load the choice
// implies. It keeps only whether each list is unfolded; every choice goes to the first-run model.
class CountriesStep final : public QWidget {
public:
    struct Values {
        std::vector<CountryProposal> proposals;
        std::vector<std::string> countries;
        OnboardingModel::ReadingCountries reading;
        std::vector<std::string> appLanguages;
        std::size_t marketCount = 0; // the markets of the plan
        std::vector<Store> stores;
        bool operator==(const Values&) const = default;
    };
    struct Actions {
        std::function<void(const std::string&)> addCountry;
        std::function<void(const std::string&)> removeCountry;
        std::function<void()> addSuggested;
        std::function<void()> keepSuggested;
        std::function<void()> addAllCountries;
    };

    static constexpr int kMeasuredWidth = 368;
    static constexpr std::size_t kFoldedProposals = 6;
    static constexpr std::size_t kFoldedCountries = 8;

    static Values valuesOf(const OnboardingModel& model);
    static Actions actionsOn(OnboardingModel& model);

    // Follows the model from now on.
    CountriesStep(OnboardingModel& model, QWidget* parent = nullptr);
    CountriesStep(Values values, Actions actions, QWidget* parent = nullptr);

    const Values& values() const { return m_values; }
    void setValues(Values values);

    // Proposals whose country is not chosen yet.
    static std::size_t toAdd(const Values& values);
    // The proposals in the order of the rows `shown` (country codes, top first): the rows still
    // proposed keep their places, and proposals not shown yet come below in ranking order.
    static std::vector<CountryProposal> keptInPlace(const std::vector<std::string>& shown,
                                                    const std::vector<CountryProposal>& proposals);
    // The codes the chooser offers: every country not chosen, in the catalogue's order.
    static std::vector<std::string> choosable(const Values& values);

    bool showsAll() const { return m_showsAll; }
    bool showsEveryCountry() const { return m_showsEveryCountry; }
    void setShowsAll(bool on);
    void setShowsEveryCountry(bool on);

    // The proposals as the rows list them: in ranking order, except that while the pointer rests
    // on the list, rows already shown stay where they are.
    const std::vector<CountryProposal>& shownProposals() const { return m_shownProposals; }

    Panel& suggestedPanel() const { return *m_suggested; }
    Panel& measuredPanel() const { return *m_measured; }
    // The suggestion chips and measured chips on screen, in order.
    std::vector<QAbstractButton*> suggestionChips() const { return m_suggestionChips; }
    std::vector<MeasuredCountry*> measuredChips() const { return m_measuredChips; }
    // The heading's buttons: the show-all link and the add-suggested button, none when absent.
    QAbstractButton* showAllLink() const { return m_showAllLink; }
    QAbstractButton* addSuggestedButton() const { return m_addSuggested; }
    PanelTitle& measuredTitle() const { return *m_measuredTitle; }
    CountryChooser& chooser() const { return *m_chooser; }
    OutlineButton& bulkButton() const { return *m_bulk; }
    // Whether the bulk button keeps the suggested countries only (else it adds them all).
    bool bulkKeeps() const { return m_bulkKeeps; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void rebuildContents();
    // Rebuilds now, or once the chooser's list has closed.
    void rebuildWhenFree();
    QWidget* suggestedContent();
    QWidget* heading(std::size_t count, std::size_t toAdd, QWidget* parent);
    QWidget* actions(std::size_t count, std::size_t toAdd, QWidget* parent);
    // The heading's link and add-suggested button, each when it has a text, flush right.
    static QWidget* actionsRow(const std::optional<QString>& linkText,
                               const std::optional<QString>& addText, QWidget* parent);
    // The width of the heading's actions at their widest, whatever the proposals.
    int widestActions();
    QWidget* row(const CountryProposal& proposal, QWidget* parent);
    QWidget* readingLine(QWidget* parent);
    QWidget* measuredContent();

    Values m_values;
    Actions m_actions;
    bool m_showsAll = false;
    bool m_showsEveryCountry = false;
    // The pointer is over the suggested panel: a reading that lands then must not move the row
    // the user is about to press.
    bool m_pointerOnProposals = false;
    std::vector<CountryProposal> m_shownProposals;
    Panel* m_suggested;
    Panel* m_measured;
    std::vector<QAbstractButton*> m_suggestionChips;
    std::vector<MeasuredCountry*> m_measuredChips;
    QAbstractButton* m_showAllLink = nullptr;
    QAbstractButton* m_addSuggested = nullptr;
    PanelTitle* m_measuredTitle = nullptr;
    CountryChooser* m_chooser = nullptr;
    // New values came while the chooser's list was open: the page is rebuilt once it closes.
    bool m_rebuildWaits = false;
    OutlineButton* m_bulk = nullptr;
    bool m_bulkKeeps = false;
    int m_widestActions = -1;
};

} // namespace tallisk
