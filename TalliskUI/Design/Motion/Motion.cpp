/*
 * Supplies the timing behind the interface's movement: easing curves, a damped spring, an
 * animation helper, a frame clock and the reduce motion setting. The helper drives a callback with
 * eased progress and deletes its animation once it stops. Reduce motion is worked out from the
 * environment and the desktop's settings files, but the value that views read is a separate flag
 * that has to be stored with its setter. Skipping entrances is a mark on a widget that its
 * descendants find by walking up their parents.
 */
#include "Motion/Motion.h"

#include <QVariantAnimation>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace tallisk::Motion {

namespace {

constexpr const char* kRevealsAtOnceProperty = "talliskRevealsAtOnce";

std::atomic<bool> g_reduceMotion{false};
// Main thread only, like the views that read it.
std::function<double()> g_frameClock;
// 1 January 2001, 00:00 UTC in Unix time.
constexpr double kReferenceDate = 978307200;

// Stretches progress 0 to 1 over the spring's settling time, so the curve ends within 1/1000 of
// its target.
double standardSpring(qreal progress)
{
    const Spring spring;
    return spring.value(progress * spring.settleSeconds());
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// No value means the file could not be opened or holds no usable answer; the caller treats both
// alike.
std::optional<bool> reducesMotionInFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return reducesMotionInSettings(text.str());
}

} // namespace

QEasingCurve easing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.23, 1.0), QPointF(0.32, 1.0), QPointF(1.0, 1.0));
    return curve;
}

QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// Position of a spring released at rest from 0 towards 1. Damping of 1 or more uses the critically
// damped form, which never overshoots: after one response time, omega times seconds is 2π and the
// value is about 0.986. Below 1 the cosine and sine terms swing past the target while the
// exponential shrinks them.
double Spring::value(double seconds) const
{
    if (seconds <= 0) return 0;
    const double omega = 2 * std::numbers::pi / response;
    if (damping >= 1) return 1 - (1 + omega * seconds) * std::exp(-omega * seconds);
    const double decay = damping * omega;
    const double ringing = omega * std::sqrt(1 - damping * damping);
    return 1 - std::exp(-decay * seconds) *
                   (std::cos(ringing * seconds) + decay / ringing * std::sin(ringing * seconds));
}

double Spring::settleSeconds() const
{
    const double omega = 2 * std::numbers::pi / response;
    // (1 + x) e^-x falls under 1/1000 at x ≈ 9.233.
    if (damping >= 1) return 9.2335 / omega;
    // Past this moment the swing's envelope stays within 1/1000 of the target.
    return std::log(1000 / std::sqrt(1 - damping * damping)) / (damping * omega);
}

QVariantAnimation* animate(QObject& owner, double delaySeconds, int milliseconds,
                           std::function<void(double)> apply, const QEasingCurve& curve)
{
    return animate(owner, {}, delaySeconds, milliseconds, std::move(apply), curve);
}

// The objects in the list are those the callback touches: when one is destroyed the animation
// stops, so the callback is not run on it again. The owner is both parent and connection context,
// so its destruction ends the animation too.
QVariantAnimation* animate(QObject& owner, std::initializer_list<QObject*> changes,
                           double delaySeconds, int milliseconds, std::function<void(double)> apply,
                           const QEasingCurve& curve)
{
    const int delay = static_cast<int>(std::lround(std::max(0.0, delaySeconds) * 1000));
    // At least 1 ms, because the progress below divides by it.
    const int length = std::max(1, milliseconds);
    auto* animation = new QVariantAnimation(&owner);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(delay + length);
    QObject::connect(animation, &QVariantAnimation::valueChanged, &owner,
                     [animation, delay, length, curve, apply](const QVariant&) {
                         // The delay is part of the animation's own running time. With a delay of
                         // 100 ms and a length of 200 ms, t stays 0 until 100 ms, is 0.25 at 150
                         // ms and reaches 1 at 300 ms.
                         const double t = std::clamp(
                             double(animation->currentTime() - delay) / length, 0.0, 1.0);
                         apply(curve.valueForProgress(t));
                     });
    // Stopped, it ticks no more and deletes itself once the events under way are done.
    for (QObject* changed : changes)
        if (changed != nullptr)
            QObject::connect(changed, &QObject::destroyed, animation,
                             [animation] { animation->stop(); });
    // Sets the starting state before the first tick, so nothing is drawn at its end state during
    // the delay. The callback therefore runs once before the caller holds the returned pointer.
    apply(0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

QEasingCurve springCurve()
{
    QEasingCurve curve;
    curve.setCustomType(&standardSpring);
    return curve;
}

// The duration to pair with springCurve: that curve spans the settling time, so another length
// plays the spring faster or slower.
int springMilliseconds()
{
    return static_cast<int>(std::lround(Spring{}.settleSeconds() * 1000));
}

std::optional<bool> reducesMotionInSettings(const std::string& settingsText)
{
    std::istringstream lines(settingsText);
    std::string line;
    bool inSettings = false;
    std::optional<bool> answer;
    while (std::getline(lines, line)) {
        line = trimmed(line);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (line.front() == '[') {
            inSettings = line == "[Settings]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inSettings || equals == std::string::npos) continue;
        if (trimmed(line.substr(0, equals)) != "gtk-enable-animations") continue;
        const std::string value = trimmed(line.substr(equals + 1));
        // The key enables animations, so its sense is inverted here. A later valid line replaces
        // an earlier one, and an unknown value leaves the answer as it was.
        if (value == "false" || value == "0") answer = true;
        if (value == "true" || value == "1") answer = false;
    }
    return answer;
}

bool desktopReducesMotion(const Environment& environment)
{
    const auto config = xdgFolder(environment, "XDG_CONFIG_HOME", ".config");
    // The first file with an answer wins. If the gtk-4.0 file lacks the key and the gtk-3.0 file
    // sets it to 0, the result is true.
    for (const char* version : {"gtk-4.0", "gtk-3.0"}) {
        if (const auto answer = reducesMotionInFile(config / version / "settings.ini")) {
            return *answer;
        }
    }
    return false;
}

bool reduceMotionFrom(const Environment& environment)
{
    const auto found = environment.find(kReduceMotionVariable);
    // Only "1" decides here; another value, "0" included, leaves the choice to the desktop.
    if (found != environment.end() && found->second == "1") return true;
    return desktopReducesMotion(environment);
}

bool reduceMotion()
{
    return g_reduceMotion.load();
}

void setReduceMotion(bool on)
{
    g_reduceMotion.store(on);
}

double frameSeconds()
{
    if (g_frameClock) return g_frameClock();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // A Unix time of 978307260 gives 60. This is wall-clock time, so it moves with changes to the
    // system clock.
    return std::chrono::duration<double>(now).count() - kReferenceDate;
}

void setFrameClock(std::function<double()> clock)
{
    g_frameClock = std::move(clock);
}

double turnAt(double seconds, double periodSeconds)
{
    // Counted in turns rather than by fmod of the period: 0.8 s has no exact binary value, and
    // fmod(800, 0.8) comes out just short of a whole turn.
    const double turns = seconds / periodSeconds;
    // Taking the floor keeps the result from 0 up to 1 for negative times too: with a period of
    // 0.8 s, 1 s gives 0.25 and -1 s gives 0.75.
    return turns - std::floor(turns);
}

void setRevealsAtOnce(QWidget& widget, bool atOnce)
{
    widget.setProperty(kRevealsAtOnceProperty, atOnce);
}

bool revealsAtOnce(const QWidget& widget)
{
    // The walk starts at the widget itself. An unset property reads as false, and false on a child
    // does not cancel true on a parent.
    for (const QWidget* w = &widget; w != nullptr; w = w->parentWidget()) {
        if (w->property(kRevealsAtOnceProperty).toBool()) return true;
    }
    return false;
}

} // namespace tallisk::Motion
