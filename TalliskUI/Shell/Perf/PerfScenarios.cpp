// The measured scenarios of the performance run and the per-frame steps they drive.
#include "Perf/PerfRun.h"

#include "AppModel/AppModel.h"
#include "Perf/PerfFigures.h"
#include "ReadModels/Today.h"
#include "Snapshot/Snapshot.h"
#include "Work/ModelClock.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <array>
#include <vector>

namespace tallisk {

namespace {

// Callers leave the parenthesis open in `name`; the number and the closing one are added here, so
// "Ouvrir un pays (" with 2 gives "Ouvrir un pays (2)".
std::string numbered(std::string_view name, int n)
{
    return std::string(name) + std::to_string(n) + ")";
}

} // namespace

QAbstractScrollArea* PerfRun::pageScrollView(QWidget& window)
{
    QAbstractScrollArea* chosen = nullptr;
    // Below any real area, so the first scrollable area met is taken even if its size is still
    // zero.
    qint64 chosenArea = -1;
    // Depth first from a stack: the last child pushed is examined next, so later siblings come
    // before earlier ones and a tie goes to the one met first.
    std::vector<QWidget*> stack{&window};
    while (!stack.empty()) {
        QWidget* widget = stack.back();
        stack.pop_back();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
            // The bar's maximum is the document's height less the visible height.
            if (area->verticalScrollBar()->maximum() > 1) {
                const qint64 size = qint64(area->width()) * area->height();
                // Strictly greater: an area of equal size met later does not replace the one
                // already chosen.
                if (size > chosenArea) {
                    chosen = area;
                    chosenArea = size;
                }
            }
        }
        for (QObject* child : widget->children()) {
            if (child->isWidgetType()) stack.push_back(static_cast<QWidget*>(child));
        }
    }
    return chosen;
}

// The position lives in shared state because std::function may copy the closure, and the copies
// must advance one position. It starts from the top, wherever the page stands. With 22 points a
// frame and an end at 100, the offsets run 22, 44, 66, 88, 100, then 78, 56 and so on back to 0.
std::function<void()> PerfRun::scroller(QWidget& window, double pointsPerFrame)
{
    struct State {
        double offset = 0;
        double direction = 1;
    };
    auto state = std::make_shared<State>();
    QPointer<QWidget> held(&window);
    return [held, state, pointsPerFrame] {
        if (!held) return;
        // Looked up again at each frame, since the page's widgets can be replaced while the
        // scenario runs.
        QAbstractScrollArea* area = pageScrollView(*held);
        if (area == nullptr) return;
        const double end = std::max(0, area->verticalScrollBar()->maximum());
        // Kept as a double and rounded only for the bar, so a fractional speed adds up instead of
        // being lost at each frame.
        state->offset += pointsPerFrame * state->direction;
        if (state->offset >= end) {
            state->offset = end;
            state->direction = -1;
        }
        if (state->offset <= 0) {
            state->offset = 0;
            state->direction = 1;
        }
        area->verticalScrollBar()->setValue(static_cast<int>(std::lround(state->offset)));
        // Pinned to the leading edge, so the measured movement stays purely vertical.
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
    };
}

void PerfRun::scrollToEnd(QWidget& window)
{
    QAbstractScrollArea* area = pageScrollView(window);
    if (area == nullptr) return;
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
}

std::function<void()> PerfRun::pointerSweeper(QWidget& window)
{
    // The step subtracts before it moves, so the first position is 775. After 120 the next value,
    // 115, falls under the limit and the walk restarts at 780. In a window 900 points high, the
    // pointer goes from y = 125 down to y = 780.
    auto y = std::make_shared<int>(780);
    QPointer<QWidget> held(&window);
    return [held, y] {
        *y -= 5;
        if (*y < 120) *y = 780;
        if (!held) return;
        // Heights are counted up from the window's bottom edge.
        QTest::mouseMove(held.data(), QPoint(640, held->height() - *y));
    };
}

// An absent variable compares unequal to both names, so it leads to the full flow, as does any
// other value. Each flow calls `finish` itself; a new one must do the same, or the report is not
// written and the application does not quit.
QCoro::Task<> PerfRun::scenarios(QWidget& window)
{
    const auto only = variable("TALLISK_PERF_ONLY");
    if (only == "entrance") {
        co_await entranceFlow(window);
    } else if (only == "store") {
        co_await storeFlow();
    } else {
        co_await fullFlow(window);
    }
}

QCoro::Task<> PerfRun::entranceFlow(QWidget& window)
{
    QPointer<QWidget> held(&window);
    // This change of store sets off the animation being pictured, so the clock is read right after
    // it.
    m_model.setStore(Store::googlePlay);
    const auto start = std::chrono::steady_clock::now();
    for (const double t : {0.25, 0.45, 0.65, 1.6}) {
        // Counted from one start, so taking a picture never shifts the later ones.
        const auto due = start + std::chrono::milliseconds(static_cast<std::int64_t>(t * 1000));
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            due - std::chrono::steady_clock::now());
        // A slow capture can overrun the next due time. If the picture due at 0.25 s ends at 0.55
        // s, the one due at 0.45 s is taken at once, and the one at 0.65 s still waits for its own
        // moment.
        if (left.count() > 0) co_await m_clock->sleep(left);
        // The window may be destroyed during the sleep; leaving the loop still reaches `finish`,
        // so the lines gathered so far are written.
        if (!held) break;
        const auto file = besideReport("entrance-" + PerfFigures::shortest(t) + ".png");
        if (!captureTo(*held, file)) continue;
        m_lines.push_back("image \u00E0 " + PerfFigures::shortest(t) +
                          " s : " + file.filename().string());
    }
    finish();
}

QCoro::Task<> PerfRun::storeFlow()
{
    // Four round trips of two scenarios, 2.5 seconds each: 20 seconds of measuring.
    for (int n = 1; n <= 4; ++n)
        co_await storeSwitch(n);
    finish();
}

// Google Play comes first and the App Store second, so a round trip ends on the App Store and the
// next one starts with a real change of store.
QCoro::Task<> PerfRun::storeSwitch(int n)
{
    // Named before each co_await: GCC 12 destroys a temporary inside a co_await expression twice.
    std::string toPlay = numbered("Passer \u00E0 Google Play (", n);
    std::function<void()> play = [this] { m_model.setStore(Store::googlePlay); };
    co_await measure(std::move(toPlay), 2.5, std::move(play));
    std::string back = numbered("Revenir \u00E0 l'App Store (", n);
    std::function<void()> appStore = [this] { m_model.setStore(Store::appStore); };
    co_await measure(std::move(back), 2.5, std::move(appStore));
}

// Scenarios run one after another and share the model's state: each opening is followed by a
// return to the day page, so the next one starts from the same place. The window is held weakly
// because it can close during any wait.
QCoro::Task<> PerfRun::fullFlow(QWidget& window)
{
    QPointer<QWidget> held(&window);
    std::string scrolling = "D\u00E9filement de la page du jour";
    // At 60 frames a second, 4 seconds make 240 steps of 22 points, 5280 points of travel, turning
    // at either end of the page.
    co_await measure(std::move(scrolling), 4, nullptr, scroller(window, 22));
    if (held) scrollToEnd(*held);
    // Lets the jump to the end settle, so its redraw is not counted in the pointer scenario.
    co_await sleep(0.5);
    if (held) {
        std::string pointer = "Pointeur sur la grille";
        co_await measure(std::move(pointer), 3, nullptr, pointerSweeper(*held));
    }

    const auto today = m_model.today();
    // Copied once, so the three rounds open the same country even if the day's data changes
    // meanwhile; "us" stands in when the day has no countries.
    const std::string country =
        today && !today->countries.empty() ? today->countries.front().country : std::string("us");
    for (int n = 1; n <= 3; ++n) {
        std::string open = numbered("Ouvrir un pays (", n);
        std::function<void()> openCountry = [this, country] { m_model.openCountry(country); };
        co_await measure(std::move(open), 1.8, std::move(openCountry));
        std::string back = numbered("Revenir au jour (", n);
        std::function<void()> backToToday = [this] { m_model.backToToday(); };
        co_await measure(std::move(back), 2.2, std::move(backToToday));
    }

    std::optional<std::int64_t> phraseID;
    // The day is read afresh after the country rounds. With no grid row, or no cell in the first
    // one, there is no phrase to open and the keyword scenarios are left out.
    if (const auto again = m_model.today(); again && !again->grid.rows.empty()) {
        const auto& cells = again->grid.rows.front().cells;
        if (!cells.empty()) phraseID = cells.begin()->second.phraseID;
    }
    if (phraseID) {
        const std::int64_t id = *phraseID;
        for (int n = 1; n <= 3; ++n) {
            std::string open = numbered("Ouvrir un mot (", n);
            std::function<void()> openKeyword = [this, id] { m_model.openKeyword(id); };
            co_await measure(std::move(open), 1.8, std::move(openKeyword));
            std::string back = numbered("Revenir au jour depuis un mot (", n);
            std::function<void()> backToToday = [this] { m_model.backToToday(); };
            co_await measure(std::move(back), 2.2, std::move(backToToday));
        }
    }

    std::string refreshing = "Rafra\u00EEchissement";
    // The refresh runs on during the measured seconds, and maybe past them.
    std::function<void()> refresh = [this] { static_cast<void>(m_model.refresh()); };
    co_await measure(std::move(refreshing), 2, std::move(refresh));

    const auto product = m_model.currentProduct();
    // Switching stores needs a product present on both; otherwise these lines are absent from the
    // report.
    if (product && product->android && product->ios) {
        for (int n = 1; n <= 2; ++n)
            co_await storeSwitch(n);
    }
    finish();
}

bool PerfRun::captureTo(QWidget& window, const std::filesystem::path& file)
{
    QImage image;
    try {
        image = Snapshot::composited(window);
    } catch (const Snapshot::Failure&) {
        return false;
    }
    // A picture that cannot be written is simply missing; the capture itself worked.
    image.save(QString::fromStdString(file.string()), "PNG");
    return true;
}

} // namespace tallisk
