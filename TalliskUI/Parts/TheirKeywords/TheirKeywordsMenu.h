#pragma once

#include "Controls/ButtonBase.h"
#include "Records/TheirKeywords.h"
#include "Records/TrackedApp.h"

#include <functional>
#include <vector>

class QMenu;

namespace tallisk {

// The drop-down of the keyword-ideas page's header that opens the keywords sheet of one of the
// app's competitors: binoculars, "Their Keywords" and a caret on a framed surface, 30 points
// high. Choosing a competitor hands on a target with no subtitle and no country, so the sheet
// opens on the first of the app's countries. Built only when there are competitors: a page shows
// nothing in its place otherwise.
class TheirKeywordsMenu final : public ButtonBase {
public:
    static constexpr int kHeight = 30;
    static constexpr double kCornerRadius = 8;

    using Choose = std::function<void(const TheirKeywords::Target& target)>;

    TheirKeywordsMenu(std::vector<TrackedApp> competitors, Choose choose,
                      QWidget* parent = nullptr);
    // The target a competitor's item makes.
    static TheirKeywords::Target target(const TrackedApp& competitor);
    // The drop-down list, one item per competitor in the given order.
    QMenu& menu() const { return *m_menu; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMenu* m_menu;
};

} // namespace tallisk
