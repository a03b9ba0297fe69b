#pragma once

#include "Records/TrackedApp.h"
#include "ReviewsScreen/ReviewRowDrawing.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QVBoxLayout;

namespace tallisk {

class EmptyNote;
class EmptyState;
class FilterMenu;
class ReviewListModel;
class ReviewListView;
class ReviewTabs;
class ReviewsModel;
class ReviewsNote;
class ToneLabel;
struct ReviewsCheck;

// The reviews page of one of the user's apps: what customers wrote in its store, newest first,
// with the place, star and unanswered filters, and a reply composer under each review. A view over
// the reviews model, which holds the reviews, the last check, the connected consoles and the
// filter: the page writes only the filter and asks the model to read the store now. It follows
// the model's changes itself, each part on the changes it shows: the Refresh button on a reading,
// the notes, controls and list on the reviews, the filter and the consoles. The list is one view
// over an item model that lives as long as the page, whatever the number of reviews. The page's
// own state is whether all filtered reviews show or the first 20.
class ReviewsScreen final : public QWidget {
public:
    static constexpr int kShownAtFirst = 20;

    // `openSettings` opens the settings page, where the store connections are made. `scrolls`: the
    // page sits in a vertical scroll view; otherwise it takes its natural height (pictures).
    ReviewsScreen(ReviewsModel& model, TrackedApp app, std::function<void()> openSettings,
                  bool scrolls = true, ReviewsClock clock = {}, QWidget* parent = nullptr);

    const TrackedApp& app() const { return m_app; }
    bool showsAll() const { return m_showsAll; }
    // The console serving the app's store is connected.
    bool connected() const;
    // When the reviews were last read; none unless the last check read them.
    static std::optional<std::string> readWhen(const std::optional<ReviewsCheck>& check,
                                               const ReviewsClock& clock);

    // What shows now, for the tests; null or empty when absent.
    QAbstractButton* refreshButton() const { return m_refresh; }
    ToneLabel* readLine() const { return m_readLine; }
    const std::vector<ReviewsNote*>& notes() const { return m_notes; }
    ToneLabel* infoLine() const { return m_info; }
    EmptyState* emptyState() const { return m_empty; }
    ReviewTabs* tabs() const { return m_tabs; }
    FilterMenu* placeMenu() const { return m_placeMenu; }
    FilterMenu* starsMenu() const { return m_starsMenu; }
    ToneLabel* listTitle() const { return m_listTitle; }
    QAbstractButton* toggle() const { return m_toggle; }
    EmptyNote* noneInFilter() const { return m_noneInFilter; }
    // The list of the reviews shown; on screen only with reviews stored.
    ReviewListView& list() const { return *m_list; }
    bool showsList() const;
    QAbstractButton* showMore() const { return m_showMore; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild(bool reveal);
    void rebuildHeader();
    void rebuildContent();
    QWidget* header(QWidget* parent);
    QWidget* content(QWidget* parent);
    void showAll(bool all);
    void addNotes(QVBoxLayout* column, QWidget* parent);
    QWidget* controls(QWidget* parent);
    QWidget* list(QWidget* parent);
    std::string placeLabel(const std::string& place) const;
    void forgetHeader();
    void forgetContent();

    ReviewsModel& m_model;
    TrackedApp m_app;
    std::function<void()> m_connect;
    ReviewsClock m_clock;
    bool m_showsAll = false;

    QVBoxLayout* m_column = nullptr;
    QWidget* m_shown = nullptr;
    QVBoxLayout* m_shownColumn = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_content = nullptr;
    QAbstractButton* m_refresh = nullptr;
    ToneLabel* m_readLine = nullptr;
    std::vector<ReviewsNote*> m_notes;
    ToneLabel* m_info = nullptr;
    EmptyState* m_empty = nullptr;
    ReviewTabs* m_tabs = nullptr;
    FilterMenu* m_placeMenu = nullptr;
    FilterMenu* m_starsMenu = nullptr;
    ToneLabel* m_listTitle = nullptr;
    QAbstractButton* m_toggle = nullptr;
    EmptyNote* m_noneInFilter = nullptr;
    ReviewListModel* m_rows;
    ReviewListView* m_list;
    QAbstractButton* m_showMore = nullptr;
};

} // namespace tallisk
