/*
 * Builds the static widget tree of the welcome page once, in the constructors, with nothing
 * refreshed afterwards. WelcomeStep stacks a heading and the feature lines in a left column and
 * sets the example reading beside it. Each FeatureLine pairs a FeatureGlyph with a text of two
 * runs, and the glyph's picture is chosen by featureGlyphView from the same feature value. Every
 * widget is given a parent when it is made, so the raw pointers kept as members own nothing and
 * last as long as the page.
 */
#include "OnboardingWindow/WelcomeStep.h"

#include "Controls/StepHeading.h"
#include "Figures/Hatching.h"
#include "Glyphs/PhIcon.h"
#include "Mark/MarkView.h"
#include "Motion/Reveal.h"
#include "OnboardingWindow/ExampleReading.h"
#include "Strings/Onboarding.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallisk {

namespace {

QWidget* featureGlyphView(OnboardingFeature feature, QWidget* parent)
{
    // Captures `parent`, so an icon belongs to the frame just as the mark and the hatched block
    // do.
    const auto icon = [parent](Ph glyph) {
        auto* view = new PhIcon(glyph, 18, PhWeight::regular, parent);
        view->setTone(Palette::graphite);
        return view;
    };
    switch (feature) {
    case OnboardingFeature::realRank: {
        auto* mark = new MarkView(MarkCut::small, Palette::ink, Palette::signal, parent);
        mark->setFixedSize(17, 17);
        return mark;
    }
    case OnboardingFeature::gapsExplained: {
        auto* hatch = new HatchBlock(parent);
        hatch->setFixedSize(19, 12);
        return hatch;
    }
    case OnboardingFeature::verdict:
        return icon(Ph::flask);
    case OnboardingFeature::proposals:
        return icon(Ph::magicWand);
    // Leaves the switch for the shared return below, which also gives a widget for a value outside
    // the listed cases, so the caller's m_glyph is never null.
    case OnboardingFeature::onYourMac:
        break;
    }
    return icon(Ph::laptop);
}

} // namespace

// The glyph is made in the initialiser list with `this` as parent, which works because the QWidget
// base is already constructed by then. The frame has one fixed size whatever the picture (17 by 17
// for the mark, 19 by 12 for the hatching), so the texts of all lines start at the same x.
FeatureGlyph::FeatureGlyph(OnboardingFeature feature, QWidget* parent)
    : QWidget(parent), m_glyph(featureGlyphView(feature, this))
{
    setFixedSize(kFrame);
    auto* centre = new QHBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(m_glyph, 0, Qt::AlignCenter);
}

FeatureLine::FeatureLine(OnboardingFeature feature, QWidget* parent)
    : QWidget(parent), m_feature(feature)
{
    const QString title = toQString(Strings::Onboarding::featureTitle(feature));
    const QString detail = toQString(Strings::Onboarding::featureDetail(feature));
    // The space between title and detail belongs to the second run, so it is set in the plain
    // style and not the strong one.
    m_text = new WrappedText({WrappedText::Run{title, true}, WrappedText::Run{" " + detail, false}},
                             Typeface::system(kTextSize), Palette::graphite, kLineSpacing, this);
    m_text->setStrongStyle(Palette::ink, QFont::DemiBold);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new FeatureGlyph(feature, this), 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    setAccessibleName(title + " " + detail);
}

WelcomeStep::WelcomeStep(QWidget* parent) : QWidget(parent)
{
    m_left = new QWidget(this);
    auto* left = new QVBoxLayout(m_left);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    m_heading = new StepHeading(
        OnboardingStep::welcome, toQString(Strings::Onboarding::welcomeLead()),
        toQString(Strings::Onboarding::welcome()), StepHeading::kWelcomeLeadWidth, m_left);
    left->addWidget(m_heading);
    left->addSpacing(kFeaturesTop);
    auto* features = new QWidget(m_left);
    auto* list = new QVBoxLayout(features);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(kFeatureSpacing);
    for (std::size_t i = 0; i < kOnboardingFeatures.size(); ++i) {
        auto* line = new FeatureLine(kOnboardingFeatures[i], features);
        list->addWidget(line);
        // The value given to Reveal rises with the index: 0.18, 0.26, 0.34 and so on, all after
        // the 0.12 of the example reading.
        Reveal::apply(*line, 0.18 + 0.08 * double(i));
        m_features.push_back(line);
    }
    left->addWidget(features);
    // Takes the spare height, so the feature lines keep their spacing at the top when the column
    // is taller than they are.
    left->addStretch(1);

    m_example = new ExampleReading(this);
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(kColumnSpacing);
    // Only the left column stretches: extra width goes to the texts, while the example takes no
    // share of it.
    columns->addWidget(m_left, 1);
    columns->addWidget(m_example, 0, Qt::AlignTop);
    Reveal::apply(*m_example, 0.12);
}

} // namespace tallisk
