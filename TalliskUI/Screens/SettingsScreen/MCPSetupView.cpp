/*
 * Shows a configuration text in a tinted block and copies it to the clipboard on a press. Each
 * press goes through copy(), which sets the copied state, and a single timer clears it again.
 */
#include "SettingsScreen/MCPSetupView.h"

#include "Controls/OutlineButton.h"
#include "SettingsScreen/SettingsText.h"
#include "Strings/Settings.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/SelectableText.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace tallisk {

namespace {

// The configuration on a faint ink wash with rounded corners.
class ConfigBlock final : public QWidget {
public:
    ConfigBlock(const QString& text, QWidget* parent) : QWidget(parent)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(12, 12, 12, 12);
        auto font = settingsMonospaced(11.5);
        layout->addWidget(new SelectableText(text, font, Palette::ink, {}, this));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor wash = resolve(Palette::ink, *this);
        // Painted at 4 percent opacity, the wash lets whatever lies behind the block show through,
        // and it follows the ink colour of the current appearance.
        wash.setAlphaF(0.04);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(shape, wash);
    }
};

} // namespace

MCPSetupView::MCPSetupView(const QString& config, QWidget* parent)
    : QWidget(parent), m_config(config),
      m_copy(new OutlineButton(toQString(Strings::Settings::copy()), true, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new WrappedText(toQString(Strings::Settings::aiAssistantNote()),
                                      Typeface::system(12.5), Palette::ink, 0, this));
    column->addWidget(new ConfigBlock(m_config, this));
    auto* row = new QHBoxLayout;
    row->addWidget(m_copy);
    row->addStretch();
    column->addLayout(row);
    connect(m_copy, &QAbstractButton::clicked, this, [this] { copy(); });
}

void MCPSetupView::copy()
{
    QGuiApplication::clipboard()->setText(m_config);
    // Read before setCopied(true), which would make each press look like a repeat. With presses at
    // 0 and 1.0 s, the second finds m_copied set and starts no timer, so the title turns back at
    // 1.6 s. A press at 2.0 s then begins a new run.
    const bool first = !m_copied;
    setCopied(true);
    // Only the first press of a run starts the wait: the title turns back 1.6 s after it.
    if (first) QTimer::singleShot(kCopiedMilliseconds, this, [this] { setCopied(false); });
}

void MCPSetupView::setCopied(bool copied)
{
    m_copied = copied;
    m_copy->setText(toQString(copied ? Strings::Settings::copied() : Strings::Settings::copy()));
    // The two titles can differ in width, so the layout is told to ask the button for its size
    // again.
    m_copy->updateGeometry();
}

} // namespace tallisk
