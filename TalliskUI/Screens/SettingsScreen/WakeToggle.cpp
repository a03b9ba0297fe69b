/*
 * Shows the computer's daily wake as a switch with a line of detail below it, and passes clicks on
 * to a WakeModel. The widget keeps no copy of the wake: read, set, move and follow go straight to
 * the model, and its changed signal runs rebuild, which takes the state, the busy flag and the
 * last outcome afresh. The switch, spinner and note are built once in the constructor, while the
 * detail line is thrown away and made anew on each rebuild.
 */
#include "SettingsScreen/WakeToggle.h"

#include "Controls/OutlineButton.h"
#include "SettingsScreen/AlertControls.h"
#include "Strings/Settings.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/OutcomeLine.h"
#include "Working/Spinner.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstdio>

namespace tallisk {

namespace {

std::string clockText(DailyTime time)
{
    // A time such as 07:05 takes five characters and the terminator; snprintf cuts a longer text
    // short instead of writing past the array.
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
    return text;
}

} // namespace

WakeToggle::WakeToggle(WakeModel& model, QWidget* parent)
    : QWidget(parent), m_model(model),
      m_switch(new InkSwitch(toQString(Strings::Settings::wakeToggle()), false, this)),
      m_spinner(new Spinner(11, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(m_switch);
    auto* label = new ToneLabel(toQString(Strings::Settings::wakeToggle()), Palette::ink, this);
    label->setFont(Typeface::system(13, QFont::Medium));
    row->addWidget(label);
    row->addWidget(m_spinner);
    row->addStretch();
    column->addLayout(row);
    column->addWidget(new WrappedText(toQString(Strings::Settings::wakeNote()),
                                      Typeface::system(12), Palette::graphite, 0, this));
    // Qt sends clicked for a press but not when code sets the checked state, so showing the
    // model's state does not come back as a request to change the wake.
    connect(m_switch, &QAbstractButton::clicked, this, [this](bool on) { set(on); });
    connect(&m_model, &WakeModel::changed, this, [this] { rebuild(); });
    // Connected first and drawn once before the read, so the widget has a detail line from the
    // start and a change signalled by the read is not missed.
    rebuild();
    // Without a wake there is nothing to read: the switch stays off and disabled.
    if (m_model.available()) read();
}

QString WakeToggle::line() const
{
    if (!m_detail) return {};
    QStringList texts;
    // The search goes down through nested widgets, so a label inside a composite child counts too.
    for (const auto* text : m_detail->findChildren<QWidget*>()) {
        if (const auto* wrapped = dynamic_cast<const WrappedText*>(text))
            texts << wrapped->text();
        else if (const auto* tone = dynamic_cast<const ToneLabel*>(text))
            texts << tone->text();
        else if (const auto* button = dynamic_cast<const OutlineButton*>(text))
            texts << button->text();
    }
    return texts.join(" | ");
}

void WakeToggle::read()
{
    m_model.read();
}

void WakeToggle::set(bool on)
{
    // A click refused shows the switch back as the model holds it.
    if (!m_model.set(on)) rebuild();
}

void WakeToggle::move()
{
    m_model.move();
}

void WakeToggle::follow()
{
    m_model.follow();
}

void WakeToggle::rebuild()
{
    const auto& state = m_model.state();
    const auto& setFor = m_model.setFor();
    const DailyTime agent = m_model.agent();
    const bool busy = m_model.busy();
    m_switch->showOn(state.kind == WakeState::Kind::ours);
    // A wake of another program locks the switch even when no change is running, so it cannot be
    // replaced or removed from here.
    m_switch->setEnabled(m_model.available() && !busy && state.kind != WakeState::Kind::other);
    m_spinner->setVisible(busy);

    discard(m_detail);
    m_detail = new QWidget(this);
    auto* column = new QVBoxLayout(m_detail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const auto wakeOf = [](DailyTime time) { return clockText(WakeSchedule::wakeTime(time)); };
    if (state.kind == WakeState::Kind::ours) {
        // behind() must hold only when setFor has a value, since the warning dereferences it
        // without a check.
        if (m_model.behind()) {
            auto* row = new QHBoxLayout;
            row->setSpacing(12);
            row->addWidget(
                new GlyphText(
                    toQString(Strings::Settings::wakeBehind(wakeOf(*setFor), clockText(agent))),
                    Ph::warning, 15, PhWeight::regular, Typeface::system(12, QFont::Medium),
                    Palette::amberInk, m_detail),
                1);
            auto* moveButton = new OutlineButton(
                toQString(Strings::Settings::wakeMove(wakeOf(agent))), true, m_detail);
            moveButton->setEnabled(!busy);
            connect(moveButton, &QAbstractButton::clicked, this, [this] { move(); });
            row->addWidget(moveButton);
            column->addLayout(row);
        } else {
            // Without a recorded time the line falls back to the agent's present measuring time.
            column->addWidget(new GlyphText(
                toQString(Strings::Settings::wakeOn(wakeOf(setFor.value_or(agent)))), Ph::alarm, 15,
                PhWeight::regular, Typeface::system(12, QFont::Medium), Palette::ink, m_detail));
        }
    } else if (state.kind == WakeState::Kind::other) {
        column->addWidget(new GlyphText(toQString(Strings::Settings::wakeTaken(state.text)),
                                        Ph::info, 15, PhWeight::regular, Typeface::system(12),
                                        Palette::graphite, m_detail));
    }
    // The outcome hangs on m_detail, so it lasts only until a rebuild finds the model without one.
    if (const auto& outcome = m_model.outcome())
        column->addWidget(
            new OutcomeLine(toQString(outcome->message), outcome->succeeded, m_detail));
    // The cast relies on the QVBoxLayout installed by the constructor.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_detail);
}

} // namespace tallisk
