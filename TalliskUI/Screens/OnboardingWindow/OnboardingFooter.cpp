/*
 * Draws the bar at the foot of the first-run window from a State value and passes presses on
 * through callbacks. State::of gathers what the bar needs from the model; setState compares it
 * with the state held, has apply bring the buttons into line, and calls replaceNote when the note
 * itself differs. The constructor builds the buttons, the note slot and the shortcuts first and
 * then runs the same two methods, since they use those widgets. A note is a widget of its own,
 * built by makeFooterNote and faded in and out.
 */
#include "OnboardingWindow/OnboardingFooter.h"

#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/QuietButton.h"
#include "Glyphs/PhIcon.h"
#include "Motion/Motion.h"
#include "OnboardingWindow/OnboardingMotion.h"
#include "Strings/Onboarding.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/Spinner.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QAbstractAnimation>
#include <QFontMetricsF>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QVariantAnimation>

#include <cmath>
#include <limits>

namespace tallisk {

namespace {

using FooterNoteKind = OnboardingModel::Note::Kind;

// The note's text: on one line while the footer has room for it, else wrapped over at most two
// lines, aligned to the trailing edge, in a tone that follows the appearance.
class FooterNoteText final : public QLabel {
public:
    FooterNoteText(const QString& text, Tone tone, QWidget* parent) : QLabel(parent), m_tone(tone)
    {
        setTextFormat(Qt::PlainText);
        setText(text);
        m_whole = text;
        setFont(Typeface::system(OnboardingFooter::kNoteSize));
        setWordWrap(true);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        recolour();
        // A longer note is cut at two lines rather than pushing the buttons.
        setMaximumHeight(static_cast<int>(
            std::ceil(QFontMetricsF(font()).lineSpacing() * OnboardingFooter::kNoteLines)));
    }

    // Asks for the width of the whole note on one line, even after fit() has cut it, so a label
    // that was squeezed widens again when the footer gains room. Measuring text() instead would
    // make the wish shrink with the cut.
    QSize sizeHint() const override
    {
        const int line =
            static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_whole)));
        return {line, heightForWidth(line)};
    }
    // A minimum width of zero lets the layout squeeze the label narrower than its line, which is
    // what makes the text wrap and, if need be, get cut.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    const QString& wholeText() const { return m_whole; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange ||
            event->type() == QEvent::ApplicationPaletteChange)
            recolour();
    }

private:
    // A note longer than two lines at this width ends its second line with an ellipsis, rather
    // than showing the top of a third; the tooltip holds it whole.
    void fit()
    {
        const int room = maximumHeight();
        const QFontMetrics metrics(font());
        const auto fits = [&](const QString& candidate) {
            const QRect bounds(0, 0, width(), std::numeric_limits<int>::max() / 2);
            return metrics.boundingRect(bounds, Qt::TextWordWrap, candidate).height() <= room;
        };
        QString shown = m_whole;
        if (!fits(m_whole)) {
            // Binary search for the longest beginning that still fits with its ellipsis. The
            // middle is rounded up so that each pass narrows the range: with shortest 4 and
            // longest 5 it tries 5 and ends at 5 or 4, while rounding down could try 4 without
            // end. Length 0 is never tried; if nothing longer fits, the ellipsis stands alone.
            int shortest = 0;
            int longest = int(m_whole.size());
            while (shortest < longest) {
                const int middle = (shortest + longest + 1) / 2;
                if (fits(m_whole.left(middle).trimmed() + QChar(0x2026))) {
                    shortest = middle;
                } else {
                    longest = middle - 1;
                }
            }
            shown = m_whole.left(shortest).trimmed() + QChar(0x2026);
        }
        setToolTip(shown == m_whole ? QString() : plainToolTip(m_whole));
        // Setting the text makes the label renew its layout, which can bring another resize and so
        // another fit(); leaving an unchanged text alone ends that round.
        if (text() != shown) setText(shown);
    }

    // The tone of the appearance the label is drawn in; setting it sends one more palette
    // change, which then finds the colour in place.
    void recolour()
    {
        const QColor colour = resolve(m_tone, *this);
        if (palette().color(QPalette::WindowText) != colour) setForeground(*this, colour);
    }

    Tone m_tone;
    QString m_whole;
};

QLabel* footerNoteText(const std::string& text, Tone tone, QWidget* parent)
{
    return new FooterNoteText(toQString(text), tone, parent);
}

// The note drawn by its kind: a problem in amber ink, a wait in graphite, work under way with a
// spinner, a pick with a filled check in ink.
QWidget* makeFooterNote(const OnboardingModel::Note& note, QWidget* parent)
{
    // The kinds drawn as text alone return here; the others leave the switch for a row with a sign
    // before the text. A kind added without a case would reach that row too and be drawn as a
    // pick.
    switch (note.kind) {
    case FooterNoteKind::problem:
        return footerNoteText(note.text, Palette::amberInk, parent);
    case FooterNoteKind::waiting:
        return footerNoteText(note.text, Palette::graphite, parent);
    case FooterNoteKind::working:
    case FooterNoteKind::picked:
        break;
    }
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    if (note.kind == FooterNoteKind::working) {
        row->setSpacing(6);
        auto* spinner = new Spinner(11, holder);
        setForegroundTone(*spinner, Palette::graphite);
        row->addWidget(spinner, 0, Qt::AlignVCenter);
        row->addWidget(footerNoteText(note.text, Palette::graphite, holder), 1);
    } else {
        row->setSpacing(6);
        auto* check = new PhIcon(Ph::checkCircle, 15, PhWeight::fill, holder);
        check->setTone(Palette::ink);
        row->addWidget(check, 0, Qt::AlignVCenter);
        row->addWidget(footerNoteText(note.text, Palette::ink, holder), 1);
    }
    // The name goes on the holder with the note's full text, since the label inside may be showing
    // a cut one.
    holder->setAccessibleName(toQString(note.text));
    return holder;
}

// Fades a note through an opacity effect, then calls `done` if there is one. The widget owns its
// effect and deletes it when another is set, so the animation holds it by QPointer and skips its
// steps once it is gone. After fading in, the effect is taken off and the note is painted directly
// again; after fading out it stays, keeping the note invisible until `done` disposes of it.
void fadeFooterNote(QWidget& widget, bool in, std::function<void()> done = {})
{
    const QPointer<QGraphicsOpacityEffect> effect(new QGraphicsOpacityEffect(&widget));
    effect->setOpacity(in ? 0 : 1);
    widget.setGraphicsEffect(effect);
    auto* animation = Motion::animate(widget, 0, OnboardingMotion::kNoteMilliseconds,
                                      [effect, in](double progress) {
                                          if (effect)
                                              effect->setOpacity(in ? progress : 1 - progress);
                                      });
    QObject::connect(animation, &QAbstractAnimation::finished, &widget,
                     [target = QPointer<QWidget>(&widget), in, done = std::move(done)] {
                         if (target && in) target->setGraphicsEffect(nullptr);
                         if (done) done();
                     });
}

} // namespace

OnboardingFooter::State OnboardingFooter::State::of(const OnboardingModel& model)
{
    State state;
    state.step = model.step();
    state.atStep = model.flow().step().has_value();
    state.measuring = model.measuring().measuringCase;
    state.adding = model.adding();
    state.committing = model.committing();
    state.canContinue = model.canContinue();
    state.note = model.footerNote();
    return state;
}

bool OnboardingFooter::State::measuringInProgress() const
{
    return measuring != OnboardingModel::Measuring::Case::ready;
}

OnboardingFooter::OnboardingFooter(State state, Actions actions, QWidget* parent)
    : QWidget(parent), m_state(std::move(state)), m_actions(std::move(actions))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, 0, kPadding, 0);
    row->setSpacing(kSpacing);

    m_setUpLater = new QuietButton(toQString(Strings::Onboarding::setUpLater()), 13, true, this);
    m_setUpLater->setToolTip(plainToolTip(toQString(Strings::Onboarding::setUpLaterHelp())));
    connect(m_setUpLater, &QAbstractButton::clicked, this, [this] {
        if (m_actions.setUpLater) m_actions.setUpLater();
    });
    row->addWidget(m_setUpLater, 0, Qt::AlignVCenter);
    // A box layout sets no spacing beside a spacing item: the gap is this alone.
    row->addSpacing(kLeastGap);

    m_noteSlot = new QWidget(this);
    auto* slot = new QHBoxLayout(m_noteSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->setSpacing(0);
    slot->addStretch(1);
    m_noteSlot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_noteSlot, 1);

    m_back = new OutlineButton(toQString(Strings::Onboarding::back()), false, this);
    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (m_actions.back) m_actions.back();
    });
    row->addWidget(m_back, 0, Qt::AlignVCenter);

    m_primary = new InkButton(QString(), false, this);
    // Title and label are set before apply() runs, because apply() compares against m_title and
    // calls m_label. The titles being equal then, the first apply() keeps this label.
    m_title = primaryTitle();
    m_label = new WorkLabel(m_title, std::nullopt, m_state.busy(), m_title);
    m_primary->setLabel(m_label);
    connect(m_primary, &QAbstractButton::clicked, this, [this] {
        if (m_actions.primary) m_actions.primary();
    });
    row->addWidget(m_primary, 0, Qt::AlignVCenter);

    // The default action: Return and the keypad's Enter, wherever the focus stands in the window.
    const auto press = [this] {
        // Going through click() gives the keys the same path as the mouse. The state is asked at
        // each press, so the shortcuts stay in place on the app step and press nothing there.
        if (returnPresses() && m_primary->isEnabled()) m_primary->click();
    };
    m_return = new QShortcut(QKeySequence(Qt::Key_Return), this);
    m_enter = new QShortcut(QKeySequence(Qt::Key_Enter), this);
    connect(m_return, &QShortcut::activated, this, press);
    connect(m_enter, &QShortcut::activated, this, press);

    apply();
    replaceNote();
}

// The previous state is kept past apply() so that the notes can be compared: a change of
// canContinue alone updates the buttons and leaves the note on screen without a new fade.
void OnboardingFooter::setState(State state)
{
    if (state == m_state) return;
    const State previous = std::exchange(m_state, std::move(state));
    apply();
    if (previous.note != m_state.note) replaceNote();
}

QString OnboardingFooter::primaryTitle() const
{
    if (m_state.step != OnboardingStep::measure) return toQString(Strings::Onboarding::next());
    return toQString(m_state.measuringInProgress() ? Strings::Onboarding::openOverview()
                                                   : Strings::Onboarding::startMeasuring());
}

// isHidden() reports what apply() asked for, whereas isVisible() would also be false while the
// window itself is not yet shown.
bool OnboardingFooter::showsSetUpLater() const
{
    return !m_setUpLater->isHidden();
}

bool OnboardingFooter::showsBack() const
{
    return !m_back->isHidden();
}

bool OnboardingFooter::returnPresses() const
{
    return m_state.step != OnboardingStep::app;
}

// Brings the buttons into line with m_state. On the measure step, ready and free to continue, both
// side buttons show and the primary one is enabled; when committing turns true the primary one is
// disabled and marked as working; when the measuring case leaves ready, both side buttons go and
// the title changes.
void OnboardingFooter::apply()
{
    const bool inProgress = m_state.measuringInProgress();
    m_setUpLater->setHidden(inProgress);
    m_back->setHidden(m_state.step == OnboardingStep::welcome || !m_state.atStep || inProgress);

    const QString title = primaryTitle();
    // A new title gets a new label, and m_label has to point to it before the busy state is set
    // below.
    if (title != m_title) {
        m_title = title;
        m_label = new WorkLabel(title, std::nullopt, m_state.busy(), title);
        m_primary->setLabel(m_label);
    }
    m_label->setBusy(m_state.busy());
    setWorking(*m_primary, m_state.busy());
    m_primary->setEnabled(m_state.canContinue && !m_state.busy());
    m_primary->setAccessibleName(title);
    m_primary->update();
}

void OnboardingFooter::replaceNote()
{
    auto* slot = static_cast<QHBoxLayout*>(m_noteSlot->layout());
    // The old note leaves the layout at once, so the new one can take its place while the old one
    // fades where it stood. Clearing m_note right away keeps note() from reporting a note on its
    // way out.
    if (QWidget* old = m_note) {
        slot->removeWidget(old);
        fadeFooterNote(*old, false, [gone = QPointer<QWidget>(old)] {
            if (gone) gone->deleteLater();
        });
        m_note = nullptr;
    }
    if (!m_state.note) return;
    QWidget* note = makeFooterNote(*m_state.note, m_noteSlot);
    // Given an alignment, the layout grants the note no more than its size hint instead of
    // stretching it over the slot. The show() that follows is needed because a child added to a
    // parent already on screen starts hidden.
    slot->addWidget(note, 0, Qt::AlignRight | Qt::AlignVCenter);
    note->show();
    m_note = note;
    fadeFooterNote(*note, true);
}

void OnboardingFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolve(Palette::surface, *this));
    painter.fillRect(QRect(0, 0, width(), 1), resolve(Palette::rule, *this));
}

} // namespace tallisk
