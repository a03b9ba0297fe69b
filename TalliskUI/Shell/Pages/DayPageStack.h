#pragma once

#include "Navigation/Page.h"
#include "Pages/PageRoute.h"
#include "Pages/PageScreens.h"

#include <QWidget>

#include <optional>

namespace tallisk {

class AppModel;

// The today page of a product with its keyword, market and name-watch pages laid over it. The day
// page (the overview) outlives the visits to those pages as long as its read models stay loaded:
// under them it is hidden and disabled, so it takes no click, hover, key or focus and is not read
// out, and coming back shows it again as it was left, scroll position and all. The sub page is
// built anew for each page; on the experiment page neither layer shows anything.
class DayPageStack final : public QWidget {
public:
    DayPageStack(const ScreenContext& context, PageScreenFactory factory,
                 QWidget* parent = nullptr);

    // Reads the model again: a layer whose content changed is rebuilt, the other is kept.
    void refresh();

    const PageView& dayView() const { return m_dayView; }
    const PageView& subView() const { return m_subView; }
    // The layers' widgets; null for nothing.
    QWidget* dayPage() const { return m_day; }
    QWidget* subPage() const { return m_sub; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* replace(QWidget* old, const PageView& view);

    ScreenContext m_context;
    AppModel& m_model;
    PageScreenFactory m_factory;
    PageView m_dayView = PageView::nothing();
    PageView m_subView = PageView::nothing();
    // The page the sub page was built for: each visit starts with a fresh sub page.
    std::optional<Page> m_subPage;
    QWidget* m_day = nullptr;
    QWidget* m_sub = nullptr;
};

} // namespace tallisk
