/*
 * Keeps the user's place in the first run, moves it and stores it as a short text.
 * `OnboardingRecord` loads the text into an `OnboardingProgress`, `OnboardingRule` decides from it
 * whether the window shows, and `OnboardingFlow` changes it as the user moves. The flow alters
 * only its own value, so a change lasts only once it is passed to `save`.
 */
#include "FirstRun/OnboardingProgress.h"

#include "Storage/TalliskDatabase.h"

#include <exception>

namespace tallisk {

namespace {

// Reading and writing share these words; changing one makes progress stored earlier read as not
// started.
constexpr std::string_view kProgressAt = "at";
constexpr std::string_view kProgressSkipped = "skipped";
constexpr std::string_view kProgressNotStarted = "not-started";
constexpr std::string_view kProgressFinished = "finished";

} // namespace

// "at" without a step gives `notStarted`, while "finished:" still counts as finished because its
// second piece is empty.
OnboardingProgress OnboardingProgress::fromStored(std::optional<std::string_view> stored)
{
    auto text = stored.value_or(std::string_view{});
    // At most two pieces: up to the first colon after any leading ones, and all that follows it.
    while (text.starts_with(':'))
        text.remove_prefix(1);
    const auto colon = text.find(':');
    const auto first = text.substr(0, colon);
    const auto second =
        colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);

    if (first.empty()) return notStarted();
    if (second.empty()) return first == kProgressFinished ? finished() : notStarted();
    const auto step = onboardingStepFromRaw(second);
    // An unknown step discards the whole text, whatever word precedes it.
    if (!step) return notStarted();
    if (first == kProgressAt) return at(*step);
    if (first == kProgressSkipped) return skipped(*step);
    return notStarted();
}

std::string OnboardingProgress::stored() const
{
    switch (m_case) {
    case Case::at:
        return std::string(kProgressAt) + ":" + std::string(rawValue(m_step));
    case Case::skipped:
        return std::string(kProgressSkipped) + ":" + std::string(rawValue(m_step));
    case Case::notStarted:
        return std::string(kProgressNotStarted);
    case Case::finished:
        break;
    }
    return std::string(kProgressFinished);
}

std::optional<OnboardingStep> OnboardingProgress::step() const
{
    if (m_case != Case::at) return std::nullopt;
    return m_step;
}

// A skipped or finished run has no current step, so it passes through unchanged.
void OnboardingFlow::begin(bool hasApp, bool hasKeywords)
{
    if (progress == OnboardingProgress::notStarted()) {
        progress = OnboardingProgress::at(OnboardingStep::welcome);
        return;
    }
    if (const auto step = progress.step())
        progress = OnboardingProgress::at(resume(*step, hasApp, hasKeywords));
}

// With no app, a run left on the measure step resumes at the app step; with an app but no
// keywords, at the keywords step.
OnboardingStep OnboardingFlow::resume(OnboardingStep step, bool hasApp, bool hasKeywords)
{
    switch (step) {
    case OnboardingStep::welcome:
    case OnboardingStep::app:
        return step;
    case OnboardingStep::countries:
    case OnboardingStep::keywords:
        return hasApp ? step : OnboardingStep::app;
    case OnboardingStep::competitors:
    case OnboardingStep::measure:
        break;
    }
    // The app is tested first, as the keywords step needs one itself.
    if (!hasApp) return OnboardingStep::app;
    return hasKeywords ? step : OnboardingStep::keywords;
}

void OnboardingFlow::back()
{
    const auto step = progress.step();
    if (!step) return;
    if (const auto before = previous(*step)) progress = OnboardingProgress::at(*before);
}

void OnboardingFlow::advance()
{
    const auto step = progress.step();
    if (!step) return;
    const auto after = next(*step);
    progress = after ? OnboardingProgress::at(*after) : OnboardingProgress::finished();
}

// Keeps the step that was left, which `stored` writes out with it.
void OnboardingFlow::skip()
{
    if (const auto step = progress.step())
        progress = OnboardingProgress::skipped(*step);
    else if (progress == OnboardingProgress::notStarted())
        progress = OnboardingProgress::skipped(OnboardingStep::welcome);
}

void OnboardingFlow::finish()
{
    if (progress.step()) progress = OnboardingProgress::finished();
}

// A run on a step shows whatever the app count. When not started, an unreadable count compares
// unequal to 0, so the window stays away.
bool OnboardingRule::shows(BuildKind build, bool offersMove,
                           std::optional<std::int64_t> appsTracked,
                           const OnboardingProgress& progress)
{
    if (build != BuildKind::release || offersMove) return false;
    switch (progress.progressCase()) {
    case OnboardingProgress::Case::at:
        return true;
    case OnboardingProgress::Case::notStarted:
        // A database that already holds apps was set up before: the window waits to be asked for.
        return appsTracked == 0;
    case OnboardingProgress::Case::skipped:
    case OnboardingProgress::Case::finished:
        break;
    }
    return false;
}

OnboardingProgress OnboardingRecord::load() const
{
    std::optional<std::string> stored;
    // A failed read leaves `stored` empty, which `fromStored` takes as not started.
    try {
        stored = db.setting(key);
    } catch (const std::exception&) {
        // Unreadable: as if nothing were stored.
    }
    return OnboardingProgress::fromStored(stored);
}

void OnboardingRecord::save(const OnboardingProgress& progress) const
{
    db.setSetting(key, progress.stored());
}

} // namespace tallisk
