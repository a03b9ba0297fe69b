#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace tallisk {

class PhIcon;
class WrappedText;

// Widgets side by side on one first baseline: a glyph beside a sentence, a tag beside a title.
// Each item says how far below its top its first baseline lies; the row puts every baseline on
// the lowest of them and is as tall as the item that reaches lowest. Fixed items take their ideal
// width; the width left over goes to the flexible ones (spacers, and texts that fill), shared
// evenly above their minimums. A text that fills wraps in its width and the row grows in height.
class BaselineRow : public QWidget {
public:
    explicit BaselineRow(int spacing, QWidget* parent = nullptr);

    void setMargins(QMargins margins);
    // An item at its ideal size whose first baseline lies `baseline` points below its top.
    void addFixed(QWidget* item, double baseline);
    // A label at its ideal size, on its text's baseline.
    void addLabel(QLabel* label);
    // A text: at its one-line width, or, with `fills`, in whatever width is left.
    void addText(WrappedText* text, bool fills);
    // A widget that takes whatever width is left and grows in height for it (a column of texts);
    // `baseline` answers its first baseline's distance from its top.
    void addFilling(QWidget* item, std::function<double()> baseline);
    // A glyph centred in a frame `frameWidth` wide, its bottom `drop` points under the baseline.
    void addGlyph(PhIcon* icon, double frameWidth, double drop);
    // Empty room of at least `minimum` points that takes its share of what is left.
    void addSpacer(int minimum);

    // The baseline's distance from the row's top at `width`.
    double baseline(int width) const;
    // Where a one-line label `height` points high draws its baseline: its text is centred.
    static double labelBaseline(const QLabel& label, int height);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sets each item's geometry for the row's width.
    void place();

    enum class Kind { fixed, label, text, fillingText, filling, glyph, spacer };
    struct Item {
        Kind kind;
        QWidget* widget = nullptr;
        double baseline = 0;
        double frameWidth = 0;
        double drop = 0;
        int minimum = 0;
        std::function<double()> baselineOf = {};
    };
    struct Placed {
        QRect frame;
        double baseline = 0;
    };

    // Where each item goes at `width`; the last element's frame bottom gives the height.
    std::vector<Placed> arrange(int width, int* height) const;
    int idealWidth(const Item& item) const;
    int heightAt(const Item& item, int width) const;
    double baselineOf(const Item& item, int width) const;
    bool flexible(const Item& item) const;
    void add(Item item);

    int m_spacing;
    QMargins m_margins;
    std::vector<Item> m_items;
};

} // namespace tallisk
