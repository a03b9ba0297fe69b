#pragma once

#include "Glyphs/Ph.h"
#include "Layouts/BareLayout.h"
#include "Theme/Discard.h"
#include "Records/Store.h"
#include "Theme/Palette.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QBoxLayout;
class QLayout;
class QFont;

namespace tallisk {

class ToneLabel;

// The small views the apps page's cards share.
namespace AppsViews {

// A label in `tone` at `size` points; wrapping ones grow downwards and are never cut.
ToneLabel* text(const QString& text, Tone tone, const QFont& font, QWidget* parent,
                bool wraps = false);
// A store's glyph beside its display name, both in `tone`.
QWidget* storeLabel(Store store, double glyphSize, const QFont& font, Tone tone, QWidget* parent);
// `text` with every store's name in it held on one line ("App Store", never "App" then "Store"):
// the spaces inside the names become no-break spaces, which show the same.
QString storeNamesWhole(QString text);
// A one-point rule across the width.
QWidget* divider(QWidget* parent);
// A view is rebuilt from the press of one of its own buttons: what it drops is discarded.
using tallisk::discard;
inline void clear(QLayout& layout)
{
    discardAll(layout);
}
using BareLayout::column;
using BareLayout::row;

} // namespace AppsViews

// The "Not out yet" capsule after the name of an app whose store page does not show it yet.
class NotOutBadge final : public QWidget {
public:
    explicit NotOutBadge(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A form given in two arrangements: all its groups on one row while they fit the width, else the
// first groups on one row and the others on a second row below.
class FittingForm final : public QWidget {
public:
    FittingForm(std::vector<QWidget*> first, std::vector<QWidget*> second,
                QWidget* parent = nullptr);

    bool oneRow() const { return m_oneRow; }
    // As narrow as the two-row arrangement: the width decides the arrangement, never the reverse.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool oneRow);
    int oneRowWidth() const;
    static int rowWidth(const std::vector<QWidget*>& group);

    std::vector<QWidget*> m_first;
    std::vector<QWidget*> m_second;
    QBoxLayout* m_top;
    QBoxLayout* m_bottom;
    QWidget* m_bottomRow;
    bool m_oneRow = false;
};

} // namespace tallisk
