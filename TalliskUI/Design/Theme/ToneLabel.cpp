#include "Theme/ToneLabel.h"

#include <QEvent>

#include <algorithm>

namespace tallisk {

ToneLabel::ToneLabel(const QString& text, Tone tone, QWidget* parent) : QLabel(parent), m_tone(tone)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    recolour();
}

void ToneLabel::setTone(Tone tone)
{
    m_tone = tone;
    recolour();
}

int ToneLabel::heightForWidth(int width) const
{
    return QLabel::heightForWidth(std::min(width, maximumWidth()));
}

void ToneLabel::changeEvent(QEvent* event)
{
    // A new appearance arrives as a palette change from the parent; only a new colour is set, so
    // setting it does not come back here for ever.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        recolour();
    QLabel::changeEvent(event);
}

void ToneLabel::recolour()
{
    const QColor colour = resolve(m_tone, *this);
    if (palette().color(QPalette::Active, QPalette::WindowText) != colour ||
        palette().color(QPalette::Disabled, QPalette::WindowText) != colour)
        setForeground(*this, colour);
}

namespace {

class ForegroundTone final : public QObject {
public:
    ForegroundTone(QWidget& widget, Tone tone) : QObject(&widget), m_widget(widget), m_tone(tone)
    {
        widget.installEventFilter(this);
        recolour();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_widget && (event->type() == QEvent::PaletteChange ||
                                     event->type() == QEvent::ApplicationPaletteChange))
            recolour();
        return false;
    }

private:
    void recolour()
    {
        const QColor colour = resolve(m_tone, m_widget);
        // Both roles: an inherited palette may hold the tone in one of them by chance.
        const QPalette& now = m_widget.palette();
        if (now.color(QPalette::Disabled, QPalette::ButtonText) != colour ||
            now.color(QPalette::WindowText) != colour)
            setForeground(m_widget, colour);
    }

    QWidget& m_widget;
    Tone m_tone;
};

} // namespace

void setForegroundTone(QWidget& widget, Tone tone)
{
    new ForegroundTone(widget, tone);
}

void setForeground(QWidget& widget, const QColor& colour)
{
    QPalette palette;
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    // A widget inside a button takes the button's foreground role, the button text.
    palette.setColor(QPalette::ButtonText, colour);
    widget.setPalette(palette);
}

} // namespace tallisk
