#pragma once

#include "Records/OnboardingStep.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace tallisk {

class ToneLabel;
class WrappedText;

// The heading at the top of every first-run page: an eyebrow line (the caller's, else "Step 3 of
// 6"), the step's title in the title face at 30 points, and a lead paragraph in graphite that grows
// no wider than `leadWidth`. The three lines enter one after the other (0, 0.03 and 0.06 s).
class StepHeading final : public QWidget {
public:
    static constexpr int kSpacing = 12;
    static constexpr double kTitleSize = 30;
    static constexpr double kLeadSize = 14;
    static constexpr double kLeadLineSpacing = 3;
    // The lead's width on the step pages and on the welcome page.
    static constexpr int kStepLeadWidth = 720;
    static constexpr int kWelcomeLeadWidth = 500;

    StepHeading(OnboardingStep step, const QString& lead, std::optional<QString> eyebrow,
                int leadWidth, QWidget* parent = nullptr);

    const ToneLabel& eyebrow() const { return *m_eyebrow; }
    const ToneLabel& title() const { return *m_title; }
    const WrappedText& lead() const { return *m_lead; }

private:
    ToneLabel* m_eyebrow;
    ToneLabel* m_title;
    WrappedText* m_lead;
};

} // namespace tallisk
