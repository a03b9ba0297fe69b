#pragma once

#include "Theme/PageColumn.h"

#include "ReadModels/NameWatchPage.h"
#include "Records/FollowState.h"
#include "Links/UrlOpener.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QScrollArea;

namespace tallisk {

class IconSource;
class CountryPicker;
class LegendArrangement;
class NameWatchChart;

// What the name-watch page is given beside its page value: the follow progress on the store of
// the user's app, whether it scrolls and animates, and its actions. Every action defaults to
// nothing; the listing opens through `open`.
struct NameWatchInputs {
    FollowState followState;
    bool scrolls = true;
    bool animates = true; // the chart's lines draw themselves in
    // Where the result cards' icons come from; none: placeholders.
    const IconSource* icons = nullptr;
    std::function<void()> back;
    std::function<void()> follow;
    std::function<void()> dismiss;
    std::function<void()> openSettings;
    // Opens the app's store page; the desktop's handler unless a test records it.
    std::function<void(const QUrl& url)> open = [](const QUrl& url) {
        UrlOpener::desktop().open(url);
    };
};

// The page of one other app that shows up when the user's app name is searched: the way back, the
// headline and lead with the follow, listing and dismiss actions, one strip of results per
// searched country, the chart of the chosen country with its legend, and how the user was told.
// A view of plain values: each action leaves through its input. Escape goes back.
class NameWatchScreen final : public QWidget {
public:
    static constexpr int kMaxWidth = kPageMaxWidth;

    NameWatchScreen(NameWatchPage page, NameWatchInputs inputs, QWidget* parent = nullptr);

    const NameWatchPage& page() const { return m_page; }
    // Shows a new state of following without building the page again.
    void setFollow(FollowState state);

    // The country the user picked for the chart; none until a pick.
    const std::optional<std::string>& chosen() const { return m_chosen; }
    void choose(std::optional<std::string> id);
    // The chart shown: the one picked, else the first. None without charts.
    const NameWatchPage::Chart* shownChart() const;

    // What the follow slot shows now.
    enum class FollowLook { button, busy, waiting, following };
    FollowLook followLook() const;

    // None when the page does not scroll, or there is no chart.
    QScrollArea* scrollArea() const { return m_scroll; }
    NameWatchChart* chart() const { return m_chart; }
    CountryPicker* picker() const { return m_picker; }
    LegendArrangement* legend() const { return m_legend; }

    // The chart's draw key: the user's app's id (0 without one) and the other app's store id.
    static std::string drawKey(const NameWatchDetail& detail);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* content();
    QWidget* header(QWidget* parent);
    QWidget* followControl(QWidget* parent);
    QWidget* chartPanel(QWidget* parent);
    LegendArrangement* makeLegend(const NameWatchPage::Chart& chart, QWidget* parent);
    QWidget* toldPanel(const std::string& told, QWidget* parent);

    NameWatchPage m_page;
    NameWatchInputs m_inputs;
    std::optional<std::string> m_chosen;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_followSlot = nullptr;
    QWidget* m_follow = nullptr;
    NameWatchChart* m_chart = nullptr;
    CountryPicker* m_picker = nullptr;
    QWidget* m_legendSlot = nullptr;
    LegendArrangement* m_legend = nullptr;
};

} // namespace tallisk
