/*
 * Draws and drives the small controls of the alert settings: a sliding switch, alone or at the end
 * of a clickable row, the boxes of a confirmation code, a glyph beside wrapped text, and a sample
 * mail on a card. The switches keep their state in Qt's checked flag, and the drawn levels ease
 * after it. The code boxes do not store what is typed: an edit goes out through a callback, and
 * the boxes change when the caller answers with setCode.
 */
#include "SettingsScreen/AlertControls.h"

#include "Glyphs/PhIcon.h"
#include "Motion/EasedSwitch.h"
#include "Motion/HoverWash.h"
#include "Motion/Motion.h"
#include "Strings/AlertEmail.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/RuleLine.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/PointingHand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tallisk {

namespace {

constexpr int kTrackMilliseconds = 150;
constexpr int kShakeMilliseconds = 450;
constexpr double kEmptyBoxOpacity = 0.6;

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// A rounded rectangle whose border lies inside its edge.
QPainterPath insetRoundedRect(const QRectF& rect, double radius, double border)
{
    QPainterPath path;
    // A pen is centred on its path, so the path moves in by half the border. With a border of 1.5
    // and a radius of 8 it lies 0.75 inside with a radius of 7.25, and the stroke's outer edge
    // falls on the rectangle itself.
    const double half = border / 2;
    path.addRoundedRect(rect.adjusted(half, half, -half, -half), radius - half, radius - half);
    return path;
}

} // namespace

InkSwitch::InkSwitch(const QString& name, bool on, QWidget* parent)
    : QAbstractButton(parent), m_knob(new EasedSwitch(*this, Motion::springMilliseconds(),
                                                      Motion::springCurve(), [this] { update(); })),
      m_track(new EasedSwitch(*this, kTrackMilliseconds, Motion::easeOut(), [this] { update(); }))
{
    setCheckable(true);
    setChecked(on);
    // setChecked has already run follow() through checkStateSet; the jumps then put both levels at
    // the starting state without a slide.
    m_knob->jump(on);
    m_track->jump(on);
    setAccessibleName(name);
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::TabFocus);
    PointingHand::apply(*this, true);
}

double InkSwitch::knobLevel() const
{
    return m_knob->level();
}

void InkSwitch::showOn(bool on)
{
    // A changed state goes through setChecked, which sends toggled but not clicked, so a change
    // from the model is not taken for a click.
    if (isChecked() == on) return;
    setChecked(on);
}

void InkSwitch::checkStateSet()
{
    follow();
}

// While Qt handles a click it holds back checkStateSet, so the flip alone would change the flag
// and leave the knob where it was. Calling follow() after it starts the slide.
void InkSwitch::nextCheckState()
{
    QAbstractButton::nextCheckState();
    follow();
}

void InkSwitch::follow()
{
    m_knob->set(isChecked());
    m_track->set(isChecked());
}

void InkSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : kDisabledOpacity);
    const QRectF track(0, 0, kWidth, kHeight);
    const QColor off = resolve(Palette::rule, *this);
    const QColor on = resolve(Palette::ink, *this);
    const double t = m_track->level();
    const QColor fill = QColor::fromRgbF(off.redF() + (on.redF() - off.redF()) * t,
                                         off.greenF() + (on.greenF() - off.greenF()) * t,
                                         off.blueF() + (on.blueF() - off.blueF()) * t);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, kHeight / 2.0, kHeight / 2.0);

    const double diameter = kHeight - 2 * kInset;
    // The knob is 20 - 4 = 16 wide and has 36 - 4 - 16 = 16 to travel, so its left edge goes from
    // 2 at level 0 to 18 at level 1.
    const double left = kInset + (kWidth - 2 * kInset - diameter) * m_knob->level();
    const QRectF knob(left, kInset, diameter, diameter);
    painter.setBrush(QColor(0, 0, 0, 64));
    painter.drawEllipse(knob.translated(0, 1));
    painter.setBrush(resolve(Palette::surface, *this));
    painter.drawEllipse(knob);
}

// The row and its switch each hold a checked flag, kept equal from both sides: a click flips the
// row, and nextCheckState passes that to the switch; showOn sets the switch, and its toggled
// signal brings the row along. Code that changes the state must use showOn, since setChecked on
// the row does not reach the switch.
InkSwitchRow::InkSwitchRow(QWidget* label, const QString& name, bool on, QWidget* parent)
    : QAbstractButton(parent), m_content(new QWidget(this)),
      m_switch(new InkSwitch(name, on, m_content))
{
    setCheckable(true);
    setChecked(on);
    setAccessibleName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kBleed, kPadding, kBleed, kPadding);
    row->addWidget(m_content);
    auto* inner = new QHBoxLayout(m_content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(12);
    label->setParent(m_content);
    inner->addWidget(label, 1);
    inner->addWidget(m_switch, 0, Qt::AlignVCenter);
    // The whole row takes the click; the switch only draws.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The switch asks for Tab focus in its constructor; without this the keyboard could stop at
    // the switch as well as at the row.
    m_switch->setFocusPolicy(Qt::NoFocus);
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool checked) {
        if (isChecked() != checked) setChecked(checked);
    });
    HoverWash::apply(*this, 8);
}

QSize InkSwitchRow::sizeHint() const
{
    return layout()->sizeHint();
}

QSize InkSwitchRow::minimumSizeHint() const
{
    return layout()->minimumSize();
}

// The label may wrap, so the height depends on the width. In a row 300 wide the margins take 24,
// the gap 12 and the switch 36, which leaves 228 for the label.
int InkSwitchRow::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

void InkSwitchRow::nextCheckState()
{
    QAbstractButton::nextCheckState();
    m_switch->showOn(isChecked());
}

void InkSwitchRow::paintEvent(QPaintEvent*)
{
    // The hover wash draws itself; the row has nothing of its own to paint.
}

CodeBoxes::CodeBoxes(const QString& code, bool editable, bool picture,
                     std::function<void(const QString&)> enter, std::function<void()> submit,
                     QWidget* parent)
    : QWidget(parent), m_code(code), m_editable(editable), m_picture(picture),
      m_enter(std::move(enter)), m_submit(std::move(submit))
{
    // Six boxes of 30 and five gaps of 6 make 210 by 36. The size must be fixed before the field
    // takes its geometry from rect().
    setFixedSize(sizeHint());
    if (!picture) {
        m_field = new QLineEdit(code, this);
        m_field->setFrame(false);
        m_field->setGeometry(rect());
        m_field->setEnabled(editable);
        m_field->setAccessibleName(toQString(Strings::AlertEmail::codeField()));
        m_field->setAutoFillBackground(false);
        m_field->setAttribute(Qt::WA_TranslucentBackground);
        // textEdited is sent for the user's edits and not for setText, so setCode can correct the
        // field without calling m_enter again.
        connect(m_field, &QLineEdit::textEdited, this,
                [this](const QString& text) { m_enter(text); });
        connect(m_field, &QLineEdit::returnPressed, this, [this] { m_submit(); });
        connect(m_field, &QLineEdit::cursorPositionChanged, this, [this] { update(); });
        m_field->installEventFilter(this);
    }
    PointingHand::apply(*this, editable);
}

QSize CodeBoxes::sizeHint() const
{
    return {kCount * kBoxWidth + (kCount - 1) * kSpacing, kBoxHeight};
}

// The mark follows the length of the code, not the cursor: three figures mark index 3, the fourth
// box. A full code would give 6, so the minimum keeps the mark on the last box, index 5.
std::optional<int> CodeBoxes::current() const
{
    const bool focused = m_field && m_field->hasFocus();
    if (!m_editable || !(focused || m_picture)) return std::nullopt;
    return std::min(static_cast<int>(m_code.size()), kCount - 1);
}

void CodeBoxes::setCode(const QString& code)
{
    // The field is compared before the early return because it can differ from m_code: if the user
    // types a letter after 482 and the caller answers with 482 again, m_code is unchanged but the
    // field must lose the letter.
    if (m_field && m_field->text() != code) m_field->setText(code);
    if (m_code == code) return;
    m_code = code;
    update();
}

// One shake runs the sine through three half waves: 5 at 1/6, -5 at 1/2, 5 at 5/6 and 0 again at
// 1.
double CodeBoxes::displacement(double shakes)
{
    return kShakeAmplitude * std::sin(3 * std::numbers::pi * shakes);
}

void CodeBoxes::shake()
{
    // A shake starts from a whole value, where the displacement is 0, and adds one: asked for at
    // 1.4, it starts from 1 and ends at 2. The progress is linear because displacement already
    // shapes the swing.
    const double from = std::round(m_shakes);
    Motion::animate(
        *this, 0, kShakeMilliseconds,
        [this, from](double progress) {
            m_shakes = from + progress;
            update();
        },
        QEasingCurve(QEasingCurve::Linear));
}

void CodeBoxes::mousePressEvent(QMouseEvent* event)
{
    if (m_editable && m_field) m_field->setFocus(Qt::MouseFocusReason);
    event->accept();
}

void CodeBoxes::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_editable && m_field) m_field->setFocus(Qt::OtherFocusReason);
}

bool CodeBoxes::eventFilter(QObject* watched, QEvent* event)
{
    // The live field under the boxes takes the focus and the keys and draws nothing of its own,
    // neither its text, nor a selection, nor a caret: no ghost of the typed figures shows behind
    // the boxes, which draw the code themselves.
    if (watched == m_field && event->type() == QEvent::Paint) return true;
    // The current box is marked only while the field has the focus.
    if (watched == m_field &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void CodeBoxes::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(offset(), 0);
    painter.setFont(Typeface::numeral(18));
    const auto marked = current();
    const QColor paper = resolve(Palette::paper, *this);
    const QColor ink = resolve(Palette::ink, *this);
    const QColor rule = resolve(Palette::rule, *this);
    for (int i = 0; i < kCount; ++i) {
        const QRectF box(i * (kBoxWidth + kSpacing), 0, kBoxWidth, kBoxHeight);
        const bool filled = i < m_code.size();
        // Empty boxes fade only while the code may not be typed; filled ones keep their full
        // strength.
        painter.setOpacity(filled || m_editable ? 1.0 : kEmptyBoxOpacity);
        const bool isCurrent = marked == i;
        const double border = isCurrent ? 1.5 : 1.0;
        const auto shape = insetRoundedRect(box, 8, border);
        painter.fillPath(shape, paper);
        painter.setPen(QPen(isCurrent ? withAlpha(ink, 0.8) : rule, border));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
        if (filled) {
            painter.setPen(ink);
            painter.drawText(box, Qt::AlignCenter, QString(m_code[i]));
        }
    }
}

GlyphText::GlyphText(const QString& text, Ph glyph, double glyphSize, PhWeight weight,
                     const QFont& font, Tone tone, QWidget* parent)
    : QWidget(parent), m_glyph(glyph), m_text(new WrappedText(text, font, tone, 0, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* icon = new PhIcon(glyph, glyphSize, weight, this);
    icon->setTone(tone);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
}

QString GlyphText::text() const
{
    // The header knows m_text only as a QWidget. The cast holds because the constructor always
    // puts a WrappedText there.
    return static_cast<WrappedText*>(m_text)->text();
}

MailPreview::MailPreview(const AlertEmailPreview& mail, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* band = new QWidget(this);
    // paintEvent finds the band by this name to lay the paper behind it, so the two strings must
    // stay the same.
    band->setObjectName("mailBand");
    band->setAutoFillBackground(false);
    auto* header = new QVBoxLayout(band);
    header->setContentsMargins(14, 12, 14, 12);
    header->setSpacing(3);
    header->addWidget(
        new WrappedText(toQString(mail.from), Typeface::system(12), Palette::graphite, 0, band));
    header->addWidget(new WrappedText(
        toQString(mail.subject), Typeface::system(13.5, QFont::DemiBold), Palette::ink, 0, band));
    column->addWidget(band);
    column->addWidget(new RuleLine(this));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 14, 14, 14);
    body->setSpacing(10);
    for (const auto& paragraph : mail.paragraphs)
        body->addWidget(
            new WrappedText(toQString(paragraph), Typeface::system(13.5), Palette::ink, 0, this));
    body->addSpacing(2);
    body->addWidget(new RuleLine(this));
    // The footer and its underlined stop line: the texts are escaped, only the underline is markup.
    auto* footer = new ToneLabel(QString(), Palette::graphite, this);
    footer->setTextFormat(Qt::RichText);
    footer->setText(toQString(mail.footer).toHtmlEscaped() + " <u>" +
                    toQString(mail.stop).toHtmlEscaped() + "</u>");
    footer->setFont(Typeface::system(12));
    footer->setWordWrap(true);
    body->addWidget(footer);
    column->addLayout(body);

    setAccessibleName(toQString(mail.subject));
}

void MailPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto card = insetRoundedRect(rect(), kCornerRadius, 1);
    painter.fillPath(card, resolve(Palette::surface, *this));
    // The header band in paper, clipped to the card's corners.
    if (const auto* band = findChild<QWidget*>("mailBand")) {
        // The clip keeps the band's square corners inside the card's round ones. It is lifted
        // before the border is drawn, because the border is centred on the same path and would
        // lose its outer half.
        painter.save();
        painter.setClipPath(card);
        painter.fillRect(band->geometry(), resolve(Palette::paper, *this));
        painter.restore();
    }
    painter.setPen(QPen(resolve(Palette::rule, *this), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(card);
}

} // namespace tallisk
