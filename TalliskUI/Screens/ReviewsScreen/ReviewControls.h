#pragma once

#include "Controls/ButtonBase.h"
#include "Glyphs/Ph.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QMenu;

namespace tallisk {

class ToneLabel;

// The small views of the reviews page. They hold nothing but how they look; what they show and
// what their buttons do comes from the page.

// A review's rating as five stars: the first `rating` in ink, the rest in the hatch colour. Any
// rating draws: 0 gives five hatch stars, 6 five ink stars.
class Stars final : public QWidget {
public:
    Stars(int rating, double size, QWidget* parent = nullptr);

    int rating() const { return m_rating; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_rating;
    double m_size;
};

// A choice the page hands to a button or a menu: its title and what it does.
struct ReviewAction {
    QString title;
    std::function<void()> run;
};

// The two tabs between all reviews and the unanswered ones. The selection is the page's filter:
// `choose` says which tab was clicked, and clicking the selected tab chooses it again.
class ReviewTabs final : public QWidget {
public:
    ReviewTabs(bool unansweredOnly, std::int64_t all, std::int64_t unanswered,
               std::function<void(bool unansweredOnly)> choose, QWidget* parent = nullptr);

    // The tab of all reviews (false) or of unanswered ones (true).
    QAbstractButton& tab(bool unanswered) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QAbstractButton*> m_tabs;
};

// A filter's pop-up menu: a button with a glyph, the current choice and a caret, whose menu holds
// the choices (a none-titled entry is a divider).
class FilterMenu final : public ButtonBase {
public:
    FilterMenu(Ph glyph, const QString& title, std::vector<std::optional<ReviewAction>> items,
               QWidget* parent = nullptr);

    QString title() const;
    const std::vector<std::optional<ReviewAction>>& items() const { return m_items; }
    // The menu as it opens, built anew each time.
    QMenu* makeMenu(QWidget* parent) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::optional<ReviewAction>> m_items;
    ToneLabel* m_title;
};

// A warning line in the amber wash, with an optional button at its end.
class ReviewsNote final : public QWidget {
public:
    ReviewsNote(const QString& text, std::optional<ReviewAction> action, QWidget* parent = nullptr);

    QString text() const;
    // The button; null without an action.
    QAbstractButton* button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ToneLabel* m_text;
    QAbstractButton* m_button = nullptr;
};

// A panel standing for a missing list: a glyph, a sentence at most 640 points wide and an optional
// primary button.
class EmptyState final : public QWidget {
public:
    EmptyState(Ph glyph, const QString& text, std::optional<ReviewAction> action,
               QWidget* parent = nullptr);

    Ph glyph() const { return m_glyph; }
    QString text() const;
    QAbstractButton* button() const { return m_button; }

private:
    Ph m_glyph;
    ToneLabel* m_text;
    QAbstractButton* m_button = nullptr;
};

} // namespace tallisk
