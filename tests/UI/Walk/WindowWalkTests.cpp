#include "Window/RootView.h"

#include "AppModel/AppModel.h"
#include "Navigation/Product.h"
#include "Pages/PageSwitch.h"
#include "Platform/FilePreferences.h"
#include "RecentChangesPanel/RivalChangeRow.h"
#include "Sidebar/SidebarRow.h"
#include "Strings/Language.h"

#include "BenchWorld.h"
#include "Model/Support/LoopbackModelWorld.h"
#include "Support/TemporaryFolder.h"
#include "UI/Support/TypedChildren.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// The step the walk is on, kept where a dying process can still print it: a sanitizer's report
// or an abort ends the process before any assertion could name the page and the control.
std::array<char, 512> walkStep{};

void noteStep(const std::string& step)
{
    const std::size_t length = std::min(step.size(), walkStep.size() - 1);
    std::memcpy(walkStep.data(), step.data(), length);
    walkStep[length] = '\0';
}

extern "C" void printStep()
{
    static constexpr std::string_view lead = "\nThe window walk died at: ";
    [[maybe_unused]] auto written = ::write(2, lead.data(), lead.size());
    written = ::write(2, walkStep.data(), std::strlen(walkStep.data()));
    written = ::write(2, "\n", 1);
}

extern "C" void printStepAndAbort(int signal)
{
    printStep();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void reportStepOnDeath()
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(printStep);
#endif
    std::signal(SIGABRT, printStepAndAbort);
    std::signal(SIGSEGV, printStepAndAbort);
}

// A month of the benchmarks' world (three own apps, seven followed competitors, some 850
// keywords in 30 markets, listing changes every two weeks), written once per run.
const std::filesystem::path& walkDatabase()
{
    static const testing::TemporaryFolder folder;
    static const std::filesystem::path file = [] {
        auto shape = bench::twoYears();
        shape.name = "walk";
        shape.days = 30;
        const auto written = folder / "tallisk.sqlite";
        bench::writeBenchDatabase(written, shape);
        return written;
    }();
    return file;
}

// What a user must never set off by a click in a test, by the words of its label: ends the
// program, deletes data, or sends something out of it.
bool leavesOrDeletes(const QString& label)
{
    static const std::array<QString, 12> words{
        QStringLiteral("quit"),     QStringLiteral("remove"),         QStringLiteral("delete"),
        QStringLiteral("erase"),    QStringLiteral("stop following"), QStringLiteral("unfollow"),
        QStringLiteral("report"),   QStringLiteral("send"),           QStringLiteral("disconnect"),
        QStringLiteral("sign out"), QStringLiteral("reset"),          QStringLiteral("forget")};
    const QString folded = label.toLower();
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& word) { return folded.contains(word); });
}

QString labelOf(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget);
        button && !button->text().isEmpty())
        return button->text().simplified();
    if (!widget.accessibleName().isEmpty()) return widget.accessibleName().simplified();
    return widget.toolTip().simplified();
}

// The widget's own class: the drawn widgets carry no meta-object of their own.
std::string classOf(const QWidget& widget)
{
    const char* mangled = typeid(widget).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? plain.get() : mangled;
}

// A row of the competitors' recent changes, or a button that holds one.
bool holdsRivalChange(const QWidget& widget)
{
    return dynamic_cast<const RivalChangeRow*>(&widget) != nullptr ||
           testing::typedChild<RivalChangeRow>(widget) != nullptr;
}

// The program's window over a copy of the walk's data folder, started as the program starts it:
// the database opens on a worker, then the first refresh chooses the page.
class WalkedWindow {
public:
    WalkedWindow()
    {
        std::filesystem::create_directories(core->folder / "data");
        std::filesystem::copy_file(walkDatabase(), core->folder / "data" / "tallisk.sqlite");
        model = std::make_unique<AppModel>(AppModel::Services{nullptr, modelClock, nullptr});
        RootView::Parts parts;
        parts.page = [](const ScreenContext& context, QWidget* parent) -> QWidget* {
            return new PageSwitch(context, parent);
        };
        parts.clock = modelClock;
        parts.tables = RootView::modelTables(*model);
        // Links and the bug report's mail stay inside the test; the offscreen platform's own
        // desktop services open nothing.
        parts.sidebar.openLink = [](const std::string&, std::function<void(bool)> done) {
            done(false);
        };
        parts.sidebar.copy = [](const std::string&) {};
        parts.quit = [] {};
        window = std::make_unique<RootView>(*model, preferences, Environment{}, std::move(parts));
        window->resize(1440, 900);
        window->show();
        AppModel::RuntimeOpener open = [core = core] {
            core->open();
            return std::make_shared<testing::LoopbackModelRuntime>(core);
        };
        static_cast<void>(model->startUp(std::move(open)));
        runUntil([&] { return !model->products().empty() && model->page().has_value(); }, 120s);
    }

    ~WalkedWindow()
    {
        window.reset();
        model.reset();
        for (int round = 0; round < 4; ++round) {
            modelClock->advance(std::chrono::hours(24 * 365));
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    template <typename Done> void runUntil(Done done, std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
    }

    // Lets queued work land: the workers' reads, their resumptions on this thread, and the
    // model's waits, which only the virtual clock moves on.
    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QThreadPool::globalInstance()->waitForDone(30'000);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            modelClock->advance(5s);
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Closes whatever a click opened over the window: menus, dialogs and sheets, by Escape as a
    // user would, and by rejecting what does not listen to it.
    void closeOpened()
    {
        for (int round = 0; round < 3; ++round) {
            bool any = false;
            if (auto* popup = QApplication::activePopupWidget()) {
                popup->close();
                any = true;
            }
            std::vector<QPointer<QDialog>> dialogs;
            for (auto* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget)) dialogs.emplace_back(dialog);
            for (auto* dialog : window->findChildren<QDialog*>())
                dialogs.emplace_back(dialog);
            for (const auto& dialog : dialogs) {
                if (!dialog || !dialog->isVisible()) continue;
                any = true;
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(dialog, &escape);
                if (dialog && dialog->isVisible()) dialog->reject();
            }
            for (auto* widget : QApplication::topLevelWidgets())
                if (widget != window.get() && widget->isVisible() && widget->isWindow() &&
                    !qobject_cast<QMenu*>(widget)) {
                    widget->close();
                    any = true;
                }
            settle();
            if (!any) break;
        }
    }

    std::vector<SidebarRow*> sidebarRows() const
    {
        std::vector<SidebarRow*> rows;
        for (auto* row : testing::typedChildren<SidebarRow>(window->sidebar()))
            if (row->isVisibleTo(window.get())) rows.push_back(row);
        return rows;
    }

    void showProduct(const std::string& id)
    {
        model->setLastProductID(id);
        settle();
    }

    // Opens the sidebar's row of that title, as a click does.
    bool openRow(const QString& title)
    {
        for (auto* row : sidebarRows()) {
            if (row->text() != title) continue;
            row->click();
            settle();
            return true;
        }
        return false;
    }

    const Strings::ScopedLanguage english{UILanguage::en};
    testing::VirtualAnimationClock animations;
    std::shared_ptr<testing::LoopbackModelCore> core =
        std::make_shared<testing::LoopbackModelCore>();
    std::shared_ptr<testing::VirtualModelClock> modelClock =
        std::make_shared<testing::VirtualModelClock>();
    std::unique_ptr<AppModel> model;
    testing::TemporaryFolder folder;
    std::shared_ptr<FilePreferences> preferences =
        std::make_shared<FilePreferences>(folder / "preferences.json");
    std::unique_ptr<RootView> window;
};

// One thing on the page a user can click: a button, a row or chip drawn as one, a tab, an item
// of a list or of a button's menu. Found again by its description after every return to the
// page, since a page may build its widgets anew.
struct Control {
    std::string description;
    std::function<void()> activate;
    bool rivalChange = false;
};

// Controls of one class side by side are the rows or chips of one list: the first few show what
// a click on any does, and the walk stays short enough to run beside the other tests.
constexpr int kSameClass = 3;

std::vector<Control> controlsOf(QWidget& area, QWidget& window)
{
    std::vector<Control> controls;
    std::map<std::string, int> seen;
    const auto add = [&](const QWidget& widget, const QString& label, std::string kind,
                         std::function<void()> activate) {
        if (leavesOrDeletes(label)) return;
        // A list's rows each hold their own buttons: the same class under one grandparent is one
        // list's, however many rows it has.
        const QWidget* holder = widget.parentWidget();
        if (holder != nullptr && holder->parentWidget() != nullptr) holder = holder->parentWidget();
        const std::string list =
            kind + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(holder));
        if (++seen[list] > kSameClass) return;
        std::string description = kind + " \"" + label.toStdString() + "\"";
        if (const int again = ++seen[description]; again > 1)
            description += " #" + std::to_string(again);
        controls.push_back({std::move(description), std::move(activate), holdsRivalChange(widget)});
    };
    for (auto* widget : area.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || !widget->isEnabled()) continue;
        const std::string kind = classOf(*widget);
        const QPointer<QWidget> held(widget);
        QMenu* menu = nullptr;
        if (auto* push = qobject_cast<QPushButton*>(widget)) menu = push->menu();
        if (auto* tool = qobject_cast<QToolButton*>(widget)) menu = tool->menu();
        if (menu) {
            // A click would hold the walk in the menu's own loop: its items are chosen instead.
            for (auto* action : menu->actions()) {
                if (action->isSeparator() || !action->isEnabled() || action->menu()) continue;
                const QPointer<QAction> item(action);
                add(*widget, labelOf(*widget) + " › " + action->text(), kind + " menu item",
                    [item] {
                        if (item) item->trigger();
                    });
            }
        } else if (qobject_cast<QAbstractButton*>(widget) != nullptr) {
            add(*widget, labelOf(*widget), kind, [held] {
                if (auto* shown = qobject_cast<QAbstractButton*>(held.data())) shown->click();
            });
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int index = 0; index < tabs->count(); ++index)
                add(*widget, tabs->tabText(index), kind + " tab", [held, index] {
                    if (auto* shown = qobject_cast<QTabBar*>(held.data()))
                        shown->setCurrentIndex(index);
                });
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            for (int index = 0; index < list->count(); ++index)
                add(*widget, list->itemText(index), kind + " item", [held, index] {
                    if (auto* shown = qobject_cast<QComboBox*>(held.data())) {
                        shown->setCurrentIndex(index);
                        Q_EMIT shown->activated(index);
                    }
                });
        }
    }
    return controls;
}

// The window's own menus, whose items act on the page on screen.
std::vector<Control> menuItemsOf(QMainWindow& window)
{
    std::vector<Control> controls;
    for (auto* menu : window.menuBar()->findChildren<QMenu*>()) {
        for (auto* action : menu->actions()) {
            if (action->isSeparator() || !action->isEnabled() || action->menu() ||
                leavesOrDeletes(action->text()))
                continue;
            const QPointer<QAction> item(action);
            controls.push_back({"menu item \"" + menu->title().toStdString() + " › " +
                                    action->text().remove('&').toStdString() + "\"",
                                [item] {
                                    if (item) item->trigger();
                                }});
        }
    }
    return controls;
}

// A user's walk through the window over a data folder with history: in each store, on each page
// of the sidebar, every control a user can click is clicked once, whatever opened is closed, and
// the walk goes back to the page. A fault that ends the process names the step it died at.
TEST(WindowWalk, everyControlOfEveryPageInEachStoreLeavesTheWindowStanding)
{
    reportStepOnDeath();
    WalkedWindow walked;
    ASSERT_FALSE(walked.model->products().empty());

    std::map<Store, std::string> firstOfStore;
    for (const auto& product : walked.model->products())
        for (const auto& app : product.apps())
            firstOfStore.emplace(app.store, product.id);
    ASSERT_EQ(firstOfStore.size(), 2u) << "the walk's world holds apps of both stores";

    // A control that opens a modal loop of its own (a menu, a message box) would hold the walk
    // there: this closes it from inside that loop.
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* popup = QApplication::activePopupWidget()) popup->close();
        if (auto* modal = QApplication::activeModalWidget())
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    closer.start();

    int rivalRows = 0;
    int activated = 0;
    for (const auto& [store, productID] : firstOfStore) {
        const std::string storeName = store == Store::appStore ? "App Store" : "Google Play";
        walked.showProduct(productID);
        std::vector<QString> titles;
        for (auto* row : walked.sidebarRows())
            titles.push_back(row->text());
        ASSERT_FALSE(titles.empty());
        for (const auto& title : titles) {
            const std::string page = storeName + " · " + title.toStdString();
            SCOPED_TRACE(page);
            noteStep(page + " · opening the page");
            std::fprintf(stderr, "The window walk opens %s.\n", page.c_str());
            walked.showProduct(productID);
            if (!walked.openRow(title)) continue;
            walked.closeOpened();
            const auto shown = walked.model->page();
            auto controls = controlsOf(walked.window->pageArea(), *walked.window);
            for (auto& item : menuItemsOf(*walked.window))
                controls.push_back(std::move(item));
            std::vector<std::string> descriptions;
            for (const auto& control : controls)
                descriptions.push_back(control.description);
            for (const auto& description : descriptions) {
                const std::string step = page + " · " + description;
                SCOPED_TRACE(step);
                noteStep(step);
                // Back to the page, as the user comes back to it, when the last click left it;
                // its control is found anew all the same, as a page may build its widgets again.
                if (walked.model->lastProductID() != productID || walked.model->page() != shown) {
                    walked.showProduct(productID);
                    walked.openRow(title);
                    walked.closeOpened();
                }
                auto now = controlsOf(walked.window->pageArea(), *walked.window);
                for (auto& item : menuItemsOf(*walked.window))
                    now.push_back(std::move(item));
                const auto found = std::find_if(now.begin(), now.end(), [&](const Control& c) {
                    return c.description == description;
                });
                if (found == now.end()) continue;
                if (found->rivalChange) ++rivalRows;
                found->activate();
                ++activated;
                walked.settle();
                walked.closeOpened();
                ASSERT_TRUE(walked.window->isVisible()) << step;
            }
        }
    }
    noteStep("the walk's end");
    // The walk reached the competitors' recent changes, whose click once ended the program.
    EXPECT_GT(rivalRows, 0);
    std::fprintf(stderr, "The window walk activated %d controls.\n", activated);
}

} // namespace
} // namespace tallisk
