#pragma once

#include "Records/PopularityEstimate.h"
#include "Records/PopularityFigure.h"
#include "Records/Store.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

namespace tallisk {

class CellView;
class EasedSwitch;
struct DrawnCell;
class ToneLabel;

// How an estimate is explained in full: its title, the big figure, what the store did with the
// phrase, the formula, where it comes from and, for the stores Apple has a figure for, where
// Apple's own comes from. 320 points wide.
class EstimateExplanation final : public QWidget {
public:
    static constexpr int kWidth = 320;
    static constexpr int kPadding = 16;

    EstimateExplanation(const PopularityEstimate& estimate, const std::string& phrase, Store store,
                        QWidget* parent = nullptr);

    // The texts shown, top to bottom.
    QStringList texts() const;

private:
    std::vector<QWidget*> m_items;
};

// An estimated popularity: "~" and the figure, then the word estimate, explained by a tooltip.
// When it `opens`, a click opens the explanation below it and the pointer washes it faintly;
// `large` is the form of page headers ("~62 / 100  estimate").
class EstimateFigure final : public QWidget {
public:
    static constexpr double kWashOpacity = 0.06;
    static constexpr int kWashOverhang = 5;
    static constexpr int kVerticalPadding = 2;
    static constexpr double kCornerRadius = 6;

    EstimateFigure(const PopularityEstimate& estimate, std::string phrase, Store store, bool opens,
                   bool large, QWidget* parent = nullptr);
    ~EstimateFigure() override;

    // The label's runs as one text: "~62 · estimate".
    QString labelText() const;
    QString help() const { return m_help; }
    bool isOpen() const;
    QFrame* popover() const { return m_popover; }
    void toggle();
    // The wash's opacity now: 0 at rest, up to 6 % while hovered.
    double wash() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Run {
        QString text;
        QFont font;
        bool figure;
    };
    std::vector<Run> runs() const;

    PopularityEstimate m_estimate;
    std::string m_phrase;
    Store m_store;
    bool m_opens;
    bool m_large;
    bool m_pressed = false;
    QString m_help;
    EasedSwitch* m_hover = nullptr;
    QPointer<QFrame> m_popover;
};

// The popularity of a phrase wherever it is shown: a dash while there is none, Apple's own figure
// as a plain figure, or the estimate with its explanation.
class PopularityShown final : public QWidget {
public:
    PopularityShown(const std::optional<PopularityFigure>& figure, const std::string& phrase,
                    Store store, bool opens, QWidget* parent = nullptr);

    // The estimate's figure, none for a dash or Apple's figure.
    EstimateFigure* estimate() const { return m_estimate; }
    // Apple's figure with its meter, none for a dash or an estimate.
    CellView* apple() const { return m_apple; }
    // What shows as text: "—", Apple's number, or the estimate's label.
    QString text() const;
    // The tooltip's text as written, empty without one.
    QString help() const { return m_help; }

    // The same figure as a drawn cell, for a list that paints its rows (no explanation opens).
    static DrawnCell drawn(const std::optional<PopularityFigure>& figure, const std::string& phrase,
                           Store store);

private:
    ToneLabel* m_plain = nullptr;
    CellView* m_apple = nullptr;
    EstimateFigure* m_estimate = nullptr;
    QString m_help;
};

} // namespace tallisk
