/*
 * Builds the banner once from a measuring problem; afterwards only its button changes. The
 * constructor words the title and detail, picks the glyph and adds a button if the problem carries
 * a fix. A click runs the caller's callback, and setFixing switches the button between ready and
 * busy.
 */
#include "Window/MeasuringBanner.h"

#include "Controls/InkButton.h"
#include "Glyphs/PhIcon.h"
#include "Strings/Measuring.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tallisk {

// The arguments are moved into the members, so the body reads m_problem rather than the moved-from
// problem. now and calendar are not kept: the title is worded here once and does not follow the
// clock.
MeasuringBanner::MeasuringBanner(MeasuringProblem problem,
                                 std::chrono::system_clock::time_point now, Calendar calendar,
                                 bool fixing, std::function<void()> fix, QWidget* parent)
    : QWidget(parent), m_problem(std::move(problem)), m_fix(std::move(fix))
{
    // A key the agent cannot read, while ranks are still measured, is a note rather than an alarm.
    const bool keyNote = m_problem.kind == MeasuringProblem::Kind::keychain && !m_problem.blocking;
    m_glyph = new PhIcon(keyNote ? Ph::key : Ph::warningCircle, 17, PhWeight::fill, this);
    m_glyph->setTone(keyNote ? Palette::graphite : Palette::loss);
    m_glyph->setFixedWidth(16);

    m_title = new ToneLabel(toQString(Strings::Measuring::title(m_problem, now, calendar)),
                            Palette::ink, this);
    m_title->setFont(Typeface::system(13, QFont::DemiBold));
    m_title->setWordWrap(true);
    m_detail =
        new ToneLabel(toQString(Strings::Measuring::detail(m_problem)), Palette::graphite, this);
    m_detail->setFont(Typeface::system(12.5));
    m_detail->setWordWrap(true);

    auto* text = new QWidget(this);
    text->setMinimumWidth(kTextMinWidth);
    text->setMaximumWidth(kTextMaxWidth);
    auto* column = new QVBoxLayout(text);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(m_title);
    column->addWidget(m_detail);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kHorizontalPadding, kVerticalPadding, kHorizontalPadding,
                            kVerticalPadding);
    row->setSpacing(kSpacing);
    row->addWidget(m_glyph);
    row->addWidget(text, 1);
    row->addSpacing(kSpacing);
    // Takes what is left once the text reaches kTextMaxWidth, holding the button at the far end. A
    // banner 1400 wide has 1336 inside its padding, of which the text gets at most 900.
    row->addStretch(0);
    if (m_problem.fix) {
        m_button = new InkButton(QString(), true, this);
        m_buttonLabel =
            new WorkLabel(toQString(Strings::Measuring::button(*m_problem.fix)), std::nullopt,
                          fixing, toQString(Strings::Measuring::fixing()));
        m_button->setLabel(m_buttonLabel);
        m_button->setAccessibleName(toQString(Strings::Measuring::button(*m_problem.fix)));
        m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(m_button, &QAbstractButton::clicked, this, [this] {
            if (m_fix) m_fix();
        });
        row->addWidget(m_button);
        // Run here too, so a banner built during a repair starts with its button disabled.
        setFixing(fixing);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void MeasuringBanner::setFixing(bool fixing)
{
    if (m_button == nullptr) return;
    m_buttonLabel->setBusy(fixing);
    // The running repair keeps the button at full ink while it is disabled.
    setWorking(*m_button, fixing);
    m_button->setEnabled(!fixing);
    // The two wordings can differ in width and the button is held at its size hint, so the layout
    // has to ask for it again.
    m_button->updateGeometry();
}

void MeasuringBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolve(Palette::surface, *this));
    // The last pixel row inside the strip, y 59 at height 60, drawn after the fill that would
    // cover it.
    painter.fillRect(QRect(0, height() - 1, width(), 1), resolve(Palette::rule, *this));
}

} // namespace tallisk
