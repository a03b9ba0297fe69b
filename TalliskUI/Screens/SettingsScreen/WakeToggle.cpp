#include "SettingsScreen/WakeToggle.h"

#include "Controls/OutlineButton.h"
#include "SettingsScreen/AlertControls.h"
#include "Strings/Errors.h"
#include "Strings/Settings.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Work/Worker.h"
#include "Working/OutcomeLine.h"
#include "Working/Spinner.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstdio>

namespace tallisk {

namespace {

std::string clockText(DailyTime time)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
    return text;
}

std::string wakeFailureSentence(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const WakeError& wakeError) {
        switch (wakeError.errorCase()) {
        case WakeError::Case::refused:
            return Strings::Settings::wakeFailed(wakeError.detail());
        case WakeError::Case::taken:
            return Strings::Settings::wakeTaken(wakeError.detail());
        case WakeError::Case::cancelled:
            return std::string(Strings::Settings::wakeCancelled());
        case WakeError::Case::helperMissing:
            return Strings::Settings::wakeHelperMissing(wakeError.detail());
        }
    } catch (const std::exception& other) {
        return Strings::Settings::wakeFailed(Strings::Errors::plain(other));
    } catch (...) {
    }
    return Strings::Settings::wakeFailed(Strings::Errors::plain(error));
}

} // namespace

WakeToggle::WakeToggle(std::shared_ptr<WakeSchedule> wake, AgentTime agentTime, QWidget* parent)
    : QWidget(parent), m_wake(std::move(wake)), m_agentTime(std::move(agentTime)),
      m_switch(new InkSwitch(toQString(Strings::Settings::wakeToggle()), false, this)),
      m_spinner(new Spinner(11, this))
{
    if (!m_agentTime) m_agentTime = [] { return std::optional<DailyTime>(); };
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
    connect(m_switch, &QAbstractButton::clicked, this, [this](bool on) { set(on); });
    rebuild();
    // Without a wake there is nothing to read: the switch stays off and disabled.
    if (m_wake) read();
}

QString WakeToggle::line() const
{
    if (!m_detail) return {};
    QStringList texts;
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
    std::function<void(std::optional<Seen>)> landed = [this](std::optional<Seen> seen) {
        if (seen) land(*seen);
    };
    onWorker(this, [wake = m_wake, agentTime = m_agentTime] {
        Seen seen{{}, std::nullopt, agentTime().value_or(LaunchAgent::standard)};
        if (wake) {
            seen.state = wake->read();
            seen.stored = wake->stored();
        }
        return seen;
    }).then(std::move(landed));
}

void WakeToggle::land(const Seen& seen)
{
    m_state = seen.state;
    m_setFor = seen.stored;
    m_agent = seen.agent;
    rebuild();
}

void WakeToggle::set(bool on)
{
    if (m_busy || !m_wake) {
        rebuild();
        return;
    }
    change(on ? Change::install : Change::remove);
}

void WakeToggle::move()
{
    if (m_busy || !m_wake) return;
    change(Change::install);
}

void WakeToggle::follow()
{
    if (!m_wake) return;
    // Read first: only a wake of ours installed for another time moves, asking once.
    std::function<void(std::optional<Seen>)> landed = [this](std::optional<Seen> seen) {
        if (!seen) return;
        land(*seen);
        if (!m_busy && WakeSchedule::needsMoving(m_state, m_setFor, m_agent))
            change(Change::install);
    };
    onWorker(this, [wake = m_wake, agentTime = m_agentTime] {
        return Seen{wake->read(), wake->stored(), agentTime().value_or(LaunchAgent::standard)};
    }).then(std::move(landed));
}

void WakeToggle::change(Change change)
{
    m_busy = true;
    m_outcome.reset();
    rebuild();
    struct Changed {
        Seen seen;
        std::optional<std::string> failure;
    };
    std::function<void(std::optional<Changed>)> landed = [this](std::optional<Changed> changed) {
        if (!changed) return;
        if (changed->failure) m_outcome = ActionOutcome{*changed->failure, false};
        m_busy = false;
        land(changed->seen);
    };
    onWorker(this, [wake = m_wake, agentTime = m_agentTime, change] {
        Changed changed;
        const auto agent = agentTime().value_or(LaunchAgent::standard);
        try {
            if (change == Change::install)
                wake->install(agent);
            else
                wake->remove();
        } catch (...) {
            changed.failure = wakeFailureSentence(std::current_exception());
        }
        // What the system now holds, whatever happened, so the switch shows it.
        changed.seen = Seen{wake->read(), wake->stored(), agent};
        return changed;
    }).then(std::move(landed));
}

void WakeToggle::rebuild()
{
    m_switch->showOn(m_state.kind == WakeState::Kind::ours);
    m_switch->setEnabled(m_wake && !m_busy && m_state.kind != WakeState::Kind::other);
    m_spinner->setVisible(m_busy);

    delete m_detail;
    m_detail = new QWidget(this);
    auto* column = new QVBoxLayout(m_detail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const auto wakeOf = [](DailyTime time) { return clockText(WakeSchedule::wakeTime(time)); };
    if (m_state.kind == WakeState::Kind::ours) {
        if (m_setFor && WakeSchedule::needsMoving(m_state, m_setFor, m_agent)) {
            auto* row = new QHBoxLayout;
            row->setSpacing(12);
            row->addWidget(
                new GlyphText(
                    toQString(Strings::Settings::wakeBehind(wakeOf(*m_setFor), clockText(m_agent))),
                    Ph::warning, 15, PhWeight::regular, Typeface::system(12, QFont::Medium),
                    Palette::amberInk, m_detail),
                1);
            auto* moveButton = new OutlineButton(
                toQString(Strings::Settings::wakeMove(wakeOf(m_agent))), true, m_detail);
            moveButton->setEnabled(!m_busy);
            connect(moveButton, &QAbstractButton::clicked, this, [this] { move(); });
            row->addWidget(moveButton);
            column->addLayout(row);
        } else {
            column->addWidget(new GlyphText(
                toQString(Strings::Settings::wakeOn(wakeOf(m_setFor.value_or(m_agent)))), Ph::alarm,
                15, PhWeight::regular, Typeface::system(12, QFont::Medium), Palette::ink,
                m_detail));
        }
    } else if (m_state.kind == WakeState::Kind::other) {
        column->addWidget(new GlyphText(toQString(Strings::Settings::wakeTaken(m_state.text)),
                                        Ph::info, 15, PhWeight::regular, Typeface::system(12),
                                        Palette::graphite, m_detail));
    }
    if (m_outcome)
        column->addWidget(
            new OutcomeLine(toQString(m_outcome->message), m_outcome->succeeded, m_detail));
    static_cast<QVBoxLayout*>(layout())->addWidget(m_detail);
}

} // namespace tallisk
