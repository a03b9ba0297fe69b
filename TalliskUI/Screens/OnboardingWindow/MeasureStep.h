#pragma once

#include "FirstRun/FirstMeasurement.h"
#include "FirstRun/OnboardingPlan.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "OnboardingWindow/StepPorts.h"
#include "Records/TrackedApp.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QVariantAnimation;

namespace tallisk {

class IconSource;
class LocalWordsOffer;
class OutlineButton;
class Panel;

// A thin bar of progress: a rule track and an ink bar over it, 4 high. No progress draws no bar,
// a little draws at least 4 points; a change of value slides the bar over 0.6 s (at once with
// reduce motion). Read as a percentage.
class ProgressTrack final : public QWidget {
public:
    static constexpr int kHeight = 4;
    static constexpr int kMilliseconds = 600;

    explicit ProgressTrack(double value, QWidget* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    // The bar's width for a share `value` of a track `width` wide.
    static double barWidth(double value, double width);
    // "42 %".
    static QString percent(double value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
    double m_shown;
    QPointer<QVariantAnimation> m_move;
};

// The page of the measure step: what will be measured and what happens next, then, once the
// footer started the first measurement, its progress and first results. Below, until the start,
// the offer to connect the store consoles. It keeps nothing and calls no operation of the model;
// its one button opens the settings window.
class MeasureStep final : public QWidget {
public:
    struct Values {
        OnboardingModel::Measuring measuring;
        OnboardingPlan plan;
        std::string appName;
        std::optional<TrackedApp> iconApp;
        std::optional<std::string> dailyTime;
        bool operator==(const Values&) const = default;
    };

    static constexpr int kSummaryWidth = 384;

    static Values valuesOf(const OnboardingModel& model);

    // Follows the model from now on, with the local-words offer over the connect panel until the
    // start. The offer reads and opens through `ports`; without `openSettings` the button does
    // nothing.
    MeasureStep(OnboardingModel& model, StepPorts ports, QWidget* parent = nullptr);
    MeasureStep(Values values, std::function<void()> openSettings,
                const IconSource* icons = nullptr, QWidget* parent = nullptr);

    const Values& values() const { return m_values; }
    void setValues(Values values);

    // The phase of a measurement: searching once a search came back, else checking once a check
    // did, else reading the listings.
    static std::string phase(const FirstMeasurement& first);
    static double fraction(const FirstMeasurement& first);
    static bool firstPassDone(const FirstMeasurement& first);
    // The six numbered lines of what happens next.
    static std::vector<std::string> lines(const std::optional<std::string>& dailyTime);

    Panel& summaryPanel() const { return *m_summary; }
    Panel& rightPanel() const { return *m_right; }
    // The connect panel; none once measuring started.
    QWidget* connectPanel() const { return m_connect; }
    OutlineButton* connectButton() const { return m_connectButton; }
    ProgressTrack* track() const { return m_track; }
    // The local-words offer; none on a page made from values alone until one is set.
    LocalWordsOffer* offer() const { return m_offer; }
    // Puts `offer` (taking ownership) above the connect panel, holding it while not measuring.
    void setOffer(LocalWordsOffer* offer);
    // The result rows on screen, newest first.
    const std::vector<QWidget*>& resultRows() const { return m_rows; }

private:
    void rebuild();
    QWidget* summary();
    QWidget* row(const QString& label, QWidget* content, QWidget* parent);
    QWidget* whatHappens();
    QWidget* measuringPanel(const FirstMeasurement& first);
    QWidget* connect();

    Values m_values;
    std::function<void()> m_openSettings;
    const IconSource* m_icons = nullptr;
    Panel* m_summary;
    Panel* m_right;
    QWidget* m_connect = nullptr;
    OutlineButton* m_connectButton = nullptr;
    ProgressTrack* m_track = nullptr;
    double m_trackValue = 0;
    std::vector<QWidget*> m_rows;
    QWidget* m_below;
    LocalWordsOffer* m_offer = nullptr;
};

} // namespace tallisk
