/*
 * Draws the status of a niche run, either as a line with phase, bar and stop button or as a line
 * of text for how it ended. New progress is passed into the existing line, which hands the
 * fraction to its bar; the bar eases its drawn fill towards it and repaints on each step.
 */
#include "NicheScreen/NicheRunLines.h"

#include "Controls/OutlineButton.h"
#include "Figures/ProgressBar.h"
#include "Glyphs/PhIcon.h"
#include "Layouts/BareLayout.h"
#include "Motion/Motion.h"
#include "NicheScreen/NicheMotion.h"
#include "Strings/Niche.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/Spinner.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

namespace tallisk {

namespace {

void fillCapsule(QPainter& painter, const QRectF& frame, const QColor& colour)
{
    // A radius of half the height makes both ends round.
    QPainterPath capsule;
    capsule.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
    painter.fillPath(capsule, colour);
}

} // namespace

// The drawn fill starts at the given fraction, so a new bar does not grow from zero.
NicheProgressBar::NicheProgressBar(double fraction, QWidget* parent)
    : QWidget(parent), m_fraction(std::clamp(fraction, 0.0, 1.0)), m_drawn(m_fraction)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(ProgressBar::kHeight);
}

void NicheProgressBar::setFraction(double fraction)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Compares with the target, not the drawn fill, so a repeated value lets a running animation
    // finish undisturbed.
    if (fraction == m_fraction) return;
    m_fraction = fraction;
    // The old animation goes before the new one starts, as both write m_drawn. With 0.35 drawn and
    // a new target of 0.8, the fill is at 0.575 at half progress.
    delete m_animation;
    const double from = m_drawn;
    const auto motion = NicheMotion::choose(NicheMotion::spring(), Motion::reduceMotion());
    m_animation = Motion::animate(
        *this, 0, motion.milliseconds,
        [this, from, fraction](double progress) {
            m_drawn = from + (fraction - from) * progress;
            update();
        },
        motion.curve);
}

double NicheProgressBar::drawnFill() const
{
    // Measures the fill on screen, which lags behind the target during an animation.
    return ProgressBar::fillWidth(m_drawn, width());
}

void NicheProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    fillCapsule(painter, track, resolve(Palette::rule, *this));
    fillCapsule(painter, QRectF(0, 0, drawnFill(), track.height()), resolve(Palette::ink, *this));
}

// The labels are built from m_progress because the parameter has been moved from; m_progress
// therefore has to be declared before them.
NicheProgressLine::NicheProgressLine(NicheStatus::Progress progress, std::function<void()> stop,
                                     QWidget* parent)
    : QWidget(parent), m_progress(std::move(progress)),
      m_phase(new ToneLabel(toQString(m_progress.phase), Palette::ink)),
      m_bar(new NicheProgressBar(m_progress.fraction)),
      m_stop(new OutlineButton(toQString(Strings::Niche::stop()), true))
{
    auto* row = BareLayout::row(this, 12);
    auto* spinner = new Spinner(11);
    setForegroundTone(*spinner, Palette::graphite);
    m_phase->setFont(Typeface::system(12.5, QFont::Medium));
    // Phases narrower than this share one width, so the bar's left edge stays put as the phase
    // changes.
    m_phase->setMinimumWidth(150);
    m_phase->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(spinner, 0, Qt::AlignVCenter);
    row->addWidget(m_phase, 0, Qt::AlignVCenter);
    row->addWidget(m_bar, 1, Qt::AlignVCenter);
    row->addWidget(m_stop, 0, Qt::AlignVCenter);
    connect(m_stop, &QAbstractButton::clicked, this, [stop = std::move(stop)] {
        if (stop) stop();
    });
    setAccessibleName(m_phase->text());
    setAccessibleDescription(toQString(m_progress.count));
}

// Updates the widgets in place, which lets the bar ease on from its present fill.
void NicheProgressLine::setProgress(const NicheStatus::Progress& progress)
{
    m_progress = progress;
    m_phase->setText(toQString(progress.phase));
    m_bar->setFraction(progress.fraction);
    setAccessibleName(m_phase->text());
    setAccessibleDescription(toQString(progress.count));
}

NicheEndingLine::NicheEndingLine(NicheStatus::Line line, QWidget* parent)
    : QWidget(parent), m_line(std::move(line))
{
    // Blocking decides the glyph, its weight and the text's colour, while the glyph's own tone
    // comes from the line's hue.
    const bool loss = m_line.blocking();
    auto* icon =
        new PhIcon(loss ? Ph::warningCircle : Ph::info, 14, loss ? PhWeight::fill : PhWeight::bold);
    icon->setTone(toneOf(m_line.hue));
    m_text = new WrappedText(toQString(m_line.text), Typeface::system(12.5),
                             loss ? Palette::loss : Palette::graphite);
    auto* row = new BaselineRow(8, this);
    // The glyph's bottom sits 3 points under the text's baseline.
    row->addGlyph(icon, 14, 3);
    row->addText(m_text, true);
    BareLayout::column(this, 0)->addWidget(row);
    setAccessibleName(m_text->text());
}

} // namespace tallisk
