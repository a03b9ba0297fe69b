#pragma once

#include "Pages/Onboarding/OnboardingModel.h"
#include "Records/OnboardingStep.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QShortcut;

namespace tallisk {

class InkButton;
class OutlineButton;
class QuietButton;
class WorkLabel;

// The first-run window's action bar: "Set Up Later", the note on what is missing or picked, "Back"
// and the primary button. It shows the values it is given and reports presses; what they do is the
// model's. While the first measurement runs, the two ways out are withdrawn. The primary button is
// the window's default action (Return) on every step but the app step, whose search field takes
// Return for itself.
class OnboardingFooter final : public QWidget {
public:
    static constexpr int kHeight = 64;
    static constexpr int kPadding = 32;
    static constexpr int kSpacing = 12;
    static constexpr int kLeastGap = 16;
    static constexpr double kNoteSize = 12.5;
    static constexpr int kNoteLines = 2;

    // What the footer reads of the first-run model.
    struct State {
        OnboardingStep step = OnboardingStep::welcome;
        // The flow's progress stands at a step (not finished or skipped).
        bool atStep = true;
        OnboardingModel::Measuring::Case measuring = OnboardingModel::Measuring::Case::ready;
        bool adding = false;
        bool committing = false;
        bool canContinue = true;
        std::optional<OnboardingModel::Note> note;

        static State of(const OnboardingModel& model);
        // The first measurement is running or stalled.
        bool measuringInProgress() const;
        bool busy() const { return adding || committing; }
        bool operator==(const State&) const = default;
    };

    struct Actions {
        std::function<void()> setUpLater;
        std::function<void()> back;
        std::function<void()> primary;
    };

    OnboardingFooter(State state, Actions actions, QWidget* parent = nullptr);

    const State& state() const { return m_state; }
    void setState(State state);

    QuietButton& setUpLaterButton() const { return *m_setUpLater; }
    OutlineButton& backButton() const { return *m_back; }
    InkButton& primaryButton() const { return *m_primary; }
    const WorkLabel& primaryLabel() const { return *m_label; }
    // The note on screen, none while there is none (one that is fading out is not counted).
    QWidget* note() const { return m_note; }
    bool showsSetUpLater() const;
    bool showsBack() const;
    // Whether Return presses the primary button on this step.
    bool returnPresses() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply();
    void replaceNote();
    QString primaryTitle() const;

    State m_state;
    Actions m_actions;
    QuietButton* m_setUpLater;
    QWidget* m_noteSlot;
    QPointer<QWidget> m_note;
    OutlineButton* m_back;
    InkButton* m_primary;
    WorkLabel* m_label;
    QString m_title;
    QShortcut* m_return;
    QShortcut* m_enter;
};

} // namespace tallisk
