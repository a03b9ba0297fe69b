#pragma once

#include "Records/OnboardingStep.h"

#include <QWidget>

#include <vector>

namespace tallisk {

class ExampleReading;
class StepHeading;
class WrappedText;

// A small picture before a feature line: the product mark, a hatched block, or an icon.
class FeatureGlyph final : public QWidget {
public:
    static constexpr QSize kFrame{22, 19};

    explicit FeatureGlyph(OnboardingFeature feature, QWidget* parent = nullptr);

    // The view inside the frame, centred on it.
    QWidget& glyph() const { return *m_glyph; }

private:
    QWidget* m_glyph;
};

// One feature of the welcome page: its glyph, then its title in semibold ink followed by its
// detail in graphite, wrapping and never cut. Read as one element: the title then the detail.
class FeatureLine final : public QWidget {
public:
    static constexpr double kTextSize = 13.5;
    static constexpr double kLineSpacing = 2.5;

    explicit FeatureLine(OnboardingFeature feature, QWidget* parent = nullptr);

    OnboardingFeature feature() const { return m_feature; }
    const WrappedText& text() const { return *m_text; }

private:
    OnboardingFeature m_feature;
    WrappedText* m_text;
};

// The first page of the first-run window: the heading and the five feature lines on the left, the
// example reading on the right. It reads no data; its words come from the interface language.
class WelcomeStep final : public QWidget {
public:
    static constexpr int kColumnSpacing = 44;
    static constexpr int kFeatureSpacing = 15;
    static constexpr int kFeaturesTop = 28;

    explicit WelcomeStep(QWidget* parent = nullptr);

    const StepHeading& heading() const { return *m_heading; }
    const std::vector<FeatureLine*>& features() const { return m_features; }
    const ExampleReading& example() const { return *m_example; }
    QWidget& leftColumn() const { return *m_left; }

private:
    StepHeading* m_heading;
    std::vector<FeatureLine*> m_features;
    QWidget* m_left;
    ExampleReading* m_example;
};

} // namespace tallisk
