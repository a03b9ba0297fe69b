/*
 * Lays out one panel with a heading, a wrapped note and a button, and hands each press of the
 * button to the callback given at construction.
 */
#include "SettingsScreen/IntroductionSection.h"

#include "Controls/OutlineButton.h"
#include "Instruments/Eyebrow.h"
#include "Layouts/BareLayout.h"
#include "Strings/Onboarding.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QVBoxLayout>

namespace tallisk {

IntroductionSection::IntroductionSection(std::function<void()> show, QWidget* parent)
    : QWidget(parent)
{
    auto* panel = new Panel(20, this);
    BareLayout::column(this, 0)->addWidget(panel);
    auto* content = new QWidget;
    auto* column = BareLayout::column(content, 12);
    column->addWidget(makeEyebrow(Strings::Onboarding::settingsTitle(), content));
    const QString note = toQString(Strings::Onboarding::settingsNote());
    m_note = new WrappedText(note, Typeface::system(12), Palette::graphite, 0, content);
    column->addWidget(m_note);
    m_button = new OutlineButton(toQString(Strings::Onboarding::showAgain()), false, content);
    m_button->setToolTip(note.toHtmlEscaped());
    // The callback is moved into the connection, which is its only holder, and an empty one leaves
    // the button without effect.
    connect(m_button, &QAbstractButton::clicked, this, [show = std::move(show)] {
        if (show) show();
    });
    // Left alignment keeps the button at its own width; without it the column would offer it the
    // full width.
    column->addWidget(m_button, 0, Qt::AlignLeft);
    panel->setContent(content);
}

} // namespace tallisk
