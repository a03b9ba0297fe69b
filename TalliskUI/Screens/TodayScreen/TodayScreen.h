#pragma once

#include "Theme/PageColumn.h"

#include "ReadModels/Bands.h"
#include "ReadModels/Today.h"
#include "Records/FollowState.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QScrollArea;

namespace tallisk {

class CountryLadder;
class GridView;
class Panel;
class RivalsPanel;
class ReadingStrip;

// What the today screen hands back: opening a phrase or a country, following a competitor, and
// where following stands. Every action defaults to nothing.
struct TodayInputs {
    std::function<void(std::int64_t)> onOpenKeyword;
    std::function<void(const std::string&)> onOpenCountry;
    std::function<void(const Rival&)> onFollow;
    FollowState followState;
};

// One app's readings for one day in a single column: the day's seal and headline, the count of
// keywords per rank band, what moved in seven days beside what needs watching, the apps ranked
// ahead, the ladder of countries and the keyword-by-country grid. A pure view of a `TodayModel`; it
// is drawn by the developer modes' offscreen renderer, not by the window's pages.
class TodayScreen final : public QWidget {
public:
    // The block with its margins; the column between them is 64 narrower.
    static constexpr int kMaxWidth = kPageMaxWidth;
    static constexpr int kHeadlineWidth = 860;
    static constexpr double kTraceWidth = 120;
    static constexpr double kTraceHeight = 28;

    TodayScreen(TodayModel model, bool scrolls, TodayInputs inputs, QWidget* parent = nullptr);

    // The bands of every cell of the grid, against the store's depth.
    static Bands bands(const TodayModel& model);

    const TodayModel& model() const { return m_model; }
    QWidget& movers() const { return *m_movers; }
    QWidget& watchlist() const { return *m_watchlist; }
    GridView& grid() const { return *m_grid; }
    RivalsPanel& rivals() const { return *m_rivals; }
    CountryLadder& ladder() const { return *m_ladder; }
    ReadingStrip& strip() const { return *m_strip; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* page();
    QWidget* header(QWidget* parent);
    QWidget* moversPanel(QWidget* parent);
    QWidget* watchPanel(QWidget* parent);

    TodayModel m_model;
    TodayInputs m_inputs;
    QWidget* m_movers = nullptr;
    QWidget* m_watchlist = nullptr;
    GridView* m_grid = nullptr;
    RivalsPanel* m_rivals = nullptr;
    CountryLadder* m_ladder = nullptr;
    ReadingStrip* m_strip = nullptr;
};

} // namespace tallisk
