#pragma once

#include "Theme/PageColumn.h"

#include "Navigation/KeywordFilter.h"
#include "PageInputs/PageInputs.h"
#include "ReadModels/SetupChecklist.h"
#include "Records/Calendar.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <string>

class QVBoxLayout;

namespace tallisk {

class IconSource;
class Panel;
class Preferences;
class RankScaleView;
class RivalsPanel;
class UrlOpener;

// What the overview's rows and buttons ask of their host: each opens a page or starts a follow.
// An empty `chooseStore` leaves the header without its store switch; an empty `openRating` keeps
// the rating trend from opening the reviews.
struct OverviewActions {
    std::function<void()> findKeywords;
    std::function<void()> competitors;
    std::function<void()> steps;
    std::function<void()> traffic;
    std::function<void()> settings;
    std::function<void(std::int64_t)> openKeyword;
    std::function<void(const std::string&)> openNameWatch;
    std::function<void(const std::string&)> openCountry;
    std::function<void(KeywordFilter, std::optional<std::string>)> openKeywords;
    std::function<void(const Rival&)> follow;
    std::function<void()> openRating;
    std::function<void(Store)> chooseStore;
};

// The overview page of one app, from top to bottom: the header (the app, the day's measuring pill,
// the store figure and switch, the day's headline), the rank scale with its country menu, the
// trends, what to watch beside the next steps, the moves up and down, the apps ahead, the country
// ladder, the set-up checklist and a button to every keyword. It holds the page's own state (the
// country shown, the chart's span, whether the scale sweeps in, one column or several) and reads
// nothing but what it is given. Under 980 points of width the rows stack.
class OverviewScreen final : public QWidget {
public:
    static constexpr int kWideWidth = 980;
    static constexpr int kMaxWidth = kPageMaxWidth;
    static constexpr std::string_view kSpanKey = "overview.days";
    static constexpr std::int64_t kDefaultSpan = 30;

    // `motion`: whether the first showing of an app in this process sweeps its scale in.
    OverviewScreen(OverviewInputs inputs, OverviewActions actions, Calendar calendar,
                   std::optional<std::string> dailyTime, Preferences* preferences,
                   UrlOpener& opener, bool scrolls, bool motion, const IconSource* icons = nullptr,
                   QWidget* parent = nullptr);

    // The apps whose overview swept in since the program started; main thread only.
    static std::set<std::int64_t>& sweeps();

    const std::optional<std::string>& country() const { return m_country; }
    void choose(std::optional<std::string> country);
    bool firstSight() const { return m_firstSight; }
    bool wide() const { return m_wide; }
    StoreFigures storeFigures() const;
    std::vector<SetupChecklist::Step> setup() const;
    std::optional<std::int64_t> phraseID(std::string_view keyword, std::string_view country) const;
    RankScaleView* scale() const { return m_scale; }
    RivalsPanel* rivals() const { return m_rivals; }
    const TrackedApp& app() const { return m_inputs.overview.app; }
    // A follow under way or done: the rivals' buttons change in place.
    void setFollow(FollowState followState);
    // A new to-do report: the next steps' panel changes in place, the rest stays as built.
    void setSteps(std::vector<NextStep> steps);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QWidget* header(QWidget* parent);
    QWidget* identity(QWidget* parent);
    QWidget* instruments(QWidget* parent);
    QWidget* measured(QWidget* parent);
    QWidget* scalePanel(QWidget* parent);
    QWidget* countryMenu(const RankScaleModel& model, QWidget* parent);
    QString scope(const RankScaleModel& model) const;
    QWidget* trendsRow(QWidget* parent);
    QWidget* attentionRow(QWidget* parent);
    QWidget* nextSteps(QWidget* parent);
    QWidget* movesRow(QWidget* parent);
    QWidget* moves(const QString& title, const std::vector<Move>& list, const QString& empty);
    QWidget* columns(std::vector<double> weights, const std::vector<QWidget*>& content,
                     QWidget* parent);

    OverviewInputs m_inputs;
    OverviewActions m_actions;
    Calendar m_calendar;
    std::optional<std::string> m_dailyTime;
    Preferences* m_preferences;
    UrlOpener& m_opener;
    const IconSource* m_icons = nullptr;
    std::optional<std::string> m_country;
    std::int64_t m_span = kDefaultSpan;
    bool m_firstSight = false;
    bool m_wide = true;
    QWidget* m_page = nullptr;
    QVBoxLayout* m_sections = nullptr;
    RankScaleView* m_scale = nullptr;
    RivalsPanel* m_rivals = nullptr;
    Panel* m_stepsPanel = nullptr;
};

} // namespace tallisk
