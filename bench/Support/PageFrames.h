#pragma once

// What the programs that time a page's frames share: Qt's animations on a clock they move, the
// largest market of the two-year database, and a window of the default size that paints through
// its backing store as the real one does.
#include "BenchWorld.h"

#include "Motion/Reveal.h"
#include "ReadModels/Market.h"
#include "Storage/TalliskDatabase.h"

#include <QAbstractScrollArea>
#include <QAnimationDriver>
#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tallisk::bench {

// Qt's animations on a clock the benchmark moves, a frame at a time. Whenever no driver runs,
// Qt's animation timer reads the wall clock, and an animation started after that takes the
// clock's whole lead as elapsed time: the next page's entrance would jump to its end. A looping
// animation keeps this driver running while it exists, so every entrance runs frame by frame.
class FrameClock final : public QAnimationDriver {
public:
    FrameClock()
    {
        install();
        m_keepRunning.setStartValue(0.0);
        m_keepRunning.setEndValue(1.0);
        m_keepRunning.setDuration(1000);
        m_keepRunning.setLoopCount(-1);
        m_keepRunning.start();
        QCoreApplication::sendPostedEvents();
        QAnimationDriver::advance();
    }
    ~FrameClock() override
    {
        m_keepRunning.stop();
        uninstall();
    }
    qint64 elapsed() const override { return m_now; }
    void step(qint64 milliseconds)
    {
        m_now += milliseconds;
        QAnimationDriver::advance();
    }

private:
    qint64 m_now = 0;
    QVariantAnimation m_keepRunning;
};

// The market of the first app in the country where it tracks the most keywords.
inline std::shared_ptr<const MarketModel> largestMarket()
{
    const TalliskDatabase db(benchDatabase(benchDataFolder(), twoYears()),
                             TalliskDatabase::windowBusyTimeout);
    const TrackedApp app = db.apps().front();
    std::map<std::string, int> perCountry;
    for (const auto& row : db.trackings())
        if (row.app.id == app.id) ++perCountry[row.phrase.market.country];
    std::string country = "us";
    int most = 0;
    for (const auto& [code, count] : perCountry)
        if (count > most) {
            country = code;
            most = count;
        }
    return std::make_shared<const MarketModel>(ReadModels::market(db, app, country, benchToday()));
}

// A window of 1120 by 728 points, shown on the offscreen platform: the sidebar's 264 points on
// the left and the page area beside them, where each visit builds a page anew and the one before
// is deleted, as the window's page switch does.
class PageWindow {
public:
    // The most rounds of posted events one frame delivers.
    static constexpr int kLayoutPasses = 32;
    using Make = std::function<QWidget*(QWidget* parent)>;

    PageWindow()
    {
        m_window.resize(1120, 728);
        auto* row = new QHBoxLayout(&m_window);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* sidebar = new QWidget(&m_window);
        sidebar->setFixedWidth(264);
        row->addWidget(sidebar);
        m_area = new QWidget(&m_window);
        new QVBoxLayout(m_area);
        m_area->layout()->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_area, 1);
        m_window.show();
        // The platform exposes a shown window through its own events, which posted events alone
        // never deliver: until then the window paints nothing at all.
        for (int turn = 0; turn < 1000 && !m_window.windowHandle()->isExposed(); ++turn)
            QApplication::processEvents();
        frame();
    }

    // One frame at the screen's refresh: the posted events run, then the window paints what is
    // due through its backing store. A layout pass can post the next one (a parent lays out
    // again once its children have), and the event loop runs them back to back before it
    // paints: so does a frame here, to a bound that no settled page reaches.
    void frame()
    {
        for (int pass = 0; pass < kLayoutPasses; ++pass)
            QApplication::sendPostedEvents();
        QEvent request(QEvent::UpdateRequest);
        QApplication::sendEvent(&m_window, &request);
    }

    // A visit to the page `make` builds; `reveals` false takes every entrance off the new page
    // before it shows, the same page with no entrance. The next frame lays it out and paints it.
    void visit(const Make& make, bool reveals)
    {
        if (m_page != nullptr) {
            m_page->hide();
            m_page->deleteLater();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        m_page = make(m_area);
        if (!reveals)
            for (QWidget* child : m_page->findChildren<QWidget*>())
                if (Reveal* reveal = Reveal::of(*child)) {
                    // The entrance's own effect only: others belong to the controls that made them.
                    if (reveal->drawing()) child->setGraphicsEffect(nullptr);
                    delete reveal;
                }
        m_area->layout()->addWidget(m_page);
        m_page->show();
    }

    // Frames of 16 ms for `milliseconds`: the entrances and counts run to their end.
    void run(FrameClock& clock, int milliseconds)
    {
        for (int at = 0; at < milliseconds; at += 16) {
            clock.step(16);
            frame();
        }
    }

    // The page's scroll view: the largest that scrolls.
    QAbstractScrollArea* scrollView() const
    {
        QAbstractScrollArea* chosen = nullptr;
        for (auto* area : m_page->findChildren<QAbstractScrollArea*>())
            if (area->verticalScrollBar()->maximum() > 1 &&
                (chosen == nullptr || area->height() > chosen->height()))
                chosen = area;
        return chosen;
    }

    // One notch of the wheel over the page, down, or up once the page's end is reached.
    void wheel()
    {
        QAbstractScrollArea* area = scrollView();
        if (area == nullptr) return;
        QScrollBar& bar = *area->verticalScrollBar();
        if (bar.value() >= bar.maximum()) m_down = false;
        if (bar.value() <= bar.minimum()) m_down = true;
        const QPointF at(area->viewport()->width() / 2.0, area->viewport()->height() / 2.0);
        QWheelEvent notch(at, area->viewport()->mapToGlobal(at), QPoint(),
                          QPoint(0, m_down ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &notch);
    }

    // The pointer moved `points` further down over the page, from 160 points to 700 and round.
    void point(int points)
    {
        m_pointer += points;
        if (m_pointer > 700) m_pointer = 160;
        const QPointF at(264 + 420, m_pointer);
        QMouseEvent move(QEvent::MouseMove, at, m_window.mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.windowHandle(), &move);
    }

    QWidget& page() const { return *m_page; }

private:
    QWidget m_window;
    QWidget* m_area = nullptr;
    QWidget* m_page = nullptr;
    bool m_down = true;
    int m_pointer = 160;
};

} // namespace tallisk::bench
