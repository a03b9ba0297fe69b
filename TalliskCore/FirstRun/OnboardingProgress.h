#pragma once

#include "Base/AppIdentity.h"
#include "Records/OnboardingStep.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

class TalliskDatabase;

// Where the user stands in the first run: on a step, gone away from a step to set up later, not
// begun, or through.
class OnboardingProgress {
public:
    enum class Case { at, skipped, notStarted, finished };

    static OnboardingProgress at(OnboardingStep step) { return {Case::at, step}; }
    static OnboardingProgress skipped(OnboardingStep step) { return {Case::skipped, step}; }
    static OnboardingProgress notStarted() { return {Case::notStarted, OnboardingStep::welcome}; }
    static OnboardingProgress finished() { return {Case::finished, OnboardingStep::welcome}; }

    // Reads the stored text; never fails: anything unrecognised, and no text, is `notStarted`.
    static OnboardingProgress fromStored(std::optional<std::string_view> stored);
    // "at:<step>", "skipped:<step>", "not-started" or "finished".
    std::string stored() const;

    Case progressCase() const { return m_case; }
    // The step of `at` only; none for the others, `skipped` included.
    std::optional<OnboardingStep> step() const;
    // The user has finished or put the first run off.
    bool isDone() const { return m_case == Case::skipped || m_case == Case::finished; }

    bool operator==(const OnboardingProgress&) const = default;

private:
    OnboardingProgress(Case progressCase, OnboardingStep step) : m_case(progressCase), m_step(step)
    {
    }

    Case m_case;
    OnboardingStep m_step; // welcome for the cases without a step, so equality holds by case
};

// The moves of the first-run window over one progress value.
struct OnboardingFlow {
    OnboardingProgress progress = OnboardingProgress::notStarted();

    std::optional<OnboardingStep> step() const { return progress.step(); }
    bool isDone() const { return progress.isDone(); }

    // Opens the window: a first run begins at welcome, a run left on a step resumes where what it
    // needs is there (`hasApp`: an app of the user's; `hasKeywords`: a keyword tracked for one).
    void begin(bool hasApp, bool hasKeywords);
    // The step at which a run left on `step` resumes: steps after the app step need an app, and
    // those after the keywords step keywords too.
    static OnboardingStep resume(OnboardingStep step, bool hasApp, bool hasKeywords);
    // Back one step; nothing before welcome nor once the run is done or not begun.
    void back();
    // On to the next step; past the last step the run is finished.
    void advance();
    // Put off from the step on screen (welcome when not begun); a done run stays as it is.
    void skip();
    // Finished from any step; a run not on a step stays as it is.
    void finish();

    bool operator==(const OnboardingFlow&) const = default;
};

namespace OnboardingRule {

// Whether the first-run window shows instead of the main window. `appsTracked` is the number of
// apps in the database (own and followed), none when it could not be read.
bool shows(BuildKind build, bool offersMove, std::optional<std::int64_t> appsTracked,
           const OnboardingProgress& progress);

} // namespace OnboardingRule

// The progress as kept in the database setting "onboarding". `db` must outlive the record.
struct OnboardingRecord {
    static constexpr std::string_view key = "onboarding";

    TalliskDatabase& db;

    // Never fails: a setting that cannot be read counts as none, which is `notStarted`.
    OnboardingProgress load() const;
    // Throws the database error.
    void save(const OnboardingProgress& progress) const;
};

} // namespace tallisk
