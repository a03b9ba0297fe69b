#include "Theme/Panel.h"

#include "Theme/Discard.h"
#include "Theme/DrawnLift.h"
#include "Theme/Palette.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tallisk {

namespace {

// Three box blurs in a row come close to a Gaussian; each pass spreads by `radius` pixels.
void boxBlurAlpha(QImage& image, int radius)
{
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line(static_cast<std::size_t>(std::max(w, h)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int horizontal = 0; horizontal < 2; ++horizontal) {
            const int length = horizontal ? w : h;
            const int lines = horizontal ? h : w;
            for (int l = 0; l < lines; ++l) {
                const auto at = [&](int i) -> QRgb* {
                    return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(l)) + i
                                      : reinterpret_cast<QRgb*>(image.scanLine(i)) + l;
                };
                for (int i = 0; i < length; ++i)
                    line[static_cast<std::size_t>(i)] = qAlpha(*at(i));
                int sum = 0;
                for (int i = -radius; i <= radius; ++i) {
                    if (i >= 0 && i < length) sum += line[static_cast<std::size_t>(i)];
                }
                for (int i = 0; i < length; ++i) {
                    const int alpha = sum / (2 * radius + 1);
                    *at(i) = qRgba(0, 0, 0, alpha);
                    const int out = i - radius;
                    const int in = i + radius + 1;
                    if (out >= 0) sum -= line[static_cast<std::size_t>(out)];
                    if (in < length) sum += line[static_cast<std::size_t>(in)];
                }
            }
        }
    }
}

// The blurred shadow of a card of `size` with the blur's margin on every side, at the shadow's
// opacity.
QImage blurredCard(const QSize& size)
{
    const int margin = static_cast<int>(Panel::kShadowBlur);
    QImage shadow(size + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 255));
        p.drawRoundedRect(QRectF(margin, margin, size.width(), size.height()), Panel::kCornerRadius,
                          Panel::kCornerRadius);
    }
    // A blur radius r spreads over about r points; three passes of r/3 each add up to that.
    boxBlurAlpha(shadow, std::max(1, margin / 3));
    for (int y = 0; y < shadow.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < shadow.width(); ++x) {
            const int alpha = static_cast<int>(std::lround(qAlpha(row[x]) * Panel::kShadowOpacity));
            row[x] = qRgba(0, 0, 0, alpha);
        }
    }
    return shadow.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// How far a corner of the shadow reaches in from the picture's edge: past it, along an edge, the
// blur sees only the straight side, so the shadow no longer changes along that edge.
constexpr int kShadowCorner =
    2 * static_cast<int>(Panel::kShadowBlur) + static_cast<int>(Panel::kCornerRadius);
// The least card whose shadow is cut from the template: its sides hold the two corners.
constexpr int kLeastStretched = 2 * (kShadowCorner - static_cast<int>(Panel::kShadowBlur)) + 1;

// One small blurred card, shared by every panel: a large card's shadow is its corners as they
// are and its edges and middle stretched, which costs a few copies instead of a blur as large as
// the card. Made on the window's thread, once.
const QImage& shadowTemplate()
{
    static const QImage made = blurredCard(QSize(kLeastStretched, kLeastStretched));
    return made;
}

// Draws the shadow of a card of `card` size, the picture's top left corner at the painter's origin.
void drawStretchedShadow(QPainter& painter, const QSize& card)
{
    const QImage& patch = shadowTemplate();
    const int margin = static_cast<int>(Panel::kShadowBlur);
    const int c = kShadowCorner;
    const int width = card.width() + 2 * margin;
    const int height = card.height() + 2 * margin;
    const int middleWidth = width - 2 * c;
    const int middleHeight = height - 2 * c;
    const int far = patch.width() - c; // where the far corners start in the template
    const auto piece = [&](int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
        painter.drawImage(QRect(x, y, w, h), patch, QRect(sx, sy, sw, sh));
    };
    piece(0, 0, c, c, 0, 0, c, c);
    piece(width - c, 0, c, c, far, 0, c, c);
    piece(0, height - c, c, c, 0, far, c, c);
    piece(width - c, height - c, c, c, far, far, c, c);
    piece(c, 0, middleWidth, c, c, 0, 1, c);
    piece(c, height - c, middleWidth, c, c, far, 1, c);
    piece(0, c, c, middleHeight, 0, c, c, 1);
    piece(width - c, c, c, middleHeight, far, c, c, 1);
    painter.fillRect(QRect(c, c, middleWidth, middleHeight), patch.pixelColor(c, c));
}

} // namespace

// The card's shadow: a sibling stacked just under its panel and larger than it by the blur, so the
// shadow falls outside the panel's layout size and only the card shape casts it, never the
// content. It follows the panel's place, visibility and entrance.
class PanelShadow final : public QWidget {
public:
    explicit PanelShadow(Panel& panel) : QWidget(panel.parentWidget()), m_panel(panel)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        follow();
    }

    void follow()
    {
        const int margin = static_cast<int>(Panel::kShadowBlur);
        setGeometry(m_panel.geometry().adjusted(-margin, -margin + int(Panel::kShadowDrop), margin,
                                                margin + int(Panel::kShadowDrop)));
        setVisible(m_panel.isVisibleTo(parentWidget()));
        stackUnder(&m_panel);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QSize card = m_panel.size();
        if (card.isEmpty()) return;
        QPainter painter(this);
        // An entering panel takes its shadow along: same opacity, same lift.
        if (const auto* lift = dynamic_cast<const DrawnLift*>(m_panel.graphicsEffect())) {
            painter.setOpacity(lift->opacity());
            painter.translate(0, lift->offset());
        }
        if (card.width() >= kLeastStretched && card.height() >= kLeastStretched) {
            drawStretchedShadow(painter, card);
            return;
        }
        if (card != m_shadowFor) {
            m_shadow = blurredCard(card);
            m_shadowFor = card;
        }
        painter.drawImage(QPoint(0, 0), m_shadow);
    }

private:
    Panel& m_panel;
    // The shadow of a card too small to cut from the template, for the size it was made for.
    QImage m_shadow;
    QSize m_shadowFor;
};

Panel::Panel(int padding, QWidget* parent) : QWidget(parent), m_padding(padding)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(0);
    if (parent != nullptr) m_shadow = new PanelShadow(*this);
}

Panel::~Panel()
{
    delete m_shadow.data();
}

bool Panel::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        discard(m_shadow);
        m_shadow = nullptr;
        if (parentWidget() != nullptr) m_shadow = new PanelShadow(*this);
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        if (m_shadow != nullptr && !m_following) {
            // Restacking the shadow sends this panel a z-order change of its own.
            m_following = true;
            m_shadow->follow();
            m_following = false;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Panel::setContent(QWidget* content)
{
    if (m_content != nullptr) discard(m_content);
    m_content = content;
    if (content != nullptr) layout()->addWidget(content);
}

void Panel::setBleed(int points)
{
    layout()->setContentsMargins(m_padding - points, m_padding, m_padding - points, m_padding);
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(resolve(Palette::surface, *this));
    painter.drawRoundedRect(frame, kCornerRadius, kCornerRadius);

    // The stroke lies inside the frame: inset by half its width, so the border never adds size.
    QColor border = resolve(Palette::rule, *this);
    border.setAlphaF(static_cast<float>(kBorderOpacity));
    QPen pen(border, kBorderWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double inset = kBorderWidth / 2;
    painter.drawRoundedRect(frame.adjusted(inset, inset, -inset, -inset), kCornerRadius - inset,
                            kCornerRadius - inset);
}

} // namespace tallisk
