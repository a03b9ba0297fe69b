/*
 * Keeps one current message at the bottom of a host widget, a failure taking precedence over a
 * notice. show compares the wanted message with the current pill, then keeps it, swaps it in
 * place, or sends it out and brings a new one in. The pill builds and measures its own content,
 * while NoticeLine positions it through place, where progress runs from 0 below the edge to 1 at
 * rest.
 */
#include "Window/NoticeLine.h"

#include "Glyphs/PhIcon.h"
#include "Motion/Motion.h"
#include "Strings/Notice.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tallisk {

// A failure gets a glyph, a label that may wrap and a close button; a notice is a bare label and
// ignores close. The margins include kShadowMargin because the widget is larger than the capsule
// it draws, which leaves room for the shadow.
NoticePill::NoticePill(Kind kind, const QString& text, std::function<void()> close, QWidget* parent)
    : QWidget(parent), m_kind(kind)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kShadowMargin + 16, kShadowMargin + 10, kShadowMargin + 16,
                            kShadowMargin + 10);
    row->setSpacing(8);
    auto* label = new ToneLabel(text, Palette::ink, this);
    label->setFont(Typeface::system(12.5, QFont::Medium));
    m_text = label;
    if (kind == Kind::failure) {
        auto* glyph = new PhIcon(Ph::warningCircle, 16, PhWeight::fill, this);
        glyph->setTone(Palette::loss);
        auto* button = new PlainHandButton(this);
        auto* cross = new PhIcon(Ph::x, 12, PhWeight::bold);
        cross->setTone(Palette::graphite);
        auto* square = new QWidget;
        auto* centre = new QHBoxLayout(square);
        centre->setContentsMargins(3, 3, 3, 3);
        centre->addWidget(cross);
        button->setLabel(square);
        button->setFixedSize(18, 18);
        button->setToolTip(plainToolTip(toQString(Strings::Notice::close())));
        button->setAccessibleName(toQString(Strings::Notice::close()));
        connect(button, &QAbstractButton::clicked, this, [close = std::move(close)] {
            if (close) close();
        });
        m_close = button;
        // A sentence that fits on one line sits in the middle of the full-width pill; a longer one
        // takes the whole row and wraps. The close button stays at the end either way.
        const int inner = kFailureWidth - 2 * 16 - 16 - 18 - 2 * 8;
        // inner is kFailureWidth less 82: two margins of 16, the 16 glyph, the 18 button and two
        // gaps of 8. The label's font has to be set before this, since the text is measured in it.
        const bool oneLine = QFontMetrics(label->font()).horizontalAdvance(text) <= inner;
        // A wrapping label would take a narrower width of its own choosing, and two lines.
        label->setWordWrap(!oneLine);
        if (oneLine) row->addStretch(1);
        row->addWidget(glyph);
        row->addWidget(label, oneLine ? 0 : 1);
        if (oneLine) row->addStretch(1);
        row->addWidget(button);
    } else {
        row->addWidget(label);
    }
}

QString NoticePill::text() const
{
    return m_text->text();
}

QRect NoticePill::capsule() const
{
    return rect().adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
}

// available excludes the shadow margins but the returned size includes them, so they come off the
// layout's hint and go back on at the end. A failure fixes its width first, then asks the layout
// how tall the wrapped text is at that width.
QSize NoticePill::sizeFor(int available) const
{
    const int margins = 2 * kShadowMargin;
    int width = m_kind == Kind::failure
                    ? std::min(available, kFailureWidth)
                    : std::min(available, layout()->sizeHint().width() - margins);
    width = std::max(width, 0) + margins;
    const int height = m_kind == Kind::failure && layout()->hasHeightForWidth()
                           ? layout()->heightForWidth(width)
                           : layout()->sizeHint().height();
    return {width, height};
}

void NoticePill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsuleRect(capsule());
    // Half the height gives fully round ends up to the cap: a capsule 36 high gets 18, a wrapped
    // one 60 high gets 20.
    const double radius = std::min(capsuleRect.height() / 2, 20.0);
    // Black at 8 %, blurred over 10 points, 3 points down: layered rings stand in for the blur.
    for (int ring = 10; ring >= 1; ring -= 1) {
        QPainterPath shadow;
        shadow.addRoundedRect(capsuleRect.translated(0, 3).adjusted(-ring, -ring, ring, ring),
                              radius + ring, radius + ring);
        // Just outside the shifted capsule all ten rings overlap; near 10 points out only the
        // largest is left, so the shadow thins outwards.
        painter.fillPath(shadow, QColor(0, 0, 0, 3));
    }
    QPainterPath shape;
    shape.addRoundedRect(capsuleRect, radius, radius);
    painter.fillPath(shape, resolve(Palette::surface, *this));
    QColor edge = resolve(m_kind == Kind::failure ? Palette::loss : Palette::rule, *this);
    if (m_kind == Kind::failure) edge.setAlphaF(0.5f);
    QPainterPath inside;
    // Half a point in, so the 1 wide pen stays within the filled shape.
    inside.addRoundedRect(capsuleRect.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.strokePath(inside, QPen(edge, 1));
}

NoticeLine::NoticeLine(QWidget& host, std::function<void()> dismissFailure)
    : QObject(&host), m_host(host), m_dismissFailure(std::move(dismissFailure))
{
    host.installEventFilter(this);
}

void NoticeLine::show(const std::optional<std::string>& failure,
                      const std::optional<std::string>& notice)
{
    std::optional<NoticePill::Kind> kind;
    QString text;
    if (failure) {
        kind = NoticePill::Kind::failure;
        text = toQString(*failure);
    } else if (notice) {
        kind = NoticePill::Kind::notice;
        text = toQString(*notice);
    }
    // Repeating the same message leaves the pill, and any move under way, alone.
    if (m_pill && kind && m_pill->kind() == *kind && m_pill->text() == text) return;
    if (m_pill && kind && m_pill->kind() == NoticePill::Kind::failure &&
        *kind == NoticePill::Kind::failure) {
        // A new failure replaces the shown one in place.
        discard(m_pill);
        auto* pill = new NoticePill(*kind, text, m_dismissFailure, &m_host);
        m_pill = pill;
        pill->show();
        pill->raise();
        place(*pill, 1);
        return;
    }
    // Once m_pill is cleared, raisePill and host resizes no longer touch the old pill, which
    // finishes its exit while a new one enters.
    leave(m_pill);
    m_pill = nullptr;
    if (!kind) return;
    auto* pill = new NoticePill(*kind, text, m_dismissFailure, &m_host);
    m_pill = pill;
    pill->show();
    pill->raise();
    if (Motion::reduceMotion()) {
        place(*pill, 1);
        return;
    }
    // The effect goes when the move ends; a last step after that finds it gone.
    const QPointer<QGraphicsOpacityEffect> fade(new QGraphicsOpacityEffect(pill));
    pill->setGraphicsEffect(fade);
    const QPointer<NoticePill> entering(pill);
    auto* move =
        Motion::animate(*pill, 0, kMoveMilliseconds, [this, entering, fade](double progress) {
            if (!entering || !fade) return;
            fade->setOpacity(progress);
            place(*entering, progress);
        });
    connect(move, &QAbstractAnimation::finished, pill, [this, entering] {
        if (!entering) return;
        // Removing the effect also deletes it, which is why the steps above check fade as well as
        // the pill.
        entering->setGraphicsEffect(nullptr);
        place(*entering, 1);
    });
}

void NoticeLine::raisePill()
{
    if (m_pill) m_pill->raise();
}

// `progress` 0: just below the bottom edge; 1: in place, 20 points above it.
void NoticeLine::place(NoticePill& pill, double progress)
{
    const QSize size = pill.sizeFor(std::max(0, m_host.width() - 2 * NoticePill::kShadowMargin));
    const int rest =
        m_host.height() - NoticePill::kBottomGap - size.height() + NoticePill::kShadowMargin;
    const int hidden = m_host.height();
    // Slides between the two positions: with hidden at 600 and rest at 540, progress 0.5 gives y
    // 570. rest adds the shadow margin back so that the capsule, not the larger widget, ends
    // kBottomGap above the edge.
    const int y = static_cast<int>(std::lround(hidden + (rest - hidden) * progress));
    pill.setGeometry((m_host.width() - size.width()) / 2, y, size.width(), size.height());
}

void NoticeLine::leave(NoticePill* pill)
{
    if (pill == nullptr) return;
    // Covers the pill's children too, so its close button cannot be clicked on the way out.
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (Motion::reduceMotion()) {
        pill->deleteLater();
        return;
    }
    const QPointer<QGraphicsOpacityEffect> fade(new QGraphicsOpacityEffect(pill));
    pill->setGraphicsEffect(fade);
    const QPointer<NoticePill> leaving(pill);
    auto* move =
        Motion::animate(*pill, 0, kMoveMilliseconds, [this, leaving, fade](double progress) {
            if (!leaving || !fade) return;
            fade->setOpacity(1 - progress);
            place(*leaving, 1 - progress);
        });
    connect(move, &QAbstractAnimation::finished, pill, [leaving] {
        if (leaving) leaving->deleteLater();
    });
}

bool NoticeLine::eventFilter(QObject* watched, QEvent* event)
{
    // A leaving pill is not handled here: place reads the host's size at each step, so its next
    // step follows the resize.
    if (watched == &m_host && event->type() == QEvent::Resize && m_pill) place(*m_pill, 1);
    return QObject::eventFilter(watched, event);
}

} // namespace tallisk
