/*
 * Shows one app icon as a rounded square, or a letter on a pale wash while no image is held.
 * Setting a source turns the store and its id into a file path and asks the shared images for it.
 * The answer may come at once or later; either way it replaces the held image and schedules a
 * repaint. Painting works from what is already held and reads no file. The size hint and the
 * icon's square both follow from the size and the ring, so they must change together.
 */
#include "Icons/AppIconView.h"

#include "Icons/IconImages.h"
#include "Icons/IconSource.h"
#include "Keeping/IconCache.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tallisk {

AppIconView::AppIconView(const IconSource* icons, Store store, std::string storeID,
                         const QString& name, double size, std::optional<Tone> ring,
                         QWidget* parent)
    : QWidget(parent), m_store(store), m_storeID(std::move(storeID)), m_name(name), m_size(size),
      m_ring(ring)
{
    setToolTip(plainToolTip(name));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (icons == nullptr) return;
    // Without a cache there is nothing to ask for yet; the listener below picks it up when one is
    // set.
    if (icons->cache() != nullptr) setIconSource(icons->cache(), icons->version());
    // The view is the receiver, so the source stops calling once the view is gone. The cache
    // pointer is fetched afresh at each call, because `set` replaces the cache.
    icons->listen(*this, [this, icons] { setIconSource(icons->cache(), icons->version()); });
}

AppIconView::AppIconView(Store store, std::string storeID, const QString& name, double size,
                         std::optional<Tone> ring, QWidget* parent)
    : AppIconView(nullptr, store, std::move(storeID), name, size, ring, parent)
{
}

void AppIconView::setIconSource(const IconCache* cache, int version)
{
    m_version = version;
    // Losing the cache brings the placeholder back. With a cache, the image already shown stays
    // until the new answer arrives.
    if (cache == nullptr) {
        m_file.reset();
        m_image.reset();
        update();
        return;
    }
    m_file = QString::fromStdString(cache->file(m_store, m_storeID).string());
    ask();
}

// Needs `m_file` to be set. The callback can run before `request` returns, when the image is in
// memory or the file is known missing.
void AppIconView::ask()
{
    IconImages::shared().request(*m_file, m_version, this, [this](std::optional<QImage> image) {
        m_image = std::move(image);
        update();
    });
}

QString AppIconView::placeholderLetter() const
{
    return m_name.isEmpty() ? QString() : m_name.left(1).toUpper();
}

QRectF AppIconView::iconRect() const
{
    const double margin = m_ring ? kRingOutset : 0;
    return {margin, margin, m_size, m_size};
}

QSize AppIconView::sizeHint() const
{
    const double margin = m_ring ? kRingOutset : 0;
    // Rounded up so that nothing is cut off: 32 points with a ring give 32 + 5 = 37, and 32.5
    // without one give 33.
    const int side = static_cast<int>(std::ceil(m_size + 2 * margin));
    return {side, side};
}

void AppIconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF icon = iconRect();
    const double radius = kCornerShare * m_size;
    QPainterPath shape;
    shape.addRoundedRect(icon, radius, radius);

    painter.save();
    painter.setClipPath(shape);
    if (m_image && !m_image->isNull()) {
        // Fills the square, keeping the image's proportions; the overflow is clipped.
        const QSizeF scaled =
            QSizeF(m_image->size()).scaled(icon.size(), Qt::KeepAspectRatioByExpanding);
        // Centres the scaled image on the icon: a 200 by 100 image in a 50 point square becomes
        // 100 by 50 and starts 25 points left of it.
        const QRectF target(icon.center().x() - scaled.width() / 2,
                            icon.center().y() - scaled.height() / 2, scaled.width(),
                            scaled.height());
        painter.drawImage(target, *m_image);
    } else {
        QColor wash = resolve(Palette::rule, *this);
        wash.setAlphaF(0.55f);
        painter.fillPath(shape, wash);
        painter.setFont(Typeface::system(0.42 * m_size, QFont::DemiBold));
        painter.setPen(resolve(Palette::graphite, *this));
        painter.drawText(icon, Qt::AlignCenter, placeholderLetter());
    }
    painter.restore();

    QColor edge = resolve(Palette::ink, *this);
    edge.setAlphaF(0.12f);
    QPainterPath inner;
    // The half-point line is moved in by a quarter, so its outer side meets the icon's edge.
    inner.addRoundedRect(icon.adjusted(0.25, 0.25, -0.25, -0.25), radius - 0.25, radius - 0.25);
    painter.strokePath(inner, QPen(edge, 0.5));

    if (m_ring) {
        // The ring's outer edge 2.5 points outside the icon's, its line inside that edge.
        const QRectF outer = icon.adjusted(-kRingOutset, -kRingOutset, kRingOutset, kRingOutset);
        // The stroke straddles its path, hence the half width: it covers 1 to 2.5 points outside
        // the icon. The radius grows by the same 1.75 points, which keeps the corners concentric.
        const double half = kRingWidth / 2;
        QPainterPath ring;
        ring.addRoundedRect(outer.adjusted(half, half, -half, -half), radius + kRingOutset - half,
                            radius + kRingOutset - half);
        painter.strokePath(ring, QPen(resolve(*m_ring, *this), kRingWidth));
    }
}

} // namespace tallisk
