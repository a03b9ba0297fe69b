#pragma once

#include "ReadModels/NameWatchPage.h"
#include "Records/Store.h"
#include "Theme/Palette.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QVariantAnimation;

namespace tallisk {

class IconSource;

// One result of a name search on the name-watch page: the rank, the app's icon and name (two lines
// at most) and its ratings. The user's app is edged and numbered in the signal colour, the
// newcomer edged in ink; a small tag on the top edge says "You" or since when the newcomer shows
// ("New" when the card is too narrow for that). Plain text throughout.
class ResultCard final : public QWidget {
public:
    static constexpr double kCornerRadius = 10;
    static constexpr int kPadding = 10;

    ResultCard(NameWatchPage::Card card, Store store, const IconSource* icons = nullptr,
               QWidget* parent = nullptr);

    const NameWatchPage::Card& card() const { return m_card; }
    // The tag's text as shown now (upper case), none without a tag.
    std::optional<QString> shownTag() const;
    // Its border: the tone and the width.
    Tone borderTone() const;
    double borderWidth() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTag();
    // Of the tag and its short form, the first that fits the card's width (the short one when
    // neither does); none without a tag.
    QWidget* fittingTag() const;

    NameWatchPage::Card m_card;
    QWidget* m_tag = nullptr;
    QWidget* m_shortTag = nullptr;
};

// The row of country chips over the name-watch chart when it covers several countries: the chosen
// chip sits in an ink capsule that slides to the chip picked next. The page owns the choice: the
// picker reports a press and is told the new choice.
class CountryPicker final : public QWidget {
public:
    static constexpr int kChipHeight = 24;
    static constexpr int kInset = 2;

    CountryPicker(std::vector<NameWatchPage::Chart> charts, std::optional<std::string> chosen,
                  std::function<void(const std::string&)> choose, QWidget* parent = nullptr);

    // The chart chosen: the one with the id `chosen`, or the first when none is chosen; none when
    // a choice names no chart.
    std::optional<std::size_t> chosenIndex() const;
    void setChosen(std::optional<std::string> chosen);
    // The chip of each chart, in order, in the picker's coordinates.
    std::vector<QRectF> chips() const;
    QRectF capsule() const { return m_capsule; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::optional<std::size_t> chipAt(QPointF point) const;
    QRectF targetCapsule() const;

    std::vector<NameWatchPage::Chart> m_charts;
    std::optional<std::string> m_chosen;
    std::function<void(const std::string&)> m_choose;
    QRectF m_capsule;
    std::optional<std::size_t> m_pressed;
    QPointer<QVariantAnimation> m_slide;
};

} // namespace tallisk
