#pragma once

#include "Consoles/ConnectionGuide.h"

#include <QWidget>

#include <functional>

namespace tallisk {

class InkButton;

// The sheet that explains, step by step, how to connect one console: what it unlocks, the numbered
// steps with their selectable texts and, where a step needs a console page, a button that opens it
// in the browser. Chips at the top switch consoles without closing the sheet. It stores nothing.
class ConnectionsGuideView final : public QWidget {
public:
    static constexpr int kWidth = 640;

    // `close`: called by "Done" (and Return); the opener dismisses the sheet.
    ConnectionsGuideView(ConnectionGuide::Service service, std::function<void()> close,
                         bool scrolls, int height, QWidget* parent = nullptr);
    // Opens the guide of `service` as a sheet over the window of `over`, 600 high and scrolling;
    // "Done" closes it, and it deletes itself once closed. The opener may delete it sooner.
    static QWidget* openSheet(ConnectionGuide::Service service, QWidget& over);

    ConnectionGuide::Service service() const { return m_service; }
    void choose(ConnectionGuide::Service service);
    // The steps shown and how many of them have a button.
    int stepCount() const { return m_stepCount; }
    int buttonCount() const { return m_buttonCount; }
    InkButton& doneButton() const { return *m_done; }

private:
    void rebuildSteps();

    ConnectionGuide::Service m_service;
    std::function<void()> m_close;
    bool m_scrolls;
    InkButton* m_done;
    QWidget* m_chips = nullptr;
    QWidget* m_steps = nullptr;
    QWidget* m_holder = nullptr;
    int m_stepCount = 0;
    int m_buttonCount = 0;
};

} // namespace tallisk
