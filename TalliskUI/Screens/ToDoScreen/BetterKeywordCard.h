#pragma once

#include "Pages/NextSteps/ToDoPage.h"
#include "ToDoScreen/ToDoActions.h"

#include <QWidget>

#include <vector>

class QAbstractButton;
class QHBoxLayout;

namespace tallisk {

class InkButton;
class OutlineButton;
class Panel;
class PhIcon;
class ToneLabel;
class TwoMarkScale;
class WrappedText;

// One meter of a card: its legend (and a qualifier such as "estimated"), the scale of the figure
// against the middle of the app's own keywords, and a note under it.
class ToDoMeterView final : public QWidget {
public:
    explicit ToDoMeterView(const ToDoMeter& meter, QWidget* parent = nullptr);

    TwoMarkScale& scale() const { return *m_scale; }
    // Null without a qualifier or a note.
    ToneLabel* qualifier() const { return m_qualifier; }
    WrappedText* note() const { return m_note; }

private:
    TwoMarkScale* m_scale;
    ToneLabel* m_qualifier = nullptr;
    WrappedText* m_note = nullptr;
};

// The app's place for the card's phrase: a legend, the ordinal (or "Not ranked") in large figures
// that shrink to 70 % before they are cut, and a note.
class ToDoRankView final : public QWidget {
public:
    static constexpr int kWidth = 176;
    explicit ToDoRankView(const ToDoRank& rank, QWidget* parent = nullptr);

    const ToDoRank& rank() const { return m_rank; }
    // The figure's scale, 0.7 to 1, at the view's width.
    double figureScale() const;

private:
    class Figure;
    ToDoRank m_rank;
    Figure* m_figure;
};

// The countries of a card as names in a row; the chosen one is semibold ink and underlined, and
// the underline slides to a newly chosen country.
class CountryChoice final : public QWidget {
public:
    CountryChoice(std::vector<ToDoCountry> countries, std::function<void(std::string)> choose,
                  QWidget* parent = nullptr);

    void setCountries(std::vector<ToDoCountry> countries, bool reduceMotion);
    const std::vector<ToDoCountry>& countries() const { return m_countries; }
    QRectF nameRect(int index) const;
    // Where the underline is drawn now.
    QRectF underline() const { return m_underline; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int chosenIndex() const;
    int indexAt(const QPointF& point) const;
    QRectF chosenUnderline() const;

    std::vector<ToDoCountry> m_countries;
    std::function<void(std::string)> m_choose;
    QRectF m_underline;
};

// A better keyword found this week, as a card: its phrase and countries, the chosen country's
// popularity, difficulty and rank, why it is better, and Track and Not Now. It shows what its
// value says and reports presses through the actions; a new value of the same card updates it in
// place, so the underline slides and the tracked state animates.
class BetterKeywordCard final : public QWidget {
public:
    // The check of a tracked card grows from this share of its size as it comes in.
    static constexpr double kCheckFromScale = 0.5;

    // `shadowRoom`: empty points kept around the card's panel, where its shadow falls.
    BetterKeywordCard(ToDoBetterCard card, ToDoActions actions, bool reduceMotion,
                      QWidget* parent = nullptr, int shadowRoom = 0);

    void setCard(ToDoBetterCard card);
    const ToDoBetterCard& card() const { return m_card; }

    // Null while the card has one country.
    CountryChoice* countryChoice() const { return m_choice; }
    InkButton& trackButton() const { return *m_track; }
    OutlineButton& notNowButton() const { return *m_notNow; }
    PhIcon& check() const { return *m_check; }
    ToDoMeterView& popularity() const { return *m_popularity; }
    ToDoMeterView& difficulty() const { return *m_difficulty; }
    ToDoRankView& rankView() const { return *m_rank; }
    WrappedText& phrase() const { return *m_phrase; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    void buildFigures();
    void refreshButtons(bool checkLeaving = false);

    ToDoBetterCard m_card;
    ToDoActions m_actions;
    bool m_reduceMotion;
    Panel* m_panel;
    WrappedText* m_phrase;
    ToneLabel* m_country = nullptr;
    CountryChoice* m_choice = nullptr;
    InkButton* m_track;
    QWidget* m_trackLabel;
    PhIcon* m_check;
    ToneLabel* m_trackTitle;
    OutlineButton* m_notNow;
    QHBoxLayout* m_figures;
    ToDoMeterView* m_popularity = nullptr;
    ToDoMeterView* m_difficulty = nullptr;
    ToDoRankView* m_rank = nullptr;
    WrappedText* m_why;
};

} // namespace tallisk
