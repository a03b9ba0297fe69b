/*
 * Builds the page heading once, in its constructor: three child widgets are made, stacked in a
 * column and then given staggered entrances. The class does not change them afterwards; its
 * accessors hand out const references, and the children belong to the heading through Qt's parent
 * link.
 */
#include "Controls/StepHeading.h"

#include "Instruments/Eyebrow.h"
#include "Motion/Reveal.h"
#include "Strings/Onboarding.h"
#include "Theme/PageTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QVBoxLayout>

namespace tallisk {

StepHeading::StepHeading(OnboardingStep step, const QString& lead, std::optional<QString> eyebrow,
                         int leadWidth, QWidget* parent)
    : QWidget(parent)
{
    const auto steps = static_cast<std::int64_t>(kOnboardingSteps.size());
    // An eyebrow that is given is used even when empty; only an absent one falls back to the
    // step's number and the count of kOnboardingSteps.
    const std::string eyebrowText =
        eyebrow ? eyebrow->toStdString() : Strings::Onboarding::stepOf(number(step), steps);
    m_eyebrow = makeEyebrow(eyebrowText, this);
    m_title = new ToneLabel(toQString(Strings::Onboarding::title(step)), Palette::ink, this);
    m_title->setFont(pageTitleFont(kTitleSize));
    m_title->setWordWrap(true);
    m_lead = new WrappedText(lead, Typeface::system(kLeadSize), Palette::graphite, kLeadLineSpacing,
                             this);
    m_lead->setMaximumWidth(leadWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    column->addWidget(m_eyebrow, 0, Qt::AlignLeft);
    column->addWidget(m_title);
    column->addWidget(m_lead);
    Reveal::apply(*m_eyebrow, 0);
    Reveal::apply(*m_title, 0.03);
    Reveal::apply(*m_lead, 0.06);
}

} // namespace tallisk
