#pragma once

#include "Records/Store.h"
#include "Theme/Palette.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <string>

namespace tallisk {

class IconCache;
class IconSource;

// One app's store icon as a rounded square of `size` points, read from the icon cache through
// `IconImages` (off the main thread). Until the icon is there, and when there is no cache (no
// database, or no icon source: a picture, a test of a lone view), a placeholder shows the name's
// first letter. An optional ring in a palette tone lies just outside the icon, 1 point away; the
// view then measures 2.5 points more on every side, the icon centred. The name is the view's
// tooltip, as plain text.
class AppIconView final : public QWidget {
public:
    static constexpr double kCornerShare = 0.2237;
    static constexpr double kRingOutset = 2.5;
    static constexpr double kRingWidth = 1.5;

    // Shows the icons of `icons` and follows its changes for as long as the view lives; none:
    // the placeholder alone, unless `setIconSource` is called. The source outlives the view.
    AppIconView(const IconSource* icons, Store store, std::string storeID, const QString& name,
                double size, std::optional<Tone> ring, QWidget* parent = nullptr);
    AppIconView(Store store, std::string storeID, const QString& name, double size,
                std::optional<Tone> ring, QWidget* parent = nullptr);

    // Where the icon comes from: the cache over the data folder's icons (none when the database
    // is unavailable) and the icons version, which rises whenever icon files are added; a new
    // version asks again for an icon that was missing.
    void setIconSource(const IconCache* cache, int version);
    bool showsImage() const { return m_image.has_value(); }
    QString placeholderLetter() const;
    // The icon's square inside the view.
    QRectF iconRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ask();

    Store m_store;
    std::string m_storeID;
    QString m_name;
    double m_size;
    std::optional<Tone> m_ring;
    // The icon's file in the cache, none without one: the view never depends on how long its
    // source keeps the cache.
    std::optional<QString> m_file;
    int m_version = 0;
    std::optional<QImage> m_image;
};

} // namespace tallisk
