#pragma once

#include "Base/Environment.h"

#include <QEasingCurve>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

class QObject;
class QVariantAnimation;
class QWidget;

namespace tallisk::Motion {

// The one easing curve of the window: a cubic Bézier through (0.23, 1) and (0.32, 1), fast at
// first and settling softly without overshoot. Only durations vary.
QEasingCurve easing();

// The plain ease-out of quick feedback (a control's hover or focus): a cubic Bézier through (0, 0)
// and (0.58, 1).
QEasingCurve easeOut();

inline constexpr int kEntranceMilliseconds = 420;
inline constexpr int kHoverWashMilliseconds = 140;
inline constexpr int kFeedbackMilliseconds = 120;
// How far an entrance rises into place, in points.
inline constexpr double kEntranceLift = 10;

// A spring released from 0 towards 1. The response is the period of the undamped spring, in
// seconds; a damping fraction of 1 (critical) never overshoots, a smaller one swings past 1 and
// settles back.
struct Spring {
    double response = 0.35;
    double damping = 1;

    // The position after `seconds`.
    double value(double seconds) const;
    // When the spring is within 1/1000 of its target: the length of its animation.
    double settleSeconds() const;
};

// Runs `apply` with the eased progress, 0 to 1, of a move lasting `milliseconds` that starts
// `delaySeconds` from now, on the shared curve unless another is given; `apply(0)` runs at once.
// The animation belongs to `owner` and deletes itself at the end. The delay is part of the one
// animation, not a separate pause, so every view's timing runs on Qt's animation clock alone.
//
// An animation never outlives what it changes: `apply` writes to `owner` only, or to the objects
// named in `changes` too, among them what it reaches through a pointer the owner holds (a child
// or an effect the owner may replace or lose before the animation ends). The animation stops, and
// is deleted after the events under way, the moment any of them is destroyed (a graphics effect
// replaced by another, a widget deleted), so `apply` never runs on a freed object and may hold
// them as plain pointers.
QVariantAnimation* animate(QObject& owner, double delaySeconds, int milliseconds,
                           std::function<void(double)> apply, const QEasingCurve& curve = easing());
QVariantAnimation* animate(QObject& owner, std::initializer_list<QObject*> changes,
                           double delaySeconds, int milliseconds, std::function<void(double)> apply,
                           const QEasingCurve& curve = easing());

// The needles', switches' and counters' spring (response 0.35 s) as a curve over its settle time.
QEasingCurve springCurve();
int springMilliseconds();

// Reduce motion: when on, every entrance, wash, draw-in and spring shows its end state at once.
// The desktop's own setting turns it on, and so does TALLISK_REDUCE_MOTION=1 (for a person who
// wants it in this program alone, and for pictures that must not catch a view mid-move).
inline constexpr const char* kReduceMotionVariable = "TALLISK_REDUCE_MOTION";

// Whether the desktop asks programs to reduce motion: GTK's gtk-enable-animations set to false
// (or 0) in the [Settings] of gtk-4.0/settings.ini or gtk-3.0/settings.ini under the XDG config
// folder, the later file only when the first does not say.
bool desktopReducesMotion(const Environment& environment);
// The answer read from one settings.ini text: none when it does not say.
std::optional<bool> reducesMotionInSettings(const std::string& settingsText);
bool reduceMotionFrom(const Environment& environment);

// The process switch that views read; main sets it once from `reduceMotionFrom`.
bool reduceMotion();
void setReduceMotion(bool on);

// The clock of the views that turn for as long as they are shown (spinners, turning glyphs):
// seconds since 1 January 2001, 00:00 UTC. They take their angle from it rather than from the
// moment they appeared, so all of them stand at the same angle at any moment.
double frameSeconds();
// Replaces that clock (tests put a virtual one in); an empty function restores the system clock.
void setFrameClock(std::function<double()> clock);
// The turn, 0 to 1, of something turning once every `periodSeconds` at constant speed.
double turnAt(double seconds, double periodSeconds);

// An environment value of a subtree: every entrance, sweep-in and draw-in under `widget` shows
// its end state at once (the app switch's fade sets it while it swaps pages).
void setRevealsAtOnce(QWidget& widget, bool atOnce);
// True when `widget` or any ancestor has it set.
bool revealsAtOnce(const QWidget& widget);

} // namespace tallisk::Motion
