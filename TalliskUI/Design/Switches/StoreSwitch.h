#pragma once

#include "Records/Store.h"
#include "Switches/StoreChoices.h"

#include <QAbstractButton>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace tallisk {

// The store picker of the toolbar and the overview header: a row of segments (glyph and name, or
// the glyph alone when the names do not fit the width given), the chosen one on a raised pill
// that slides to a new choice over 0.32 s (at once with reduce motion). Stores the product is not
// tracked on stay visible, greyed and disabled. It owns no selection: `setStore` shows the bound
// store and `onChoose` asks the owner to change it. It draws no track of its own.
class StoreSwitch final : public QWidget {
public:
    static constexpr double kSegmentHeight = 26;
    static constexpr double kPadding = 4;
    static constexpr double kGlyphSize = 14;
    static constexpr double kSpacing = 6;
    static constexpr double kNamedPadding = 14;
    static constexpr double kGlyphOnlyPadding = 10;
    static constexpr int kSlideMilliseconds = 320;

    StoreSwitch(std::vector<Store> stores, Store store, QWidget* parent = nullptr);

    void setStores(std::vector<Store> stores);
    // Shows `store` as chosen, sliding the pill to it; a store without a segment hides the pill.
    void setStore(Store store);
    void setOnChoose(std::function<void(Store)> onChoose);

    Store store() const { return m_store; }
    const std::vector<StoreChoice>& choices() const { return m_choices; }
    // Whether the segments show their names (they do when the width allows).
    bool showsNames() const { return m_names; }
    // The pill's rectangle now (empty when no segment is chosen).
    QRectF pillRect() const { return m_pill; }
    QAbstractButton* segment(Store store) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Segment;

    void rebuild();
    void place();
    QRectF segmentRect(Store store) const;
    double rowWidth(bool names) const;
    void movePill(bool animated);

    std::vector<Store> m_stores;
    Store m_store;
    std::vector<StoreChoice> m_choices;
    std::vector<Segment*> m_segments;
    bool m_names = true;
    QRectF m_pill;
    QVariantAnimation* m_slide;
    std::function<void(Store)> m_onChoose;
};

} // namespace tallisk
