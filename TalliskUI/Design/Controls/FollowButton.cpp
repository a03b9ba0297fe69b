/*
 * Draws a follow button whose whole look comes from three flags: following, adding and waiting.
 * The constructor and `setState` store the flags and then call `refresh`, which picks the glyph,
 * text, margins, tooltip, colour, dimming and enabled state from them. Following outranks adding,
 * and adding outranks waiting. The button never changes the flags on a click; it runs the action
 * and relies on the caller to report the new state.
 */
#include "Controls/FollowButton.h"

#include "Glyphs/PhIcon.h"
#include "Rows/CapsuleOutline.h"
#include "Strings/Today.h"
#include "Strings/Work.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/Spinner.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tallisk {

FollowButton::FollowButton(bool following, bool adding, bool waiting, const QString& name,
                           std::function<void()> action, QWidget* parent)
    : ButtonBase(parent), m_following(following), m_adding(adding), m_waiting(waiting),
      m_name(name), m_action(std::move(action)),
      m_check(new PhIcon(Ph::check, 12, PhWeight::bold, this)),
      m_plus(new PhIcon(Ph::plus, 11, PhWeight::bold, this)), m_spinner(new Spinner(9, this)),
      m_text(new QLabel(this)), m_dim(new QGraphicsOpacityEffect(this))
{
    // The dimming of a waiting button takes the whole button, label included.
    m_dim->setOpacity(kWaitingOpacity);
    setGraphicsEffect(m_dim);
    setFont(Typeface::system(12, QFont::DemiBold));
    m_text->setTextFormat(Qt::PlainText);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(5);
    row->addWidget(m_check, 0, Qt::AlignVCenter);
    row->addWidget(m_plus, 0, Qt::AlignVCenter);
    row->addWidget(m_spinner, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    // A button that is adding stays enabled so that it keeps its full strength, so its clicks do
    // arrive here and have to be dropped. One that only waits is disabled and sends none.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_following && !m_adding && m_action) m_action();
    });
    // Comes last because `refresh` needs the layout and all the parts in place.
    refresh();
}

void FollowButton::setState(bool following, bool adding, bool waiting)
{
    m_following = following;
    m_adding = adding;
    m_waiting = waiting;
    refresh();
}

QString FollowButton::title() const
{
    return m_text->text();
}

double FollowButton::drawnOpacity() const
{
    // Waiting alone gives 0.4; waiting while adding gives 1, and so does anything followed.
    return !m_following && m_waiting && !m_adding ? kWaitingOpacity : 1;
}

QSize FollowButton::sizeHint() const
{
    // The width follows the text and margins in use; the height stays 26 whatever the font asks
    // for.
    return {layout()->sizeHint().width(), kHeight};
}

void FollowButton::refresh()
{
    // The cast holds because the constructor installs a QHBoxLayout; another kind of layout there
    // would break it.
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Exactly one of the three glyphs is visible for any mix of flags, and the hidden ones take no
    // room in the row.
    m_check->setVisible(m_following);
    m_plus->setVisible(!m_following && !m_adding);
    m_spinner->setVisible(!m_following && m_adding);
    if (m_following) {
        // Followed, no capsule is painted, so the text needs less room at the sides: 4 points
        // against 11.
        row->setContentsMargins(4, 0, 4, 0);
        row->setSpacing(4);
        m_text->setText(toQString(Strings::Today::following()));
        setToolTip(plainToolTip(toQString(Strings::Today::followingHelp())));
    } else {
        row->setContentsMargins(11, 0, 11, 0);
        row->setSpacing(5);
        m_text->setText(m_adding ? toQString(Strings::Work::adding())
                                 : toQString(Strings::Today::follow()));
        setToolTip(plainToolTip(toQString(Strings::Today::followHelp(m_name.toStdString()))));
    }
    recolour();
    // At full strength the effect is switched off, so the button paints directly rather than
    // through it.
    m_dim->setEnabled(drawnOpacity() < 1);
    // Followed, it is not a button; waiting (and not adding), it is a disabled one.
    setEnabled(!m_following && !(m_waiting && !m_adding));
    refreshPointing();
    // The text and margins may have changed the width, so the parent layout has to ask for the
    // size hint again.
    updateGeometry();
    update();
}

void FollowButton::recolour()
{
    const QColor foreground = resolve(m_following ? Palette::graphite : Palette::ink, *this);
    for (QWidget* part : {static_cast<QWidget*>(m_check), static_cast<QWidget*>(m_plus),
                          static_cast<QWidget*>(m_spinner), static_cast<QWidget*>(m_text)}) {
        // A part that already has the colour is left alone, so repeated refreshes do not set its
        // palette again.
        if (part->palette().color(QPalette::Disabled, QPalette::ButtonText) != foreground)
            setForeground(*part, foreground);
    }
}

void FollowButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        recolour();
    ButtonBase::changeEvent(event);
}

void FollowButton::paintEvent(QPaintEvent*)
{
    // Followed, only the child glyph and label show, with no outline or hover wash behind them.
    if (m_following) return;
    QPainter painter(this);
    paintCapsuleOutline(painter, QRectF(rect()), hoverLevel(), *this);
}

} // namespace tallisk
